#pragma once

#include <QString>

class QSerialPort;

// The NTC heater sensor against the production line's reference
// thermometer fixture: calibration (mode 0) and check (any other mode).
// Runs in the calling driver's pool thread.
class NtcCali
{
public:
    static NtcCali* getInstance();
    // Empty on a pass, else the failure text. value: in a calibration the
    // difference board minus fixture (degC), in a check the board's mean
    // heater temperature; unchanged otherwise.
    QString startNtcCali(int mode, float& value);

    QSerialPort* serialPort = nullptr;

private:
    NtcCali() = default;
};
