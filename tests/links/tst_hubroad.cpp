// The data-hub road end to end: the controller's link finds the simulated
// hub by its announcements, logs in, and the reports handed over reach it,
// are acknowledged and marked; a hub that refuses, falls silent or drops
// the link loses nothing and marks nothing without its acknowledgement.

#include "TestSupport.h"

#include "HubSim.h"
#include "LinkReports.h"
#include "ReviewReports.h"
#include "TestDatabase.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/ReferenceRangeTable.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Plexa/Thread/plexathreadctrl.h"
#include "log/Log.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include <QUdpSocket>

using namespace linkreports;

namespace {

constexpr int kKey = 201; // the shared scrambling byte of this test
constexpr int kWait = 20000;

// The RecordIDs of the record messages the hub has read, in order.
QStringList received(HubSim& hub)
{
    QStringList ids;
    for (const QJsonObject& e : hub.events("record"))
        for (const QJsonValue& r : e.value("json").toArray())
            ids << r.toObject().value("RecordID").toString();
    return ids;
}

int freeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
    return probe.localPort();
}

} // namespace

class TestHubRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QSettings s(AppPaths::settingsFile(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Plexa/ScrambleByte"), kKey);
        s.setValue(QStringLiteral("AreaConfig/PlexaEn"), true);
        s.sync();
        spdlog_init();
        m_db = std::make_unique<tqtest::TestDatabase>();
        QCOMPARE(qx::dao::create_table<TestReport>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<ReferenceRangeTable>().type(), QSqlError::NoError);
    }
    void cleanupTestCase()
    {
        PlexaThreadCtrl::getInstance()->stopThread();
        qx::QxSqlDatabase::closeAllDatabases();
        m_db.reset();
        spdlog_deinit();
    }

    void road()
    {
        const int udp = freeUdpPort();
        HubSim hub(kKey);
        QVERIFY(hub.start({"--discovery-port", QString::number(udp), "--discovery-interval", "100", "--tcp-cycle",
                           "1", "--keep-time", "3"}));
        PlexaThreadCtrl* ctrl = PlexaThreadCtrl::getInstance();
        PlexaObj::Timings t;
        t.watchdogMs = 150;
        t.readPollMs = 10;
        t.heartbeatUnitMs = 100; // a TcpCycle of 1 s beats every 100 ms
        t.framePauseMs = 5;
        t.resetPauseMs = 25;
        ctrl->worker.setTimings(t);
        ctrl->worker.setUdpPort(udp);
        QSignalSpy ends(ctrl, &PlexaThreadCtrl::sigUploadResultEnd);
        ctrl->startThread(LoginInfo{"TQ3100042", QDate(2026, 3, 4), QString()}, true, QString(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(hub.events("connected").size(), 1, kWait);

        // Found, logged in: two reports go out, one after the other, and are
        // marked by their acknowledgements.
        const QDateTime end = QDateTime::currentDateTime();
        auto a = stored(tqtest::reviewCoagulation("W1", end, 4));
        auto b = stored(tqtest::reviewBloodTyping("W2", end));
        ctrl->uploadResult({a, b});
        QTRY_COMPARE_WITH_TIMEOUT(received(hub), (QStringList{QString::number(a->id), QString::number(b->id)}), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(sentToHub(a->id) && sentToHub(b->id), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, kWait);
        QCOMPARE(ends.at(0).at(0).toBool(), true);

        // Refused twice, then taken: marked once it is acknowledged.
        hub.command("refuse 2");
        QTRY_VERIFY_WITH_TIMEOUT(hub.done("refuse 2"), kWait);
        auto c = stored(tqtest::reviewCoagulation("W3", end, 1));
        ctrl->uploadResult({c});
        QTRY_COMPARE_WITH_TIMEOUT(received(hub).count(QString::number(c->id)), 3, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(sentToHub(c->id), kWait);

        // A silent hub: the record is not marked, the heartbeat drops the
        // link; when the hub answers again the record goes out and is marked.
        const int quiet = hub.events("disconnected").size();
        hub.command("silent on");
        QTRY_VERIFY_WITH_TIMEOUT(hub.done("silent on"), kWait);
        auto d = stored(tqtest::reviewCoagulation("W4", end, 2));
        ctrl->uploadResult({d});
        QTRY_VERIFY_WITH_TIMEOUT(hub.events("disconnected").size() > quiet, kWait);
        QVERIFY(!sentToHub(d->id));
        hub.command("silent off");
        QTRY_VERIFY_WITH_TIMEOUT(sentToHub(d->id), kWait);

        // A hub that takes records but never answers them: the heartbeat
        // waits for the answer and the link is dropped at its limit; the
        // record goes out again on the next link and is marked only once
        // the hub acknowledges it.
        const int drops = hub.events("disconnected").size();
        hub.command("policy silent");
        QTRY_VERIFY_WITH_TIMEOUT(hub.done("policy silent"), kWait);
        auto e = stored(tqtest::reviewCoagulation("W5", end, 1));
        ctrl->uploadResult({e});
        QTRY_VERIFY_WITH_TIMEOUT(hub.events("disconnected").size() > drops, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(received(hub).count(QString::number(e->id)) >= 2, kWait);
        QVERIFY(!sentToHub(e->id));
        hub.command("policy ack");
        QTRY_VERIFY_WITH_TIMEOUT(sentToHub(e->id), kWait);

        ctrl->stopThread();
    }

    // A hub whose answers come twice or late, and that asks for records
    // while the reply to a status is due: each record is marked by its own
    // acknowledgement only, and nothing is sent while an answer is due.
    void hubThatAnswersTwiceOrLate()
    {
        HubSim hub(kKey);
        QVERIFY(hub.start({"--tcp-cycle", "1", "--keep-time", "60"}));
        PlexaThreadCtrl* ctrl = PlexaThreadCtrl::getInstance();
        PlexaObj::Timings t;
        t.watchdogMs = 150;
        t.readPollMs = 10;
        t.heartbeatUnitMs = 100;
        t.framePauseMs = 5;
        t.resetPauseMs = 25;
        ctrl->worker.setTimings(t);
        QSignalSpy ends(ctrl, &PlexaThreadCtrl::sigUploadResultEnd);
        ctrl->startThread(LoginInfo{"TQ3100042", QDate(2026, 3, 4), QString()}, false, "127.0.0.1", hub.port());
        QTRY_VERIFY_WITH_TIMEOUT(!hub.events("connected").isEmpty(), kWait);
        auto command = [&hub](const QString& line) {
            hub.command(line.toLatin1());
            QTRY_VERIFY_WITH_TIMEOUT(hub.done(line), kWait);
        };

        // Every answer written twice; the first record is taken, all later
        // ones refused: the doubled acknowledgement marks the first only,
        // and each doubled refusal counts once.
        command("twice on");
        command("policy refuse-all");
        command("accept 1");
        // What the last test's link reported on its way out is past.
        ends.clear();
        const QDateTime end = QDateTime::currentDateTime();
        auto a = stored(tqtest::reviewCoagulation("X1", end, 1));
        auto b = stored(tqtest::reviewCoagulation("X2", end, 1));
        ctrl->uploadResult({a, b});
        QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, kWait);
        QCOMPARE(ends.at(0).at(0).toBool(), false);
        QVERIFY(sentToHub(a->id));
        QVERIFY(!sentToHub(b->id));
        QCOMPARE(received(hub).count(QString::number(a->id)), 1);
        QCOMPARE(received(hub).count(QString::number(b->id)), 4);

        // Answers half a second late, and a record request as soon as a
        // status has come: the unacknowledged report and the newer one go
        // out one at a time, each marked by its own acknowledgement.
        command("twice off");
        command("policy ack");
        command("delay 500");
        auto c = stored(tqtest::reviewCoagulation("X3", end.addSecs(3600), 1));
        auto statuses = [&hub] {
            int n = 0;
            for (const QJsonObject& f : hub.events("frame"))
                n += f.value("cmd").toInt() == 2 ? 1 : 0;
            return n;
        };
        const int before = statuses();
        QTRY_VERIFY_WITH_TIMEOUT(statuses() > before, kWait);
        command("request " + end.addSecs(3000).toString("yyyyMMddHHmmss"));
        QTRY_VERIFY_WITH_TIMEOUT(sentToHub(b->id) && sentToHub(c->id), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 2, kWait);
        QCOMPARE(ends.at(1).at(0).toBool(), true);
        QCOMPARE(received(hub).count(QString::number(b->id)), 5);
        QCOMPARE(received(hub).count(QString::number(c->id)), 1);
        QVERIFY(hub.events("overlap").isEmpty());
        ctrl->stopThread();
    }

private:
    std::unique_ptr<tqtest::TestDatabase> m_db;
};

TQ_TEST_MAIN(TestHubRoad)
#include "tst_hubroad.moc"
