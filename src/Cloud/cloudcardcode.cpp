#include "Cloud/cloudcardcode.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/QRCodeTable.h"
#include "Database/qx/QxOrm.h"
#include "Util/QRCode/qrcodetool.h"
#include "Util/file/TQFileInterface.h"
#include "log/Log.h"

#include <QDate>
#include <QFile>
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

// The work folder is shared: one install at a time.
QMutex g_installMutex;

// The lot of each accepted offer, by file name, for the install to compare
// with the lot of the code the file carries.
QMutex g_offerMutex;
QHash<QString, QString> g_offeredLots;

QString workFolder() { return AppPaths::appPath(QStringLiteral("CloudQRCode/")); }

QString lotOfBatch(QString batch)
{
    batch.remove(QStringLiteral("Code"));
    return batch;
}

void rememberOffer(const QString& fileName, const QString& lot)
{
    QMutexLocker lock(&g_offerMutex);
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
    return lotOfBatch(QFileInfo(fileName).completeBaseName().split(QLatin1Char('-')).first());
}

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
    if (!rows.isEmpty() && rows.first()) {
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
    QFuture<bool> task = QtConcurrent::run(QThreadPool::globalInstance(), [&itemFileName, &releaseDate, &text] {
        return installQRCode(itemFileName, releaseDate, text);
    });
    while (!task.isFinished())
        Config::msSleep(100);
    errorInfo = text;
    return task.result();
}

bool installQRCode(const QString& itemFilePath, const QString& releaseDate, QString& errorInfo)
{
    LOG_INFO("cloud", QStringLiteral("installQRCode:") + itemFilePath);
    if (itemFilePath.isEmpty()) {
        LOG_INFO("cloud", QStringLiteral("fitemFileName is empty"));
        errorInfo = QStringLiteral("itemFileName is empty");
        return false;
    }
    QMutexLocker lock(&g_installMutex);
    const QString work = workFolder();
    TQFileInterface::deleteDirFiles(work);
    const QString copyPath = work + QFileInfo(itemFilePath).fileName();
    LOG_INFO("cloud", QStringLiteral("cloud qrcode toPath:") + copyPath);
    if (!Config::upzipInThread({{QStringLiteral("cp"), QStringLiteral("--"), itemFilePath, copyPath},
                                {QStringLiteral("unzip"), QStringLiteral("-o"), copyPath, QStringLiteral("-d"), work}},
                               120000)) {
        errorInfo = QStringLiteral("unzip failed");
        LOG_INFO("cloud", QStringLiteral("unzip %1 failed").arg(copyPath));
        return false;
    }
    const QStringList fields = QFileInfo(itemFilePath).completeBaseName().split(QLatin1Char('-'));
    if (fields.size() < 2) {
        LOG_INFO("cloud", QStringLiteral("infoList.size() < 2"));
        errorInfo = QStringLiteral("Code filename error");
        return false;
    }
    const QString version = fields.at(1);
    LOG_INFO("cloud", QStringLiteral("version:") + version);
    const QStringList dats = TQFileInterface::findFile(work, QString(), QStringLiteral("*.dat"), true);
    if (dats.isEmpty()) {
        errorInfo = QStringLiteral("Not find dat file");
        return false;
    }
    LOG_INFO("cloud", QStringLiteral("datFileName:") + dats.first());
    QString code;
    if (!TQFileInterface::chkQRCodeFile(dats.first(), code)) {
        errorInfo = QStringLiteral("md5 failed");
        return false;
    }
    LOG_INFO("cloud", QStringLiteral("newQrcode:") + code);

    QRCodeTool tool;
    TestCardQRcodeInfo info;
    const bool parsed = tool.parseQRcode(code, info);
    info.printAll();
    LOG_INFO("cloud", QStringLiteral("carLot:") + info.cardLot);
    if (!parsed) {
        LOG_INFO("cloud", QStringLiteral("parseQRcode failed"));
        errorInfo = QStringLiteral("QR code parse failed");
        return false;
    }
    const QString expectedLot = offeredLot(itemFilePath);
    if (info.cardLot != expectedLot) {
        LOG_INFO("cloud", QStringLiteral("offered carLot:") + expectedLot);
        errorInfo = QStringLiteral("QR code lot error");
        return false;
    }

    QList<QRCodeTable_ptr> rows;
    if (!fetchLot(info.cardLot, rows)) {
        errorInfo = QStringLiteral("sql find failed");
        return false;
    }
    const QDate produced = QDate::fromString(releaseDate, QLatin1String(kDateFmt));
    QRCodeTable_ptr row = rows.isEmpty() || !rows.first() ? QRCodeTable_ptr::create() : rows.first();
    // The rule of the USB install: a stored code gives way only to a
    // strictly later one.
    if (row->id != 0 && !(row->produdctionDate < produced)) {
        LOG_INFO("cloud", QStringLiteral("Code date older"));
        errorInfo = QStringLiteral("QR code of the old version");
        return false;
    }
    row->qrCode = code;
    row->uVersion = version;
    row->cardLot = info.cardLot;
    row->produdctionDate = produced;
    // addMonths keeps the day within the target month (Jan 31 -> Feb 29).
    row->effectivenDate = produced.isValid() ? produced.addMonths(info.effectiveMonths) : QDate();
    const QSqlError err = qx::dao::save(row);
    if (err.type() != QSqlError::NoError) {
        LOG_INFO("sql", QStringLiteral("DB Error:") + err.text());
        errorInfo = QStringLiteral("sql save failed");
        return false;
    }
    errorInfo.clear();
    return true;
}

} // namespace CloudCardCode
