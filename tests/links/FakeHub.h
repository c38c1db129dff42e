#pragma once

// A fake data hub for the link tests, in the test's thread on 127.0.0.1: a
// TCP server that reads the instrument's frames by hand, frames built by
// hand as the hub sends them, discovery datagrams, and a link worker on a
// hub thread of its own wired as the controller wires it. The watchdog, the
// read poll, the heartbeat's second and the pauses run scaled down.

#include "TestSupport.h"

#include "Plexa/Thread/logininfo.h"
#include "Plexa/Thread/plexaobj.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUdpSocket>

#include <functional>
#include <memory>

namespace fakehub {

constexpr quint8 kKey = 0x3C;   // ScrambleByte of the test's settings file
constexpr int kUnit = 60;       // ms for one second of the hub's TcpCycle
// For 10000 ms. A link that is not answered its log-in within two periods
// is dropped, and the fake hub answers on the test's thread: the periods are
// long enough for a slow test thread.
constexpr int kWatchdog = 300;
constexpr int kWait = 15000;

inline PlexaObj::Timings scaledTimings()
{
    PlexaObj::Timings t;
    t.watchdogMs = kWatchdog;
    t.readPollMs = 10;
    t.heartbeatUnitMs = kUnit;
    t.framePauseMs = 5;
    t.resetPauseMs = 25;
    t.connectWaitMs = 3000;
    return t;
}

// CRC-16/MODBUS bit by bit: reflected 0x8005 (0xA001), initial 0xFFFF.
inline quint16 refCrc(const QByteArray& data)
{
    quint16 crc = 0xFFFF;
    for (char c : data) {
        crc ^= quint8(c);
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

inline QByteArray xorWith(QByteArray data)
{
    for (char& c : data)
        c = char(quint8(c) ^ kKey);
    return data;
}

inline QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

// A frame as the hub sends it; crcDelta spoils the CRC.
inline QByteArray hubFrame(const QByteArray& plain, int crcDelta = 0)
{
    const QByteArray body = xorWith(plain);
    QByteArray f = bytes({0x7E, 0x7A});
    f.append(8, char(0x22));
    f.append(bytes({0, 1, 0, 1, body.size() >> 8, body.size() & 0xFF}));
    f.append(body);
    const quint16 crc = quint16(refCrc(body) + crcDelta);
    f.append(char(crc >> 8)).append(char(crc & 0xFF));
    return f;
}

inline QByteArray loginReply(int tcpCycle, int keepTime)
{
    return hubFrame(bytes({0x01, 0, 0, tcpCycle >> 8, tcpCycle & 0xFF, keepTime}));
}

inline QByteArray discovery(int port, int crcDelta = 0)
{
    QByteArray p(40, 'h');
    p.append(bytes({127, 0, 0, 1, port >> 8, port & 0xFF}));
    return hubFrame(p, crcDelta);
}

// A frame the instrument sent, read by hand.
struct SentFrame
{
    int count = 0;
    int number = 0;
    QByteArray payload; // unscrambled
    bool crcOk = false;
};

// One connection of the instrument to the fake hub.
struct HubLink
{
    QPointer<QTcpSocket> socket;
    QByteArray buffer;
    QList<SentFrame> frames;
    bool closed = false;
    // Called for each frame as it is read: a test's answering hub.
    std::function<void(HubLink&, const SentFrame&)> onFrame;

    void read()
    {
        if (socket)
            buffer += socket->readAll();
        while (buffer.size() >= 18) {
            const int len = (quint8(buffer.at(14)) << 8) | quint8(buffer.at(15));
            if (buffer.size() < len + 18)
                return;
            SentFrame f;
            f.count = (quint8(buffer.at(10)) << 8) | quint8(buffer.at(11));
            f.number = (quint8(buffer.at(12)) << 8) | quint8(buffer.at(13));
            const QByteArray body = buffer.mid(16, len);
            const quint16 crc = quint16((quint8(buffer.at(16 + len)) << 8) | quint8(buffer.at(17 + len)));
            f.crcOk = buffer.startsWith(bytes({0x7E, 0x7A})) && crc == refCrc(body);
            f.payload = xorWith(body);
            frames << f;
            buffer.remove(0, len + 18);
            if (onFrame)
                onFrame(*this, f);
        }
    }
    int countOf(int command) const
    {
        int n = 0;
        for (const SentFrame& f : frames)
            n += (!f.payload.isEmpty() && quint8(f.payload.at(0)) == command) ? 1 : 0;
        return n;
    }
    void send(const QByteArray& data)
    {
        if (socket)
            socket->write(data);
    }
};

// The hub's TCP side on 127.0.0.1, in the test's thread.
class FakeHub : public QObject
{
public:
    FakeHub()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                auto link = std::make_shared<HubLink>();
                link->socket = s;
                link->onFrame = onFrame;
                connect(s, &QTcpSocket::readyRead, this, [link] { link->read(); });
                connect(s, &QTcpSocket::disconnected, this, [link] { link->closed = true; });
                m_links << link;
            }
        });
    }
    // Given to each new connection before its first frame is read.
    std::function<void(HubLink&, const SentFrame&)> onFrame;

    int port() const { return m_server.serverPort(); }
    int connections() const { return m_links.size(); }
    HubLink& link(int i) { return *m_links.at(i); }
    HubLink& last() { return *m_links.last(); }
    void closeAll()
    {
        for (auto& l : m_links)
            if (l->socket)
                l->socket->close();
    }

private:
    QTcpServer m_server;
    QList<std::shared_ptr<HubLink>> m_links;
};

inline int freeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
    return probe.localPort();
}

inline void sendDatagram(const QByteArray& data, int port)
{
    QUdpSocket s;
    s.writeDatagram(data, QHostAddress::LocalHost, quint16(port));
    s.waitForBytesWritten(1000);
}

// Messages the instrument wrote (sent) or frames it took in (received) since
// the log offset whose first byte is the command: each frame is logged on
// the hub thread before it is written and before it is dispatched, so the
// count does not depend on the hub having read its socket yet.
inline int loggedFrames(int logFrom, const char* direction, int command)
{
    const QString log = tqtest::logText(QStringLiteral("plexa")).mid(logFrom);
    const QRegularExpression re(QStringLiteral("%1: size:\\d+ cmd:0x%2(?![0-9a-f])")
                                    .arg(QLatin1String(direction))
                                    .arg(command, 0, 16));
    int n = 0;
    for (auto it = re.globalMatch(log); it.hasNext(); it.next())
        ++n;
    return n;
}
inline int sentSince(int logFrom, int command) { return loggedFrames(logFrom, "TcpSend", command); }
inline int receivedSince(int logFrom, int command) { return loggedFrames(logFrom, "TcpRec", command); }

// Waits until the worker's watchdog or heartbeat (count) has ticked n more
// times: what the worker was going to do before those ticks is done, so a
// check that something did not happen waits on the worker's own clock, not
// on the wall. The hub then takes in what reached its sockets.
inline bool ticked(const PlexaObj& worker, int (PlexaObj::*count)() const, int n = 2)
{
    const int from = (worker.*count)();
    const bool ok = QTest::qWaitFor([&] { return (worker.*count)() >= from + n; }, kWait);
    QCoreApplication::processEvents();
    return ok;
}

// A worker on a hub thread of its own, wired as the controller wires it.
class Link
{
public:
    Link(bool autoMode, const QString& ip, int port, int udpPort = 0,
         const PlexaObj::Timings& timings = scaledTimings())
    {
        worker = std::make_unique<PlexaObj>();
        worker->setTimings(timings);
        worker->setUdpPort(udpPort ? udpPort : freeUdpPort());
        worker->setLoginInfo(LoginInfo{"TQ3100042", QDate(2026, 3, 4), "R"});
        worker->setTcpInfo(autoMode, ip, port);
        QObject::connect(&thread, &QThread::started, worker.get(), &PlexaObj::startThread);
        worker->moveToThread(&thread);
        thread.start();
    }
    ~Link()
    {
        thread.quit();
        thread.wait();
    }
    QThread thread;
    std::unique_ptr<PlexaObj> worker;
};

} // namespace fakehub
