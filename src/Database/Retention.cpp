#include "Database/Database.h"
#include "Database/DatabaseInternal.h"

#include <QSqlQuery>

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
