/*
 * Plays back a list of frames through a moving read position and records what the calling thread
 * reports. One mutex guards frames and records, so a test can append frames or read the records
 * while that thread runs. The getters hand out copies made under the lock.
 */
#include "ScriptedAlgorithmApi.h"

#include <QMutexLocker>

namespace tqtest {

void ScriptedAlgorithmApi::setFrames(const QList<SampleRawData>& frames)
{
    QMutexLocker lock(&m_mutex);
    m_frames = frames;
    m_next = 0;
}

void ScriptedAlgorithmApi::appendFrame(const SampleRawData& frame)
{
    QMutexLocker lock(&m_mutex);
    m_frames.append(frame);
}

int ScriptedAlgorithmApi::framesLeft() const
{
    QMutexLocker lock(&m_mutex);
    // Served frames stay in the list, so with 3 frames and 2 reads this gives 3 - 2 = 1.
    return m_frames.size() - m_next;
}

QList<int> ScriptedAlgorithmApi::stoppedChannels() const
{
    QMutexLocker lock(&m_mutex);
    return m_stopped;
}

QStringList ScriptedAlgorithmApi::logLines() const
{
    QMutexLocker lock(&m_mutex);
    return m_log;
}

QList<ResutlParam> ScriptedAlgorithmApi::results() const
{
    QMutexLocker lock(&m_mutex);
    return m_results;
}

QList<QVariant> ScriptedAlgorithmApi::adjustedLots() const
{
    QMutexLocker lock(&m_mutex);
    return m_lots;
}

QList<QList<double>> ScriptedAlgorithmApi::equationInputs() const
{
    QMutexLocker lock(&m_mutex);
    return m_equInputs;
}

int ScriptedAlgorithmApi::checkedFrames() const
{
    QMutexLocker lock(&m_mutex);
    return m_checked;
}

// Frames, read position and recorded results survive this call, so frames queued beforehand are
// still served.
void ScriptedAlgorithmApi::init()
{
    QMutexLocker lock(&m_mutex);
    m_stopped.clear();
    m_log.clear();
    m_lots.clear();
    m_equInputs.clear();
    m_checked = 0;
}

void ScriptedAlgorithmApi::initParam(QList<ChannelParam>& list)
{
    // Clearing first keeps the list at four entries when the same list is passed again.
    list.clear();
    for (int i = 0; i < 4; ++i) {
        ChannelParam p;
        p.thValue = i < 2 ? 0.4 : 0.25;
        list.append(p);
    }
}

void ScriptedAlgorithmApi::algoLog(QString text)
{
    if (!keepLog)
        return;
    QMutexLocker lock(&m_mutex);
    m_log.append(text);
}

bool ScriptedAlgorithmApi::getRawData(SampleRawData& frame)
{
    QMutexLocker lock(&m_mutex);
    // Running out is not final: a later appendFrame makes the next call succeed.
    if (m_next >= m_frames.size())
        return false;
    frame = m_frames.at(m_next++);
    return true;
}

bool ScriptedAlgorithmApi::calcEquResult(QList<double>& values)
{
    {
        QMutexLocker lock(&m_mutex);
        // Recorded before the callback runs, since that may change the values in place.
        m_equInputs.append(values);
    }
    // Called with the mutex released: it is not recursive, so a callback using a getter such as
    // equationInputs would otherwise deadlock.
    if (onCalcEquResult)
        return onCalcEquResult(values);
    return true;
}

void ScriptedAlgorithmApi::calcResultEnd(ResutlParam param)
{
    QMutexLocker lock(&m_mutex);
    m_results.append(param);
}

void ScriptedAlgorithmApi::adjResult(QVariant cardLot, QList<double>&)
{
    QMutexLocker lock(&m_mutex);
    m_lots.append(cardLot);
}

bool ScriptedAlgorithmApi::stopTestChannel(int channel)
{
    QMutexLocker lock(&m_mutex);
    m_stopped.append(channel);
    return true;
}

QString ScriptedAlgorithmApi::checkError(SampleRawData frame)
{
    {
        QMutexLocker lock(&m_mutex);
        ++m_checked;
    }
    // Also runs unlocked; without a callback the null string lets the frame pass.
    return onCheckError ? onCheckError(frame) : QString();
}

} // namespace tqtest
