#include "Widget/bootwidget.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Global/devversion.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "Widget/tq310.h"
#include "log/Log.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kMaxPolls = 61;
}

BootWidget::BootWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BootWidget"));
    resize(800, 1280);
    auto* layout = new QVBoxLayout(this);
    auto* version = new QLabel(DevVersion::getInstance()->m_appVersion, this);
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(version);

    m_pollTimer.setInterval(1000);
    connect(&m_pollTimer, &QTimer::timeout, this, &BootWidget::pollMainWindow);
    QTimer::singleShot(0, this, &BootWidget::startBoot);
}

void BootWidget::startBoot()
{
    LOG_INFO("main", QStringLiteral("boot: board links and boot self-check are not part of this build"));
    Config::setLightToLinux(Config::readIniPara(QStringLiteral("SystemSetting"), QStringLiteral("LightValue"), 100,
                                                AppPaths::settingsFile()));
    SpeakerVoiceSingleton::getInstance()->startThread();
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
