/*
 * Decides at link start whether a staged board image is to be programmed, and carries the update
 * through. elecUprade asks isUpgradeMcu for a usable package, has chkMcuMd5 check the image, then
 * sends it through m_elecFrame and waits until slotElecUpdating sets m_isUpdateFinished. A
 * settings mark tells a cloud package from a Udisk one; for a cloud package, setCloudStatus
 * reports the outcome and clears the mark. Once a transfer was started, the board is power-cycled
 * and logged in again, whether it finished or not.
 */
#include "ElecBox/elecuart.h"

#include "Cloud/cloudsingleton.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "ElecBox/boardtiming.h"
#include "Util/file/TQFileInterface.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

QString upgradeDir()
{
    return AppPaths::appPath(QStringLiteral("Upgrade/"));
}

QString mcuFile()
{
    return upgradeDir() + QStringLiteral("TQ310_MCU.bin");
}

// Empties the folder but keeps it, and gives up at the first entry that cannot be removed.
void emptyFolder(const QString& dir)
{
    QDir d(dir);
    const QFileInfoList entries =
        d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entries) {
        // A link to a folder is removed as a link; recursing into it could delete files outside
        // dir.
        const bool ok = e.isDir() && !e.isSymLink() ? QDir(e.absoluteFilePath()).removeRecursively()
                                                    : QFile::remove(e.absoluteFilePath());
        if (!ok) {
            LOG_INFO("elec", QStringLiteral("can not remove ") + e.absoluteFilePath());
            return;
        }
    }
}

} // namespace

// Not a pure query: with the cloud mark set, a missing image or a bad zip name is reported and the
// mark cleared here, so elecUprade only has to return on false.
bool ElecUart::isUpgradeMcu()
{
    const bool cloud = Config::readIniPara(QStringLiteral("CloudService"), QStringLiteral("isUpgradeOk"), false,
                                           AppPaths::settingsFile());
    LOG_INFO("elec", QStringLiteral("isUpgradeOk:%1").arg(cloud ? 1 : 0));
    const QString path = mcuFile();
    LOG_INFO("elec", QStringLiteral("mcuName:%1").arg(path));
    if (!QFile::exists(path)) {
        LOG_INFO("elec", path + QStringLiteral(" not exists"));
        if (cloud)
            setCloudStatus(UPGRADE_FILE_MISSING, QStringLiteral("Mcu upgrade file is not exist"));
        return false;
    }
    if (cloud) {
        LOG_INFO("elec", QStringLiteral("Cloud upgrade"));
        const QString zip = Config::readIniPara(QStringLiteral("CloudService"), QStringLiteral("ZipName"), "",
                                                AppPaths::settingsFile());
        if (!zip.contains(QLatin1String(".zip"))) {
            setCloudStatus(UPGRADE_FAILED, QStringLiteral("Zip name error"));
            emptyFolder(upgradeDir());
            return false;
        }
        return true;
    }
    LOG_INFO("elec", QStringLiteral("Udisk upgrade"));
    return true;
}

bool ElecUart::chkMcuMd5()
{
    const QByteArray calc = TQFileInterface::getFileMd5(mcuFile());
    QByteArray app;
    QByteArray stored;
    if (!TQFileInterface::readMd5File(upgradeDir() + QStringLiteral("MD5"), app, stored)) {
        LOG_INFO("elec", QStringLiteral("md5File.open failed"));
        return false;
    }
    LOG_INFO("elec", QStringLiteral("calcMcuMd5:") + QString::fromLatin1(calc));
    LOG_INFO("elec", QStringLiteral("chkMcuMd5:") + QString::fromLatin1(stored));
    // An empty computed sum must not pass, even when the stored one is empty too.
    return !calc.isEmpty() && calc == stored;
}

void ElecUart::setCloudStatus(EM_UpgaradeStatus status, const QString& errInfo)
{
    LOG_INFO("elec", QStringLiteral("errInfo:") + errInfo);
    // Read before the clear below, which wipes ZipName as well.
    const QString zip = Config::readIniPara(QStringLiteral("CloudService"), QStringLiteral("ZipName"), "",
                                            AppPaths::settingsFile());
    CloudSingleton::getInstance()->m_cloudThread.setUpgradeStatus(zip, status, errInfo);
    // A mark left set has the night's housekeeping reboot the instrument,
    // night after night, and every start report the package again (its file
    // gone after a success: as missing). The board link has no one to tell:
    // it tries once more (a write whose flush alone failed) and logs a
    // second loss.
    const auto clear = [] {
        return Config::writeIniPara(QStringLiteral("CloudService"),
                                    {QStringLiteral("isUpgradeOk"), QStringLiteral("ZipName")}, {false, QString()},
                                    AppPaths::settingsFile());
    };
    if (!clear() && !clear())
        LOG_INFO("elec", QStringLiteral("isUpgradeOk cannot be cleared: the instrument restarts at night and reports "
                                        "the package again at the next start"));
    Config::sync();
}

void ElecUart::elecUprade()
{
    if (!isUpgradeMcu()) {
        LOG_INFO("elec", QStringLiteral("isUpgradeMcu false"));
        return;
    }
    LOG_INFO("elec", QStringLiteral("elecUprade"));
    // isUpgradeMcu clears the mark only on paths that return false, so a cloud package still shows
    // as one here.
    const bool cloud = Config::readIniPara(QStringLiteral("CloudService"), QStringLiteral("isUpgradeOk"), false,
                                           AppPaths::settingsFile());
    if (!chkMcuMd5()) {
        LOG_INFO("elec", QStringLiteral("Mcu md5 error"));
        if (cloud)
            setCloudStatus(UPGRADE_FAILED, QStringLiteral("Mcu md5 error"));
        // With its files gone, the rejected package is not tried again at the next start.
        emptyFolder(upgradeDir());
        return;
    }
    LOG_INFO("elec", QStringLiteral("Upgrade mcu start"));
    setStatusText(QCoreApplication::translate("ElecUart", "设备正在升级，请勿断电..."));
    connect(&m_elecFrame, &ElecFrame::sigElecUpdating, this, &ElecUart::slotElecUpdating, Qt::UniqueConnection);

    m_updateChunkCount = m_elecFrame.setElecUpdateFile(mcuFile());
    // With a count of 0, slotElecUpdating would take the very first index as the end. The staged
    // files stay in place on this path.
    if (m_updateChunkCount == 0) {
        disconnect(&m_elecFrame, &ElecFrame::sigElecUpdating, this, &ElecUart::slotElecUpdating);
        LOG_INFO("elec", QStringLiteral("Mcu image not prepared, board not touched"));
        if (cloud)
            setCloudStatus(UPGRADE_FAILED, QStringLiteral("Mcu image error"));
        return;
    }

    m_elecFrame.elecUpdateStartCmd(0);
    // Replies are handled by this thread's timers, which run only inside the sleeps below, so
    // clearing the flag after the start command loses no finish.
    m_isUpdateFinished = false;
    for (int i = 0; i < 120 && !m_isUpdateFinished; ++i)
        BoardTiming::sleep(1000);
    disconnect(&m_elecFrame, &ElecFrame::sigElecUpdating, this, &ElecUart::slotElecUpdating);

    if (m_isUpdateFinished) {
        if (cloud)
            setCloudStatus(UPGRADE_DONE, QString());
        // The image must go, or the next start would program it again.
        emptyFolder(upgradeDir());
    } else {
        // A half-programmed board is never left without a report: the
        // failure is logged (and sent to the cloud for a cloud package) and
        // the board restarts on its old firmware. The staged files stay, so
        // the next start tries again.
        LOG_INFO("elec", QStringLiteral("Upgrade mcu timeout"));
        // This clears the mark, so unless it is set again the retry at the next start runs as a
        // Udisk upgrade, with no cloud report.
        if (cloud)
            setCloudStatus(UPGRADE_FAILED, QStringLiteral("Upgrade mcu timeout"));
        // A late chunk reply then finds nothing left to send, and the transfer cannot go on.
        m_elecFrame.m_updateData.clear();
    }
    restartMcuPower();
    const bool ok = mcuLogin();
    // powerCycle sets this hold and mcuLogin does not lift it. Left set, frames other than log-ins
    // and report answers would stay queued, so it is dropped even after a failed log-in.
    m_holdSends = false;
    if (!ok)
        LOG_INFO("elec", QStringLiteral("mcuLogin failed"));
}
