// The boot screen with no board on either line. Own executable: the link is
// stopped in the middle of its start-up, and its state is not started again
// in one process.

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

class TestBootSilent : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_bench.setUp(); }
    void cleanup() { m_bench.tearDown(); }

    // No board on either line: the main-board wait gives up after 602 checks
    // (601 pauses of 200 ms), the boot check finds no measurement, and both
    // silent boards are stored and listed as boot faults.
    void silentBoardsTimeOutAndAreListed()
    {
        // The link's own start-up (17 s of power-up, scaled) outlasts the
        // wait, whose pauses only let the events through: 601 pauses of even
        // 1 ms could add up to more than the start-up on a loaded machine.
        m_bench.rescale(0.2);
        int elecPauses = 0;
        {
            BootWidget boot;
            boot.setSleeper([&](unsigned ms) {
                if (ms == 200) {
                    ++elecPauses;
                    QCoreApplication::processEvents();
                } else {
                    BoardTiming::sleep(ms);
                }
            });
            FaultListCloser closer(boot);
            boot.show();
            QTRY_VERIFY_WITH_TIMEOUT(boot.mainWindow() && boot.mainWindow()->isVisible(), 60000);
            QVERIFY(!boot.isVisible());
            QVERIFY(!ElecThreadCtrl::getInstance()->m_elecUart.isInitDone());
            QCOMPARE(elecPauses, 601);
            QCOMPARE(boot.barRange(), 225);
            QCOMPARE(boot.progressSlider()->value(), 225);

            const QString log = tqtest::logText("main");
            QVERIFY(log.contains("Elec Init timeout"));
            QVERIFY(log.indexOf("Elec Init timeout") < log.indexOf("Elec Init End"));
            QVERIFY(log.contains("mcu E001.5"));
            QVERIFY(log.contains("led E001.6"));
            QVERIFY(!log.contains("Boot self check failed"));

            // One line each, the worker's codes first, each ending in a line break.
            QCOMPARE(closer.messages, QStringList({"E001.5:" + text("上下位机通讯异常") + "\n" + "E001.6:" +
                                                   text("状态灯通讯异常") + "\n"}));
            const QList<StoredRun> runs = storedRuns();
            QCOMPARE(runs.size(), 1);
            QCOMPARE(runs.first().checkType, 1);
            QVERIFY(!runs.first().result);
            QVERIFY(runs.first().detail.startsWith("E001.5:" + text("上下位机通讯异常") + ";E001.6:"));
        }
    }

private:
    BootBench m_bench;
};

TQ_TEST_MAIN(TestBootSilent)
#include "tst_bootsilent.moc"
