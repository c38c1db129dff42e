#include "Plexa/Thread/plexaobj.h"

#include "Config/Config.h"
#include "Config/AppPaths.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Global/testvarsingleton.h"
#include "Plexa/Thread/plexaframe.h"
#include "log/Log.h"

#include <QDateTime>
#include <QEventLoop>
#include <QMutexLocker>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>
#include <array>
#include <limits>

namespace {

// The two byte tables of the table-driven Modbus CRC (reflected 0x8005):
// one step per input byte, high and low byte of the register apart.
struct CrcTables
{
    std::array<quint8, 256> hi{};
    std::array<quint8, 256> lo{};
};

constexpr CrcTables makeCrcTables()
{
    CrcTables t;
    for (int i = 0; i < 256; ++i) {
        quint16 r = quint16(i);
        for (int bit = 0; bit < 8; ++bit)
            r = (r & 1) ? quint16((r >> 1) ^ 0xA001) : quint16(r >> 1);
        t.hi[size_t(i)] = quint8(r >> 8);
        t.lo[size_t(i)] = quint8(r & 0xFF);
    }
    return t;
}

constexpr CrcTables kCrc = makeCrcTables();

void putBigEndian(char* out, quint64 value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) {
        out[i] = char(value & 0xFF);
        value >>= 8;
    }
}

QString cmdHex(int command)
{
    return QString::number(quint8(command), 16);
}

// The command code of a built frame, for the log: the first payload byte
// unscrambled. Frames after the first of a long message carry none.
int frameCommand(const QByteArray& frame, quint8 key)
{
    if (frame.size() <= plexaframe::kHeaderSize + plexaframe::kCrcSize)
        return -1;
    return quint8(frame.at(plexaframe::kHeaderSize)) ^ key;
}

} // namespace

PlexaObj::PlexaObj(QObject* parent)
    : QObject(parent)
    , m_scrambleByte(plexaframe::scrambleByteSetting())
{
}

QByteArray PlexaObj::packetCmd(char* payload, int len, int frameCount, int frameNo)
{
    if (len < 0)
        len = 0;
    encryption(payload, len);
    const quint64 ms = quint64(QDateTime::currentMSecsSinceEpoch());
    const quint16 crc = CRC16(payload, ushort(len));

    QByteArray frame(len + plexaframe::kHeaderSize + plexaframe::kCrcSize, '\0');
    char* p = frame.data();
    p[0] = char(0x7E);
    p[1] = char(0x7A);
    putBigEndian(p + 2, ms, 8);
    putBigEndian(p + 10, quint16(frameCount), 2);
    putBigEndian(p + 12, quint16(frameNo), 2);
    putBigEndian(p + 14, quint16(len), 2);
    if (len > 0)
        memcpy(p + plexaframe::kHeaderSize, payload, size_t(len));
    putBigEndian(p + plexaframe::kHeaderSize + len, crc, 2);
    return frame;
}

quint16 PlexaObj::CRC16(const char* data, ushort len)
{
    quint8 hi = 0xFF;
    quint8 lo = 0xFF;
    for (ushort i = 0; i < len; ++i) {
        const quint8 index = quint8(lo ^ quint8(data[i]));
        lo = quint8(hi ^ kCrc.lo[index]);
        hi = kCrc.hi[index];
    }
    return quint16((hi << 8) | lo);
}

void PlexaObj::encryption(char* data, int len)
{
    for (int i = 0; i < len; ++i)
        data[i] = char(quint8(data[i]) ^ m_scrambleByte);
}

bool PlexaObj::isCmdValid(char* frame, int& len)
{
    const auto* b = reinterpret_cast<const uchar*>(frame);
    len = (b[14] << 8) | b[15];
    if (b[0] == 0x7E && b[1] == 0x7A && len <= plexaframe::kMaxPayload)
        return true;
    LOG_INFO("plexa", QStringLiteral("Tag:") + QString::number((b[0] << 8) | b[1], 16));
    LOG_INFO("plexa", QStringLiteral("PackLength:") + QString::number(len));
    return false;
}

bool PlexaObj::checkCRC16(char* payload, int n)
{
    if (n < plexaframe::kCrcSize)
        return false;
    const int len = n - plexaframe::kCrcSize;
    const auto* b = reinterpret_cast<const uchar*>(payload);
    const quint16 received = quint16((b[len] << 8) | b[len + 1]);
    const quint16 computed = CRC16(payload, ushort(len));
    if (received == computed)
        return true;
    LOG_INFO("plexa", QStringLiteral("recCRC:0x") + QString::number(received, 16));
    LOG_INFO("plexa", QStringLiteral("calcCRC:0x") + QString::number(computed, 16));
    return false;
}

QString PlexaObj::arrayToIp(uchar* bytes)
{
    return QStringLiteral("%1.%2.%3.%4").arg(bytes[0]).arg(bytes[1]).arg(bytes[2]).arg(bytes[3]);
}

// ---- set-up from other threads -------------------------------------------

void PlexaObj::setLoginInfo(LoginInfo info)
{
    loginInfo = std::move(info);
}

void PlexaObj::setTcpInfo(bool type, QString ip, int port)
{
    LOG_INFO("plexa", QStringLiteral("Plexa set tcp info type:%1 ip:%2 port:%3").arg(type ? 1 : 0).arg(ip).arg(port));
    autoMode = type;
    if (autoMode)
        return;
    {
        QMutexLocker lock(&tcpInfoMutex);
        serverIp = ip;
        serverPort = port;
    }
    LOG_INFO("plexa", QStringLiteral("Plexa Manu ip:%1 port:%2").arg(ip).arg(port));
}

void PlexaObj::resetTcpInfo(bool type, QString ip, int port)
{
    LOG_INFO("plexa", QStringLiteral("Plexa reset tcp info type:%1 ip:%2 port:%3").arg(type ? 1 : 0).arg(ip).arg(port));
    emit sigResetTcpInfo(type, ip, port);
}

void PlexaObj::getTcpInfo(QString& ip, int& port)
{
    QMutexLocker lock(&tcpInfoMutex);
    if (connected) {
        ip = serverIp;
        port = serverPort;
    } else {
        ip.clear();
    }
}

void PlexaObj::uploadResult(Reports list)
{
    {
        QMutexLocker lock(&uploadMutex);
        uploadEndPending = true;
        // Behind those still waiting: a report handed over while others wait
        // for their turn does not push them out unmarked. One handed over
        // again while it waits (a manual upload, a record request) stays
        // queued once.
        for (const QSharedPointer<TestReport>& r : qAsConst(list)) {
            if (r && !isWaiting(r->id))
                allUploadResultList.append(r);
        }
    }
    emit sigUploadResult();
}

// Under uploadMutex.
bool PlexaObj::isWaiting(long id) const
{
    auto sameRow = [id](const QSharedPointer<TestReport>& q) { return q->id == id; };
    return std::any_of(allUploadResultList.cbegin(), allUploadResultList.cend(), sameRow)
        || std::any_of(pendingReports.cbegin(), pendingReports.cend(), sameRow);
}

void PlexaObj::clearPending()
{
    QMutexLocker lock(&uploadMutex);
    pendingReports.clear();
}

// ---- hub thread ----------------------------------------------------------

void PlexaObj::startThread()
{
    LOG_INFO("plexa", QStringLiteral("Plexa start Thread"));
    udpInit();
    tcpInit();
    connect(this, &PlexaObj::sigResetTcpInfo, this, &PlexaObj::slotResetTcpInfo);
    connect(this, &PlexaObj::sigTcpConnect, this, &PlexaObj::slotTcpConnect);
    connect(this, &PlexaObj::sigTcpSend, this, &PlexaObj::slotTcpSend);
    connect(this, &PlexaObj::sigUploadResult, this, &PlexaObj::slotUploadResult);
    connect(this, &PlexaObj::sigGetRecord, this, &PlexaObj::slotGetRecord);
    connect(this, &PlexaObj::sigSendSingleRecord, this, &PlexaObj::slotSendSingleRecord);

    // Ends when the thread is told to quit; the tear-down then runs here,
    // before the thread ends.
    QEventLoop loop;
    loop.exec();

    // Links made above go, so a restarted thread does not link them twice.
    disconnect(this, &PlexaObj::sigResetTcpInfo, this, &PlexaObj::slotResetTcpInfo);
    disconnect(this, &PlexaObj::sigTcpConnect, this, &PlexaObj::slotTcpConnect);
    disconnect(this, &PlexaObj::sigTcpSend, this, &PlexaObj::slotTcpSend);
    disconnect(this, &PlexaObj::sigUploadResult, this, &PlexaObj::slotUploadResult);
    disconnect(this, &PlexaObj::sigGetRecord, this, &PlexaObj::slotGetRecord);
    disconnect(this, &PlexaObj::sigSendSingleRecord, this, &PlexaObj::slotSendSingleRecord);
    finishThread();
}

void PlexaObj::pause(int ms)
{
    Config::msSleep(unsigned(qMax(ms, 0)));
}

void PlexaObj::setConnected(bool value)
{
    QMutexLocker lock(&tcpInfoMutex);
    connected = value;
}

void PlexaObj::udpInit()
{
    LOG_INFO("plexa", QStringLiteral("udpInit"));
    if (!autoMode) {
        LOG_INFO("plexa", QStringLiteral("Plexa start manu connect"));
        return;
    }
    if (!udpSocket) {
        LOG_INFO("plexa", QStringLiteral("Plexa start udp connect"));
        udpSocket = new QUdpSocket;
        connect(udpSocket, &QUdpSocket::readyRead, this, &PlexaObj::udpReceived);
    }
    bindUdp();
}

// The port can be held for a while by another program (an old copy still
// shutting down after a restart): the bind is tried again at every watchdog
// tick and every reset to automatic mode until it holds. A kind of failure
// is logged once, not at every try.
void PlexaObj::bindUdp()
{
    if (!udpSocket || udpSocket->state() == QAbstractSocket::BoundState)
        return;
    if (udpSocket->bind(QHostAddress::Any, quint16(udpPort))) {
        if (!udpBindFailures.isEmpty())
            LOG_INFO("plexa", QStringLiteral("Plexa udp bound port:%1").arg(udpPort));
        udpBindFailures.clear();
        return;
    }
    const int kind = int(udpSocket->error());
    if (udpBindFailures.contains(kind))
        return;
    udpBindFailures.insert(kind);
    LOG_INFO("plexa", QStringLiteral("Plexa udp bind failed port:%1 error:%2 %3")
                          .arg(udpPort)
                          .arg(kind)
                          .arg(udpSocket->errorString()));
}

void PlexaObj::udpUnInit()
{
    LOG_INFO("plexa", QStringLiteral("udpUnInit"));
    if (!udpSocket)
        return;
    udpSocket->close();
    delete udpSocket;
    udpSocket = nullptr;
    udpBindFailures.clear();
}

// Only a datagram whose head, length and CRC are right moves the link to a
// new hub; every datagram pending is read, a bad one is logged and skipped
// (one left unread would hold back the socket's next readyRead).
void PlexaObj::udpReceived()
{
    while (udpSocket && udpSocket->hasPendingDatagrams()) {
        QByteArray datagram(int(qMax<qint64>(udpSocket->pendingDatagramSize(), 0)), '\0');
        const qint64 n = udpSocket->readDatagram(datagram.data(), datagram.size());
        datagram.resize(int(qMax<qint64>(n, 0)));
        const plexaframe::Discovery d = plexaframe::parseDiscovery(*this, datagram);
        if (!d.ok()) {
            LOG_INFO("plexa", QStringLiteral("invalid UDP frame size:%1 status:%2").arg(d.size).arg(int(d.status)));
            continue;
        }
        QString oldIp;
        int oldPort = 0;
        {
            QMutexLocker lock(&tcpInfoMutex);
            oldIp = serverIp;
            oldPort = serverPort;
            serverIp = d.ip;
            serverPort = d.port;
        }
        if (oldIp != d.ip || oldPort != d.port)
            LOG_INFO("plexa", QStringLiteral("Plexa server address %1:%2 -> %3:%4")
                                  .arg(oldIp.isEmpty() ? QStringLiteral("none") : oldIp)
                                  .arg(oldPort)
                                  .arg(d.ip)
                                  .arg(d.port));
    }
}

void PlexaObj::tcpInit()
{
    LOG_INFO("plexa", QStringLiteral("tcpInit"));
    setConnected(false);
    tcpSocket = new QTcpSocket;
    connect(tcpSocket, &QTcpSocket::connected, this, &PlexaObj::tcpConnectedSlot);
    connect(tcpSocket, &QTcpSocket::disconnected, this, &PlexaObj::tcpDisconnectedSlot);
    connect(tcpSocket, &QAbstractSocket::errorOccurred, this, &PlexaObj::tcpsocketErrorSlot);
    readTimer = new QTimer;
    connect(readTimer, &QTimer::timeout, this, &PlexaObj::slotReadTcp);
    reconnectTimer = new QTimer;
    connect(reconnectTimer, &QTimer::timeout, this, &PlexaObj::connectTimeout);
    reconnectTimer->start(m_timings.watchdogMs);
}

void PlexaObj::tcpUnInit()
{
    LOG_INFO("plexa", QStringLiteral("tcpUnInit"));
    if (tcpSocket) {
        tcpSocket->disconnect(this);
        tcpSocket->close();
        tcpSocket->deleteLater();
    }
    for (QTimer* t : {readTimer, reconnectTimer, heartbeatTimer}) {
        if (t) {
            t->stop();
            delete t;
        }
    }
    tcpSocket = nullptr;
    readTimer = nullptr;
    reconnectTimer = nullptr;
    heartbeatTimer = nullptr;
    setConnected(false);
}

void PlexaObj::finishThread()
{
    LOG_INFO("plexa", QStringLiteral("Plexa finish Thread"));
    udpUnInit();
    tcpUnInit();
}

void PlexaObj::connectTimeout()
{
    if (autoMode)
        bindUdp();
    QString ip;
    int port = 0;
    bool up = false;
    {
        QMutexLocker lock(&tcpInfoMutex);
        ip = serverIp;
        port = serverPort;
        up = connected;
    }
    if (!ip.isEmpty() && !up)
        emit sigTcpConnect(ip, port);
    // Connected but never answered the log-in: the heartbeat only starts
    // with the reply, so nothing else would ever end such a link. After two
    // whole watchdog periods without it the link is made afresh.
    if (up && !loggedIn && ++loginWaitTicks >= 3) {
        LOG_INFO("plexa", QStringLiteral("Plexa login reply timeout disconnectFromHost"));
        loginWaitTicks = 0;
        if (tcpSocket)
            tcpSocket->disconnectFromHost();
    }
    ++m_watchdogTicks;
}

void PlexaObj::slotTcpConnect(QString ip, int port)
{
    if (connected || !tcpSocket)
        return;
    LOG_INFO("plexa", QStringLiteral("Plexa connect ip:") + ip);
    LOG_INFO("plexa", QStringLiteral("Plexa connect port:") + QString::number(port));
    // A socket still closing from the last link starts afresh.
    if (tcpSocket->state() != QAbstractSocket::UnconnectedState)
        tcpSocket->abort();
    tcpSocket->connectToHost(ip, quint16(port), QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    if (tcpSocket->waitForConnected(m_timings.connectWaitMs) && connected) {
        emit sigTcpConnected(true);
        login();
        return;
    }
    emit sigTcpConnected(false);
    LOG_INFO("plexa", QStringLiteral("Plexa connect faild:") + tcpSocket->errorString());
    tcpSocket->abort();
}

void PlexaObj::tcpConnectedSlot()
{
    LOG_INFO("plexa", QStringLiteral("Tcp Connected"));
    loggedIn = false;
    loginWaitTicks = 0;
    // Nothing of the last connection's stream or exchange carries over.
    recvBuffer.clear();
    receivedBytes = 0;
    awaitedCommand = 0;
    heartbeatDeferred = false;
    setConnected(true);
    readTimer->start(m_timings.readPollMs);
}

void PlexaObj::tcpDisconnectedSlot()
{
    LOG_INFO("plexa", QStringLiteral("Tcp Disconnect"));
    linkDown();
}

void PlexaObj::tcpsocketErrorSlot(QAbstractSocket::SocketError error)
{
    LOG_INFO("plexa", QStringLiteral("Tcp SocketError:") + QString::number(int(error)));
    linkDown();
}

void PlexaObj::linkDown()
{
    setConnected(false);
    loggedIn = false;
    if (heartbeatTimer) {
        missedBeats = 0;
        heartbeatTimer->stop();
    }
    if (readTimer)
        readTimer->stop();
    awaitedCommand = 0;
    heartbeatDeferred = false;
    // No report counts as sent for a record the hub did not acknowledge; it
    // goes out again once the hub has answered the next log-in.
    requeuePending();
}

void PlexaObj::requeuePending()
{
    if (pendingReports.isEmpty())
        return;
    QMutexLocker lock(&uploadMutex);
    for (int i = pendingReports.size() - 1; i >= 0; --i)
        allUploadResultList.prepend(pendingReports.at(i));
    pendingReports.clear();
}

void PlexaObj::login()
{
    QByteArray payload = plexaframe::loginPayload(loginInfo);
    const QByteArray frame = packetCmd(payload.data(), payload.size(), 1, 1);
    LOG_INFO("plexa", QStringLiteral("Send Cmd:0x0") + cmdHex(plexaframe::kCmdLogin));
    emit sigTcpSend({frame}, false);
}

void PlexaObj::sendStatusCmd()
{
    QByteArray payload = plexaframe::statusPayload(TestVarSingleton::getInstance()->devState.load());
    const QByteArray frame = packetCmd(payload.data(), payload.size(), 1, 1);
    LOG_INFO("plexa", QStringLiteral("Send Cmd:0x0") + cmdHex(plexaframe::kCmdStatus));
    emit sigTcpSend({frame}, true);
}

void PlexaObj::slotTcpSend(QByteArrayList sendDataList, bool bWait)
{
    if (sendDataList.isEmpty() || !connected)
        return;
    // A message without reply (the log-in, the answer to a record request)
    // leaves the awaited reply as it is. One that awaits a reply awaits it
    // from the start, so no heartbeat goes between its frames, but only
    // frames that reach the instrument after its last frame can answer it.
    if (bWait) {
        awaitedCommand = frameCommand(sendDataList.first(), m_scrambleByte);
        answersFrom = std::numeric_limits<quint64>::max();
    }
    for (int i = 0; i < sendDataList.size(); ++i) {
        const QByteArray& frame = sendDataList.at(i);
        // The link can drop during a pause; the rest of the message goes.
        if (!tcpSocket || !connected)
            return;
        const int cmd = frameCommand(frame, m_scrambleByte);
        LOG_INFO("plexa", QStringLiteral("TcpSend: size:%1 cmd:0x%2")
                              .arg(frame.size())
                              .arg(cmd < 0 ? QStringLiteral("-") : cmdHex(cmd)));
        const qint64 written = tcpSocket->write(frame);
        if (written != frame.size())
            LOG_INFO("plexa", QStringLiteral("TcpSend error sLen:%1 cmd array len:%2").arg(written).arg(frame.size()));
        if (bWait && i == sendDataList.size() - 1)
            answersFrom = receivedBytes + quint64(qMax<qint64>(tcpSocket->bytesAvailable(), 0));
        pause(m_timings.framePauseMs);
    }
}

void PlexaObj::slotReadTcp()
{
    if (!tcpSocket)
        return;
    const QByteArray newBytes = tcpSocket->readAll();
    if (newBytes.isEmpty())
        return;
    receivedBytes += quint64(newBytes.size());
    plexaframe::ReceiveResult result;
    plexaframe::appendReceived(recvBuffer, newBytes, result);
    if (result.droppedNoHead > 0)
        LOG_INFO("plexa", QStringLiteral("Not Contains Head: size:%1").arg(result.droppedNoHead));
    if (result.droppedBeforeHead > 0)
        LOG_INFO("plexa", QStringLiteral("Dropped before head: size:%1").arg(result.droppedBeforeHead));
    // One frame at a time, out of the buffer before its dispatch: a dispatch
    // that sends runs nested event loops, and this handler may run in them.
    for (;;) {
        plexaframe::ReceivedFrame frame;
        if (!plexaframe::takeFrame(*this, recvBuffer, frame, result))
            break;
        LOG_INFO("plexa", QStringLiteral("TcpRec: size:%1 cmd:0x%2")
                              .arg(frame.frameSize)
                              .arg(frame.command < 0 ? QStringLiteral("-") : cmdHex(frame.command)));
        LOG_INFO("plexa", QStringLiteral("Rec Cmd:0x0") + (frame.command < 0 ? QStringLiteral("-") : cmdHex(frame.command)));
        missedBeats = 0;
        // recvBuffer is the unread tail of the stream.
        const quint64 frameStart = receivedBytes - quint64(recvBuffer.size()) - quint64(frame.frameSize);
        dispatch(frame.command, frame.payload, frameStart);
    }
    if (result.invalidHeader)
        LOG_INFO("plexa", QStringLiteral("Invalid TCP frame"));
    if (result.crcError)
        LOG_INFO("plexa", QStringLiteral("CRC16 error"));
}

// True when the frame answers the message awaiting a reply, which is then
// answered; a reply that does not is logged and goes no further.
bool PlexaObj::takeAnswer(int command, quint64 frameStart)
{
    if (awaitedCommand != command || frameStart < answersFrom) {
        LOG_INFO("plexa", QStringLiteral("Plexa reply 0x0%1 not awaited, dropped").arg(cmdHex(command)));
        return false;
    }
    awaitedCommand = 0;
    return true;
}

void PlexaObj::dispatch(int command, const QByteArray& payload, quint64 frameStart)
{
    switch (command) {
    case plexaframe::kCmdLogin: {
        const auto reply = plexaframe::parseLoginReply(payload);
        if (!reply) {
            LOG_INFO("plexa", QStringLiteral("Short login reply size:%1").arg(payload.size()));
            return;
        }
        LOG_INFO("plexa", QStringLiteral("TcpCycle:") + QString::number(reply->tcpCycle));
        LOG_INFO("plexa", QStringLiteral("KeepTime:") + QString::number(reply->keepTime));
        // A period of 0 would make a timer that never rests: it counts as
        // the shortest period, 1 s. At least one tick is tolerated, so a
        // KeepTime shorter than the period does not drop a live link.
        int cycle = reply->tcpCycle;
        if (cycle == 0) {
            LOG_INFO("plexa", QStringLiteral("TcpCycle 0 taken as 1 s"));
            cycle = 1;
        }
        missedLimit = qMax(1, reply->keepTime / cycle);
        if (!heartbeatTimer) {
            heartbeatTimer = new QTimer;
            connect(heartbeatTimer, &QTimer::timeout, this, &PlexaObj::upStatusTimeout);
        }
        heartbeatTimer->stop();
        heartbeatTimer->start(cycle * m_timings.heartbeatUnitMs);
        loggedIn = true;
        // Logged in: what waited for the link goes out now.
        bool waiting = false;
        {
            QMutexLocker lock(&uploadMutex);
            waiting = !allUploadResultList.isEmpty();
        }
        if (waiting && pendingReports.isEmpty())
            emit sigUploadResult();
        return;
    }
    case plexaframe::kCmdStatus: {
        const auto result = plexaframe::parseResultByte(payload);
        if (!result || !takeAnswer(command, frameStart))
            return;
        if (*result == 0)
            statusReplied();
        return;
    }
    case plexaframe::kCmdRecords: {
        const auto result = plexaframe::parseResultByte(payload);
        if (!result) {
            LOG_INFO("plexa", QStringLiteral("Short records reply size:%1").arg(payload.size()));
            return;
        }
        if (!takeAnswer(command, frameStart))
            return;
        emit sigSendSingleRecord(*result == 0);
        return;
    }
    case plexaframe::kCmdRecordRequest: {
        const auto request = plexaframe::parseRecordRequest(payload);
        if (!request) {
            LOG_INFO("plexa", QStringLiteral("Short record request size:%1").arg(payload.size()));
            return;
        }
        LOG_INFO("plexa", QStringLiteral("Send Cmd:0x0") + cmdHex(plexaframe::kCmdRecordRequest));
        QByteArray answer = plexaframe::recordRequestAnswer();
        const QByteArray frame = packetCmd(answer.data(), answer.size(), 1, 1);
        emit sigTcpSend({frame}, false);
        LOG_INFO("plexa", QStringLiteral("Plexa get record TestTime:") + request->text);
        emit sigGetRecord(request->time);
        return;
    }
    default:
        return;
    }
}

void PlexaObj::upStatusTimeout()
{
    const int noted = missedBeats++;
    if (noted >= missedLimit) {
        LOG_INFO("plexa", QStringLiteral("Plexa heartbeat timeout disconnectFromHost"));
        if (tcpSocket)
            tcpSocket->disconnectFromHost();
    } else if (awaitedCommand != 0) {
        heartbeatDeferred = true;
    } else {
        sendStatusCmd();
    }
    ++m_heartbeatTicks;
}

// The new mode and address are taken before the pause: a reset that comes
// during it runs inside it and must not be undone by this one afterwards,
// and no tick in it reconnects to the address being left.
void PlexaObj::slotResetTcpInfo(bool type, QString ip, int port)
{
    if (connected) {
        LOG_INFO("plexa", QStringLiteral("tcp disconnectFromHost"));
        setConnected(false);
        if (tcpSocket)
            tcpSocket->disconnectFromHost();
    }
    autoMode = type;
    if (autoMode) {
        udpInit();
    } else {
        udpUnInit();
        {
            QMutexLocker lock(&tcpInfoMutex);
            serverIp = ip;
            serverPort = port;
        }
        LOG_INFO("plexa", QStringLiteral("Plexa Manu ip:%1 port:%2").arg(ip).arg(port));
    }
    pause(m_timings.resetPauseMs);
    LOG_INFO("plexa", QStringLiteral("Plexa reset pause over"));
}

// ---- record upload ---------------------------------------------------------

void PlexaObj::slotUploadResult()
{
    // One exchange at a time: the hub's answers name no record, so a record
    // sent while another record or a status awaits its answer could be
    // taken as answered by the other one's reply. The answer moves it on.
    if (!pendingReports.isEmpty() || awaitedCommand != 0)
        return;
    // A new connection takes records once the hub has answered its log-in;
    // the answer moves the upload on.
    if (connected && !loggedIn)
        return;
    RecordInfoList list;
    {
        QMutexLocker lock(&uploadMutex);
        LOG_INFO("plexa", QStringLiteral("Plexa allUploadResultList size:%1").arg(allUploadResultList.size()));
    }
    for (;;) {
        QSharedPointer<TestReport> report;
        {
            QMutexLocker lock(&uploadMutex);
            if (allUploadResultList.isEmpty())
                break;
            report = allUploadResultList.takeFirst();
        }
        RecordInfom record;
        if (PlexaRecord::fromTestReport(*report, record) == PlexaRecord::Build::ShortLists)
            continue;
        list.RecordInfo.push_back(record);
        QMutexLocker lock(&uploadMutex);
        pendingReports.append(report);
        if (allUploadResultList.isEmpty())
            LOG_INFO("plexa", QStringLiteral("allUploadResultList.isEmpty"));
        break;
    }
    if (list.RecordInfo.empty()) {
        LOG_INFO("plexa", QStringLiteral("Plexa RecordInfo is Empty"));
        return;
    }
    createJsonAndSend(list);
}

void PlexaObj::createJsonAndSend(RecordInfoList list)
{
    LOG_INFO("plexa", QStringLiteral("Plexa send json size:%1 ").arg(list.RecordInfo.size()));
    const QByteArray payload = PlexaRecord::recordsPayload(list);
    const QByteArrayList frames = plexaframe::cutIntoFrames(*this, payload);
    if (!connected) {
        // Not sent: the report waits for the link and is not marked.
        requeuePending();
        emit sigUploadResultEnd(false);
        return;
    }
    resendCount = 0;
    lastFrames = frames;
    LOG_INFO("plexa", QStringLiteral("Send Cmd:0x0") + cmdHex(plexaframe::kCmdRecords));
    LOG_INFO("plexa", QStringLiteral("Plexa send record id:%1 frames:%2")
                          .arg(pendingReports.isEmpty() ? 0 : pendingReports.first()->id)
                          .arg(frames.size()));
    emit sigTcpSend(frames, true);
}

void PlexaObj::slotSendSingleRecord(bool bSendOk)
{
    if (pendingReports.isEmpty()) {
        moveUploadOn();
        return;
    }
    if (!bSendOk) {
        LOG_INFO("plexa", QStringLiteral("plexa send result failed"));
        if (++resendCount < kSendsPerReport) {
            emit sigTcpSend(lastFrames, true);
            return;
        }
        LOG_INFO("plexa", QStringLiteral("Send retry timeout"));
        clearPending();
        bool ended = false;
        {
            QMutexLocker lock(&uploadMutex);
            if (allUploadResultList.isEmpty() && uploadEndPending) {
                uploadEndPending = false;
                ended = true;
            }
        }
        if (ended)
            emit sigUploadResultEnd(false);
        if (heartbeatDeferred) {
            heartbeatDeferred = false;
            sendStatusCmd();
            return;
        }
        moveUploadOn();
        return;
    }
    const Reports acknowledged = pendingReports;
    for (const QSharedPointer<TestReport>& r : acknowledged) {
        const QSqlError e = markSent(*r, SentMark::Plexa);
        if (e.isValid())
            LOG_INFO("sql", QStringLiteral("update TestReport daoError:") + e.text());
        LOG_INFO("plexa", QStringLiteral("Plexa acknowledged id:%1").arg(r->id));
    }
    clearPending();
    if (heartbeatDeferred) {
        // The reply to this status moves the upload on.
        heartbeatDeferred = false;
        sendStatusCmd();
        return;
    }
    moveUploadOn();
}

// The reply to the status awaited: it never acknowledges a record (none is
// sent while a status awaits its reply); it moves the upload on.
void PlexaObj::statusReplied()
{
    moveUploadOn();
}

void PlexaObj::moveUploadOn()
{
    bool more = false;
    bool ended = false;
    {
        QMutexLocker lock(&uploadMutex);
        more = !allUploadResultList.isEmpty();
        if (!more && uploadEndPending) {
            uploadEndPending = false;
            ended = true;
        }
    }
    if (more)
        emit sigUploadResult();
    else if (ended)
        emit sigUploadResultEnd(true);
}

void PlexaObj::slotGetRecord(QDateTime time)
{
    const bool withInvalid = Config::readIniPara(QStringLiteral("Plexa"), QStringLiteral("bIsUploadInvalid"), false,
                                                 AppPaths::settingsFile());
    const QDateTime bound = time.addSecs(1);
    LOG_INFO("plexa", QStringLiteral("slotGetRecord:") + bound.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    LOG_INFO("plexa", withInvalid ? QStringLiteral("Update invalid") : QStringLiteral("Update valid"));

    // Never acknowledged and older than the bound, then everything from the
    // bound on: a report that ended exactly at the bound is in the second.
    QString older = QStringLiteral("select * from TestReport WHERE testEndDT < :lastDT And ( isSendPlexa != :bSend OR "
                                   "isSendPlexa is null )");
    QString newer = QStringLiteral("WHERE TestReport.testEndDT >= :lastDT");
    if (!withInvalid) {
        older += QStringLiteral(" And isValid = :bValid");
        newer += QStringLiteral(" And isValid = :bValid");
    }
    older += QStringLiteral(" Order By testEndDT");
    newer += QStringLiteral(" Order By testEndDT");

    qx::QxSqlQuery first(older);
    first.bind(QStringLiteral(":lastDT"), bound);
    first.bind(QStringLiteral(":bSend"), true);
    qx::QxSqlQuery second(newer);
    second.bind(QStringLiteral(":lastDT"), bound);
    if (!withInvalid) {
        first.bind(QStringLiteral(":bValid"), true);
        second.bind(QStringLiteral(":bValid"), true);
    }
    Reports list1;
    Reports list2;
    QSqlError e = qx::dao::execute_query(first, list1);
    if (e.isValid())
        LOG_INFO("sql", QStringLiteral("daoError:") + e.text());
    e = qx::dao::fetch_by_query(second, list2);
    if (e.isValid())
        LOG_INFO("sql", QStringLiteral("daoError:") + e.text());
    LOG_INFO("plexa", QStringLiteral("reportList1:%1").arg(list1.size()));
    LOG_INFO("plexa", QStringLiteral("reportList2:%1").arg(list2.size()));
    const Reports all = list1 + list2;
    LOG_INFO("plexa", QStringLiteral("allReportList:%1").arg(all.size()));
    if (all.isEmpty()) {
        LOG_INFO("plexa", QStringLiteral("Plexa allReportList.isEmpty"));
        return;
    }
    uploadResult(all);
}
