/*
 * Stages an upgrade package in one long function on the GUI thread, started by a timer once the
 * dialog is up. The run checks the package, copies both programs into a fresh folder, adds the
 * root file system and the checksum file, and swaps the folder in. m_staging ties the methods
 * together: it is set while a run is going, and deleting it ends the run. The waits let events in,
 * so the dialog can be hidden in the middle of a run; stillShown() is therefore asked after them,
 * and once it says false the run must return without using m_staging.
 */
#include "Widget/Dialog/upgradingdialog.h"

#include "Cloud/cloudupgrade.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Global/devversion.h"
#include "LedBox/ledthreadctrl.h"
#include "Util/file/TQFileInterface.h"
#include "Util/result/errorcodeinterface.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Setting/versioninformationwidget.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {

// Shared by all dialogs and read anew at each wait, so a change during a run takes effect at its
// next pause.
UpgradingDialog::Timings g_timings;

// Frame lengths in bytes. They set how many steps the ring takes for a file.
constexpr int kAppFrameLen = 524288;
constexpr int kMcuFrameLen = 1024;
// Smallest frame count accepted for either file. With frames rounded up, the program must exceed
// 59 * 524288 = 30932992 bytes and the firmware 59 * 1024 = 60416 bytes.
constexpr int kMinFrames = 60;

} // namespace

void UpgradingDialog::setTimings(const Timings& timings) { g_timings = timings; }
UpgradingDialog::Timings UpgradingDialog::timings() { return g_timings; }

UpgradingDialog::UpgradingDialog(QWidget* parent) : ProcessBarDialog(parent) {}

// A dialog destroyed during a run still gives up its lock and fresh folder; with no run going this
// deletes null, which does nothing.
UpgradingDialog::~UpgradingDialog() { endStaging(); }

void UpgradingDialog::showEvent(QShowEvent* event)
{
    LOG_INFO("main", QStringLiteral("UpgradingDialog::showEvent"));
    setTitle(QCoreApplication::translate("QObject", "正在升级，请稍侯..."));
    LedThreadCtrl::getInstance()->m_ledUart.m_ledFrame.setHorseLEDColor(LedFrame::LampBusy);
    // Started from the event loop, so this handler returns and the dialog can be drawn before the
    // long run takes the thread.
    QTimer::singleShot(50, this, &UpgradingDialog::upgradeAppAndMcu);
    ProcessBarDialog::showEvent(event);
}

// Does not end a run itself: the run finds out at its next stillShown() and cleans up there.
void UpgradingDialog::hideEvent(QHideEvent* event)
{
    LOG_INFO("main", QStringLiteral("UpgradingDialog::hideEvent"));
    ErrorCodeInterface::updateDevState();
    ProcessBarDialog::hideEvent(event);
}

void UpgradingDialog::endStaging()
{
    // Drops a fresh folder that was not swapped in and frees the lock.
    delete m_staging;
    // Null lets the next show start a run and makes a second endStaging() harmless.
    m_staging = nullptr;
}

// More than a query: when the dialog is hidden it also frees the staging and records the failure.
// No message is shown in that case.
bool UpgradingDialog::stillShown()
{
    if (isVisible())
        return true;
    LOG_INFO("main", QStringLiteral("upgrade dialog hidden during the run"));
    endStaging();
    m_flag = false;
    return false;
}

bool UpgradingDialog::pause(int ms)
{
    // The clamp comes before the cast: -1 as unsigned would be a wait of about 49 days.
    Config::msSleep(unsigned(qMax(ms, 0)));
    return stillShown();
}

void UpgradingDialog::upgradeAppAndMcu()
{
    // One run per show; a run still going (a second timer) is left alone.
    if (m_staging || !isVisible())
        return;
    LOG_INFO("main", QStringLiteral("upgradeAppAndMcu"));
    // succeeded() has to read false until the new contents are committed.
    m_flag = false;
    setBarValue(0);
    // Set before the first wait, because a second timer can fire inside that wait and is turned
    // away by the check above.
    m_staging = new UpgradeStaging;
    if (!pause(g_timings.startMs))
        return;
    m_appFileSize = 0;
    m_mcuFileSize = 0;
    m_totalFileSize = 0;

    // Without the lock another run owns the staging, so nothing may be written from here on.
    if (!m_staging->held()) {
        LOG_INFO("main", QStringLiteral("The upgrade is in progress"));
        closeDialog(TipUpgradeFailed);
        return;
    }
    // The new contents are put together beside the staging folder, which
    // keeps what it holds until they are complete.
    const QString fresh = m_staging->freshFolder();
    if (fresh.isEmpty()) {
        stagingFailed();
        return;
    }
    if (!DevVersion::getInstance()->checkAreaConfig(m_upgradePath)) {
        LOG_INFO("cloud", QStringLiteral("checkAreaConfig false"));
        closeDialog(TipPackageError);
        return;
    }
    LOG_INFO("main", QStringLiteral("upgradePath:") + m_upgradePath);
    const TQFileInterface::UpgradeFiles files = TQFileInterface::findUpgradeFiles(m_upgradePath);
    const QStringList& apps = files.apps;
    const QStringList& mcus = files.mcus;
    const QStringList& sums = files.sums;
    // Must come before the calls of first() below, which need lists that are not empty.
    if (!files.complete()) {
        LOG_INFO("main", QStringLiteral("upgrade file missing, app:%1 mcu:%2 md5:%3")
                             .arg(apps.join(QLatin1Char(',')), mcus.join(QLatin1Char(',')),
                                  sums.join(QLatin1Char(','))));
        closeDialog(TipFileNotFound);
        return;
    }
    if (!TQFileInterface::chkUpgradeMd5(m_upgradePath)) {
        closeDialog(TipPackageError);
        return;
    }
    // On false calcFileSize() has already closed the dialog with its message, so the run just
    // returns.
    if (!calcFileSize(apps.first(), kAppFrameLen, m_appFileSize))
        return;
    if (!calcFileSize(mcus.first(), kMcuFrameLen, m_mcuFileSize))
        return;
    // Both files share one ring. With 100 program frames and 60 firmware frames the total is 160,
    // and the program ends at 62.5 percent.
    m_totalFileSize = m_appFileSize + m_mcuFileSize;
    LOG_INFO("main", QStringLiteral("m_appFileSize:%1").arg(m_appFileSize));
    // Counts on through both copies, so the second file continues the ring where the first one
    // stopped.
    int index = 0;

    LOG_INFO("main", QStringLiteral("TQ310 App upgrade start"));
    if (!copyUpgradeFile(apps.first(), fresh + QStringLiteral("/TQ310"), kAppFrameLen, index))
        return;
    if (!copyUpgradeFile(mcus.first(), fresh + QStringLiteral("/TQ310_MCU.bin"), kMcuFrameLen, index))
        return;
    const bool rootfsOk = DevVersion::getInstance()->upgradeRootfs(m_upgradePath, fresh);
    // Asked before the result is looked at: a hidden dialog has already ended the run, and
    // upgradeFailed() would still open a message box.
    if (!stillShown())
        return;
    if (!rootfsOk) {
        upgradeFailed();
        return;
    }
    // Written last: the checksum file marks the staged contents complete.
    const bool md5Ok = Config::copyInThread({sums.first()}, {fresh + QStringLiteral("/MD5")}, 30000);
    if (!stillShown())
        return;
    if (!md5Ok) {
        LOG_INFO("main", QStringLiteral("copyInThread md5 failed"));
        upgradeFailed();
        return;
    }
    // What the start script and the main-board link will compare.
    if (!UpgradeStaging::filesMatch(fresh) || !m_staging->swapIn()) {
        // Reached when the files do not match, in which case the swap is not tried, or when the
        // swap itself is refused.
        stagingFailed();
        return;
    }
    // The staged package is no longer the cloud's: otherwise the main-board
    // link would report this firmware as the cloud package.
    if (!Config::writeIniPara(QStringLiteral("CloudService"),
                              {QStringLiteral("isUpgradeOk"), QStringLiteral("ZipName")}, {false, QString()},
                              AppPaths::settingsFile())) {
        LOG_INFO("main", QStringLiteral("save upgrade state failed"));
        // The swap has already happened, so it is undone here, while m_staging still exists;
        // upgradeFailed() deletes it.
        m_staging->rollback();
        upgradeFailed();
        return;
    }
    m_staging->commit();
    endStaging();
    // Set before the last wait, which uses msSleep() and not pause(): hiding the dialog now must
    // not turn a committed upgrade into a failure, as stillShown() would.
    m_flag = true;
    Config::msSleep(unsigned(qMax(g_timings.endMs, 0)));
    if (isVisible())
        closeDialog(TipSuccess);
}

void UpgradingDialog::closeDialog(TipType type)
{
    LOG_INFO("main", QStringLiteral("closeDialog type:%1").arg(int(type)));
    // The lock and the fresh folder go before the message box opens, so they are not held while it
    // is up. Callers must not use m_staging afterwards.
    endStaging();
    hide();
    m_flag = type == TipSuccess;
    QString text;
    switch (type) {
    case TipSuccess:
        return;
    case TipUpgradeFailed:
        text = QCoreApplication::translate("QObject", "升级失败,请重试");
        break;
    case TipPackageError:
        text = QCoreApplication::translate("QObject", "升级包错误");
        break;
    case TipFileNotFound:
        text = QCoreApplication::translate("QObject", "未发现升级文件");
        break;
    case TipInstallOwed:
        text = VersionInformationWidget::installOwedText(m_owed);
        break;
    }
    DialogSingleton::getInstance()->showOkDlg(text, BaseDialog::WarningType, true, true);
}

void UpgradingDialog::stagingFailed()
{
    // Read and kept now, because closeDialog() deletes the staging before it builds the text from
    // m_owed.
    m_owed = m_staging->owed();
    if (m_owed == DevVersion::InstallOwed::Nothing) {
        upgradeFailed();
        return;
    }
    LOG_INFO("main", QStringLiteral("upgrade refused: the start script still owes an install"));
    closeDialog(TipInstallOwed);
}

void UpgradingDialog::upgradeFailed()
{
    // Only the fresh folder goes (with the staging); what Upgrade/ holds stays.
    LOG_INFO("main", QStringLiteral("upgradeFailed"));
    closeDialog(TipUpgradeFailed);
}

bool UpgradingDialog::calcFileSize(const QString& filePath, int frameLen, int& frames)
{
    LOG_INFO("main", QStringLiteral("calcFileSize:") + filePath);
    const qint64 size = QFileInfo(filePath).size();
    // Rounds up, so a partial last frame counts: 61000 bytes in frames of 1024 give 59 full frames
    // and one more, 60 in all. A missing file has size 0, gives 0 frames and is refused below.
    const qint64 count = size / frameLen + (size % frameLen ? 1 : 0);
    // Capped before the narrowing, so a huge file cannot wrap to a negative count.
    frames = int(qMin<qint64>(count, std::numeric_limits<int>::max()));
    LOG_INFO("main", QStringLiteral("size: %1").arg(frames));
    if (frames < kMinFrames) {
        closeDialog(TipPackageError);
        return false;
    }
    return true;
}

bool UpgradingDialog::copyFileInBar(const QString& fromPath, const QString& toPath, int frameLen, int& startIndex)
{
    LOG_INFO("main", QStringLiteral("copyFileInBar frameLen %1 startIndex %2").arg(frameLen).arg(startIndex));
    QFile from(fromPath);
    if (!from.open(QIODevice::ReadOnly)) {
        LOG_INFO("main", QStringLiteral("Can not open ") + fromPath);
        return false;
    }
    // The whole file is read at once; the frames below only pace the ring, and the target is
    // written in one go after the loop.
    const QByteArray source = from.readAll();
    from.close();
    if (QFileInfo::exists(toPath)) {
        LOG_INFO("main", QStringLiteral("remove ") + toPath);
        QFile::remove(toPath);
    }
    QFile to(toPath);
    if (!to.open(QIODevice::WriteOnly)) {
        LOG_INFO("main", QStringLiteral("Can not open ") + toPath);
        return false;
    }
    QByteArray buffer;
    buffer.reserve(source.size());
    int offset = 0;
    for (;;) {
        // Counted before the percentage is worked out, so the last frame of the second file shows
        // 100.
        ++startIndex;
        const float percent = float(startIndex) / float(m_totalFileSize) * 100;
        LOG_INFO("main", QStringLiteral("Copy barValue:%1").arg(QString::number(percent, 'g')));
        setBarValue(percent);
        emit barValueShown(percent);
        buffer.append(source.mid(offset, frameLen));
        // Leaves after the last, possibly shorter, frame without another pause. The number of
        // rounds equals the count from calcFileSize().
        if (buffer.size() >= source.size())
            break;
        if (!pause(g_timings.framePauseMs))
            return false;
        offset += frameLen;
    }
    // A short write counts as a failure, as on a full disk. The flush hands the data to the
    // system, and the sync below pushes it on to storage.
    const bool written = to.write(buffer) == buffer.size() && to.flush();
    to.close();
    if (!written) {
        LOG_INFO("main", QStringLiteral("write failed ") + toPath);
        return false;
    }
    // The flush of a whole program file can take seconds: it runs on a
    // worker while this thread's events go on, so a stop signal is taken at
    // once (and ends the flush). The caller looks whether the dialog is
    // still shown.
    // A flush that did not end is a staging that did not happen.
    if (!Config::runCmdInThread({{QStringLiteral("sync")}}, 30000, true)) {
        LOG_INFO("main", QStringLiteral("flush of ") + toPath + QStringLiteral(" did not end"));
        return false;
    }
    return true;
}

bool UpgradingDialog::copyUpgradeFile(const QString& fromPath, const QString& toPath, int frameLen, int& startIndex)
{
    LOG_INFO("main", QStringLiteral("copyUpgradeFile from %1 to %2").arg(fromPath, toPath));
    if (!copyFileInBar(fromPath, toPath, frameLen, startIndex)) {
        // A run ended by hiding the dialog is over already.
        if (m_staging)
            upgradeFailed();
        return false;
    }
    // The flush at the end of the copy let events in, so the dialog may be gone although the copy
    // succeeded.
    if (!stillShown())
        return false;
    LOG_INFO("main", QStringLiteral("Copy end, check file"));
    QFile from(fromPath);
    QFile to(toPath);
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::ReadOnly)) {
        LOG_INFO("main", QStringLiteral("Open copy file failed"));
        upgradeFailed();
        return false;
    }
    // Compares the full contents read back from both files, so a copy that differs in a single
    // byte fails the run.
    if (from.readAll() != to.readAll()) {
        LOG_INFO("main", QStringLiteral("fromData != toData"));
        upgradeFailed();
        return false;
    }
    return true;
}
