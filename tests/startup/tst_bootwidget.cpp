// The boot screen of this build: LED link and start-up lamp, main-board link
// (logged in against the simulated boards, or given up on a silent line),
// sound worker, main window created as its child and shown, the boot
// screen hidden.

#include "TestSupport.h"

#include "ElecBox/boardtiming.h"
#include "ElecBox/electhreadctrl.h"
#include "LedBox/ledthreadctrl.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "Widget/bootwidget.h"
#include "Widget/tq310.h"
#include "boardsim.h"
#include "log/Log.h"

class TestBootWidget : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_root = std::make_unique<tqtest::TestRoot>();
        m_scale = std::make_unique<tqtest::TimingScale>(0.01);
        spdlog_init();
    }
    void cleanup()
    {
        SpeakerVoiceSingleton::getInstance()->stopThread();
        LedThreadCtrl::getInstance()->stopThread();
        m_scale.reset();
        spdlog_deinit();
        m_root.reset();
    }

    // No board on the line: the link's start-up gives up its log-in and the
    // boot goes on to the main window.
    void silentBoardStillEndsInTheMainWindow()
    {
        {
            BootWidget boot;
            boot.show();
            QTRY_VERIFY_WITH_TIMEOUT(boot.mainWindow() && boot.mainWindow()->isVisible(), 30000);
            QVERIFY(ElecThreadCtrl::getInstance()->m_elecUart.isInitDone());
            QVERIFY(ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame.mcuVersion().isEmpty());
            QVERIFY(tqtest::logText("main").contains("Elec Init End"));
        }
        QVERIFY(!ElecThreadCtrl::getInstance()->m_elecUart.isInitDone());
    }

    void bootsTheBoardsThenHandsOverToTheMainWindow()
    {
        BoardSimRunner runner;
        QVERIFY(runner.start(m_root->sysroot()));
        {
            BootWidget boot;
            boot.show();
            QTRY_VERIFY_WITH_TIMEOUT(boot.mainWindow() && boot.mainWindow()->isVisible(), 20000);
            QVERIFY(!boot.isVisible());
            QCOMPARE(boot.mainWindow()->parent(), &boot);
            QVERIFY(ElecThreadCtrl::getInstance()->m_elecUart.isInitDone());
            QTRY_COMPARE(runner.sim()->ledColours(), QList<int>({1}));
            QVERIFY(SpeakerVoiceSingleton::getInstance()->thread()->isRunning());
            const QString log = tqtest::logText("main");
            QVERIFY(log.indexOf("initElec") < log.indexOf("Elec Init End"));
            QVERIFY(log.indexOf("Elec Init End") < log.indexOf("initUI"));
            QVERIFY(!log.contains("Elec Init timeout"));
        }
        // The boot screen takes the main-board link down with it.
        QVERIFY(!ElecThreadCtrl::getInstance()->m_thread.isRunning());
    }

private:
    std::unique_ptr<tqtest::TestRoot> m_root;
    std::unique_ptr<tqtest::TimingScale> m_scale;
};

TQ_TEST_MAIN(TestBootWidget)
#include "tst_bootwidget.moc"
