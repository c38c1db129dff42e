// The simulated data hub (tools/hubsim) as the instrument meets it: its
// discovery datagrams, its replies to log-in, status and record messages
// (a record of two frames joined once), its refusal policies, its record
// request and the damaged frames it writes on command. Driven with the
// instrument's own frame layer, on loopback, with a scrambling byte that is
// not the default so that both sides really share it.

#include "TestSupport.h"

#include "HubSim.h"

#include "Config/AppPaths.h"
#include "Plexa/Thread/logininfo.h"
#include "Plexa/Thread/plexaframe.h"
#include "Plexa/Thread/plexaobj.h"
#include "log/Log.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTcpSocket>
#include <QUdpSocket>

#include <ctime>
#include <memory>

using namespace plexaframe;

namespace {

constexpr int kWait = 15000;
constexpr int kKey = 90; // shared scrambling byte of these tests

// The instrument's end of the TCP link: writes messages cut into frames and
// takes the hub's frames out of the stream as the worker does.
class Link
{
public:
    explicit Link(PlexaObj& codec) : m_codec(codec) {}

    bool open(int port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        return m_socket.waitForConnected(5000);
    }
    void send(const QByteArray& payload)
    {
        for (const QByteArray& f : cutIntoFrames(m_codec, payload))
            m_socket.write(f);
        m_socket.flush();
    }
    // Frames of the given command received so far.
    QList<QByteArray> frames(int command)
    {
        poll();
        QList<QByteArray> out;
        for (const ReceivedFrame& f : qAsConst(m_frames))
            if (command < 0 || f.command == command)
                out << f.payload;
        return out;
    }
    const ReceiveResult& totals()
    {
        poll();
        return m_totals;
    }
    QTcpSocket& socket() { return m_socket; }

private:
    void poll()
    {
        const QByteArray bytes = m_socket.readAll();
        if (bytes.isEmpty())
            return;
        const ReceiveResult r = receive(m_codec, m_buffer, bytes);
        m_frames += r.frames;
        m_totals.droppedNoHead += r.droppedNoHead;
        m_totals.droppedBeforeHead += r.droppedBeforeHead;
        m_totals.invalidHeader |= r.invalidHeader;
        m_totals.crcError |= r.crcError;
    }

    PlexaObj& m_codec;
    QTcpSocket m_socket;
    QByteArray m_buffer;
    QList<ReceivedFrame> m_frames;
    ReceiveResult m_totals;
};

QByteArray loginOf(const QString& sn)
{
    LoginInfo info;
    info.snCode = sn;
    info.loginDate = QDate(2026, 12, 17);
    info.reserved = QStringLiteral("bench 3");
    return loginPayload(info);
}

// A records message: 03 00, 20 zero bytes, the record count, the JSON array.
QByteArray recordsPayload(const QByteArray& json)
{
    QByteArray p;
    p.append(char(0x03)).append(char(0x00)).append(20, '\0').append(char(1));
    return p + json;
}

QByteArray recordJson(const QString& id, int padding)
{
    QJsonObject sample{{"SampleNumber", "S-17"}, {"Name", QString(padding, 'x')}, {"PetGender", 3}};
    QJsonObject item{{"ItemAbbr", "PT"}, {"Result", "12.3"}, {"Tagging", -1.5}};
    QJsonObject record{{"RecordID", id}, {"SampleInfo", sample}, {"ResultParameters", QJsonArray{item}}};
    return QJsonDocument(QJsonArray{record}).toJson(QJsonDocument::Compact);
}

} // namespace

class TestHubSim : public QObject
{
    Q_OBJECT

    std::unique_ptr<PlexaObj> m_codec;

private slots:
    void initTestCase()
    {
        qputenv("TZ", "UTC"); // the record request's time is local
        tzset();
        QVERIFY2(QFile::exists(QStringLiteral(TQ_HUBSIM)), TQ_HUBSIM);
        QDir().mkpath(QFileInfo(AppPaths::settingsFile()).absolutePath());
        QSettings s(AppPaths::settingsFile(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Plexa/ScrambleByte"), kKey);
        s.sync();
        spdlog_init();
        m_codec = std::make_unique<PlexaObj>();
        QCOMPARE(int(m_codec->scrambleByte()), kKey);
    }
    void cleanupTestCase()
    {
        m_codec.reset();
        spdlog_deinit();
    }

    // A sound datagram gives the hub's address and TCP port (46 payload
    // bytes: 18 + 46 on the wire); a damaged head is refused, a damaged CRC
    // is seen as one (whether the address is still taken is the reader's
    // rule, not the simulator's).
    void discovery_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("status"); // -1: not checked
        QTest::addColumn<bool>("crcValid");
        QTest::newRow("sound") << "none" << int(Discovery::Ok) << true;
        QTest::newRow("bad CRC") << "crc" << -1 << false;
        QTest::newRow("bad head") << "head" << int(Discovery::InvalidHeader) << false;
    }
    void discovery()
    {
        QFETCH(QString, damage);
        QFETCH(int, status);
        QFETCH(bool, crcValid);
        QUdpSocket udp;
        QVERIFY(udp.bind(QHostAddress(QHostAddress::LocalHost), 0));
        HubSim hub(kKey);
        QVERIFY(hub.start({"--discovery-port", QString::number(udp.localPort()), "--discovery-interval", "100",
                           "--discovery-damage", damage}));
        QTRY_VERIFY_WITH_TIMEOUT(udp.hasPendingDatagrams(), kWait);
        QByteArray datagram(int(udp.pendingDatagramSize()), '\0');
        udp.readDatagram(datagram.data(), datagram.size());
        QCOMPARE(datagram.size(), 64);
        const Discovery d = parseDiscovery(*m_codec, datagram);
        QCOMPARE(d.crcValid, crcValid);
        if (status >= 0)
            QCOMPARE(int(d.status), status);
        if (d.ok()) {
            QCOMPARE(d.ip, QStringLiteral("127.0.0.1"));
            QCOMPARE(int(d.port), hub.port());
        }
    }

    // Log-in reply: 01, two bytes, TcpCycle (high byte first), KeepTime. A
    // status gets 02 and the result set by option or command.
    void loginAndStatus()
    {
        HubSim hub(kKey);
        QVERIFY(hub.start({"--tcp-cycle", "300", "--keep-time", "25"}));
        Link link(*m_codec);
        QVERIFY(link.open(hub.port()));
        QTRY_COMPARE_WITH_TIMEOUT(hub.events("connected").size(), 1, kWait);

        const QByteArray login = loginOf(QStringLiteral("TQ3102612001"));
        QCOMPARE(login.size(), 43);
        link.send(login);
        QTRY_COMPARE_WITH_TIMEOUT(link.frames(kCmdLogin).size(), 1, kWait);
        const auto reply = parseLoginReply(link.frames(kCmdLogin).first());
        QVERIFY(reply);
        QCOMPARE(int(reply->tcpCycle), 300);
        QCOMPARE(int(reply->keepTime), 25);
        const QJsonObject seen = hub.events("frame").first();
        QCOMPARE(seen.value("cmd").toInt(), 1);
        QCOMPARE(seen.value("payload_hex").toString().toLatin1(), login.toHex());

        link.send(statusPayload(2));
        QTRY_COMPARE_WITH_TIMEOUT(link.frames(kCmdStatus).size(), 1, kWait);
        QCOMPARE(parseResultByte(link.frames(kCmdStatus).at(0)), std::optional<quint8>(0));
        hub.command("status-result 4");
        QTRY_VERIFY_WITH_TIMEOUT(hub.done("status-result 4"), kWait);
        link.send(statusPayload(1));
        QTRY_COMPARE_WITH_TIMEOUT(link.frames(kCmdStatus).size(), 2, kWait);
        QCOMPARE(parseResultByte(link.frames(kCmdStatus).at(1)), std::optional<quint8>(4));
        QCOMPARE(link.frames(-1).size(), 3);
    }

    // 1100 bytes of records go out as frames of 1024 and 76 bytes, numbered
    // 1 and 2 of 2; the hub joins them and acknowledges once, after both.
    void twoFrameRecordIsJoinedAndAcknowledgedOnce()
    {
        HubSim hub(kKey);
        QVERIFY(hub.start({}));
        Link link(*m_codec);
        QVERIFY(link.open(hub.port()));
        const QByteArray json = recordJson(QStringLiteral("41"), 1100 - 23 - recordJson("41", 0).size());
        const QByteArray payload = recordsPayload(json);
        QCOMPARE(payload.size(), 1100);
        link.send(payload);
        link.send(statusPayload(1)); // its reply comes after any for the record
        QTRY_COMPARE_WITH_TIMEOUT(link.frames(kCmdStatus).size(), 1, kWait);
        const QList<QByteArray> got = link.frames(-1);
        QCOMPARE(got.size(), 2);
        QCOMPARE(got.at(0), QByteArray::fromHex("0300"));

        const QList<QJsonObject> frames = hub.events("frame");
        QCOMPARE(frames.size(), 3);
        for (int k = 0; k < 2; ++k) {
            QCOMPARE(frames.at(k).value("frame_count").toInt(), 2);
            QCOMPARE(frames.at(k).value("frame_no").toInt(), k + 1);
            QCOMPARE(frames.at(k).value("length").toInt(), k == 0 ? 1024 : 76);
        }
        const QList<QJsonObject> records = hub.events("record");
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.at(0).value("frame_count").toInt(), 2);
        QCOMPARE(records.at(0).value("record_count").toInt(), 1);
        QCOMPARE(records.at(0).value("payload_hex").toString().toLatin1(), payload.toHex());
        QCOMPARE(records.at(0).value("json").toArray(), QJsonDocument::fromJson(json).array());
        QCOMPARE(records.at(0).value("json").toArray().at(0).toObject().value("RecordID").toString(),
                 QStringLiteral("41"));
    }

    // Three record messages, each followed by a status whose reply closes
    // the round: the acknowledgements' result bytes in order.
    void refusalPolicy_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QList<int>>("results");
        QTest::newRow("always ack") << QStringList{} << QByteArray() << QList<int>{0, 0, 0};
        QTest::newRow("refuse next 2") << QStringList{} << QByteArray("refuse 2") << QList<int>{7, 7, 0};
        QTest::newRow("refuse all") << QStringList{"--policy", "refuse-all"} << QByteArray() << QList<int>{7, 7, 7};
        QTest::newRow("silent") << QStringList{} << QByteArray("policy silent") << QList<int>{};
    }
    void refusalPolicy()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, command);
        QFETCH(QList<int>, results);
        HubSim hub(kKey);
        QVERIFY(hub.start(args + QStringList{"--refuse-result", "7"}));
        if (!command.isEmpty()) {
            hub.command(command);
            QTRY_VERIFY_WITH_TIMEOUT(hub.done(QString::fromLatin1(command)), kWait);
        }
        Link link(*m_codec);
        QVERIFY(link.open(hub.port()));
        for (int i = 0; i < 3; ++i) {
            link.send(recordsPayload(recordJson(QString::number(i), 10)));
            link.send(statusPayload(1));
        }
        QTRY_COMPARE_WITH_TIMEOUT(link.frames(kCmdStatus).size(), 3, kWait);
        QList<int> got;
        for (const QByteArray& p : link.frames(kCmdRecords))
            got << int(*parseResultByte(p));
        QCOMPARE(got, results);
        QCOMPARE(hub.events("record").size(), 3);
    }

    // 82, a byte, and the 14 digits of the start time.
    void recordRequest()
    {
        HubSim hub(kKey);
        QVERIFY(hub.start({}));
        Link link(*m_codec);
        QVERIFY(link.open(hub.port()));
        QTRY_COMPARE_WITH_TIMEOUT(hub.events("connected").size(), 1, kWait);
        hub.command("request 20261217093005");
        QTRY_COMPARE_WITH_TIMEOUT(link.frames(kCmdRecordRequest).size(), 1, kWait);
        const QByteArray p = link.frames(kCmdRecordRequest).first();
        QCOMPARE(p.size(), 16);
        QCOMPARE(p.mid(2), QByteArray("20261217093005"));
        const auto request = parseRecordRequest(p);
        QVERIFY(request);
        QCOMPARE(request->time, QDateTime(QDate(2026, 12, 17), QTime(9, 30, 5)));
    }

    // Each damage as the instrument's receive step meets it; the frame is the
    // status reply 02 00 (20 bytes on the wire).
    void damagedFrames_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<int>("taken");
        QTest::addColumn<int>("noHead");
        QTest::addColumn<int>("beforeHead");
        QTest::addColumn<bool>("invalidHeader");
        QTest::addColumn<bool>("crcError");
        QTest::newRow("bad CRC") << QByteArray("crc") << 0 << 0 << 0 << false << true;
        QTest::newRow("bad head") << QByteArray("head") << 0 << 20 << 0 << false << false;
        QTest::newRow("oversize length") << QByteArray("oversize") << 0 << 0 << 0 << true << false;
        QTest::newRow("junk before") << QByteArray("junk") << 1 << 0 << 5 << false << false;
        QTest::newRow("split in two") << QByteArray("split") << 1 << 0 << 0 << false << false;
    }
    void damagedFrames()
    {
        QFETCH(QByteArray, kind);
        QFETCH(int, taken);
        QFETCH(int, noHead);
        QFETCH(int, beforeHead);
        QFETCH(bool, invalidHeader);
        QFETCH(bool, crcError);
        HubSim hub(kKey);
        QVERIFY(hub.start({}));
        Link link(*m_codec);
        QVERIFY(link.open(hub.port()));
        QTRY_COMPARE_WITH_TIMEOUT(hub.events("connected").size(), 1, kWait);
        hub.command("damage " + kind);
        QTRY_VERIFY_WITH_TIMEOUT(hub.done(QString::fromLatin1("damage " + kind)), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(link.frames(-1).size() == taken && link.totals().droppedNoHead == noHead
                                     && link.totals().droppedBeforeHead == beforeHead
                                     && link.totals().invalidHeader == invalidHeader
                                     && link.totals().crcError == crcError,
                                 kWait);
        for (const QByteArray& p : link.frames(-1))
            QCOMPARE(p, QByteArray::fromHex("0200"));
    }

    // Gone silent, a status gets no reply; answering again, it does; a drop
    // closes the link.
    void silenceAndDrop()
    {
        HubSim hub(kKey);
        QVERIFY(hub.start({}));
        Link link(*m_codec);
        QVERIFY(link.open(hub.port()));
        hub.command("silent on");
        QTRY_VERIFY_WITH_TIMEOUT(hub.done("silent on"), kWait);
        link.send(statusPayload(1));
        QTRY_COMPARE_WITH_TIMEOUT(hub.events("frame").size(), 1, kWait);
        hub.command("silent off");
        hub.command("status-result 6"); // tells this reply from one to the first status
        QTRY_VERIFY_WITH_TIMEOUT(hub.done("status-result 6"), kWait);
        link.send(statusPayload(3));
        QTRY_VERIFY_WITH_TIMEOUT(link.frames(kCmdStatus).contains(QByteArray::fromHex("0206")), kWait);
        QCOMPARE(link.frames(-1), QList<QByteArray>{QByteArray::fromHex("0206")});

        hub.command("drop");
        QTRY_COMPARE_WITH_TIMEOUT(link.socket().state(), QAbstractSocket::UnconnectedState, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(hub.events("disconnected").size(), 1, kWait);
    }
};

TQ_TEST_MAIN(TestHubSim)
#include "tst_hubsim.moc"
