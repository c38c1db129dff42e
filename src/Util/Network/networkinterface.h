#pragma once

#include <QString>

// Address checks and the state of the network cards ("eth0" wired, "wlan0"
// Wi-Fi). The card state is asked of "ifconfig"; the other card operations
// come with the network pages.
class NetWorkInterface
{
public:
    // The whole text is a dotted IPv4 address of four groups 0..255.
    static bool isIPValid(const QString& text);
    // 1..65534.
    static bool isPortValid(int port);
    // "ifconfig" card lists the "RUNNING" flag: up with a link.
    static bool isNetcardRunning(const QString& card);
    // "eth0" when it runs, else "wlan0" when it runs, else empty.
    static QString getActiveNetcard();
};
