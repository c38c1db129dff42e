// The start script in a temporary tree with stand-in tools: its version,
// what it installs, copies and starts.

#include "AutoStartFixture.h"

#include "Global/devversion.h"

using autostart::md5;
using autostart::program;

class TestAutoStart : public QObject, protected autostart::Tree
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(setUp()); }
    void cleanup() { tearDown(); }

    void versionLine()
    {
        const QByteArray script = tqtest::readFile(m_script);
        QVERIFY(script.startsWith("#!/bin/sh\n#V"));
        QCOMPARE(DevVersion::scriptVersion(script), QString("1.0.17"));
    }

    void installedScriptIsReplacedOnlyByANewerOne_data()
    {
        QTest::addColumn<QByteArray>("installed");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("none") << QByteArray() << true;
        QTest::newRow("older") << QByteArray("#!/bin/sh\n#V1.0.9\necho a\necho b\n") << true;
        // The script before the checked install: every instrument has it.
        QTest::newRow("the one before the checked install")
            << QByteArray("#!/bin/sh\n#V1.0.10\necho a\necho b\n") << true;
        QTest::newRow("the one before the checked install, CR LF")
            << QByteArray("#!/bin/sh\r\n#V1.0.10\r\necho a\r\necho b\r\n") << true;
        // The script whose tree copy wrote over the system files in place.
        QTest::newRow("the one that copied the tree in place")
            << QByteArray("#!/bin/sh\n#V1.0.11\necho a\necho b\n") << true;
        QTest::newRow("the one that copied the tree in place, CR LF")
            << QByteArray("#!/bin/sh\r\n#V1.0.11\r\necho a\r\necho b\r\n") << true;
        // The script whose retry after a cut in the renames lost the old
        // files, and which took a check file it could not read for a wrong one.
        QTest::newRow("the previous one") << QByteArray("#!/bin/sh\n#V1.0.12\necho a\necho b\n") << true;
        QTest::newRow("the previous one, CR LF") << QByteArray("#!/bin/sh\r\n#V1.0.12\r\necho a\r\necho b\r\n") << true;
        // The one that told a cut in the renames from a finished install by
        // the installed program's sum and by names left over.
        QTest::newRow("the one before the journal") << QByteArray("#!/bin/sh\n#V1.0.13\necho a\necho b\n") << true;
        // The one that told nobody of a put-back it refused at every start.
        QTest::newRow("the one before the refusal record") << QByteArray("#!/bin/sh\n#V1.0.14\necho a\necho b\n") << true;
        // The one whose record of a refusal a read-only root file system
        // kept out, and which left a tree kept for a put-back after it.
        QTest::newRow("the one before the record in tmp")
            << QByteArray("#!/bin/sh\n#V1.0.15\necho a\necho b\n") << true;
        // The one that left a tree for good when a cut or a refused removal
        // came after its put-back.
        QTest::newRow("the one before the lone tree's removal")
            << QByteArray("#!/bin/sh\n#V1.0.16\necho a\necho b\n") << true;
        QTest::newRow("same") << QByteArray("#!/bin/sh\n#V1.0.17\necho a\necho b\n") << false;
        QTest::newRow("newer") << QByteArray("#!/bin/sh\n#V1.1.0\necho a\necho b\n") << false;
        QTest::newRow("too short") << QByteArray("#!/bin/sh\n#V9.0.0\n") << true;
        QTest::newRow("empty") << QByteArray("") << true;
        QTest::newRow("two lines, the last unterminated") << QByteArray("#!/bin/sh\n#V9.0.0") << true;
        QTest::newRow("three lines, the last unterminated")
            << QByteArray("#!/bin/sh\n#V9.0.0\necho a") << false;
        QTest::newRow("plain comment as line 2") << QByteArray("#!/bin/sh\n# starts TQ310\necho a\necho b\n") << true;
        QTest::newRow("same, CR LF") << QByteArray("#!/bin/sh\r\n#V1.0.17\r\necho a\r\necho b\r\n") << false;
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
        QVERIFY(tqtest::writeFile(m_root->path("Upgrade/MD5"), "VERSION=3.0.15\nTQ310_MD5=" + md5(fresh) + "\n"));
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
        QVERIFY(!QFile::exists(m_root->path("TQ310.new")));
        QVERIFY(m_output.contains("Upgrade rootfs"));
        QCOMPARE(started(), QByteArray("new\n"));
    }

    // A staged tree without a staged program beside it is never applied,
    // and with no journal standing nothing needs it: it goes, the rest of
    // the staging folder stays as it is. A removal that is refused is made
    // again at the next start; the same for a tree whose removal at the end
    // of its install was refused.
    void treeWithoutItsProgramGoes_data()
    {
        QTest::addColumn<bool>("withProgram"); // staged with it, and installed at the first start
        QTest::newRow("staged alone") << false;
        QTest::newRow("left by its install") << true;
    }
    void treeWithoutItsProgramGoes()
    {
        QFETCH(bool, withProgram);
        const QByteArray fresh = program("new");
        const QByteArray running = withProgram ? fresh : program("old");
        const QByteArray name = withProgram ? "new\n" : "old\n";
        const QString tree = m_root->path("Upgrade/rootfs");
        QVERIFY(tqtest::writeFile(m_root->path("Upgrade/MD5"), "TQ310_MD5=" + md5(fresh) + "\n"));
        QVERIFY(tqtest::writeFile(m_root->path("Upgrade/TQ310_MCU.bin"), "firmware"));
        QVERIFY(tqtest::writeFile(tree + "/usr/lib/libnew.so", "lib"));
        if (withProgram)
            QVERIFY(tqtest::writeFile(m_root->path("Upgrade/TQ310"), fresh));
        {
            tqtest::FakeToolEnv refused;
            QVERIFY(refuseCall(refused, "rm", {"-rf", tree}));
            QVERIFY(run());
        }
        QCOMPARE(m_output.contains("check md5"), withProgram);
        QCOMPARE(QFile::exists(m_root->sysPath("/usr/lib/libnew.so")), withProgram);
        QVERIFY2(QFileInfo(tree).isDir(), qPrintable(m_output));
        QVERIFY(!QFile::exists(m_root->path("Upgrade/TQ310")));
        QCOMPARE(started(), name);

        QVERIFY(QFile::remove(m_root->path("started")));
        QVERIFY(run());
        QVERIFY(!m_output.contains("check md5"));
        QVERIFY2(!QFileInfo::exists(tree), qPrintable(m_output));
        QCOMPARE(QDir(m_root->path("Upgrade")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({"MD5", "TQ310_MCU.bin"}));
        QCOMPARE(tqtest::readFile(m_root->path("Upgrade/TQ310_MCU.bin")), QByteArray("firmware"));
        QCOMPARE(tqtest::readFile(m_root->path("TQ310")), running);
        QCOMPARE(started(), name);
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
};

TQ_TEST_MAIN(TestAutoStart)
#include "tst_autostart.moc"
