// The CSV file store: raw-data table text, plain and enciphered files,
// reading, deleting, folders and pruning, and the per-run files.

#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Config/aes.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/devversion.h"
#include "Global/testvarsingleton.h"
#include "SyntheticFrames.h"
#include "TestKeys.h"
#include "Util/file/TQFileInterface.h"
#include "Util/file/csvfile.h"
#include "Util/file/savecsvfiletask.h"
#include "Util/result/resultinterface.h"

#include <QProcess>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using tqtest::SyntheticFrames;

// One CsvFile instance serves all the tests here, so its clock and csvPath carry over from one
// test to the next. Tests that set a clock therefore put it back with nullptr.
CsvFile* csv() { return CsvFile::getInstance(); }
// The frame queue from which the run-file savers take their rows. It belongs to a singleton and
// outlives a test, so tests that compare file content clear it before they fill it.
ElecFrame& board() { return ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame; }

// Deciphers an enciphered file with the test key; the 0x48 padding stays.
QByteArray decipher(const QString& path)
{
    // The file holds hex text, two digits per byte, so it becomes binary before it is decrypted in
    // place. A failed decryption returns an empty array, which then fails the caller's comparison
    // with real content.
    QByteArray data = QByteArray::fromHex(tqtest::readFile(path));
    const QByteArray key = tqtest::testDataKey();
    if (!decrypt_data_ecb(data, reinterpret_cast<const unsigned char*>(key.constData())))
        return QByteArray();
    return data;
}

// Strips all trailing 0x48 bytes, which is the letter H in ASCII. Text that itself ends in H would
// lose that letter too, so use it only for content with another ending, such as the numbers of a
// raw table.
QByteArray unpad(QByteArray data)
{
    while (data.endsWith(char(0x48)))
        data.chop(1);
    return data;
}

// Lists one folder level only, sorted by name. Files in subfolders don't count, which the
// self-check test relies on for its Production folder.
QStringList filesIn(const QString& dir, const QString& filter = "*.csv")
{
    return QDir(dir).entryList({filter}, QDir::Files, QDir::Name);
}

bool fileClockPast(const QString& path)
{
    return tqtest::fileClockPast(path, AppPaths::appPath("clock.probe"));
}

// Resizing a new file sets its length without writing data, so a test can present hundreds of MiB
// to code that adds up file sizes and still finish quickly.
void makeSparse(const QString& path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.resize(size));
}

// Writes to the settings file of the current root, so a test with its own TestRoot calls it after
// creating that root.
void setSerial(const QString& sn)
{
    tqtest::writeIni("DeviceOption", {"SNcode"}, {sn}, AppPaths::settingsFile());
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and that order counts here. The
// fork test comes before the tests that use the thread pool, and noKeyNoPlainText must find no key
// file and leaves the keys behind for the enciphered tests that follow. Tests that open a TestRoot
// of their own and write enciphered files provision the keys again.
class TestCsvFile : public QObject
{
    Q_OBJECT

private slots:
    // First, while no worker thread has started: the failing write runs in a
    // child process with a file-size limit, as a full disk would stop it.
    void failedWriteIsReportedAndKeepsTheOldFile()
    {
        const QString path = AppPaths::appPath("full/run.csv");
        QDir().mkpath(QFileInfo(path).absolutePath());
        QVERIFY(csv()->saveCsvFile(path, {"old", "content"}, false));
        QStringList big;
        // 2000 lines of 100 characters and 1999 line feeds make 201999 bytes, far beyond the 4096
        // that the child may write.
        for (int i = 0; i < 2000; ++i)
            big.append(QString(100, 'x'));
        // A forked child has only the calling thread. A lock held by a worker at that moment would
        // stay locked in the child for good, hence the place of this test before the pool is used.
        // The file-size limit also stays confined to the child.
        const pid_t pid = fork();
        if (pid == 0) {
            // By default SIGXFSZ ends the process. Ignored, it lets the write call return an error
            // instead, which is what the saving code would see on a full disk.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit rl {4096, 4096};
            setrlimit(RLIMIT_FSIZE, &rl);
            // _exit skips the exit handlers and static destructors copied from the parent, so the
            // child can't disturb the test run. Code 3 means that the save reported its failure, 0
            // that it claimed success.
            _exit(csv()->saveCsvFile(path, big, false) ? 0 : 3);
        }
        int status = 0;
        QCOMPARE(waitpid(pid, &status, 0), pid);
        // A child killed by a signal stops the test here, so the exit code below is known to come
        // from _exit.
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 3);
        QCOMPARE(tqtest::readFile(path), QByteArray("old\ncontent"));
        // Listing with "*" shows that the failed save left no temporary or partial file next to
        // the old one.
        QCOMPARE(filesIn(QFileInfo(path).absolutePath(), "*"), QStringList{"run.csv"});
    }

    void noKeyNoPlainText()
    {
        // Before the key file exists: the enciphered form cannot be made and
        // the plain text is never written in its place.
        const QString path = AppPaths::appPath("nokey.csv");
        QVERIFY(!csv()->saveCsvFile(path, {"a,b"}, true));
        QVERIFY(!QFile::exists(path));
        // Provisioned only now because the checks above need the key to be absent. Later tests in
        // the common root, such as encipheredForm, depend on it.
        QVERIFY(tqtest::provisionTestKeys());
    }

    // The expected texts follow the C format %g: six significant digits, trailing zeros dropped,
    // and exponent form when the decimal exponent is below -4 or at least 6. So 0.0001 stays as it
    // is and 0.00001 becomes 1e-05, while 123456 stays and 1234567 becomes 1.23457e+06.
    void realText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("37.5") << 37.5 << "37.5";
        QTest::newRow("3.0") << 3.0 << "3";
        QTest::newRow("0.000123") << 0.000123 << "0.000123";
        QTest::newRow("1234567.0") << 1234567.0 << "1.23457e+06";
        QTest::newRow("0.00001") << 0.00001 << "1e-05";
        QTest::newRow("-2.25") << -2.25 << "-2.25";
        QTest::newRow("123456") << 123456.0 << "123456";
        QTest::newRow("rounding") << 2.0000004 << "2";
        // Exact binary ties round to even, as the C library does.
        QTest::newRow("2900.125") << 2900.125 << "2900.12";
        QTest::newRow("-2900.125") << -2900.125 << "-2900.12";
        QTest::newRow("123456.5") << 123456.5 << "123456";
        // Halfway between 999999 and 1000000, the tie goes to the even 1000000. Its exponent is
        // now 6, so the text switches to exponent form.
        QTest::newRow("999999.5") << 999999.5 << "1e+06";
        QTest::newRow("-0") << -0.0 << "-0";
        QTest::newRow("1e+300") << 1e300 << "1e+300";
        QTest::newRow("1.5e-300") << 1.5e-300 << "1.5e-300";
        QTest::newRow("0.0001") << 0.0001 << "0.0001";
    }
    void realText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        // German would write "37,5": the table always uses ".".
        QLocale::setDefault(QLocale(QLocale::German));
        // The value goes in twice, as the first channel and as the heater temperature. Field 2
        // follows status and index; field 28 follows 2 + 5 channels + 5 pwm + 11 led + 5 status
        // fields.
        SampleRawData f = SyntheticFrames::plainFrame(5, 10007, {value, 0, 0, 0, 0});
        f.heatTemp = value;
        const QStringList fields = CsvFile::rawRow(f).split(',');
        // The default locale is put back before the comparisons, because a failing QCOMPARE leaves
        // the function at once and later tests would then run with German number formatting.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(fields.size(), 37);
        QCOMPARE(fields.at(2), text);
        QCOMPARE(fields.at(28), text);
    }

    // A process whose C numeric locale writes "37,5" still writes "37.5".
    void realTextIgnoresTheProcessLocale()
    {
        const QString dir = AppPaths::appPath("locales");
        QDir().mkpath(dir);
        QProcess def;
        // Compiles the locale into the test's own folder, so nothing has to be installed on the
        // system. A missing tool or a failed build skips the test instead of failing it.
        def.start("localedef", {"-i", "de_DE", "-f", "UTF-8", dir + "/de_DE.UTF-8"});
        if (!def.waitForFinished(60000) || def.exitCode() != 0)
            QSKIP("no German locale source to build a comma locale from");
        // LOCPATH makes the C library look for compiled locales in this folder; setlocale below
        // finds the new one through it.
        qputenv("LOCPATH", dir.toLocal8Bit());
        QVERIFY(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"));
        char probe[16];
        // Records what the C library itself writes under this locale. Unless that is "37,5", a row
        // with points would prove nothing, so it is checked below.
        std::snprintf(probe, sizeof probe, "%g", 37.5);
        const QString inForce = QString::fromLatin1(probe);
        SampleRawData f = SyntheticFrames::plainFrame(5, 10007, {37.5, 2900.125, -0.0, 1234567.0, 0.5});
        const QStringList fields = CsvFile::rawRow(f).split(',');
        // Both process-wide settings are undone before the first comparison, which could leave the
        // function early.
        std::setlocale(LC_NUMERIC, "C");
        qunsetenv("LOCPATH");
        QCOMPARE(inForce, QString("37,5"));
        QCOMPARE(fields.size(), 37);
        QCOMPARE(fields.mid(2, 5), (QStringList{"37.5", "2900.12", "-0", "1.23457e+06", "0.5"}));
    }

    void rawTable()
    {
        QCOMPARE(CsvFile::rawHeader(),
                 QString("status,index,ch1,ch2,ch3,ch4,ch5,pwm1,pwm2,pwm3,pwm4,pwm5,led1,led2,led3,led4,led5,"
                         "led6,led7,led8,led9,led10,led11,status1,status2,status3,status4,status5,heat_temp,"
                         "pump1_vol,pump2_vol,pump3_vol,pump4_vol,pump5_vol,env_temp,air_pressure,ds18b20"));
        SampleRawData f;
        f.status = 5;
        // Each channel entry carries the index 10012, but the row writes it once, as the second
        // column. The negative pwm value and the status 255 below would expose a wrong sign in the
        // conversion.
        f.pressureList = {{10012, -1.5}, {10012, 2}, {10012, 3}, {10012, 4}, {10012, 1234567.0}};
        f.pwmList = {1, 2, 3, 4, -5};
        f.ledList = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
        f.statusList = {0, 1, 0, 1, 255};
        f.heatTemp = 37.5;
        f.pumpVolList = {5, 5.25, 0.5, 12, 3};
        f.envTemp = -3;
        f.airPressure = 101325;
        f.ds18b20Temp = 36.875;
        QCOMPARE(CsvFile::rawRow(f), QString("5,10012,-1.5,2,3,4,1.23457e+06,1,2,3,4,-5,10,11,12,13,14,15,16,17,18,"
                                             "19,20,0,1,0,1,255,37.5,5,5.25,0.5,12,3,-3,101325,36.875"));

        // An empty list gives the header alone, without a line end.
        const QString empty = AppPaths::appPath("raw/empty.csv");
        QDir().mkpath(QFileInfo(empty).absolutePath());
        QVERIFY(csv()->saveRawCsv(empty, {}, false));
        QCOMPARE(QString::fromUtf8(tqtest::readFile(empty)), CsvFile::rawHeader());

        const QString plain = AppPaths::appPath("raw/three.csv");
        QVERIFY(csv()->saveRawCsv(plain, {f, f, f}, false));
        const QByteArray text = tqtest::readFile(plain);
        // Rows are joined by line feeds with none at the end. A final one would make the split
        // below yield five parts instead of the header and three rows.
        QVERIFY(!text.endsWith('\n'));
        const QList<QByteArray> lines = text.split('\n');
        QCOMPARE(lines.size(), 4);
        for (const QByteArray& l : lines)
            QCOMPARE(l.count(','), 36);
        QCOMPARE(csv()->readCsvFile(plain).size(), 4);
        QCOMPARE(csv()->readCsvFile(plain).at(1), CsvFile::rawRow(f));
    }

    // The digit count is the length rounded up to whole 16-byte blocks, times two for hex. 33
    // bytes fill 48, giving 96 digits; 32 bytes already fill two blocks, get no extra one and give
    // 64.
    void encipheredForm_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("digits");
        QTest::newRow("32 bytes: no padding") << 32 << 64;
        QTest::newRow("33 bytes: 15 bytes 0x48") << 33 << 96;
        QTest::newRow("1 byte") << 1 << 32;
    }
    void encipheredForm()
    {
        QFETCH(int, length);
        QFETCH(int, digits);
        // Two lines joined by one line feed make `length` bytes.
        const QString a(length / 2, 'a');
        const QString b(length - 1 - length / 2, 'b');
        const QStringList lines = length > 1 ? QStringList{a, b} : QStringList{"z"};
        const QString path = AppPaths::appPath("enc/form.csv");
        QDir().mkpath(QFileInfo(path).absolutePath());
        QVERIFY(csv()->saveCsvFile(path, lines, true));
        const QByteArray hex = tqtest::readFile(path);
        QCOMPARE(hex.size(), digits);
        QCOMPARE(hex, hex.toLower());
        QVERIFY(QRegularExpression("^[0-9a-f]+$").match(QString::fromLatin1(hex)).hasMatch());
        QByteArray plain = lines.join('\n').toUtf8();
        // Builds the padded text by hand: 96 / 2 - 33 = 15 bytes for the middle row and none for
        // the first. The helper keeps the padding, so its bytes are compared too.
        plain.append(digits / 2 - plain.size(), char(0x48));
        QCOMPARE(decipher(path), plain);
    }

    // An empty list makes no blocks, so the save succeeds with a file of zero bytes and not with
    // one block of padding. The enc folder already exists from encipheredForm; saving doesn't
    // create folders, as missingFolder shows.
    void emptyEncipheredContent()
    {
        const QString path = AppPaths::appPath("enc/empty.csv");
        QVERIFY(csv()->saveCsvFile(path, {}, true));
        QVERIFY(QFile::exists(path));
        QCOMPARE(QFileInfo(path).size(), 0);
    }

    void missingFolder()
    {
        QVERIFY(!csv()->saveCsvFile(AppPaths::appPath("no/such/dir/x.csv"), {"a"}, false));
        QVERIFY(!csv()->saveRawCsv(AppPaths::appPath("no/such/dir/x.csv"), {}, true));
        // Reading a file that isn't there gives an empty list, which a caller can't tell apart
        // from an empty file by this value alone.
        QVERIFY(csv()->readCsvFile(AppPaths::appPath("no/such/dir/x.csv")).isEmpty());
    }

    // The InThread calls used here hand the write to the pool but return only when it is done: the
    // files are read straight after, and the result of the write comes back. The timer belongs to
    // the calling thread, so it can tick only if the wait processes events.
    void writesOnThePoolKeepEventsRunning()
    {
        const QString path = AppPaths::appPath("pool/lines.csv");
        QDir().mkpath(QFileInfo(path).absolutePath());
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(10);
        // Without a third argument the text is enciphered, so it is read back through decipher.
        // The raw file below passes false and is read directly.
        QVERIFY(csv()->saveCsvInThread(path, {"x,y", "1,2"}));
        QCOMPARE(unpad(decipher(path)), QByteArray("x,y\n1,2"));
        const QString raw = AppPaths::appPath("pool/raw.csv");
        const QList<SampleRawData> frames {SyntheticFrames::plainFrame(5, 10000), SyntheticFrames::plainFrame(5, 10001)};
        QVERIFY(csv()->saveRawCsvInThread(raw, frames, false));
        QCOMPARE(csv()->readCsvFile(raw), CsvFile::rawTable(frames));
        QVERIFY(!csv()->saveRawCsvInThread(AppPaths::appPath("no/dir/raw.csv"), frames, true));
        QVERIFY(ticks > 0);   // the caller's timer ran during the waits
    }

    void deleteByFragment()
    {
        const QString dir = AppPaths::appPath("del");
        tqtest::writeFile(dir + "/QC_A_Pass_1.csv", "1");
        tqtest::writeFile(dir + "/QC_A_Pass_2.csv", "2");
        tqtest::writeFile(dir + "/sub/QC_A_Pass_3.csv", "3");
        tqtest::writeFile(dir + "/QC_A_Pass_4.txt", "4");
        // Two names at this level contain "Pass". The check counts what is left and doesn't say
        // which of the two goes.
        csv()->delCsvFile(dir, "Pass", false);
        QCOMPARE(filesIn(dir).size(), 1);                     // only one deleted
        csv()->delCsvFile(dir, "_3", false);
        QVERIFY(QFile::exists(dir + "/sub/QC_A_Pass_3.csv")); // not below without recursion
        csv()->delCsvFile(dir, "_3", true);
        QVERIFY(!QFile::exists(dir + "/sub/QC_A_Pass_3.csv"));
        csv()->delCsvFile(dir, "_4", true);
        QVERIFY(QFile::exists(dir + "/QC_A_Pass_4.txt"));     // not a .csv file
        csv()->delCsvFile(dir + "/missing", "x", true);       // logged, nothing happens
    }

    void dayFolder()
    {
        tqtest::TestRoot root;
        // A fixed clock makes the folder names predictable: csvFile, then year and month, then the
        // full date.
        csv()->setClock([] { return QDateTime(QDate(2026, 3, 7), QTime(23, 59)); });
        csv()->initCsvPath();
        csv()->setClock(nullptr);
        QCOMPARE(csv()->csvPath, AppPaths::appPath("csvFile/202603/20260307"));
        QVERIFY(QFileInfo(csv()->csvPath).isDir());
        QVERIFY(QFileInfo(AppPaths::appPath("qcCsvFile")).isDir());
    }

    // Pruning needs both conditions, a total of at least 500 MiB and an age of at least 180 days.
    // 30 September 2025 lies 180 days before 29 March 2026, so 202509 goes in the second row while
    // 202510 stays until the third. Names that aren't months stay at any size.
    void pruning_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("kept");
        const QStringList all {"202001", "202509", "202510", "202603", "notes", "link"};
        // 1 Oct 2025 lies 179 days before 29 Mar 2026 and 180 before 30 Mar.
        QTest::newRow("499 MiB: nothing pruned") << qint64(499) * 1048576 << QDate(2026, 3, 30) << all;
        QTest::newRow("500 MiB, 179 days kept") << qint64(500) * 1048576 << QDate(2026, 3, 29)
                                                << QStringList{"202510", "202603", "notes", "link"};
        QTest::newRow("500 MiB, 180 days pruned") << qint64(500) * 1048576 << QDate(2026, 3, 30)
                                                  << QStringList{"202603", "notes", "link"};
    }
    void pruning()
    {
        QFETCH(qint64, size);
        QFETCH(QDate, today);
        QFETCH(QStringList, kept);
        tqtest::TestRoot root;
        const QString base = AppPaths::appPath("csvFile");
        csv()->setClock([today] { return QDateTime(today, QTime(12, 0)); });
        // The other files below make 3073 bytes: the total is `size`.
        makeSparse(base + "/202001/20200101/a.csv", size - 3073);
        tqtest::writeFile(base + "/202509/20250930/b.csv", QByteArray(1024, 'b'));
        tqtest::writeFile(base + "/202510/20251001/c.csv", QByteArray(1024, 'c'));
        tqtest::writeFile(base + "/202603/20260329/d.csv", QByteArray(1024, 'd'));
        tqtest::writeFile(base + "/notes/e.csv", "e");
        // A link that looks like an old month must not lead out of the tree.
        const QString outside = AppPaths::appPath("outside");
        tqtest::writeFile(outside + "/keep.csv", "keep");
        QVERIFY(QFile::link(outside, base + "/link"));
        QVERIFY(QFile::link(outside, base + "/201901"));
        csv()->delOlderTestCsv();
        csv()->setClock(nullptr);
        QStringList left = QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        // QDir::Dirs lists links to folders as well. This one is taken out of the comparison
        // because the link itself is checked on its own below, in each row.
        left.removeAll("201901");
        QStringList expected = kept;
        // The folder listing comes sorted by name, while the rows give their names in another
        // order.
        expected.sort();
        QCOMPARE(left, expected);
        QVERIFY(QFileInfo(base + "/201901").isSymLink());
        QVERIFY(QFile::exists(outside + "/keep.csv"));
    }

    void trimFolder()
    {
        tqtest::TestRoot root;
        const QString dir = AppPaths::appPath("trim");
        for (int i = 0; i < 10; ++i)
            tqtest::writeFile(QString("%1/old%2.csv").arg(dir).arg(i), "o");
        // The later files need a newer file time than the last old one; with equal times the ten
        // oldest wouldn't be determined.
        QVERIFY(fileClockPast(dir + "/old9.csv"));
        for (int i = 0; i < 89; ++i)
            tqtest::writeFile(QString("%1/new%2.csv").arg(dir).arg(i, 2, 10, QChar('0')), "n");
        tqtest::writeFile(dir + "/other.txt", "t");
        // The number is the count at which trimming starts: 10 + 89 = 99 matching files are left
        // alone, and the 100th brings the folder down to 90. The .txt file matches no filter and
        // isn't counted.
        TQFileInterface::delFolderOlderFile(100, dir, "*.csv", false);
        QCOMPARE(filesIn(dir).size(), 99);                 // 99 are left alone
        tqtest::writeFile(dir + "/new99.csv", "n");
        TQFileInterface::delFolderOlderFile(100, dir, "*.csv", false);
        const QStringList left = filesIn(dir);
        QCOMPARE(left.size(), 90);
        QVERIFY(left.filter("old").isEmpty());             // the ten oldest went
        QVERIFY(QFile::exists(dir + "/other.txt"));
        // A limit of 0 deletes nothing; it doesn't mean "keep no files".
        TQFileInterface::delFolderOlderFile(0, dir, "*.csv", false);
        QCOMPARE(filesIn(dir).size(), 90);
    }

    // ---- run files ------------------------------------------------------

    void testRunFile()
    {
        tqtest::TestRoot root;
        QVERIFY(tqtest::provisionTestKeys());
        // In the file name, each slash, dot and space of the serial number becomes an underscore.
        // The four characters "/../" turn into "____", so the serial can't lead to another folder.
        setSerial("TQ3/../10 x");
        csv()->initCsvPath();
        TestVarSingleton* s = TestVarSingleton::getInstance();
        s->sampleVar.init();
        s->sampleVar.pid = "0042";
        s->sampleVar.sampleType = "全血";
        s->sampleVar.animalType = ANIMAL_DOG;
        s->sampleVar.itemName = "APTT/PT";
        s->sampleVar.cardLot = "1041AL3112";
        s->sampleVar.animalName = "Rex";
        s->sampleVar.ownerName = "Ann";
        s->sampleVar.cardCode = "CODE1";
        s->sampleVar.resultList = QStringList{"20.5", "NoCoag"};
        s->sampleVar.testEndDT = QDateTime(QDate(2026, 1, 2), QTime(15, 4, 5));
        board().clearDataQueue();
        tqtest::SyntheticRun run;
        run.measureSeconds = 2;
        const QList<SampleRawData> frames = SyntheticFrames(run).all();
        for (const SampleRawData& f : frames)
            board().setDataToQueue(f);

        csv()->saveTestCsvInThread();
        s->sampleVar.pid = "changed after the call";   // the task has its own snapshot
        // The queue is emptied before the task is known to have finished. The file must still hold
        // all frames, so they have to be taken during the call and not when the task runs.
        board().clearDataQueue();
        // This saver returns before its file is written, unlike the InThread calls with a path.
        // The file may be looked for only after the pool is idle.
        QThreadPool::globalInstance()->waitForDone();

        const QString path = csv()->csvPath + "/TQ3____10_x_20260102150405.csv";
        QVERIFY2(QFile::exists(path), qPrintable(filesIn(csv()->csvPath).join(' ')));
        const QStringList lines = QString::fromUtf8(unpad(decipher(path))).split('\n');
        // The two extra lines are the run's parameters and the column header. A comma in a
        // parameter would look like a separator, whereas the results are joined with semicolons,
        // one after each.
        QCOMPARE(lines.size(), frames.size() + 2);
        QCOMPARE(lines.at(0),
                 QString("pid=0042,SampleType=全血,AnimalType=%1,ItemName=APTT/PT,cardLot=1041AL3112,animalName=Rex,"
                         "ownerName=Ann,version=%2,cardCode=CODE1,Result=20.5;NoCoag;")
                     .arg(ResultInterface::getInstance()->getAnimalTypeShow(ANIMAL_DOG),
                          DevVersion::getInstance()->m_appVersion));
        QCOMPARE(lines.at(1), CsvFile::rawHeader());
        QCOMPARE(lines.mid(1), CsvFile::rawTable(frames));
        QCOMPARE(lines.at(2).split(',').size(), 37);
        s->sampleVar.init();
    }

    void testRunFileWithoutFramesOrSerial()
    {
        tqtest::TestRoot root;
        QVERIFY(tqtest::provisionTestKeys());
        csv()->initCsvPath();
        board().clearDataQueue();
        TestVarSingleton* s = TestVarSingleton::getInstance();
        s->sampleVar.init();
        s->sampleVar.testEndDT = QDateTime(QDate(2026, 1, 2), QTime(1, 2, 3));
        csv()->saveTestCsvInThread();
        QThreadPool::globalInstance()->waitForDone();
        // Without a serial number the name starts with the underscore that normally follows it.
        const QString path = csv()->csvPath + "/_20260102010203.csv";
        QVERIFY(QFile::exists(path));
        const QStringList lines = QString::fromUtf8(unpad(decipher(path))).split('\n');
        QCOMPARE(lines.size(), 2);
        // With no results nothing follows the equals sign, not even a semicolon.
        QVERIFY(lines.at(0).endsWith(",Result="));
    }

    // A filled value ends in exactly one semicolon: it is added when absent and not doubled when
    // present. An empty value stays empty.
    void qcLine_data()
    {
        QTest::addColumn<QString>("ranges");
        QTest::addColumn<QString>("results");
        QTest::addColumn<QString>("rangeEntry");
        QTest::addColumn<QString>("resultEntry");
        QTest::newRow("empty") << "" << "" << "referenceRange=" << "Result=";
        QTest::newRow("one ; added") << "10~20;30~40" << "15;35" << "referenceRange=10~20;30~40;" << "Result=15;35;";
        QTest::newRow("already ends with ;") << "10~20;" << "15;" << "referenceRange=10~20;" << "Result=15;";
    }
    void qcLine()
    {
        QFETCH(QString, ranges);
        QFETCH(QString, results);
        QFETCH(QString, rangeEntry);
        QFETCH(QString, resultEntry);
        SaveCsvFileTask::CsvFileVar var;
        var.csvType = SaveCsvFileTask::QCCsv;
        var.qcVar.qcProject = "APTT/PT";
        var.qcVar.cardLot = "L1";
        var.qcVar.qcLotNumber = "Q9";
        var.qcVar.qcLevel = 2;
        var.qcVar.qcRanges = ranges;
        var.qcVar.cardCode = "C";
        var.qcVar.detectResults = results;
        var.qcVar.qcPassed = true;
        // The line is built straight from the parameters without running the task, so no folder,
        // key or file is needed. The list comparison also fixes the order of the entries.
        SaveCsvFileTask task;
        task.setParam(var);
        QCOMPARE(task.getQCParam(),
                 (QStringList{"ItemName=APTT/PT", "cardLot=L1", "qcLot=Q9", "qcLevel=Level2", rangeEntry,
                              "version=" + DevVersion::getInstance()->m_appVersion, "cardCode=C", resultEntry,
                              "qcResult=Pass"}));
    }

    void qcRunFilesAreBounded()
    {
        tqtest::TestRoot root;
        QVERIFY(tqtest::provisionTestKeys());
        setSerial("SN7");
        csv()->initCsvPath();
        const QString dir = CsvFile::qcRoot();
        for (int i = 0; i < 98; ++i)
            tqtest::writeFile(QString("%1/QC_old_%2.csv").arg(dir).arg(i), "x");
        // Keeps the 98 old files older than the ones saved below; otherwise the trim could pick a
        // new file, whose survival is checked at the end.
        QVERIFY(fileClockPast(dir + "/QC_old_97.csv"));
        TestVarSingleton* s = TestVarSingleton::getInstance();
        s->qcVar.init();
        s->qcVar.qcPassed = false;
        s->qcVar.detectTime = QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6));
        csv()->saveQCCsvInThread();
        QThreadPool::globalInstance()->waitForDone();
        QCOMPARE(filesIn(dir).size(), 99);                     // 99: left alone
        QVERIFY(QFile::exists(dir + "/QC_SN7_Failed_20260203040506.csv"));
        QVERIFY(decipher(dir + "/QC_SN7_Failed_20260203040506.csv").startsWith("ItemName=,cardLot=,"));
        // The detection time stays the same and only the verdict changes. As the verdict is part
        // of the name, the second save adds a file instead of replacing the first: 98 + 1 + 1 =
        // 100.
        s->qcVar.qcPassed = true;
        csv()->saveQCCsvInThread();
        QThreadPool::globalInstance()->waitForDone();
        const QStringList left = filesIn(dir);
        QCOMPARE(left.size(), 90);                             // the 100th cuts back to 90
        QVERIFY(left.contains("QC_SN7_Pass_20260203040506.csv"));
        s->qcVar.init();
    }

    void selfCheckRunFiles()
    {
        tqtest::TestRoot root;
        QVERIFY(tqtest::provisionTestKeys());
        const QString dir = CsvFile::selfCheckRoot();
        QDir().mkpath(dir + "/Production");
        for (int i = 0; i < 120; ++i)
            tqtest::writeFile(QString("%1/Production/p%2.csv").arg(dir).arg(i), "p");
        board().clearDataQueue();
        board().setDataToQueue(SyntheticFrames::plainFrame(3, 7));
        // The three savers run one after another on the same single frame, and each file must
        // contain it. Reading the queue must therefore not consume it.
        csv()->saveSelfCheckCsvInThread();
        csv()->saveBootCheckCsvInThread();
        csv()->saveCheckCardCsvInThread();
        QThreadPool::globalInstance()->waitForDone();
        const QStringList files = filesIn(dir);
        QCOMPARE(files.size(), 3);
        // Fourteen digits of time and the kind of check. The kind keeps the names apart even when
        // all three are saved within one second.
        const QRegularExpression name("^\\d{14}_(insertCardSelfCheck|bootSelfCheck|CardCheck)\\.csv$");
        for (const QString& f : files) {
            QVERIFY2(name.match(f).hasMatch(), qPrintable(f));
            // These files hold the raw table alone, without the parameter line that a test run
            // puts first.
            QCOMPARE(QString::fromUtf8(unpad(decipher(dir + "/" + f))).split('\n'),
                     CsvFile::rawTable({SyntheticFrames::plainFrame(3, 7)}));
        }
        QCOMPARE(filesIn(dir + "/Production").size(), 120);   // never counted nor pruned
        board().clearDataQueue();
    }

    void testDayFolderIsNeverPrunedByCount()
    {
        tqtest::TestRoot root;
        QVERIFY(tqtest::provisionTestKeys());
        csv()->initCsvPath();
        // 150 files are well above the count of 100 at which the QC folder is cut back, so the
        // same rule applied to the day folder would show.
        for (int i = 0; i < 150; ++i)
            tqtest::writeFile(QString("%1/t%2.csv").arg(csv()->csvPath).arg(i), "t");
        TestVarSingleton::getInstance()->sampleVar.testEndDT = QDateTime::currentDateTime();
        csv()->saveTestCsvInThread();
        QThreadPool::globalInstance()->waitForDone();
        QCOMPARE(filesIn(csv()->csvPath).size(), 151);
    }

    void taskRefusals()
    {
        tqtest::TestRoot root;
        SaveCsvFileTask::CsvFileVar var;
        var.csvType = SaveCsvFileTask::TestCsv;
        SaveCsvFileTask noFolder;
        noFolder.setParam(var);
        // run() is called directly on the test's thread, so it has finished when the folder is
        // checked and no wait for the pool is needed.
        noFolder.run();                    // "m_csvPath is empty": nothing written
        var.csvType = 9;
        var.csvPath = AppPaths::appPath("kinds");
        // The folder exists this time, so a missing path can't be what stops the write; only the
        // kind can.
        QDir().mkpath(var.csvPath);
        SaveCsvFileTask badKind;
        badKind.setParam(var);
        badKind.run();
        QVERIFY(filesIn(var.csvPath, "*").isEmpty());
    }
};

// The moc output is included after this line because the Q_OBJECT class is declared in a source
// file and not in a header.
TQ_TEST_MAIN(TestCsvFile)
#include "tst_csvfile.moc"
