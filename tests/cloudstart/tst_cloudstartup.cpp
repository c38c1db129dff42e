// Cloud start-up against the stand-in cloud library: the network step at
// start-up (callback object, network control, library version), the
// business step (server, name-server handling, business) and the
// housekeeping thread, with the cloud business disabled and enabled, and the
// report of an upgrade's outcome. The order matters: the process-wide cloud
// object is started once.

#include "TestSupport.h"

#include "CloudLibControl.h"

#include "Cloud/cloudsingleton.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Global/devversion.h"
#include "log/Log.h"
#include "main/startup.h"

namespace {

QString ini() { return AppPaths::settingsFile(); }

} // namespace

class TestCloudStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QDir().mkpath(AppPaths::appPath("initFile"));
        spdlog_init();
        // The worker never ticks here: its ticks are tested on their own.
        CloudThread::Timings t;
        t.tickMs = 3600000;
        CloudSingleton::getInstance()->m_cloudThread.setTimings(t);
    }
    void cleanupTestCase() { spdlog_deinit(); }
    void init() { cloudlib::reset(); }

    // Disabled by the regional configuration: no library call at all, the
    // version stays unset, and the housekeeping thread still starts.
    void disabledCloudMakesNoLibraryCall()
    {
        tqtest::writeIni("AreaConfig", {"CloudBussEnable"}, {false}, ini());
        cloudlib::setVersion("HttpCommonCpp V9.9.9");
        QString log;
        QVERIFY(!CloudSingleton::getInstance()->initNet(log));
        QCOMPARE(log, QString("CloudSingleton::initNet bIsCloudBussEnable false "));
        QVERIFY(CloudSingleton::getInstance()->initYum(2, "203.0.113.10", "9000"));
        QVERIFY(cloudlib::calls().isEmpty());
        QVERIFY(DevVersion::getInstance()->m_cloudLibVersion.isEmpty());
        QTRY_VERIFY(CloudSingleton::getInstance()->m_workThread.isRunning());
        QTRY_VERIFY(tqtest::logText("cloud").contains("CloudThread::startThread"));
        const QString log2 = tqtest::logText("cloud");
        QVERIFY(log2.contains("CloudSingleton::initYum"));
        QVERIFY(log2.contains("Cloud server type:2 ip:203.0.113.10 port:9000"));
        QVERIFY(!log2.contains("setYunServerPlatform"));
    }

    // The start-up step: the callback object registered first, then the
    // network control, then the version (UTF-8) stored for the About page.
    void networkStepAtStartUp()
    {
        tqtest::writeIni("AreaConfig", {"CloudBussEnable"}, {true}, ini());
        cloudlib::setVersion("HttpCommonCpp V2.3.1 \xe7\x89\x88");
        const QString log = init4GNet();
        QVERIFY2(log.startsWith("CloudSingleton::initNet setHttpCommonLib startNetWorkControl init4GNet start "),
                 qPrintable(log));
        QCOMPARE(cloudlib::calls(),
                 QStringList({"setHttpCommonLib()", "startNetWorkControl()", "getHttpCommonLibVersions()"}));
        QVERIFY(cloudlib::registered() == &CloudSingleton::getInstance()->m_httpCommonLibImpl);
        QCOMPARE(DevVersion::getInstance()->m_cloudLibVersion, QString::fromUtf8("HttpCommonCpp V2.3.1 版"));
    }

    // The business step: platform type 2 with the server, DNS handling 0,
    // then the business; the texts reach the library as UTF-8.
    void businessStep_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("port");
        QTest::newRow("production server") << "203.0.113.10" << "9000";
        QTest::newRow("test server") << "192.168.10.25" << "8443";
        QTest::newRow("no server") << "" << "";
    }
    void businessStep()
    {
        QFETCH(QString, ip);
        QFETCH(QString, port);
        QVERIFY(CloudSingleton::getInstance()->initYum(2, ip, port));
        QCOMPARE(cloudlib::calls(), QStringList({"setYunServerPlatform(2," + ip + "," + port + ")",
                                                 "setDNSHandling(0)", "startHttpBusiness()"}));
        QVERIFY(tqtest::logText("cloud").contains(QString("setYunServerPlatform:type:2;ip:%1;port:%2").arg(ip, port)));
        QVERIFY(CloudSingleton::getInstance()->m_workThread.isRunning());
    }

    // The main-board link reports an upgrade's outcome through the worker:
    // the package name, the status, the error text and the time.
    void upgradeOutcomeReachesTheLibrary()
    {
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        CloudSingleton::getInstance()->m_cloudThread.setUpgradeStatus("Kelvra_TQ310_V3.0.15.zip", UPGRADE_DONE,
                                                                      "升级成功");
        const cloudlib::UpgradeReport r = cloudlib::lastUpgradeReport();
        QCOMPARE(r.zipName, QString("Kelvra_TQ310_V3.0.15.zip"));
        QCOMPARE(r.status, 3);
        QCOMPARE(r.errInfo, QString("升级成功"));
        const QDateTime at = QDateTime::fromString(r.time, "yyyy-MM-dd hh:mm:ss");
        QVERIFY2(at.isValid(), qPrintable(r.time));
        QVERIFY(at >= before && at <= QDateTime::currentDateTime().addSecs(1));
        QVERIFY(!tqtest::ToolCalls::of("sync").isEmpty());
        QVERIFY(tqtest::logText("cloud").contains(
            "setUpgradeStatus zipName:Kelvra_TQ310_V3.0.15.zip status:3 errInfo:升级成功"));
    }
};

TQ_TEST_MAIN(TestCloudStartup)
#include "tst_cloudstartup.moc"
