#pragma once

#include "ElecBox/samplerawdata.h"
#include "ElecBox/serialportobj.h"
#include "Util/Production/DownSampleData.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>

#include <atomic>
#include <functional>

// Command words of the main control board.
enum ElecCommand : quint16 {
    ELEC_LOGIN = 0xCD01,
    ELEC_VERSION = 0xCD02,
    ELEC_HW_SELFCHECK = 0xCD03,
    ELEC_CARD_STATUS = 0xCD0A,      // board report
    ELEC_CARD_STATE = 0xCD0B,
    ELEC_CHECK_CARD = 0xCD0C,
    ELEC_HEAT_START = 0xCD0D,
    ELEC_HEAT_REPORT = 0xCD0E,      // board report
    ELEC_TEST_START = 0xCD11,
    ELEC_TEST_STOP = 0xCD14,
    ELEC_SAMPLE_REPORT = 0xCD16,    // board report
    ELEC_SAMPLE_STOP = 0xCD17,
    ELEC_GET_PARAM = 0xCD20,
    ELEC_SET_PARAM = 0xCD21,
    ELEC_UPDATE_START = 0xCD30,
    ELEC_UPDATE_READY = 0xCD31,     // board report
    ELEC_UPDATE_TRAN = 0xCD32,
    ELEC_UPDATE_END = 0xCD33,       // board report
    ELEC_TEXT_LINE = 0xCD40,        // board report
    ELEC_GET_TH_PARAM = 0xCD50,
    ELEC_GET_SAMPLE = 0xCD60,
    ELEC_SIM_STATE = 0xCD70,
    ELEC_SIM_DATA = 0xCD71,
};

// Receivers of heater reports.
enum WidgetOPType {
    SampleHeatWidget = 1,
    QCHeatWidget = 2,
    HeatTestOP = 3,      // not HeatTestWidget: that is the page's class
};

// What a heater callback receives: status "1" heating / "2" finished, and
// the temperature with two decimals ("37.50").
struct WidgetParam
{
    QString status;
    QString temp;
};

// One element of the board's parameter block, sent as one byte. Arrays take
// one id per element: base + index.
enum McuParamId : quint8 {
    McuParam_ledCtrlCurrennt = 1,          // 1..16
    McuParam_pumpPWMStep = 17,             // 17..20
    McuParam_pumpOscPeriod = 21,           // 21..24, period x 1000
    McuParam_ntcCaliValue = 25,
    McuParam_pumpPeriod = 26,              // 26..31
    McuParam_pressuerSensorCaliValue = 32, // 32..36
    McuParam_reserved1 = 37,               // 37..46
    McuParam_ledFbBrightness = 47,         // 47..57
    McuParam_reserved2 = 58,               // 58..65
    McuParam_pumpStepWidth = 66,           // 66..71
};

// The board's parameter block (140 bytes, little-endian memory image).
struct McuParamBlock
{
    quint8 ledCtrlCurrennt[16];
    quint32 pumpPWMStep[4];
    quint16 pumpOscPeriod[4];
    qint32 ntcCaliValue;
    quint8 pumpPeriod[6];
    qint16 pressuerSensorCaliValue[5];
    quint8 reserved1[10];
    quint16 ledFbBrightness[11];
    quint8 reserved2[8];
    quint8 pumpStepWidth[6];
    quint16 led_gs_brightness[16];
    quint16 record_flag;
};

// The board's threshold block (72 bytes, 36 little-endian signed words).
struct McuThParamBlock
{
    qint16 c_come_pd_slope, c_leave_pd_slope, c_fast_adj_v, c_air_ps_th;
    qint16 c_null_card_pd_low, c_null_card_pd_high, c_null_card_ps, c_base_pwm_value;
    qint16 s1_pwm_start, s1_pwm_sum, s1_pwm_offset, s1_pwm_cycle;
    qint16 s2_pwm_sum, s2_pwm_offset, s2_pwm_cycle, s2_sample_ps;
    qint16 s3_pwm_sum, s3_pwm_offset, s3_pwm_cycle, s3_sample_ps;
    qint16 s3_ch1_pump_delay, s3_ch2_pump_delay, s3_ch3_pump_delay, s3_ch4_pump_delay;
    qint16 s4_pwm_sum, s4_pwm_offset, s4_pwm_cycle, s4_sample_ps, s4_led9_points;
    qint16 s5_ps_lower, s5_ps_upper, s5_inside_ps_ref, s5_pwm_lower, s5_pwm_upper;
    qint16 s5_pwm_extend_v, s5_pwm_sum;
};

constexpr int kMcuParamBlockSize = 140;
constexpr int kMcuThParamBlockSize = 72;
constexpr int kSamplePayloadSize = 69;
constexpr int kElecChunkSize = 1024;
constexpr int kElecMinFirmwareSize = 51200;
// The chunk count and index go out as 16 bits.
constexpr int kElecMaxChunks = 65535;
// Frames the sample queue and the whole-run list hold at most: an hour of
// reports at 50 a second, twice the longest stretch between two clears
// (the ageing's 90000 steps of at least 20 ms between two raw files).
constexpr int kMaxSampleRecords = 180000;

// The frame layer of the main-board link: command builders, the parser of
// the board's frames, the sample queue, the parameter blocks and the
// firmware image. Built without a parent and not moved: it keeps the thread
// of whoever built the link (the GUI thread), where its timers run.
class ElecFrame : public QObject
{
    Q_OBJECT
public:
    explicit ElecFrame(QObject* parent = nullptr);
    ~ElecFrame() override;

    // Frame without CRC: 7B 02, length (6 + data), command, data.
    static QByteArray pack(ElecCommand cmd, const QByteArray& data);

    // Command builders (any thread).
    bool loginCmd();
    bool verionCmd();
    bool elecHWSelfCheckCmd(int mode);
    bool checkCardStateCmd();
    bool elecCheckCardCmd();
    bool elecHeatStartCmd(quint8 mode, int target);
    bool elecTestStartCmd(int channel);
    bool elecTestStopCmd(int channel);
    bool elecSampleStopCmd();
    bool getSampleDataCmd();
    bool simulationTestStateCmd(quint8 state);
    bool simulationTestDataCmd(DownSampleData sample);
    void stopMcuTest();

    // Parameter blocks.
    bool getElecParamCmd();
    bool setElecParamCmd(bool bIsSave, QList<QPair<McuParamId, int> > params);
    void getElecThParamCmd();
    void prinfElecParam();
    void prinfElecThParam();
    QByteArray getElecParamBytes() const;
    QByteArray getElecThParamBytes() const;
    McuParamBlock getElecParam() const;
    // Counts the parameter blocks received, so a caller can tell a fresh
    // block from the copy of an earlier reply.
    quint32 paramReplyCount() const { return m_paramReplies.load(); }

    // The parameter requests and the blocks that answer them. The board
    // answers in order, but a reply without its block leaves the block owed:
    // it may still come, late (and a block the parser drops because another
    // command is awaited is still the answer it owed). A request asked while
    // nothing is owed is therefore answered by the next block, and by no
    // other. What a board owed is forgotten only when the link has started
    // it afresh itself (power cycle and log-in); a log-in the board asks for
    // forgets nothing.
    struct ParamTicket
    {
        quint32 epoch = 0;
        quint32 number = 0;
    };
    enum class ParamAnswer {
        Pending,    // not answered yet
        Answered,   // out holds the block that answered it
        Superseded, // the link started the board afresh, or another answer came first: ask again
    };
    // Queues a parameter request (0xCD20); the ticket names it.
    ParamTicket askParams();
    // Blocks asked for that have not come.
    bool paramsOwed() const;
    ParamAnswer paramAnswer(const ParamTicket& ticket, McuParamBlock& out) const;
    // The link has power-cycled the board and logs in: nothing it owed will
    // come.
    void forgetOwedParams();
    // Counts the starts the link made itself (its power cycle and log-in):
    // after one the board uses what it keeps. A log-in the board asks for is
    // not counted: nothing says it restarted.
    quint32 paramEpoch() const;
    // The oldest block asked for and not come has been owed for longer than
    // boundMs (scaled); false when nothing is owed.
    bool paramOwedLongerThan(unsigned boundMs) const;
    // Log-ins the board asked for since the process began, and whether one
    // came since the link last started the board itself: the board may have
    // restarted, so the values it uses now are not known.
    quint32 logInRequests() const { return m_logInRequests.load(); }
    bool askedForLogInSinceOwnStart() const { return m_logInRequests.load() != m_requestsAtOwnStart.load(); }
    // The board asked for a log-in that has not yet gone through: the frame
    // saved by the request (an earlier write, perhaps) is still to go out.
    bool logInAskedNotDone() const { return m_logInRequests.load() != m_requestsLoggedIn.load(); }
    McuThParamBlock getElecThParam() const;
    static McuParamBlock decodeParamBlock(const QByteArray& block);
    // The value the block holds for one parameter id; false for an id the
    // block has no field for.
    static bool paramValue(const McuParamBlock& block, McuParamId id, qint64& value);
    static McuThParamBlock decodeThParamBlock(const QByteArray& block);

    // Firmware image and transfer.
    int setElecUpdateFile(const QString& path);
    void calcFileCrc(QByteArray& data);
    void elecUpdateStartCmd(int arg);
    void elecUpdateTranCmd(int index);
    int updateChunkCount() const { return m_chunkCount; }

    // Parser: one whole frame (start byte to CRC), link thread only.
    void parseFrame(QByteArray frame, Ack& ack);

    // Heater-report callbacks.
    void AddWidgetOPCallback(WidgetOPType op, std::function<void(WidgetParam)> fn);
    void CallFuntion(WidgetOPType op, WidgetParam param);

    // Sample queue and whole-run list.
    void parseSampleData(const QByteArray& baData);
    static double adValueToPresure(quint16 count);
    static double adValueToVot(quint16 pwm, quint16 first, quint16 second);
    static SampleRawData decodeSample(const QByteArray& baData);
    // Appends to both lists; past the limit the oldest records of each go
    // (logged once until the next clear).
    void setDataToQueue(SampleRawData record);
    // Tests whose boards stream a few hundred frames lower the limit of both
    // lists; 0 puts back kMaxSampleRecords.
    static void setSampleLimit(int records);
    static int sampleLimit();
    bool getDataFromQueue(SampleRawData& out);
    void clearDataQueue();
    QList<SampleRawData> getAllChRawList();

    // The board's version text (third text of its version reply).
    QString mcuVersion() const;

signals:
    void sendDataSig(QByteArray data, bool retry);
    void sigInsertCard();
    void sigPullCard();
    void sigElecUpdating(int per);

public:
    std::atomic<bool> m_replyFlag{false};
    std::atomic<quint16> m_curCmd{0};
    QByteArray m_curCmdData;                 // link thread only
    int m_chunkCount = 0;
    int m_lastFrameIndex = 0;
    QByteArray m_updateData;
    std::function<void(WidgetParam)> m_opCallbacks[3];  // under m_opMutex
    QList<SampleRawData> m_dataQueue;
    QList<SampleRawData> m_allChRawList;
    QMutex m_dataMutex;
    bool m_samplesDropped = false;           // under m_dataMutex, until the next clear
    QString m_mcuVersion;                    // under m_versionMutex
    std::atomic<qint32> m_heatState{0};
    std::atomic<qint32> lostFrameCount{0};

private:
    void send(ElecCommand cmd, const QByteArray& data, bool retry);
    void answer(quint16 cmd, int result);
    void markReply(quint8 status);
    void handleLogin(const QByteArray& baData, int result, quint8 status);
    void handleVersion(const QByteArray& baData);
    void takeCardStatus(const QByteArray& baData);
    void handleHeater(const QByteArray& baData);
    bool handleBlock(quint16 cmd, const QByteArray& baData, quint8 status);
    void handleChunkReply(const QByteArray& baData);
    void handleTextLine(const QByteArray& baData);
    static QByteArray buildLoginData();

    mutable QMutex m_versionMutex;
    // A page that clears its callback while the link calls it must not be
    // called after: the call runs under the lock.
    QMutex m_opMutex;
    mutable QMutex m_blockMutex;
    QByteArray m_paramBlock;                 // kMcuParamBlockSize, under m_blockMutex
    QByteArray m_thParamBlock;               // kMcuThParamBlockSize, under m_blockMutex
    std::atomic<quint32> m_paramReplies{0};
    // Under m_blockMutex: requests asked and answered since the epoch began,
    // and the block of the last answer.
    quint32 m_paramAsked = 0;
    quint32 m_paramAnswered = 0;
    quint32 m_paramEpoch = 0;
    QByteArray m_answerBlock;
    // When each request still owed was asked (ms of m_clock), oldest first.
    QList<qint64> m_owedSince;
    QElapsedTimer m_clock;
    std::atomic<quint32> m_logInRequests{0};
    std::atomic<quint32> m_requestsAtOwnStart{0};
    // m_logInRequests as of the last log-in that went through, set after
    // the saved frame was sent again.
    std::atomic<quint32> m_requestsLoggedIn{0};
    // A parameter block from the board (reply code 0x00): it answers the
    // oldest request owed, if any.
    void settleParamAnswer(const QByteArray& block);
    QByteArray m_lastCmd;                    // frame saved by a log-in request
    int m_lastTimeStamp = 10000;
};
