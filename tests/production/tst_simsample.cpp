// The simulated sample stream of the R&D page: the pressure conversion, the
// reading of a sample file, and a stream from a fake stick through the real
// main-board link into the simulated board, whose reported frames are saved
// back to the stick.

#include "boardfixture.h"
#include "FakeStick.h"
#include "../ui_samplepages/samplepagehost.h"

#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "Util/Production/simsamplecsv.h"
#include "Widget/Setting/Production/rndwidget.h"
#include "log/Log.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextStream>

using boardtest::Bench;
using samplepages::PageHost;

namespace {

// The frame object of the running link itself, not a copy: refusals() puts a frame into it and
// looks for it again after the click.
ElecFrame* board() { return &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame; }

// Pressures of the five channels (Pa) and their counts on the wire.
const QList<double> kPascals {0, 100, -100, 6894.76, -6894.76};
// kCounts[i] belongs to kPascals[i], so the two lists must change together. 0 Pa sits at 8192; 100
// Pa is 95 counts above it (8287) and -100 Pa 95 below (8097).
const QList<int> kCounts {8192, 8287, 8097, 14746, 1638};

// A data line: the five pressures, then eleven values from `base`.
QString dataLine(int base)
{
    // Gives 5 + 11 = 16 fields without a trailing comma; a comma at the end would make a 17th
    // field, and lineReading_data() expects such a line to be refused.
    QStringList f;
    for (double p : kPascals)
        f << QString::number(p, 'g', 10);
    for (int i = 0; i < 11; ++i)
        f << QString::number(base + i);
    return f.join(QLatin1Char(','));
}

// Creates the missing folders first, because a new stick need not have "Simulated Sample" yet, and
// replaces an existing file. A failed QVERIFY returns from this helper only: the test is marked
// failed, but its caller runs on.
void writeFile(const QString& path, const QStringList& lines)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(lines.join(QLatin1Char('\n')).toUtf8());
    f.write("\n");
}

// One header line, then `lines` data lines, so out[n] is the n-th data line. The values step by 20
// a line while a line spans 11 (1000..1010, then 1020..1030), so no value occurs in two lines and
// a lost, repeated or swapped sample shows up.
QStringList sampleFile(int lines)
{
    QStringList out {QStringLiteral("p1,p2,p3,p4,p5,v1,v2,v3,v4,v5,v6,v7,v8,v9,v10,v11")};
    for (int i = 0; i < lines; ++i)
        out << dataLine(1000 + 20 * i);
    return out;
}

} // namespace

class TestSimSample : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void pressureToCounts_data();
    void pressureToCounts();
    void lineReading_data();
    void lineReading();
    void wholeFile_data();
    void wholeFile();
    void streamSendsEverySampleAndSavesTheReports();
    void refusals_data();
    void refusals();
    void hidingStopsWithoutSaving();

private:
    // The page's own text for progress, success and a failed save; the tests follow the stream
    // through it.
    QString label() const { return m_page->form().label_calc->text(); }
    QStringList savedFiles() const;
    // Clicks the button and waits for the stream to end with the save.
    void runStream();

    std::unique_ptr<Bench> m_bench;
    std::unique_ptr<tqtest::TimingScale> m_timing;
    std::unique_ptr<PageHost> m_host;
    // The stick belongs to one test: init() replaces it, so files saved by one test are not
    // counted in the next.
    std::unique_ptr<tqtest::FakeStick> m_stick;
    // Created with the host as its parent and not deleted here; it must not be used once m_host is
    // reset.
    RNDWidget* m_page = nullptr;
};

void TestSimSample::initTestCase()
{
    spdlog_init();
    // The bench with the simulated board comes before the link thread, which then has a board to
    // answer it; the wait below lasts until the link has finished its start-up exchange.
    m_bench = std::make_unique<Bench>();
    ElecThreadCtrl::getInstance()->startThread(QStringLiteral("/dev/ttyS5"));
    QTRY_VERIFY_WITH_TIMEOUT(ElecThreadCtrl::getInstance()->m_elecUart.isInitDone(), 20000);
    // Logged in: from here the board's clock runs at real time, so the link
    // keeps up with one sample each 20 ms as on the instrument.
    m_timing = std::make_unique<tqtest::TimingScale>(1.0);
    m_host = std::make_unique<PageHost>();
    m_page = new RNDWidget(m_host.get());
    m_host->add(BaseWidget::RNDPage, m_page);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

void TestSimSample::cleanupTestCase()
{
    // Taken down from the user's side inwards: the page goes while the link still exists, and the
    // link thread stops before the bench with its board is removed. Logging ends last, so the
    // steps before it can still log.
    m_host.reset();
    m_timing.reset();
    ElecThreadCtrl::getInstance()->stopThread();
    m_stick.reset();
    m_bench.reset();
    spdlog_deinit();
}

void TestSimSample::init()
{
    // The page is hidden while the stick and the card change, and shown again as the last step, so
    // each test enters it with everything in place.
    m_host->hideAll();
    m_stick.reset(); // the same node: the old one goes first
    m_stick = std::make_unique<tqtest::FakeStick>();
    m_bench->command(QStringLiteral("insert"));
    // The insertion has to travel from the board through the link before cardStatus turns 1; a
    // click before that would be refused with the "no card" message.
    QTRY_COMPARE_WITH_TIMEOUT(TestVarSingleton::getInstance()->cardStatus.load(), 1, 10000);
    TestVarSingleton::getInstance()->devState = 1;
    // Cleared after the card is in, so that framesOf() in a test starts without the frames that
    // the insertion caused.
    m_bench->sim()->clearRecords();
    m_host->switchTo(BaseWidget::RNDPage);
}

QStringList TestSimSample::savedFiles() const
{
    // A folder that does not exist gives an empty list, so "nothing saved yet" needs no case of
    // its own.
    QDir dir(m_stick->file(QStringLiteral("SampleData")));
    return dir.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
}

void TestSimSample::runStream()
{
    // An empty text means that no message box came up, so the page accepted the click. Both end
    // texts stop the wait: a failed save is then reported at once by the caller's check of the
    // label instead of after 30 s.
    const QString box = samplepages::clickReadingOkBox(m_page->form().pushButton_simulation_sample);
    QCOMPARE(box, QString());
    QTRY_VERIFY_WITH_TIMEOUT(label() == QStringLiteral("模拟采样发送完成")
                                 || label() == QStringLiteral("模拟采样发送完成，保存失败"),
                             30000);
}

void TestSimSample::pressureToCounts_data()
{
    QTest::addColumn<double>("pascal");
    QTest::addColumn<int>("count");
    QTest::newRow("0 Pa") << 0.0 << 8192;
    QTest::newRow("100 Pa") << 100.0 << 8287;
    QTest::newRow("-100 Pa") << -100.0 << 8097;
    // One psi moves the count by 6554 either way: 8192 + 6554 = 14746 and 8192 - 6554 = 1638.
    QTest::newRow("+1 psi") << 6894.76 << 14746;
    QTest::newRow("-1 psi") << -6894.76 << 1638;
    // Out of range the count stays at the end of the 16-bit range. Without that limit a negative
    // result would wrap round to a large count, and a low pressure would look like a high one.
    QTest::newRow("below the range") << -9000.0 << 0;
    QTest::newRow("above the range") << 70000.0 << 65535;
}

void TestSimSample::pressureToCounts()
{
    QFETCH(double, pascal);
    QFETCH(int, count);
    QCOMPARE(int(DownSampleData::presureToAd(pascal)), count);
}

void TestSimSample::lineReading_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("firstCount");
    QTest::addColumn<int>("sixth");
    // The last ten values; with five pressures and the sixth field before it, a line has its 16
    // fields. In the refused rows the two expected numbers are placeholders, as lineReading()
    // returns before it compares them.
    const QString rest = QStringLiteral(",1,2,3,4,5,6,7,8,9,10");
    QTest::newRow("plain") << QStringLiteral("0,0,0,0,0,7") + rest << true << 8192 << 7;
    QTest::newRow("blanks around a pressure") << QStringLiteral(" 100 ,0,0,0,0,7") + rest << true << 8287 << 7;
    QTest::newRow("exponent") << QStringLiteral("1e2,0,0,0,0,7") + rest << true << 8287 << 7;
    QTest::newRow("largest value") << QStringLiteral("0,0,0,0,0,65535") + rest << true << 8192 << 65535;
    QTest::newRow("trailing comma") << QStringLiteral("0,0,0,0,0,7") + rest + QStringLiteral(",") << false << 0 << 0;
    // Only four pressures here: 4 + 1 + 10 = 15 fields.
    QTest::newRow("15 fields") << QStringLiteral("0,0,0,0,7") + rest << false << 0 << 0;
    QTest::newRow("minus sign") << QStringLiteral("0,0,0,0,0,-1") + rest << false << 0 << 0;
    // Values are plain digits: a sign is refused even where the number itself would be in range.
    QTest::newRow("plus sign") << QStringLiteral("0,0,0,0,0,+1") + rest << false << 0 << 0;
    QTest::newRow("too large") << QStringLiteral("0,0,0,0,0,65536") + rest << false << 0 << 0;
    QTest::newRow("decimal value") << QStringLiteral("0,0,0,0,0,7.0") + rest << false << 0 << 0;
    QTest::newRow("empty value") << QStringLiteral("0,0,0,0,0,") + rest << false << 0 << 0;
    QTest::newRow("pressure not a number") << QStringLiteral("x,0,0,0,0,7") + rest << false << 0 << 0;
    QTest::newRow("formula cell") << QStringLiteral("=1+1,0,0,0,0,7") + rest << false << 0 << 0;
    // Pressures must be finite and within 1 MPa either way.
    QTest::newRow("1 MPa") << QStringLiteral("1000000,0,0,0,0,7") + rest << true << 65535 << 7;
    // Accepted by the reader, then held at count 0 by the conversion: the limit of 1 MPa is much
    // wider than what the counts can express.
    QTest::newRow("-1 MPa") << QStringLiteral("-1e6,0,0,0,0,7") + rest << true << 0 << 7;
    QTest::newRow("past 1 MPa") << QStringLiteral("1000000.5,0,0,0,0,7") + rest << false << 0 << 0;
    // Between them, this row and the three for nan, inf and -inf put the bad pressure into the
    // second to fifth field, so a check of the first field alone would not pass.
    QTest::newRow("past -1 MPa") << QStringLiteral("0,0,0,0,-1000001,7") + rest << false << 0 << 0;
    QTest::newRow("1e300") << QStringLiteral("1e300,0,0,0,0,7") + rest << false << 0 << 0;
    QTest::newRow("nan") << QStringLiteral("0,nan,0,0,0,7") + rest << false << 0 << 0;
    QTest::newRow("inf") << QStringLiteral("0,0,inf,0,0,7") + rest << false << 0 << 0;
    QTest::newRow("-inf") << QStringLiteral("0,0,0,-inf,0,7") + rest << false << 0 << 0;
}

void TestSimSample::lineReading()
{
    QFETCH(QString, line);
    QFETCH(bool, ok);
    QFETCH(int, firstCount);
    QFETCH(int, sixth);
    DownSampleData s;
    QCOMPARE(SimSampleCsv::parseSimulationSampleLine(line, s), ok);
    if (!ok)
        return;
    QCOMPARE(int(s.pressure[0]), firstCount);
    QCOMPARE(int(s.values[0]), sixth);
    // The last field of the line must land in the last of the eleven values, which shows that none
    // was skipped or shifted.
    QCOMPARE(int(s.values[10]), 10);
}

void TestSimSample::wholeFile_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("count");
    // More than 50 samples are needed. The count is reported on failure too: all 50 lines were
    // read and are still too few.
    QTest::newRow("50 lines") << sampleFile(50) << false << 50;
    QTest::newRow("51 lines") << sampleFile(51) << true << 51;
    QStringList blanks = sampleFile(51);
    blanks.insert(3, QString());
    blanks.insert(10, QStringLiteral("   "));
    QTest::newRow("blank lines not counted") << blanks << true << 51;
    QStringList bad = sampleFile(60);
    // Index 0 is the header, so this is the 30th data line. Reading stops there, and the count is
    // the 29 good lines before it.
    bad[30] = dataLine(1) + QStringLiteral(",");
    QTest::newRow("one bad line") << bad << false << 29;
    QStringList header = sampleFile(51);
    // wholeFile() takes the first line off the stream before validateText() sees it, so its
    // content cannot affect the result.
    header[0] = QStringLiteral("=cmd|' /C calc'!A0");
    QTest::newRow("header not looked at") << header << true << 51;
}

void TestSimSample::wholeFile()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, ok);
    QFETCH(int, count);
    QByteArray text = lines.join(QLatin1Char('\n')).toUtf8();
    QTextStream stream(&text);
    // validateText() expects the stream to stand at the first data line; with the header left in,
    // it would be judged as a sample.
    stream.readLine();
    // Starts at a value that no row expects, so a count that was not written is noticed.
    int n = -1;
    QString err;
    QCOMPARE(SimSampleCsv::validateText(stream, n, err), ok);
    QCOMPARE(n, count);
    QCOMPARE(err, ok ? QString() : QStringLiteral("数据错误"));
}

// 51 samples every 20 ms (on the scaled clock) with the board in its mode,
// then the frames it reported saved to "SampleData/".
void TestSimSample::streamSendsEverySampleAndSavesTheReports()
{
    writeFile(m_stick->file(QStringLiteral("Simulated Sample/A.csv")), sampleFile(51));
    // Lower case sorts after: never read.
    writeFile(m_stick->file(QStringLiteral("Simulated Sample/b.csv")), {QStringLiteral("h"), QStringLiteral("bad")});
    runStream();
    QCOMPARE(label(), QStringLiteral("模拟采样发送完成"));
    QVERIFY(!m_page->simulationRunning());
    QVERIFY(m_page->form().pushButton_simulation_sample->isEnabled());

    const QList<BoardSim::HostFrame> modes = m_bench->framesOf(ELEC_SIM_STATE);
    // The mode frame may be repeated, so only the first (on) and the last (off) are compared, not
    // the number of them.
    QVERIFY(modes.size() >= 2);
    QCOMPARE(modes.first().data.toHex(), QByteArray("ff01"));
    QCOMPARE(modes.last().data.toHex(), QByteArray("ff00"));
    const QList<BoardSim::HostFrame> sent = m_bench->framesOf(ELEC_SIM_DATA);
    QCOMPARE(sent.size(), 51);
    for (int i = 0; i < sent.size(); ++i) {
        const QByteArray d = sent.at(i).data;
        // One leading 0xFF byte, then 16 values of two bytes: 1 + 2 * 16 = 33.
        QCOMPARE(d.size(), 33);
        QCOMPARE(quint8(d.at(0)), quint8(0xFF));
        for (int v = 0; v < 16; ++v) {
            // High byte first: 0x20 0x5F is 32 * 256 + 95 = 8287, the count for 100 Pa. In the
            // third sample (i = 2) the value at v = 7 must be 1000 + 40 + 2 = 1042.
            const int value = (quint8(d.at(1 + 2 * v)) << 8) | quint8(d.at(2 + 2 * v));
            QCOMPARE(value, v < 5 ? kCounts.at(v) : 1000 + 20 * i + (v - 5));
        }
    }
    // Never faster than one per tick: 50 gaps of 20 ms on the scaled clock
    // (a coarse timer may fire up to 5 % early).
    const qint64 span = sent.last().ms - sent.first().ms;
    QVERIFY2(span >= qint64(50 * BoardTiming::scaled(20) * 0.9), qPrintable(QString::number(span)));
    // The board must be in its mode before the first sample reaches it.
    QVERIFY(sent.first().ms > modes.first().ms);

    const QStringList saved = savedFiles();
    QCOMPARE(saved.size(), 1);
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{8}_\\d{6}_\\d{3}\\.csv$")).match(saved.first()).hasMatch());
    QFile f(m_stick->file(QStringLiteral("SampleData/") + saved.first()));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList rows = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(rows.first().startsWith(QStringLiteral("status,index,ch1,ch2,ch3,ch4,ch5,pwm1")));
    // The board's reports of the samples (status 5); a card-check frame
    // still on its way when the stream began may come before them.
    QStringList reports;
    for (const QString& row : rows.mid(1))
        if (row.startsWith(QStringLiteral("5,")))
            reports << row;
    QCOMPARE(reports.size(), 51);
    for (int i = 1; i <= reports.size(); ++i) {
        const QStringList c = reports.at(i - 1).split(QLatin1Char(','));
        // Column 0 is the status, 1 the index, 2 to 6 the pressures and 12 to 22 the eleven
        // values; the fixed offsets below depend on this order.
        QCOMPARE(c.size(), 37);
        // The pressure went through whole counts and back. A count is about 1.05 Pa (6894.76 /
        // 6554), so rounding costs up to about 0.53 Pa and a tolerance of 1 Pa is enough.
        for (int ch = 0; ch < 5; ++ch)
            QVERIFY2(std::fabs(c.at(2 + ch).toDouble() - kPascals.at(ch)) < 1.0, qPrintable(reports.at(i - 1)));
        for (int v = 0; v < 11; ++v)
            QCOMPARE(c.at(12 + v).toInt(), 1000 + 20 * (i - 1) + v);
    }
}

void TestSimSample::refusals_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");
    QTest::newRow("no card") << "nocard" << "请先插入检测卡";
    QTest::newRow("no stick") << "nostick" << "无法找到U盘";
    QTest::newRow("no file") << "nofile" << "没有找到模拟采样CSV文件";
    QTest::newRow("50 lines") << "short" << "数据错误";
    QTest::newRow("a pressure not a finite number") << "nan" << "数据错误";
    // The same message as for a missing file: a linked folder is treated as if it were not there,
    // although a valid file lies behind it.
    QTest::newRow("folder is a link") << "link" << "没有找到模拟采样CSV文件";
    QTest::newRow("test running") << "testing" << "正在测试，请稍后再试";
}

void TestSimSample::refusals()
{
    QFETCH(QString, setup);
    QFETCH(QString, message);
    // Declared for the whole test, so that the target of the link still exists when the button is
    // clicked.
    QTemporaryDir outside;
    // Every case starts from a file in the right place, and in all but "short" it is long enough,
    // so a refusal comes from the one thing that the case changes.
    writeFile(m_stick->file(QStringLiteral("Simulated Sample/A.csv")), sampleFile(setup == "short" ? 50 : 51));
    if (setup == "nocard") {
        m_bench->command(QStringLiteral("pull"));
        QTRY_COMPARE_WITH_TIMEOUT(TestVarSingleton::getInstance()->cardStatus.load(), 0, 10000);
    } else if (setup == "nostick") {
        m_stick->pull();
    } else if (setup == "nofile") {
        QVERIFY(QFile::remove(m_stick->file(QStringLiteral("Simulated Sample/A.csv"))));
    } else if (setup == "link") {
        QVERIFY(QDir(m_stick->file(QStringLiteral("Simulated Sample"))).removeRecursively());
        writeFile(outside.filePath(QStringLiteral("A.csv")), sampleFile(51));
        QVERIFY(QFile::link(outside.path(), m_stick->file(QStringLiteral("Simulated Sample"))));
    } else if (setup == "nan") {
        QStringList lines = sampleFile(51);
        // Still 16 fields, so the nan is the only reason to refuse this line.
        lines[40] = QStringLiteral("0,0,nan,0,0,1,2,3,4,5,6,7,8,9,10,11");
        writeFile(m_stick->file(QStringLiteral("Simulated Sample/A.csv")), lines);
    } else if (setup == "testing") {
        TestVarSingleton::getInstance()->devState = 2;
    }
    // One frame stands for a run's data; the last check of this test finds it again if the refused
    // click did not empty the list.
    board()->setDataToQueue(SampleRawData());
    const QString box = samplepages::clickReadingOkBox(m_page->form().pushButton_simulation_sample);
    // Put back before the checks, because a failing check leaves the function at once and would
    // leave the state at 2.
    TestVarSingleton::getInstance()->devState = 1;
    QCOMPARE(box, message);
    QVERIFY(!m_page->simulationRunning());
    QVERIFY(m_page->form().pushButton_simulation_sample->isEnabled());
    QVERIFY(m_bench->framesOf(ELEC_SIM_DATA).isEmpty());
    // The queue of a run in progress is left alone.
    QVERIFY(!board()->getAllChRawList().isEmpty());
}

void TestSimSample::hidingStopsWithoutSaving()
{
    // 300 samples at 20 ms take about 6 s, so the stream is still far from its end when the page
    // is left at 50.
    writeFile(m_stick->file(QStringLiteral("Simulated Sample/A.csv")), sampleFile(300));
    QCOMPARE(samplepages::clickReadingOkBox(m_page->form().pushButton_simulation_sample), QString());
    QVERIFY(m_page->simulationRunning());
    QCOMPARE(label(), QStringLiteral("模拟采样发送中 0/300"));
    QVERIFY(!m_page->form().pushButton_simulation_sample->isEnabled());
    // The count shows every 50 samples.
    QTRY_COMPARE_WITH_TIMEOUT(label(), QStringLiteral("模拟采样发送中 50/300"), 10000);
    m_host->switchTo(BaseWidget::SettingPage);
    QVERIFY(!m_page->simulationRunning());
    m_bench->settled();
    // Leaving the page must also take the board out of its mode. Waiting for that frame here keeps
    // it from arriving after clearRecords() and mixing with the second run.
    QTRY_COMPARE_WITH_TIMEOUT(m_bench->framesOf(ELEC_SIM_STATE).last().data.toHex(), QByteArray("ff00"), 10000);

    // The next click starts from the first sample again; only its frames
    // are saved.
    writeFile(m_stick->file(QStringLiteral("Simulated Sample/A.csv")), sampleFile(60));
    m_host->switchTo(BaseWidget::RNDPage);
    m_bench->sim()->clearRecords();
    runStream();
    QCOMPARE(label(), QStringLiteral("模拟采样发送完成"));
    const QList<BoardSim::HostFrame> sent = m_bench->framesOf(ELEC_SIM_DATA);
    QCOMPARE(sent.size(), 60);
    // Bytes 11 and 12 hold the first value after the five pressures (1 + 2 * 5 = 11); 1000 marks
    // the first line of the file.
    QCOMPARE((quint8(sent.first().data.at(11)) << 8) | quint8(sent.first().data.at(12)), 1000);
    // A single file after two streams: the one that was cut off saved nothing.
    QCOMPARE(savedFiles().size(), 1);
}

TQ_TEST_MAIN(TestSimSample)
#include "tst_simsample.moc"
