// libFuzzer target: the reader of the supplicant's scan results, on any text
// "wpa_cli scan_results" could print (escaped names, odd columns, hidden
// networks).
#include "fuzzcheck.h"

#include "SingletonThreads/wifi/wirelessnetworkthread.h"

#include <QMap>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    QMap<QString, WifiInfo> map;
    WirelessNetworkThread::parseWifiInfo(text, map);
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const WifiInfo& w = it.value();
        check(it.key() == w.ssid);
        // Hidden networks never come out; every network has a name.
        check(!w.ssid.isEmpty());
        check(!w.bssid.isEmpty());
        check(w.password.isEmpty() && w.failReason.isEmpty());
        check(!w.connected && !w.connecting);
    }
    // The same text always gives the same networks.
    QMap<QString, WifiInfo> again;
    WirelessNetworkThread::parseWifiInfo(text, again);
    check(again.keys() == map.keys());

    // A name field alone: never more bytes than characters in UTF-8.
    const QByteArray bytes = WirelessNetworkThread::decodeSsid(text);
    check(bytes.size() <= text.toUtf8().size());
    return 0;
}
