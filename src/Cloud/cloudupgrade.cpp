#include "Cloud/cloudupgrade.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Global/devversion.h"
#include "Util/file/PackageUnzip.h"
#include "Util/file/TQFileInterface.h"
#include "log/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>


namespace CloudUpgrade {

namespace {

const QString kCloudGroup = QStringLiteral("CloudService");

QString workFolder() { return AppPaths::appPath(QStringLiteral("CloudUpgrade/")); }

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

// Why the staging folder could not be written: the start script still owes
// an install, or the copy failed.
QString stagingFailure(const UpgradeStaging& staging)
{
    if (staging.owed() != DevVersion::InstallOwed::Nothing) {
        LOG_INFO("cloud", QStringLiteral("The last upgrade is not finished"));
        return QStringLiteral("The last upgrade is not finished");
    }
    LOG_INFO("cloud", QStringLiteral("Cloud copy upgrade file failed"));
    return QStringLiteral("Copy failed");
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
    // One staging at a time in the process, USB dialog included.
    UpgradeStaging staging;
    if (!staging.held()) {
        LOG_INFO("cloud", QStringLiteral("The upgrade is in progress"));
        errorInfo = QStringLiteral("The upgrade is in progress");
        return false;
    }

    const QString settings = AppPaths::settingsFile();
    const bool staged = Config::readIniPara(kCloudGroup, QStringLiteral("isUpgradeOk"), false, settings);
    const QString stagedName = Config::readIniPara(kCloudGroup, QStringLiteral("ZipName"), "", settings);
    // An empty name would be found in every path.
    if (staged && !stagedName.isEmpty() && filePath.contains(stagedName)) {
        LOG_INFO("cloud", QStringLiteral("isUpgradeOk true"));
        errorInfo = QStringLiteral("The upgrade has been completed");
        return true;
    }

    // The new contents of the staging folder are put together beside it;
    // nothing is staged over an install the start script still owes.
    const QString fresh = staging.freshFolder();
    if (fresh.isEmpty()) {
        errorInfo = stagingFailure(staging);
        return false;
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

    // Neither the copy nor what it unpacks to may grow beyond what an
    // upgrade can hold or the room left for the database.
    using PackageUnzip::Kind;
    if (!QDir().mkpath(work) || !PackageUnzip::fitsOnto(filePath, Kind::Upgrade, work)
        || !Config::upzipInThread({{QStringLiteral("cp"), QStringLiteral("--"), filePath, copyPath}}, 120000)
        || PackageUnzip::unpackFolder(copyPath, work, bare, Kind::Upgrade, 120000) != PackageUnzip::Result::Unpacked) {
        LOG_INFO("cloud", QStringLiteral("unzip %1 failed").arg(copyPath));
        errorInfo = QStringLiteral("Unzip failed");
        return false;
    }
    if (!DevVersion::getInstance()->checkAreaConfig(unpacked)) {
        LOG_INFO("cloud", QStringLiteral("checkAreaConfig false"));
        errorInfo = QStringLiteral("Check AreaConfig failed");
        return false;
    }
    const TQFileInterface::UpgradeFiles files = TQFileInterface::findUpgradeFiles(unpacked);
    const QStringList& apps = files.apps;
    const QStringList& mcus = files.mcus;
    const QStringList& sums = files.sums;
    if (!files.complete()) {
        LOG_INFO("cloud", QStringLiteral("Upgrade file does not exist"));
        errorInfo = QStringLiteral("Upgrade file does not exist");
        return false;
    }
    if (!TQFileInterface::chkUpgradeMd5(unpacked)) {
        LOG_INFO("cloud", QStringLiteral("Md5 error"));
        errorInfo = QStringLiteral("Md5 error");
        return false;
    }

    const QStringList staged3 = {fresh + QStringLiteral("/TQ310"), fresh + QStringLiteral("/TQ310_MCU.bin"),
                                 fresh + QStringLiteral("/MD5")};
    const bool copied = Config::copyInThread({apps.first(), mcus.first(), sums.first()}, staged3, 30000);
    if (!copied) {
        LOG_INFO("cloud", QStringLiteral("Cloud copy upgrade file failed"));
        errorInfo = QStringLiteral("Copy failed");
        return false;
    }
    // What the start script and the main-board link will read is what was
    // checked.
    if (!UpgradeStaging::filesMatch(fresh)) {
        LOG_INFO("cloud", QStringLiteral("Md5 error"));
        errorInfo = QStringLiteral("Md5 error");
        return false;
    }
    if (!DevVersion::getInstance()->upgradeRootfs(unpacked, fresh) || !staging.swapIn()) {
        errorInfo = stagingFailure(staging);
        return false;
    }
    // Unrecorded, the staged package would never be applied (or be applied
    // under another package's name): not a success.
    if (!Config::writeIniPara(kCloudGroup, {QStringLiteral("isUpgradeOk"), QStringLiteral("ZipName")},
                              {true, name}, settings)) {
        staging.rollback();
        LOG_INFO("cloud", QStringLiteral("Cloud save upgrade state failed"));
        errorInfo = QStringLiteral("Save upgrade state failed");
        return false;
    }
    staging.commit();
    LOG_INFO("cloud", QStringLiteral("Cloud copy upgrade file ok"));
    return true;
}

} // namespace CloudUpgrade
