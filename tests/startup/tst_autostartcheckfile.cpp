// The check file of a staged upgrade ("MD5"), read by its two readers: the
// start script, which installs the staged program when its sum matches, and
// the program (getAllMd5), which stages a package only when its sums match
// and flashes the staged firmware.

#include "AutoStartFixture.h"

#include "Util/file/TQFileInterface.h"

using autostart::md5;
using autostart::program;

class TestAutoStartCheckFile : public QObject, protected autostart::Tree
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(setUp()); }
    void cleanup() { tearDown(); }

    // The cases of the check file, each run through both readers: the
    // start script and the program (getAllMd5, which the staging, the cloud
    // link and the firmware update use). A sum is exactly one line
    // "TQ310_MD5=" (or "TQ310_MCU_MD5=") and 32 lower-case hex digits, a CR
    // before the line end allowed. NAME stands for the name of the sum
    // under test. In three parts, which lines count, what a value is, and
    // the file as a whole, so that each runs on its own.
    void checkFileLines_data()
    {
        columns();
        const QByteArray sum = md5(program("new"));
        const QByteArray other = md5("another program");
        QTest::newRow("LF") << "NAME=" + sum + "\n" << 0 << true;
        QTest::newRow("no line end") << "NAME=" + sum << 0 << true;
        QTest::newRow("CR LF") << "VERSION=3.0.15\r\nNAME=" + sum + "\r\n" << 0 << true;
        QTest::newRow("CR, no LF") << "NAME=" + sum + "\r" << 0 << true;
        QTest::newRow("among other lines")
            << "# Kelvra_V3.0.15\n\nVERSION=3.0.15\nNAME=" + sum + "\nNAMEX=" + other + "\n" << 0 << true;
        QTest::newRow("UTF-8 in another line") << "# \xe5\x8d\x87\xe7\xba\xa7\nNAME=" + sum + "\n" << 0 << true;

        QTest::newRow("CR inside the line") << "NAME=" + sum + "\rVERSION=3\n" << 0 << false;
        QTest::newRow("two lines, same sum") << "NAME=" + sum + "\nNAME=" + sum + "\n" << 0 << false;
        QTest::newRow("two lines, the first wrong") << "NAME=" + other + "\nNAME=" + sum + "\n" << 0 << false;
        QTest::newRow("two lines, the last wrong") << "NAME=" + sum + "\nNAME=" + other + "\n" << 0 << false;
        QTest::newRow("a second, empty line") << "NAME=" + sum + "\nNAME=\n" << 0 << false;
        QTest::newRow("missing line") << QByteArray("VERSION=3.0.15\n") << 0 << false;
        QTest::newRow("indented") << "  NAME=" + sum + "\n" << 0 << false;
        QTest::newRow("exported") << "export NAME=" + sum + "\n" << 0 << false;
        QTest::newRow("blank before the equals sign") << "NAME =" + sum + "\n" << 0 << false;
        QTest::newRow("name in small letters") << "tq310_md5=" + sum + "\ntq310_mcu_md5=" + sum + "\n" << 0 << false;
    }
    void checkFileLines() { checkBothReaders(); }

    void checkFileValues_data()
    {
        columns();
        const QByteArray sum = md5(program("new"));
        QTest::newRow("text after a second equals sign") << "NAME=" + sum + "=x\n" << 0 << false;
        QTest::newRow("form feed after the sum") << "NAME=" + sum + "\f\n" << 0 << false;
        QTest::newRow("blank after the sum") << "NAME=" + sum + " \n" << 0 << false;
        QTest::newRow("tab before the sum") << "NAME=\t" + sum + "\n" << 0 << false;
        QTest::newRow("two CRs") << "NAME=" + sum + "\r\r\n" << 0 << false;
        QTest::newRow("quoted") << "NAME=\"" + sum + "\"\n" << 0 << false;
        QTest::newRow("as md5sum prints it") << "NAME=" + sum + "  TQ310\n" << 0 << false;
        QTest::newRow("upper-case digits") << "NAME=" + sum.toUpper() + "\n" << 0 << false;
        QTest::newRow("31 digits") << "NAME=" + sum.left(31) + "\n" << 0 << false;
        QTest::newRow("33 digits") << "NAME=" + sum + "0\n" << 0 << false;
        QTest::newRow("empty value") << QByteArray("NAME=\n") << 0 << false;
        // The script's folder holds a file named by the sum: an expanded
        // value would match it.
        QTest::newRow("a glob") << QByteArray("NAME=*\n") << 0 << false;
        QTest::newRow("a glob for one digit") << "NAME=" + sum.left(31) + "?\n" << 0 << false;
        QTest::newRow("a bracket glob") << "NAME=" + sum.left(31) + "[0-9a-f]\n" << 0 << false;
        QTest::newRow("a command") << "NAME=$(touch ran)`touch ran`" + sum + "\n" << 0 << false;
    }
    void checkFileValues() { checkBothReaders(); }

    void checkFileAsAWhole_data()
    {
        columns();
        const QByteArray sum = md5(program("new"));
        QTest::newRow("4096 bytes") << "#\nNAME=" + sum + "\n" << 4096 << true;
        QTest::newRow("4097 bytes") << "#\nNAME=" + sum + "\n" << 4097 << false;
        QTest::newRow("empty file") << QByteArray("") << 0 << false;
        QTest::newRow("NUL after the line") << "NAME=" + sum + "\n" + QByteArray(1, '\0') << 0 << false;
        QTest::newRow("NUL in another line")
            << "VERSION=3" + QByteArray(1, '\0') + "\nNAME=" + sum + "\n" << 0 << false;
        QTest::newRow("NUL after the sum") << "NAME=" + sum + QByteArray(1, '\0') + "\n" << 0 << false;
    }
    void checkFileAsAWhole() { checkBothReaders(); }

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

private:
    static void columns()
    {
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<int>("size"); // not 0: the "#" line is filled up to this file size
        QTest::addColumn<bool>("taken");
    }
    void checkBothReaders()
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
};

TQ_TEST_MAIN(TestAutoStartCheckFile)
#include "tst_autostartcheckfile.moc"
