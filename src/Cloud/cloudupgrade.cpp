#include "Cloud/cloudupgrade.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Global/devversion.h"
#include "Util/file/TQFileInterface.h"
#include "log/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>

namespace CloudUpgrade {

namespace {

const QString kCloudGroup = QStringLiteral("CloudService");

// True while a staging runs, in the whole process.
std::atomic<bool> bIsBusy{false};

struct BusyRelease
{
    ~BusyRelease() { bIsBusy = false; }
};

QString workFolder() { return AppPaths::appPath(QStringLiteral("CloudUpgrade/")); }
QString stagingFolder() { return AppPaths::appPath(QStringLiteral("Upgrade")); }

// The name rule of an offer and of a finished download.
bool checkName(const QString& name, QString& errorInfo)
{
    if (!name.contains(QLatin1String("Kelvra_"))) {
        LOG_INFO("cloud", QStringLiteral("Upgrade package name error:") + name);
        errorInfo = QStringLiteral("Upgrade package name error");
        return false;
    }
    return true;
}

bool checkVersion(const QString& name, QString& errorInfo)
{
    if (DevVersion::getInstance()->compare(name)) {
        LOG_INFO("cloud", QStringLiteral("Update Version"));
        return true;
    }
    LOG_INFO("cloud", QStringLiteral("Outdated Version"));
    errorInfo = QStringLiteral("Outdated Version");
    return false;
}

QString previousFolder() { return workFolder() + QStringLiteral(".previous"); }

// Puts the freshly staged folder in the place of the staging folder in two
// renames, so the staging folder always holds one whole package: the old
// one until the new one is complete. The old one waits beside it until the
// settings record the new one (dropPreviousStaging / restorePreviousStaging).
bool replaceStagingFolder(const QString& fresh)
{
    const QString staging = stagingFolder();
    const QString previous = previousFolder();
    QDir(previous).removeRecursively();
    QDir dir;
    if (QFileInfo::exists(staging) && !dir.rename(staging, previous)) {
        LOG_INFO("cloud", QStringLiteral("rename staging folder failed"));
        return false;
    }
    if (!dir.rename(fresh, staging)) {
        LOG_INFO("cloud", QStringLiteral("rename new staging folder failed"));
        dir.rename(previous, staging);
        return false;
    }
    Config::sync();
    return true;
}

void dropPreviousStaging()
{
    QDir(previousFolder()).removeRecursively();
    Config::sync();
}

// The settings still describe what was staged before: so does the folder.
void restorePreviousStaging()
{
    const QString staging = stagingFolder();
    const QString previous = previousFolder();
    if (QFileInfo::exists(previous)) {
        QDir(staging).removeRecursively();
        if (!QDir().rename(previous, staging))
            LOG_INFO("cloud", QStringLiteral("restore staging folder failed"));
    } else {
        TQFileInterface::deleteDirFiles(staging);
    }
    Config::sync();
}

// The staged program and firmware against the staged checksum file, as
// the start script and the main-board link will compare them.
bool stagedFilesMatch(const QString& folder)
{
    QFile sums(folder + QStringLiteral("/MD5"));
    if (!sums.open(QIODevice::ReadOnly))
        return false;
    QByteArray app;
    QByteArray mcu;
    TQFileInterface::getAllMd5(sums.readAll(), app, mcu);
    return !app.isEmpty() && !mcu.isEmpty() && TQFileInterface::getFileMd5(folder + QStringLiteral("/TQ310")) == app
           && TQFileInterface::getFileMd5(folder + QStringLiteral("/TQ310_MCU.bin")) == mcu;
}

} // namespace

bool setUpdateFileDownloadState(const QString& packageName, QString& errorInfo)
{
    if (!checkName(packageName, errorInfo))
        return false;
    const bool enabled =
        Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("OtaEnable"), true, AppPaths::settingsFile());
    LOG_INFO("cloud", QStringLiteral("Upgrade Enable:%1").arg(enabled ? 1 : 0));
    if (!enabled) {
        errorInfo = QStringLiteral("Upgrade Disable");
        return false;
    }
    LOG_INFO("cloud", QStringLiteral("setUpdateFileDownloadState:") + packageName);
    return checkVersion(packageName, errorInfo);
}

bool notifyUpgradeTaskOver(const QString& filePath, int type, QString& errorInfo)
{
    LOG_INFO("cloud", QStringLiteral("notifyUpgradeTaskOver filePath:%1").arg(filePath));
    errorInfo.clear();
    if (filePath.isEmpty()) {
        errorInfo = QStringLiteral("upgradeFilePath is empty");
        return false;
    }
    if (type != kTaskSucceeded) {
        errorInfo = QStringLiteral("UpgradeTaskOverType is not Successed");
        return false;
    }
    // Nothing is remembered from the offer: what was downloaded must pass
    // the same rules.
    const QString name = filePath.section(QLatin1Char('/'), -1);
    if (!checkName(name, errorInfo) || !checkVersion(name, errorInfo))
        return false;
    QString text;
    QFuture<bool> task = QtConcurrent::run(QThreadPool::globalInstance(),
                                           [&filePath, &text] { return handleCloudUpgradeFile(filePath, text); });
    while (!task.isFinished())
        Config::msSleep(100);
    LOG_INFO("cloud", QStringLiteral("errorInfo:%1").arg(text));
    errorInfo = text;
    return task.result();
}

bool handleCloudUpgradeFile(const QString& filePath, QString& errorInfo)
{
    LOG_INFO("cloud", QStringLiteral("handleCloudUpgradeFile ") + filePath);
    if (bIsBusy.exchange(true)) {
        LOG_INFO("cloud", QStringLiteral("The upgrade is in progress"));
        errorInfo = QStringLiteral("The upgrade is in progress");
        return false;
    }
    BusyRelease release;

    const QString settings = AppPaths::settingsFile();
    const bool staged = Config::readIniPara(kCloudGroup, QStringLiteral("isUpgradeOk"), false, settings);
    const QString stagedName = Config::readIniPara(kCloudGroup, QStringLiteral("ZipName"), "", settings);
    // An empty name would be found in every path.
    if (staged && !stagedName.isEmpty() && filePath.contains(stagedName)) {
        LOG_INFO("cloud", QStringLiteral("isUpgradeOk true"));
        errorInfo = QStringLiteral("The upgrade has been completed");
        return true;
    }

    // The staging folder keeps what it holds until the new package has
    // passed every check and is complete.
    const QString work = workFolder();
    TQFileInterface::deleteDirFiles(work);
    LOG_INFO("cloud", QStringLiteral("cloud filePath:") + filePath);
    const QString name = filePath.section(QLatin1Char('/'), -1);
    const QString copyPath = work + name;
    QString bare = name;
    bare.remove(QStringLiteral(".zip"));
    const QString unpacked = work + bare;
    LOG_INFO("cloud", QStringLiteral("cloud toPath:") + copyPath);
    LOG_INFO("cloud", QStringLiteral("cloudUpgradePath:") + unpacked);

    if (!Config::upzipInThread({{QStringLiteral("cp"), QStringLiteral("--"), filePath, copyPath},
                                {QStringLiteral("unzip"), QStringLiteral("-o"), copyPath, QStringLiteral("-d"), work}},
                               120000)) {
        LOG_INFO("cloud", QStringLiteral("unzip %1 failed").arg(copyPath));
        errorInfo = QStringLiteral("Unzip failed");
        return false;
    }
    if (!DevVersion::getInstance()->checkAreaConfig(unpacked)) {
        LOG_INFO("cloud", QStringLiteral("checkAreaConfig false"));
        errorInfo = QStringLiteral("Check AreaConfig failed");
        return false;
    }
    const QStringList apps = TQFileInterface::findFile(unpacked, QStringLiteral("TQ310_APP"), QString(), false);
    const QStringList mcus = TQFileInterface::findFile(unpacked, QStringLiteral("TQ310_MCU"), QStringLiteral("*.bin"), false);
    const QStringList sums = TQFileInterface::findFile(unpacked, QStringLiteral("MD5"), QString(), false);
    if (apps.isEmpty() || mcus.isEmpty() || sums.isEmpty()) {
        LOG_INFO("cloud", QStringLiteral("Upgrade file does not exist"));
        errorInfo = QStringLiteral("Upgrade file does not exist");
        return false;
    }
    if (!TQFileInterface::chkUpgradeMd5(unpacked)) {
        LOG_INFO("cloud", QStringLiteral("Md5 error"));
        errorInfo = QStringLiteral("Md5 error");
        return false;
    }

    // The new contents of the staging folder are put together beside it.
    const QString fresh = work + QStringLiteral(".staging");
    QDir(fresh).removeRecursively();
    const QStringList staged3 = {fresh + QStringLiteral("/TQ310"), fresh + QStringLiteral("/TQ310_MCU.bin"),
                                 fresh + QStringLiteral("/MD5")};
    const bool copied = QDir().mkpath(fresh)
                        && Config::copyInThread({apps.first(), mcus.first(), sums.first()}, staged3, 30000);
    if (!copied) {
        LOG_INFO("cloud", QStringLiteral("Cloud copy upgrade file failed"));
        errorInfo = QStringLiteral("Copy failed");
        return false;
    }
    // What the start script and the main-board link will read is what was
    // checked.
    if (!stagedFilesMatch(fresh)) {
        LOG_INFO("cloud", QStringLiteral("Md5 error"));
        errorInfo = QStringLiteral("Md5 error");
        return false;
    }
    if (!DevVersion::getInstance()->upgradeRootfs(unpacked, fresh) || !replaceStagingFolder(fresh)) {
        LOG_INFO("cloud", QStringLiteral("Cloud copy upgrade file failed"));
        errorInfo = QStringLiteral("Copy failed");
        return false;
    }
    // Unrecorded, the staged package would never be applied (or be applied
    // under another package's name): not a success.
    if (!Config::writeIniParaChecked(kCloudGroup, {QStringLiteral("isUpgradeOk"), QStringLiteral("ZipName")},
                                     {true, name}, settings)) {
        restorePreviousStaging();
        LOG_INFO("cloud", QStringLiteral("Cloud save upgrade state failed"));
        errorInfo = QStringLiteral("Save upgrade state failed");
        return false;
    }
    dropPreviousStaging();
    LOG_INFO("cloud", QStringLiteral("Cloud copy upgrade file ok"));
    return true;
}

} // namespace CloudUpgrade
