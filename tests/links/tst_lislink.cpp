// The LIS link against a real HL7 peer on loopback (python3-hl7's MLLP server
// and parser, answering as an HL7 receiver does): when it connects, what the
// peer reads field by field, which reports are marked sent, what a manual
// upload reports, how the LIS's answers decide what is sent, how a report
// the LIS will not take is given up without holding up the others, and how
// it lives through a LIS that is down, closes at once or mid-frame, stops
// reading, hangs at connect, or restarts.
// The 5000 ms tick and 4000 ms connect limit run scaled down.

#include "TestSupport.h"

#include "FakeHub.h"
#include "LinkReports.h"
#include "PeerProcess.h"
#include "QueueMarks.h"
#include "ReviewReports.h"
#include "TestDatabase.h"
#include "queuedspy.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "Database/ReferenceRangeTable.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Lis/listhread.h"
#include "SingletonThreads/StatusBar/statusbarthread.h"
#include "log/Log.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>

using namespace linkreports;

namespace {

constexpr int kTick = 200;  // for 5000 ms
constexpr int kLimit = 160; // for 4000 ms
// For the settle time: what a LIS never heard to answer waits for each frame.
constexpr int kSettle = 300;
// For the answer wait of a LIS that answers (30 s).
constexpr int kAnswerWait = 1500;
constexpr int kWait = 15000;

// The manual upload's answers, as the review pages show them.
const QString kTaken = QStringLiteral("上传LIS成功");
const QString kGivenUp = QStringLiteral("上传LIS失败");
const QString kRefused = QStringLiteral("LIS拒绝了结果，将再次发送");
const QString kWaiting = QStringLiteral("LIS尚未确认结果，将再次发送");

// The peer process: "PORT n" once listening, then a JSON line per
// connection and per message.
class Hl7Peer
{
public:
    // answer: what it answers in place of AA, for the first `times`
    // messages (all when negative); more: further options; see hl7peer.py.
    bool start(const QString& mode, int port = 0, const QString& answer = "AA", int times = -1,
               const QStringList& more = {})
    {
        return m_peer.start(QStringLiteral(TQ_HL7_PYTHON),
                            QStringList{QStringLiteral(TQ_HL7_PEER), "--mode", mode, "--port", QString::number(port),
                                        "--answer", answer, "--times", QString::number(times)}
                                + more);
    }
    void stop() { m_peer.stop(); }
    int port() const { return m_peer.port(); }
    void command(const QByteArray& line) { m_peer.command(line); }

    QList<QJsonObject> messages()
    {
        QList<QJsonObject> out;
        for (const QJsonObject& o : m_peer.lines())
            if (o.contains("fields"))
                out << o;
        return out;
    }
    int connections() { return count("connected"); }
    // The lines that hold the key ("closed": connections closed at once).
    int count(const char* key)
    {
        int n = 0;
        for (const QJsonObject& o : m_peer.lines())
            n += o.contains(key) ? 1 : 0;
        return n;
    }
    // The bytes read from each connection the "cut" peer closed.
    QList<int> cuts()
    {
        QList<int> out;
        for (const QJsonObject& o : m_peer.lines())
            if (o.contains("cut"))
                out << o.value("bytes").toInt();
        return out;
    }
    // The sample IDs (PID-3) of the messages read, in order.
    QStringList pids()
    {
        QStringList out;
        for (const QJsonObject& m : messages())
            out << field(m, "text", 1, 3);
        return out;
    }
    // The same, each with what the peer answered: "A1 AA".
    QStringList answered()
    {
        QStringList out;
        for (const QJsonObject& m : messages())
            out << field(m, "text", 1, 3) + ' ' + m.value("answer").toString();
        return out;
    }
    static QString field(const QJsonObject& m, const char* kind, int segment, int index)
    {
        return m.value(kind).toArray().at(segment).toArray().at(index).toString();
    }

private:
    PeerProcess m_peer;
};

void setLis(const QString& ip, const QVariant& port)
{
    tqtest::writeIni("Lis", {"ServerIP", "ServerPort"}, {ip, port.toString()}, AppPaths::settingsFile());
}

// Everything the link wrote to its log so far.
QString plexaLog()
{
    QString text;
    QDirIterator it(AppPaths::logRoot(), {"plexa*.txt"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(f.readAll());
    }
    return text;
}

// When the link sent the report (its log's times, in ms).
QList<qint64> sendTimes(const QString& log, long id)
{
    QList<qint64> out;
    const QRegularExpression line(
        QString("^\\[([0-9-]+ [0-9:.]+)\\] .*Lis result testtime:.* id:%1$").arg(id),
        QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(log); it.hasNext();)
        out << QDateTime::fromString(it.next().captured(1), "yyyy-MM-dd hh:mm:ss.zzz").toMSecsSinceEpoch();
    return out;
}

// Waits for n more ticks of the link: what it was going to do before them
// is done, so a check that something did not happen needs no fixed wait.
bool lisTicked(int n)
{
    const LisThread* lis = LisThread::getInstance();
    const int from = lis->ticks();
    return QTest::qWaitFor([&] { return lis->ticks() >= from + n; }, kWait);
}

// A timer at the link's period on a thread of its own: the clock for a link
// that must never have started.
class TickClock
{
public:
    TickClock()
    {
        m_timer.moveToThread(&m_thread);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { ++m_ticks; });
        QObject::connect(&m_thread, &QThread::started, &m_timer, [this] { m_timer.start(kTick); });
        m_thread.start();
    }
    ~TickClock()
    {
        QMetaObject::invokeMethod(&m_timer, [this] { m_timer.stop(); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    bool ticked(int n)
    {
        return QTest::qWaitFor([&] { return m_ticks.load() >= n; }, kWait);
    }

private:
    QThread m_thread;
    QTimer m_timer;
    std::atomic<int> m_ticks{0};
};

} // namespace

class TestLisLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        spdlog_init();
        QVERIFY2(QFile::exists(QStringLiteral(TQ_HL7_PEER)), TQ_HL7_PEER);
    }
    void cleanupTestCase()
    {
        LisThread::getInstance()->stopForTest();
        spdlog_deinit();
    }

    void init()
    {
        QFile::remove(tqtest::databaseFolder() + "/TQ310.db");
        m_db = std::make_unique<tqtest::TestDatabase>();
        QCOMPARE(qx::dao::create_table<TestReport>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<ReferenceRangeTable>().type(), QSqlError::NoError);
        tqtest::writeIni("AreaConfig", {"LisEn"}, {true}, AppPaths::settingsFile());
        tqtest::writeIni("DeviceOption", {"SNcode"}, {"TQ3100042"}, AppPaths::settingsFile());
        LisThread* lis = LisThread::getInstance();
        lis->setTimings(kTick, kLimit, kSettle, kAnswerWait);
        m_wired = true;
        lis->setNetcardSource([this] { return m_wired ? QString("eth0") : QString("wlan0"); });
    }
    void cleanup()
    {
        LisThread::getInstance()->stopForTest();
        LisThread::getInstance()->setNetcardSource({});
        m_peer.stop();
        qx::QxSqlDatabase::closeAllDatabases();
        m_db.reset();
    }

    // No attempt before the first tick; then a manual upload of three
    // reports: three messages, three marks, one report of success.
    void connectsAtTickAndSendsManualUpload()
    {
        QVERIFY(m_peer.start("accept"));
        setLis("127.0.0.1", m_peer.port());
        LisThread* lis = LisThread::getInstance();
        tqtest::QueuedSpy connects(LisThread::getInstance(), &LisThread::sigConnect);
        tqtest::QueuedSpy ends(LisThread::getInstance(), &LisThread::sigSendEnd);
        QElapsedTimer t;
        t.start();
        lis->start();
        QTRY_VERIFY_WITH_TIMEOUT(lis->isConnected(), kWait);
        QVERIFY2(t.elapsed() >= kTick * 9 / 10, qPrintable(QString::number(t.elapsed())));
        QTRY_COMPARE_WITH_TIMEOUT(connects.size(), 1, kWait);
        QCOMPARE(connects.value(0).value(0).toBool(), true);

        const QDateTime end(QDate(2026, 3, 4), QTime(17, 5, 9), Qt::UTC);
        LisThread::Reports reports{stored(tqtest::reviewCoagulation("A1", end, 2)),
                                   stored(tqtest::reviewCoagulation("A2", end, 1)),
                                   stored(tqtest::reviewBloodTyping("A3", end))};
        QVERIFY(lis->sendResultToLis(reports, true));
        QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, kWait);
        QCOMPARE(ends.at(0).at(0).toBool(), true);
        QCOMPARE(ends.at(0).at(1).toString(), QString("上传LIS成功"));
        QTRY_COMPARE_WITH_TIMEOUT(m_peer.pids(), (QStringList{"A1", "A2", "A3"}), kWait);
        for (const auto& r : reports)
            QVERIFY(sentToLis(r->id));
        QCOMPARE(m_peer.connections(), 1);
    }

    // Every field of the templates as the peer's parser reads them, hostile
    // names arriving whole, and the ids rising from message to message.
    void fieldsAsTheLisReadsThem()
    {
        QVERIFY(tqtest::addRange("PT", "Dog", 6.0f, 9.0f, 5.0f, 100.0f, 1, "s"));
        QVERIFY(m_peer.start("accept"));
        setLis("127.0.0.1", m_peer.port());
        LisThread* lis = LisThread::getInstance();
        lis->start();
        QTRY_VERIFY_WITH_TIMEOUT(lis->isConnected(), kWait);

        // The frame's own bytes too, as a frame end and a frame start.
        const QString hostile = "Rex|^~\\& the\nsecond\x1c\r\x0b" "MSH|";
        auto coag = tqtest::reviewCoagulation("P|7", QDateTime(QDate(2026, 3, 4), QTime(17, 5, 9), Qt::UTC), 2);
        coag->subItemName = "aPTT;PT";
        coag->testResult = "25.0s;7.5s";
        coag->referenceRange = "10.0~20.0;6.0~9.0";
        coag->animalName = hostile;
        coag->animalAge = "3岁";
        coag->animalSexual = "雄性";
        coag->sampleType = "血浆";
        stored(coag);
        auto blood = stored(tqtest::reviewBloodTyping("B1", QDateTime(QDate(2026, 3, 4), QTime(9, 0, 0), Qt::UTC)));
        QVERIFY(lis->sendResultToLis({coag, blood}, false));
        QTRY_COMPARE_WITH_TIMEOUT(m_peer.messages().size(), 2, kWait);
        const QJsonObject m = m_peer.messages().at(0);
        auto raw = [&](int seg, int i) { return Hl7Peer::field(m, "fields", seg, i); };
        auto text = [&](int seg, int i) { return Hl7Peer::field(m, "text", seg, i); };
        const QJsonArray segs = m.value("fields").toArray();
        QCOMPARE(segs.size(), 5);

        // MSH
        QCOMPARE(raw(0, 0), QString("MSH"));
        QCOMPARE(raw(0, 1), QString("|"));
        QCOMPARE(raw(0, 2), QString("^~\\&"));
        QCOMPARE(raw(0, 3), QString("1"));
        QCOMPARE(raw(0, 4), QString("8"));
        QVERIFY(QRegularExpression("^\\d{14}$").match(raw(0, 7)).hasMatch());
        QCOMPARE(raw(0, 9), QString("ORU^R01"));
        const int firstId = raw(0, 10).toInt();
        QVERIFY(firstId >= 1);
        QCOMPARE(raw(0, 11), QString("P"));
        QCOMPARE(raw(0, 12), QString("2.3.1"));
        QCOMPARE(raw(0, 13), QString("TQ3100042"));
        QCOMPARE(raw(0, 16), QString("0"));
        QCOMPARE(raw(0, 18), QString("utf-8"));
        for (int i : {5, 6, 8, 14, 15, 17, 19, 20, 21})
            QVERIFY2(raw(0, i).isEmpty(), qPrintable(QString::number(i)));
        QCOMPARE(segs.at(0).toArray().size(), 22);

        // PID
        QCOMPARE(raw(1, 0), QString("PID"));
        QCOMPARE(raw(1, 1), QString("1"));
        QCOMPARE(text(1, 3), QString("P|7"));
        QCOMPARE(text(1, 5), hostile);
        QCOMPARE(text(1, 7), QString("3岁"));
        QCOMPARE(raw(1, 8), QString("1"));
        QCOMPARE(raw(1, 10), QString("1")); // dog
        QCOMPARE(segs.at(1).toArray().size(), 32);

        // OBR
        QCOMPARE(raw(2, 0), QString("OBR"));
        QCOMPARE(raw(2, 1), QString("1"));
        QCOMPARE(text(2, 2), QString("1044DA0302"));
        QCOMPARE(text(2, 3), QString("P|7"));
        QCOMPARE(raw(2, 4), QString("1^1"));
        QCOMPARE(raw(2, 7), QString("20260304170509"));
        QCOMPARE(text(2, 15), QString("血浆"));
        QCOMPARE(segs.at(2).toArray().size(), 49);

        // OBX of aPTT (above its range) and PT (within, with its limits)
        QCOMPARE(raw(3, 0), QString("OBX"));
        QCOMPARE(raw(3, 1), QString("1"));
        QCOMPARE(raw(3, 2), QString("ED"));
        QCOMPARE(raw(3, 3), QString("aPTT"));
        QCOMPARE(text(3, 4), QString("活化部分凝血活酶时间"));
        QCOMPARE(text(3, 6), QString("s"));
        QCOMPARE(text(3, 7), QString("10.0~20.0"));
        QCOMPARE(raw(3, 8), QString("2"));
        QCOMPARE(raw(3, 11), QString("1"));
        QCOMPARE(raw(3, 13), QString("2"));
        QCOMPARE(text(3, 18), QString("25.0"));
        QCOMPARE(raw(3, 22), QString("0"));
        QCOMPARE(raw(3, 23), QString("0"));
        QCOMPARE(segs.at(3).toArray().size(), 25);
        QCOMPARE(raw(4, 3), QString("PT"));
        QCOMPARE(raw(4, 8), QString("1"));
        QCOMPARE(raw(4, 22), QString("5"));
        QCOMPARE(raw(4, 23), QString("100"));

        // The blood typing: one OBX, numbers empty.
        const QJsonObject b = m_peer.messages().at(1);
        QCOMPARE(b.value("fields").toArray().size(), 4);
        QCOMPARE(Hl7Peer::field(b, "fields", 3, 3), QString("BT"));
        QCOMPARE(Hl7Peer::field(b, "fields", 3, 8), QString());
        QCOMPARE(Hl7Peer::field(b, "fields", 3, 13), QString("1"));
        QCOMPARE(Hl7Peer::field(b, "text", 3, 18), QString("DEA 1.1+"));
        QVERIFY(Hl7Peer::field(b, "fields", 0, 10).toInt() > firstId);

        // Sizes and ids in the log, never names.
        QTRY_VERIFY_WITH_TIMEOUT(sentToLis(blood->id), kWait);
        QVERIFY(plexaLog().contains(QString("Lis sent id:%1").arg(coag->id)));
        QVERIFY(!plexaLog().contains("Rex"));
    }

    // The LIS link and the hub link mark the same report, each from a copy
    // read before either mark: both marks stay, in either order, and so
    // does what the row held meanwhile.
    void marksOfTwoLinksBothStay_data()
    {
        QTest::addColumn<bool>("lisFirst");
        QTest::newRow("LIS marks first") << true;
        QTest::newRow("hub marks first") << false;
    }
    void marksOfTwoLinksBothStay()
    {
        QFETCH(bool, lisFirst);
        LisThread* lis = LisThread::getInstance();
        fakehub::FakeHub hub;
        std::unique_ptr<fakehub::Link> link;
        connectBoth(hub, link);
        if (QTest::currentTestFailed())
            return;
        // This hub acknowledges every record and answers every status.
        hub.link(0).onFrame = [](fakehub::HubLink& l, const fakehub::SentFrame& f) {
            const int cmd = f.payload.isEmpty() ? -1 : quint8(f.payload.at(0));
            if (cmd == 0x02 || (cmd == 0x03 && f.number == f.count))
                l.send(fakehub::hubFrame(fakehub::bytes({cmd, 0x00})));
        };
        hub.link(0).send(fakehub::loginReply(10, 255));

        const auto row = stored(tqtest::reviewCoagulation("M1", QDateTime(QDate(2026, 3, 4), QTime(9, 0, 0), Qt::UTC), 1));
        const auto lisCopy = fetched(row->id);
        const auto hubCopy = fetched(row->id);
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(),
                                {QString("UPDATE TestReport SET isSendCloud = 1 WHERE id = %1").arg(row->id)}));
        auto lisMarks = [&] {
            QVERIFY(lis->sendResultToLis({lisCopy}, false));
            QTRY_VERIFY_WITH_TIMEOUT(sentToLis(row->id), kWait);
        };
        auto hubMarks = [&] {
            link->worker->uploadResult({hubCopy});
            QTRY_VERIFY_WITH_TIMEOUT(sentToHub(row->id), kWait);
        };
        if (lisFirst) {
            lisMarks();
            hubMarks();
        } else {
            hubMarks();
            lisMarks();
        }
        const auto after = fetched(row->id);
        QVERIFY(after->isSendLis);
        QVERIFY(after->isSendPlexa);
        QVERIFY(after->isSendCloud);
        QCOMPARE(after->pid, QString("M1"));
        hub.link(0).onFrame = nullptr;
    }

    // A prune held inside a batch (its write lock taken) for longer than the
    // busy wait of the links' own connections: the LIS's and the hub's marks
    // wait for it and are both written once it goes on; neither link sends
    // the report again (the hub's record request finds it marked).
    void marksOutwaitAHeldPrune()
    {
        constexpr int kBusyWaitMs = 5000; // the SQLite driver's own
        // 2000 older reports, sent to both already: the next one's prune.
        QList<QSharedPointer<TestReport>> old;
        const QDateTime first(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC);
        for (int i = 0; i < 2000; ++i) {
            auto r = tqtest::reviewCoagulation(QString("O%1").arg(i), first.addSecs(60 * i), 1);
            r->isSendLis = true;
            r->isSendPlexa = true;
            old << r;
        }
        QCOMPARE(qx::dao::insert(old).type(), QSqlError::NoError);
        const QDateTime end(QDate(2026, 3, 4), QTime(9, 0, 0), Qt::UTC);
        const auto row = stored(tqtest::reviewCoagulation("M1", end, 1));

        LisThread* lis = LisThread::getInstance();
        fakehub::FakeHub hub;
        std::unique_ptr<fakehub::Link> link;
        connectBoth(hub, link);
        if (QTest::currentTestFailed())
            return;
        QAtomicInt hubRecords;
        hub.link(0).onFrame = [&hubRecords](fakehub::HubLink& l, const fakehub::SentFrame& f) {
            const int cmd = f.payload.isEmpty() ? -1 : quint8(f.payload.at(0));
            if (cmd == 0x03 && f.number == f.count)
                hubRecords.fetchAndAddOrdered(1);
            if (cmd == 0x02 || (cmd == 0x03 && f.number == f.count))
                l.send(fakehub::hubFrame(fakehub::bytes({cmd, 0x00})));
        };
        hub.link(0).send(fakehub::loginReply(10, 255));

        // The prune as a store asks for it, held after its first delete.
        QSemaphore held;
        QSemaphore go;
        int asked = 0;
        setPruneDiePoint([&] {
            if (asked++ == 1) {
                held.release();
                go.tryAcquire(1, 60000);
            }
            return false;
        });
        auto release = qScopeGuard([&] {
            go.release();
            QVERIFY(waitForDbWriter(kWait));
            setPruneDiePoint({});
            hub.link(0).onFrame = nullptr;
        });
        pruneOlderResult<TestReport>(2000, RetentionRule {QStringLiteral("visible = :bVisible OR visible is null"),
                                                          QStringLiteral("testEndDT"),
                                                          {{QStringLiteral(":bVisible"), true}}});
        QVERIFY(held.tryAcquire(1, kWait));

        QVERIFY(lis->sendResultToLis({fetched(row->id)}, false));
        link->worker->uploadResult({fetched(row->id)});
        QTRY_COMPARE_WITH_TIMEOUT(m_peer.pids(), QStringList{"M1"}, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(hubRecords.loadAcquire(), 1, kWait);
        // Held past the busy wait that a mark of its own would give up at.
        QTest::qWait(kBusyWaitMs + 1000);
        QVERIFY(!sentToLis(row->id));
        QVERIFY(!sentToHub(row->id));
        go.release();
        QTRY_VERIFY_WITH_TIMEOUT(sentToLis(row->id) && sentToHub(row->id), kWait);
        QVERIFY(waitForDbWriter(kWait));
        QCOMPARE(qx::dao::count<TestReport>(), 1800L);
        QVERIFY(!tqtest::logText("sql").contains("database is locked"));

        // Asked for the records up to an hour after it, the hub gets none.
        const int from = plexaLog().size();
        QByteArray request = fakehub::bytes({0x82, 0x00});
        request += "20260304100000";
        hub.link(0).send(fakehub::hubFrame(request));
        QTRY_VERIFY_WITH_TIMEOUT(plexaLog().mid(from).contains("Plexa allReportList.isEmpty"), kWait);
        QCOMPARE(hubRecords.loadAcquire(), 1);
        QCOMPARE(m_peer.pids(), QStringList{"M1"});
    }

    // A manual upload whose second report is invalid: the first goes out,
    // the failure is reported, the third waits for the next hand-over.
    void invalidReportEndsTheRun()
    {
        QVERIFY(m_peer.start("accept"));
        setLis("127.0.0.1", m_peer.port());
        LisThread* lis = LisThread::getInstance();
        tqtest::QueuedSpy ends(LisThread::getInstance(), &LisThread::sigSendEnd);
        lis->start();
        QTRY_VERIFY_WITH_TIMEOUT(lis->isConnected(), kWait);
        const QDateTime end = QDateTime::currentDateTimeUtc();
        auto first = stored(tqtest::reviewCoagulation("C1", end, 1));
        auto invalid = stored(tqtest::reviewError("C2", end));
        auto third = stored(tqtest::reviewCoagulation("C3", end, 1));
        QVERIFY(lis->sendResultToLis({first, invalid, third}, true));
        QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, kWait);
        QCOMPARE(ends.at(0).at(0).toBool(), false);
        QCOMPARE(ends.at(0).at(1).toString(), QString("检测结果无效，无法上传LIS"));
        QTRY_COMPARE_WITH_TIMEOUT(m_peer.pids(), QStringList{"C1"}, kWait);
        QVERIFY(sentToLis(first->id));
        QVERIFY(!sentToLis(invalid->id));
        QVERIFY(!sentToLis(third->id));

        // An automatic hand-over sends what waited, and reports nothing.
        auto fourth = stored(tqtest::reviewCoagulation("C4", end, 1));
        QVERIFY(lis->sendResultToLis({fourth}, false));
        QTRY_COMPARE_WITH_TIMEOUT(m_peer.pids(), (QStringList{"C1", "C3", "C4"}), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(sentToLis(fourth->id), kWait);
        QVERIFY(lisTicked(2));
        QVERIFY(tqtest::passQueue(lis));
        QCOMPARE(ends.size(), 1);
    }

    // A manual upload followed at once by an automatic one still gets its
    // report; a run that sent nothing does not claim success.
    void manualOutcomeIsAlwaysReported()
    {
        QVERIFY(m_peer.start("accept"));
        setLis("127.0.0.1", m_peer.port());
        LisThread* lis = LisThread::getInstance();
        tqtest::QueuedSpy ends(LisThread::getInstance(), &LisThread::sigSendEnd);
        lis->start();
        QTRY_VERIFY_WITH_TIMEOUT(lis->isConnected(), kWait);
        const QDateTime end = QDateTime::currentDateTimeUtc();
        QVERIFY(lis->sendResultToLis({stored(tqtest::reviewCoagulation("D1", end, 1))}, true));
        QVERIFY(lis->sendResultToLis({stored(tqtest::reviewCoagulation("D2", end, 1))}, false));
        QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, kWait);
        QCOMPARE(ends.at(0).at(0).toBool(), true);
        QTRY_COMPARE_WITH_TIMEOUT(m_peer.pids(), (QStringList{"D1", "D2"}), kWait);

        auto shortLists = tqtest::reviewCoagulation("D3", end, 2);
        shortLists->testResult = "15.2s";
        QVERIFY(lis->sendResultToLis({stored(shortLists)}, true));
        QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 2, kWait);
        QCOMPARE(ends.at(1).at(0).toBool(), false);
        QCOMPARE(ends.at(1).at(1).toString(), QString("上传LIS失败"));
        QCOMPARE(m_peer.messages().size(), 2);
    }

    void settingsThatGiveNoConnection_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("port"); // "peer": the peer's own port
        QTest::newRow("LisEn off") << false << "127.0.0.1" << "peer";
        QTest::newRow("three groups") << true << "127.0.1" << "peer";
        QTest::newRow("group over 255") << true << "127.0.0.256" << "peer";
        QTest::newRow("blank") << true << " 127.0.0.1" << "peer";
        QTest::newRow("port 0") << true << "127.0.0.1" << "0";
        QTest::newRow("port no number") << true << "127.0.0.1" << "abc";
        QTest::newRow("port 65535") << true << "127.0.0.1" << "65535";
    }
    void settingsThatGiveNoConnection()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, ip);
        QFETCH(QString, port);
        tqtest::writeIni("AreaConfig", {"LisEn"}, {enabled}, AppPaths::settingsFile());
        QTcpServer server; // stands for the LIS on the port asked for
        if (port == "peer")
            QVERIFY(server.listen(QHostAddress::LocalHost));
        else if (port == "65535" && !server.listen(QHostAddress::LocalHost, 65535))
            QSKIP("port 65535 is taken on this machine");
        setLis(ip, port == "peer" ? QString::number(server.serverPort()) : port);
        LisThread* lis = LisThread::getInstance();
        const int ticksBefore = lis->ticks();
        tqtest::QueuedSpy connects(LisThread::getInstance(), &LisThread::sigConnect);
        const int logMark = plexaLog().size();
        lis->start();
        // The ticks at which a link with good settings connects.
        if (enabled) {
            QVERIFY(lisTicked(4));
        } else {
            TickClock clock;
            QVERIFY(clock.ticked(4));
            QCOMPARE(lis->ticks(), ticksBefore);
        }
        QVERIFY(!server.hasPendingConnections());
        QVERIFY(!server.waitForNewConnection(0));
        // A link that never started has nothing on its way.
        QVERIFY(!enabled || tqtest::passQueue(lis));
        QVERIFY(connects.isEmpty());
        QVERIFY(!plexaLog().mid(logMark).contains("m_lisSocket is connecting"));
        QVERIFY(!lis->sendResultToLis({stored(tqtest::reviewCoagulation("E1", QDateTime::currentDateTimeUtc(), 1))},
                                      true));
    }

    // A LIS that does not answer: every attempt is given up at its limit, so
    // the next tick tries afresh; when it answers again the link connects.
    void unansweredAttemptsAreAborted()
    {
        QVERIFY(m_peer.start("blackhole"));
        const int port = m_peer.port();
        setLis("127.0.0.1", port);
        LisThread* lis = LisThread::getInstance();
        tqtest::QueuedSpy connects(LisThread::getInstance(), &LisThread::sigConnect);
        const int logMark = plexaLog().size();
        lis->start();
        QVERIFY(lisTicked(6));
        QVERIFY(tqtest::passQueue(lis));
        QVERIFY(connects.isEmpty());
        QVERIFY2(!plexaLog().mid(logMark).contains("m_lisSocket is connecting"), "an attempt outlived its limit");
        m_peer.stop();
        QVERIFY(m_peer.start("accept", port));
        QTRY_VERIFY_WITH_TIMEOUT(lis->isConnected(), kWait);
    }

    // A LIS that is down, then accepts and closes at once, then restarts
    // after each message: every report reaches it exactly once and is marked.
    void unreliableLisLosesNothing()
    {
        Hl7Peer probe;
        QVERIFY(probe.start("accept"));
        const int port = probe.port();
        probe.stop(); // the port is free again: the LIS is down
        setLis("127.0.0.1", port);
        LisThread* lis = LisThread::getInstance();
        tqtest::QueuedSpy connects(LisThread::getInstance(), &LisThread::sigConnect);
        lis->start();
        const QDateTime end = QDateTime::currentDateTimeUtc();
        auto early = stored(tqtest::reviewCoagulation("F0", end, 1));
        QVERIFY(lisTicked(3)); // attempts at the LIS that is down
        QVERIFY(!lis->sendResultToLis({early}, false));

        QVERIFY(m_peer.start("close", port));
        QTRY_VERIFY_WITH_TIMEOUT(m_peer.connections() >= 2, kWait);
        QVERIFY(m_peer.messages().isEmpty());

        m_peer.stop();
        QVERIFY(m_peer.start("once", port));
        QList<QSharedPointer<TestReport>> reports{early};
        for (int i = 1; i <= 3; ++i)
            reports << stored(tqtest::reviewCoagulation(QString("F%1").arg(i), end, 1));
        // Each report is handed over until the link takes it, the next one
        // once the LIS has read it and gone (a frame in flight when it closes
        // would come again on a later connection, out of this order).
        for (int i = 0; i < reports.size(); ++i) {
            bool taken = false; // QTRY_VERIFY asks once more after success
            QTRY_VERIFY_WITH_TIMEOUT(taken || (taken = lis->sendResultToLis({reports.at(i)}, false)), kWait);
            QTRY_COMPARE_WITH_TIMEOUT(m_peer.messages().size(), i + 1, kWait);
        }
        QStringList pids = m_peer.pids();
        pids.sort();
        QCOMPARE(pids, (QStringList{"F0", "F1", "F2", "F3"}));
        for (const auto& r : reports)
            QTRY_VERIFY_WITH_TIMEOUT(sentToLis(r->id), kWait);
        // One more report on the next connection as the marker: a copy of
        // an earlier one would reach the LIS before it.
        QTRY_VERIFY_WITH_TIMEOUT(m_peer.connections() >= 5, kWait);
        auto marker = stored(tqtest::reviewCoagulation("F9", end, 1));
        bool taken = false;
        QTRY_VERIFY_WITH_TIMEOUT(taken || (taken = lis->sendResultToLis({marker}, false)), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(m_peer.pids().contains("F9"), kWait);
        const QStringList all = m_peer.pids();
        QCOMPARE(all.size(), 5);
        QCOMPARE(all.last(), QString("F9"));
        QTRY_VERIFY_WITH_TIMEOUT(connects.size() >= 4, kWait);
    }

    // A frame the LIS did not take whole: it took the head and closed, with
    // the rest still on its way, having said nothing (the upload is answered
    // at once as not confirmed), or it stopped reading (given up at the
    // settle time; that counts against the report, so the upload is answered
    // when the report is taken). The report is not marked then; what the LIS
    // had not taken never reaches it on that connection, and a later
    // connection that is read gets the frame whole, once, and marks the
    // report.
    void frameNotTakenWholeIsNotSent_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("LIS closes mid-frame") << "cut";
        QTest::newRow("LIS stops reading mid-frame") << "stall";
    }
    void frameNotTakenWholeIsNotSent()
    {
        QFETCH(QString, mode);
        // The cutting LIS reads the third connection whole.
        QVERIFY(m_peer.start(mode, 0, "AA", mode == "cut" ? 2 : -1));
        setLis("127.0.0.1", m_peer.port());
        LisThread* lis = LisThread::getInstance();
        // Ticks far apart, so that the stalled frame is not given up before
        // the LIS reads again.
        lis->setTimings(1000, 800, kSettle, kAnswerWait);
        tqtest::QueuedSpy ends(LisThread::getInstance(), &LisThread::sigSendEnd);
        const int logMark = plexaLog().size();
        lis->start();
        QTRY_VERIFY_WITH_TIMEOUT(lis->isConnected(), kWait);

        // A frame of about 28 kB: far more than the peer's small receive
        // buffer holds, and numbered so that a gap anywhere shows.
        QString name;
        for (int i = 0; i < 4000; ++i)
            name += QString("R%1;").arg(i, 5, 10, QChar('0'));
        const QDateTime end = QDateTime::currentDateTimeUtc();
        auto large = tqtest::reviewCoagulation("H1", end, 1);
        large->animalName = name;
        stored(large);
        QVERIFY(lis->sendResultToLis({large}, true));
        Hl7Peer* read = &m_peer;
        if (mode == "cut") {
            QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, kWait);
            QCOMPARE(ends.at(0).at(0).toBool(), false);
            QCOMPARE(ends.at(0).at(1).toString(), kWaiting);
            QVERIFY(!sentToLis(large->id));
            QCOMPARE(m_peer.cuts().value(0), 60);
            QTRY_COMPARE_WITH_TIMEOUT(m_peer.cuts(), (QList<int>{60, 60}), kWait);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(plexaLog().mid(logMark).contains("Lis refused id:") ||
                                         plexaLog().mid(logMark).contains("Lis send failed id:"),
                                     kWait);
            QVERIFY(plexaLog().mid(logMark).contains(QRegularExpression("frame not (taken whole|written) in")));
            QVERIFY(!sentToLis(large->id));
            QVERIFY(ends.isEmpty());
            m_peer.command("read");
            QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, kWait);
            QCOMPARE(ends.at(0).at(0).toBool(), true);
            QCOMPARE(ends.at(0).at(1).toString(), kTaken);
        }
        QTRY_COMPARE_WITH_TIMEOUT(read->pids(), QStringList{"H1"}, kWait);
        QCOMPARE(Hl7Peer::field(read->messages().at(0), "text", 1, 5), name);
        QTRY_VERIFY_WITH_TIMEOUT(sentToLis(large->id), kWait);
        // A later report as the marker: a second copy would come before it.
        auto marker = stored(tqtest::reviewCoagulation("H2", end, 1));
        QVERIFY(lis->sendResultToLis({marker}, false));
        QTRY_COMPARE_WITH_TIMEOUT(read->pids(), (QStringList{"H1", "H2"}), kWait);
        QVERIFY(tqtest::passQueue(lis));
        QCOMPARE(ends.size(), 1);
    }

    // What the LIS answers decides what is sent. Three reports in one manual
    // upload: a LIS that accepts each (MSA AA with the message's control id)
    // gets each once and they are marked; one that refuses the first, or
    // answers another message and closes, does not have it marked until the
    // next tick sends it again and the LIS takes it: the upload is answered
    // then, once, with success. One that reads only 60 bytes of the first
    // and closes, having said nothing, has the upload answered at once as
    // not confirmed; the next tick sends the report behind it first, then the
    // first, once each. A LIS that answers nothing and keeps the connection
    // has each marked after the settle time.
    void answersDecideWhatIsSent_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("answer"); // for the first message only
        QTest::addColumn<int>("settle");
        QTest::addColumn<QStringList>("read"); // by the LIS, with its answers
        QTest::addColumn<QString>("logged");
        const QStringList whole{"R1 AA", "R2 AA", "R3 AA"};
        // Long enough that the LIS always answers or closes within it.
        const int answers = kWait;
        QTest::newRow("accepts") << "accept" << "AA" << answers << whole << "Lis answer AA id:";
        QTest::newRow("reads 60 bytes and closes")
            << "cut" << "AA" << answers << QStringList{"R2 AA", "R1 AA", "R3 AA"}
            << "Lis connection lost before an answer id:";
        for (const char* code : {"AE", "AR", "CE", "CR"})
            QTest::newRow(code) << "accept" << code << answers << (QStringList{QString("R1 ") + code} + whole)
                                << QString("Lis answer %1 id:").arg(code);
        QTest::newRow("another control id, then closes") << "accept" << "other" << answers
                                                         << (QStringList{"R1 other"} + whole)
                                                         << "ignored, awaited id:";
        QTest::newRow("never answers") << "accept" << "none" << kSettle * 3
                                       << QStringList{"R1 none", "R2 none", "R3 none"} << "Lis no answer in";
    }
    void answersDecideWhatIsSent()
    {
        QFETCH(QString, mode);
        QFETCH(QString, answer);
        QFETCH(int, settle);
        QFETCH(QStringList, read);
        QFETCH(QString, logged);
        const bool accepted = mode != "cut" && (answer == "AA" || answer == "none");
        const bool answered = mode != "cut";
        QVERIFY(m_peer.start(mode, 0, answer, answer == "none" ? -1 : 1));
        setLis("127.0.0.1", m_peer.port());
        LisThread* lis = LisThread::getInstance();
        lis->setTimings(kTick, kLimit, settle);
        tqtest::QueuedSpy ends(LisThread::getInstance(), &LisThread::sigSendEnd);
        lis->start();
        QTRY_VERIFY_WITH_TIMEOUT(lis->isConnected(), kWait);
        const int logMark = plexaLog().size();

        const QDateTime end = QDateTime::currentDateTimeUtc();
        const QList<QSharedPointer<TestReport>> reports{stored(tqtest::reviewCoagulation("R1", end, 1)),
                                                        stored(tqtest::reviewCoagulation("R2", end, 1)),
                                                        stored(tqtest::reviewCoagulation("R3", end, 1))};
        QElapsedTimer t;
        t.start();
        QVERIFY(lis->sendResultToLis(reports, true));
        QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, kWait);
        QCOMPARE(ends.at(0).at(0).toBool(), answered);
        QCOMPARE(ends.at(0).at(1).toString(), answered ? kTaken : kWaiting);
        for (const auto& r : reports)
            QTRY_VERIFY_WITH_TIMEOUT(sentToLis(r->id), kWait);
        if (answer == "none")
            QVERIFY2(t.elapsed() >= settle * 3, qPrintable(QString::number(t.elapsed())));
        // The LIS prints what it read once it answered.
        QTRY_COMPARE_WITH_TIMEOUT(m_peer.answered(), read, kWait);
        if (mode == "cut")
            QCOMPARE(m_peer.cuts(), QList<int>{60});

        // A later report as the marker: another copy would come before it.
        auto marker = stored(tqtest::reviewCoagulation("R9", end, 1));
        QVERIFY(lis->sendResultToLis({marker}, false));
        QTRY_VERIFY_WITH_TIMEOUT(sentToLis(marker->id), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(m_peer.answered().size(), read.size() + 1, kWait);
        QCOMPARE(m_peer.answered().mid(0, read.size()), read);
        QVERIFY(tqtest::passQueue(lis));
        QCOMPARE(ends.size(), 1);

        // Each case in the log; a report refused or lost is marked only once
        // the LIS took it.
        const QString log = plexaLog().mid(logMark);
        QVERIFY2(log.contains(logged), qPrintable(logged));
        const QRegularExpression first(QString("Lis sent id:%1(?!\\d)").arg(reports.first()->id));
        QCOMPARE(log.count(first), 1);
        if (!accepted) {
            const QString failure = answer == "other" || mode == "cut" ? "send failed" : "refused";
            const int failed =
                log.indexOf(QRegularExpression(QString("Lis %1 id:%2(?!\\d)").arg(failure).arg(reports.first()->id)));
            QVERIFY(failed >= 0);
            QVERIFY(failed < log.indexOf(first));
        }
    }

    // What each kind of LIS, or of forwarder in front of one, costs the
    // queue. Three reports R1, R2, R3 handed over as the link connects, and
    // `later` more one tick apart: whatever the peer does, each report it
    // does not give up on reaches it once with AA and is marked, in the
    // order they were queued but for those the link sent ahead of a head
    // whose last send told nothing; a report is given up only when a LIS
    // that spoke refused or dropped it; nothing is marked that the LIS did
    // not read, but where a LIS never heard to answer keeps a connection
    // open past the settle time (settleMarks: marked by that rule, read only
    // by the forwarder). With the tick at 500 ms all runs a tenth of the real
    // timings: 1.5 s idle closes, holds of 2, 3.5, 5 and 10 s, a LIS that
    // answers after 5 s.
    void peerBehaviours_data()
    {
        QTest::addColumn<QStringList>("more");  // the peer's options
        QTest::addColumn<bool>("answeredBefore"); // the link knows this LIS answers
        QTest::addColumn<int>("later");
        QTest::addColumn<int>("tick");
        QTest::addColumn<QStringList>("givenUp");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<int>("sends"); // of each report given up; 0: not checked
        QTest::addColumn<bool>("settleMarks");
        QTest::addColumn<bool>("readOnce"); // every report read once, whatever answered
        QTest::addColumn<QString>("upload"); // a manual upload of the first given up: its answer

        const QStringList none;
        const QString lost = QStringLiteral("connection lost before an answer");
        auto row = [&](const char* name, const QStringList& more, int later = 0, const QStringList& givenUp = {},
                       const QString& cause = {}, int sends = 0) -> QTestData& {
            return QTest::newRow(name) << more << false << later << 500 << givenUp << cause << sends << false
                                       << false << QString();
        };
        // A LIS that closes a connection idle for 1.5 s, before any tick.
        row("closes idle connections, refuses R1 once", {"--idle-close", "150", "--also", "R1:AE:1"}, 3);
        row("closes idle connections, drops R1 once", {"--idle-close", "150", "--also", "R1:drop:1"}, 3);
        // A forwarder that holds each of the first four connections, then
        // the LIS back.
        for (int hold : {200, 350, 500, 1000})
            for (bool answered : {true, false}) {
                const QString name = QString("forwarder holds %1 ms, LIS %2").arg(hold).arg(answered ? "answered before" : "never heard");
                QTest::newRow(qPrintable(name))
                    << QStringList{"--close-after", QString::number(hold), "--times", "4"} << answered << 3 << 500
                    << none << QString() << 0 << (!answered && hold > kSettle) << false << QString();
            }
        // A forwarder that closes soon after the accept, as last round's rows.
        for (int closes : {4, 6, 9, 100})
            QTest::newRow(qPrintable(QString("forwarder closes 50 ms after the accept, %1 connections").arg(closes)))
                << QStringList{"--close-after", "50", "--times", QString::number(closes)} << false << 0 << 100 << none
                << QString() << 0 << false << false << QString();
        QTest::newRow("forwarder closes 10 ms after the accept, 6 connections")
            << QStringList{"--close-after", "10", "--times", "6"} << false << 0 << 100 << none << QString() << 0
            << false << false << QString();
        for (bool answered : {false, true})
            QTest::newRow(answered ? "answers after 5 s, answered before" : "answers after 5 s, never heard")
                << QStringList{"--delay-ms", "500"} << answered << 0 << 500 << none << QString() << 0 << false << true
                << QString();
        row("answers the others, never answers R2", {"--also", "R2:none:-1"}, 0, {"R2"},
            QString("no answer in %1 ms").arg(kAnswerWait), 5);
        // The answer for another message is the LIS's word too: each of R1's
        // sends counts, though it is the first on its connection.
        row("answers R1 with another message's id, keeps the connection", {"--also", "R1:wrongid:-1"}, 0, {"R1"},
            QString("no answer in %1 ms").arg(kAnswerWait), 4);
        // Refusals count whatever the connection did; the upload of a report
        // given up is answered once, when it is taken or given up again.
        QTest::newRow("refuses R2, taken on its upload")
            << QStringList{"--also", "R2:AE:5"} << false << 0 << 500 << QStringList{"R2"} << "refused with AE" << 4
            << false << false << kTaken;
        QTest::newRow("refuses R2, given up again on its upload")
            << QStringList{"--also", "R2:AE:8"} << false << 0 << 500 << QStringList{"R2"} << "refused with AE" << 4
            << false << false << kGivenUp;
        row("answers another message for R2 and closes", {"--also", "R2:other:-1"}, 0, {"R2"},
            "answered another message and closed", 4);
        row("down for a while, then back", {"--down-after", "1", "--down-ms", "1000"});
        row("refuses R2 three times, down for a while, then back",
            {"--also", "R2:AE:3", "--down-after", "4", "--down-ms", "1000"});
        row("refuses R2 three times, closes each connection for a while, then back",
            {"--also", "R2:AE:3", "--down-after", "4", "--down-ms", "1000", "--down-closes"});
        // A connection lost keeps the refusals counted: the fourth is the last.
        row("refuses R2 three times, closes each connection for a while, refuses again",
            {"--also", "R2:AE:4", "--down-after", "4", "--down-ms", "1000", "--down-closes"}, 0, {"R2"},
            "refused with AE", -4);
        // So does a drop: given up at the fourth refusal, the fifth send.
        row("refuses R2 three times, drops it once, refuses again",
            {"--also", "R2:AE:3", "--also", "R2:drop:1", "--also", "R2:AE:1"}, 0, {"R2"}, "refused with AE", 5);
        // Closes with no answer: the LIS says nothing, so nothing counts.
        row("reads and closes every message for a while, then takes them", {"--answer", "drop", "--times", "10"});
        // The LIS answers R1 and R3, so R2's drops count: on the connection
        // after an answer, and on the one after that; in between R3 goes
        // ahead of it.
        row("reads and closes the messages of R2", {"--also", "R2:drop:-1"}, 0, {"R2"}, lost, 5);
        row("reads and closes the messages of R1, refuses R2 once", {"--also", "R1:drop:-1", "--also", "R2:AE:1"}, 0,
            {"R1"}, lost, 0);
    }
    void peerBehaviours()
    {
        QFETCH(QStringList, more);
        QFETCH(bool, answeredBefore);
        QFETCH(int, later);
        QFETCH(int, tick);
        QFETCH(QStringList, givenUp);
        QFETCH(QString, cause);
        QFETCH(int, sends);
        QFETCH(bool, settleMarks);
        QFETCH(bool, readOnce);
        QFETCH(QString, upload);
        QVERIFY(m_peer.start("accept", 0, "AA", -1, more));
        setLis("127.0.0.1", m_peer.port());
        if (answeredBefore)
            tqtest::writeIni(LisThread::kAnsweringGroup, {LisThread::kAnsweringKey},
                             {QString("127.0.0.1:%1").arg(m_peer.port())}, AppPaths::settingsFile());
        LisThread* lis = LisThread::getInstance();
        lis->setTimings(tick, tick * 4 / 5, kSettle, kAnswerWait);
        tqtest::QueuedSpy ends(LisThread::getInstance(), &LisThread::sigSendEnd);
        const int logMark = tqtest::logText("main").size();
        auto givenUpLines = [&] {
            return tqtest::logText("main").mid(logMark).split('\n').filter("LIS did not take report");
        };
        const int plexaMark = plexaLog().size();
        const auto showRead = qScopeGuard([&] {
            if (!QTest::currentTestFailed())
                return;
            qWarning() << "the LIS read" << m_peer.answered() << "connections" << m_peer.connections();
            qWarning().noquote() << "the link's log:\n" + plexaLog().mid(plexaMark).right(20000);
        });
        QList<QSharedPointer<TestReport>> reports = handOverAtConnect({"R1", "R2", "R3"});
        if (QTest::currentTestFailed())
            return;
        const QDateTime end = QDateTime::currentDateTimeUtc();
        for (int i = 1; i <= later; ++i) {
            QVERIFY(lisTicked(1));
            reports << stored(tqtest::reviewCoagulation(QString("L%1").arg(i), end, 1));
            bool taken = false; // QTRY_VERIFY asks once more after success
            QTRY_VERIFY_WITH_TIMEOUT(taken || (taken = lis->sendResultToLis({reports.last()}, false)), kWait);
        }
        QStringList queued;
        for (const auto& r : reports)
            queued << r->pid;
        QStringList taken = queued;
        for (const QString& pid : givenUp)
            taken.removeOne(pid);

        auto readWith = [&](const QString& answer) {
            QStringList out;
            for (const QString& line : m_peer.answered())
                if (line.endsWith(' ' + answer))
                    out << line.section(' ', 0, 0);
            return out;
        };
        auto marked = [&] {
            QStringList out;
            for (const auto& r : reports)
                if (sentToLis(r->id))
                    out << r->pid;
            return out;
        };
        // Everything the LIS will take is marked, and what it gives up on is
        // named; then nothing more goes out.
        QTRY_COMPARE_WITH_TIMEOUT(marked(), taken, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(givenUpLines().size(), givenUp.size(), kWait);
        if (!settleMarks)
            QTRY_COMPARE_WITH_TIMEOUT(readWith("AA").size(), taken.size(), kWait);
        QVERIFY(lisTicked(3));
        QVERIFY(tqtest::passQueue(lis));
        const QStringList read = m_peer.answered();
        QVERIFY(lisTicked(2));
        QCOMPARE(m_peer.answered(), read);
        QCOMPARE(marked(), taken);

        // Each taken once; none taken that is given up.
        const QStringList aa = readWith("AA");
        for (const QString& pid : queued) {
            const int once = taken.contains(pid) ? 1 : 0;
            QVERIFY2(settleMarks ? aa.count(pid) <= once : aa.count(pid) == once, qPrintable(pid));
        }
        if (settleMarks) {
            // Marked with no AA: sent while the forwarder held it, past the
            // settle time, with the LIS never heard.
            for (const QString& pid : taken)
                QVERIFY2(aa.contains(pid) || readWith("drop").contains(pid), qPrintable(pid));
        }
        if (readOnce) {
            QStringList pids = m_peer.pids();
            QCOMPARE(pids.size(), queued.size());
            pids.removeDuplicates();
            QCOMPARE(pids.size(), queued.size());
        }
        // In the order queued, but for those sent ahead of a head whose last
        // send told nothing.
        QSet<long> ahead;
        const QRegularExpression aheadLine("Lis id:(\\d+) goes before id:");
        for (auto it = aheadLine.globalMatch(plexaLog().mid(plexaMark)); it.hasNext();)
            ahead.insert(it.next().captured(1).toLong());
        QStringList inOrder;
        for (const QString& pid : aa)
            if (!std::any_of(reports.cbegin(), reports.cend(),
                             [&](const auto& r) { return r->pid == pid && ahead.contains(r->id); }))
                inOrder << pid;
        QStringList expectedOrder = taken;
        for (int i = expectedOrder.size() - 1; i >= 0; --i)
            if (!inOrder.contains(expectedOrder.at(i)))
                expectedOrder.removeAt(i);
        QCOMPARE(inOrder, expectedOrder);

        const QStringList lines = givenUpLines();
        for (int i = 0; i < givenUp.size(); ++i) {
            const auto r = *std::find_if(reports.cbegin(), reports.cend(),
                                         [&](const auto& x) { return x->pid == givenUp.at(i); });
            const QRegularExpression line(QString("LIS did not take report %1 after (\\d+) sends: %2$")
                                              .arg(r->id)
                                              .arg(QRegularExpression::escape(cause)));
            const QRegularExpressionMatch m = line.match(lines.at(i));
            QVERIFY2(m.hasMatch(), qPrintable(lines.at(i)));
            if (sends > 0)
                QCOMPARE(m.captured(1).toInt(), sends);
            else if (sends < 0)
                QVERIFY2(m.captured(1).toInt() >= -sends, qPrintable(lines.at(i)));
            // Never tried again sooner than a tick after it was not taken
            // (the tick's timer may come up to a twentieth early); a try that
            // found no connection sent nothing and is not counted.
            const QList<qint64> at = sendTimes(plexaLog().mid(plexaMark), r->id);
            QVERIFY(at.size() >= m.captured(1).toInt());
            for (int k = 1; k < at.size(); ++k)
                QVERIFY2(at.at(k) - at.at(k - 1) >= tick * 9 / 10, qPrintable(QString::number(at.at(k) - at.at(k - 1))));
        }
        QVERIFY(ends.isEmpty());
        if (upload.isEmpty())
            return;

        // The review pages' upload of the first report given up: sent afresh
        // and answered once, with what became of it.
        const auto again = fetched(reports.at(queued.indexOf(givenUp.first()))->id);
        bool handed = false;
        QTRY_VERIFY_WITH_TIMEOUT(handed || (handed = lis->sendResultToLis({again}, true)), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, kWait);
        QCOMPARE(ends.at(0).at(0).toBool(), upload == kTaken);
        QCOMPARE(ends.at(0).at(1).toString(), upload);
        QCOMPARE(sentToLis(again->id), upload == kTaken);
        QVERIFY(lisTicked(3));
        QVERIFY(tqtest::passQueue(lis));
        QCOMPARE(ends.size(), 1);
        QCOMPARE(givenUpLines().size(), givenUp.size() + (upload == kTaken ? 0 : 1));
    }

    // One patient's messages that the LIS drops, or two patients', or one
    // patient's two reports, while later results are handed over one by one
    // as the pages do, each once: as the link loses a connection, and as it
    // connects again, at once, after that send: hand-overs are taken all
    // the while, so each later result is queued (the connect limit is the
    // real one: a reconnection left to the tick would refuse them). The later results go ahead of a
    // dropped report whose last send told nothing, and their answers make the
    // drops count: a dropped report is given up only after four drops that
    // came with such answers; the later results reach the LIS once, in order.
    void droppedReportHoldsUpNoLaterResult_data()
    {
        QTest::addColumn<QStringList>("dropped"); // sample IDs, in order
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("more");
        QTest::addColumn<QStringList>("givenUp");
        QTest::newRow("one patient's message")
            << QStringList{"P1"} << "drop" << QStringList{"--pid", "P1"} << QStringList{"P1"};
        QTest::newRow("two patients' messages in a row")
            << QStringList{"P1", "P2"} << "AA" << QStringList{"--also", "P1:drop:-1", "--also", "P2:drop:-1"}
            << QStringList{"P1", "P2"};
        QTest::newRow("one patient with two reports")
            << QStringList{"P1", "P1"} << "drop" << QStringList{"--pid", "P1"} << QStringList{"P1", "P1"};
    }
    void droppedReportHoldsUpNoLaterResult()
    {
        QFETCH(QStringList, dropped);
        QFETCH(QString, answer);
        QFETCH(QStringList, more);
        QFETCH(QStringList, givenUp);
        QVERIFY(m_peer.start("accept", 0, answer, -1, more));
        setLis("127.0.0.1", m_peer.port());
        LisThread* lis = LisThread::getInstance();
        lis->setTimings(500, 4000, kSettle, kAnswerWait);
        const int logMark = tqtest::logText("main").size();
        const int plexaMark = plexaLog().size();
        const auto showRead = qScopeGuard([&] {
            if (QTest::currentTestFailed())
                qWarning().noquote() << "the LIS read" << m_peer.answered().join(", ") << "\nthe link's log:\n"
                                         + plexaLog().mid(plexaMark).right(20000);
        });
        const QList<QSharedPointer<TestReport>> poison = handOverAtConnect(dropped);
        if (QTest::currentTestFailed())
            return;
        // Each later result handed over once, as the result page does, and
        // at the worst moment: as the link loses its connection after a drop.
        // What the handler uses outlives this function, and each hand-over's
        // outcome is recorded before it counts.
        struct HandOvers
        {
            QMutex lock;
            QList<QSharedPointer<TestReport>> later;
            QList<bool> accepted;
        };
        const auto h = std::make_shared<HandOvers>();
        const QDateTime end = QDateTime::currentDateTimeUtc();
        for (int i = 1; i <= 6; ++i)
            h->later << stored(tqtest::reviewCoagulation(QString("L%1").arg(i), end, 1));
        const auto next = [lis, h] {
            QMutexLocker lock(&h->lock);
            const int n = h->accepted.size();
            if (n < h->later.size())
                h->accepted << lis->sendResultToLis({h->later.at(n)}, false);
        };
        const auto handOver = connect(
            lis, &LisThread::sigConnect, lis,
            [lis, next](bool up) {
                if (up)
                    return;
                next();
                // Once the send run has ended, with the connection on its way.
                QTimer::singleShot(0, lis, next);
            },
            Qt::DirectConnection);
        const auto noMoreHandOver = qScopeGuard([&] { QObject::disconnect(handOver); });
        auto handedOver = [h] {
            QMutexLocker lock(&h->lock);
            return h->accepted;
        };
        QTRY_COMPARE_WITH_TIMEOUT(handedOver().size(), 6, 30000);
        QObject::disconnect(handOver);
        QCOMPARE(handedOver(), (QList<bool>{true, true, true, true, true, true}));
        const QList<QSharedPointer<TestReport>> later = h->later;
        auto taken = [&] { return m_peer.answered().filter(QRegularExpression(" AA$")); };
        const QStringList laterTaken{"L1 AA", "L2 AA", "L3 AA", "L4 AA", "L5 AA", "L6 AA"};
        QTRY_COMPARE_WITH_TIMEOUT(taken(), laterTaken, 30000);
        for (const auto& r : later)
            QTRY_VERIFY_WITH_TIMEOUT(sentToLis(r->id), kWait);
        auto givenUpLines = [&] {
            return tqtest::logText("main").mid(logMark).split('\n').filter("LIS did not take report");
        };
        QTRY_COMPARE_WITH_TIMEOUT(givenUpLines().size(), givenUp.size(), 30000);
        // A result finished now reaches the LIS once too.
        const auto last = stored(tqtest::reviewCoagulation("L7", end, 1));
        bool handed = false; // QTRY_VERIFY asks once more after success
        QTRY_VERIFY_WITH_TIMEOUT(handed || (handed = lis->sendResultToLis({last}, false)), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(taken(), laterTaken + QStringList{"L7 AA"}, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(sentToLis(last->id), kWait);

        // Only the dropped reports' messages went unanswered, none is marked,
        // and each given up is named once with its cause.
        for (const QString& line : m_peer.answered())
            QVERIFY2(line.endsWith(" AA") || (line.endsWith(" drop") && dropped.contains(line.section(' ', 0, 0))),
                     qPrintable(line));
        const QStringList lines = givenUpLines();
        QCOMPARE(lines.size(), givenUp.size());
        for (int i = 0; i < givenUp.size(); ++i)
            QVERIFY2(lines.at(i).contains(QRegularExpression(QString("LIS did not take report %1 after \\d+ sends: "
                                                                     "connection lost before an answer$")
                                                                 .arg(poison.at(i)->id))),
                     qPrintable(lines.at(i)));
        for (const auto& r : poison)
            QVERIFY(!sentToLis(r->id));
    }

    // A manual upload of a report already queued sends it once, and is
    // answered once, when its report is taken or given up: refused on the
    // way, it is not answered until then; a send the LIS said nothing of
    // (it closed with no answer, never having answered) answers it at once
    // as not confirmed, and the report stays queued. Behind a report the LIS
    // drops, the upload's report goes ahead of it and the answer comes when
    // it is taken. The upload comes as a given connection opens.
    void manualUploadOfAQueuedReport_data()
    {
        QTest::addColumn<QStringList>("queued"); // handed over automatically
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("dropped"); // the sample ID --pid names
        QTest::addColumn<int>("uploadAt");    // the connection it comes on
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("read"); // all of it, or how it begins when the report stays queued
        const QStringList r1{"R1"};
        QTest::newRow("taken") << r1 << "AE" << 1 << "R1" << 2 << kTaken << QStringList{"R1 AE", "R1 AA"};
        QTest::newRow("refused again, then taken")
            << r1 << "AE" << 2 << "R1" << 2 << kTaken << QStringList{"R1 AE", "R1 AE", "R1 AA"};
        QTest::newRow("given up") << r1 << "AE" << -1 << "R1" << 4 << kGivenUp << times(4, "R1 AE");
        QTest::newRow("not answered, kept") << r1 << "drop" << -1 << "R1" << 2 << kWaiting << times(2, "R1 drop");
        QTest::newRow("behind a report the LIS drops")
            << QStringList{"P1", "R1"} << "drop" << -1 << "P1" << 2 << kTaken << QStringList{"P1 drop", "R1 AA"};
        // Refused again, then the LIS goes away before the next tick: answered
        // then, as refused and to be sent again.
        QTest::newRow("refused again, then the LIS goes down")
            << r1 << "AE" << 2 << "R1|--down-after|2|--down-ms|3000" << 2 << kRefused
            << QStringList{"R1 AE", "R1 AE", "R1 AA"};
    }
    void manualUploadOfAQueuedReport()
    {
        QFETCH(QStringList, queued);
        QFETCH(QString, answer);
        QFETCH(int, times);
        QFETCH(QString, dropped);
        QFETCH(int, uploadAt);
        QFETCH(QString, text);
        QFETCH(QStringList, read);
        QVERIFY(m_peer.start("accept", 0, answer, times, QStringList{"--pid"} + dropped.split('|')));
        dropped = dropped.section('|', 0, 0);
        setLis("127.0.0.1", m_peer.port());
        LisThread* lis = LisThread::getInstance();
        lis->setTimings(kTick, kLimit, 3000, kAnswerWait);
        tqtest::QueuedSpy ends(LisThread::getInstance(), &LisThread::sigSendEnd);
        const int logMark = plexaLog().size();
        const QDateTime end = QDateTime::currentDateTimeUtc();
        // What the handler uses outlives this function.
        struct HandOvers
        {
            LisThread::Reports reports;
            QSharedPointer<TestReport> upload;
            int connections = 0; // on the link's thread only
            std::atomic<bool> uploaded{false};
        };
        const auto h = std::make_shared<HandOvers>();
        for (const QString& pid : queued)
            h->reports << stored(tqtest::reviewCoagulation(pid, end, 1));
        // The review page's copy, read afresh.
        h->upload = fetched(h->reports.last()->id);
        const auto handOver = connect(
            lis, &LisThread::sigConnect, lis,
            [lis, h, uploadAt](bool up) {
                if (!up)
                    return;
                if (++h->connections == 1)
                    lis->sendResultToLis(h->reports, false);
                if (h->connections == uploadAt)
                    h->uploaded = lis->sendResultToLis({h->upload}, true);
            },
            Qt::DirectConnection);
        const auto noMoreHandOver = qScopeGuard([&] { QObject::disconnect(handOver); });
        lis->start();
        QTRY_VERIFY_WITH_TIMEOUT(h->uploaded, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, kWait);
        QCOMPARE(ends.at(0).at(0).toBool(), text == kTaken);
        QCOMPARE(ends.at(0).at(1).toString(), text);
        const QSharedPointer<TestReport> upload = h->upload;
        if (text == kRefused)
            QVERIFY(!sentToLis(upload->id)); // taken once the LIS is back
        const bool taken = read.last() == "R1 AA";
        QTRY_COMPARE_WITH_TIMEOUT(sentToLis(upload->id), taken, kWait);
        const bool kept = text == kWaiting || queued.size() > 1; // a report the LIS drops stays queued
        if (kept) {
            QTRY_VERIFY_WITH_TIMEOUT(m_peer.answered().size() >= read.size() + 1, kWait);
            QCOMPARE(m_peer.answered().mid(0, read.size()), read);
            // Nothing but the dropped report's sends after it.
            for (const QString& line : m_peer.answered().mid(read.size()))
                QCOMPARE(line, dropped + " drop");
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(m_peer.answered(), read, kWait);
            QVERIFY(lisTicked(3));
            QVERIFY(tqtest::passQueue(lis));
            QCOMPARE(m_peer.answered(), read);
        }
        QVERIFY(lisTicked(2));
        QCOMPARE(ends.size(), 1);
        const QRegularExpression sentLine(QString("Lis sent id:%1(?!\\d)").arg(upload->id));
        QCOMPARE(plexaLog().mid(logMark).count(sentLine), taken ? 1 : 0);
    }

    // A LIS that has answered is remembered for its address in the
    // settings file: after a restart a frame it leaves unanswered is not
    // taken, while a LIS at another address, never heard, has its frame
    // taken after the settle time.
    void answeringLisIsRememberedForItsAddress()
    {
        QVERIFY(m_peer.start("accept"));
        const int port = m_peer.port();
        setLis("127.0.0.1", port);
        LisThread* lis = LisThread::getInstance();
        lis->start();
        QTRY_VERIFY_WITH_TIMEOUT(lis->isConnected(), kWait);
        const QDateTime end = QDateTime::currentDateTimeUtc();
        const auto first = stored(tqtest::reviewCoagulation("S1", end, 1));
        QVERIFY(lis->sendResultToLis({first}, false));
        QTRY_VERIFY_WITH_TIMEOUT(sentToLis(first->id), kWait);
        QCOMPARE(Config::readIniPara(LisThread::kAnsweringGroup, LisThread::kAnsweringKey, QString(),
                                     AppPaths::settingsFile()),
                 QString("127.0.0.1:%1").arg(port));

        // The restart, and the same LIS now silent.
        lis->stopForTest();
        m_peer.stop();
        QVERIFY(m_peer.start("accept", port, "none"));
        const int logMark = plexaLog().size();
        lis->start();
        QTRY_VERIFY_WITH_TIMEOUT(lis->isConnected(), kWait);
        const auto second = stored(tqtest::reviewCoagulation("S2", end, 1));
        QVERIFY(lis->sendResultToLis({second}, false));
        QTRY_VERIFY_WITH_TIMEOUT(
            plexaLog().mid(logMark).contains(QString("Lis no answer in %1 ms id:").arg(kAnswerWait)), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(m_peer.pids(), QStringList{"S2"}, kWait);
        QVERIFY(!sentToLis(second->id));

        // Another address: not the LIS that answered.
        Hl7Peer other;
        QVERIFY(other.start("accept", 0, "none"));
        setLis("127.0.0.1", other.port());
        lis->stopForTest();
        lis->start();
        QTRY_COMPARE_WITH_TIMEOUT(other.connections(), 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(lis->isConnected(), kWait);
        const auto third = stored(tqtest::reviewCoagulation("S3", end, 1));
        QVERIFY(lis->sendResultToLis({third}, false));
        QTRY_VERIFY_WITH_TIMEOUT(sentToLis(third->id), kWait);
        QVERIFY(plexaLog().mid(logMark).contains(QString("Lis no answer in %1 ms id:").arg(kSettle)));
        QCOMPARE(other.pids(), QStringList{"S3"});
        lis->stopForTest();
    }

    // The program's end while a send waits the whole answer wait of a LIS
    // that answers: the link's thread ends at once, the report unmarked.
    void endWhileASendWaitsIsQuick()
    {
        QVERIFY(m_peer.start("accept", 0, "none"));
        setLis("127.0.0.1", m_peer.port());
        tqtest::writeIni(LisThread::kAnsweringGroup, {LisThread::kAnsweringKey},
                         {QString("127.0.0.1:%1").arg(m_peer.port())}, AppPaths::settingsFile());
        LisThread* lis = LisThread::getInstance();
        lis->setTimings(kTick, kLimit, kSettle, LisThread::kAnswerWaitMs);
        lis->start();
        QTRY_VERIFY_WITH_TIMEOUT(lis->isConnected(), kWait);
        const auto report = stored(tqtest::reviewCoagulation("X1", QDateTime::currentDateTimeUtc(), 1));
        QVERIFY(lis->sendResultToLis({report}, false));
        QTRY_COMPARE_WITH_TIMEOUT(m_peer.pids(), QStringList{"X1"}, kWait);
        QElapsedTimer t;
        t.start();
        QVERIFY(lis->stopThread(10000));
        // Far below the answer wait, whatever the machine's load.
        QVERIFY2(t.elapsed() < LisThread::kAnswerWaitMs / 3, qPrintable(QString::number(t.elapsed())));
        QVERIFY(!sentToLis(report->id));
    }

    // Another network card taking over closes the connection; a later tick
    // makes it again. A new address takes effect after disconnect().
    void reconnects()
    {
        QVERIFY(m_peer.start("accept"));
        setLis("127.0.0.1", m_peer.port());
        LisThread* lis = LisThread::getInstance();
        tqtest::QueuedSpy connects(LisThread::getInstance(), &LisThread::sigConnect);
        const int logMark = plexaLog().size();
        m_wired = false;
        lis->start();
        QTRY_VERIFY_WITH_TIMEOUT(lis->isConnected(), kWait);
        m_wired = true;
        QTRY_VERIFY_WITH_TIMEOUT(connects.size() >= 2, kWait);
        QCOMPARE(connects.at(1).at(0).toBool(), false);
        QVERIFY(plexaLog().mid(logMark).contains("Lis server net error"));
        QTRY_VERIFY_WITH_TIMEOUT(connects.size() >= 3, kWait);
        QCOMPARE(connects.at(2).at(0).toBool(), true);

        // The status band's icon follows the connection.
        StatusBarThread* bar = StatusBarThread::getInstance();
        bar->setInterval(50);
        bar->start();
        QTRY_VERIFY_WITH_TIMEOUT(bar->getBarIcon().lisShow, kWait);

        Hl7Peer second;
        QVERIFY(second.start("accept"));
        setLis("127.0.0.1", second.port());
        QVERIFY(lis->disconnect());
        QTRY_COMPARE_WITH_TIMEOUT(second.connections(), 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(lis->isConnected(), kWait);
        QVERIFY(lis->sendResultToLis({stored(tqtest::reviewCoagulation("G1", QDateTime::currentDateTimeUtc(), 1))},
                                     false));
        QTRY_COMPARE_WITH_TIMEOUT(second.pids(), QStringList{"G1"}, kWait);
        QCOMPARE(m_peer.messages().size(), 0);
        lis->stopForTest();
        QTRY_VERIFY_WITH_TIMEOUT(!bar->getBarIcon().lisShow, kWait);
        bar->stopThread();
    }

private:
    static QStringList times(int n, const QString& entry)
    {
        QStringList out;
        for (int i = 0; i < n; ++i)
            out << entry;
        return out;
    }
    // Stored reports of these sample IDs, handed over as the link connects,
    // from its own thread: a LIS that closes each connection soon after the
    // accept is connected only for those milliseconds. Starts the link and
    // gives it its first tick.
    QList<QSharedPointer<TestReport>> handOverAtConnect(const QStringList& pids)
    {
        LisThread* lis = LisThread::getInstance();
        const QDateTime end = QDateTime::currentDateTimeUtc();
        QList<QSharedPointer<TestReport>> reports;
        for (const QString& pid : pids)
            reports << stored(tqtest::reviewCoagulation(pid, end, 1));
        auto handed = std::make_shared<std::atomic<bool>>(false);
        const auto handOver = connect(
            lis, &LisThread::sigConnect, lis,
            [lis, reports, handed](bool up) {
                if (up && !*handed)
                    *handed = lis->sendResultToLis(reports, false);
            },
            Qt::DirectConnection);
        lis->start();
        lis->tick();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(*handed, kWait); }();
        QObject::disconnect(handOver);
        return reports;
    }
    // The LIS link connected to the peer that reads everything, and a hub
    // link (scrambling with the fake hub's byte) connected to `hub`.
    void connectBoth(fakehub::FakeHub& hub, std::unique_ptr<fakehub::Link>& link)
    {
        {
            QSettings s(AppPaths::settingsFile(), QSettings::IniFormat);
            s.setValue(QStringLiteral("Plexa/ScrambleByte"), int(fakehub::kKey));
        }
        QVERIFY(m_peer.start("accept"));
        setLis("127.0.0.1", m_peer.port());
        LisThread* lis = LisThread::getInstance();
        lis->start();
        QTRY_VERIFY_WITH_TIMEOUT(lis->isConnected(), kWait);
        link = std::make_unique<fakehub::Link>(false, "127.0.0.1", hub.port());
        QTRY_COMPARE_WITH_TIMEOUT(hub.connections(), 1, kWait);
    }

    std::unique_ptr<tqtest::TestDatabase> m_db;
    Hl7Peer m_peer;
    std::atomic<bool> m_wired{true}; // read on the link's thread
};

TQ_TEST_MAIN(TestLisLink)
#include "tst_lislink.moc"
