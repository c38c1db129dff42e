// The record upload to the data hub against the fake hub: one record at a
// time, each row marked only by the hub's acknowledgement of its record,
// refusals resent three times, nothing lost when the hub drops the link or
// is not there, new reports queued behind waiting ones, and the records the
// hub asks for by time.

#include "TestSupport.h"
#include "queuedspy.h"

#include "FakeHub.h"
#include "LinkReports.h"
#include "ReviewReports.h"
#include "TestDatabase.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/ReferenceRangeTable.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "log/Log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTimer>

#include <ctime>

using namespace fakehub;

using namespace linkreports;

namespace {

// The record messages the instrument sent on one connection, joined from
// their frames: the RecordID of each, in order.
QStringList recordIds(const HubLink& link)
{
    QStringList ids;
    QByteArray message;
    for (const SentFrame& f : link.frames) {
        if (f.number == 1) {
            if (f.payload.isEmpty() || quint8(f.payload.at(0)) != 0x03)
                continue;
            message = f.payload;
        } else {
            message += f.payload;
        }
        if (f.number == f.count && message.size() > 23) {
            const QJsonArray records = QJsonDocument::fromJson(message.mid(23)).array();
            for (const QJsonValue& r : records)
                ids << r.toObject().value("RecordID").toString();
            message.clear();
        }
    }
    return ids;
}

QString idOf(const QSharedPointer<TestReport>& r)
{
    return QString::number(r->id);
}

const QByteArray kAck = bytes({0x03, 0x00});
const QByteArray kRefusal = bytes({0x03, 0x01});
const QByteArray kStatusOk = bytes({0x02, 0x00});

int commandOf(const SentFrame& f)
{
    return f.payload.isEmpty() ? -1 : quint8(f.payload.at(0));
}

// The hub's request for the records since the time.
QByteArray recordRequestSince(const QDateTime& since)
{
    return hubFrame(bytes({0x82, 0x00}) + since.toString("yyyyMMddHHmmss").toLatin1());
}

// A hub that answers every status at once, so the heartbeat never holds a
// record back.
void answerStatuses(HubLink& link)
{
    link.onFrame = [](HubLink& l, const SentFrame& f) {
        if (commandOf(f) == 0x02)
            l.send(hubFrame(kStatusOk));
    };
}

} // namespace

class TestPlexaUpload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        tzset();
        QSettings s(AppPaths::settingsFile(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Plexa/ScrambleByte"), int(kKey));
        s.sync();
        spdlog_init();
    }
    void cleanupTestCase() { spdlog_deinit(); }

    void init()
    {
        QFile::remove(tqtest::databaseFolder() + "/TQ310.db");
        m_db = std::make_unique<tqtest::TestDatabase>();
        QCOMPARE(qx::dao::create_table<TestReport>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<ReferenceRangeTable>().type(), QSqlError::NoError);
        tqtest::writeIni("Plexa", {"bIsUploadInvalid"}, {false}, AppPaths::settingsFile());
        m_end = QDateTime(QDate(2026, 3, 4), QTime(10, 0, 0), Qt::UTC);
    }
    void cleanup()
    {
        qx::QxSqlDatabase::closeAllDatabases();
        m_db.reset();
    }

    // Two reports: the second record follows only the first one's
    // acknowledgement; each row is marked by its own; the end comes once.
    void oneRecordAtATime()
    {
        FakeHub hub;
        const int from = tqtest::logText("plexa").size();
        Link link(false, "127.0.0.1", hub.port());
        tqtest::QueuedSpy ends(link.worker.get(), &PlexaObj::sigUploadResultEnd);
        QTRY_COMPARE_WITH_TIMEOUT(hub.connections(), 1, kWait);
        answerStatuses(hub.link(0));
        hub.link(0).send(loginReply(10, 30));
        auto a = stored(tqtest::reviewCoagulation("H1", m_end, 2));
        auto b = stored(tqtest::reviewBloodTyping("H2", m_end));
        link.worker->uploadResult({a, b});
        QTRY_COMPARE_WITH_TIMEOUT(recordIds(hub.link(0)), QStringList{idOf(a)}, kWait);
        QVERIFY(ticked(*link.worker, &PlexaObj::watchdogTicks));
        QCOMPARE(sentSince(from, 0x03), 1);
        QCOMPARE(recordIds(hub.link(0)).size(), 1);
        QVERIFY(!sentToHub(a->id));

        hub.link(0).send(hubFrame(kAck));
        QTRY_COMPARE_WITH_TIMEOUT(recordIds(hub.link(0)), (QStringList{idOf(a), idOf(b)}), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(sentToHub(a->id), kWait);
        QVERIFY(!sentToHub(b->id));
        QVERIFY(ends.isEmpty());
        hub.link(0).send(hubFrame(kAck));
        QTRY_VERIFY_WITH_TIMEOUT(sentToHub(b->id), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, kWait);
        QCOMPARE(ends.at(0).at(0).toBool(), true);
    }

    // A status reply with result 0 that comes while a record awaits its
    // acknowledgement answers nothing: the record is neither marked nor
    // sent again (the hub would answer both copies, and the second answer
    // would fall on the next record); its own acknowledgement marks it.
    void statusReplyMarksNothing()
    {
        FakeHub hub;
        const int from = tqtest::logText("plexa").size();
        Link link(false, "127.0.0.1", hub.port());
        QTRY_COMPARE_WITH_TIMEOUT(hub.connections(), 1, kWait);
        answerStatuses(hub.link(0));
        hub.link(0).send(loginReply(10, 30));
        auto a = stored(tqtest::reviewCoagulation("S1", m_end, 1));
        link.worker->uploadResult({a});
        QTRY_COMPARE_WITH_TIMEOUT(recordIds(hub.link(0)).size(), 1, kWait);
        const int statusReplies = receivedSince(from, 0x02);
        hub.link(0).send(hubFrame(kStatusOk));
        QTRY_COMPARE_WITH_TIMEOUT(receivedSince(from, 0x02), statusReplies + 1, kWait);
        QVERIFY(ticked(*link.worker, &PlexaObj::watchdogTicks));
        QCOMPARE(sentSince(from, 0x03), 1);
        QCOMPARE(recordIds(hub.link(0)).size(), 1);
        QVERIFY(!sentToHub(a->id));
        hub.link(0).send(hubFrame(kAck));
        QTRY_VERIFY_WITH_TIMEOUT(sentToHub(a->id), kWait);
        QCOMPARE(recordIds(hub.link(0)).size(), 1);
    }

    // The hub asks for records while the reply to a status is due: the
    // request is answered, but the first record goes only after the status
    // reply, and each acknowledgement marks its own record.
    void recordRequestWhileAStatusIsDue()
    {
        auto a = stored(tqtest::reviewCoagulation("W1", m_end.addSecs(-20), 1));
        auto b = stored(tqtest::reviewCoagulation("W2", m_end.addSecs(-10), 1));
        FakeHub hub;
        const int from = tqtest::logText("plexa").size();
        Link link(false, "127.0.0.1", hub.port());
        QTRY_COMPARE_WITH_TIMEOUT(hub.connections(), 1, kWait);
        hub.link(0).send(loginReply(1, 255)); // a status every kUnit ms
        QTRY_COMPARE_WITH_TIMEOUT(hub.link(0).countOf(0x02), 1, kWait);
        hub.link(0).send(recordRequestSince(m_end.addSecs(-3600)));
        QTRY_COMPARE_WITH_TIMEOUT(hub.link(0).countOf(0x82), 1, kWait);
        // Heartbeat ticks that would each send a status, and watchdog ticks.
        QVERIFY(ticked(*link.worker, &PlexaObj::heartbeatTicks, 3));
        QVERIFY(ticked(*link.worker, &PlexaObj::watchdogTicks));
        QCOMPARE(sentSince(from, 0x03), 0);
        QCOMPARE(sentSince(from, 0x02), 1);
        QVERIFY(recordIds(hub.link(0)).isEmpty());
        QCOMPARE(hub.link(0).countOf(0x02), 1);

        answerStatuses(hub.link(0));
        hub.link(0).send(hubFrame(kStatusOk));
        QTRY_COMPARE_WITH_TIMEOUT(recordIds(hub.link(0)), QStringList{idOf(a)}, kWait);
        hub.link(0).send(hubFrame(kAck));
        QTRY_COMPARE_WITH_TIMEOUT(recordIds(hub.link(0)), (QStringList{idOf(a), idOf(b)}), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(sentToHub(a->id), kWait);
        QVERIFY(ticked(*link.worker, &PlexaObj::watchdogTicks));
        QCOMPARE(sentSince(from, 0x03), 2);
        QCOMPARE(recordIds(hub.link(0)), (QStringList{idOf(a), idOf(b)}));
        QVERIFY(!sentToHub(b->id));
        hub.link(0).send(hubFrame(kAck));
        QTRY_VERIFY_WITH_TIMEOUT(sentToHub(b->id), kWait);
    }

    // A hub that acknowledges a record twice: the second acknowledgement,
    // which reached the instrument before the next record went out, is no
    // answer to that record.
    void acknowledgedTwice()
    {
        FakeHub hub;
        const int from = tqtest::logText("plexa").size();
        Link link(false, "127.0.0.1", hub.port());
        tqtest::QueuedSpy ends(link.worker.get(), &PlexaObj::sigUploadResultEnd);
        QTRY_COMPARE_WITH_TIMEOUT(hub.connections(), 1, kWait);
        answerStatuses(hub.link(0));
        hub.link(0).send(loginReply(1, 255));
        auto a = stored(tqtest::reviewCoagulation("T1", m_end, 1));
        auto b = stored(tqtest::reviewCoagulation("T2", m_end, 1));
        link.worker->uploadResult({a, b});
        QTRY_COMPARE_WITH_TIMEOUT(recordIds(hub.link(0)), QStringList{idOf(a)}, kWait);
        hub.link(0).send(hubFrame(kAck) + hubFrame(kAck));
        QTRY_COMPARE_WITH_TIMEOUT(recordIds(hub.link(0)), (QStringList{idOf(a), idOf(b)}), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(sentToHub(a->id), kWait);
        // The second acknowledgement taken in, and the worker past it.
        QTRY_COMPARE_WITH_TIMEOUT(receivedSince(from, 0x03), 2, kWait);
        QVERIFY(ticked(*link.worker, &PlexaObj::watchdogTicks));
        QVERIFY(!sentToHub(b->id));
        QVERIFY(ends.isEmpty());
        hub.link(0).send(hubFrame(kAck));
        QTRY_VERIFY_WITH_TIMEOUT(sentToHub(b->id), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, kWait);
        QCOMPARE(ends.at(0).at(0).toBool(), true);
        QCOMPARE(recordIds(hub.link(0)), (QStringList{idOf(a), idOf(b)}));
    }

    // A hub that answers every status and every record late, and asks for
    // records while a status reply is due: the instrument never sends a
    // status or a record while an answer is due, sends each record once and
    // marks each by its own acknowledgement.
    void hubThatAnswersLate()
    {
        auto a = stored(tqtest::reviewCoagulation("L1", m_end.addSecs(-20), 1));
        auto b = stored(tqtest::reviewCoagulation("L2", m_end.addSecs(-10), 1));
        FakeHub hub;
        Link link(false, "127.0.0.1", hub.port());
        tqtest::QueuedSpy ends(link.worker.get(), &PlexaObj::sigUploadResultEnd);
        QTRY_COMPARE_WITH_TIMEOUT(hub.connections(), 1, kWait);
        int overlaps = 0;
        bool due = false;
        bool asked = false;
        QList<bool> markedWhenAcknowledged; // the next record's row, at each acknowledgement
        hub.link(0).onFrame = [&](HubLink& l, const SentFrame& f) {
            const int cmd = commandOf(f);
            if (cmd != 0x02 && !(cmd == 0x03 && f.number == 1))
                return;
            overlaps += due ? 1 : 0;
            due = true;
            if (cmd == 0x02 && !asked) {
                asked = true;
                l.send(recordRequestSince(m_end.addSecs(-3600)));
            }
            // Three heartbeat periods later.
            QTimer::singleShot(3 * kUnit, &hub, [&, cmd] {
                due = false;
                if (cmd == 0x03)
                    markedWhenAcknowledged << sentToHub(b->id);
                l.send(hubFrame(cmd == 0x02 ? kStatusOk : kAck));
            });
        };
        hub.link(0).send(loginReply(1, 255));
        QTRY_VERIFY_WITH_TIMEOUT(sentToHub(a->id) && sentToHub(b->id), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, kWait);
        QCOMPARE(ends.at(0).at(0).toBool(), true);
        QCOMPARE(recordIds(hub.link(0)), (QStringList{idOf(a), idOf(b)}));
        QCOMPARE(markedWhenAcknowledged, (QList<bool>{false, false}));
        QCOMPARE(overlaps, 0);
        QVERIFY(hub.link(0).countOf(0x02) >= 1);
        hub.link(0).onFrame = nullptr;
    }

    // A report handed over again while its record awaits the acknowledgement
    // (another copy of the same row) is not queued a second time.
    void handedOverAgainWhileItWaits()
    {
        FakeHub hub;
        const int from = tqtest::logText("plexa").size();
        Link link(false, "127.0.0.1", hub.port());
        QTRY_COMPARE_WITH_TIMEOUT(hub.connections(), 1, kWait);
        answerStatuses(hub.link(0));
        hub.link(0).send(loginReply(10, 255));
        auto a = stored(tqtest::reviewCoagulation("U1", m_end, 1));
        auto b = stored(tqtest::reviewCoagulation("U2", m_end, 1));
        link.worker->uploadResult({a});
        QTRY_COMPARE_WITH_TIMEOUT(recordIds(hub.link(0)), QStringList{idOf(a)}, kWait);
        link.worker->uploadResult({fetched(a->id), b, fetched(b->id)});
        hub.link(0).send(hubFrame(kAck));
        QTRY_COMPARE_WITH_TIMEOUT(recordIds(hub.link(0)), (QStringList{idOf(a), idOf(b)}), kWait);
        hub.link(0).send(hubFrame(kAck));
        QTRY_VERIFY_WITH_TIMEOUT(sentToHub(a->id) && sentToHub(b->id), kWait);
        QVERIFY(ticked(*link.worker, &PlexaObj::watchdogTicks));
        QCOMPARE(sentSince(from, 0x03), 2);
        QCOMPARE(recordIds(hub.link(0)), (QStringList{idOf(a), idOf(b)}));
    }

    // A report handed over while a status awaits its reply goes out after
    // that reply, never alongside it.
    void noRecordWhileAStatusAwaitsItsReply()
    {
        FakeHub hub;
        const int from = tqtest::logText("plexa").size();
        Link link(false, "127.0.0.1", hub.port());
        QTRY_COMPARE_WITH_TIMEOUT(hub.connections(), 1, kWait);
        hub.link(0).send(loginReply(1, 255)); // a status every kUnit ms
        QTRY_COMPARE_WITH_TIMEOUT(hub.link(0).countOf(0x02), 1, kWait);
        auto a = stored(tqtest::reviewCoagulation("S2", m_end, 1));
        link.worker->uploadResult({a});
        // The hand-over is queued before these ticks, and heartbeat ticks
        // come while the status reply is due.
        QVERIFY(ticked(*link.worker, &PlexaObj::heartbeatTicks, 3));
        QVERIFY(ticked(*link.worker, &PlexaObj::watchdogTicks));
        QCOMPARE(sentSince(from, 0x03), 0);
        QVERIFY(recordIds(hub.link(0)).isEmpty());
        hub.link(0).send(hubFrame(bytes({0x02, 0x00})));
        QTRY_COMPARE_WITH_TIMEOUT(recordIds(hub.link(0)).size(), 1, kWait);
        hub.link(0).send(hubFrame(kAck));
        QTRY_VERIFY_WITH_TIMEOUT(sentToHub(a->id), kWait);
    }

    // Refused four times: three resends of the same frames, then given up
    // unmarked, with a failed end.
    void refusalsAreResentThreeTimes()
    {
        FakeHub hub;
        const int from = tqtest::logText("plexa").size();
        Link link(false, "127.0.0.1", hub.port());
        tqtest::QueuedSpy ends(link.worker.get(), &PlexaObj::sigUploadResultEnd);
        QTRY_COMPARE_WITH_TIMEOUT(hub.connections(), 1, kWait);
        answerStatuses(hub.link(0));
        hub.link(0).send(loginReply(10, 30));
        auto a = stored(tqtest::reviewCoagulation("R1", m_end, 1));
        link.worker->uploadResult({a});
        for (int sent = 1; sent <= 4; ++sent) {
            QTRY_COMPARE_WITH_TIMEOUT(recordIds(hub.link(0)).size(), sent, kWait);
            hub.link(0).send(hubFrame(kRefusal));
        }
        QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, kWait);
        QCOMPARE(ends.at(0).at(0).toBool(), false);
        QVERIFY(ticked(*link.worker, &PlexaObj::watchdogTicks));
        QCOMPARE(sentSince(from, 0x03), 4);
        QCOMPARE(recordIds(hub.link(0)).size(), 4);
        QVERIFY(!sentToHub(a->id));
        // The same frames each time, time stamps included.
        QList<QByteArray> first;
        for (const SentFrame& f : hub.link(0).frames)
            if (!f.payload.isEmpty() && quint8(f.payload.at(0)) == 0x03)
                first << f.payload;
        QCOMPARE(first.size(), 4);
        QCOMPARE(first.count(first.first()), 4);
    }

    // A hub that drops the link before acknowledging, or is not there when
    // a report comes: the report goes out after the next log-in and is
    // marked once acknowledged; new reports queue behind it.
    void droppedLinkLosesNothing()
    {
        FakeHub hub;
        Link link(false, "127.0.0.1", hub.port());
        QTRY_COMPARE_WITH_TIMEOUT(hub.connections(), 1, kWait);
        answerStatuses(hub.link(0));
        hub.link(0).send(loginReply(10, 30));
        auto a = stored(tqtest::reviewCoagulation("D1", m_end, 1));
        link.worker->uploadResult({a});
        QTRY_COMPARE_WITH_TIMEOUT(recordIds(hub.link(0)), QStringList{idOf(a)}, kWait);
        const int dropped = tqtest::logText("plexa").size();
        hub.closeAll();
        auto b = stored(tqtest::reviewCoagulation("D2", m_end, 1));
        link.worker->uploadResult({b});
        QTRY_COMPARE_WITH_TIMEOUT(hub.connections(), 2, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(hub.link(1).countOf(0x01), 1, kWait);
        QVERIFY(ticked(*link.worker, &PlexaObj::watchdogTicks));
        // Not before the log-in reply.
        QCOMPARE(sentSince(dropped, 0x03), 0);
        QVERIFY(recordIds(hub.link(1)).isEmpty());
        answerStatuses(hub.link(1));
        hub.link(1).send(loginReply(10, 30));
        QTRY_COMPARE_WITH_TIMEOUT(recordIds(hub.link(1)), QStringList{idOf(a)}, kWait);
        QVERIFY(!sentToHub(a->id));
        hub.link(1).send(hubFrame(kAck));
        QTRY_COMPARE_WITH_TIMEOUT(recordIds(hub.link(1)), (QStringList{idOf(a), idOf(b)}), kWait);
        hub.link(1).send(hubFrame(kAck));
        QTRY_VERIFY_WITH_TIMEOUT(sentToHub(a->id) && sentToHub(b->id), kWait);
    }

    // The hub asks for the records since T: the never acknowledged ones up
    // to T + 1 s, then every one from T + 1 s on (the one ending exactly
    // there once); invalid ones only with bIsUploadInvalid.
    void recordRequest_data()
    {
        QTest::addColumn<bool>("withInvalid");
        QTest::newRow("valid only") << false;
        QTest::newRow("with invalid") << true;
    }
    void recordRequest()
    {
        QFETCH(bool, withInvalid);
        tqtest::writeIni("Plexa", {"bIsUploadInvalid"}, {withInvalid}, AppPaths::settingsFile());
        const QDateTime t(QDate(2026, 3, 4), QTime(9, 30, 0), Qt::UTC);
        auto oldUnsent = stored(tqtest::reviewCoagulation("Q1", t.addSecs(-60), 1));
        auto oldSent = tqtest::reviewCoagulation("Q2", t.addSecs(-50), 1);
        oldSent->isSendPlexa = true;
        stored(oldSent);
        auto oldInvalid = stored(tqtest::reviewError("Q3", t.addSecs(-40)));
        auto atBound = stored(tqtest::reviewCoagulation("Q4", t.addSecs(1), 1));
        auto newerSent = tqtest::reviewCoagulation("Q5", t.addSecs(30), 1);
        newerSent->isSendPlexa = true;
        stored(newerSent);

        FakeHub hub;
        Link link(false, "127.0.0.1", hub.port());
        QTRY_COMPARE_WITH_TIMEOUT(hub.connections(), 1, kWait);
        answerStatuses(hub.link(0));
        hub.link(0).send(loginReply(10, 30));
        QByteArray request = bytes({0x82, 0x00});
        request += "20260304093000";
        const int from = tqtest::logText("plexa").size();
        hub.link(0).send(hubFrame(request));
        QStringList expected;
        expected << idOf(oldUnsent);
        if (withInvalid)
            expected << idOf(oldInvalid);
        expected << idOf(atBound) << idOf(newerSent);
        for (int i = 1; i <= expected.size(); ++i) {
            QTRY_COMPARE_WITH_TIMEOUT(recordIds(hub.link(0)).size(), i, kWait);
            hub.link(0).send(hubFrame(kAck));
        }
        QTRY_COMPARE_WITH_TIMEOUT(receivedSince(from, 0x03), expected.size(), kWait);
        QVERIFY(ticked(*link.worker, &PlexaObj::watchdogTicks));
        QCOMPARE(sentSince(from, 0x03), expected.size());
        QCOMPARE(recordIds(hub.link(0)), expected);
        QTRY_VERIFY_WITH_TIMEOUT(sentToHub(atBound->id), kWait);
    }

    // Owner and pet names never reach the log.
    void logsCarryNoNames()
    {
        FakeHub hub;
        const int from = tqtest::logText("plexa").size();
        Link link(false, "127.0.0.1", hub.port());
        QTRY_COMPARE_WITH_TIMEOUT(hub.connections(), 1, kWait);
        answerStatuses(hub.link(0));
        hub.link(0).send(loginReply(10, 30));
        auto a = tqtest::reviewCoagulation("N1", m_end, 1);
        a->animalName = "Whiskerface";
        a->ownerName = "Ownerman";
        stored(a);
        link.worker->uploadResult({a});
        QTRY_COMPARE_WITH_TIMEOUT(recordIds(hub.link(0)).size(), 1, kWait);
        hub.link(0).send(hubFrame(kAck));
        QTRY_VERIFY_WITH_TIMEOUT(sentToHub(a->id), kWait);
        const QString log = tqtest::logText("plexa").mid(from);
        QVERIFY(!log.contains("Whiskerface"));
        QVERIFY(!log.contains("Ownerman"));
        QVERIFY(log.contains(QString("id:%1").arg(a->id)));
    }

private:
    std::unique_ptr<tqtest::TestDatabase> m_db;
    QDateTime m_end;
};

TQ_TEST_MAIN(TestPlexaUpload)
#include "tst_plexaupload.moc"
