/*
 * Installs card-code packages from the USB stick on a worker thread. startThread() leads through
 * run() to installCode(), which lists the zip files, picks one path per lot and hands each to
 * install(); that method passes the work to CardCodeInstaller and turns a failed outcome into a
 * message. The picking is finished before the first install, so a badly named file ends the run
 * with nothing installed. sigImportMsg carries 1 for a failure and 0 for success.
 */
#include "SingletonThreads/Copy/InstallCodeThread.h"

#include "Config/AppPaths.h"
#include "SingletonThreads/Copy/CardCodeInstaller.h"
#include "Util/file/TQFileInterface.h"
#include "log/Log.h"

#include <QFileInfo>
#include <QMap>
#include <QPair>

namespace {

constexpr int kStickWaitMs = 2000;
constexpr int kGroupKeyLength = 14; // "Code" and the ten-character lot

} // namespace

InstallCodeThread* InstallCodeThread::getInstance()
{
    static InstallCodeThread instance;
    return &instance;
}

InstallCodeThread::InstallCodeThread() : WorkerThread(QStringLiteral("card-code install")) {}

// The instance is a function-local static, so this runs at program exit; a QThread destroyed while
// it still runs brings the process down.
InstallCodeThread::~InstallCodeThread() { wait(); }

QString InstallCodeThread::workFolder() { return AppPaths::appPath(QStringLiteral("UsbQRCode/")); }

void InstallCodeThread::startThread()
{
    if (!isRunning())
        start(QThread::InheritPriority);
}

void InstallCodeThread::run()
{
    LOG_INFO("main", QStringLiteral("InstallCodeThread start"));
    installCode();
    LOG_INFO("main", QStringLiteral("InstallCodeThread end"));
}

void InstallCodeThread::installCode()
{
    const QString usb = TQFileInterface::getUdiskPath(kStickWaitMs);
    if (usb.isEmpty()) {
        LOG_INFO("main", QStringLiteral("uPath.isEmpty()"));
        emit sigImportMsg(1, tr("找不到U盘,请检查U盘!"));
        return;
    }
    const QStringList codeList = TQFileInterface::findFile(usb, QStringLiteral("Code"), QStringLiteral("*.zip"), false);
    if (codeList.isEmpty()) {
        LOG_INFO("main", QStringLiteral("codeList.isEmpty()"));
        emit sigImportMsg(1, tr("未找到定标文件"));
        return;
    }
    emit sigBarRange(codeList.size());

    // Of the packages of one lot, the newest version; on equal versions the
    // one listed first.
    QMap<QString, QPair<QString, QString>> newest; // key -> (version, path)
    for (const QString& path : codeList) {
        const QString base = QFileInfo(path).completeBaseName();
        // completeBaseName() drops only the last suffix, so dots in a version survive:
        // Code0123456789-1.2.zip gives the base Code0123456789-1.2 and the key Code0123456789,
        // which other versions of that lot share.
        const QString key = base.left(kGroupKeyLength);
        const std::optional<QString> field = CardCodeInstaller::versionField(path);
        if (!field) {
            LOG_INFO("main", QStringLiteral("%1: infoList.size() < 2").arg(path));
            emit sigImportMsg(1, tr("定标文件名错误"));
            return;
        }
        const QString version = *field;
        LOG_INFO("main", QStringLiteral("code package:%1 key:%2 version:%3").arg(path, key, version));
        const auto it = newest.find(key);
        if (it == newest.end())
            newest.insert(key, qMakePair(version, path));
        else if (CardCodeInstaller::compareVersions(version, it->first) > 0)
            *it = qMakePair(version, path);
    }

    int installed = 0;
    for (auto it = newest.cbegin(); it != newest.cend(); ++it) {
        // The program's end: a package is installed whole or not begun.
        if (isInterruptionRequested()) {
            // A run stopped here sends neither success nor failure; receivers see only the steps
            // already reported.
            LOG_INFO("main", QStringLiteral("InstallCodeThread stopped before ") + it->second);
            return;
        }
        // install() has already sent the failure message, so another one here would report the
        // same run twice.
        if (!install(it->second, usb))
            return;
        emit sigImporting(++installed);
    }
    emit sigImportMsg(0, tr("导入成功,仪器即将重启"));
}

bool InstallCodeThread::install(const QString& zipPath, const QString& usbRoot)
{
    LOG_INFO("main", QStringLiteral("install %1 from %2").arg(zipPath, usbRoot));
    CardCodeInstaller::Package package;
    package.path = zipPath;
    package.workFolder = workFolder();
    package.datPrefix = QFileInfo(zipPath).completeBaseName();
    using O = CardCodeInstaller::Outcome;
    QString msg;
    // There is no default: an outcome added to CardCodeInstaller needs its own case here, or an
    // empty msg is sent.
    switch (CardCodeInstaller::install(package)) {
    case O::Installed: return true;
    case O::NameError: msg = tr("定标文件名错误"); break;
    case O::UnzipFailed: msg = tr("解压定标文件失败"); break;
    case O::NoDatFile: msg = tr("定标压缩文件错误"); break;
    // A code the parser refuses is as unusable as a damaged file.
    case O::CheckFailed:
    case O::ParseFailed:
    case O::LotMismatch: msg = tr("定标文件错误"); break;
    case O::DbFindFailed:
    case O::DbSaveFailed: msg = tr("数据库操作错误"); break;
    case O::NotNewer: msg = tr("定标文件版本低，无法导入"); break;
    }
    emit sigImportMsg(1, msg);
    return false;
}
