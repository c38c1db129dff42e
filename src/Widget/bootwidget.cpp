/*
 * Drives the start-up as a list of steps that slotInitModule runs in order, each step telling
 * whether the next may run. showEvent arms a timer, so the list runs from the event loop and not
 * inside the show itself. Pauses go through wait(), which answers false once a stop is requested;
 * the step then returns early and the sequence ends. During a pause signals still arrive: the
 * progress timer moves the bar, and slotSelfCheckEnd stores the faults and sets the flag
 * bootSelfCheck waits for. Once the widget is hidden, the self-check and camera slots ignore what
 * they receive.
 */
#include "Widget/bootwidget.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Config/StopRequest.h"
#include "Config/iocontrol.h"
#include "Database/DeviceSelfCheckReport.h"
#include "ElecBox/boardtiming.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/devversion.h"
#include "Global/testvarsingleton.h"
#include "LedBox/ledthreadctrl.h"
#include "SingletonThreads/Camera/qrcodesingleton.h"
#include "SingletonThreads/Cmd/ToolRunner.h"
#include "SingletonThreads/SelfCheck/selfcheckthread.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/result/errorcodeinterface.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/tq310.h"
#include "log/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <QShowEvent>
#include <QSlider>

namespace {
// initElec leaves its loop at check 602, before pausing again, so a board that never gets ready
// costs 601 pauses of 200 ms, about 120 s.
constexpr int kElecChecks = 602;
constexpr unsigned kElecCheckPauseMs = 200;
// Counted in waits of one second: the main window gets up to 61 s to finish its set-up and the
// self-check up to 30 s.
constexpr int kUiChecks = 61;
constexpr int kSelfCheckWaits = 30;
// This is 12582912 bytes; an image of exactly this size is still written, one byte less is
// refused.
constexpr qint64 kKernelImageMinBytes = 12 * 1024 * 1024;
constexpr int kKernelFirstNewBuild = 17;

QString kernelImage() { return AppPaths::appPath(QStringLiteral("kernel/boot.fex")); }
// A written image is kept here, so it is never written twice.
QString kernelImageWritten() { return kernelImage() + QStringLiteral(".written"); }

bool rtl() { return LayoutDirectionHelper::IsRightToLeft(); }

QString progressStyle(bool rightToLeft)
{
    QString style = QStringLiteral(
        "QSlider::groove:horizontal{border-radius:8px;height:16px;margin-left:5px;margin-right:5px;"
        "border-image:url(:/Icon/Boot/progressSlider_back.png);}"
        "QSlider::handle:horizontal{width:16px;height:16px;border-image:url(%1);}")
                        .arg(rightToLeft ? QStringLiteral(":/Icon/Boot/progressSlider_circle_rtl.png")
                                         : QStringLiteral(":/Icon/Boot/progressSlider_circle.png"));
    // The sub-page is the part left of the handle, the add-page the part right of it. In a
    // right-to-left UI the handle starts at the right end and moves left, so the covered way lies
    // in the add-page and that part gets the front image.
    if (rightToLeft)
        style += QStringLiteral("QSlider::sub-page:horizontal{border-image:url(:/Icon/Boot/progressSlider_back.png);}"
                                "QSlider::add-page:horizontal{border-image:url(:/Icon/Boot/progressSlider_front.png);}");
    else
        style += QStringLiteral("QSlider::sub-page:horizontal{border-image:url(:/Icon/Boot/progressSlider_front.png);}");
    return style;
}
} // namespace

BootWidget::BootWidget(QWidget* parent) : QWidget(parent)
{
    initFace();
    errCodeTextMap = ErrorCodeInterface::bootCheckTexts();
    connect(SelfCheckThread::getInstance(), &SelfCheckThread::sigSelfCheckEnd, this, &BootWidget::slotSelfCheckEnd);
    initScanCode();
    m_okDialog = new OKInformationDialog(this);
    m_okDialog->hide();
}

BootWidget::~BootWidget()
{
    // The thread is stopped before the supply is cut. The main window is a child and is deleted
    // only after this body, in the base destructor, so m_mainWidget still tells here whether it
    // was made.
    ElecThreadCtrl::getInstance()->stopThread();
    // The main window cuts the main board's supply as it goes; a start-up
    // stopped before it was made leaves the board as that end does.
    if (m_elecStarted && !m_mainWidget)
        IoControl::getInstance()->setMcuPowerSta(false);
}

void BootWidget::setSleeper(std::function<void(unsigned)> fn) { m_sleeper = std::move(fn); }

bool BootWidget::wait(unsigned ms)
{
    // Asked before and after the pause: a stop requested earlier costs no pause at all, and one
    // that arrives during the pause is reported to the caller at once. Callers must return on
    // false and touch no further board.
    if (StopRequest::requested())
        return false;
    if (m_sleeper)
        m_sleeper(ms);
    else
        BoardTiming::sleep(ms);
    return !StopRequest::requested();
}

void BootWidget::initFace()
{
    setObjectName(QStringLiteral("BootWidget"));
    resize(800, 1280);
    setWindowTitle(tr("Form"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    LayoutDirectionHelper::Install(this);

    m_labelInformation = new QLabel(this);
    m_labelInformation->setObjectName(QStringLiteral("label_information"));
    m_labelInformation->setGeometry(120, 1040, 571, 61);
    m_labelInformation->setStyleSheet(
        QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;\nline-height: 30px;"));
    m_labelInformation->setText(tr("设备正在初始化，请等待..."));

    m_progressSlider = new QSlider(Qt::Horizontal, this);
    m_progressSlider->setObjectName(QStringLiteral("progressSlider"));
    // Provisional range and value, shown while upgradeKernel runs; initProgressSlider sets the
    // real ones afterwards, when calcBarRange knows them.
    m_progressSlider->setGeometry(110, 1145, 581, 20);
    m_progressSlider->setMaximum(100);
    m_progressSlider->setValue(1);
    // The bar always runs left to right on screen; a right-to-left UI counts down.
    m_progressSlider->setLayoutDirection(Qt::LeftToRight);
    m_progressSlider->setInvertedAppearance(false);
    m_progressSlider->setStyleSheet(progressStyle(rtl()));

    // A logo file in the application folder takes precedence over the built-in one. The brush
    // draws the picture unscaled, so it has to match the window size of 800 x 1280.
    const QString custom = AppPaths::appPath(QStringLiteral("logo/bootlogo.bmp"));
    QPixmap logo(QFile::exists(custom) ? custom : QStringLiteral(":/Icon/Boot/bootlogo.png"));
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush(logo));
    setPalette(pal);
    setAutoFillBackground(true);
}

void BootWidget::showEvent(QShowEvent* event)
{
    // Each show event arms the whole sequence, so the widget must be shown once per start.
    QTimer::singleShot(100, this, &BootWidget::slotInitModule);
    QWidget::showEvent(event);
}

void BootWidget::hideEvent(QHideEvent* event) { QWidget::hideEvent(event); }

// ---------------------------------------------------------------- progress bar

void BootWidget::calcBarRange()
{
    // One unit is one timer tick of 200 ms: 225 units fill the bar in 45 s, and with a pending
    // main board upgrade 725 units take 145 s. The range must be known before initProgressSlider,
    // which copies it to the slider.
    m_barRange = 175 + 50;
    if (ElecThreadCtrl::getInstance()->m_elecUart.isUpgradeMcu())
        m_barRange += 500;
    LOG_INFO("main", QStringLiteral("m_barRange:%1").arg(m_barRange));
}

void BootWidget::initProgressSlider()
{
    m_progressSlider->setMinimum(0);
    m_progressSlider->setMaximum(m_barRange);
    m_progressSlider->setValue(rtl() ? m_barRange : 0);
    // The unique connection keeps a repeated call from doubling the speed of the bar.
    connect(&m_progressTimer, &QTimer::timeout, this, &BootWidget::progressSliderChange, Qt::UniqueConnection);
    m_progressTimer.start(200);
}

void BootWidget::progressSliderChange()
{
    const int value = m_progressSlider->value();
    // The end is noticed one tick late: with a range of 225, tick 225 sets the last value and tick
    // 226 stops the timer. This also ends the timer after barToEnd, which only moves the value.
    const bool atEnd = rtl() ? value <= 0 : value >= m_progressSlider->maximum();
    if (atEnd) {
        LOG_INFO("main", QStringLiteral("progressTimer max"));
        m_progressTimer.stop();
        return;
    }
    m_progressSlider->setValue(rtl() ? value - 1 : value + 1);
}

void BootWidget::barToEnd() { m_progressSlider->setValue(rtl() ? 0 : m_barRange); }

// ---------------------------------------------------------------- the sequence

void BootWidget::slotInitModule()
{
    TestVarSingleton::getInstance()->devState = 1;
    // Once the program is to stop no further step runs (a step's own waits
    // end as well): the boards stay as the program's end leaves them, and
    // the event loop this returns to ends the program.
    const std::function<bool()> steps[] = {
        [this] { return upgradeKernel(); },
        [this] {
            calcBarRange();
            initProgressSlider();
            return true;
        },
        [this] { return initLed(), true; },
        [this] { return initBackLignt(), true; },
        [this] { return initSoundDev(), true; },
        [this] { return initElec(), true; },
        [this] { return initUI(), true; },
        [this] { return bootSelfCheck(), true; },
    };
    const auto stopped = [] {
        if (StopRequest::requested())
            LOG_INFO("main", QStringLiteral("boot stopped"));
        return StopRequest::requested();
    };
    // The stop request is asked before each step because the void steps report true even when
    // their wait was cut short. A step that returns false, as upgradeKernel does while the board
    // reboots, ends the sequence without showing the main window.
    for (const std::function<bool()>& step : steps)
        if (stopped() || !step())
            return;
    // The loop asks only before a step, so a stop during the last one, the self-check, has to be
    // caught here.
    if (stopped())
        return;
    LOG_INFO("main", QStringLiteral("TQ310 show"));
    hide();
    // The pointer is guarded and may have become null during a wait, if the window was deleted
    // meanwhile.
    if (m_mainWidget) {
        m_mainWidget->show();
        m_mainWidget->showDustFilterReminder();
    }
}

void BootWidget::initLed()
{
    LedThreadCtrl::getInstance()->startThread(QStringLiteral("/dev/ttyS3"));
    if (!wait(1000))
        return;
    LedThreadCtrl::getInstance()->m_ledUart.m_ledFrame.setHorseLEDColor(LedFrame::LampStartUp);
}

void BootWidget::initBackLignt()
{
    LOG_INFO("main", QStringLiteral("initBackLignt"));
    Config::setLightToLinux(
        Config::readIniPara(QStringLiteral("SystemSetting"), QStringLiteral("LightValue"), 100, AppPaths::settingsFile()));
}

void BootWidget::initSoundDev()
{
    LOG_INFO("main", QStringLiteral("initSoundDev"));
    SpeakerVoiceSingleton::getInstance()->startThread();
}

void BootWidget::initElec()
{
    LOG_INFO("main", QStringLiteral("initElec"));
    ElecUart& uart = ElecThreadCtrl::getInstance()->m_elecUart;
    ElecThreadCtrl::getInstance()->startThread(QStringLiteral("/dev/ttyS5"));
    // Set before the first wait, so that a stop inside the loop below still makes the destructor
    // cut the board's supply.
    m_elecStarted = true;
    // Checks are counted during a firmware transfer too, but the limit applies only while the
    // status text is empty. If a transfer lasts past check 602 and the board is still not ready
    // when the text clears, the loop ends at once. A timeout does not end the start-up; the steps
    // after it still run.
    for (int check = 1; !uart.isInitDone(); ++check) {
        const QString status = uart.statusText();
        if (!status.isEmpty()) {
            // A firmware transfer ends on its own limit; the main window must
            // not appear while the board is being flashed.
            m_labelInformation->setText(status);
        } else if (check >= kElecChecks) {
            LOG_INFO("main", QStringLiteral("Elec Init timeout"));
            break;
        }
        if (!wait(kElecCheckPauseMs))
            return;
    }
    // Puts the waiting text back over a transfer status. The short wait lets the label repaint
    // before initUI builds the main window in this same thread.
    m_labelInformation->setText(QObject::tr("设备正在初始化，请等待..."));
    if (!wait(100))
        return;
    LOG_INFO("main", QStringLiteral("Elec Init End"));
}

void BootWidget::initUI()
{
    LOG_INFO("main", QStringLiteral("initUI"));
    m_mainWidget = new TQ310(this);
    if (!m_mainWidget->initFinished) {
        int waits = 0;
        // The guarded pointer is tested on every round, since events handled during the wait could
        // delete the window. After the last round the timeout is only logged, and slotInitModule
        // shows the window all the same.
        while (m_mainWidget && !m_mainWidget->initFinished && waits < kUiChecks) {
            if (!wait(1000))
                return;
            ++waits;
        }
        if (m_mainWidget && !m_mainWidget->initFinished)
            LOG_INFO("main", QStringLiteral("UI Init timeout"));
    }
    LOG_INFO("main", QStringLiteral("UI Init End"));
}

void BootWidget::bootSelfCheck()
{
    LOG_INFO("elec", QStringLiteral("bootSelfCheck"));
    // The card state is requested first, because cardStatus, read right after it, decides whether
    // the self-check runs.
    ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame.checkCardStateCmd();
    if (TestVarSingleton::getInstance()->cardStatus == 0) {
        SelfCheckThread::getInstance()->startSelfCheck(SelfCheckThread::BootCheck);
        m_isSelfCheckEnd = false;
        // slotSelfCheckEnd runs inside the event loop of one of these waits, so that wait cannot
        // return before the slot does. The main window therefore stays away until the user has
        // closed the fault dialog, however long that takes.
        for (int i = 0; i < kSelfCheckWaits; ++i) {
            if (!wait(1000) || m_isSelfCheckEnd)
                return;
        }
        LOG_INFO("main", QStringLiteral("Boot self check failed"));
        return;
    }
    barToEnd();
    if (!wait(1000))
        return;
    LOG_INFO("main", QStringLiteral("Insert card,no boot selfcheck"));
}

// ---------------------------------------------------------------- kernel image

int BootWidget::getKernelVersion()
{
    const ToolRun run = runTool(QStringLiteral("uname"), {QStringLiteral("-v")}, 30000);
    QByteArray out = run.output;
    // Anything from the first zero byte on is dropped, so it can not get into the number or the
    // log.
    const int zero = out.indexOf('\0');
    if (zero >= 0)
        out.truncate(zero);
    const QString info = QString::fromUtf8(out);
    LOG_INFO("main", QStringLiteral("kernel info:") + info);
    if (!run.succeeded())
        return kUnknownBuild;
    // Only the first word counts, and it must be a plain number once the '#' is gone: "#17 SMP"
    // gives 17, while "#17-rc SMP" leaves "17-rc" and gives kUnknownBuild, as does empty output.
    QString first = info.split(QLatin1Char(' ')).value(0).trimmed();
    first.remove(QLatin1Char('#'));
    bool ok = false;
    const int build = first.toInt(&ok, 10);
    return ok && build >= 0 ? build : kUnknownBuild;
}

bool BootWidget::upgradeKernel()
{
    const int build = getKernelVersion();
    LOG_INFO("main", QStringLiteral("getKernelVersion:%1").arg(build));
    // An unknown build is stored as an empty string, not as "-1".
    DevVersion::getInstance()->m_kernelVersion = build == kUnknownBuild ? QString() : QString::number(build);
    if (build == kUnknownBuild) {
        // A desktop or a broken tool says nothing about the board's kernel.
        LOG_INFO("main", QStringLiteral("kernel build unknown"));
        return true;
    }
    if (build >= kKernelFirstNewBuild) {
        LOG_INFO("main", QStringLiteral("kVersion >= 17"));
        return true;
    }
    const QFileInfo image(kernelImage());
    if (!image.exists()) {
        LOG_INFO("main", QStringLiteral("kernel file not exists"));
        return true;
    }
    if (image.size() < kKernelImageMinBytes) {
        LOG_INFO("main", QStringLiteral("kernel file size < 12M size:%1").arg(image.size()));
        return true;
    }
    LOG_INFO("main", QStringLiteral("upgradeKernel"));
    // The image goes straight to the partition, and the result decides what follows: the file is
    // moved aside only after a successful write.
    const bool written = Config::runCmdInThread(
        {{QStringLiteral("dd"), QStringLiteral("if=") + kernelImage(),
          QStringLiteral("of=") + AppPaths::sysPath(QStringLiteral("/dev/mmcblk0p6")), QStringLiteral("bs=512")}},
        600000, true);
    if (!written) {
        // The old kernel still runs; the image stays for the next start.
        LOG_INFO("main", QStringLiteral("kernel write failed"));
        return true;
    }
    // An image whose own build is old must not be written at every start.
    // It is moved aside, not replaced: no new content takes its place.
    QFile::remove(kernelImageWritten());
    // QFile::rename does not overwrite, which is why an earlier ".written" file is removed first.
    // Deleting the image is the second choice, tried only if the rename fails. If both fail the
    // board must not reboot, or each start would write the image and reboot again.
    if (!QFile::rename(kernelImage(), kernelImageWritten()) && !QFile::remove(kernelImage())) {
        LOG_INFO("main", QStringLiteral("kernel file can not be moved aside, no reboot"));
        return true;
    }
    Config::reboot();
    // Holds the sequence while the reboot takes effect. The result does not matter: false is
    // returned either way, so no board is started.
    wait(10000);
    return false;
}

// ---------------------------------------------------------------- result

bool BootWidget::isIncludeSNCode()
{
    const QString sn =
        Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("SNcode"), QString(), AppPaths::settingsFile());
    const QStringList exempt = Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("ExemptSNcodes"),
                                                   QVariant(QStringList()), AppPaths::settingsFile())
                                   .toStringList();
    // Twelve characters: five digits, two capitals and five digits, or twelve digits.
    static const QRegularExpression form(QStringLiteral("^(?:\\d{5}[A-Z]{2}\\d{5}|\\d{12})$"));
    // An entry counts only if it equals the serial number and has the right form: "12345AB67890"
    // can match, "12345ab67890" can not. A missing serial number is thus never exempt, even if the
    // list holds an empty entry.
    for (const QString& entry : exempt) {
        if (entry == sn && form.match(entry).hasMatch())
            return true;
    }
    return false;
}

void BootWidget::slotSelfCheckEnd(QStringList errCodeList)
{
    // The self-check thread object is shared, so a result that comes after this screen is hidden,
    // such as one later than the 30 s limit, is left alone here.
    if (!isVisible() || StopRequest::requested())
        return;
    LOG_INFO("main", QStringLiteral("BootWidget::slotSelfCheckEnd"));
    m_isSelfCheckEnd = true;

    const QString mcuVer = ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame.mcuVersion();
    const QString ledVer = LedThreadCtrl::getInstance()->m_ledUart.m_ledFrame.getLEDVersion();
    LOG_INFO("main", QStringLiteral("mcuVer ") + mcuVer);
    LOG_INFO("main", QStringLiteral("ledVer ") + ledVer);
    // The worker reports a board that sent too few frames the same way; one
    // line is enough.
    if (mcuVer.isEmpty()) {
        LOG_INFO("main", QStringLiteral("mcu E001.5"));
        if (!errCodeList.contains(QStringLiteral("E001.5")))
            errCodeList.append(QStringLiteral("E001.5"));
    }
    if (ledVer.isEmpty()) {
        LOG_INFO("main", QStringLiteral("led E001.6"));
        errCodeList.append(QStringLiteral("E001.6"));
    }
    // An exempt device loses each entry that contains E001.7, before the list is stored and shown,
    // so neither place mentions it.
    if (isIncludeSNCode()) {
        errCodeList.erase(std::remove_if(errCodeList.begin(), errCodeList.end(),
                                         [](const QString& c) { return c.contains(QLatin1String("E001.7")); }),
                          errCodeList.end());
    }
    // Stored before the pause and the dialog, so a stop during either does not lose the result. An
    // empty list is passed on as well.
    ErrorCodeInterface::saveSelfCheckToDb(DeviceSelfCheckReport::BootSelfCheck, errCodeList, errCodeTextMap);

    QString message;
    for (const QString& code : errCodeList)
        message += code + QLatin1Char(':') + errCodeTextMap.value(code) + QLatin1Char('\n');
    barToEnd();
    if (!wait(1000))
        return;
    if (!message.isEmpty()) {
        m_okDialog->setInfo(message);
        m_okDialog->exec();
    }
}

// ---------------------------------------------------------------- camera

void BootWidget::initScanCode()
{
    connect(QRCodeSingleton::getInstance(), &QRCodeSingleton::sigSendCode, this, &BootWidget::slotRecvCode);
    connect(QRCodeSingleton::getInstance(), &QRCodeSingleton::sigScanCodeFail, this, &BootWidget::slotScanCodeFail);
}

void BootWidget::slotRecvCode(QString msg)
{
    if (!isVisible())
        return;
    LOG_INFO("main", QStringLiteral("slotRecvCode ") + msg);
    if (msg == QLatin1String("Halcyonetics"))
        LOG_INFO("main", QStringLiteral("usb camera is ok"));
    else if (!isIncludeSNCode())
        LOG_INFO("main", QStringLiteral("usb camera is bad E001.4"));
}

void BootWidget::slotScanCodeFail()
{
    if (isVisible() && !isIncludeSNCode())
        LOG_INFO("main", QStringLiteral("usb camera is bad E001.4"));
}
