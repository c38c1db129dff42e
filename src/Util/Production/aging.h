#pragma once

#include <QDateTime>
#include <QString>

class IAlgorithmApi;

enum AgingType
{
    AgingNormal = 0,
    AgingHighTemp = 1,
};

// The ageing runs: the board streams frames for hours with a card in the
// slot; a normal-temperature run checks every frame with the algorithm's
// on-line fault checks, both stop when the card is pulled. The frames go to
// enciphered raw-data files in the production folder, one every
// kFileSteps steps that took a frame and one at the end. One run at a time
// (the production menu is disabled meanwhile).
class Aging
{
public:
    static Aging* getInstance();

    static constexpr int kStepsPerHour = 180000;  // 20 ms each
    static constexpr int kFileSteps = 90000;
    // Longest run accepted, about six weeks; far below where the countdown's
    // hours x 3600 seconds would overflow an int.
    static constexpr int kMaxHours = 999;

    // The whole run, in the calling (pool) thread: empty when it passed,
    // else the fault code or "中途拔卡". Hours below 1 or above kMaxHours
    // are refused.
    QString startAging(AgingType type, int hours);
    // A run goes on; any thread may ask.
    static bool isRunning();
    void startSample(AgingType type);
    void stopSample(AgingType type);
    void saveRawData(AgingType type, int index);

    // "AGING_" + serial number (letters and digits only) + "_" + the time as
    // yyyyMMdd_hhmmss + "_Normal_Temp_<index>" or "_High_Temp_<index>" + ".csv".
    static QString fileName(AgingType type, int index, const QString& serial, const QDateTime& when);
    static QString pulledText();

    QString lastErrorCode() const { return m_errorCode; }

private:
    Aging();
    ~Aging();
    Aging(const Aging&) = delete;
    Aging& operator=(const Aging&) = delete;

    IAlgorithmApi* m_algoApi = nullptr;
    QString m_errorCode;
};
