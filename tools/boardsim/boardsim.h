#pragma once

// Simulated main control board and LED board on pseudo-terminals: a test
// fixture and the desktop run's stand-in for the instrument's boards.
//
// start(sysroot) opens two pseudo-terminal pairs and links their slave ends
// at <sysroot>/dev/ttyS5 (main board) and <sysroot>/dev/ttyS3 (LED board).
// The main board's supply follows <sysroot>/sys/class/gpio/gpio271/value
// ("0" off; "1" or no file on). The boards answer in the frame format of the
// instrument (start byte, board byte, length, command, data, CRC-32).
//
// command() takes one control line (also accepted, one per line, from the
// FIFO <sysroot>/tmp/boardsim.ctl by the tq310-boardsim program):
//   insert [IMAGE] | pull         card reports (0xCD0A); an insert with a picture file
//                                 makes the simulated camera show it
//                                 (<sysroot>/tmp/camsim.ctl), a pull shows an empty slot
//   silent on|off                 the main board answers nothing
//   ignore N                      the main board ignores its next N commands
//   deaf login on|off             the main board ignores every log-in frame, also after a power
//                                 cycle (a board that never comes back)
//   garble | drop                 corrupt the CRC of / leave out the next main-board frame
//   nak                           refuse the next command (status 0x05)
//   relogin                       answer the next command by asking for a new log-in
//   relogin now                   ask for a new log-in at once
//   text <words>                  a text line report (0xCD40)
//   stream <file>                 sample reports from a file: one 69-byte payload per
//                                 line in hexadecimal
//   rate <ms>                     interval of sample reports (default 20 ms, 50 per second;
//                                 the link answers one report per 20 ms, so shorter
//                                 intervals build up a backlog that delays its commands)
//   pace <factor>                 the board's clock runs at this factor of real time (0 < factor
//                                 <= 1, default 1): the sample reports of every stream and of the
//                                 self-checks come every rate x factor ms (at least 1 ms), the
//                                 card check's 30 s limit and a blood-typing card's switch time
//                                 shrink alike; the reports keep their indexes and count, so a
//                                 run's frames keep their 20 ms stamps. A test sets the scale of
//                                 its BoardTiming, so the host's scaled waits and the board agree;
//                                 the simulated camera's frames come every 33 x factor ms (at
//                                 least 10 ms)
//   heatstep <ms>                 interval of heater reports (default 1000 ms)
//   heatfrom <degC> [<step>]      the heater is at that temperature now and after each run
//                                 that reached its target (default 25); each report comes
//                                 <step> degC (default 2.5) warmer, at most the target, which
//                                 is reported with status 2 and ends the run
//   heatreport <status> <degC>    one heater report now (status 1 heating, 2 target reached)
//   heat silent on|off            heater commands are answered, but no heater report (0xCD0E)
//                                 comes (a heater whose reports are lost)
//   plant <words>                 the production plant (productionplant.h)
//   set-parameters (0xCD21) go to the plant's parameter store (unless its drop
//   and refuse lines say otherwise), get-parameters
//   answer with its values in use, a sample request (0xCD60) with its
//   resting frame
//   param <field> <index> <value> one value of the parameter block (get-parameters 0xCD20
//                                 answers with it), <field> pumpOscPeriod (4 unsigned 16-bit)
//                                 or ledFbBrightness (11 unsigned 16-bit); the others keep
//                                 the values of paramBlock()
//   update ok|silent|badindex     firmware transfer: normal, never ready, wrong chunk index;
//                                 a whole image that begins with the line "TQ310 control-board
//                                 firmware stand-in <version>" (tools/upgradepackage) makes the
//                                 version reply (0xCD02) name that version, V1.2.3 before
//   boot <ms>                     delay after power-on before the board answers
//   card <panel> [fresh|citrated] [age <days>] [months <n>]
//                                 a card of that panel (APTT, PT, FIB, TT, APTT-PT,
//                                 APTT-PT-FIB-TT1, APTT-PT-FIB-TT2, APTT-PT-FIB-TT1-TT2,
//                                 ACT, selfcheck; any case) is inserted: its code
//                                 (tqtest::CardCodes, the panel's default calibration
//                                 parameters) is produced <age> days (default 30) before
//                                 the simulator's today, valid <months> (default 12), fresh
//                                 whole blood unless "citrated"; its picture is written to
//                                 <sysroot>/tmp/cards/ and shown by the camera, the code
//                                 text to <sysroot>/tmp/card.txt
//   bloodcard dog|cat [ch1 yes|no|unsure|empty] [ch2 yes|no|unsure|empty] [noblood]
//             [switch <ms>] [age <days>] [months <n>] [seed <n>]
//                                 a blood-typing card is inserted: its code ("2011..." dog,
//                                 "2021..." cat) is produced <age> days (default 30) before
//                                 the simulator's today, valid <months> (default 12); its
//                                 compare and finish photographs (tqtest::SyntheticCard, each
//                                 reaction channel agglutinated "yes" or not "no", default no;
//                                 "noblood": no sample at all) are written to
//                                 <sysroot>/tmp/cards/bloodcard-<n>/, and the camera shows the
//                                 compare photograph and, <ms> (default 100000) after its
//                                 stream starts, the finish photograph: a time between the
//                                 run's 30 s and 180 s photographs on the run's clock
//   today <yyyyMMdd> | today now   the simulator's today (default: the clock's)
//   clots <t1> <t2> <t3> <t4>     clotting times (s, -1 none) of channels 1-4 for the next
//                                 test start only: it streams the synthetic run of
//                                 tqtest::SyntheticFrames (status 2, 3 and 4 frames, then
//                                 status-5 frames from index 10001) at the sample rate
//                                 until the test stops
//   cardcheck pressure <Pa>       card-check frames with channel 3 at that pressure
//   cardcheck led <value>         card-check frames with LED 5 reading that value
//   cardcheck unstable            card-check frames whose first pump PWM never settles
//   cardcheck none                the card-check faults (kept until then) are cleared
// A card check (0xCD0C) is followed by sample reports of status 1 until
// sampling stops (0xCD17, a test stop of all channels, at most 30 s): the
// first pump's PWM rises from 300 by 25 a frame for eight frames and then
// holds at 500, pressures stay within 3 Pa of 0, the LEDs read 2500 to 2704
// (inside the threshold block's 1000..4000; channel pressure limit 500 Pa).
// A test start (0xCD11) is followed by status-5 reports from index 10001
// (plain frames of no card, LEDs above 30000, which a run's checks refuse;
// with a blood-typing card in the slot, frames that pass them), or by the
// synthetic run of a "clots" line, until the test stops: sample stop
// or a test stop of all channels (channel byte 255); the test stop of one
// channel (1-4) leaves the others running.
// Simulated samples: after 0xCD70 with state 1 every 0xCD71 the board gets
// is reported back as a status-5 sample report (indexes from 10001) with the
// sent pressure counts and the eleven further values as LED readings; 0xCD70
// with state 0 ends the mode.
// A hardware self-check (0xCD03, mode byte 0 boot, else self-check card) is
// followed by status-3 reports for its fixed time (5 s boot, 25 s card) at
// the sample rate. A healthy board passes: at boot the LEDs light after the
// first ten frames, pressure stays near 0 Pa, the heater at 25 degC; with the
// card the pump runs at PWM 400 for the first half and 600 for the second,
// the pressure builds up to 1500 Pa and holds, the LEDs read about 3000 and
// the heater rises from 36 degC by 0.01 degC a frame.
//   checktime <boot ms> <card ms> the self-checks' streaming times
//   fault <name>... | fault none  faults of every later self-check, kept until
//                                 "fault none":
//     pump20    pump voltage 25 V (above both limits)
//     pump12    pump voltage 15 V (above the card's 12 only)
//     ledflat   LEDs that do not change          ledrange  LEDs at 4500
//     pressure  a channel at 200 Pa
//     buildup   pressure that builds up to 800 Pa only
//     leak      pressure of the first pump level falling after it built up
//     heatlow   heater at 3 degC                 heathigh  heater at 50 degC
//     heatrise  a heater that does not rise
//     frames N  only N frames
//   led silent on|off             the LED board answers nothing
//   led garble | led junk | led truncate   damage the next LED frame
//                                 (bad CRC; junk bytes before it; a cut frame before it)

#include <QByteArray>
#include <QDate>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>

#include <memory>

namespace tqtest {
class SyntheticFrames;
}
class ProductionPlant;

class QSocketNotifier;
class QTimer;
class QThread;

class BoardSim : public QObject
{
    Q_OBJECT
public:
    struct HostFrame
    {
        qint64 ms = 0;        // time since start()
        QByteArray frame;     // whole frame with CRC
        bool crcOk = false;
        quint16 cmd = 0;
        QByteArray data;      // data field
    };

    explicit BoardSim(QObject* parent = nullptr);
    ~BoardSim() override;

    // Opens the ptys and links them; false (with errorString()) on failure.
    bool start(const QString& sysroot);
    void stop();
    QString errorString() const { return m_error; }

    // Thread-safe: the line is handled in the simulator's thread.
    void command(const QString& line);

    // Thread-safe observations.
    QList<HostFrame> mainFrames() const;
    QList<HostFrame> ledFrames() const;
    QList<int> ledColours() const;            // colour bytes of status-light commands
    int powerOnCount() const;                 // off -> on transitions
    // Whether the main board's reports (samples, self-check) still come;
    // asked in the simulator's thread, so never call it from there.
    bool reporting() const;
    qint64 lastPowerOnMs() const;             // time since start() of the last one (polled every 10 ms)
    bool powered() const;
    int chunksReceived() const;
    QByteArray firmwareImage() const;         // chunks as received, in order
    int zeroBytesWhileOff() const;
    void clearRecords();
    QString lastCardCode() const;             // code text of the last "card" line
    QString lastCardPicture() const;          // its picture file
    ProductionPlant* plant() const { return m_plant.get(); }
    // "pull" lines given to command(), and pull reports sent for them: a
    // host that has seen as many reports as were asked for has none in flight.
    int pullsAsked() const { return m_pullsAsked; }
    int pullsSent() const { return m_pullsSent; }

    // CRC-32 of the boards, bytes zero-padded to words read little-endian.
    static quint32 crc32(const QByteArray& bytes);
    static QByteArray frame(quint8 board, quint16 cmd, const QByteArray& data);
    static QByteArray paramBlock();
    static QByteArray thresholdBlock();
    static QByteArray samplePayload(int status, int index);
    // Faults of the card-check frames ("cardcheck" lines).
    struct CardCheckFaults
    {
        bool pressureSet = false;
        double pressure = 0.0;  // Pa, channel 3
        int led = -1;           // >= 0: LED 5 reads this
        bool unstable = false;  // the first pump's PWM never settles
    };
    // Frame k (0-based) of a card check.
    static QByteArray cardCheckPayload(int k, const CardCheckFaults& faults);
    static QByteArray cardCheckPayload(int k) { return cardCheckPayload(k, CardCheckFaults()); }
    // Frame k of a self-check run of `total` frames with these faults.
    static QByteArray selfCheckPayload(int mode, int k, int total, const QStringList& faults);

private slots:
    void handleCommand(const QString& line);
    // The picture the camera shows; with a later one, it switches to that
    // one `thenMs` after the camera's stream starts.
    void showInCamera(const QString& image, int thenMs = -1, const QString& thenImage = QString());
    // Rewrites the simulated camera's control file: the lines that start with
    // one of dropped go, the added ones come last.
    void rewriteCameraControl(const QStringList& dropped, const QStringList& added);
    void readMain();
    void readLed();
    void pollPower();
    void sampleTick();
    void heaterTick();

private:
    void handleMainFrame(const HostFrame& f);
    void makeCard(const QStringList& words);
    void makeBloodCard(const QStringList& words);
    void recordCard(const QString& code, const QString& picture);
    void stopSampling();
    void releaseHeld();
    // A whole stand-in image of the upgrade-package maker names its version.
    void takeStandInVersion(int chunks);
    void handleLedFrame(const HostFrame& f);
    void sendMain(quint16 cmd, quint8 status, const QByteArray& payload);
    void sendLed(quint16 cmd, quint8 status, const QByteArray& payload);
    void writeFd(int fd, const QByteArray& bytes);
    bool boardAwake() const;
    // ms on the board's clock ("pace"), at least 1.
    void restartPumpClock();
    int pacedMs(int ms) const;
    void powerOff();
    static QList<HostFrame> cut(QByteArray& buffer, quint8 board, qint64 now, int* zeros);

    QString m_error;
    QString m_sysroot;
    int m_mainMaster = -1;
    int m_mainSlave = -1;
    int m_ledMaster = -1;
    int m_ledSlave = -1;
    QSocketNotifier* m_mainNotifier = nullptr;
    QSocketNotifier* m_ledNotifier = nullptr;
    QTimer* m_powerTimer = nullptr;
    QTimer* m_sampleTimer = nullptr;
    QTimer* m_heaterTimer = nullptr;
    QElapsedTimer m_clock;
    QByteArray m_mainBuf;
    QByteArray m_ledBuf;

    // Board state (simulator thread).
    bool m_powered = true;
    qint64 m_awakeAt = 0;
    int m_bootMs = 0;
    bool m_card = false;
    std::atomic<int> m_pullsAsked{0};
    std::atomic<int> m_pullsSent{0};
    bool m_bloodCard = false;  // the card in the slot is a blood-typing card
    bool m_silent = false;
    int m_ignore = 0;
    bool m_garble = false;
    bool m_drop = false;
    bool m_nak = false;
    bool m_relogin = false;
    bool m_deafLogin = false;
    int m_sampleMs = 20;
    double m_pace = 1.0;       // "pace": the board's clock against real time
    int m_sampleStatus = 5;
    int m_sampleIndex = 10001;
    QList<QByteArray> m_streamPayloads;
    bool m_cardCheck = false;  // card-check frames are streaming
    int m_cardCheckSent = 0;
    int m_cardCheckRun = 0;    // counts card checks, so a stale time limit stops none
    CardCheckFaults m_ccFaults;
    QList<double> m_clots;     // for the next test start
    std::unique_ptr<tqtest::SyntheticFrames> m_run;
    QList<QByteArray> m_runStages;
    int m_runNext = 1;         // next measuring frame of the run
    QDate m_today;             // null: the clock's
    int m_cardCount = 0;
    int m_checkMode = 0;
    int m_checkSent = 0;
    int m_checkTotal = 0;      // frames of the self-check in progress, 0 none
    int m_bootCheckMs = 5000;
    int m_cardCheckMs = 25000;
    QStringList m_faults;
    int m_heatMs = 1000;
    double m_heatTemp = 25.0;
    double m_heatFrom = 25.0;
    double m_heatStep = 2.5;
    bool m_heatSilent = false;
    std::unique_ptr<ProductionPlant> m_plant;  // parameter store, production measurements
    bool m_plantPump = false;  // this test's frames come from the plant's pumps
    bool m_simMode = false;    // 0xCD70 state 1: simulated samples are reported back
    int m_simIndex = 10001;
    int m_plantPumpIndex = 1;
    // The pumps' frames keep the board's rate: frames due since this clock
    // started at index m_plantPumpBase (a late tick makes up the ones missed).
    QElapsedTimer m_plantPumpClock;
    int m_plantPumpBase = 1;
    int m_heatTarget = 3750;
    QString m_updateMode = QStringLiteral("ok");
    int m_updateChunks = 0;
    bool m_ledSilent = false;
    bool m_ledGarble = false;
    bool m_ledJunk = false;
    bool m_ledTruncate = false;

    // Records (under m_mutex).
    mutable QMutex m_mutex;
    QList<HostFrame> m_mainFrames;
    QList<HostFrame> m_ledFrames;
    QList<int> m_colours;
    int m_powerOns = 0;
    qint64 m_powerOnMs = -1;
    int m_chunks = 0;
    QByteArray m_image;
    QByteArray m_firmwareVersion = "V1.2.3"; // the sim thread's only
    int m_zeros = 0;
    QString m_cardCode;
    QString m_cardPicture;
};

// Runs a BoardSim in a thread of its own (for tests in one process).
class BoardSimRunner
{
public:
    BoardSimRunner();
    ~BoardSimRunner();
    bool start(const QString& sysroot);
    void stop();
    BoardSim* sim() const { return m_sim; }

private:
    QThread* m_thread = nullptr;
    BoardSim* m_sim = nullptr;
};
