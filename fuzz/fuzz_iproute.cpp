// The default gateway read from "ip route show": the first byte picks the
// card, the rest is the tool's output. The gateway becomes one argument of
// "ip route add default via <gw> dev usb0".

#include "fuzzcheck.h"

#include "Util/Network/networkinterface.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const char* const kCards[] = {"eth0", "wlan0", "usb0", "eth"};
    const QString card = QString::fromLatin1(kCards[data[0] % 4]);
    QByteArray bytes(reinterpret_cast<const char*>(data + 1), int(size - 1));
    // As the program reads a tool's output: UTF-8 up to the first NUL.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    const QString table = QString::fromUtf8(bytes);

    const QString gw = NetWorkInterface::parseGateway(table, card);
    if (gw.isEmpty())
        return 0;
    // One word-like argument: nothing but inner single blanks, no line end.
    check(gw == gw.simplified());
    check(!gw.contains(QLatin1Char('\n')));
    check(gw.size() < table.size());
    // Taken from a default route of that card.
    bool fromRoute = false;
    for (const QString& line : table.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        fromRoute = fromRoute
            || (line.contains(QLatin1String("default via")) && !line.contains(QLatin1String("scope"))
                && line.contains(QStringLiteral("dev ") + card) && line.simplified().contains(gw));
    check(fromRoute);
    return 0;
}
