/*
 * Decides whether an offered card-code file is wanted, and later installs the downloaded file
 * through CardCodeInstaller. The two halves share one table: an accepted offer stores its lot
 * under the bare file name, and the install looks that lot up as the one the file must carry.
 * updateItemFileToDatebase only moves installQRCode to a pool thread and waits for it. A refusal
 * or failure comes back as false with a short reason in errorInfo.
 */
#include "Cloud/cloudcardcode.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/QRCodeTable.h"
#include "Database/qx/QxOrm.h"
#include "SingletonThreads/Copy/CardCodeInstaller.h"
#include "Util/file/TQFileInterface.h"
#include "log/Log.h"

#include <QDate>
#include <QFileInfo>
#include <QFuture>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace CloudCardCode {

namespace {

const char* const kDateFmt = "yyyy-MM-dd";

// The lot of each accepted offer, by file name, for the install to compare
// with the lot of the code the file carries.
QMutex g_offerMutex;
// Entries stay after an install, so installing the same file again still finds its lot.
QHash<QString, QString> g_offeredLots;

QString workFolder() { return AppPaths::appPath(QStringLiteral("CloudQRCode/")); }

// Takes the batch by value because remove() edits in place: "Code1234" gives "1234", and text
// without "Code" comes back unchanged.
QString lotOfBatch(QString batch)
{
    batch.remove(QStringLiteral("Code"));
    return batch;
}

void rememberOffer(const QString& fileName, const QString& lot)
{
    QMutexLocker lock(&g_offerMutex);
    // Keyed without the folder, so the lot is found wherever the file was downloaded to; a later
    // offer of the same name replaces it.
    g_offeredLots.insert(QFileInfo(fileName).fileName(), lot);
}

// The lot the file was offered for; a file no offer was seen for (the
// program restarted in between) carries it in its name, "Code<lot>-...".
QString offeredLot(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    QMutexLocker lock(&g_offerMutex);
    const auto it = g_offeredLots.constFind(name);
    if (it != g_offeredLots.constEnd())
        return it.value();
    // "Code1234-5.zip" has the base name "Code1234-5", the first field "Code1234" and so the lot
    // "1234". split() yields at least one field even for an empty name, so first() has an element.
    return lotOfBatch(QFileInfo(fileName).completeBaseName().split(QLatin1Char('-')).first());
}

// False means the query failed; a lot without a row gives true and adds nothing to rows, so the
// caller must look at both.
bool fetchLot(const QString& lot, QList<QRCodeTable_ptr>& rows)
{
    qx::QxSqlQuery query("WHERE cardLot = :carLot");
    query.bind(":carLot", lot);
    const QSqlError err = qx::dao::fetch_by_query(query, rows);
    if (err.type() != QSqlError::NoError) {
        LOG_INFO("sql", QStringLiteral("DB Error:") + err.text());
        return false;
    }
    return true;
}

} // namespace

bool getIsDownloadItemFileState(const ItemOffer& offer, QString& errorInfo)
{
    LOG_INFO("cloud", QStringLiteral("getIsDownloadItemFileState fileName:") + offer.fileName);
    LOG_INFO("cloud", QStringLiteral("getIsDownloadItemFileState m_kitName:") + offer.kitName);
    LOG_INFO("cloud", QStringLiteral("getIsDownloadItemFileState m_kitBatchNumber:") + offer.kitBatchNumber);
    LOG_INFO("cloud", QStringLiteral("getIsDownloadItemFileState m_version:") + offer.version);
    LOG_INFO("cloud", QStringLiteral("getIsDownloadItemFileState m_releaseDate:") + offer.releaseDate);
    LOG_INFO("cloud", QStringLiteral("getIsDownloadItemFileState m_updateStatus:%1").arg(offer.updateStatus));
    const bool enabled =
        Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("UpdateTiming"), true, AppPaths::settingsFile());
    LOG_INFO("cloud", QStringLiteral("Update QRCode Enable:%1").arg(enabled ? 1 : 0));
    if (!enabled) {
        errorInfo = QStringLiteral("Update Disable");
        return false;
    }
    // The name must have the form offeredLot falls back on: "Code1234-5" passes, while "Code1234"
    // has only one field and is refused.
    const QStringList fields = QFileInfo(offer.fileName).completeBaseName().split(QLatin1Char('-'));
    if (fields.size() < 2 || !fields.first().startsWith(QLatin1String("Code"))) {
        LOG_INFO("cloud", QStringLiteral("QRCode file error"));
        errorInfo = QStringLiteral("QRCode file error");
        return false;
    }
    const QString lot = lotOfBatch(offer.kitBatchNumber);
    LOG_INFO("cloud", QStringLiteral("carLot:") + lot);
    QList<QRCodeTable_ptr> rows;
    if (!fetchLot(lot, rows)) {
        errorInfo = QStringLiteral("Open db failed");
        return false;
    }
    // A lot without a stored row skips the date check and is accepted.
    if (!rows.isEmpty() && rows.first()) {
        // A release on the stored day is refused, one a day later is accepted. A release date that
        // cannot be parsed is refused whatever the row holds.
        const QDate release = QDate::fromString(offer.releaseDate, QLatin1String(kDateFmt));
        const QDate stored = rows.first()->produdctionDate;
        LOG_INFO("cloud", QStringLiteral("newStartDate:") + release.toString(QLatin1String(kDateFmt)));
        LOG_INFO("cloud", QStringLiteral("produdctionDate:") + stored.toString(QLatin1String(kDateFmt)));
        // QDate orders an invalid date before every valid one.
        if (!(stored < release)) {
            errorInfo = QStringLiteral("QR code of the old version");
            return false;
        }
    }
    rememberOffer(offer.fileName, lot);
    return true;
}

bool updateItemFileToDatebase(const QString& itemFileName, const QString& releaseDate, QString& errorInfo)
{
    LOG_INFO("cloud", QStringLiteral("updateItemFileToDatebase itemFileName:%1;releaseDate:%2").arg(itemFileName, releaseDate));
    QString text;
    // The lambda holds references to the arguments and to text, so this function must not return
    // before the task has finished.
    QFuture<bool> task = QtConcurrent::run(QThreadPool::globalInstance(), [&itemFileName, &releaseDate, &text] {
        return installQRCode(itemFileName, releaseDate, text);
    });
    while (!task.isFinished())
        Config::msSleep(100);
    // Read only after the loop: until then the pool thread may still be writing text.
    errorInfo = text;
    return task.result();
}

bool installQRCode(const QString& itemFilePath, const QString& releaseDate, QString& errorInfo)
{
    LOG_INFO("cloud", QStringLiteral("installQRCode:") + itemFilePath);
    CardCodeInstaller::Package package;
    package.path = itemFilePath;
    package.workFolder = workFolder();
    package.expectedLot = offeredLot(itemFilePath);
    // The release date of the offer stands for the production date.
    package.produced = QDate::fromString(releaseDate, QLatin1String(kDateFmt));
    package.logger = "cloud";
    using O = CardCodeInstaller::Outcome;
    switch (CardCodeInstaller::install(package)) {
    case O::Installed:
        errorInfo.clear();
        return true;
    case O::NameError:
        errorInfo = itemFilePath.isEmpty() ? QStringLiteral("itemFileName is empty") : QStringLiteral("Code filename error");
        break;
    case O::UnzipFailed: errorInfo = QStringLiteral("unzip failed"); break;
    case O::NoDatFile: errorInfo = QStringLiteral("Not find dat file"); break;
    case O::CheckFailed: errorInfo = QStringLiteral("md5 failed"); break;
    case O::ParseFailed: errorInfo = QStringLiteral("QR code parse failed"); break;
    case O::LotMismatch: errorInfo = QStringLiteral("QR code lot error"); break;
    case O::DbFindFailed: errorInfo = QStringLiteral("sql find failed"); break;
    // The offer check gives the same reason, but the lot's row can change between offer and
    // install, so the date rule can still refuse here.
    case O::NotNewer: errorInfo = QStringLiteral("QR code of the old version"); break;
    case O::DbSaveFailed: errorInfo = QStringLiteral("sql save failed"); break;
    }
    return false;
}

} // namespace CloudCardCode
