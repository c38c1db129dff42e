#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "Database/TestReport.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QVector>

#include <limits>

namespace {

// Keys marked by one statement: one statement per row would cost most of
// the time of a large import; SQLite binds at most 999 values.
constexpr int kKeysPerStatement = 500;

bool prepareMark(QSqlQuery& q, int keys)
{
    QString marks = QStringLiteral("?");
    for (int i = 1; i < keys; ++i)
        marks += QStringLiteral(",?");
    return q.prepare(QStringLiteral("UPDATE TestReport SET isImport = ? WHERE id IN (%1)").arg(marks));
}

// Sets the mark on the rows of the keys; false with the error text.
bool markKeys(QSqlDatabase& db, const QVector<QVariant>& keys, QString& error)
{
    const QVariant imported = qx::cvt::to(true);
    QSqlQuery whole(db);
    bool wholePrepared = false;
    for (int first = 0; first < keys.size(); first += kKeysPerStatement) {
        const int n = qMin(kKeysPerStatement, keys.size() - first);
        QSqlQuery rest(db);
        QSqlQuery& mark = n == kKeysPerStatement ? whole : rest;
        bool ok = (n == kKeysPerStatement && wholePrepared) || prepareMark(mark, n);
        wholePrepared = wholePrepared || (ok && n == kKeysPerStatement);
        if (ok) {
            mark.bindValue(0, imported);
            for (int i = 0; i < n; ++i)
                mark.bindValue(i + 1, keys.at(first + i));
            ok = mark.exec();
        }
        if (!ok) {
            error = mark.lastError().text();
            return false;
        }
    }
    return true;
}

// The import number a marking left in the database file's header (its
// application id, unused otherwise); 0 when none or unreadable.
qint32 storedImportMark(QSqlDatabase& db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("PRAGMA application_id")) && q.next() ? qint32(q.value(0).toLongLong()) : 0;
}

} // namespace

QString importMarkKey()
{
    return QStringLiteral("ImportDbMark");
}

qint32 newImportMark()
{
    return qint32(QRandomGenerator::global()->bounded(1, std::numeric_limits<qint32>::max()));
}

bool markImportedReports(QString& error, qint32 importMark)
{
    // Each row is marked by its key with the mark alone: a save of the whole
    // record would store a row whose key is 0 as a new one (the original
    // left unmarked) and rewrite every other value of the row. The keys are
    // taken as the file holds them, whatever their size.
    QSqlDatabase db = qx::QxSqlDatabase::getDatabase();
    if (!db.transaction()) {
        error = db.lastError().text();
        return false;
    }
    QVector<QVariant> keys;
    bool done = true;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        done = q.exec(QStringLiteral("SELECT id FROM TestReport"));
        while (done && q.next())
            keys << q.value(0);
        if (!done || q.lastError().type() != QSqlError::NoError) {
            done = false;
            error = q.lastError().text();
        }
    }
    done = done && markKeys(db, keys, error);
    if (done && importMark != 0) {
        QSqlQuery q(db);
        done = q.exec(QStringLiteral("PRAGMA application_id = %1").arg(importMark));
        if (!done)
            error = q.lastError().text();
    }
    if (done && !db.commit()) {
        done = false;
        error = db.lastError().text();
    }
    if (!done)
        db.rollback();
    return done;
}

void checkIsImport()
{
    const QString ini = AppPaths::settingsFile();
    const QString group = QStringLiteral("CloudService");
    if (!Config::readIniPara(group, QStringLiteral("IsImportDb"), false, ini))
        return;
    LOG_INFO("sql", QStringLiteral("Import db"));
    const qint32 importMark = Config::readIniPara(group, importMarkKey(), 0, ini);
    QSqlDatabase db = qx::QxSqlDatabase::getDatabase();
    if (importMark != 0 && storedImportMark(db) == importMark) {
        // An earlier start marked this import and lost the key's clearing:
        // the reports stored since are the instrument's own.
        LOG_INFO("sql", QStringLiteral("Import db: marked at an earlier start, the key is cleared"));
    } else {
        // All reports or none, so that an unfinished marking is repeated whole.
        QString error;
        if (!markImportedReports(error, importMark)) {
            LOG_INFO("sql", QStringLiteral("Import db: marking failed, retried at the next start:") + error);
            return;
        }
    }
    // The start goes on whatever happens here. A key left set is cleared
    // again at the next start; one without the import's number (an import
    // of an older program) would have that start mark every report again,
    // those this instrument stores meanwhile too, which then never go to
    // the cloud.
    if (!Config::writeIniPara(group, {QStringLiteral("IsImportDb"), importMarkKey()}, {QVariant(false), QVariant(0)},
                              ini))
        LOG_INFO("sql", importMark != 0
                            ? QStringLiteral("Import db: the key cannot be cleared, the next start clears it")
                            : QStringLiteral("Import db: the key cannot be cleared, the next start marks every "
                                             "report again"));
}
