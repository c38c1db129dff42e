// The supplicant's state in "wpa_cli status" (its output, then its error
// output): whether one answered and whether it has joined.

#include "fuzzcheck.h"

#include "Util/wifi/wificonnect.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    const QString status = QString::fromUtf8(bytes);

    QString state = QStringLiteral("left over");
    const bool answered = WifiConnect::supplicantState(status, state);
    bool stateLine = false;
    bool joined = false;
    for (const QString& line : status.split(QLatin1Char('\n'))) {
        // Only the first state line counts.
        if (stateLine || !line.startsWith(QLatin1String("wpa_state=")))
            continue;
        stateLine = true;
        joined = line.mid(10).trimmed() == QLatin1String("COMPLETED");
    }
    check(answered == stateLine);
    check(answered || state.isEmpty());
    check(state == state.trimmed() && !state.contains(QLatin1Char('\n')));
    check(state.size() <= status.size());
    // Joined only on the state line itself, never on a name that holds it.
    check((state == QLatin1String("COMPLETED")) == joined);
    return 0;
}
