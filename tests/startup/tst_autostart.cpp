// The start script in a temporary tree with stand-in tools: what it
// installs, copies and starts.

#include "FakeTools.h"
#include "TestSupport.h"

#include "ElecBox/elecuart.h"
#include "Global/devversion.h"
#include "Util/file/TQFileInterface.h"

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

// A staged program large enough for a copy to be cut short.
QByteArray bigProgram()
{
    return program("new") + "# " + QByteArray(64 * 1024, 'x') + "\n";
}

const QByteArray kFirmware = "firmware";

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
        m_scriptText = res.readAll();
        QVERIFY(tqtest::writeFile(m_script, m_scriptText));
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
        QCOMPARE(DevVersion::scriptVersion(script), QString("1.0.11"));
    }

    void installedScriptIsReplacedOnlyByANewerOne_data()
    {
        QTest::addColumn<QByteArray>("installed");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("none") << QByteArray() << true;
        QTest::newRow("older") << QByteArray("#!/bin/sh\n#V1.0.9\necho a\necho b\n") << true;
        // The script before the checked install: every instrument has it.
        QTest::newRow("the previous one") << QByteArray("#!/bin/sh\n#V1.0.10\necho a\necho b\n") << true;
        QTest::newRow("the previous one, CR LF") << QByteArray("#!/bin/sh\r\n#V1.0.10\r\necho a\r\necho b\r\n") << true;
        QTest::newRow("same") << QByteArray("#!/bin/sh\n#V1.0.11\necho a\necho b\n") << false;
        QTest::newRow("newer") << QByteArray("#!/bin/sh\n#V1.1.0\necho a\necho b\n") << false;
        QTest::newRow("too short") << QByteArray("#!/bin/sh\n#V9.0.0\n") << true;
        QTest::newRow("empty") << QByteArray("") << true;
        QTest::newRow("two lines, the last unterminated") << QByteArray("#!/bin/sh\n#V9.0.0") << true;
        QTest::newRow("three lines, the last unterminated")
            << QByteArray("#!/bin/sh\n#V9.0.0\necho a") << false;
        QTest::newRow("plain comment as line 2") << QByteArray("#!/bin/sh\n# starts TQ310\necho a\necho b\n") << true;
        QTest::newRow("same, CR LF") << QByteArray("#!/bin/sh\r\n#V1.0.11\r\necho a\r\necho b\r\n") << false;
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

    // One table for both readers of the check file: the start script and
    // the program (getAllMd5, which the staging, the cloud link and the
    // firmware update use). A value is exactly one line "TQ310_MD5=" (or
    // "TQ310_MCU_MD5=") and 32 lower-case hex digits, a CR before the line
    // end allowed. NAME stands for the name of the sum under test.
    void checkFileGrammar_data()
    {
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<int>("size"); // not 0: the "#" line is filled up to this file size
        QTest::addColumn<bool>("taken");
        const QByteArray sum = md5(program("new"));
        const QByteArray other = md5("another program");
        QTest::newRow("LF") << "NAME=" + sum + "\n" << 0 << true;
        QTest::newRow("no line end") << "NAME=" + sum << 0 << true;
        QTest::newRow("CR LF") << "VERSION=3.0.15\r\nNAME=" + sum + "\r\n" << 0 << true;
        QTest::newRow("CR, no LF") << "NAME=" + sum + "\r" << 0 << true;
        QTest::newRow("among other lines")
            << "# Kelvra_V3.0.15\n\nVERSION=3.0.15\nNAME=" + sum + "\nNAMEX=" + other + "\n" << 0 << true;
        QTest::newRow("UTF-8 in another line") << "# \xe5\x8d\x87\xe7\xba\xa7\nNAME=" + sum + "\n" << 0 << true;
        QTest::newRow("4096 bytes") << "#\nNAME=" + sum + "\n" << 4096 << true;

        QTest::newRow("4097 bytes") << "#\nNAME=" + sum + "\n" << 4097 << false;
        QTest::newRow("text after a second equals sign") << "NAME=" + sum + "=x\n" << 0 << false;
        QTest::newRow("form feed after the sum") << "NAME=" + sum + "\f\n" << 0 << false;
        QTest::newRow("blank after the sum") << "NAME=" + sum + " \n" << 0 << false;
        QTest::newRow("tab before the sum") << "NAME=\t" + sum + "\n" << 0 << false;
        QTest::newRow("two CRs") << "NAME=" + sum + "\r\r\n" << 0 << false;
        QTest::newRow("CR inside the line") << "NAME=" + sum + "\rVERSION=3\n" << 0 << false;
        QTest::newRow("quoted") << "NAME=\"" + sum + "\"\n" << 0 << false;
        QTest::newRow("as md5sum prints it") << "NAME=" + sum + "  TQ310\n" << 0 << false;
        QTest::newRow("upper-case digits") << "NAME=" + sum.toUpper() + "\n" << 0 << false;
        QTest::newRow("31 digits") << "NAME=" + sum.left(31) + "\n" << 0 << false;
        QTest::newRow("33 digits") << "NAME=" + sum + "0\n" << 0 << false;
        // The script's folder holds a file named by the sum: an expanded
        // value would match it.
        QTest::newRow("a glob") << QByteArray("NAME=*\n") << 0 << false;
        QTest::newRow("a glob for one digit") << "NAME=" + sum.left(31) + "?\n" << 0 << false;
        QTest::newRow("a bracket glob") << "NAME=" + sum.left(31) + "[0-9a-f]\n" << 0 << false;
        QTest::newRow("a command") << "NAME=$(touch ran)`touch ran`" + sum + "\n" << 0 << false;
        QTest::newRow("two lines, same sum") << "NAME=" + sum + "\nNAME=" + sum + "\n" << 0 << false;
        QTest::newRow("two lines, the first wrong") << "NAME=" + other + "\nNAME=" + sum + "\n" << 0 << false;
        QTest::newRow("two lines, the last wrong") << "NAME=" + sum + "\nNAME=" + other + "\n" << 0 << false;
        QTest::newRow("a second, empty line") << "NAME=" + sum + "\nNAME=\n" << 0 << false;
        QTest::newRow("empty value") << QByteArray("NAME=\n") << 0 << false;
        QTest::newRow("missing line") << QByteArray("VERSION=3.0.15\n") << 0 << false;
        QTest::newRow("empty file") << QByteArray("") << 0 << false;
        QTest::newRow("indented") << "  NAME=" + sum + "\n" << 0 << false;
        QTest::newRow("exported") << "export NAME=" + sum + "\n" << 0 << false;
        QTest::newRow("blank before the equals sign") << "NAME =" + sum + "\n" << 0 << false;
        QTest::newRow("name in small letters") << "tq310_md5=" + sum + "\ntq310_mcu_md5=" + sum + "\n" << 0 << false;
        QTest::newRow("NUL after the line") << "NAME=" + sum + "\n" + QByteArray(1, '\0') << 0 << false;
        QTest::newRow("NUL in another line")
            << "VERSION=3" + QByteArray(1, '\0') + "\nNAME=" + sum + "\n" << 0 << false;
        QTest::newRow("NUL after the sum") << "NAME=" + sum + QByteArray(1, '\0') + "\n" << 0 << false;
    }
    void checkFileGrammar()
    {
        QFETCH(QByteArray, layout);
        QFETCH(int, size);
        QFETCH(bool, taken);
        const QByteArray sum = md5(program("new"));
        const auto content = [&](const QByteArray& name) {
            QByteArray c = QByteArray(layout).replace("NAME", name);
            if (size > 0)
                c.insert(1, QByteArray(size - c.size(), 'x'));
            return c;
        };

        // The program, both sums.
        for (const QByteArray& name : {QByteArray("TQ310_MD5"), QByteArray("TQ310_MCU_MD5")}) {
            QByteArray app = "unset";
            QByteArray mcu = "unset";
            TQFileInterface::getAllMd5(content(name), app, mcu);
            QCOMPARE(name == "TQ310_MD5" ? app : mcu, taken ? sum : QByteArray("unset"));
            QCOMPARE(name == "TQ310_MD5" ? mcu : app, QByteArray("unset"));
        }

        // The start script, on a staged program of that sum.
        QVERIFY(tqtest::writeFile(m_root->path("Upgrade/TQ310"), program("new")));
        QVERIFY(tqtest::writeFile(m_root->path("Upgrade/MD5"), content("TQ310_MD5")));
        QVERIFY(tqtest::writeFile(m_root->path("work/" + QString::fromLatin1(sum)), "a file"));
        QVERIFY(run(m_root->path("work")));
        QVERIFY(m_output.contains("calcMd5:" + sum + "\n"));
        QVERIFY(!QFile::exists(m_root->path("work/ran")));
        if (taken) {
            QVERIFY(m_output.contains("chkMd5:" + sum + "\n"));
            QVERIFY(m_output.contains("Upgrade TQ310"));
            QCOMPARE(tqtest::readFile(m_root->path("TQ310")), program("new"));
            QCOMPARE(started(), QByteArray("new\n"));
        } else {
            // Nothing of the file is printed.
            QVERIFY(m_output.contains("chkMd5:\n"));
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

    // A service program is copied to a temporary name, checked and renamed:
    // a copy that fails leaves the installed program as it was.
    void serviceStickCopyThatFailsKeepsTheProgram_data()
    {
        QTest::addColumn<QByteArray>("cut");
        QTest::addColumn<QByteArray>("exit");
        QTest::newRow("full disk") << QByteArray("16384") << QByteArray();
        QTest::newRow("cut short without an error") << QByteArray("16384") << QByteArray("0");
        QTest::newRow("refused") << QByteArray() << QByteArray("1");
    }
    void serviceStickCopyThatFailsKeepsTheProgram()
    {
        QFETCH(QByteArray, cut);
        QFETCH(QByteArray, exit);
        const QByteArray usb = bigProgram();
        QVERIFY(tqtest::writeFile(m_root->sysPath("/mnt/usb/sda1/TQ310Admin/TQ310"), usb));
        QVERIFY(tqtest::writeFile(m_root->sysPath("/mnt/usb/sda1/TQ310Admin/MD5"), "TQ310_MD5=" + md5(usb) + "\n"));
        {
            tqtest::FakeToolEnv fault;
            fault.set("TQ310_FAKE_CP_ONLY", "TQ310.new");
            if (!cut.isEmpty())
                fault.set("TQ310_FAKE_CP_CUT", cut);
            if (!exit.isEmpty())
                fault.set("TQ310_FAKE_CP_EXIT", exit);
            QVERIFY(run());
        }
        QCOMPARE(tqtest::readFile(m_root->path("TQ310")), program("old"));
        QVERIFY(!QFile::exists(m_root->path("TQ310.new")));
        QCOMPARE(started(), QByteArray("old\n"));
        QCOMPARE(tqtest::readFile(m_root->sysPath("/mnt/usb/sda1/TQ310Admin/TQ310")), usb);

        // The next start, with room on the disk, installs it.
        QVERIFY(QFile::remove(m_root->path("started")));
        QVERIFY(run());
        QCOMPARE(tqtest::readFile(m_root->path("TQ310")), usb);
        QCOMPARE(started(), QByteArray("new\n"));
    }

    // A staged upgrade that cannot be installed whole stays staged, the old
    // program starts, and the firmware waits where the program's firmware
    // update does not find it; the next start installs all of it.
    void failedInstallKeepsTheUpgradeStaged_data()
    {
        QTest::addColumn<QByteArray>("tool");
        QTest::addColumn<QByteArray>("only"); // the calls that fail: an argument holds this
        QTest::addColumn<QByteArray>("cut");
        QTest::addColumn<QByteArray>("exit");
        QTest::newRow("full disk") << QByteArray("cp") << QByteArray("TQ310.new") << QByteArray("16384")
                                   << QByteArray();
        QTest::newRow("copy cut short without an error")
            << QByteArray("cp") << QByteArray("TQ310.new") << QByteArray("16384") << QByteArray("0");
        QTest::newRow("refused copy") << QByteArray("cp") << QByteArray("TQ310.new") << QByteArray()
                                      << QByteArray("1");
        QTest::newRow("refused copy of the tree")
            << QByteArray("cp") << QByteArray("/rootfs/usr") << QByteArray() << QByteArray("1");
        QTest::newRow("copy of the tree ends in an error")
            << QByteArray("cp") << QByteArray("/rootfs/usr") << QByteArray("0") << QByteArray();
        QTest::newRow("refused rename") << QByteArray("mv") << QByteArray("TQ310.new") << QByteArray()
                                        << QByteArray("1");
    }
    void failedInstallKeepsTheUpgradeStaged()
    {
        QFETCH(QByteArray, tool);
        QFETCH(QByteArray, only);
        QFETCH(QByteArray, cut);
        QFETCH(QByteArray, exit);
        const QByteArray fresh = bigProgram();
        QVERIFY(stage(fresh));
        {
            tqtest::FakeToolEnv fault;
            const QByteArray prefix = "TQ310_FAKE_" + tool.toUpper() + "_";
            fault.set(prefix + "ONLY", only);
            if (!cut.isEmpty())
                fault.set(prefix + "CUT", cut);
            if (!exit.isEmpty())
                fault.set(prefix + "EXIT", exit);
            QVERIFY(run());
        }
        QVERIFY(m_output.contains("Upgrade TQ310 failed"));
        QVERIFY(!m_output.contains("delete TQ310"));
        QCOMPARE(tqtest::readFile(m_root->path("TQ310")), program("old"));
        QVERIFY(!QFile::exists(m_root->path("TQ310.new")));
        QCOMPARE(started(), QByteArray("old\n"));
        QCOMPARE(tqtest::readFile(m_root->path("Upgrade/TQ310")), fresh);
        QVERIFY(QFile::exists(m_root->path("Upgrade/rootfs/usr/lib/libnew.so")));
        QVERIFY(QFile::exists(m_root->path("Upgrade/MD5")));
        // The old program does not flash the new firmware.
        QVERIFY(!QFile::exists(m_root->path("Upgrade/TQ310_MCU.bin")));
        QVERIFY(!ElecUart().isUpgradeMcu());

        // The next start, without the fault, installs all of it.
        QVERIFY(QFile::remove(m_root->path("started")));
        QVERIFY(run());
        QVERIFY2(upgradeIsWhole(fresh).isEmpty(), qPrintable(upgradeIsWhole(fresh)));
        QCOMPARE(started(), QByteArray("new\n"));
    }

    // Firmware that cannot be set aside does not hold the install up: with
    // the program installed, it belongs where it is.
    void firmwareThatStaysInPlaceDoesNotStopTheInstall()
    {
        const QByteArray fresh = bigProgram();
        QVERIFY(stage(fresh));
        {
            tqtest::FakeToolEnv fault;
            fault.set("TQ310_FAKE_MV_ONLY", "TQ310_MCU.bin.held");
            fault.set("TQ310_FAKE_MV_EXIT", "1");
            QVERIFY(run());
        }
        QVERIFY2(upgradeIsWhole(fresh).isEmpty(), qPrintable(upgradeIsWhole(fresh)));
    }

    // A power cut at any point of an install, and the next start: the end
    // state is always the whole upgrade. The state at a cut is rebuilt from
    // the file operations of an uncut run: either every one before the cut
    // reached the disk, or (as a file system may keep them in any order up
    // to a sync) only those up to the last sync and the deletes after it.
    void cutAtAnyStepIsFinishedAtTheNextStart()
    {
        const QByteArray fresh = bigProgram();
        QVERIFY(stage(fresh));
        QVERIFY(run());
        QVERIFY2(upgradeIsWhole(fresh).isEmpty(), qPrintable(upgradeIsWhole(fresh)));
        QList<QStringList> steps;
        for (const QStringList& call : tqtest::ToolCalls::all()) {
            static const QStringList changing{"cp", "mv", "rm", "chmod", "mkdir", "ln", "touch", "sync"};
            if (changing.contains(call.first()))
                steps.append(call);
        }
        QVERIFY(steps.size() > 5);

        for (int cut = 0; cut < steps.size(); ++cut) {
            int lastSync = -1;
            for (int i = 0; i < cut; ++i)
                if (steps.at(i).first() == "sync")
                    lastSync = i;
            QList<QList<QStringList>> states{steps.mid(0, cut)};
            QList<QStringList> synced = steps.mid(0, lastSync + 1);
            for (int i = lastSync + 1; i < cut; ++i)
                if (steps.at(i).first() == "rm")
                    synced.append(steps.at(i));
            if (synced.size() != cut)
                states.append(synced);
            for (int s = 0; s < states.size(); ++s) {
                const QString where = QStringLiteral("cut before step %1 (%2), %3")
                                          .arg(cut)
                                          .arg(steps.at(cut).join(' '))
                                          .arg(s == 0 ? "all before it kept" : "deletes after the last sync kept");
                QVERIFY2(resetTree(), qPrintable(where));
                QVERIFY2(stage(fresh), qPrintable(where));
                QVERIFY2(replay(states.at(s)), qPrintable(where));
                tqtest::ToolCalls::clear();
                QVERIFY2(run(), qPrintable(where));
                const QString fault = upgradeIsWhole(fresh);
                QVERIFY2(fault.isEmpty(), qPrintable(where + ": " + fault));
                QVERIFY2(started() == "new\n", qPrintable(where + ": started " + started()));
            }
        }
    }

    void missingCalibrationRunsItAndReboots()
    {
        QVERIFY(QFile::remove(m_root->sysPath("/etc/pointercal")));
        QVERIFY(run());
        QCOMPARE(tqtest::ToolCalls::of("ts_calibrate").size(), 1);
        QCOMPARE(tqtest::ToolCalls::of("reboot").size(), 1);
    }

private:
    // A staged upgrade as the staging leaves it: program, firmware, check
    // file and a tree.
    bool stage(const QByteArray& fresh)
    {
        return tqtest::writeFile(m_root->path("Upgrade/TQ310"), fresh)
               && tqtest::writeFile(m_root->path("Upgrade/TQ310_MCU.bin"), kFirmware)
               && tqtest::writeFile(m_root->path("Upgrade/rootfs/usr/lib/libnew.so"), "lib")
               && tqtest::writeFile(m_root->path("Upgrade/rootfs/etc/new.conf"), "conf")
               && tqtest::writeFile(m_root->path("Upgrade/MD5"), "VERSION=3.0.15\nTQ310_MD5=" + md5(fresh)
                                                                      + "\nTQ310_MCU_MD5=" + md5(kFirmware) + "\n");
    }
    // What is wrong with the installed upgrade; empty when it is whole.
    QString upgradeIsWhole(const QByteArray& fresh) const
    {
        if (tqtest::readFile(m_root->path("TQ310")) != fresh)
            return "the installed program is not the new one";
        if (tqtest::readFile(m_root->sysPath("/usr/lib/libnew.so")) != "lib"
            || tqtest::readFile(m_root->sysPath("/etc/new.conf")) != "conf")
            return "the tree is not installed";
        const QStringList left = QDir(m_root->path("Upgrade"))
                                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        if (left != QStringList({"MD5", "TQ310_MCU.bin"}))
            return "the staging folder holds " + left.join(' ');
        if (tqtest::readFile(m_root->path("Upgrade/TQ310_MCU.bin")) != kFirmware)
            return "the firmware is damaged";
        if (!ElecUart().isUpgradeMcu())
            return "the firmware is not flashed";
        if (QFileInfo::exists(m_root->path("TQ310.new")))
            return "the copy is left";
        return QString();
    }
    // The trees as init() leaves them.
    bool resetTree()
    {
        if (!QDir(m_root->root()).removeRecursively() || !QDir(m_root->sysroot()).removeRecursively())
            return false;
        return tqtest::writeFile(m_script, m_scriptText) && tqtest::writeFile(m_root->path("TQ310"), program("old"))
               && tqtest::writeFile(m_root->sysPath("/etc/pointercal"), "calibrated")
               && QDir().mkpath(m_root->path("Upgrade")) && QDir().mkpath(m_root->sysPath("/proc/sys/kernel"));
    }
    // Runs recorded calls again, in order, through the same tools. A call
    // that fails now is one that could not have been made.
    static bool replay(const QList<QStringList>& calls)
    {
        for (const QStringList& call : calls) {
            if (call.first() == "sync")
                continue;
            QProcess p;
            p.start(call.first(), call.mid(1));
            if (!p.waitForFinished(30000))
                return false;
        }
        return true;
    }

    bool run(const QString& workingFolder = QString())
    {
        QProcess sh;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TQ310_AUTOSTART_SLEEP", "0");
        sh.setProcessEnvironment(env);
        sh.setProcessChannelMode(QProcess::MergedChannels);
        if (!workingFolder.isEmpty())
            sh.setWorkingDirectory(workingFolder);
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
    QByteArray m_scriptText;
    QString m_output;
};

TQ_TEST_MAIN(TestAutoStart)
#include "tst_autostart.moc"
