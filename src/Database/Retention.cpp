#include "Database/Database.h"
#include "Database/DatabaseInternal.h"

#include "Util/file/DiePointSeam.h"

#include <QSqlQuery>

namespace {

DiePointSeam& pruneSeam()
{
    static DiePointSeam seam;
    return seam;
}

} // namespace

void setPruneDiePoint(const std::function<bool()>& point)
{
    pruneSeam().set(point);
}

void deleteRowsInOneTransaction(const QString& deleteByKey, const QList<QVariant>& keys)
{
    if (keys.isEmpty())
        return;
    QSqlDatabase db = qx::QxSqlDatabase::getDatabase();
    // Without a transaction of its own (the connection is in one already, or
    // cannot begin one) the deletes still run, each as the connection has it.
    const bool own = db.transaction();
    if (!own)
        LOG_INFO("sql", QStringLiteral("daoError:") + db.lastError().text());
    // Prepared once: a statement prepared for each of the 8200 rows of a
    // first prune after an import doubled its time.
    QSqlQuery del(db);
    bool ready = del.prepare(deleteByKey);
    if (!ready)
        LOG_INFO("sql", QStringLiteral("daoError:") + del.lastError().text());
    for (int i = 0; ready && i < keys.size(); ++i) {
        if (pruneSeam().reached())
            return;
        del.bindValue(0, keys.at(i));
        if (!del.exec())
            LOG_INFO("sql", QStringLiteral("daoError:") + del.lastError().text());
    }
    if (pruneSeam().reached() || !own)
        return;
    if (!db.commit()) {
        LOG_INFO("sql", QStringLiteral("daoError:") + db.lastError().text());
        // Left open, the transaction would take in every later write of this
        // thread, and none of them would ever be committed.
        db.rollback();
    }
}

bool deleteAllTable()
{
    LOG_INFO("sql", QStringLiteral("deleteAllTable"));
    QSqlDatabase db = qx::QxSqlDatabase::getDatabase();
    QSqlQuery query(db);
    qx::QxCollection<QString, qx::IxClass*>* all = qx::QxClassX::getAllClasses();
    if (!all) {
        LOG_INFO("sql", QStringLiteral("pAllClasses is null"));
        return false;
    }
    const QStringList tables = db.tables(QSql::Tables);
    bool done = true;
    for (long i = 0; i < all->count(); ++i) {
        qx::IxClass* cls = all->getByIndex(i);
        if (!cls || cls->isKindOf(QStringLiteral("qx::service::IxParameter"))
            || cls->isKindOf(QStringLiteral("qx::service::IxService")))
            continue;
        if (!tables.contains(cls->getName()))
            continue;
        const QString sql = QStringLiteral("DELETE FROM %1;").arg(cls->getName());
        LOG_INFO("sql", QStringLiteral("sql:") + sql);
        if (!query.exec(sql)) {
            LOG_INFO("sql", QStringLiteral("deleteAllTable: ") + sql + QStringLiteral(" failed:")
                                + query.lastError().text());
            done = false;
        }
    }
    dbPauseNow();
    query.finish();
    if (!updateSeltCheck())
        done = false;
    if (!done)
        LOG_INFO("sql", QStringLiteral("deleteAllTable failed"));
    return done;
}
