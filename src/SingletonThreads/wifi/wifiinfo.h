#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One Wi-Fi network as the Wi-Fi service and the pages exchange it: a plain
// value, copied freely, carried by queued signals.
struct WifiInfo
{
    // Network name as text (UTF-8 decoded from the scan); in a published list
    // the connected network's name carries the saved mark.
    QString ssid;
    // Passphrase for a connection attempt; empty for an open network.
    QString password;
    // The access point's MAC address as the scan lists it.
    QString bssid;
    // Empty, or after a failed attempt "INCORRECT" (passphrase rejected) or
    // "OTHRE" (any other failure).
    QString failReason;
    // Signal level in dBm; -150 when there is no reading.
    int signal = -150;
    // The network the instrument is connected to (in a list), or the attempt
    // succeeded (in a connection result).
    bool connected = false;
    // Set by the pages only, on the entry whose attempt runs.
    bool connecting = false;
    // The scan's flags name "WPA" or "WEP".
    bool encrypted = false;
};

Q_DECLARE_METATYPE(WifiInfo)
Q_DECLARE_METATYPE(QList<WifiInfo>)

// Registers "WifiInfo" and "QList<WifiInfo>" for queued signals (once).
void registerWifiInfoMetaTypes();
