#pragma once

// An IAlgorithmApi that feeds the algorithm thread from a list of frames and
// records what the thread asks of it: for tests of the thread and of the
// clotting-time detection on their own (simulation runs, scripted checks).

#include "Analyse/Sample/ialgorithmapi.h"
#include "ElecBox/samplerawdata.h"

#include <QList>
#include <QMutex>
#include <QStringList>

#include <functional>

namespace tqtest {

class ScriptedAlgorithmApi : public IAlgorithmApi
{
public:
    void setFrames(const QList<SampleRawData>& frames);
    void appendFrame(const SampleRawData& frame);
    int framesLeft() const;

    // Answers of the scripted operations; by default checkError lets every
    // frame pass and calcEquResult keeps the times.
    std::function<QString(const SampleRawData&)> onCheckError;
    std::function<bool(QList<double>&)> onCalcEquResult;

    // What the thread did.
    QList<int> stoppedChannels() const;
    QStringList logLines() const;
    QList<ResutlParam> results() const;
    QList<QVariant> adjustedLots() const;
    QList<QList<double>> equationInputs() const;
    int checkedFrames() const;
    bool keepLog = true;

    void init() override;
    void initParam(QList<ChannelParam>& list) override;
    void algoLog(QString text) override;
    bool getRawData(SampleRawData& frame) override;
    bool getSubRefRange(QString, QString&) override { return true; }
    bool getSubLimit(QString, QString&) override { return true; }
    bool getSubUint(QString, QString&) override { return true; }
    bool calcEquResult(QList<double>& values) override;
    void calcResultEnd(ResutlParam param) override;
    void adjResult(QVariant cardLot, QList<double>& results) override;
    bool stopTestChannel(int channel) override;
    QString checkError(SampleRawData frame) override;

private:
    mutable QMutex m_mutex;
    QList<SampleRawData> m_frames;
    int m_next = 0;
    QList<int> m_stopped;
    QStringList m_log;
    QList<ResutlParam> m_results;
    QList<QVariant> m_lots;
    QList<QList<double>> m_equInputs;
    int m_checked = 0;
};

} // namespace tqtest
