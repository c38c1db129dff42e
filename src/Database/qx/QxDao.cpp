/*
 * Gives the record operations their connection, turns Qt's true/false results into QSqlError
 * values where NoError means success, and scopes list writes in a savepoint that is undone unless
 * released.
 */
#include "Database/qx/QxDao.h"

namespace qx {
namespace dao {
namespace detail {

QSqlDatabase database(QSqlDatabase* db, QSqlError& error)
{
    error = QSqlError();
    if (db) {
        if (!db->isOpen() && !db->open())
            error = db->lastError();
        // Returned even when open() failed, so the caller must check error first.
        return *db;
    }
    return QxSqlDatabase::getDatabase(error);
}

QSqlError error(const QString& text)
{
    return QSqlError(QStringLiteral("qx"), text, QSqlError::UnknownError);
}

QSqlError exec(QSqlQuery& query)
{
    if (!query.exec())
        return query.lastError();
    return QSqlError();
}

QSqlError prepare(QSqlQuery& query, const QString& sql)
{
    if (!query.prepare(sql))
        return query.lastError();
    return QSqlError();
}

Savepoint::Savepoint(QSqlDatabase& db) : m_db(db) {}

Savepoint::~Savepoint()
{
    if (m_open)
        rollback();
}

QSqlError Savepoint::begin()
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SAVEPOINT qx_list")))
        return q.lastError();
    m_open = true;
    return QSqlError();
}

QSqlError Savepoint::release()
{
    QSqlQuery q(m_db);
    // On failure m_open stays true, so rollback() or the destructor still undoes the work.
    if (!q.exec(QStringLiteral("RELEASE SAVEPOINT qx_list")))
        return q.lastError();
    m_open = false;
    return QSqlError();
}

void Savepoint::rollback()
{
    if (!m_open)
        return;
    QSqlQuery q(m_db);
    // ROLLBACK TO undoes the changes but leaves the savepoint in place; the RELEASE then removes
    // it.
    q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT qx_list"));
    q.exec(QStringLiteral("RELEASE SAVEPOINT qx_list"));
    m_open = false;
}

} // namespace detail
} // namespace dao
} // namespace qx
