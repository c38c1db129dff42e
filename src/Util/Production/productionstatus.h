#pragma once

#include <QMutex>
#include <QString>
#include <QtGlobal>

// The production line's record of what was calibrated and checked, and a
// few measured values. Its 92 bytes are mirrored as they stand in
// "initFile/ProStatus.dat" (16-bit values little-endian, no header), which
// the factory reset keeps. Status bytes hold StatusButton::BtnStatus values:
// 0 not done, 1 passed, 2 failed, 3 the board's stored values are not known
// (a calibration failed so, or was cut off: it is 3 while it runs).
#pragma pack(push, 1)
struct ProductionStatus
{
    quint8 pressureCali = 0;
    quint8 ntcCali = 0;
    quint8 ledCali = 0;
    quint8 pumpCali = 0;
    quint8 pressureChk = 0;
    quint8 highTempPressureChk = 0;
    quint8 ntcChk = 0;
    quint8 ledChk = 0;
    quint8 pumpChk = 0;
    quint8 colorChk = 0;
    quint8 touchChk = 0;
    quint8 cameraChk = 0;
    quint8 builtinQrcodeChk = 0;
    quint8 normalAging = 0;
    quint8 highTempAging = 0;
    qint16 pressureValue[6] = {};          // channels 1-5, then the temperature, x100
    qint16 highTempPressureValue[6] = {};  // the same at high temperature
    qint16 ntcValue = 0;                   // x100
    qint16 ledValue[11] = {};              // as measured
    qint16 reservedValue[5] = {};
    qint16 pumpPeriodValue[5] = {};        // seconds x100
    quint8 qrcodeCardChk[9] = {};          // left, right, top, bottom, centre, low and high density, big, super size
};
#pragma pack(pop)

static_assert(sizeof(ProductionStatus) == 92, "the status file holds exactly 92 bytes");
// The record is written as it lies in memory.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the status file is little-endian");

// A measured value as the record keeps it: the hundredths of its decimal
// value (the shortest one that reads back as v, so 4.2 s is 420, not the
// 419 of its binary 4.1999998), truncated toward zero and clamped to the
// int16 range, so an absurd value saturates instead of wrapping (NaN gives 0).
qint16 productionScaled(float v);
// A value stored unscaled (the LED values), clamped to the int16 range.
qint16 productionClamped(double v);

// The process-wide keeper of the record. The file is read once, when the
// keeper is made; afterwards memory follows each successful save. Every
// production step takes a copy when it starts, changes only its own fields
// and saves the whole copy when it ends. GUI thread.
class StatusSave
{
public:
    static StatusSave* getInstance();

    ProductionStatus getProStatus();
    // Writes the record to the file first (a whole-file replace, so a failed
    // write leaves the old file) and only then makes it the current record.
    // False when the file could not be written: memory keeps the old record,
    // and the caller shows the failure.
    bool saveProStatus(const ProductionStatus& status);
    // Loads the file: at most 92 bytes fill the start of the record; a
    // longer file is ignored whole.
    void readStatusFile();

    static QString statusFile();

private:
    StatusSave();

    QMutex m_mutex;
    ProductionStatus m_status;
};
