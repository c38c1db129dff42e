#include "Widget/bootwidget.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "ElecBox/boardtiming.h"
#include "ElecBox/electhreadctrl.h"
#include "LedBox/ledthreadctrl.h"
#include "Global/devversion.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "Widget/tq310.h"
#include "log/Log.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kMaxPolls = 61;
// About 120 s for the main board to power up, log in and flash firmware.
constexpr int kMaxElecChecks = 602;
constexpr unsigned kElecCheckPauseMs = 200;

QString initialisingText() { return QObject::tr("设备正在初始化，请等待..."); }
}

BootWidget::BootWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BootWidget"));
    resize(800, 1280);
    auto* layout = new QVBoxLayout(this);
    auto* version = new QLabel(DevVersion::getInstance()->m_appVersion, this);
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(version);
    m_information = new QLabel(initialisingText(), this);
    m_information->setObjectName(QStringLiteral("label_information"));
    m_information->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_information);

    m_pollTimer.setInterval(1000);
    connect(&m_pollTimer, &QTimer::timeout, this, &BootWidget::pollMainWindow);
    QTimer::singleShot(0, this, &BootWidget::startBoot);
}

BootWidget::~BootWidget()
{
    ElecThreadCtrl::getInstance()->stopThread();
}

void BootWidget::startBoot()
{
    LOG_INFO("main", QStringLiteral("boot: board links started, the boot self-check is not part of this build"));
    initLed();
    LOG_INFO("main", QStringLiteral("initBackLignt"));
    Config::setLightToLinux(Config::readIniPara(QStringLiteral("SystemSetting"), QStringLiteral("LightValue"), 100,
                                                AppPaths::settingsFile()));
    LOG_INFO("main", QStringLiteral("initSoundDev"));
    SpeakerVoiceSingleton::getInstance()->startThread();
    initElec();
    LOG_INFO("main", QStringLiteral("initUI"));
    m_mainWindow = new TQ310(this);
    m_polls = 0;
    pollMainWindow();
}

void BootWidget::pollMainWindow()
{
    if (!m_mainWindow)
        return;
    if (!m_mainWindow->initFinished) {
        if (++m_polls < kMaxPolls) {
            m_pollTimer.start();
            return;
        }
        LOG_INFO("main", QStringLiteral("boot: main window did not finish its set-up"));
    }
    m_pollTimer.stop();
    hide();
    m_mainWindow->show();
    m_mainWindow->showDustFilterReminder();
}

void BootWidget::initLed()
{
    LedThreadCtrl::getInstance()->startThread(QStringLiteral("/dev/ttyS3"));
    BoardTiming::sleep(1000);
    LedThreadCtrl::getInstance()->m_ledUart.m_ledFrame.setHorseLEDColor(LedFrame::LampStartUp);
}

void BootWidget::initElec()
{
    LOG_INFO("main", QStringLiteral("initElec"));
    ElecThreadCtrl* elec = ElecThreadCtrl::getInstance();
    elec->startThread(QStringLiteral("/dev/ttyS5"));
    for (int check = 1; !elec->m_elecUart.isInitDone(); ++check) {
        if (check >= kMaxElecChecks) {
            LOG_INFO("main", QStringLiteral("Elec Init timeout"));
            break;
        }
        // The link reports a firmware transfer here ("do not switch off").
        const QString status = elec->m_elecUart.statusText();
        if (!status.isEmpty())
            m_information->setText(status);
        BoardTiming::sleep(kElecCheckPauseMs);
    }
    m_information->setText(initialisingText());
    Config::msSleep(100);
    LOG_INFO("main", QStringLiteral("Elec Init End"));
}
