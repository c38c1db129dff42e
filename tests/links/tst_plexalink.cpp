// The data-hub link worker against a fake hub on loopback (a TCP server and
// a UDP sender in the test): discovery and manual addresses, a discovery
// port held by another program, the log-in right after connecting, the
// heartbeat and the drop of a silent hub, the dispatch of the hub's replies
// and requests, resets, reconnects, and the thread controller's start, stop
// and signal hand-over. The watchdog, the
// read poll, the heartbeat's second and the pauses run scaled down.
// Frames from the hub are built here by hand; sent frames are read by hand.

#include "TestSupport.h"
#include "queuedspy.h"

#include "FakeHub.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Global/testvarsingleton.h"
#include "Plexa/Thread/logininfo.h"
#include "Plexa/Thread/plexaobj.h"
#include "Plexa/Thread/plexathreadctrl.h"
#include "log/Log.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include <ctime>
#include <memory>

using namespace fakehub;

namespace {

QString logSince(int from)
{
    return tqtest::logText("plexa").mid(from);
}

// The texts behind "TcpSend:" of the log lines since from.
QStringList sendLines(int from)
{
    QStringList out;
    for (const QString& line : logSince(from).split('\n')) {
        const int at = line.indexOf("TcpSend:");
        if (at >= 0)
            out << line.mid(at);
    }
    return out;
}

bool mentions(const QString& text, int number)
{
    return text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(number)));
}

} // namespace

class TestPlexaLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("TZ", "UTC"); // the record request's time is local
        tzset();
        QSettings s(AppPaths::settingsFile(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Plexa/ScrambleByte"), int(kKey));
        s.sync();
        spdlog_init();
    }
    void cleanupTestCase()
    {
        PlexaThreadCtrl::getInstance()->stopThread();
        spdlog_deinit();
    }

    // Automatic mode: nothing is tried before a good datagram; one with a
    // wrong CRC moves nothing; a good one brings the attempt at a watchdog
    // tick, and a later one moves the link on, both logged old and new.
    void discoveryGivesTheAddress()
    {
        FakeHub hub;
        FakeHub other;
        const int udp = freeUdpPort();
        const int from = tqtest::logText("plexa").size();
        Link link(true, QString(), 0, udp);
        // Ticks at which an address, had one been taken, would be tried.
        QVERIFY(ticked(*link.worker, &PlexaObj::watchdogTicks, 3));
        QVERIFY(!logSince(from).contains("Plexa connect ip:"));
        QCOMPARE(hub.connections(), 0);

        sendDatagram(discovery(hub.port(), 1), udp);
        QTRY_VERIFY_WITH_TIMEOUT(logSince(from).contains("invalid UDP frame"), kWait);
        QVERIFY(ticked(*link.worker, &PlexaObj::watchdogTicks, 3));
        QVERIFY(!logSince(from).contains("Plexa connect ip:"));
        QCOMPARE(hub.connections(), 0);

        sendDatagram(discovery(hub.port()), udp);
        QTRY_COMPARE_WITH_TIMEOUT(hub.connections(), 1, kWait);
        QString ip;
        int port = 0;
        QTRY_VERIFY_WITH_TIMEOUT((link.worker->getTcpInfo(ip, port), port == hub.port()), kWait);
        QCOMPARE(ip, QString("127.0.0.1"));

        // The new address counts for the next attempt: drop the link.
        sendDatagram(discovery(other.port()), udp);
        QTRY_VERIFY_WITH_TIMEOUT(logSince(from).contains(QString::number(other.port())), kWait);
        hub.closeAll();
        QTRY_COMPARE_WITH_TIMEOUT(other.connections(), 1, kWait);
        QCOMPARE(hub.connections(), 1);

        const QStringList changes = logSince(from).split('\n').filter(QString::number(hub.port()));
        const QStringList moved = changes.filter(QString::number(other.port()));
        QVERIFY2(moved.size() == 1, qPrintable(changes.join('\n')));
        QVERIFY(moved.at(0).indexOf(QString::number(hub.port())) < moved.at(0).indexOf(QString::number(other.port())));
    }

    // The discovery port held by another program (an old copy still shutting
    // down): the failed bind is logged once however many watchdog ticks try
    // it again; once the port is free a tick binds it and the hub's datagram
    // leads the link to the hub. Each return to automatic mode from a
    // manual one makes the socket afresh and logs its failure anew.
    void heldDiscoveryPortIsBoundOnceFree()
    {
        FakeHub hub;
        auto holder = std::make_unique<QUdpSocket>();
        QVERIFY(holder->bind(QHostAddress(QHostAddress::LocalHost), 0));
        const int udp = holder->localPort();
        const int from = tqtest::logText("plexa").size();
        Link link(true, QString(), 0, udp);
        QTRY_VERIFY_WITH_TIMEOUT(logSince(from).contains("Plexa udp bind failed"), kWait);
        QVERIFY(ticked(*link.worker, &PlexaObj::watchdogTicks, 3));
        QCOMPARE(logSince(from).count("Plexa udp bind failed"), 1);
        QVERIFY(!logSince(from).contains("Plexa udp bound"));

        holder.reset();
        QUdpSocket sender;
        QTRY_VERIFY_WITH_TIMEOUT((sender.writeDatagram(discovery(hub.port()), QHostAddress::LocalHost, quint16(udp)),
                                  hub.connections() >= 1),
                                 kWait);
        QCOMPARE(logSince(from).count(QString("Plexa udp bound port:%1").arg(udp)), 1);
        QCOMPARE(logSince(from).count("Plexa udp bind failed"), 1);

        link.worker->resetTcpInfo(false, "127.0.0.1", hub.port());
        holder = std::make_unique<QUdpSocket>();
        // Free once the worker has let go of it.
        QVERIFY(QTest::qWaitFor([&] { return holder->bind(QHostAddress(QHostAddress::LocalHost), quint16(udp)); },
                                kWait));
        link.worker->resetTcpInfo(true, QString(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(logSince(from).count("Plexa udp bind failed"), 2, kWait);
        QVERIFY(ticked(*link.worker, &PlexaObj::watchdogTicks, 2));
        link.worker->resetTcpInfo(false, "127.0.0.1", hub.port());
        link.worker->resetTcpInfo(true, QString(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(logSince(from).count("Plexa udp bind failed"), 3, kWait);
    }

    // Manual mode: the first frame on a new connection is the 43-byte log-in
    // (serial number, date, reserved, zero-padded), one frame of one; the
    // address in use is readable while connected. No frame is dumped to the
    // log, only its size. A link the hub drops comes back with a new log-in.
    // A hub that never answers the log-in: no heartbeat would ever end the
    // link, so it is made afresh after two watchdog periods and logs in again.
    void unansweredLoginIsRetried()
    {
        FakeHub hub;
        // The second connection's log-in is answered as it is read, however
        // slow this thread is.
        hub.onFrame = [&hub](HubLink& l, const SentFrame& f) {
            if (&l != &hub.link(0) && f.payload.startsWith(char(0x01)))
                l.send(loginReply(10, 30));
        };
        const int from = tqtest::logText("plexa").size();
        Link link(false, "127.0.0.1", hub.port());
        QTRY_COMPARE_WITH_TIMEOUT(hub.connections(), 1, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(hub.link(0).countOf(0x01), 1, kWait);
        QElapsedTimer t;
        t.start();
        QTRY_VERIFY_WITH_TIMEOUT(hub.link(0).closed, kWait);
        QVERIFY2(t.elapsed() >= kWatchdog, qPrintable(QString::number(t.elapsed())));
        QTRY_COMPARE_WITH_TIMEOUT(hub.connections(), 2, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(hub.link(1).countOf(0x01), 1, kWait);
        // Answered, it stays: only the first link timed out.
        QTRY_COMPARE_WITH_TIMEOUT(receivedSince(from, 0x01), 1, kWait);
        // More ticks than it takes to drop a link that is not logged in.
        QVERIFY(ticked(*link.worker, &PlexaObj::watchdogTicks, 4));
        QCOMPARE(logSince(from).count("login reply timeout"), 1);
        QString ip;
        int port = 0;
        link.worker->getTcpInfo(ip, port);
        QCOMPARE(ip, QString("127.0.0.1"));
        QVERIFY(!hub.link(1).closed);
        QCOMPARE(hub.connections(), 2);
    }

    void manualModeLogsInAtOnce()
    {
        FakeHub hub;
        const int from = tqtest::logText("plexa").size();
        Link link(false, "127.0.0.1", hub.port());
        tqtest::QueuedSpy connected(link.worker.get(), &PlexaObj::sigTcpConnected);
        QTRY_COMPARE_WITH_TIMEOUT(hub.connections(), 1, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(hub.link(0).frames.size(), 1, kWait);
        const SentFrame login = hub.link(0).frames.at(0);
        QByteArray expected = bytes({0x01, 0x00, 0x05});
        expected += QByteArray("TQ3100042\0\0\0", 12);
        expected += "20260304";
        expected += QByteArray("R") + QByteArray(19, '\0');
        QCOMPARE(login.payload.toHex(), expected.toHex());
        QCOMPARE(login.count, 1);
        QCOMPARE(login.number, 1);
        QVERIFY(login.crcOk);
        QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, kWait);
        QCOMPARE(connected.at(0).at(0).toBool(), true);

        QString ip;
        int port = 0;
        link.worker->getTcpInfo(ip, port);
        QCOMPARE(ip, QString("127.0.0.1"));
        QCOMPARE(port, hub.port());

        hub.last().send(loginReply(10, 30));
        QTRY_VERIFY_WITH_TIMEOUT(logSince(from).contains("KeepTime:30"), kWait);
        const QString log = logSince(from);
        QVERIFY2(!log.contains("7e7a"), qPrintable(log));
        const QStringList sent = sendLines(from);
        QVERIFY(!sent.isEmpty());
        QVERIFY2(mentions(sent.at(0), 43 + 18), qPrintable(sent.at(0)));

        // The hub drops the link: the watchdog connects and logs in again.
        hub.closeAll();
        QTRY_COMPARE_WITH_TIMEOUT(hub.connections(), 2, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(hub.link(1).frames.size(), 1, kWait);
        QCOMPARE(hub.link(1).frames.at(0).payload.toHex(), expected.toHex());
    }

    // A hub that answers nothing after its log-in reply: one status at the
    // first tick, silence while its reply is awaited, the drop at tick
    // missedLimit + 1. A KeepTime below the period tolerates one tick; a
    // period of 0 counts as 1 s.
    void silentHubIsDropped_data()
    {
        QTest::addColumn<int>("tcpCycle");
        QTest::addColumn<int>("keepTime");
        QTest::addColumn<int>("dropTick");
        QTest::addColumn<int>("periodMs");
        QTest::newRow("10/30") << 10 << 30 << 4 << 10 * kUnit;
        QTest::newRow("10/5") << 10 << 5 << 2 << 10 * kUnit;
        QTest::newRow("0/3") << 0 << 3 << 4 << kUnit;
    }
    void silentHubIsDropped()
    {
        QFETCH(int, tcpCycle);
        QFETCH(int, keepTime);
        QFETCH(int, dropTick);
        QFETCH(int, periodMs);
        TestVarSingleton::getInstance()->devState = 2; // testing
        FakeHub hub;
        Link link(false, "127.0.0.1", hub.port());
        QTRY_COMPARE_WITH_TIMEOUT(hub.connections(), 1, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(hub.link(0).frames.size(), 1, kWait);
        QElapsedTimer t;
        t.start();
        hub.link(0).send(loginReply(tcpCycle, keepTime));
        QTRY_VERIFY_WITH_TIMEOUT(hub.link(0).closed, kWait);
        const qint64 elapsed = t.elapsed();
        QVERIFY2(elapsed >= dropTick * periodMs * 9 / 10, qPrintable(QString::number(elapsed)));
        QCOMPARE(hub.link(0).countOf(0x02), 1);
        const SentFrame status = hub.link(0).frames.at(1);
        QCOMPARE(status.payload.toHex(), QByteArray("020002"));
        QVERIFY(status.crcOk);
        // The watchdog brings the link back and logs in again.
        QTRY_COMPARE_WITH_TIMEOUT(hub.connections(), 2, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(hub.link(1).countOf(0x01), 1, kWait);
    }

    // Only the status reply (whatever its result) ends the wait for it, so
    // the next tick sends a status again. A record acknowledgement or a
    // record request while the status reply is due answers nothing: the
    // acknowledgement never reaches sigSendSingleRecord, and no status goes
    // until the reply comes.
    void onlyTheAwaitedReplyEndsTheWait_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<bool>("answers");
        QByteArray request = bytes({0x82, 0x00});
        request += "20260304170509";
        QTest::newRow("status ok") << bytes({0x02, 0x00}) << true;
        QTest::newRow("status refused") << bytes({0x02, 0x01}) << true;
        QTest::newRow("records ok") << bytes({0x03, 0x00}) << false;
        QTest::newRow("records refused") << bytes({0x03, 0x07}) << false;
        QTest::newRow("record request") << request << false;
    }
    void onlyTheAwaitedReplyEndsTheWait()
    {
        QFETCH(QByteArray, frame);
        QFETCH(bool, answers);
        FakeHub hub;
        const int from = tqtest::logText("plexa").size();
        Link link(false, "127.0.0.1", hub.port());
        tqtest::QueuedSpy single(link.worker.get(), &PlexaObj::sigSendSingleRecord);
        QTRY_COMPARE_WITH_TIMEOUT(hub.connections(), 1, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(hub.link(0).frames.size(), 1, kWait);
        hub.link(0).send(loginReply(1, 255)); // a status every kUnit ms
        QTRY_COMPARE_WITH_TIMEOUT(hub.link(0).countOf(0x02), 1, kWait);
        hub.link(0).send(hubFrame(frame));
        if (!answers) {
            // Taken in, then heartbeat ticks that would each send a status.
            QTRY_COMPARE_WITH_TIMEOUT(receivedSince(from, quint8(frame.at(0))), 1, kWait);
            QVERIFY(ticked(*link.worker, &PlexaObj::heartbeatTicks, 3));
            QCOMPARE(sentSince(from, 0x02), 1);
            QCOMPARE(hub.link(0).countOf(0x02), 1);
            hub.link(0).send(hubFrame(bytes({0x02, 0x00})));
        }
        QTRY_COMPARE_WITH_TIMEOUT(hub.link(0).countOf(0x02), 2, kWait);
        QVERIFY(single.isEmpty());
        QVERIFY(!hub.link(0).closed);
    }

    // Frames in one read are dispatched in order; acknowledgements that
    // answer no record sent go no further. A record request is answered
    // with 82 00 02 00 before the time goes to the record upload.
    void framesInOneReadAndRecordRequest()
    {
        FakeHub hub;
        const int from = tqtest::logText("plexa").size();
        Link link(false, "127.0.0.1", hub.port());
        QList<QDateTime> requested;
        bool answeredFirst = false;
        std::atomic<int> seen{0};
        tqtest::QueuedSpy single(link.worker.get(), &PlexaObj::sigSendSingleRecord);
        QObject::connect(
            link.worker.get(), &PlexaObj::sigGetRecord, link.worker.get(),
            [&](QDateTime time) {
                requested << time;
                // Written already: the answer's 22 bytes went to the socket.
                const QStringList sent = sendLines(from);
                if (requested.size() == 1)
                    answeredFirst = sent.size() == 2 && mentions(sent.at(1), 4 + 18);
                ++seen;
            },
            Qt::DirectConnection);
        QTRY_COMPARE_WITH_TIMEOUT(hub.connections(), 1, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(hub.link(0).frames.size(), 1, kWait);

        QByteArray request = bytes({0x82, 0x00});
        request += "20260304170509";
        QByteArray later = bytes({0x82, 0x00});
        later += "20260304180000";
        hub.link(0).send(hubFrame(bytes({0x03, 0x00})) + hubFrame(bytes({0x03, 0x09})) + hubFrame(request)
                         + hubFrame(later));
        QTRY_COMPARE_WITH_TIMEOUT(seen.load(), 2, kWait);
        QCOMPARE(requested, (QList<QDateTime>{QDateTime(QDate(2026, 3, 4), QTime(17, 5, 9)),
                                              QDateTime(QDate(2026, 3, 4), QTime(18, 0, 0))}));
        QVERIFY(answeredFirst);
        QVERIFY(single.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(hub.link(0).frames.size(), 3, kWait);
        const SentFrame answer = hub.link(0).frames.at(1);
        QCOMPARE(answer.payload.toHex(), QByteArray("82000200"));
        QCOMPARE(answer.count, 1);
        QCOMPARE(answer.number, 1);
        QVERIFY(answer.crcOk);
    }

    // A reset to a new manual address drops the link and connects there;
    // while disconnected getTcpInfo empties the address and keeps the port.
    void resetMovesToNewAddress()
    {
        FakeHub hub;
        FakeHub other;
        Link link(false, "127.0.0.1", hub.port());
        QTRY_COMPARE_WITH_TIMEOUT(hub.connections(), 1, kWait);
        link.worker->resetTcpInfo(false, "127.0.0.1", other.port());
        QTRY_VERIFY_WITH_TIMEOUT(hub.link(0).closed, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(other.connections(), 1, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(other.link(0).countOf(0x01), 1, kWait);
        QCOMPARE(hub.connections(), 1);

        // A port nobody listens on: the link stays down.
        int unused = 0;
        {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            unused = probe.serverPort();
        }
        tqtest::QueuedSpy connected(link.worker.get(), &PlexaObj::sigTcpConnected);
        link.worker->resetTcpInfo(false, "127.0.0.1", unused);
        QTRY_VERIFY_WITH_TIMEOUT(other.link(0).closed, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(connected.size() >= 1, kWait);
        QCOMPARE(connected.at(0).at(0).toBool(), false);
        QString ip = "x";
        int port = 4711;
        link.worker->getTcpInfo(ip, port);
        QVERIFY(ip.isEmpty());
        QCOMPARE(port, 4711);
    }

    // A second reset while the pause after the first one runs (two saves of
    // the settings page in quick succession) leaves the link on the newer
    // address once both pauses are over, and no tick in the pauses goes back
    // to the address left. The second reset is handed over once the first
    // one's slot is in its pause (it has dropped the link): one queued
    // before would only run after it.
    void secondResetWithinThePauseWins()
    {
        // Each hub answers every log-in as it is read: the links the pauses
        // make stay up.
        const auto answering = [](HubLink& l, const SentFrame& f) {
            if (f.payload.startsWith(char(0x01)))
                l.send(loginReply(10, 255));
        };
        FakeHub left;
        FakeHub first;
        FakeHub second;
        for (FakeHub* hub : {&left, &first, &second})
            hub->onFrame = answering;
        PlexaObj::Timings t = scaledTimings();
        t.resetPauseMs = 10 * kWatchdog;
        const int from = tqtest::logText("plexa").size();
        Link link(false, "127.0.0.1", left.port(), 0, t);
        QTRY_VERIFY_WITH_TIMEOUT(logSince(from).contains("Rec Cmd:0x01"), kWait);
        link.worker->resetTcpInfo(false, "127.0.0.1", first.port());
        QTRY_VERIFY_WITH_TIMEOUT(logSince(from).contains("tcp disconnectFromHost"), kWait);
        const int secondAt = tqtest::logText("plexa").size();
        link.worker->resetTcpInfo(false, "127.0.0.1", second.port());
        QTRY_COMPARE_WITH_TIMEOUT(logSince(from).count("Plexa reset pause over"), 2, kWait);
        QVERIFY2(!logSince(from).left(secondAt - from).contains("Plexa reset pause over"),
                 "the second reset came after the first pause");
        QVERIFY(ticked(*link.worker, &PlexaObj::watchdogTicks, 3));
        QString ip;
        int port = 0;
        link.worker->getTcpInfo(ip, port);
        QCOMPARE(ip, QString("127.0.0.1"));
        QCOMPARE(port, second.port());
        QCOMPARE(second.connections(), 1);
        QCOMPARE(left.connections(), 1);
    }

    // PlexaEn false: no thread, no address.
    void controllerDisabled()
    {
        tqtest::writeIni("AreaConfig", {"PlexaEn"}, {false}, AppPaths::settingsFile());
        PlexaThreadCtrl* ctrl = PlexaThreadCtrl::getInstance();
        FakeHub hub;
        ctrl->worker.setTimings(scaledTimings());
        const int ticks = ctrl->worker.watchdogTicks();
        ctrl->startThread(LoginInfo{"TQ1", QDate(2026, 1, 2), QString()}, false, "127.0.0.1", hub.port());
        QVERIFY(!ctrl->workerThread.isRunning());
        QString ip = "x";
        int port = 4711;
        ctrl->worker.getTcpInfo(ip, port);
        QVERIFY(ip.isEmpty());
        QCOMPARE(port, 4711);
        // A link that does run, on the same timings, as the clock: the
        // watchdog ticks at which a running one would have connected.
        FakeHub clockHub;
        Link clock(false, "127.0.0.1", clockHub.port());
        QVERIFY(ticked(*clock.worker, &PlexaObj::watchdogTicks, 3));
        QVERIFY(!ctrl->workerThread.isRunning());
        QCOMPARE(ctrl->worker.watchdogTicks(), ticks);
        QCOMPARE(hub.connections(), 0);
    }

    // PlexaEn absent: the link starts; its connected signal reaches the GUI
    // thread through the controller; stopThread returns after the tear-down
    // closed the sockets (the discovery port is free again at once).
    void controllerStartsAndStops()
    {
        {
            QSettings s(AppPaths::settingsFile(), QSettings::IniFormat);
            s.remove(QStringLiteral("AreaConfig/PlexaEn"));
        }
        PlexaThreadCtrl* ctrl = PlexaThreadCtrl::getInstance();
        FakeHub hub;
        const int udp = freeUdpPort();
        ctrl->worker.setTimings(scaledTimings());
        ctrl->worker.setUdpPort(udp);
        QList<bool> values;
        bool onGui = true;
        QMetaObject::Connection c = connect(ctrl, &PlexaThreadCtrl::sigTcpConnected, this, [&](bool b) {
            values << b;
            onGui = onGui && QThread::currentThread() == qApp->thread();
        });
        const int from = tqtest::logText("plexa").size();
        ctrl->startThread(LoginInfo{"TQ1", QDate(2026, 1, 2), QString()}, true, QString(), 0);
        QVERIFY(ctrl->workerThread.isRunning());
        QTRY_VERIFY_WITH_TIMEOUT(logSince(from).contains("Plexa start udp connect"), kWait);
        sendDatagram(discovery(hub.port()), udp);
        QTRY_COMPARE_WITH_TIMEOUT(values, QList<bool>{true}, kWait);
        QVERIFY(onGui);
        disconnect(c);

        ctrl->stopThread();
        QVERIFY(ctrl->workerThread.isFinished());
        QUdpSocket rebind;
        QVERIFY(rebind.bind(QHostAddress::Any, quint16(udp)));
        const QString log = logSince(from);
        QVERIFY(log.contains("Plexa finish Thread") && log.contains("tcpUnInit"));
        QTRY_VERIFY_WITH_TIMEOUT(hub.link(0).closed, kWait);
    }
};

TQ_TEST_MAIN(TestPlexaLink)
#include "tst_plexalink.moc"
