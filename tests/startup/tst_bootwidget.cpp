// The boot screen: the whole sequence against the simulated boards (and
// against none), the boot self-check with its stored record and fault list,
// a card in the slot, a firmware transfer, and the exempt serial numbers.

#include "TestDatabase.h"
#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "ElecBox/boardtiming.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "LedBox/ledthreadctrl.h"
#include "SingletonThreads/SelfCheck/selfcheckthread.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/bootwidget.h"
#include "Widget/tq310.h"
#include "boardsim.h"
#include "log/Log.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "BootFixture.h"

class TestBootWidget : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_bench.setUp(); }
    void cleanup() { m_bench.tearDown(); }

    void bootsTheBoardsThenHandsOverToTheMainWindow()
    {
        // Enough frames for the boot check in its (scaled) 5 s, and replies
        // within the link's scaled limits, on a loaded machine too.
        m_bench.rescale(0.2);
        BoardSimRunner runner;
        QVERIFY(runner.start(m_bench.root().sysroot()));
        runner.sim()->command(QStringLiteral("rate 5"));
        runner.sim()->command(QStringLiteral("checktime 1000 2500"));
        {
            BootWidget boot;
            FaultListCloser closer(boot);
            boot.show();
            QTRY_VERIFY_WITH_TIMEOUT(boot.mainWindow() && boot.mainWindow()->isVisible(), 30000);
            QVERIFY(!boot.isVisible());
            QCOMPARE(boot.mainWindow()->parent(), &boot);
            QCOMPARE(boot.barRange(), 225);
            QCOMPARE(boot.progressSlider()->maximum(), 225);
            QVERIFY(ElecThreadCtrl::getInstance()->m_elecUart.isInitDone());
            // The start-up lamp first; the stored result sets the next one.
            QVERIFY(!runner.sim()->ledColours().isEmpty());
            QCOMPARE(runner.sim()->ledColours().first(), 1);
            QVERIFY(SpeakerVoiceSingleton::getInstance()->thread()->isRunning());
            const QString log = tqtest::logText("main");
            QStringList order{"initBackLignt", "initSoundDev", "initElec", "Elec Init End", "initUI",
                              "UI Init End", "SelfCheckThread::run", "BootWidget::slotSelfCheckEnd", "TQ310 show"};
            int at = -1;
            for (const QString& step : order) {
                const int next = log.indexOf(step, at + 1);
                QVERIFY2(next > at, qPrintable(step));
                at = next;
            }
            QVERIFY(!log.contains("Elec Init timeout"));
            QVERIFY(!log.contains("mcu E001.5"));
            QVERIFY(!log.contains("led E001.6"));
            // A healthy board: the run is stored as a boot self-check without
            // a fault, and no fault list shows.
            const QList<StoredRun> runs = storedRuns();
            QCOMPARE(runs.size(), 1);
            QCOMPARE(runs.first().checkType, 1);
            QVERIFY(closer.messages.isEmpty());

            // A self-check-card run that ends later reaches the hidden boot
            // screen too: it is not a boot check, nothing is stored or listed.
            const int resultsBefore = tqtest::logText("main").count("BootWidget::slotSelfCheckEnd");
            // A fault list opened on the hidden screen could not be seen or
            // closed by anyone; this closes it so that the test can tell.
            QStringList unseen;
            QTimer unblock;
            connect(&unblock, &QTimer::timeout, [&boot, &unseen] {
                OKInformationDialog* dlg = boot.faultDialog();
                if (dlg && !dlg->isHidden() && !dlg->isVisible()) {
                    unseen << dlg->message();
                    dlg->reject();
                }
            });
            unblock.start(20);
            bool delivered = false;
            QMetaObject::invokeMethod(SelfCheckThread::getInstance(), "sigSelfCheckEnd", Qt::QueuedConnection,
                                      Q_ARG(QStringList, QStringList{"E002.7"}));
            QMetaObject::invokeMethod(&boot, [&delivered] { delivered = true; }, Qt::QueuedConnection);
            QTRY_VERIFY(delivered);
            QCOMPARE(storedRuns().size(), 1);
            QVERIFY(closer.messages.isEmpty());
            QVERIFY(unseen.isEmpty());
            QCOMPARE(tqtest::logText("main").count("BootWidget::slotSelfCheckEnd"), resultsBefore);
        }
        // The boot screen takes the main-board link down with it.
        QVERIFY(!ElecThreadCtrl::getInstance()->m_thread.isRunning());
    }

    // Each code as code, colon, text and a line break, in the order found;
    // the heater fault is dropped on an exempt instrument.
    void bootFaultsAreStoredAndListed_data()
    {
        QTest::addColumn<QStringList>("simLines");
        QTest::addColumn<bool>("exempt");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        QTest::newRow("heater too hot") << QStringList{"fault heathigh"} << false
                                        << "E001.7:" + text("加热组件获取温度超出范围") + "\n"
                                        << "E001.7:" + text("加热组件获取温度超出范围") + ";";
        QTest::newRow("heater too hot, exempt instrument") << QStringList{"fault heathigh"} << true << QString()
                                                           << QString();
        QTest::newRow("pump voltage and heater")
            << QStringList{"fault pump20 heatlow"} << false
            << "E001.1:" + text("泵组件电压异常") + "\n" + "E001.7:" + text("加热组件获取温度超出范围") + "\n"
            << "E001.1:" + text("泵组件电压异常") + ";E001.7:" + text("加热组件获取温度超出范围") + ";";
    }

    void bootFaultsAreStoredAndListed()
    {
        QFETCH(QStringList, simLines);
        QFETCH(bool, exempt);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        // As above: a healthy link within its scaled limits.
        m_bench.rescale(0.2);
        tqtest::writeIni(QStringLiteral("DeviceOption"), {QStringLiteral("SNcode"), QStringLiteral("ExemptSNcodes")},
                             {QStringLiteral("24031TQ00017"),
                              QStringList{exempt ? QStringLiteral("24031TQ00017") : QStringLiteral("24031TQ00018")}},
                             AppPaths::settingsFile());
        BoardSimRunner runner;
        QVERIFY(runner.start(m_bench.root().sysroot()));
        for (const QString& line : QStringList{"rate 5", "checktime 1000 2500"} + simLines)
            runner.sim()->command(line);
        BootWidget boot;
        FaultListCloser closer(boot);
        boot.show();
        QTRY_VERIFY_WITH_TIMEOUT(boot.mainWindow() && boot.mainWindow()->isVisible(), 30000);
        QCOMPARE(closer.messages, message.isEmpty() ? QStringList() : QStringList{message});
        const QList<StoredRun> runs = storedRuns();
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs.first().checkType, 1);
        // The key-file fault of the test root may follow.
        QVERIFY2(runs.first().detail.startsWith(stored), qPrintable(runs.first().detail));
        if (stored.isEmpty())
            QVERIFY(!runs.first().detail.contains("E001.7"));
    }

    // A card in the slot: no boot check and no record; the bar jumps to its end.
    void cardInSlotSkipsTheBootCheck()
    {
        BoardSimRunner runner;
        QVERIFY(runner.start(m_bench.root().sysroot()));
        runner.sim()->command(QStringLiteral("insert"));
        BootWidget boot;
        FaultListCloser closer(boot);
        boot.show();
        QTRY_VERIFY_WITH_TIMEOUT(boot.mainWindow() && boot.mainWindow()->isVisible(), 30000);
        QCOMPARE(boot.progressSlider()->value(), 225);
        const QString log = tqtest::logText("main");
        QVERIFY(log.contains("Insert card,no boot selfcheck"));
        QVERIFY(!log.contains("SelfCheckThread::run"));
        QVERIFY(storedRuns().isEmpty());
        QVERIFY(closer.messages.isEmpty());
        QVERIFY(!SelfCheckThread::getInstance()->isBusy());
    }

    // While the link flashes the board the label says so and the wait has no
    // count of its own: the main window never appears during the transfer.
    void firmwareTransferHoldsTheMainWindowBack()
    {
        m_bench.rescale(0.05);
        QByteArray fw(52220, '\x5a');
        QVERIFY(tqtest::writeFile(m_bench.root().path("Upgrade/TQ310_MCU.bin"), fw));
        QVERIFY(tqtest::writeFile(m_bench.root().path("Upgrade/MD5"),
                                  "TQ310_MCU_MD5=" + QCryptographicHash::hash(fw, QCryptographicHash::Md5).toHex() +
                                      "\r\n"));
        BoardSimRunner runner;
        QVERIFY(runner.start(m_bench.root().sysroot()));
        runner.sim()->command(QStringLiteral("update silent"));

        ElecUart& uart = ElecThreadCtrl::getInstance()->m_elecUart;
        const QString upgrading = QCoreApplication::translate("ElecUart", "设备正在升级，请勿断电...");
        bool labelShowedTransfer = false;
        bool windowDuringTransfer = false;
        BootWidget boot;
        boot.setSleeper([&](unsigned ms) {
            if (boot.mainWindow() && !uart.isInitDone())
                windowDuringTransfer = true;
            if (ms != 200) {
                BoardTiming::sleep(ms);
                return;
            }
            // Count the checks from the start of the transfer, quickly.
            for (int i = 0; i < 2000 && uart.statusText().isEmpty() && !uart.isInitDone(); ++i)
                Config::msSleep(5);
            if (boot.informationLabel()->text() == upgrading)
                labelShowedTransfer = true;
            Config::msSleep(1);
        });
        FaultListCloser closer(boot);
        boot.show();
        QTRY_VERIFY_WITH_TIMEOUT(boot.mainWindow() && boot.mainWindow()->isVisible(), 60000);
        QCOMPARE(boot.barRange(), 725);
        QCOMPARE(boot.progressSlider()->maximum(), 725);
        QVERIFY(labelShowedTransfer);
        QVERIFY(!windowDuringTransfer);
        QVERIFY(!tqtest::logText("main").contains("Elec Init timeout"));
        QVERIFY(tqtest::logText("elec").contains("Upgrade mcu timeout"));
        QCOMPARE(boot.informationLabel()->text(), text("设备正在初始化，请等待..."));
    }

    void exemptSerialNumbers_data()
    {
        QTest::addColumn<QString>("sn");
        QTest::addColumn<QStringList>("exempt");
        QTest::addColumn<bool>("included");
        QTest::newRow("listed, letters") << "12345AB67890" << QStringList{"99999ZZ00000", "12345AB67890"} << true;
        QTest::newRow("listed, digits") << "123456789012" << QStringList{"123456789012"} << true;
        QTest::newRow("not listed") << "12345AB67891" << QStringList{"12345AB67890"} << false;
        QTest::newRow("no list") << "12345AB67890" << QStringList() << false;
        QTest::newRow("case differs") << "12345ab67890" << QStringList{"12345AB67890"} << false;
        QTest::newRow("no serial, empty entry") << QString() << QStringList{QString()} << false;
        QTest::newRow("not of the form") << "ABC" << QStringList{"ABC"} << false;
    }

    void exemptSerialNumbers()
    {
        QFETCH(QString, sn);
        QFETCH(QStringList, exempt);
        QFETCH(bool, included);
        tqtest::writeIni(QStringLiteral("DeviceOption"), {QStringLiteral("SNcode")}, {sn}, AppPaths::settingsFile());
        if (!exempt.isEmpty())
            tqtest::writeIni(QStringLiteral("DeviceOption"), {QStringLiteral("ExemptSNcodes")}, {exempt},
                                 AppPaths::settingsFile());
        BootWidget boot;
        QCOMPARE(boot.isIncludeSNCode(), included);
    }

private:
    BootBench m_bench;
};

TQ_TEST_MAIN(TestBootWidget)
#include "tst_bootwidget.moc"
