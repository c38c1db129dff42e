/*
 * Runs the serial link of the LED board inside its own thread. Outgoing frames wait in m_sendList
 * until a 10 ms timer takes one, adds the CRC and writes it. Incoming bytes are cut into frames,
 * queued in m_recQueue and parsed one per 50 ms tick. The two paths meet in m_ack: the sender sets
 * its state to 1 and waits, and a good reply sets it to 0. The waits depend on the thread's events
 * still being handled, since the reply arrives through the same thread.
 */
#include "LedBox/leduart.h"

#include "ElecBox/boardtiming.h"
#include "log/Log.h"

#include <QEventLoop>
#include <QSerialPort>
#include <QTimer>

namespace {

const QByteArray& ledHead()
{
    static const QByteArray head("\x7B\x03", 2);
    return head;
}

// Needs four bytes from position at. The result leaves out the CRC, so a frame takes len + 4 bytes
// on the line: 00 07 means 7, and 11 in all.
int frameLength(const QByteArray& buf, int at)
{
    return (quint8(buf.at(at + 2)) << 8) | quint8(buf.at(at + 3));
}

// The last four bytes hold the CRC, high byte first, over everything before them. size must be at
// least 4.
bool crcGood(const char* frame, int size)
{
    const auto* p = reinterpret_cast<const quint8*>(frame);
    const quint32 expected = (quint32(p[size - 4]) << 24) | (quint32(p[size - 3]) << 16)
        | (quint32(p[size - 2]) << 8) | quint32(p[size - 1]);
    return expected == SerialPortObj::crc32Bytes(frame, size - 4);
}

// A whole frame with a good CRC starting at position at.
bool goodFrameAt(const QByteArray& buf, int at)
{
    if (buf.size() - at < 4)
        return false;
    const int len = frameLength(buf, at);
    // 6 is a header without data. A frame that has not fully arrived counts as not good here, so
    // callers can only find complete ones.
    if (len < 6 || len > 2048 || buf.size() - at < len + 4)
        return false;
    return crcGood(buf.constData() + at, len + 4);
}

// The first position after 0 where a good frame starts, or -1.
int nextGoodFrame(const QByteArray& buf, int from, int to)
{
    int q = buf.indexOf(ledHead(), from);
    while (q >= 0 && q < to) {
        if (goodFrameAt(buf, q))
            return q;
        q = buf.indexOf(ledHead(), q + 1);
    }
    return -1;
}

} // namespace

LedUart::LedUart()
{
    connect(this, &LedUart::sendListDataSig, this, &LedUart::sendListDataSlot);
    // Status-light commands are emitted in another thread. The automatic connection then queues
    // them, so they are passed on in this object's thread.
    connect(&m_ledFrame, &LedFrame::sendDataSig, this, &SerialPortObj::sendDataSig);
}

LedUart::~LedUart() = default;

void LedUart::setPortName(const QString& name)
{
    m_portName = name;
}

// Called from startThread and not from the constructor, because a QTimer belongs to the thread
// that creates it and the constructor runs before the move to the link thread.
void LedUart::initTimer()
{
    m_sendTimer = new QTimer();
    m_sendTimer->start(10);
    connect(m_sendTimer, &QTimer::timeout, this, &LedUart::getSendDataTimeout);
}

bool LedUart::seriaPortInit()
{
    LOG_INFO("led", QStringLiteral("seriaPortInit in"));
    if (m_portName.isEmpty()) {
        LOG_INFO("led", QStringLiteral("seriaPortInit portName Empty"));
        return false;
    }
    m_serialPort = new QSerialPort();
    m_serialPort->setPortName(m_portName);
    if (!m_serialPort->open(QIODevice::ReadWrite)) {
        LOG_INFO("led", QStringLiteral("eriaPortInit can not open ") + m_portName + QStringLiteral(" ==================== "));
        return false;
    }
    LOG_INFO("led", QStringLiteral("seriaPortInit open ") + m_portName + QStringLiteral(" successful ==================== "));
    m_serialPort->setBaudRate(QSerialPort::Baud9600, QSerialPort::AllDirections);
    m_serialPort->setParity(QSerialPort::NoParity);
    m_serialPort->setDataBits(QSerialPort::Data8);
    m_serialPort->setStopBits(QSerialPort::OneStop);
    m_serialPort->setFlowControl(QSerialPort::NoFlowControl);
    connect(m_serialPort, &QSerialPort::readyRead, this, &LedUart::readSerialPort);
    m_recvTimer = new QTimer();
    m_recvTimer->start(50);
    connect(m_recvTimer, &QTimer::timeout, this, &LedUart::handleRecTimerout);
    return true;
}

void LedUart::getVersion()
{
    if (m_ledFrame.verionCmd())
        LOG_INFO("led", QStringLiteral("getVersion"));
}

void LedUart::startThread()
{
    // The send timer must exist before getVersion, whose request would otherwise stay in
    // m_sendList until its wait ran out.
    initTimer();
    if (!seriaPortInit())
        return;
    getVersion();
    // QThread::quit() ends this loop (and any nested wait) as well.
    QEventLoop loop;
    loop.exec();
    finishThread();
}

void LedUart::sendDataSlot(QByteArray data, bool retry)
{
    // The retry flag travels as one extra last byte; getSendDataTimeout takes it off again before
    // the frame is sent.
    data.append(char(retry ? 1 : 0));
    m_sendList.append(data);
}

void LedUart::getSendDataTimeout()
{
    // The wait in sendListDataSlot lets this timer fire again, so m_isSending keeps a second frame
    // from going out during it.
    if (m_isSending || m_sendList.isEmpty())
        return;
    QByteArray entry = m_sendList.takeFirst();
    const bool retry = entry.at(entry.size() - 1) != 0;
    entry.chop(1);
    emit sendListDataSig(entry, retry);
}

void LedUart::sendListDataSlot(QByteArray sendData, bool isRetry)
{
    m_isSending = true;
    QByteArray frame = sendData;
    SerialPortObj::appendCrc32(frame);
    if (m_serialPort && m_serialPort->isOpen())
        m_serialPort->write(frame);
    // Set before the wait starts, so the state left by an earlier reply cannot end it at once.
    m_ack.state = 1;
    LOG_INFO("led", QStringLiteral("S:") + hexDump(frame));
    // The flag only chooses whether to wait: the frame is written once, and the wait lasts at most
    // 40 * 50 ms = 2 s.
    if (isRetry) {
        for (int i = 0; i < 40 && m_ack.state == 1; ++i)
            BoardTiming::sleep(50);
    }
    m_isSending = false;
}

void LedUart::readSerialPort()
{
    if (!m_serialPort)
        return;
    const QByteArray bytes = m_serialPort->readAll();
    if (!bytes.isEmpty())
        cutFrames(bytes);
}

void LedUart::cutFrames(const QByteArray& bytes)
{
    m_recvBuffer.append(bytes);
    for (;;) {
        const int p = m_recvBuffer.indexOf(ledHead());
        if (p < 0) {
            // Keep a trailing start byte: the board byte may follow.
            if (!m_recvBuffer.isEmpty() && quint8(m_recvBuffer.at(m_recvBuffer.size() - 1)) == 0x7B)
                m_recvBuffer = QByteArray(1, char(0x7B));
            else
                m_recvBuffer.clear();
            return;
        }
        if (p > 0)
            m_recvBuffer.remove(0, p);
        // The length bytes are at positions 2 and 3, so wait for more input until they are there.
        if (m_recvBuffer.size() <= 3)
            return;
        const int len = frameLength(m_recvBuffer, 0);
        if (len < 6 || len > 2048) {
            LOG_INFO("led", QStringLiteral("LEN=:%1 FRAME LEN ERROR:").arg(len));
            // Dropping only the start byte lets the search find a real header in the bytes that
            // follow.
            m_recvBuffer.remove(0, 1);
            continue;
        }
        if (m_recvBuffer.size() < len + 4) {
            // A frame cut short on the line would swallow the next one: give
            // it up as soon as a whole good frame starts inside it.
            const int q = nextGoodFrame(m_recvBuffer, 1, m_recvBuffer.size());
            // Example: a cut frame 7B 03 00 1E CD 02 claims 34 bytes. When a whole 11-byte frame
            // follows it, q is 6 and the six stale bytes go.
            if (q > 0) {
                m_recvBuffer.remove(0, q);
                continue;
            }
            return;
        }
        if (!crcGood(m_recvBuffer.constData(), len + 4)) {
            // With no good frame starting inside, the bad one is still queued below; parseFrame
            // then reports it as failed.
            const int q = nextGoodFrame(m_recvBuffer, 1, len + 4);
            if (q > 0) {
                m_recvBuffer.remove(0, q);
                continue;
            }
        }
        const QByteArray frame = m_recvBuffer.left(len + 4);
        m_recvBuffer.remove(0, len + 4);
        LOG_INFO("led", QStringLiteral("R:") + hexDump(frame));
        if (m_recQueue.size() >= kMaxRecQueue) {
            LOG_INFO("led", QStringLiteral("receive queue full, oldest frame dropped"));
            m_recQueue.removeFirst();
        }
        m_recQueue.append(frame);
        if (m_recvBuffer.isEmpty())
            return;
        LOG_INFO("led", QStringLiteral("RETRY_HADLE"));
    }
}

void LedUart::handleRecTimerout()
{
    if (m_recQueue.isEmpty())
        return;
    m_ledFrame.parseFrame(m_recQueue.takeFirst(), m_ack);
}
