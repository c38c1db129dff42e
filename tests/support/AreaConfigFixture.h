#pragma once

// Regional configuration records and packages for tests: a record with its
// CRC, enciphered with the test configuration key, zipped in the package
// layout ("<name>/<name>.dat" inside "<name>.zip").

#include "Config/AreaConfig.h"

#include <QByteArray>
#include <QString>

namespace tqtest {

// A record with every switch on, the given type and languages, CRC set.
AreaConfig makeAreaConfig(const QString& configType, const QString& languages = QString());
// Recomputes the CRC of a record.
void sealAreaConfig(AreaConfig& config);
// The 336 enciphered bytes of a record (test keys must be provisioned).
QByteArray encipherAreaConfig(const AreaConfig& config);
// Writes folder/<baseName>.zip holding <baseName>/AreaConfig.dat (the
// enciphered record) and, when given, <baseName>/bootlogo.bmp.
// A 24-bit BMP of the given size (a negative height is stored top-down),
// every pixel of one colour.
QByteArray makeBmp(int width, int height, quint32 rgb = 0x336699);
bool writeAreaConfigPackage(const QString& folder, const QString& baseName, const QByteArray& datBytes,
                            const QByteArray& logo = QByteArray());

} // namespace tqtest
