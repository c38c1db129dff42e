#pragma once

#include <QByteArray>
#include <QString>

// One complete attempt to join one Wi-Fi network on "wlan0": writes the
// supplicant's configuration, makes sure the driver module is loaded and the
// card is up, restarts the supplicant, waits until it has associated and
// obtains an address with the DHCP client. Runs on the Wi-Fi service's worker
// thread and blocks it for up to about a minute and a half; its pauses keep
// that thread's events running. The passphrase never reaches a log.
class WifiConnect
{
public:
    struct ConnectInfo
    {
        // 1 (the caller's preset): any other failure, also a supplicant or
        // tool that could not be started; 0: the supplicant ran but did not
        // associate with the network (the passphrase is the likely cause).
        int reason = 1;
    };

    WifiConnect(const QString& ssid, const QString& password);
    WifiConnect(const WifiConnect&) = delete;
    WifiConnect& operator=(const WifiConnect&) = delete;

    // Writes the configuration file; true when it was written whole.
    bool writeWifiConf();
    // Starts the supplicant and waits for the associated state; true when it
    // was reached.
    bool run_wpa_supplicant();
    // The whole attempt; true when the card has an address from DHCP.
    bool doConnect(ConnectInfo& info);

    // The configuration text for a network. A secured network gets the
    // pre-shared key derived from the passphrase (never the passphrase) and
    // WPA-PSK/WPA2-PSK only; an open one key_mgmt=NONE. Empty when the
    // network cannot be written (a passphrase that is no WPA passphrase).
    static QByteArray configText(const QString& ssid, const QString& password);
    // The 64 lower-case hexadecimal digits of the WPA pre-shared key
    // (PBKDF2-HMAC-SHA1, 4096 rounds, the network name as salt, 32 bytes);
    // empty when the passphrase is not 8 to 63 bytes of UTF-8 without
    // control characters (the supplicant's own rule).
    static QByteArray derivePsk(const QString& ssid, const QString& passphrase);

    // The Wi-Fi chip's driver module is loaded ("lsmod" lists it).
    static bool isDriverLoaded();
    // Loads the driver module ("insmod" of its file for the running kernel)
    // and pauses settleMs; false when insmod could not be run.
    static bool loadDriver(int settleMs);

    // The supplicant's configuration file and control socket.
    static QString confPath();
    static QString ctrlSocketPath();

    // The state in a "wpa_cli status" text: the value of its line that
    // begins "wpa_state=" (another line, such as "ssid=", may hold that text
    // too: a network's name is anyone's to choose). False without such a
    // line: no supplicant answered.
    static bool supplicantState(const QString& status, QString& state);

private:
    // Set by run_wpa_supplicant once the supplicant was started and went to
    // the background; a failure before that is no rejected passphrase.
    bool m_supplicantStarted = false;
    // The supplicant answered its status polls but never associated.
    bool m_rejected = false;
    const QString ssid;
    const QString password;
};
