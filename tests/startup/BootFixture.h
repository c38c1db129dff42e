#pragma once

// Shared by the boot screen tests: each test's own world, the fault list
// pressed away as it shows, and the stored self-check runs.

#include "QueueMarks.h"
#include "TestDatabase.h"
#include "TestSupport.h"

#include "Database/Database.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "LedBox/ledthreadctrl.h"
#include "SingletonThreads/SelfCheck/selfcheckthread.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "log/Log.h"

#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/bootwidget.h"

#include <QPushButton>
#include <QTimer>

namespace {

// One test's roots, a fast board clock, a fresh database and an empty slot;
// torn down only once no self-check run is left.
class BootBench
{
public:
    void setUp()
    {
        m_root = std::make_unique<tqtest::TestRoot>();
        m_scale = std::make_unique<tqtest::TimingScale>(0.01);
        spdlog_init();
        m_db = std::make_unique<tqtest::TestDatabase>();
        initDeviceSelfCheckReport();
        initFaultInfo();
        TestVarSingleton::getInstance()->cardStatus = 0;
    }
    void tearDown()
    {
        // A run still going must not reach the next test's screen.
        QTRY_VERIFY_WITH_TIMEOUT(!SelfCheckThread::getInstance()->isBusy(), 30000);
        // Its result, sent as it returns, is handled before the world goes.
        QVERIFY(SelfCheckThread::getInstance()->wait(30000));
        QVERIFY(tqtest::passQueue(qApp));
        SpeakerVoiceSingleton::getInstance()->stopThread();
        LedThreadCtrl::getInstance()->stopThread();
        ElecThreadCtrl::getInstance()->stopThread();
        m_db.reset();
        m_scale.reset();
        spdlog_deinit();
        m_root.reset();
    }
    // The board clock of this test from here on.
    void rescale(double scale)
    {
        m_scale.reset();
        m_scale = std::make_unique<tqtest::TimingScale>(scale);
    }
    tqtest::TestRoot& root() { return *m_root; }

private:
    std::unique_ptr<tqtest::TestRoot> m_root;
    std::unique_ptr<tqtest::TimingScale> m_scale;
    std::unique_ptr<tqtest::TestDatabase> m_db;
};

// Presses OK on the fault list as soon as it shows and keeps its text.
class FaultListCloser : public QObject
{
public:
    explicit FaultListCloser(BootWidget& boot) : m_boot(boot)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            OKInformationDialog* dlg = m_boot.faultDialog();
            if (!dlg || !dlg->isVisible())
                return;
            messages.append(dlg->message());
            dlg->findChild<QPushButton*>(QStringLiteral("pushButton_OK"))->click();
        });
        m_timer.start(20);
    }
    QStringList messages;

private:
    BootWidget& m_boot;
    QTimer m_timer;
};

struct StoredRun
{
    int checkType = -1;
    bool result = false;
    QString detail;
};

QList<StoredRun> storedRuns()
{
    QList<StoredRun> runs;
    for (const QVariantList& row : tqtest::selectSql(
             tqtest::mainDatabaseFile(),
             QStringLiteral("SELECT checkType, selfCheckResult, selfCheckDetail FROM DeviceSelfCheckReport")))
        runs.append({row.value(0).toInt(), row.value(1).toBool(), row.value(2).toString()});
    return runs;
}

QString text(const char* source) { return QObject::tr(source); }

} // namespace
