#pragma once

// The coagulation algorithm's view of the instrument, and the records it
// works with. The algorithm thread never touches the boards, the test state
// or the pages directly: everything passes through IAlgorithmApi.

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QVariant>

struct SampleRawData;

// Kind of a clotting-time evaluation.
enum ALGO_TYPE {
    ALGO_ONLINE = 0, // channel still running
    ALGO_FINAL = 1,  // channel stopped, or the run has ended
};

// The whole state of one measuring channel during a run. A plain value type:
// the thread works on a copy and writes the record back after each step.
struct ChannelParam
{
    double thValue = 0.4;     // jump threshold of an online evaluation
    double thValueEnd = 0.1;  // jump threshold of a final evaluation
    double thJumpCh = 0.2;    // refinement level is 1 + thJumpCh
    double fitTarget = 0.2;   // clotting point: amplitude / baseline - 1 == fitTarget
    QPair<int, float> startPoint {0, 0.0f};
    QList<QPair<int, float>> filterDataList;
    QList<QPair<int, float>> peakList;
    QList<QPair<int, float>> zeroUpList;
    QList<QPair<int, float>> zeroDownList;
    QList<QPair<int, float>> valleyList;
    QList<QPair<int, float>> ampliList;
    bool bIsChEnd = false;
    int errorCode = 0;        // 0, or channel error 1, 2, 3 (AE0001..AE0003)
    double timeResult = 0.0;  // seconds; -1.0 after a channel error
    bool bIsChannelStop = false;
    QPair<int, float> stopPoint {0, 0.0f};
    int stopPreCount = 0;
    double chkPreMin = 0.0;
    double chkPreMax = 0.0;
    // Pump calibration of the production tools only.
    QList<double> ratioList;
    QList<double> periodList;
    int pumpV = 0;
    int pumpT = 0;
    float avgPeriod = 0.0f;   // seconds
    QPair<int, float> caliEndPoint {0, 0.0f};
};

// One point of one channel: the board's frame index minus 10000 and the
// channel value of that frame.
struct ChannelRawData
{
    int index = 0;
    float value = 0.0f;
};

// The outcome of one coagulation run as the pages receive it.
struct ResutlParam
{
    QString error;          // empty on success, else the code that ended the run
    QList<double> results;  // one value per channel position, -1 for no result
    QList<int> codes;       // per evaluated channel: its ChannelParam::errorCode
};

Q_DECLARE_METATYPE(ResutlParam)

class IAlgorithmApi
{
public:
    // The algorithm thread never deletes the object it is given.
    virtual ~IAlgorithmApi() = default;

    // Forget every frame collected in the previous run.
    virtual void init() = 0;
    // Replace the list's content by four fresh records, channel 1 first.
    virtual void initParam(QList<ChannelParam>& list) = 0;
    virtual void algoLog(QString text) = 0;
    // The oldest waiting measurement frame; false when none is waiting.
    virtual bool getRawData(SampleRawData& frame) = 0;
    virtual bool getSubRefRange(QString subItem, QString& range) = 0;
    virtual bool getSubLimit(QString subItem, QString& limit) = 0;
    virtual bool getSubUint(QString subItem, QString& unit) = 0;
    // In: one clotting time per channel (-1 failed). Out: four item values;
    // false, with the list empty, when no item equation applies.
    virtual bool calcEquResult(QList<double>& values) = 0;
    // Delivers the outcome of the run (exactly once per run).
    virtual void calcResultEnd(ResutlParam param) = 0;
    // Per-card-lot corrections of the item results, in place.
    virtual void adjResult(QVariant cardLot, QList<double>& results) = 0;
    // The channel (0-based) has its outcome: stop measuring it.
    virtual bool stopTestChannel(int channel) = 0;
    // On-line checks of one frame: empty, or the code that ends the run.
    virtual QString checkError(SampleRawData frame) = 0;
};
