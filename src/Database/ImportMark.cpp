#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "Database/TestReport.h"

void checkIsImport()
{
    const QString ini = AppPaths::settingsFile();
    if (!Config::readIniPara(QStringLiteral("CloudService"), QStringLiteral("IsImportDb"), false, ini))
        return;
    LOG_INFO("sql", QStringLiteral("Import db"));
    // All reports or none, so that an unfinished marking is repeated whole.
    QSqlDatabase db = qx::QxSqlDatabase::getDatabase();
    QList<QSharedPointer<TestReport>> reports;
    QSqlError e = qx::dao::fetch_all(reports, &db);
    bool done = e.type() == QSqlError::NoError && db.transaction();
    if (done) {
        for (auto& r : reports) {
            r->isImport = true;
            e = qx::dao::save(r, &db);
            if (e.type() != QSqlError::NoError) {
                done = false;
                break;
            }
        }
        if (done)
            done = db.commit();
        if (!done)
            db.rollback();
    }
    if (!done) {
        LOG_INFO("sql", QStringLiteral("Import db: marking failed, retried at the next start:")
                            + (e.type() != QSqlError::NoError ? e.text() : db.lastError().text()));
        return;
    }
    Config::writeIniPara(QStringLiteral("CloudService"), {QStringLiteral("IsImportDb")}, {QVariant(false)}, ini);
}
