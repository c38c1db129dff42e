#pragma once

#include <QString>

// Address checks and the state of the network cards, named by their
// interface names ("eth0" wired, "wlan0" Wi-Fi, "usb0" 4G). The card state
// is read from and changed with the board's network tools, each started as a
// process with its own argument list (never through a shell), so a text
// typed by the operator or read from the settings is always exactly one
// argument. Nothing is kept between calls; every call blocks its caller
// until its tools have ended or their limits have passed, and may be made
// from any thread. Log lines go to "main".
class NetWorkInterface
{
public:
    // The whole text is a dotted IPv4 address of four groups 0..255 (leading
    // zeros allowed, no blanks). Also used for masks and gateways.
    static bool isIPValid(const QString& text);
    // 1..65534.
    static bool isPortValid(int port);
    // Six hexadecimal pairs separated by '-' or ':' (mixing allowed).
    static bool isMacAddress(const QString& mac);

    // Takes the card down, gives it the MAC address and brings it up again
    // on a command thread (60000 ms for the three). False for a text that is
    // not a MAC address (nothing is run), after the time limit, or when one
    // of the commands failed.
    static bool setMacAddr(const QString& card, const QString& mac);
    // "ifconfig card up|down". The tool prints nothing on success, so the
    // answer (its output names the card) is as a rule false; callers judge
    // the outcome with getNetcardStatus.
    static bool setNetCardStatus(const QString& card, bool up);
    // The card is up: a plain "ifconfig" lists it.
    static bool getNetcardStatus(const QString& card);
    // "ifconfig card" shows "RUNNING": up with a link.
    static bool isNetcardRunning(const QString& card);
    // "eth0" when it runs, else "wlan0" when it runs, else empty.
    static QString getActiveNetcard();
    // The running card shows an "inet6" address.
    static bool isIPV6Enable(const QString& card);

    // The default gateway of the card from "ip route show", or empty.
    static QString getgw(const QString& card);
    // The first IPv4 address (not 127.0.0.1) and its mask, the MAC address
    // and the default gateway of the card; empty texts for what is missing.
    static void getNetworkInfo(const QString& card, QString& ip, QString& mask, QString& gw, QString& mac);
    // Removes every address of the card.
    static void clearIP(const QString& card);
    // Gives the card a static address, mask and, when gw is not empty, a
    // default route. Every value is checked before the card is touched: a
    // bad address, mask or (non-empty) gateway changes nothing and gives
    // false. True only when the address and the route were both set; an
    // empty gateway leaves the address without a default route.
    static bool setNetwordInfo(const QString& card, const QString& ip, const QString& mask, const QString& gw);

    // A ping of the address was answered within about 4 s.
    static bool isNetValid(const QString& address);

    // The gateway line rule of getgw on a routing table as "ip route show"
    // prints it.
    static QString parseGateway(const QString& routeTable, const QString& card);

private:
    NetWorkInterface() = delete;
};
