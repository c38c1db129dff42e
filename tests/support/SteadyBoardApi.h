#pragma once

// The main board as the blood-typing run sees it: well-formed frames as
// long as it is not silenced, at most one per millisecond, and the on-line
// checks' answer set by the test. For runs that drain the board's frames
// for minutes on a scaled clock.

#include "Analyse/Sample/ialgorithmapi.h"
#include "ElecBox/samplerawdata.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <atomic>
#include <memory>

namespace tqtest {

// A frame of the shape the board sends: 5 pressures, 5 drive values,
// 11 LED values, 5 pump voltages.
inline SampleRawData wellFormedFrame()
{
    SampleRawData f;
    f.status = 5;
    for (int i = 0; i < 5; ++i) {
        f.pressureList.append({i, 100.0});
        f.pwmList.append(10);
        f.pumpVolList.append(3.3);
        f.statusList.append(0);
    }
    for (int i = 0; i < 11; ++i)
        f.ledList.append(1000);
    return f;
}

// What the board does; shared by the test and the run's interface object.
struct BoardScript
{
    std::atomic<bool> silent {false};
    std::atomic<bool> badShape {false}; // frames with 10 LED values
    QMutex lock;
    QString fault; // the checks' answer from now on

    void setFault(const QString& code)
    {
        QMutexLocker l(&lock);
        fault = code;
    }
};

class SteadyBoardApi : public IAlgorithmApi
{
public:
    explicit SteadyBoardApi(std::shared_ptr<BoardScript> script) : m_s(std::move(script)) {}

    void init() override {}
    void initParam(QList<ChannelParam>&) override {}
    void algoLog(QString) override {}
    bool getRawData(SampleRawData& frame) override
    {
        if (m_s->silent || (m_last.isValid() && m_last.elapsed() < 1))
            return false;
        m_last.start();
        frame = wellFormedFrame();
        if (m_s->badShape)
            frame.ledList.removeLast();
        return true;
    }
    bool getSubRefRange(QString, QString&) override { return true; }
    bool getSubLimit(QString, QString&) override { return true; }
    bool getSubUint(QString, QString&) override { return true; }
    bool calcEquResult(QList<double>&) override { return true; }
    void calcResultEnd(ResutlParam) override {}
    void adjResult(QVariant, QList<double>&) override {}
    bool stopTestChannel(int) override { return true; }
    QString checkError(SampleRawData) override
    {
        QMutexLocker l(&m_s->lock);
        return m_s->fault;
    }

private:
    std::shared_ptr<BoardScript> m_s;
    QElapsedTimer m_last;
};

} // namespace tqtest
