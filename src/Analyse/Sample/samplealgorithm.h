#pragma once

#include "Analyse/Sample/ialgorithmapi.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

using SamplePoint = QPair<int, float>;
using SamplePointList = QList<SamplePoint>;
using ChannelMap = QList<QList<ChannelRawData>>;

bool pairFirstSort(const SamplePoint& a, const SamplePoint& b);
bool pairMaxSort(const SamplePoint& a, const SamplePoint& b);
bool pairSecondSort(const SamplePoint& a, const SamplePoint& b);

// The signal toolkit of the coagulation algorithm: peaks, valleys, zero
// crossings, amplitudes and their smoothing, the stable start window, the
// channel-stop test and the next start point of one channel. Its only state
// is the log callback; everything it finds goes into the ChannelParam.
class SampleAlgorithm
{
public:
    SampleAlgorithm();
    ~SampleAlgorithm();

    std::function<void(QString)> m_logFunc;

    void findAllPeakValley(int channel, const SamplePointList& points, ChannelParam& param);
    SamplePoint findPeak(const SamplePointList& points, SamplePoint lastPeak, SamplePoint lastValley);
    SamplePoint findValley(const SamplePointList& points, SamplePoint lastPeak, SamplePoint lastValley);
    SamplePoint findZeroUp(const SamplePointList& points, SamplePoint peak, SamplePoint valley);
    SamplePoint findZeroDown(const SamplePointList& points, SamplePoint peak, SamplePoint unused);
    void getPrePeakValley(const ChannelParam& param, SamplePoint& peak, SamplePoint& valley);
    void syncPeakValley(SamplePointList& peaks, SamplePointList& zeroUps, SamplePointList& zeroDowns,
                        SamplePointList& valleys);
    void calcStartPoint(const SamplePointList& points, ChannelParam& param);
    SamplePointList findAllAmplitude(SamplePointList peaks, SamplePointList valleys, SamplePointList zeroUps,
                                     SamplePointList zeroDowns);
    void getAmpliAvg(SamplePointList& list);
    bool findCVLessThan2_5(int count, const SamplePointList& points, int window, double& average, int& position);
    void isChannelStop(int channel, ChannelParam& param);
    bool isAllChEnd(int n, const QList<ChannelParam>& channels);
    void pairMedianFilter(int channel, int unused, const ChannelMap& map, SamplePointList& out);
    void addChannelMapData(int channel, ChannelMap& map, const ChannelRawData& point);
    void printfPairList(const QString& name, const SamplePointList& points);

private:
    void log(const QString& text) const;
};
