/*
 * Joins the wireless card to one network by driving the system's own tools. doConnect runs the
 * whole sequence: it writes the supplicant configuration, takes the card down, loads the driver if
 * needed, brings the card up, replaces a running wpa_supplicant, waits for the association, and
 * finally asks udhcpc for an address. Each step relies on the one before, and the first failure
 * ends the attempt with false. run_wpa_supplicant leaves its finding in m_rejected, which
 * doConnect reads to tell a refused passphrase from other failures. The calls block for many
 * seconds, because tools and pauses are waited for in place.
 */
#include "Util/wifi/wificonnect.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "SingletonThreads/Cmd/ToolRunner.h"
#include "Util/Network/nettiming.h"
#include "Util/Network/networkinterface.h"
#include "Util/file/FileReplace.h"
#include "log/Log.h"

#include <QFile>

#include <openssl/evp.h>

namespace {

// ctrlSocketPath ends in this same name, so the two must be changed together.
const QString kCard = QStringLiteral("wlan0");
// Module name without ".ko"; it serves both the check for a loaded module and the path given to
// insmod.
const QString kDriver = QStringLiteral("8723bu");

// Tool output is cut at the first NUL byte, if there is one, and read as UTF-8.
QString text(const QByteArray& bytes)
{
    const int nul = bytes.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
}

// The network name as the supplicant reads it: in double quotes when every
// byte is plain (UTF-8 allowed), otherwise as the hexadecimal digits of its
// bytes, so no byte of a name can end the line or the value.
QByteArray ssidValue(const QByteArray& ssid)
{
    bool plain = true;
    for (char c : ssid) {
        // char may be signed, in which case UTF-8 bytes from 0x80 up would be negative and wrongly
        // fall below 0x20.
        const uchar u = uchar(c);
        if (u < 0x20 || u == 0x7F || c == '"' || c == '\\')
            plain = false;
    }
    if (plain)
        return '"' + ssid + '"';
    // Written without quotes, which is how wpa_supplicant recognises a name in hexadecimal: a"b
    // becomes 612262.
    return ssid.toHex();
}

} // namespace

WifiConnect::WifiConnect(const QString& ssid, const QString& password) : ssid(ssid), password(password) {}

QString WifiConnect::confPath() { return AppPaths::sysPath(QStringLiteral("/etc/wpa_supplicant.conf")); }

// The socket lies in the ctrl_interface directory that configText sets and is named after the
// card. A killed supplicant can leave it behind, so it is removed before a new start and after a
// failed one.
QString WifiConnect::ctrlSocketPath() { return AppPaths::sysPath(QStringLiteral("/var/run/wpa_supplicant/wlan0")); }

// Looks for the line "wpa_state=..." in the output of wpa_cli status; "wpa_state=COMPLETED" gives
// COMPLETED. Without such a line it returns false and state is empty, not left over from an
// earlier call.
bool WifiConnect::supplicantState(const QString& status, QString& state)
{
    static const QString key = QStringLiteral("wpa_state=");
    state.clear();
    for (const QStringRef& line : status.splitRef(QLatin1Char('\n'))) {
        if (line.startsWith(key)) {
            state = line.mid(key.size()).trimmed().toString();
            return true;
        }
    }
    return false;
}

// The standard WPA derivation: PBKDF2 with HMAC-SHA1, the network name as salt and 4096 rounds,
// giving 32 bytes written as 64 hex digits. The key is therefore tied to this name. An empty
// result means that name or passphrase cannot be used.
QByteArray WifiConnect::derivePsk(const QString& ssid, const QString& passphrase)
{
    const QByteArray pass = passphrase.toUtf8();
    const QByteArray salt = ssid.toUtf8();
    // Lengths are counted in UTF-8 bytes, not characters, so a passphrase of seven letters of two
    // bytes each counts as 14 and is accepted.
    if (pass.size() < 8 || pass.size() > 63 || salt.isEmpty() || salt.size() > 32)
        return QByteArray();
    for (char c : pass)
        if (uchar(c) < 0x20 || uchar(c) == 0x7F)
            return QByteArray();
    unsigned char key[32];
    if (PKCS5_PBKDF2_HMAC_SHA1(pass.constData(), pass.size(), reinterpret_cast<const unsigned char*>(salt.constData()),
                               salt.size(), 4096, int(sizeof key), key) != 1)
        return QByteArray();
    const QByteArray psk = QByteArray(reinterpret_cast<const char*>(key), int(sizeof key)).toHex();
    // Wipes the raw key from the stack; unlike a plain memset, this call is not dropped by the
    // optimiser.
    OPENSSL_cleanse(key, sizeof key);
    return psk;
}

// Returns an empty text when the name is not 1 to 32 bytes long or no key can be derived, and
// writeWifiConf takes that as a refusal. An empty password means an open network.
QByteArray WifiConnect::configText(const QString& ssid, const QString& password)
{
    const QByteArray name = ssid.toUtf8();
    if (name.isEmpty() || name.size() > 32)
        return QByteArray();
    QByteArray conf;
    conf += "#PSK/TKIP\n";
    conf += "ctrl_interface=/var/run/wpa_supplicant\n";
    conf += "network={\n";
    conf += "ssid=" + ssidValue(name) + '\n';
    // Makes the supplicant probe for the name directly, which is needed to find networks that hide
    // it.
    conf += "scan_ssid=1\n";
    if (password.isEmpty()) {
        conf += "key_mgmt=NONE\n";
    } else {
        const QByteArray psk = derivePsk(ssid, password);
        if (psk.isEmpty())
            return QByteArray();
        // The derived key, never the passphrase; WPA and WPA2 personal
        // only, so an open or WEP access point of the same name is never
        // joined with it.
        conf += "psk=" + psk + '\n';
        conf += "key_mgmt=WPA-PSK\n";
        conf += "proto=WPA RSN\n";
        conf += "pairwise=CCMP TKIP\n";
        conf += "group=CCMP TKIP\n";
    }
    conf += "}\n";
    return conf;
}

bool WifiConnect::writeWifiConf()
{
    const QByteArray conf = configText(ssid, password);
    if (conf.isEmpty()) {
        LOG_INFO("main", QStringLiteral("wificonf: network cannot be written (name of 1 to 32 bytes, passphrase of "
                                        "8 to 63 bytes without control characters)"));
        return false;
    }
    // The log gets a copy without the psk line. ssidValue keeps line breaks out of the name, so
    // filtering line by line is enough.
    QByteArray shown;
    for (const QByteArray& line : conf.split('\n'))
        if (!line.startsWith("psk="))
            shown += line + '\n';
    LOG_INFO("main", QStringLiteral("wificonf:") + QString::fromUtf8(shown.trimmed()));

    // Written whole or not at all, readable by its owner only (it holds the
    // key; the file beside is its owner's only before the key goes in).
    FileReplace::Options options;
    options.permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    options.syncFileSystem = false;
    const FileReplace::Result result = FileReplace::replace(confPath(), conf, options);
    switch (result.failure) {
    case FileReplace::Failure::None:
        return true;
    case FileReplace::Failure::Create:
        LOG_INFO("main", QStringLiteral("Can not open wpa_supplicant.conf:") + result.text());
        return false;
    case FileReplace::Failure::Permissions:
        LOG_INFO("main", QStringLiteral("wpa_supplicant.conf cannot be made private:") + result.text());
        return false;
    default:
        LOG_INFO("main", QStringLiteral("write wpa_supplicant.conf failed:") + result.text());
        return false;
    }
}

// Starts the supplicant in the background and then polls it until it reports a finished
// association. On false, m_rejected tells whether it had answered at all.
bool WifiConnect::run_wpa_supplicant()
{
    // Both flags are cleared first, so an early return cannot leave the findings of a previous
    // attempt for doConnect to read.
    m_supplicantStarted = false;
    m_rejected = false;
    LOG_INFO("main", QStringLiteral("run wpa_supplicant"));
    // With -B the program moves to the background once it is set up, so the started command itself
    // should end within the three seconds; exit code 0 means the daemon is running.
    const ToolRun start = runTool(QStringLiteral("wpa_supplicant"),
                                  {QStringLiteral("-D"), QStringLiteral("nl80211"), QStringLiteral("-i"), kCard,
                                   QStringLiteral("-c"), confPath(), QStringLiteral("-B")},
                                  3000);
    const QString info = text(start.output) + text(start.error);
    if (!start.started) {
        LOG_INFO("main", QStringLiteral("wpa_supplicant start failed: waitForStarted false, error:program not started"));
        return false;
    }
    if (start.timedOut) {
        LOG_INFO("main", QStringLiteral("wpa_supplicant start failed: waitForFinished timeout(3s), info:") + info);
        return false;
    }
    if (start.exitCode != 0) {
        LOG_INFO("main", QStringLiteral("wpa_supplicant start failed: exitCode=") + QString::number(start.exitCode) +
                             QStringLiteral(", info:") + info);
        return false;
    }
    m_supplicantStarted = true;

    QString status;
    bool answered = false;
    // Twenty rounds with a pause of one second each. A wpa_cli call may add up to two seconds per
    // round, so the wait can last longer than 20 seconds. A call that fails or times out costs
    // just its round.
    for (int poll = 1; poll <= 20; ++poll) {
        NetTiming::sleep(1000);
        const ToolRun run = runTool(QStringLiteral("wpa_cli"), {QStringLiteral("-i"), kCard, QStringLiteral("status")}, 2000);
        if (!run.started) {
            LOG_INFO("main", QStringLiteral("wpa_cli status [") + QString::number(poll) +
                                 QStringLiteral("] waitForStarted failed:program not started"));
            continue;
        }
        status = text(run.output) + text(run.error);
        if (run.timedOut) {
            LOG_INFO("main", QStringLiteral("wpa_cli status [") + QString::number(poll) +
                                 QStringLiteral("] waitForFinished timeout(2s), info:") + status);
            continue;
        }
        QString state;
        // Once set, this stays set: one readable state in any round shows that the supplicant was
        // running.
        if (supplicantState(status, state))
            answered = true;
        // COMPLETED is reported after association and key handshake, so the passphrase has been
        // accepted by then.
        if (state == QLatin1String("COMPLETED")) {
            LOG_INFO("main", QStringLiteral("wpa_supplicant true:") + status);
            return true;
        }
    }
    // Only a supplicant that answered and never associated points at the
    // passphrase; one that never answered is a failure of its own.
    m_rejected = answered;
    // The supplicant would otherwise go on trying in the background and hold the card; with its
    // socket removed, the next attempt starts afresh.
    Config::killProcess(QStringLiteral("wpa_supplicant"));
    QFile::remove(ctrlSocketPath());
    LOG_INFO("main", QStringLiteral("wpa_supplicant false(timeout 20s), last status:") + status);
    return false;
}

// True means that insmod could be started, not that the module is loaded, so doConnect asks
// isDriverLoaded again afterwards. The pause gives the card time to appear.
bool WifiConnect::loadDriver(int settleMs)
{
    LOG_INFO("main", QStringLiteral("insmod ") + kDriver);
    const QString release = text(runTool(QStringLiteral("uname"), {QStringLiteral("-r")}, 30000).output).trimmed();
    // The release becomes one directory name in the module path, so an empty text or one with a
    // slash cannot be used.
    if (release.isEmpty() || release.contains(QLatin1Char('/'))) {
        LOG_INFO("main", QStringLiteral("insmod ") + kDriver + QStringLiteral(" failed: no kernel release"));
        return false;
    }
    const QString module = AppPaths::sysPath(QStringLiteral("/lib/modules/") + release + QLatin1Char('/') + kDriver +
                                             QStringLiteral(".ko"));
    const ToolRun run = runTool(QStringLiteral("insmod"), {module}, 30000);
    NetTiming::sleep(settleMs);
    return run.started;
}

bool WifiConnect::isDriverLoaded() { return Config::isModExist(kDriver); }

bool WifiConnect::doConnect(ConnectInfo& info)
{
    if (!writeWifiConf()) {
        LOG_INFO("main", QStringLiteral("doConnect failed: writeWifiConf false"));
        // A passphrase the supplicant would refuse cannot be the right one.
        if (!password.isEmpty() && derivePsk(ssid, password).isEmpty())
            info.reason = 0;
        return false;
    }
    // The card is taken down before the driver check and brought up again after it, so the attempt
    // does not build on its earlier state.
    if (NetWorkInterface::getNetcardStatus(kCard))
        NetWorkInterface::setNetCardStatus(kCard, false);
    NetTiming::sleep(1000);

    if (!isDriverLoaded()) {
        loadDriver(2000);
        if (!isDriverLoaded()) {
            LOG_INFO("main", QStringLiteral("doConnect failed: insmod 8723bu failed"));
            return false;
        }
    }
    NetWorkInterface::setNetCardStatus(kCard, true);
    // The state is read back because the call above gives no result that is used here.
    if (!NetWorkInterface::getNetcardStatus(kCard)) {
        LOG_INFO("main", QStringLiteral("doConnect failed: set wlan0 up failed"));
        return false;
    }
    // An old supplicant still holding the card would get in the way of the new one, so the attempt
    // ends if it cannot be stopped. The socket is removed after this, once nobody uses it.
    if (!Config::killProcess(QStringLiteral("wpa_supplicant"))) {
        LOG_INFO("main", QStringLiteral("doConnect failed: kill wpa_supplicant false"));
        return false;
    }
    QFile::remove(ctrlSocketPath());

    if (!run_wpa_supplicant()) {
        if (m_rejected) {
            LOG_INFO("main", QStringLiteral("doConnect failed: run_wpa_supplicant false, set PW_INRRECT"));
            // The same reason as for a passphrase from which no key can be derived. The other
            // failures leave info.reason as the caller set it.
            info.reason = 0;
        } else {
            LOG_INFO("main", QStringLiteral("doConnect failed: run_wpa_supplicant false, supplicant not running"));
        }
        return false;
    }

    NetTiming::sleep(1000);
    // Drops the address of an earlier network before a new one is requested.
    NetWorkInterface::clearIP(kCard);
    LOG_INFO("main", QStringLiteral("udhcpc -i wlan0"));
    // The result is ignored, since killall also reports a failure when no udhcpc was running.
    runTool(QStringLiteral("killall"), {QStringLiteral("udhcpc")}, 1000);
    // -q ends the client once it has a lease and -n ends it when it gets none, so it does not stay
    // in the background. Five tries of three seconds make about 15 seconds, which fits within the
    // limit of 20.
    const ToolRun dhcp = runTool(QStringLiteral("udhcpc"),
                                 {QStringLiteral("-i"), kCard, QStringLiteral("-n"), QStringLiteral("-q"),
                                  QStringLiteral("-t"), QStringLiteral("5"), QStringLiteral("-T"), QStringLiteral("3")},
                                 20000);
    if (!dhcp.started) {
        LOG_INFO("main", QStringLiteral("doConnect failed: udhcpc waitForStarted false, error:program not started"));
        return false;
    }
    LOG_INFO("main", QStringLiteral("udhcpc info:") + text(dhcp.output) + text(dhcp.error));
    if (dhcp.timedOut) {
        LOG_INFO("main", QStringLiteral("doConnect failed: udhcpc waitForFinished timeout(20s)"));
        return false;
    }
    // Because of -n, a run without a lease ends with an exit code other than 0 and is caught here.
    if (dhcp.exitCode != 0) {
        LOG_INFO("main", QStringLiteral("doConnect failed: udhcpc exitCode=") + QString::number(dhcp.exitCode));
        return false;
    }
    LOG_INFO("main", QStringLiteral("doConnect success: udhcpc lease obtained"));
    return true;
}
