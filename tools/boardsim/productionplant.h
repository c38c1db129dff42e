#pragma once

// The plant the production calibrations and checks meet in the simulated
// main board: the parameter store (what the board uses now and what it keeps
// over a power cycle), the pressure sensors' zero offsets, the LEDs'
// photodiode values as a function of their drive currents, the pumps'
// oscillation periods as a function of their drive values T and V, the
// heater sensor's error, and the reference thermometer fixture on its own
// pseudo-terminal (<sysroot>/dev/ttyXRUSB1).
//
// Control lines (after "plant"; each area documents its own words in its
// file):
//   plant reset                   every area back to its defaults, the store to paramBlock(),
//                                 no drop or refusal
//   plant powercycle              the store's RAM values replaced by the saved ones, held blocks
//                                 forgotten (also at every power-on of the main board's supply)
//   plant drop save|savereply|block <n> [<after>]
//                                 of the parameter frames of that kind, <after> more (default 0)
//                                 go through, then the next <n> fare thus (a re-send of the
//                                 link is a frame of its own): save, a set-parameters with the
//                                 save flag lost on its way (neither stored nor answered);
//                                 savereply, one stored whose answer is lost; block, a
//                                 get-parameters answered without its block (the block is lost,
//                                 the link has nothing to send again)
//   plant hold block <n> [<after>]
//                                 of the get-parameters, <after> more go through, then the next
//                                 <n> are answered at once without their block; each block, as it
//                                 stood then, is held back and sent late at "plant release"
//   plant release                 the held blocks go out, oldest first
//   plant release onread          the held blocks go out, oldest first, when the next
//                                 get-parameters comes in; its own answer follows 100 ms later
//   plant drop write <n> [<after>]
//                                 of the set-parameters without the save flag, <after> more
//                                 go through, then the next <n> are lost on their way
//   plant alter save <n> [<after>]
//                                 of the set-parameters with the save flag, <after> more go
//                                 through, then the next <n> are answered and taken, but every
//                                 value is kept (in use and saved) one more than written
//   plant restart after read|write|save|sample|test <n>
//                                 right after the board has handled the <n>th get-parameters,
//                                 set-parameters without / with the save flag, sample request or
//                                 test start from now, it restarts: as "plant powercycle", then it
//                                 asks for a new log-in ("relogin now")
//   plant drop none               every drop, hold, alteration and refusal ends (held blocks
//                                 are forgotten)
//   plant refuse save on|off      set-parameters with the save flag are answered, but the board
//                                 keeps its values (in use and saved)
//   plant refuse write <n> [<after>]
//                                 of the set-parameters without the save flag, <after> more go
//                                 through, then the next <n> are answered, but the board keeps
//                                 the values it had in use
//   plant pressure ...            plant_pressure.cpp
//   plant led ...                 plant_led.cpp
//   plant pump ...                plant_pump.cpp
//   plant ntc ... | plant fixture ...   plant_ntc.cpp
//
// Runs in the simulator's thread; the record accessors lock m_mutex.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

struct SampleRawData;
class BoardSim;
class PlantPressure;
class PlantLed;
class PlantPump;
class PlantNtc;

class ProductionPlant
{
public:
    explicit ProductionPlant(BoardSim* board);
    ~ProductionPlant();

    // Opens what the plant needs beside the boards (the fixture's terminal).
    bool start(const QString& sysroot, QString* error);
    void stop();

    // Parameter store. Ids and layout of set-parameters (0xCD21): id i+1 LED
    // current i, 17+ pump PWM step, 21+ pump period (ms), 25 NTC calibration
    // (0.1 degC), 26+ pump T, 32+ pressure offset (Pa), 47+ LED feedback
    // brightness, 66+ pump V.
    // Each value is kept off by offset (the "alter" line); the record keeps
    // the pairs as received.
    void setParams(bool save, const QList<QPair<int, qint32> >& pairs, qint32 offset = 0);
    qint32 param(int id) const;        // the value in use (RAM)
    qint32 savedParam(int id) const;   // the value kept over a power cycle
    QByteArray ramBlock() const;       // what get-parameters (0xCD20) answers with
    void setRamBlockField(int offset, const QByteArray& bytes);  // the "param" line
    // Every set-parameters the board received: (save flag, pairs).
    QList<QPair<bool, QList<QPair<int, qint32> > > > paramWrites() const;
    void clearRecords();
    static bool writeField(QByteArray& block, int id, qint32 value);
    static qint32 readField(const QByteArray& block, int id);

    // One control line after "plant"; false for a line no area knows.
    bool command(const QStringList& words);

    // What becomes of a parameter frame under the "drop" and "refuse" lines;
    // each call counts one frame.
    enum class Fate {
        Normal,
        Lost,        // neither acted on nor answered
        ReplyLost,   // acted on, not answered
        Refused,     // answered, not acted on
        Altered,     // answered, every value kept one more than written
        NoBlock,     // a read answered without its block
        Held,        // a read answered without its block, the block sent late
    };
    Fate savedWriteFate();
    // Lost, Refused or Normal, for a set-parameters without the save flag.
    Fate unsavedWriteFate();
    // "release onread": set, then true once, at the get-parameters it waits for.
    void releaseOnRead();
    bool takeReleaseOnRead();
    // "restart after": counts a frame of that kind; true once, at the one
    // after which the board restarts.
    bool restartAfter(const QString& kind);
    Fate readFate();
    // A set-parameters the board received but did not act on.
    void recordRefused(bool save, const QList<QPair<int, qint32> >& pairs);
    // A read under "hold": its block as it stands now, kept for the release.
    void holdBlock();
    // The held blocks, oldest first, forgotten here ("plant release").
    QList<QByteArray> takeHeld();

    // The sample frame answering 0xCD60: a resting board's frame with each
    // area's measured values.
    QByteArray sampleReply(int index);

    // Test start (0xCD11): true when the pump area streams this test's
    // frames; then pumpFrame() gives each frame of the stream.
    bool pumpTestStarts();
    QByteArray pumpFrame(int index);
    void testStopped();

    // The heater's true temperature (what the fixture reads), kept by the
    // board's heater model.
    void setHeaterTemperature(double degC);
    double heaterTemperature() const;

    // The heater sensor and thermometer fixture (its records for tests).
    PlantNtc* ntc() const { return m_ntc.get(); }

private:
    BoardSim* m_board;
    mutable QMutex m_mutex;
    QByteArray m_ram;
    QByteArray m_saved;
    QList<QPair<bool, QList<QPair<int, qint32> > > > m_writes;
    double m_heaterTemp = 25.0;

    // A "drop" line: frames to let through, then frames to drop.
    struct Drop
    {
        int after = 0;
        int count = 0;
        bool take(); // counts one frame: true when it is dropped
    };
    Drop m_dropSave, m_dropSaveReply, m_dropBlock, m_holdBlock, m_alterSave, m_dropWrite, m_refuseWrite;
    bool m_releaseOnRead = false;
    bool m_refuseSave = false;
    QString m_restartKind;
    int m_restartLeft = 0;
    QList<QByteArray> m_held;

    // The areas, one file each.
    std::unique_ptr<PlantPressure> m_pressure;
    std::unique_ptr<PlantLed> m_led;
    std::unique_ptr<PlantPump> m_pump;
    std::unique_ptr<PlantNtc> m_ntc;
};
