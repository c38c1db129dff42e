/*
 * Prepares a firmware image and hands it to the board chunk by chunk. setElecUpdateFile loads the
 * file, appends its CRC and counts the chunks; after elecUpdateStartCmd, each matching reply makes
 * handleChunkReply send the next chunk. Bytes leave m_updateData as they are sent, so an empty
 * store marks the end, reported through sigElecUpdating.
 */
#include "ElecBox/elecframe.h"

#include "log/Log.h"

#include <QFile>

void ElecFrame::calcFileCrc(QByteArray& data)
{
    // Taken before the append, so the logged value covers the file's bytes alone.
    const quint32 crc = SerialPortObj::crc32Bytes(data);
    SerialPortObj::appendCrc32(data);
    LOG_INFO("elec", QStringLiteral("mcu upgrade file crc32:") + QString::number(crc, 16));
}

// Returns the chunk count, or 0 when no image is ready; the caller must not start a transfer on 0.
int ElecFrame::setElecUpdateFile(const QString& path)
{
    if (path.isEmpty()) {
        LOG_INFO("elec", QStringLiteral("Update filename is Empty"));
        return 0;
    }
    if (!path.endsWith(QLatin1String(".bin"), Qt::CaseSensitive)) {
        LOG_INFO("elec", QStringLiteral("Update filename error"));
        return 0;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_INFO("elec", QStringLiteral("Can not open ") + path);
        return 0;
    }
    // The image (the file and its 4-byte CRC) must fit a 16-bit chunk
    // count; a larger one would go out with a wrapped count, and is not
    // read at all.
    if (file.size() + 4 > qint64(kElecMaxChunks) * kElecChunkSize) {
        LOG_INFO("elec", QStringLiteral("Bin file size too large:%1").arg(file.size()));
        m_updateData.clear();
        return 0;
    }
    m_updateData = file.readAll();
    LOG_INFO("elec", QStringLiteral("elecUpdateData size = %1").arg(m_updateData.size()));
    if (m_updateData.size() < kElecMinFirmwareSize) {
        LOG_INFO("elec", QStringLiteral("Bin file size too small"));
        m_updateData.clear();
        return 0;
    }
    calcFileCrc(m_updateData);
    LOG_INFO("elec", QStringLiteral("elecUpdateData crc32 file size = %1").arg(m_updateData.size()));
    // Rounds up, with the CRC already counted: an image one byte longer than two chunks gives 3.
    m_chunkCount = (m_updateData.size() + kElecChunkSize - 1) / kElecChunkSize;
    return m_chunkCount;
}

void ElecFrame::elecUpdateStartCmd(int arg)
{
    QByteArray data(1, char(0xFF));
    data.append(char(arg & 0xFF));
    send(ELEC_UPDATE_START, data, true);
}

void ElecFrame::elecUpdateTranCmd(int index)
{
    // The emitted count meets the index >= count test in slotElecUpdating, which ends the wait in
    // elecUprade.
    if (m_updateData.isEmpty()) {
        LOG_INFO("elec", QStringLiteral("elecUpdateData is Empty"));
        emit sigElecUpdating(m_chunkCount);
        return;
    }
    emit sigElecUpdating(index);
    QByteArray data(1, char(0xFF));
    data.append(char((m_chunkCount >> 8) & 0xFF));
    data.append(char(m_chunkCount & 0xFF));
    data.append(char((index >> 8) & 0xFF));
    data.append(char(index & 0xFF));
    // The bytes come from the front whatever the index says, so calls must advance one chunk at a
    // time.
    data.append(m_updateData.left(kElecChunkSize));
    m_updateData.remove(0, qMin(kElecChunkSize, m_updateData.size()));
    send(ELEC_UPDATE_TRAN, data, true);
}

void ElecFrame::handleChunkReply(const QByteArray& baData)
{
    int index = 0;
    if (baData.size() >= 2)
        index = (quint8(baData.at(0)) << 8) | quint8(baData.at(1));
    else if (baData.size() == 1)
        index = quint8(baData.at(0)) << 8;
    LOG_INFO("elec", QStringLiteral("lastIndex:%1").arg(index));
    LOG_INFO("elec", QStringLiteral("m_lastFrameIndex:%1").arg(m_lastFrameIndex));
    // A repeated reply no longer matches once the index has moved on; answering it would take a
    // further chunk off the store.
    if (index == m_lastFrameIndex) {
        m_lastFrameIndex = index + 1;
        elecUpdateTranCmd(m_lastFrameIndex);
    }
}
