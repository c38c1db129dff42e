#pragma once

#include "Analyse/Sample/ialgorithmapi.h"
#include "ElecBox/samplerawdata.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

// The instrument side of the coagulation algorithm: frames from the main
// board's sample queue, channel stops, the item equations with the card's
// calibration coefficients and the per-lot PT corrections, the on-line run
// checks, and the end of the run as a queued signal to the owning page.
class AlgorithmApiImpl : public QObject, public IAlgorithmApi
{
    Q_OBJECT
public:
    AlgorithmApiImpl();
    ~AlgorithmApiImpl() override;

    void init() override;
    void initParam(QList<ChannelParam>& list) override;
    void algoLog(QString msg) override;
    bool getRawData(SampleRawData& frame) override;
    bool getSubRefRange(QString subItem, QString& range) override;
    bool getSubLimit(QString subItem, QString& limit) override;
    bool getSubUint(QString subItem, QString& unit) override;
    bool calcEquResult(QList<double>& list) override;
    void calcResultEnd(ResutlParam param) override;
    void adjResult(QVariant cardLot, QList<double>& results) override;
    bool stopTestChannel(int channel) override;
    QString checkError(SampleRawData frame) override;

    // Whether a card of this panel with this many calibration coefficients
    // can be turned into item values: its panel has item equations and the
    // card carries the coefficients they read. The card check refuses every
    // other coagulation card, which would end in an algorithm error.
    static bool canCalculate(const QString& panel, int coefficients);

    // The item value of clotting time x (seconds) by the item's equation.
    float calculateFunction(QString item, QList<float> coefficients, float x, float& y);

    // On-line checks (called by checkError).
    void checkRTError(SampleRawData frame, QString& code);
    void checkSampleIn(QString& code);
    void checkFixedSample(QString& code);
    void checkWaste(QString& code);
    int chkPwmStableCount(QList<SampleRawData> frames);
    QList<double> getLedSlope(int ledIndex, int window, const QList<SampleRawData>& frames);
    float getR5_PS(QList<SampleRawData> frames);

    ResutlParam resultParam;
    QMap<int, QList<SampleRawData>> statusDataMap;
    QList<SampleRawData> rtCheckDataList;

signals:
    void sigAlgorithmEnd(const ResutlParam& param);

protected:
    // The main board's thresholds used by the stage checks, read afresh at
    // every use: come slope, leave slope and air-pressure threshold.
    virtual void boardThresholds(int& comeSlope, int& leaveSlope, int& airPsTh) const;
};
