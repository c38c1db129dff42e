#pragma once

#include <QString>

// Switches the main control board's supply through the sysfs GPIO files
// (below TQ310_SYSROOT). Line 271 high powers the board, low cuts it.
class IoControl
{
public:
    static IoControl* getInstance();

    // Exports line io (decimal digits only) and sets its direction.
    void exportIo(const QString& io, const QString& dir);
    // Drives line io high or low, exporting it as an output first when its
    // value file does not exist yet.
    void setIoState(const QString& io, bool on);
    // Line "271": true switches the control board on.
    void setMcuPowerSta(bool on);

private:
    IoControl() = default;
};
