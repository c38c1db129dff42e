// One Wi-Fi connection attempt: the supplicant file (checked against the
// real wpa_passphrase), the status polls, the DHCP client and what each
// failure is reported as.

#include "NetFixture.h"

#include "Config/AppPaths.h"
#include "SingletonThreads/Cmd/ToolRunner.h"
#include "Util/wifi/wificonnect.h"
#include "log/Log.h"

#include <QFileInfo>

#include <atomic>
#include <cstdio>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {
// The mode of the file that takes the supplicant file's place, at the
// moment it does (it holds the key by then); -1 before any.
std::atomic<int> g_modeAtRename{-1};

// Compares only the end of the target path, because the tests put the system's folders under a
// root of their own. The length is tested first, since the pointer to + n - 24 would otherwise
// start before a shorter text. The stat has to come before the real call: after a rename the
// source name no longer exists. A target such as /data/wifi/wpa_supplicant.conf does not match and
// leaves the value alone.
void noteIfSupplicantFile(const char* from, const char* to)
{
    static const char kName[] = "/etc/wpa_supplicant.conf";
    const size_t n = std::strlen(to);
    struct stat st {};
    if (n >= sizeof(kName) - 1 && std::strcmp(to + n - (sizeof(kName) - 1), kName) == 0 && ::stat(from, &st) == 0)
        g_modeAtRename = int(st.st_mode & 07777);
}
} // namespace

// Qt puts a saved file in place with the C library's rename, or links an
// unnamed temporary file in when nothing was there: both pass here and go
// on to the real calls.
extern "C" int rename(const char* from, const char* to) noexcept
{
    using Rename = int (*)(const char*, const char*);
    // RTLD_NEXT finds the next definition after this one, the C library's. Calling rename() by
    // name here would call this function again without end. The static keeps the result of the
    // first lookup.
    static const Rename real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
    noteIfSupplicantFile(from, to);
    return real(from, to);
}
// The way a new file gets its name when none was there. Only the source is looked at differently
// from rename(): it may be relative to a folder handle.
extern "C" int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) noexcept
{
    using Linkat = int (*)(int, const char*, int, const char*, int);
    static const Linkat real = reinterpret_cast<Linkat>(::dlsym(RTLD_NEXT, "linkat"));
    // With AT_FDCWD the source path means the same to stat() as to linkat(). With another folder
    // handle a relative path would be looked up in the wrong place, so such calls are passed on
    // unrecorded.
    if (fromDir == AT_FDCWD)
        noteIfSupplicantFile(from, to);
    return real(fromDir, from, toDir, to, flags);
}

using nettest::answers;
using nettest::callsOf;
using nettest::ToolAnswers;

namespace {

// The key Debian's wpa_passphrase derives (its "psk=" line).
QByteArray referencePsk(const QString& ssid, const QString& passphrase)
{
    const ToolRun run = runTool("wpa_passphrase", {ssid, passphrase}, 10000);
    // Problems are returned as text instead of an empty key. No such text can equal a derived key,
    // so the comparison fails and prints the reason.
    if (!run.started)
        return "wpa_passphrase missing: run scripts/install-deps";
    for (const QByteArray& line : run.output.split('\n')) {
        // The tool indents its lines, so they are trimmed first. It also prints the passphrase in
        // a line that starts with "#psk=", which the prefix test passes over.
        const QByteArray l = line.trimmed();
        if (l.startsWith("psk="))
            return l.mid(4);
    }
    return "no psk line: " + run.output + run.error;
}

// Reads the file afresh at each call, so it can be compared before and after a write.
QByteArray confFile() { return tqtest::readFile(WifiConnect::confPath()); }

// stat() follows a link, so for a linked supplicant file this is the mode of the file behind it.
// -1 means there is no such file and cannot be mistaken for a mode.
int confMode()
{
    struct stat st {};
    if (::stat(QFile::encodeName(WifiConnect::confPath()).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

// The tools of a good attempt: driver loaded, card listed as up, no
// supplicant left running, association at the first poll and a lease.
struct GoodTools
{
    // The answers hold for as long as the struct lives, so it has to be a local that outlasts the
    // attempt. A test that wants one tool to misbehave sets a further ToolAnswers for that tool
    // after this one.
    ToolAnswers lsmod{"lsmod", answers("lsmod-loaded")};
    ToolAnswers ifconfig{"ifconfig", answers("ifconfig-up")};
    ToolAnswers ps{"ps", answers("ps-clean")};
    ToolAnswers wpaCli{"wpa_cli", answers("wpa-cli-completed")};
    ToolAnswers udhcpc{"udhcpc", answers("udhcpc-lease")};
};

} // namespace

// The tests climb from the parts to the whole: the key and the text are computed by static methods
// without a file, writeWifiConf() puts the text in place, run_wpa_supplicant() starts the
// supplicant and polls it, and doConnect() runs all of it with card, driver and DHCP. A failure in
// an early group therefore tends to explain those after it. What the tools are asked is read from
// the recorded calls, and the test root is new for each data row.
class TestWifiConnect : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_root = std::make_unique<tqtest::TestRoot>();
        // The folders for the supplicant file and for its control socket are made here, so tests
        // can write both files at once. One test takes /etc away again to make writing fail.
        QVERIFY(QDir().mkpath(m_root->sysPath("/etc")));
        QVERIFY(QDir().mkpath(m_root->sysPath("/var/run/wpa_supplicant")));
        spdlog_init();
    }
    void cleanup()
    {
        spdlog_deinit();
        m_root.reset();
    }

    // The pre-shared key is the one the supplicant's own tool computes.
    void keyMatchesWpaPassphrase_data()
    {
        // The rows cover both permitted lengths at the edge, 8 and 63, and text whose byte count
        // differs from its character count: the accented passphrase has 11 characters but 17 bytes
        // in UTF-8, and the key depends on the bytes.
        QTest::addColumn<QString>("ssid");
        QTest::addColumn<QString>("passphrase");
        QTest::newRow("ASCII") << "Clinic-Lab" << "s3cret pass!";
        QTest::newRow("UTF-8 passphrase and name") << QString::fromUtf8("动物医院") << QString::fromUtf8("Grüße-密码-ok");
        QTest::newRow("63 characters") << "Lab" << QString(63, QLatin1Char('k'));
        QTest::newRow("8 characters, quote and %1") << "name %1" << "a\"b%1$x\\";
    }
    void keyMatchesWpaPassphrase()
    {
        QFETCH(QString, ssid);
        QFETCH(QString, passphrase);
        const QByteArray psk = WifiConnect::derivePsk(ssid, passphrase);
        // The key is 32 bytes written as 64 hex digits. Checking the size first tells an empty
        // result, meaning a refused passphrase, from a wrong key.
        QCOMPARE(psk.size(), 64);
        QCOMPARE(psk, referencePsk(ssid, passphrase));
    }

    // The published test vector of the key derivation.
    void keyOfTheStandardsExample()
    {
        // Needs no outside tool, so it still checks the derivation where wpa_passphrase is not
        // installed. The same key is expected in the "secured" file further down.
        QCOMPARE(WifiConnect::derivePsk("IEEE", "password"),
                 QByteArray("f42c6fc52df0ebef9ebb4b90b38a5f902e83fe1b135a70e23aed762e9710a12e"));
    }

    void passphrasesTheSupplicantRefuses_data()
    {
        QTest::addColumn<QString>("passphrase");
        // 7 and 64 lie just outside the permitted 8 to 63. The two rows with control characters
        // have 9 characters, so there it is the character that is refused and not the length.
        QTest::newRow("7 characters") << "1234567";
        QTest::newRow("64 characters") << QString(64, QLatin1Char('k'));
        QTest::newRow("line feed") << "abcd\nefgh";
        QTest::newRow("tab") << "abcd\tefgh";
    }
    void passphrasesTheSupplicantRefuses()
    {
        QFETCH(QString, passphrase);
        QCOMPARE(WifiConnect::derivePsk("Lab", passphrase), QByteArray());
        // The text has to be empty as well. If it fell back to the form without a key, a mistyped
        // passphrase would produce an entry for an open network.
        QCOMPARE(WifiConnect::configText("Lab", passphrase), QByteArray());
    }

    void fileOfOpenAndSecuredNetworks_data()
    {
        QTest::addColumn<QString>("ssid");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("expected");
        // An empty password means an open network: no psk line, and key_mgmt is NONE. This is not
        // the same as a password that is too short, which yields no file text.
        QTest::newRow("open") << "Guest" << ""
                              << QByteArray("#PSK/TKIP\n"
                                            "ctrl_interface=/var/run/wpa_supplicant\n"
                                            "network={\n"
                                            "ssid=\"Guest\"\n"
                                            "scan_ssid=1\n"
                                            "key_mgmt=NONE\n"
                                            "}\n");
        QTest::newRow("secured") << "IEEE" << "password"
                                 << QByteArray("#PSK/TKIP\n"
                                               "ctrl_interface=/var/run/wpa_supplicant\n"
                                               "network={\n"
                                               "ssid=\"IEEE\"\n"
                                               "scan_ssid=1\n"
                                               "psk=f42c6fc52df0ebef9ebb4b90b38a5f902e83fe1b135a70e23aed762e9710a12e\n"
                                               "key_mgmt=WPA-PSK\n"
                                               "proto=WPA RSN\n"
                                               "pairwise=CCMP TKIP\n"
                                               "group=CCMP TKIP\n"
                                               "}\n");
        QTest::newRow("UTF-8 name stays text") << QString::fromUtf8("动物医院") << ""
                                               << QByteArray("#PSK/TKIP\n"
                                                             "ctrl_interface=/var/run/wpa_supplicant\n"
                                                             "network={\n"
                                                             "ssid=\"" + QString::fromUtf8("动物医院").toUtf8() + "\"\n"
                                                             "scan_ssid=1\n"
                                                             "key_mgmt=NONE\n"
                                                             "}\n");
    }
    void fileOfOpenAndSecuredNetworks()
    {
        QFETCH(QString, ssid);
        QFETCH(QString, password);
        QFETCH(QByteArray, expected);
        // An older file, readable by all, is replaced.
        QVERIFY(tqtest::writeFile(WifiConnect::confPath(), "old"));
        // The old file starts as 0644, so the 0600 found below must come from writeWifiConf() and
        // was not simply inherited.
        QVERIFY(QFile::setPermissions(WifiConnect::confPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                   QFileDevice::ReadOther | QFileDevice::ReadGroup));
        WifiConnect c(ssid, password);
        QVERIFY(c.writeWifiConf());
        QCOMPARE(confFile(), expected);
        QCOMPARE(confMode(), 0600);
        // Written whole through a temporary file that is gone now.
        QCOMPARE(QDir(m_root->sysPath("/etc")).entryList(QDir::Files | QDir::Hidden), QStringList{"wpa_supplicant.conf"});
        // Neither the passphrase nor the key reaches the log.
        const QString log = tqtest::logText("main");
        // The text of the file is logged up to a point, which is why the checks for passphrase and
        // key follow.
        QVERIFY(log.contains("wificonf:#PSK/TKIP"));
        // The open network has to be left out: contains() is true for an empty string, so the
        // first check would fail without any secret in the log.
        if (!password.isEmpty()) {
            QVERIFY(!log.contains(password));
            QVERIFY(!log.contains("f42c6fc52df0"));
            QVERIFY(!confFile().contains(password.toUtf8()));
        }
    }

    // A supplicant file that is a link stays one: the file it leads to gets
    // the network, private.
    void linkedFileStaysLinked()
    {
        // The target lies outside /etc, so a write that replaced the link by a plain file would
        // leave "old" here and fail the comparison below.
        const QString real = m_root->sysPath("/data/wifi/wpa_supplicant.conf");
        QVERIFY(tqtest::writeFile(real, "old"));
        QVERIFY(QFile::link(real, WifiConnect::confPath()));
        WifiConnect c("Lab", "password");
        QVERIFY(c.writeWifiConf());
        QCOMPARE(QFileInfo(WifiConnect::confPath()).symLinkTarget(), real);
        QCOMPARE(tqtest::readFile(real), WifiConnect::configText("Lab", "password"));
        struct stat st {};
        // lstat() does not follow links, so the mode read is that of the entry itself. 0600 also
        // shows that the target is still a file and has not become a link.
        QCOMPARE(::lstat(QFile::encodeName(real).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), 0600);
    }

    // The file holding the key is private before the key is in it, whatever
    // the older file or the process's file mode mask would give it: already
    // when it takes the place of the older file, not fixed afterwards.
    void keyFileIsPrivateBeforeTheKeyIsWritten_data()
    {
        // The two rows take the two ways of putting the file in place: without an older file it is
        // linked in through linkat(), with one it is renamed over it.
        QTest::addColumn<bool>("older");
        QTest::newRow("no older file, open mask") << false;
        QTest::newRow("older file readable by all") << true;
    }
    void keyFileIsPrivateBeforeTheKeyIsWritten()
    {
        QFETCH(bool, older);
        if (older) {
            QVERIFY(tqtest::writeFile(WifiConnect::confPath(), "old"));
            QVERIFY(QFile::setPermissions(WifiConnect::confPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                       | QFileDevice::ReadGroup
                                                                       | QFileDevice::ReadOther));
        }
        // The variable is global and outlives a data row. Without the reset, a 0600 from an
        // earlier row could pass for this one's.
        g_modeAtRename = -1;
        // With an empty mask a new file gets the full mode its creator asks for, so a private
        // result cannot be owed to the mask.
        const mode_t mask = ::umask(0);
        WifiConnect c("Lab", "password");
        const bool written = c.writeWifiConf();
        ::umask(mask);
        // Checked only after the mask is back. QVERIFY leaves the function when it fails, and the
        // open mask would then stay in force for the tests that follow.
        QVERIFY(written);
        QVERIFY(confFile().contains("psk="));
        // This is the mode before the file had its final name. The line after it looks at the
        // finished file, which alone would not reveal a moment in which others could read the key.
        QCOMPARE(g_modeAtRename.load(), 0600);
        QCOMPARE(confMode(), 0600);
    }

    // No byte of a name can end the value or add a line, and a name with
    // "%1" pulls nothing in.
    void namesThatCannotBreakTheFile_data()
    {
        // A quoted value is taken as text and an unquoted one as hex digits, so a difficult name
        // is written as its bytes. For x"y these are 78, 22 and 79, which gives ssid=782279.
        QTest::addColumn<QString>("ssid");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("line feed: hex form") << "a\nnetwork={" << QByteArray("ssid=") + QByteArray("a\nnetwork={").toHex();
        QTest::newRow("quote: hex form") << "x\"y" << QByteArray("ssid=782279");
        QTest::newRow("backslash: hex form") << "x\\y" << QByteArray("ssid=785c79");
        // Such a name would be damaged if the text were built with QString::arg() and a later
        // argument filled the "%1" inside the name.
        QTest::newRow("%1 stays text") << "lab%1" << QByteArray("ssid=\"lab%1\"");
    }
    void namesThatCannotBreakTheFile()
    {
        QFETCH(QString, ssid);
        QFETCH(QByteArray, line);
        const QByteArray conf = WifiConnect::configText(ssid, "password");
        // The line feed in front ties the match to the start of a line, since "scan_ssid=" also
        // ends in "ssid=".
        QVERIFY2(conf.contains("\n" + line), conf.constData());
        // A secured entry has 11 lines, from "#PSK/TKIP" to the closing brace, each ended by one
        // line feed. A twelfth would mean that the name had added a line.
        QCOMPARE(conf.count('\n'), 11);
        QCOMPARE(conf.count("network={"), 1);
        QVERIFY(!conf.contains("password"));
    }

    // A file that cannot be written fails the attempt before the card is
    // touched.
    void unwritableFileFailsFirst()
    {
        // A plain file in place of the folder makes writing fail for root too, which taking away
        // permissions would not.
        QVERIFY(QDir(m_root->sysPath("/etc")).removeRecursively());
        QVERIFY(tqtest::writeFile(m_root->sysPath("/etc"), "a file, not a folder"));
        GoodTools tools;
        WifiConnect c("Lab", "password");
        WifiConnect::ConnectInfo info;
        QVERIFY(!c.doConnect(info));
        // Reason 1 is the general failure. 0 is kept for a passphrase problem, so a file that
        // cannot be written must not be reported as a wrong passphrase.
        QCOMPARE(info.reason, 1);
        QCOMPARE(tqtest::ToolCalls::all(), QList<QStringList>());
        QVERIFY(tqtest::logText("main").contains("doConnect failed: writeWifiConf false"));
    }

    // Associated at poll N of at most 20, one second apart (shrunk here).
    void statusPolls_data()
    {
        QTest::addColumn<QString>("statusAnswers");
        QTest::addColumn<bool>("associated");
        QTest::addColumn<int>("polls");
        QTest::addColumn<QString>("lastStatus");
        // The last column is empty in the first two rows because it is compared only when
        // association fails.
        QTest::newRow("first poll") << "wpa-cli-completed" << true << 1 << "";
        QTest::newRow("fifth poll") << "wpa-cli-late" << true << 5 << "";
        QTest::newRow("never: 20 polls") << "wpa-cli-never" << false << 20 << "wpa_state=SCANNING";
        // Stuck in the handshake with a network whose name is the state
        // line: the name is no state.
        QTest::newRow("network named like the state") << "wpa-cli-named-completed" << false << 20
                                                      << "bssid=c8:3a:35:1a:2b:3c";
    }
    void statusPolls()
    {
        QFETCH(QString, statusAnswers);
        QFETCH(bool, associated);
        QFETCH(int, polls);
        QFETCH(QString, lastStatus);
        nettest::FastPauses fast;
        ToolAnswers ps("ps", answers("ps-clean"));
        ToolAnswers wpaCli("wpa_cli", answers(statusAnswers));
        // The socket file is made by hand, so that the end of the test can tell whether a failed
        // attempt removed it and a good one left it alone.
        QVERIFY(tqtest::writeFile(WifiConnect::ctrlSocketPath(), ""));
        WifiConnect c("Clinic-Lab", "password");
        QCOMPARE(c.run_wpa_supplicant(), associated);
        // One start for all the polls: a late association is waited for, and the supplicant is not
        // started again in between. -B sends it to the background, so the start command itself
        // returns.
        QCOMPARE(callsOf("wpa_supplicant"),
                 QStringList{"-D nl80211 -i wlan0 -c " + WifiConnect::confPath() + " -B"});
        QStringList expectedPolls;
        for (int i = 0; i < polls; ++i)
            expectedPolls.append("-i wlan0 status");
        // Comparing the whole list checks the count as well: "fifth poll" must stop after exactly
        // 5 calls, and a failing row may not go beyond 20.
        QCOMPARE(callsOf("wpa_cli"), expectedPolls);
        const QString log = tqtest::logText("main");
        if (associated) {
            QVERIFY(log.contains("wpa_supplicant true:"));
            QVERIFY(QFile::exists(WifiConnect::ctrlSocketPath()));
        } else {
            // Stopped, its socket gone.
            QVERIFY(!callsOf("ps").isEmpty());
            QVERIFY(!QFile::exists(WifiConnect::ctrlSocketPath()));
            QVERIFY(log.contains("wpa_supplicant false(timeout 20s), last status:" + lastStatus));
        }
    }

    // The whole attempt and how each ending is reported.
    void attemptOutcomes_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("joined");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("logLine");
        // A joined attempt also ends with reason 1, the value set before the call, so the reason
        // has a meaning only when doConnect() returns false.
        QTest::newRow("joined with a lease") << "good" << true << 1 << "doConnect success: udhcpc lease obtained";
        QTest::newRow("passphrase rejected") << "never associates" << false << 0
                                             << "doConnect failed: run_wpa_supplicant false, set PW_INRRECT";
        QTest::newRow("supplicant exits with an error") << "supplicant fails" << false << 1
                                                        << "wpa_supplicant start failed: exitCode=255";
        // The fake supplicant sleeps 5 s, longer than the 3 s it is given to go to the background.
        QTest::newRow("supplicant hangs") << "supplicant hangs" << false << 1
                                          << "wpa_supplicant start failed: waitForFinished timeout(3s)";
        // Association fails here just as in "passphrase rejected". What differs is that the
        // supplicant gives no status at all, so the passphrase cannot be blamed and the reason
        // stays 1.
        QTest::newRow("supplicant gone: no status answer")
            << "no status" << false << 1 << "doConnect failed: run_wpa_supplicant false, supplicant not running";
        QTest::newRow("no lease") << "no lease" << false << 1 << "doConnect failed: udhcpc exitCode=1";
        QTest::newRow("driver cannot be loaded") << "no driver" << false << 1 << "doConnect failed: insmod 8723bu failed";
        QTest::newRow("card does not come up") << "card down" << false << 1 << "doConnect failed: set wlan0 up failed";
        QTest::newRow("short passphrase") << "short passphrase" << false << 0 << "doConnect failed: writeWifiConf false";
    }
    void attemptOutcomes()
    {
        QFETCH(QString, variant);
        QFETCH(bool, joined);
        QFETCH(int, reason);
        QFETCH(QString, logLine);
        nettest::FastPauses fast;
        GoodTools tools;
        // Declared after the good tools, so it is set later than the answer it replaces and, as
        // locals are destroyed in reverse order, is gone before them.
        std::unique_ptr<ToolAnswers> override;
        std::unique_ptr<nettest::EnvVar> e1, e2, e3;
        if (variant == "never associates")
            override = std::make_unique<ToolAnswers>("wpa_cli", answers("wpa-cli-never"));
        if (variant == "supplicant fails") {
            e1 = std::make_unique<nettest::EnvVar>("TQ310_FAKE_WPA_SUPPLICANT_EXIT", "255");
            e2 = std::make_unique<nettest::EnvVar>("TQ310_FAKE_WPA_SUPPLICANT_STDERR",
                                                   "nl80211: Could not configure driver mode");
        }
        if (variant == "supplicant hangs")
            e1 = std::make_unique<nettest::EnvVar>("TQ310_FAKE_WPA_SUPPLICANT_SLEEP", "5");
        if (variant == "no status")
            override = std::make_unique<ToolAnswers>("wpa_cli", answers("wpa-cli-nosupplicant"));
        if (variant == "no lease")
            override = std::make_unique<ToolAnswers>("udhcpc", answers("udhcpc-nolease"));
        // The answers for "ps" are borrowed here because all that is needed is a listing without
        // the driver. doConnect() then tries insmod, which the end of this test checks.
        if (variant == "no driver")
            override = std::make_unique<ToolAnswers>("lsmod", answers("ps-clean"));
        // In this listing wlan0 is not up, so the check after "wlan0 up" cannot succeed.
        if (variant == "card down")
            override = std::make_unique<ToolAnswers>("ifconfig", answers("ifconfig-nolink"));
        // The first has 5 characters, below the minimum of 8. Both are unusual enough that finding
        // one in the log could not be chance, which the check below relies on.
        const QString password = variant == "short passphrase" ? "x9Q2z" : "Tr0ub4dor&3x";

        WifiConnect c("Clinic-Lab", password);
        WifiConnect::ConnectInfo info;
        // Preset to 1, so a 0 afterwards must have been written by doConnect(). A 1 shows only
        // that the failure was not put down to the passphrase.
        info.reason = 1;
        QCOMPARE(c.doConnect(info), joined);
        QCOMPARE(info.reason, reason);
        const QString log = tqtest::logText("main");
        QVERIFY2(log.contains(logLine), qPrintable(log));
        // Holds for all the outcomes, including those in which the output of a failed tool is
        // logged.
        QVERIFY(!log.contains(password));
        if (variant == "good") {
            // Card down and up again, supplicant restarted, old DHCP client
            // stopped, then one DHCP attempt on wlan0.
            QCOMPARE(callsOf("ifconfig"), QStringList({"", "wlan0 down", "wlan0 up", ""}));
            QCOMPARE(callsOf("killall"), QStringList{"udhcpc"});
            QCOMPARE(callsOf("udhcpc"), QStringList{"-i wlan0 -n -q -t 5 -T 3"});
            QCOMPARE(callsOf("ip"), QStringList{"addr flush dev wlan0"});
            QVERIFY(log.contains("udhcpc info:udhcpc: started, v1.31.1"));
        }
        if (variant == "no driver") {
            const QStringList insmod = callsOf("insmod");
            QCOMPARE(insmod.size(), 1);
            // Only the two ends of the path are compared. The part between them is left open, so
            // the test does not depend on a particular kernel.
            QVERIFY2(insmod.at(0).startsWith(AppPaths::sysPath("/lib/modules/")) && insmod.at(0).endsWith("/8723bu.ko"),
                     qPrintable(insmod.at(0)));
        }
        // The passphrase is refused while the file is being prepared, so the card, the driver and
        // a running supplicant are left as they were.
        if (variant == "short passphrase")
            QCOMPARE(tqtest::ToolCalls::all(), QList<QStringList>());
    }

private:
    // Gives confPath() and ctrlSocketPath() their place for one data row; paths obtained in one
    // row should not be kept for the next.
    std::unique_ptr<tqtest::TestRoot> m_root;
};

TQ_TEST_MAIN(TestWifiConnect)
#include "tst_wificonnect.moc"
