#include "Util/result/errorcodeinterface.h"

#include <cmath>
#include <functional>

namespace {

constexpr int kFaultWindow = 5;
constexpr float kPressureLimit = 2900.0f;

// True when one entry index fails in every frame of the last five. A frame
// whose list is shorter than the oldest frame's has no reading at that index
// and so does not fail there.
template <class List>
bool failsInLastFive(const QList<SampleRawData>& frames, List SampleRawData::*list,
                     const std::function<bool(const typename List::value_type&)>& fails)
{
    if (frames.size() < kFaultWindow)
        return false;
    const int first = frames.size() - kFaultWindow;
    const List& oldest = frames.at(first).*list;
    for (int i = 0; i < oldest.size(); ++i) {
        bool all = true;
        for (int f = first; f < frames.size() && all; ++f) {
            const List& entries = frames.at(f).*list;
            all = i < entries.size() && fails(entries.at(i));
        }
        if (all)
            return true;
    }
    return false;
}

} // namespace

bool ErrorCodeInterface::isPumpVotFault(QList<SampleRawData> frames, int threshold)
{
    const float limit = float(threshold);
    return failsInLastFive<QList<double>>(frames, &SampleRawData::pumpVolList,
                                          [limit](const double& v) { return float(v) > limit; });
}

bool ErrorCodeInterface::isLedFault(QList<SampleRawData> frames, int low, int high)
{
    return failsInLastFive<QList<int>>(frames, &SampleRawData::ledList,
                                       [low, high](const int& v) { return v < low || v > high; });
}

bool ErrorCodeInterface::isPressureFault(QList<SampleRawData> frames)
{
    return failsInLastFive<QList<QPair<int, double>>>(
        frames, &SampleRawData::pressureList,
        [](const QPair<int, double>& p) { return std::fabs(float(p.second)) > kPressureLimit; });
}
