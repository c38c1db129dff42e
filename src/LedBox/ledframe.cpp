/*
 * Builds the commands for the LED board, judges its replies and loads the update file. A command
 * leaves through sendDataSig as a frame without its CRC, which the serial worker adds on sending.
 * Replies come in through parseFrame, which can release two separate waits: the ack state ends the
 * worker's wait after a send, and m_replyFlag ends the wait in verionCmd. m_mutex guards the
 * version text, which is written while parsing and read through getLEDVersion.
 */
#include "LedBox/ledframe.h"

#include "ElecBox/boardtiming.h"
#include "log/Log.h"

#include <QFile>
#include <QMutexLocker>
#include <QTimer>

LedFrame::LedFrame(QObject* parent)
    : QObject(parent)
{
}

QByteArray LedFrame::pack(LedElecCommand cmd, const QByteArray& data)
{
    QByteArray frame;
    frame.reserve(6 + data.size() + 4);
    // The length counts header and data but not the CRC: one data byte gives 7, so the version
    // request is 7B 03 00 07 CD 02 FF.
    const int len = 6 + data.size();
    frame.append(char(0x7B));
    frame.append(char(0x03));
    frame.append(char((len >> 8) & 0xFF));
    frame.append(char(len & 0xFF));
    frame.append(char(quint16(cmd) >> 8));
    frame.append(char(quint16(cmd) & 0xFF));
    frame.append(data);
    return frame;
}

// States 2 and 3 trade places on the wire, and so do 5 and 6, so the enum value cannot be sent as
// it is.
int LedFrame::colourByte(int status)
{
    switch (status) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 2;
    case 4: return 4;
    case 5: return 6;
    case 6: return 5;
    default: return -1;
    }
}

bool LedFrame::verionCmd()
{
    emit sendDataSig(pack(LED_VERSION, QByteArray(1, char(0xFF))), true);
    m_replyFlag = false;
    return BoardTiming::waitUntilFlag(m_replyFlag, 2000);
}

bool LedFrame::ledStatusCmd(const QByteArray& data)
{
    emit sendDataSig(pack(LED_STATUS, QByteArray(1, char(0xFF)) + data), true);
    m_replyFlag = false;
    return true;
}

void LedFrame::setHorseLEDColor(LedFrame::HorseLampStatus status)
{
    QTimer::singleShot(10, Qt::PreciseTimer, this, [this, status] { setLedColor(status); });
}

void LedFrame::setLedColor(LedFrame::HorseLampStatus status)
{
    LOG_INFO("led", QStringLiteral("setHorseLEDColor:%1").arg(int(status)));
    const int colour = colourByte(int(status));
    // A state without a colour still sends a frame, with 0xFF as its whole data.
    ledStatusCmd(colour < 0 ? QByteArray() : QByteArray(1, char(colour)));
}

QString LedFrame::getLEDVersion()
{
    LOG_INFO("led", QStringLiteral("LedFrame::getMCUVersion"));
    QMutexLocker lock(&m_mutex);
    return m_mcuVersion;
}

void LedFrame::parseFrame(QByteArray frame, Ack& ack)
{
    quint16 cmd = 0;
    quint8 status = 0;
    int result = 1;
    QByteArray payload;
    // 11 bytes is the smallest reply: 6 of header, the status and 4 of CRC. A shorter one leaves
    // cmd at 0 and result at 1.
    if (frame.size() >= 11) {
        cmd = quint16((quint8(frame.at(4)) << 8) | quint8(frame.at(5)));
        status = quint8(frame.at(6));
        payload = frame.mid(7);
        const int n = frame.size();
        const quint32 expected = (quint32(quint8(frame.at(n - 4))) << 24) | (quint32(quint8(frame.at(n - 3))) << 16)
            | (quint32(quint8(frame.at(n - 2))) << 8) | quint32(quint8(frame.at(n - 1)));
        if (expected == SerialPortObj::crc32Bytes(frame.constData(), n - 4))
            result = (status == 0x00 || status == 0xFF) ? 0 : 1;
    }
    // Set ahead of the switch because failed replies return from inside it. 0 ends the sender's
    // wait, 1 lets it run on.
    ack.state = result;

    switch (cmd) {
    case LED_VERSION: {
        if (result != 0)
            return;
        QStringList texts;
        int pos = 0;
        // Each text stands behind a length byte: 01 41 01 42 02 31 32 starts with "A", "B" and
        // "12", and the third is the version. pos moves by the stated length even past the end, so
        // the texts after that come out empty.
        for (int i = 0; i < 4; ++i) {
            const int len = pos < payload.size() ? quint8(payload.at(pos)) : 0;
            if (pos < payload.size())
                ++pos;
            QByteArray bytes = payload.mid(pos, qMin(len, qMax(0, payload.size() - pos)));
            const int nul = bytes.indexOf('\0');
            if (nul >= 0)
                bytes.truncate(nul);
            texts << QString::fromUtf8(bytes);
            pos += len;
        }
        LOG_INFO("led", QStringLiteral("m_mcuVersion:") + texts.at(2));
        QMutexLocker lock(&m_mutex);
        m_mcuVersion = texts.at(2);
        break;
    }
    case LED_STATUS:
        if (result != 0)
            return;
        break;
    case LED_UPDATE_START:
    case LED_UPDATE_EXCHANGE:
        // Answers the board with 00 for a good frame and 01 for a bad one. It goes without retry,
        // so the sender does not wait for a reply to it.
        emit sendDataSig(pack(LedElecCommand(cmd), QByteArray(1, char(result ? 0x01 : 0x00))), false);
        if (result != 0)
            return;
        break;
    default:
        break;
    }
    // Status 0xFF passes as success for the ack above but does not release a command waiting on
    // m_replyFlag.
    if (status != 0xFF)
        m_replyFlag = true;
}

bool LedFrame::ledUpdateStartCmd(int packetCount)
{
    QByteArray data(1, char(0xFF));
    // High byte first, low 16 bits only: 300 packets go out as 01 2C.
    data.append(char((packetCount >> 8) & 0xFF));
    data.append(char(packetCount & 0xFF));
    emit sendDataSig(pack(LED_UPDATE_START, data), true);
    m_replyFlag = false;
    return true;
}

void LedFrame::calcFileCrc(QByteArray& data)
{
    SerialPortObj::appendCrc32(data);
}

int LedFrame::setLedUpdateFile(const QString& path)
{
    if (path.isEmpty()) {
        LOG_INFO("led", QStringLiteral("Update filename is Empty"));
        return 0;
    }
    if (!path.endsWith(QLatin1String(".bin"), Qt::CaseSensitive)) {
        LOG_INFO("led", QStringLiteral("Update filename error"));
        return 0;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        LOG_INFO("led", QStringLiteral("Can not open ") + path);
        return 0;
    }
    m_updateData = f.readAll();
    LOG_INFO("led", QStringLiteral("ledUpdateData size:%1").arg(m_updateData.size()));
    calcFileCrc(m_updateData);
    LOG_INFO("led", QStringLiteral("ledUpdateData crc size:%1").arg(m_updateData.size()));
    // The size compared here already includes the appended CRC.
    if (m_updateData.size() <= 5 * 1024) {
        LOG_INFO("led", QStringLiteral("fileSize <= 5*1024"));
        return 0;
    }
    // Rounds up, so a partly filled last packet counts: 6004 bytes give 7027 / 1024 = 6.
    m_packetCount = (m_updateData.size() + 1023) / 1024;
    return m_packetCount;
}
