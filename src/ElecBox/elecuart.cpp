#include "ElecBox/elecuart.h"

#include "Config/WorkerThread.h"
#include "Config/iocontrol.h"
#include "ElecBox/boardtiming.h"
#include "Global/testvarsingleton.h"
#include "log/Log.h"
#include "log/LogText.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMutexLocker>
#include <QSerialPort>
#include <QThread>
#include <QTimer>

namespace {

const QByteArray& headArray()
{
    static const QByteArray head("\x7B\x02", 2);
    return head;
}

quint16 frameCmd(const QByteArray& frame)
{
    if (frame.size() < 6)
        return 0;
    return quint16((quint8(frame.at(4)) << 8) | quint8(frame.at(5)));
}

// A send-list entry holding the host's answer to a board report: the
// report's command and one result byte, written once. The host's own
// commands carry 0xFF as their first data byte.
bool isReportAnswer(const QByteArray& entry)
{
    return entry.size() == 8 && entry.at(7) == 0 && quint8(entry.at(6)) != 0xFF;
}

std::atomic<int> g_receiveTickMs{10};

} // namespace

void ElecUart::setReceiveTickMs(int ms)
{
    g_receiveTickMs = ms > 0 ? ms : 10;
}

int ElecUart::receiveTickMs()
{
    return g_receiveTickMs;
}

ElecUart::ElecUart()
{
    connect(&m_elecFrame, &ElecFrame::sendDataSig, this, &SerialPortObj::sendDataSig);
    connect(this, &SerialPortObj::sendErrSig, this, &ElecUart::slotSendErr, Qt::QueuedConnection);
}

ElecUart::~ElecUart() = default;

void ElecUart::setPortName(const QString& name)
{
    m_portName = name;
}

QString ElecUart::statusText() const
{
    QMutexLocker lock(&m_statusMutex);
    return m_statusText;
}

void ElecUart::setStatusText(const QString& text)
{
    QMutexLocker lock(&m_statusMutex);
    m_statusText = text;
}

bool ElecUart::seriaPortInit()
{
    if (m_portName.isEmpty()) {
        LOG_INFO("elec", QStringLiteral("portName Empty"));
        return false;
    }
    m_serialPort = new QSerialPort();
    m_serialPort->setPortName(m_portName);
    if (!m_serialPort->open(QIODevice::ReadWrite)) {
        LOG_INFO("elec", QStringLiteral("can not open ") + m_portName);
        return false;
    }
    m_serialPort->setBaudRate(QSerialPort::Baud115200, QSerialPort::AllDirections);
    m_serialPort->setParity(QSerialPort::NoParity);
    m_serialPort->setDataBits(QSerialPort::Data8);
    m_serialPort->setStopBits(QSerialPort::OneStop);
    m_serialPort->setFlowControl(QSerialPort::NoFlowControl);

    m_recvTimer = new QTimer();
    m_recvTimer->start(receiveTickMs());
    connect(m_recvTimer, &QTimer::timeout, this, &ElecUart::recUartTimerout);
    m_sendTimer = new QTimer();
    m_sendTimer->start(20);
    connect(m_sendTimer, &QTimer::timeout, this, &ElecUart::getSendDataTimeout);
    return true;
}

void ElecUart::sendDataSlot(QByteArray data, bool retry)
{
    data.append(char(retry ? 1 : 0));
    m_sendList.append(data);
}

void ElecUart::askOwnStart()
{
    m_ownStartAsked = true;
}

bool ElecUart::withdrawOwnStart()
{
    return m_ownStartAsked.exchange(false);
}

void ElecUart::getSendDataTimeout()
{
    // Between two frames, never inside another's wait or hold. The ask is
    // taken in one step, so that one withdrawn is never started.
    if (!m_inSend && !m_restarting && !m_holdSends && m_ownStartAsked.exchange(false)) {
        ++m_ownStartsTaken;
        // A test may have begun since the ask: its board is not cut off.
        if (TestVarSingleton::getInstance()->devState == 2) {
            LOG_INFO("elec", QStringLiteral("a test runs: the board is not power-cycled"));
            m_ownStartResult = OwnStart::Refused;
        } else {
            m_ownStartResult = restartBoard() ? OwnStart::LoggedIn : OwnStart::NotLoggedIn;
        }
        ++m_ownStarts;
        return;
    }
    if (m_sendList.isEmpty())
        return;
    // The board waits for the answers to its reports: they leave on the next
    // tick, also inside another frame's acknowledgement wait, a power cycle
    // or a log-in. While the board is power-cycled only those and log-in
    // frames go out; the others keep their place and leave after the log-in.
    int pick = -1;
    for (int i = 0; i < m_sendList.size(); ++i) {
        const QByteArray& entry = m_sendList.at(i);
        if (isReportAnswer(entry) || (!m_inSend && (!m_holdSends || frameCmd(entry) == ELEC_LOGIN))) {
            pick = i;
            break;
        }
    }
    if (pick < 0)
        return;
    QByteArray entry = m_sendList.takeAt(pick);
    const bool retry = entry.at(entry.size() - 1) != 0;
    entry.chop(1);
    if (m_inSend) {
        // Written beside the awaited frame: its acknowledgement state stays.
        addCrc32(entry);
        writeFrame(entry, QStringLiteral("S"));
        return;
    }
    m_sendTimer->stop();
    m_inSend = true;
    {
        // A timer does not fire inside its own timeout, so the ticks of an
        // acknowledgement wait come from a timer of their own.
        QTimer waitTick;
        if (retry) {
            connect(&waitTick, &QTimer::timeout, this, &ElecUart::getSendDataTimeout);
            waitTick.start(20);
        }
        sendDataToUart(entry, retry);
    }
    m_inSend = false;
    // The next frame of the list follows at least one tick after this send.
    if (m_sendTimer)
        m_sendTimer->start(20);
}

void ElecUart::writeFrame(const QByteArray& frame, const QString& prefix)
{
    if (m_serialPort)
        m_serialPort->write(frame);
    LOG_INFO("elec", prefix + QLatin1Char(':') + hexDump(frame));
}

void ElecUart::addCrc32(QByteArray& data)
{
    SerialPortObj::appendCrc32(data);
}

bool ElecUart::waitAck()
{
    // 40 polls, each followed by a sleep; an acknowledgement arriving in the
    // last sleep is too late.
    for (unsigned i = 0; i < kAckPolls; ++i) {
        if (m_ack.state != 1)
            return true;
        BoardTiming::sleep(kAckPollMs);
    }
    return false;
}

void ElecUart::sendDataToUart(QByteArray data, bool retry)
{
    QByteArray frame = data;
    addCrc32(frame);
    QString prefix = QStringLiteral("S");
    writeFrame(frame, prefix);
    m_ack.state = 1;
    if (!retry)
        return;

    m_elecFrame.m_curCmd = frameCmd(data);
    // Held only while the frame waits for its acknowledgement: a new log-in
    // the board asks for re-sends it then, never a frame already taken.
    m_elecFrame.m_curCmdData = data;

    for (int budget = kReWrites; budget > 0; --budget) {
        if (waitAck()) {
            m_elecFrame.m_curCmdData.clear();
            return;
        }
        prefix += QLatin1Char('S');
        writeFrame(frame, prefix);
        m_ack.state = 1;
    }
    // Never silently: the drop is logged here and reported by sendErrSig.
    LOG_INFO("elec", QStringLiteral("no acknowledgement after 3 re-writes, frame dropped:") + hexDump(frame));
    m_elecFrame.m_curCmdData.clear();
    emit sendErrSig(frame);
}

void ElecUart::slotSendErr(QByteArray cmd)
{
    LOG_INFO("elec", QStringLiteral("slotSendErr:") + QString::fromLatin1(cmd.toHex()));
    if (m_recoveryDone || m_restarting)
        return;
    m_recoveryDone = true;
    restartBoard();
}

bool ElecUart::restartBoard()
{
    LOG_INFO("elec", QStringLiteral("board power-cycled and logged in again"));
    m_restarting = true;
    m_holdSends = true;
    // From here on no block asked before is an answer: the board that
    // comes back owes nothing.
    m_elecFrame.forgetOwedParams();
    // This may run inside the send timer's own tick, which does not fire
    // again until it returns: the log-in frames leave on a tick of their own.
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, &ElecUart::getSendDataTimeout);
    tick.start(20);
    IoControl::getInstance()->setMcuPowerSta(false);
    BoardTiming::sleep(3000);
    IoControl::getInstance()->setMcuPowerSta(true);
    BoardTiming::sleep(3000);
    const bool ok = mcuLogin();
    m_holdSends = false;
    m_restarting = false;
    if (!ok)
        LOG_INFO("elec", QStringLiteral("mcuLogin failed"));
    return ok;
}

bool ElecUart::mcuLogin()
{
    for (unsigned i = 0; i < kLogInTries; ++i) {
        if (m_elecFrame.loginCmd())
            return true;
    }
    return false;
}

void ElecUart::recUartTimerout()
{
    if (m_recvTimer)
        m_recvTimer->stop();
    readSerialPort();
    parseOneFrame();
    if (m_recvTimer)
        m_recvTimer->start(receiveTickMs());
}

bool ElecUart::parseOneFrame()
{
    const QByteArray frame = getRecQueue();
    if (frame.isEmpty())
        return false;
    m_elecFrame.parseFrame(frame, m_ack);
    return true;
}

void ElecUart::readSerialPort()
{
    if (!m_serialPort)
        return;
    const QByteArray bytes = m_serialPort->readAll();
    if (bytes.isEmpty())
        return;
    cutFrames(bytes);
}

void ElecUart::cutFrames(const QByteArray& bytes)
{
    m_recvBuffer.append(bytes);
    // A damaged stream has a false head every few bytes, each dropped one
    // byte at a time: each kind of damage is logged once per read, as the
    // start of the bytes with their length, and the buffer is shortened
    // once at the end, so one read costs time and log in proportion to it.
    bool dirtyLogged = false;
    bool lengthLogged = false;
    int pos = 0;
    const auto rest = [this](int from, int size) {
        return QByteArray::fromRawData(m_recvBuffer.constData() + from, size);
    };
    while (m_recvBuffer.size() - pos >= 2) {
        const int p = m_recvBuffer.indexOf(headArray(), pos);
        if (p < 0) {
            LOG_INFO("elec", QStringLiteral("Not Contains Head:")
                                 + tqlog::shortHex(rest(pos, m_recvBuffer.size() - pos)));
            if (quint8(m_recvBuffer.at(m_recvBuffer.size() - 1)) == 0x7B)
                m_recvBuffer = QByteArray(1, char(0x7B));
            else
                m_recvBuffer.clear();
            return;
        }
        if (p > pos) {
            if (!dirtyLogged)
                LOG_INFO("elec", QStringLiteral("Drop dirty data:") + tqlog::shortHex(rest(pos, p - pos), ' '));
            dirtyLogged = true;
            pos = p;
        }
        if (m_recvBuffer.size() - pos < 4)
            break;
        const int len = (quint8(m_recvBuffer.at(pos + 2)) << 8) | quint8(m_recvBuffer.at(pos + 3));
        if (len < 6 || len > 2048) {
            if (!lengthLogged)
                LOG_INFO("elec", QStringLiteral("Frame len error:%1 rec dataArray:%2")
                                     .arg(len)
                                     .arg(tqlog::shortHex(rest(pos, m_recvBuffer.size() - pos))));
            lengthLogged = true;
            ++pos;
            continue;
        }
        if (m_recvBuffer.size() - pos < len + 4)
            break;
        const QByteArray frame = m_recvBuffer.mid(pos, len + 4);
        if (frameCmd(frame) != ELEC_SAMPLE_REPORT)
            LOG_INFO("elec", QStringLiteral("R:") + hexDump(frame));
        setRecQueue(frame);
        pos += len + 4;
    }
    m_recvBuffer.remove(0, pos);
}

void ElecUart::setRecQueue(const QByteArray& frame)
{
    if (m_recQueue.size() >= kMaxRecQueue) {
        LOG_INFO("elec", QStringLiteral("receive queue full, oldest frame dropped"));
        m_recQueue.removeFirst();
    }
    m_recQueue.append(frame);
}

QByteArray ElecUart::getRecQueue()
{
    if (m_recQueue.isEmpty())
        return QByteArray();
    return m_recQueue.takeFirst();
}

// ---------------------------------------------------------------- start-up

void ElecUart::startThread()
{
    LOG_INFO("elec", QStringLiteral("ElecUart::startThread"));
    setStatusText(QString());
    m_isInitDone = false;
    seriaPortInit();
    restartMcuPower();
    elecLogin();
    m_isInitDone = true;

    // QThread::quit() ends this loop (and any nested wait) as well.
    QEventLoop loop;
    loop.exec();
    finishThread();
    // A stopped link is no longer up; a later start waits for its own log-in.
    m_isInitDone = false;
}

void ElecUart::powerCycle(unsigned offMs, unsigned onMs)
{
    // Frames queued from now on wait for the next log-in (which clears this).
    m_holdSends = true;
    IoControl::getInstance()->setMcuPowerSta(false);
    // A stop ends the pauses at once; the board is then left off, as the
    // program's end leaves it, not switched on for the moment before that.
    BoardTiming::sleep(offMs);
    if (WorkerThread::stopAsked())
        return;
    if (m_serialPort) {
        const QByteArray zeros(40000, '\0');
        LOG_INFO("elec", QStringLiteral("zeroData size:%1").arg(zeros.size()));
        const qint64 written = m_serialPort->write(zeros);
        const bool flushed = m_serialPort->flush();
        LOG_INFO("elec", QStringLiteral("Send size:%1;bFlush:%2").arg(written).arg(flushed ? 1 : 0));
        BoardTiming::sleep(5000);
        if (WorkerThread::stopAsked())
            return;
    }
    IoControl::getInstance()->setMcuPowerSta(true);
    BoardTiming::sleep(onMs);
    if (WorkerThread::stopAsked())
        IoControl::getInstance()->setMcuPowerSta(false);
}

void ElecUart::restartMcuPower()
{
    powerCycle(2000, 15000);
}

void ElecUart::elecLogin()
{
    LOG_INFO("elec", QStringLiteral("elecLogin"));
    m_holdSends = true;
    const bool ok = mcuLogin();
    m_holdSends = false;
    if (!ok) {
        LOG_INFO("elec", QStringLiteral("elecLogin failed"));
        return;
    }
    elecUprade();
    getVersion();
    getElecParam();
}

void ElecUart::getVersion()
{
    if (!m_elecFrame.verionCmd())
        LOG_INFO("elec", QStringLiteral("ElecUart::getVersion failed"));
}

void ElecUart::getElecParam()
{
    LOG_INFO("elec", QStringLiteral("getElecParam"));
    m_elecFrame.getElecParamCmd();
    BoardTiming::sleep(1000);
    m_elecFrame.getElecThParamCmd();
    BoardTiming::sleep(1000);
}

void ElecUart::slotElecUpdating(int index)
{
    if (index >= m_updateChunkCount)
        m_isUpdateFinished = true;
}
