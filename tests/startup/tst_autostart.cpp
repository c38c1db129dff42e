// The start script in a temporary tree with stand-in tools: what it
// installs, copies and starts.

#include "TestSupport.h"

#include "Global/devversion.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace {

QByteArray md5(const QByteArray& data) { return QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex(); }

// A program stand-in that records that it was started, with its name.
QByteArray program(const char* name)
{
    return QByteArray("#!/bin/sh\necho ") + name + " >> \"$TQ310_ROOT/started\"\n";
}

} // namespace

class TestAutoStart : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_root = std::make_unique<tqtest::TestRoot>();
        QFile res(":/Resource/Shell/AutoStart.sh");
        QVERIFY(res.open(QIODevice::ReadOnly));
        m_script = m_root->path("AutoStart.sh");
        QVERIFY(tqtest::writeFile(m_script, res.readAll()));
        QVERIFY(tqtest::writeFile(m_root->path("TQ310"), program("old")));
        QVERIFY(tqtest::writeFile(m_root->sysPath("/etc/pointercal"), "calibrated"));
        QVERIFY(QDir().mkpath(m_root->path("Upgrade")));
        QVERIFY(QDir().mkpath(m_root->sysPath("/proc/sys/kernel")));
    }
    void cleanup() { m_root.reset(); }

    void versionLine()
    {
        const QByteArray script = tqtest::readFile(m_script);
        QVERIFY(script.startsWith("#!/bin/sh\n#V"));
        QCOMPARE(DevVersion::scriptVersion(script), QString("1.0.10"));
    }

    void installedScriptIsReplacedOnlyByANewerOne_data()
    {
        QTest::addColumn<QByteArray>("installed");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("none") << QByteArray() << true;
        QTest::newRow("older") << QByteArray("#!/bin/sh\n#V1.0.9\necho a\necho b\n") << true;
        QTest::newRow("same") << QByteArray("#!/bin/sh\n#V1.0.10\necho a\necho b\n") << false;
        QTest::newRow("newer") << QByteArray("#!/bin/sh\n#V1.1.0\necho a\necho b\n") << false;
        QTest::newRow("too short") << QByteArray("#!/bin/sh\n#V9.0.0\n") << true;
        QTest::newRow("empty") << QByteArray("") << true;
        QTest::newRow("two lines, the last unterminated") << QByteArray("#!/bin/sh\n#V9.0.0") << true;
        QTest::newRow("three lines, the last unterminated")
            << QByteArray("#!/bin/sh\n#V9.0.0\necho a") << false;
        QTest::newRow("plain comment as line 2") << QByteArray("#!/bin/sh\n# starts TQ310\necho a\necho b\n") << true;
        QTest::newRow("same, CR LF") << QByteArray("#!/bin/sh\r\n#V1.0.10\r\necho a\r\necho b\r\n") << false;
    }
    void installedScriptIsReplacedOnlyByANewerOne()
    {
        QFETCH(QByteArray, installed);
        QFETCH(bool, replaced);
        const QString path = m_root->path("installed/AutoStart.sh");
        QVERIFY(QDir().mkpath(m_root->path("installed")));
        if (!installed.isNull())
            QVERIFY(tqtest::writeFile(path, installed));
        QCOMPARE(DevVersion::getInstance()->upgradeShellFile("AutoStart.sh", path), replaced);
        if (replaced) {
            QCOMPARE(tqtest::readFile(path), tqtest::readFile(m_script));
            QVERIFY(QFileInfo(path).permissions() & QFile::ExeOwner);
        } else {
            QCOMPARE(tqtest::readFile(path), installed);
        }
    }

    void nothingStagedStartsTheProgram()
    {
        QVERIFY(run());
        QCOMPARE(started(), QByteArray("old\n"));
        QVERIFY(m_output.contains("Start AutoStart.sh"));
        QVERIFY(m_output.contains("Start TQ310"));
        QCOMPARE(tqtest::ToolCalls::of("pidof"), QList<QStringList>({{"TQ310"}}));
        QVERIFY(tqtest::ToolCalls::of("ts_calibrate").isEmpty());
        QCOMPARE(tqtest::readFile(m_root->sysPath("/proc/sys/kernel/core_pattern")),
                 m_root->path("Dump/dump-%e-%t").toUtf8() + "\n");
    }

    void goodStagedUpgradeIsInstalled()
    {
        const QByteArray fresh = program("new");
        QVERIFY(tqtest::writeFile(m_root->path("Upgrade/TQ310"), fresh));
        QVERIFY(tqtest::writeFile(m_root->path("Upgrade/MD5"), "VERSION=3.0.15\nTQ310_MD5=\"" + md5(fresh) + "  TQ310\"\n"));
        QVERIFY(tqtest::writeFile(m_root->path("Upgrade/TQ310_MCU.bin"), "firmware"));
        QVERIFY(tqtest::writeFile(m_root->path("Upgrade/rootfs/usr/lib/libnew.so"), "lib"));
        // Hidden entries at the tree's top are not copied; deeper ones are.
        QVERIFY(tqtest::writeFile(m_root->path("Upgrade/rootfs/.hidden"), "h"));
        QVERIFY(tqtest::writeFile(m_root->path("Upgrade/rootfs/.cache/x"), "h"));
        QVERIFY(tqtest::writeFile(m_root->path("Upgrade/rootfs/etc/.profile"), "profile"));
        QVERIFY(run());
        QCOMPARE(tqtest::readFile(m_root->path("TQ310")), fresh);
        QCOMPARE(tqtest::readFile(m_root->sysPath("/usr/lib/libnew.so")), QByteArray("lib"));
        QCOMPARE(tqtest::readFile(m_root->sysPath("/etc/.profile")), QByteArray("profile"));
        QVERIFY(!QFile::exists(m_root->sysPath("/.hidden")));
        QVERIFY(!QFile::exists(m_root->sysPath("/.cache")));
        QVERIFY(!QFile::exists(m_root->path("Upgrade/TQ310")));
        QVERIFY(!QFile::exists(m_root->path("Upgrade/rootfs")));
        // Left for the main-board link.
        QCOMPARE(QDir(m_root->path("Upgrade")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({"MD5", "TQ310_MCU.bin"}));
        QVERIFY(m_output.contains("Upgrade rootfs"));
        QCOMPARE(started(), QByteArray("new\n"));
    }

    // The check file is read the way the shell reads assignments.
    void checkFileLayouts_data()
    {
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<bool>("sumMatches");
        QTest::newRow("indented") << QByteArray("VERSION=3.0.15\n  \tTQ310_MD5=%1\n") << true;
        QTest::newRow("CR LF") << QByteArray("VERSION=3.0.15\r\nTQ310_MD5=%1\r\n") << true;
        QTest::newRow("CR LF, quoted") << QByteArray("VERSION=3.0.15\r\nTQ310_MD5=\"%1\"\r\n") << true;
        QTest::newRow("indented and CR LF") << QByteArray("VERSION=3.0.15\r\n\t TQ310_MD5=%1\r\n") << true;
        QTest::newRow("indented and CR LF, wrong sum") << QByteArray("\r\n  TQ310_MD5=0%1\r\n") << false;
    }
    void checkFileLayouts()
    {
        QFETCH(QByteArray, layout);
        QFETCH(bool, sumMatches);
        const QByteArray fresh = program("new");
        QVERIFY(tqtest::writeFile(m_root->path("Upgrade/TQ310"), fresh));
        QVERIFY(tqtest::writeFile(m_root->path("Upgrade/MD5"), QByteArray(layout).replace("%1", md5(fresh))));
        QVERIFY(run());
        QVERIFY(m_output.contains("calcMd5:" + md5(fresh) + "\n"));
        if (sumMatches) {
            QVERIFY(m_output.contains("chkMd5:" + md5(fresh) + "\n"));
            QVERIFY(m_output.contains("Upgrade TQ310"));
            QCOMPARE(tqtest::readFile(m_root->path("TQ310")), fresh);
            QCOMPARE(started(), QByteArray("new\n"));
        } else {
            QVERIFY(m_output.contains("TQ310 file error"));
            QCOMPARE(tqtest::readFile(m_root->path("TQ310")), program("old"));
            QCOMPARE(started(), QByteArray("old\n"));
        }
        QVERIFY(!QFile::exists(m_root->path("Upgrade/TQ310")));
    }

    void badStagedUpgradeInstallsNothing_data()
    {
        QTest::addColumn<QByteArray>("check");
        QTest::newRow("wrong sum") << QByteArray("TQ310_MD5=0123456789abcdef0123456789abcdef\n");
        // md5sum prints lower case; the sums are compared as text.
        QTest::newRow("upper-case sum") << "TQ310_MD5=" + md5(program("new")).toUpper() + "\n";
        QTest::newRow("no sum line") << QByteArray("VERSION=1\n");
        QTest::newRow("no check file") << QByteArray();
        // The check file is text: a command in it never runs.
        QTest::newRow("command in the file") << QByteArray("touch \"$TQ310_ROOT/ran\"\nTQ310_MD5=$(touch x)\n");
    }
    void badStagedUpgradeInstallsNothing()
    {
        QFETCH(QByteArray, check);
        QVERIFY(tqtest::writeFile(m_root->path("Upgrade/TQ310"), program("new")));
        QVERIFY(tqtest::writeFile(m_root->path("Upgrade/TQ310_MCU.bin"), "firmware"));
        QVERIFY(tqtest::writeFile(m_root->path("Upgrade/rootfs/usr/lib/libnew.so"), "lib"));
        QVERIFY(tqtest::writeFile(m_root->path("Upgrade/rootfs/.hidden"), "h"));
        // Hidden entries at the staging folder's top are kept.
        QVERIFY(tqtest::writeFile(m_root->path("Upgrade/.record"), "r"));
        QVERIFY(tqtest::writeFile(m_root->path("Upgrade/.fresh/TQ310"), "f"));
        if (!check.isEmpty())
            QVERIFY(tqtest::writeFile(m_root->path("Upgrade/MD5"), check));
        QVERIFY(run());
        QVERIFY(m_output.contains("TQ310 file error"));
        QCOMPARE(tqtest::readFile(m_root->path("TQ310")), program("old"));
        QVERIFY(!QFile::exists(m_root->sysPath("/usr/lib/libnew.so")));
        QCOMPARE(QDir(m_root->path("Upgrade")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({".fresh", ".record"}));
        QCOMPARE(tqtest::readFile(m_root->path("Upgrade/.fresh/TQ310")), QByteArray("f"));
        QVERIFY(!QFile::exists(m_root->path("ran")));
        QCOMPARE(started(), QByteArray("old\n"));
    }

    // Without a staged program the staged tree is not applied and the
    // staging folder is left as it is.
    void stagedTreeWithoutProgramIsNotApplied()
    {
        QVERIFY(tqtest::writeFile(m_root->path("Upgrade/MD5"), "TQ310_MD5=" + md5(program("new")) + "\n"));
        QVERIFY(tqtest::writeFile(m_root->path("Upgrade/TQ310_MCU.bin"), "firmware"));
        QVERIFY(tqtest::writeFile(m_root->path("Upgrade/rootfs/usr/lib/libnew.so"), "lib"));
        const QStringList before = files(m_root->path("Upgrade"));
        QVERIFY(run());
        QVERIFY(!m_output.contains("check md5"));
        QVERIFY(!QFile::exists(m_root->sysPath("/usr/lib/libnew.so")));
        QCOMPARE(files(m_root->path("Upgrade")), before);
        QCOMPARE(tqtest::readFile(m_root->path("Upgrade/rootfs/usr/lib/libnew.so")), QByteArray("lib"));
        QCOMPARE(started(), QByteArray("old\n"));
    }

    void serviceStickWinsAndLeavesTheStagedUpgrade()
    {
        const QByteArray usb = program("usb");
        QVERIFY(tqtest::writeFile(m_root->sysPath("/mnt/usb/sdb1/TQ310Admin/TQ310"), usb));
        QVERIFY(tqtest::writeFile(m_root->sysPath("/mnt/usb/sdb1/TQ310Admin/MD5"), "TQ310_MD5=" + md5(usb) + "\n"));
        const QByteArray staged = program("new");
        QVERIFY(tqtest::writeFile(m_root->path("Upgrade/TQ310"), staged));
        QVERIFY(tqtest::writeFile(m_root->path("Upgrade/MD5"), "TQ310_MD5=" + md5(staged) + "\n"));
        QVERIFY(run());
        QVERIFY(m_output.contains("usbPath2"));
        QCOMPARE(tqtest::readFile(m_root->path("TQ310")), usb);
        QVERIFY(QFile::exists(m_root->path("Upgrade/TQ310")));
        QCOMPARE(started(), QByteArray("usb\n"));
    }

    void serviceStickWithBadSumIsIgnored()
    {
        QVERIFY(tqtest::writeFile(m_root->sysPath("/mnt/usb/sda1/TQ310Admin/TQ310"), program("usb")));
        QVERIFY(tqtest::writeFile(m_root->sysPath("/mnt/usb/sda1/TQ310Admin/MD5"), "TQ310_MD5=00\n"));
        QVERIFY(run());
        QVERIFY(m_output.contains("usbPath1"));
        QCOMPARE(started(), QByteArray("old\n"));
    }

    void missingCalibrationRunsItAndReboots()
    {
        QVERIFY(QFile::remove(m_root->sysPath("/etc/pointercal")));
        QVERIFY(run());
        QCOMPARE(tqtest::ToolCalls::of("ts_calibrate").size(), 1);
        QCOMPARE(tqtest::ToolCalls::of("reboot").size(), 1);
    }

private:
    bool run()
    {
        QProcess sh;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TQ310_AUTOSTART_SLEEP", "0");
        sh.setProcessEnvironment(env);
        sh.setProcessChannelMode(QProcess::MergedChannels);
        // The program is started in the background and outlives the script.
        // Every process of the script inherits the write end of this pipe:
        // once the last of them has ended, the pipe reads its end and
        // nothing more can be started or written.
        int tree[2];
        if (::pipe(tree) != 0)
            return false;
        sh.start("sh", {m_script});
        ::close(tree[1]);
        const bool finished = sh.waitForFinished(30000);
        m_output = QString::fromUtf8(sh.readAll());
        const bool treeEnded = finished && readsEnd(tree[0], 30000);
        ::close(tree[0]);
        return treeEnded && sh.exitStatus() == QProcess::NormalExit;
    }
    static bool readsEnd(int fd, int limitMs)
    {
        QElapsedTimer t;
        t.start();
        for (;;) {
            const qint64 left = limitMs - t.elapsed();
            if (left <= 0)
                return false;
            pollfd p{fd, POLLIN, 0};
            const int n = ::poll(&p, 1, int(left));
            if (n < 0 && errno != EINTR)
                return false;
            if (n <= 0)
                continue;
            char buf[256];
            const ssize_t got = ::read(fd, buf, sizeof buf);
            if (got == 0)
                return true;
            if (got < 0 && errno != EINTR)
                return false;
        }
    }
    QByteArray started() const { return tqtest::readFile(m_root->path("started")); }
    // Every entry below a folder, by its relative path.
    static QStringList files(const QString& folder)
    {
        QStringList all;
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            all.append(QDir(folder).relativeFilePath(it.next()));
        all.sort();
        return all;
    }

    std::unique_ptr<tqtest::TestRoot> m_root;
    QString m_script;
    QString m_output;
};

TQ_TEST_MAIN(TestAutoStart)
#include "tst_autostart.moc"
