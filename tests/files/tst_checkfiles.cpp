// The two checked file formats: the upgrade package's MD5 file and the
// card-code .dat file, and the MD5 of a whole file.

#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Util/file/TQFileInterface.h"
#include "log/Log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <memory>

namespace {

// toHex gives 32 lower-case digits, the form in which the checked files carry their sums; rows
// that want capitals add toUpper themselves.
QByteArray md5(const QByteArray& b)
{
    return QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex();
}

// The two texts differ, so each has its own sum; the row with swapped sums depends on that.
const QByteArray kApp = "the application program";
const QByteArray kMcu = "the control-board firmware";

} // namespace

// Expected results include what a refused call does to its output arguments. The tests preset them
// to "unset" or "as passed", so an argument left alone can be told from one overwritten with an
// empty value.
class TestCheckFiles : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each row of a data-driven one, so no
    // row sees files or log lines through another row's root. The _data functions run earlier,
    // while m_root is still null, and must build their rows without it.
    void init()
    {
        m_root = std::make_unique<tqtest::TestRoot>();
        spdlog_init(); // logs below this root
    }
    // This runs even after a failed check, so the next init starts from a null m_root either way.
    void cleanup() { m_root.reset(); }

    // ---- MD5 of a file -----------------------------------------------------

    void fileMd5()
    {
        // An empty file has a digest of its own. That keeps it apart from a file that cannot be
        // opened, for which getFileMd5 returns an empty array.
        QVERIFY(tqtest::writeFile(m_root->path("empty"), ""));
        QVERIFY(tqtest::writeFile(m_root->path("abc"), "abc"));
        // The expected digests are literals, independent of the md5() helper above.
        QCOMPARE(TQFileInterface::getFileMd5(m_root->path("empty")), QByteArray("d41d8cd98f00b204e9800998ecf8427e"));
        QCOMPARE(TQFileInterface::getFileMd5(m_root->path("abc")), QByteArray("900150983cd24fb0d6963f7d28e17f72"));
        QCOMPARE(TQFileInterface::getFileMd5(m_root->path("missing")), QByteArray());
        QVERIFY(tqtest::logText("main").contains("Can not open " + m_root->path("missing")));
    }

    // ---- the package's MD5 file ----------------------------------------------

    // How the reader fills the two sums. The grammar of a sum line, which
    // the start script shares, is tabled in tst_autostart (checkFileGrammar).
    void md5FileReader_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("app");
        QTest::addColumn<QByteArray>("mcu");
        const QByteArray a = md5(kApp);
        const QByteArray m = md5(kMcu);
        // This must be the same text md5FileReader puts into gotApp and gotMcu before the call; it
        // stands for a sum the reader did not write.
        const QByteArray unset = "unset";
        // The + binds tighter than <<, so the joined text is a single column value, followed by
        // the two expected sums.
        QTest::newRow("LF") << "TQ310_MD5=" + a + "\nTQ310_MCU_MD5=" + m + "\n" << a << m;
        QTest::newRow("CR LF") << "TQ310_MD5=" + a + "\r\nTQ310_MCU_MD5=" + m + "\r\n" << a << m;
        QTest::newRow("firmware first, no line end") << "TQ310_MCU_MD5=" + m + "\nTQ310_MD5=" + a << a << m;
        // The blank voids its own line alone: the application sum stays unset while the firmware
        // sum is still taken.
        QTest::newRow("blanks around the equals sign")
            << "TQ310_MD5 = " + a + "\nTQ310_MCU_MD5=" + m + "\n" << unset << m;
        QTest::newRow("blank before the name") << " TQ310_MD5=" + a + "\n" << unset << unset;
        QTest::newRow("a bad application line leaves the firmware sum")
            << "TQ310_MD5=" + a + "=" + a + "\nTQ310_MCU_MD5=" + m + "\n" << unset << m;
        // A repeated name voids its sum even when both lines agree, so the first match cannot
        // settle the result; the rest of the content counts too.
        QTest::newRow("two application lines leave the firmware sum")
            << "TQ310_MD5=" + a + "\nTQ310_MCU_MD5=" + m + "\nTQ310_MD5=" + a + "\n" << unset << m;
        // Case, a letter after the name and a letter before it each keep a line from matching.
        QTest::newRow("names exact") << "tq310_md5=" + a + "\nTQ310_MD5X=" + a + "\nXTQ310_MCU_MD5=" + m + "\n"
                                     << unset << unset;
        QTest::newRow("other lines ignored") << "# sums\n\nVERSION=3\nTQ310_MD5=" + a + "\n" << a << unset;
        // The NUL voids both sums although the lines before it are well formed. It is built with a
        // count because a "\0" literal would be taken as an empty C string and add nothing.
        QTest::newRow("a NUL after both lines")
            << "TQ310_MD5=" + a + "\nTQ310_MCU_MD5=" + m + "\n" + QByteArray(1, '\0') << unset << unset;
        QTest::newRow("more than 4096 bytes")
            << "TQ310_MD5=" + a + "\nTQ310_MCU_MD5=" + m + "\n#" + QByteArray(4096, 'x') + "\n" << unset << unset;
        // An empty value must not be handed out as a sum: it would equal the empty digest
        // getFileMd5 returns for a file it cannot open. QByteArray is spelled out because Qt Test
        // streams a bare literal as a QString, which does not fit the column.
        QTest::newRow("empty value") << QByteArray("TQ310_MD5=\n") << unset << unset;
        QTest::newRow("empty") << QByteArray() << unset << unset;
    }
    void md5FileReader()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, app);
        QFETCH(QByteArray, mcu);
        QByteArray gotApp = "unset";
        QByteArray gotMcu = "unset";
        TQFileInterface::getAllMd5(content, gotApp, gotMcu);
        QCOMPARE(gotApp, app);
        QCOMPARE(gotMcu, mcu);
    }

    // The file as the staging and the firmware update read it: a file the
    // reader refuses for its size is read no further.
    void md5FileRead()
    {
        QByteArray app = "unset";
        QByteArray mcu = "unset";
        // False means the file could not be read, and both arguments keep what the caller put in.
        QVERIFY(!TQFileInterface::readMd5File(m_root->path("missing"), app, mcu));
        QCOMPARE(app, QByteArray("unset"));
        const QByteArray lines = "TQ310_MD5=" + md5(kApp) + "\nTQ310_MCU_MD5=" + md5(kMcu) + "\n";
        QVERIFY(tqtest::writeFile(m_root->path("MD5"), lines));
        QVERIFY(TQFileInterface::readMd5File(m_root->path("MD5"), app, mcu));
        QCOMPARE(app, md5(kApp));
        QCOMPARE(mcu, md5(kMcu));
        QVERIFY(tqtest::writeFile(m_root->path("MD5"), lines + "#" + QByteArray(1 << 20, 'x') + "\n"));
        // Both still hold the sums of the previous read, and a refused file leaves its arguments
        // alone, so without this reset the checks below would see the old sums.
        app = mcu = "unset";
        // The result is true although the file is too large: it tells that the file was opened,
        // not that sums were found. A caller has to look at the sums as well.
        QVERIFY(TQFileInterface::readMd5File(m_root->path("MD5"), app, mcu));
        QCOMPARE(app, QByteArray("unset"));
        QCOMPARE(mcu, QByteArray("unset"));
    }

    // An unpacked package: application, firmware and MD5 file directly in
    // the folder, the sums 32 lower-case hex digits.
    void upgradePackage_data()
    {
        QTest::addColumn<QStringList>("names"); // application, firmware, MD5 file
        QTest::addColumn<QByteArray>("sums");
        QTest::addColumn<bool>("ok");
        const QStringList usual{"TQ310_APP", "TQ310_MCU.bin", "MD5"};
        const QByteArray good = "TQ310_MD5=" + md5(kApp) + "\nTQ310_MCU_MD5=" + md5(kMcu) + "\n";
        QTest::newRow("intact") << usual << good << true;
        // replace changes the array in place, so it works on a copy; the rows below still need
        // good with its plain line feeds.
        QTest::newRow("CR LF") << usual << QByteArray(good).replace("\n", "\r\n") << true;
        QTest::newRow("upper-case sums") << usual
                                         << "TQ310_MD5=" + md5(kApp).toUpper() + "\nTQ310_MCU_MD5="
                                                + md5(kMcu).toUpper() + "\n"
                                         << false;
        QTest::newRow("blanks around the equals sign")
            << usual << "TQ310_MD5 = " + md5(kApp) + "\nTQ310_MCU_MD5=" + md5(kMcu) + "\n" << false;
        QTest::newRow("no firmware line") << usual << "TQ310_MD5=" + md5(kApp) + "\n" << false;
        // Both sums are well formed and belong to files in the package, so this fails only if each
        // sum is held against its own file.
        QTest::newRow("swapped sums") << usual << "TQ310_MD5=" + md5(kMcu) + "\nTQ310_MCU_MD5=" + md5(kApp) + "\n"
                                      << false;
        // The application and the MD5 file are recognised by how their names begin, so a version
        // or an extension may follow. The firmware's suffix may be in capitals, whereas the next
        // row shows that its prefix may not.
        QTest::newRow("firmware suffix in capitals")
            << QStringList{"TQ310_APP_V3.0", "TQ310_MCU_V1.2.BIN", "MD5.txt"} << good << true;
        QTest::newRow("firmware prefix in small letters")
            << QStringList{"TQ310_APP", "tq310_mcu.bin", "MD5"} << good << false;
        QTest::newRow("firmware not .bin") << QStringList{"TQ310_APP", "TQ310_MCU.hex", "MD5"} << good << false;
        QTest::newRow("files only in a subfolder")
            << QStringList{"sub/TQ310_APP", "sub/TQ310_MCU.bin", "sub/MD5"} << good << false;
        QTest::newRow("no MD5 file") << QStringList{"TQ310_APP", "TQ310_MCU.bin", "md5"} << good << false;
        QTest::newRow("MD5 file over 4096 bytes") << usual << good + "#" + QByteArray(4096, 'x') + "\n" << false;
    }
    void upgradePackage()
    {
        QFETCH(QStringList, names);
        QFETCH(QByteArray, sums);
        QFETCH(bool, ok);
        // Nothing here creates this folder, or the sub folder of one row; the test relies on
        // writeFile to make them.
        const QString dir = m_root->path("unpacked");
        QVERIFY(tqtest::writeFile(dir + "/" + names.at(0), kApp));
        QVERIFY(tqtest::writeFile(dir + "/" + names.at(1), kMcu));
        QVERIFY(tqtest::writeFile(dir + "/" + names.at(2), sums));
        QCOMPARE(TQFileInterface::chkUpgradeMd5(dir), ok);
    }

    // A damaged file fails; one that cannot be read never passes, not even
    // against an MD5 file without its line.
    void upgradePackageDamaged()
    {
        const QString dir = m_root->path("unpacked");
        QVERIFY(tqtest::writeFile(dir + "/TQ310_APP", kApp + "x"));
        QVERIFY(tqtest::writeFile(dir + "/TQ310_MCU.bin", kMcu));
        QVERIFY(tqtest::writeFile(dir + "/MD5", "TQ310_MD5=" + md5(kApp) + "\nTQ310_MCU_MD5=" + md5(kMcu) + "\n"));
        QVERIFY(!TQFileInterface::chkUpgradeMd5(dir));
        // With the intact application back the same folder passes, which shows that the extra byte
        // alone caused the refusal above.
        QVERIFY(tqtest::writeFile(dir + "/TQ310_APP", kApp));
        QVERIFY(TQFileInterface::chkUpgradeMd5(dir));
        QVERIFY(QFile::remove(dir + "/TQ310_MCU.bin"));
        // A folder under the firmware's name is there to be found but cannot be read as a file.
        QVERIFY(QDir().mkpath(dir + "/TQ310_MCU.bin"));
        // The firmware now has neither a readable content nor a sum. A check that merely compared
        // the two would find empty equal to empty and pass.
        QVERIFY(tqtest::writeFile(dir + "/MD5", "TQ310_MD5=" + md5(kApp) + "\n"));
        QVERIFY(!TQFileInterface::chkUpgradeMd5(dir));
    }

    // ---- the card-code file --------------------------------------------------

    // Hex text of the code's UTF-8 bytes, CR, the lower-case MD5 of that
    // text as stored; a further CR starts a tail that does not count.
    void cardCodeFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("ok");
        // What the caller's string holds afterwards, for refused files too: the code is decoded
        // before the sum is compared, so a refused file can still overwrite it. The return value
        // decides whether the code may be used.
        QTest::addColumn<QString>("code");
        // The two Chinese characters take three UTF-8 bytes each, thus six hex digits, so the hex
        // text is longer than two digits per character.
        const QString code = QString::fromUtf8("1072DB2118100010_00&&6001-02 凝血");
        const QByteArray hex = code.toUtf8().toHex();
        const QByteArray upper = hex.toUpper();
        QTest::newRow("valid") << hex + '\r' + md5(hex) << true << code;
        QTest::newRow("CR LF after the sum") << hex + '\r' + md5(hex) + "\r\n" << true << code;
        QTest::newRow("tail after a CR") << hex + '\r' + md5(hex) + "\rsigned 2024\r\nmore" << true << code;
        // CR is the separator, so a bare LF stays part of the sum and makes it 33 bytes long.
        QTest::newRow("bare LF after the sum") << hex + '\r' + md5(hex) + '\n' << false << code;
        QTest::newRow("upper-case sum") << hex + '\r' + md5(hex).toUpper() << false << code;
        QTest::newRow("upper-case code, sum over it") << upper + '\r' + md5(upper) << true << code;
        QTest::newRow("upper-case code, sum over the small letters") << upper + '\r' + md5(hex) << false << code;
        // The code starts with "1", hex 31; putting 32 there decodes to "2", while the sum still
        // belongs to the old text.
        QTest::newRow("damaged code") << "32" + hex.mid(2) + '\r' + md5(hex) << false
                                      << QString("2") + code.mid(1);
        QTest::newRow("short sum") << hex + '\r' + md5(hex).left(31) << false << code;
        // Without a CR there is no second part, and the file is refused before anything is
        // decoded. In the next row the CR does split it, so the code is decoded and the LF spoils
        // the sum.
        QTest::newRow("LF instead of CR") << hex + '\n' + md5(hex) << false << "as passed";
        QTest::newRow("CR LF between code and sum") << hex + "\r\n" + md5(hex) << false << code;
        QTest::newRow("empty file") << QByteArray() << false << "as passed";
        // One CR yields two empty parts: the string is overwritten with an empty code, and the
        // empty sum does not match.
        QTest::newRow("nothing but a CR") << QByteArray("\r") << false << "";
        // What is no hex digit is skipped when decoding, but the sum is
        // over the text as stored.
        QTest::newRow("blanks in the code") << QByteArray("41 42") + '\r' + md5("41 42") << true << "AB";
        // The bytes are 41 42 00 43; the code ends at the 00 and the C behind it is dropped, yet
        // the sum covers all eight digits.
        QTest::newRow("code up to a NUL") << QByteArray("41420043") + '\r' + md5("41420043") << true << "AB";
        // A card's code is what its Data Matrix symbol holds: at most 3116
        // characters (the largest symbol, digits only). Its file is at most
        // 8 KiB, the ignored tail included; a larger one is not read at all.
        const QString longest(3116, QLatin1Char('7'));
        const QByteArray longHex = longest.toUtf8().toHex();
        // 3116 characters give 6232 hex digits; with a CR, the 32 digits of the sum and the
        // closing CR that is 6266 bytes. The next row fills up with 1926 more to exactly 8192, the
        // one after it with 1927.
        const QByteArray longFile = longHex + '\r' + md5(longHex) + '\r';
        QTest::newRow("longest code, file of 8 KiB")
            << longFile + QByteArray(8192 - longFile.size(), 'x') << true << longest;
        QTest::newRow("a byte more than 8 KiB")
            << longFile + QByteArray(8193 - longFile.size(), 'x') << false << "as passed";
        // The limit applies to the whole file, so a valid code does not help when the ignored tail
        // is too long.
        QTest::newRow("short code, long tail")
            << hex + '\r' + md5(hex) + '\r' + QByteArray(20000, 'x') << false << "as passed";
    }
    void cardCodeFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, ok);
        QFETCH(QString, code);
        const QString dat = m_root->path("Code/Code1072DB2118-V1.dat");
        QVERIFY(tqtest::writeFile(dat, content));
        QString got = QStringLiteral("as passed");
        QCOMPARE(TQFileInterface::chkQRCodeFile(dat, got), ok);
        QCOMPARE(got, code);
    }

    // Goes through the refusals in the order the check meets them: file not opened, no CR, sums
    // differ. They are logged to the "cloud" log, unlike getFileMd5's message, which goes to
    // "main".
    void cardCodeFileLogs()
    {
        const QString dat = m_root->path("a.dat");
        QString code = QStringLiteral("as passed");
        QVERIFY(!TQFileInterface::chkQRCodeFile(dat, code));
        QCOMPARE(code, QStringLiteral("as passed"));
        QVERIFY(tqtest::logText("cloud").contains("chkFile.open failed " + dat));

        QVERIFY(tqtest::writeFile(dat, "4142"));
        QVERIFY(!TQFileInterface::chkQRCodeFile(dat, code));
        QCOMPARE(code, QStringLiteral("as passed"));
        QVERIFY(tqtest::logText("cloud").contains("arrayList.size() < 2"));

        QVERIFY(tqtest::writeFile(dat, QByteArray("4142\r") + md5("4142").toUpper()));
        QVERIFY(!TQFileInterface::chkQRCodeFile(dat, code));
        const QString log = tqtest::logText("cloud");
        const int codeArray = log.indexOf("codeArray:4142");
        const int qrCode = log.indexOf("QRCode:AB");
        const int stored = log.indexOf("md5Array:" + md5("4142").toUpper());
        const int computed = log.indexOf("chkMd5:" + md5("4142"));
        const int differ = log.indexOf("md5Array != chkMd5");
        // indexOf gives -1 for a missing text. Since the positions must rise strictly from a first
        // one of at least 0, this also proves that each line is present.
        QVERIFY2(codeArray >= 0 && codeArray < qrCode && qrCode < stored && stored < computed && computed < differ,
                 qPrintable(log));
    }

    // A .dat that a small package inflates to hundreds of MiB behind a valid
    // code is refused as it stands, without being read into memory.
    void aHugeCardCodeFileIsNotRead()
    {
        const QString dat = m_root->path("Code/huge.dat");
        const QByteArray hex = QByteArray("1072DB2118").toHex();
        // The closing CR turns the zeros added below into an ignored tail; without it they would
        // run into the sum, and the file would be refused for that instead of its size.
        QVERIFY(tqtest::writeFile(dat, hex + '\r' + md5(hex) + '\r'));
        QFile f(dat);
        QVERIFY(f.resize(300 * 1024 * 1024)); // a hole, no disk taken
        f.close();
        QString code = QStringLiteral("as passed");
        QVERIFY(!TQFileInterface::chkQRCodeFile(dat, code));
        QCOMPARE(code, QStringLiteral("as passed"));
        QVERIFY(tqtest::logText("cloud").contains("card-code file of 314572800 bytes too large"));
    }

    // Of a long text from the file only its start reaches the log.
    void onlyTheStartOfTheFilesTextIsLogged()
    {
        const QString dat = m_root->path("a.dat");
        // 7000 + 1 + 900 bytes stay below the 8 KiB limit, so the file is read and its text
        // reaches the logging.
        const QByteArray junk = QByteArray(7000, 'a');
        const QByteArray sum = QByteArray(900, 'f');
        QVERIFY(tqtest::writeFile(dat, junk + '\r' + sum));
        QString code;
        QVERIFY(!TQFileInterface::chkQRCodeFile(dat, code));
        const QString log = tqtest::logText("cloud");
        QVERIFY(log.contains("codeArray:" + junk.left(100)));
        QVERIFY(log.contains("md5Array:" + sum.left(100)));
        // Every line is measured, so the decoded code is covered as well: 7000 hex digits still
        // make 3500 bytes.
        for (const QString& line : log.split(QLatin1Char('\n')))
            QVERIFY2(line.size() < 1024, qPrintable(line.left(80)));
    }

private:
    // Null outside the span from init to cleanup.
    std::unique_ptr<tqtest::TestRoot> m_root;
};

// The class is declared in a .cpp file, so its moc output has to be included after it; without
// that the Q_OBJECT members are undefined at link time.
TQ_TEST_MAIN(TestCheckFiles)
#include "tst_checkfiles.moc"
