#pragma once

// The heater's NTC sensor and the production line's reference thermometer
// fixture.
//
// The true temperature is the heater model's (ProductionPlant::
// heaterTemperature). The board's sample frames read
//     true + sensor error - parameter 25 in use / 10
// (parameter 25 is the board's correction in tenths of a degree). The
// fixture reads true + its offset.
//
// The fixture sits on its own pseudo-terminal, linked at
// <sysroot>/dev/ttyXRUSB1, and answers the host's 11-byte requests
// (7B 02 0007 <cmd> FF CRC-32) in the same frame layout:
//   0xCD84 status       7B 02 0008 CD84 00 <status> CRC
//   0xCD85 temperature  7B 02 0009 CD85 00 <hi> <lo> CRC   (tenths of degC)
// Requests with a bad CRC or another command are not answered.
//
// Control lines:
//   plant ntc bias <degC>             the sensor's error on every later reading (default 0)
//   plant ntc errors <degC>...        the errors of the next readings, one each, before
//                                     the bias applies again
//   plant fixture offset <degC>       what the fixture adds to the true temperature (default 0)
//   plant fixture offsets <degC>...   the offsets of the next temperature replies, one each
//   plant fixture status <n>          the status byte of its status replies (default 1, ready)
//   plant fixture silent on|off       it answers nothing
//   plant fixture crc bad|good        every reply with a damaged CRC, or sound again
//   plant fixture garble              the next reply only with a damaged CRC
//   plant fixture stale <degC>        sends at once, unasked, a sound temperature reply of
//                                     degC (a late reply still waiting in the port)
// "plant reset" restores every default.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

struct SampleRawData;
class ProductionPlant;
class QSocketNotifier;

class PlantNtc
{
public:
    PlantNtc() = default;
    ~PlantNtc();
    PlantNtc(const PlantNtc&) = delete;
    PlantNtc& operator=(const PlantNtc&) = delete;

    bool start(const QString& sysroot, ProductionPlant* plant, QString* error);
    void stop();
    // Words after "plant": words[0] is "ntc" or "fixture".
    bool command(const QStringList& words);
    void fill(SampleRawData& frame, const ProductionPlant& plant);
    void reset();

    // Thread-safe: every whole request the fixture received, as sent.
    QList<QByteArray> fixtureRequests() const;
    void clearRecords();

private:
    void readFixture();
    void answer(quint16 cmd);

    ProductionPlant* m_plant = nullptr;
    int m_master = -1;
    int m_slave = -1;
    QSocketNotifier* m_notifier = nullptr;
    QByteArray m_buffer;

    // Simulator thread.
    double m_bias = 0.0;
    QList<double> m_errors;
    double m_offset = 0.0;
    QList<double> m_offsets;
    int m_status = 1;
    bool m_silent = false;
    bool m_crcBad = false;
    bool m_garble = false;

    mutable QMutex m_mutex;
    QList<QByteArray> m_requests;  // under m_mutex
};
