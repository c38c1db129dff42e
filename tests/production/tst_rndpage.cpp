// The R&D page: a real run through the coagulation algorithm, stored on a
// fake stick, re-run from "CalcCsv/" gives the result the run gave, in an
// enciphered "_calc.csv"; what the re-run reads and writes of the stick
// (sub-folders, short files, names that look like formulas, links); no
// re-run while a test runs; the result calculator; the three switches.

#include "CardCodes.h"
#include "FakeStick.h"
#include "SyntheticFrames.h"
#include "TestDatabase.h"
#include "TestKeys.h"
#include "TestSupport.h"
#include "../ui_samplepages/samplepagehost.h"

#include "Analyse/Sample/algorithmapiimpl.h"
#include "Analyse/Sample/samplealgothread.h"
#include "Config/aes.h"
#include "Database/Database.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "Util/QRCode/qrcodetool.h"
#include "Util/file/csvfile.h"
#include "Widget/Setting/Production/rndwidget.h"
#include "log/Log.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <cmath>

using samplepages::PageHost;

namespace {

ElecFrame* board() { return &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame; }

const QString kPanel = QStringLiteral("APTT-PT");

void writeText(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

QString headerOnly() { return CsvFile::rawHeader() + QLatin1Char('\n'); }

// The card of the test state, as a card check leaves it.
QString useCard(const QString& panel)
{
    const QString code = tqtest::CardCodes::code(tqtest::CardCodes::card(panel, QDate::currentDate()));
    SampleTestVar& test = TestVarSingleton::getInstance()->sampleVar;
    test.init();
    test.testStartDT = QDateTime::currentDateTime();
    test.animalType = ANIMAL_DOG;
    if (!QRCodeTool().parseQRcode(code, test.cardInfo))
        return QString();
    test.cardLot = test.cardInfo.cardLot;
    test.itemName = test.cardInfo.itemName;
    return code;
}

} // namespace

class TestRndPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void form();
    void rerunGivesTheStoredResult();
    void filesThatGiveNoLine();
    void fileSizeBound();
    void cellsFromTheStickAreNeutralised();
    void linksAreNotFollowed();
    void refusals_data();
    void refusals();
    void refusedWhileATestRuns();
    void calculator();
    void calculatorItemNames_data();
    void calculatorItemNames();
    void calculatorRefusals_data();
    void calculatorRefusals();
    void switchesWrittenWhenChanged();

private:
    // Clicks the re-run and waits for its end; the message box it raised.
    QString rerun();
    // The lines of the only "_calc.csv" at the stick's root, deciphered.
    QStringList calcLines();

    tqtest::TestRoot m_root;
    std::unique_ptr<tqtest::TestDatabase> m_db;
    std::unique_ptr<PageHost> m_host;
    std::unique_ptr<tqtest::FakeStick> m_stick;
    RNDWidget* m_page = nullptr;
    RNDWidget* m_other = nullptr;
};

void TestRndPage::initTestCase()
{
    spdlog_init();
    QVERIFY(tqtest::provisionTestKeys());
    m_db = std::make_unique<tqtest::TestDatabase>();
    QVERIFY(initReferenceRange()); // the calculator's limits and decimals
    SampleAlgoThread::getInstance()->setDelays(0, 0, 0);
    m_host = std::make_unique<PageHost>();
    m_page = new RNDWidget(m_host.get());
    m_other = new RNDWidget(m_host.get());
    m_host->add(BaseWidget::RNDPage, m_page);
    m_host->add(BaseWidget::ProductionMainPage, m_other);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

void TestRndPage::cleanupTestCase()
{
    m_host.reset();
    m_stick.reset();
    m_db.reset();
    spdlog_deinit();
}

void TestRndPage::init()
{
    m_host->hideAll();
    m_stick.reset(); // the same node: the old one goes first
    m_stick = std::make_unique<tqtest::FakeStick>();
    TestVarSingleton::getInstance()->devState = 1;
    board()->clearDataQueue();
    m_host->switchTo(BaseWidget::RNDPage);
}

QString TestRndPage::rerun()
{
    QPushButton* b = m_page->form().pushButton_calc_csv;
    // The run starts 10 ms after the click, so its box comes after the
    // click returned: a timer answers it from inside the box's loop.
    QString box;
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, this, [&] {
        if (box.isEmpty() && !samplepages::okBoxText().isEmpty()) {
            box = samplepages::okBoxText();
            samplepages::pressOk();
        }
    });
    poll.start();
    b->click();
    // The run ends with its button enabled again and, when it went through,
    // the end text; the result below tells a run still going.
    (void)QTest::qWaitFor([&] {
        return b->isEnabled()
            && (!box.isEmpty() || m_page->form().label_calc->text().startsWith(QStringLiteral("计算完成")));
    }, 60000);
    return b->isEnabled() ? box : QStringLiteral("<still running>");
}

QStringList TestRndPage::calcLines()
{
    const QStringList files = QDir(m_stick->path()).entryList({QStringLiteral("*_calc.csv")}, QDir::Files);
    if (files.size() != 1)
        return {QStringLiteral("<%1 result files>").arg(files.size())};
    QFile f(m_stick->file(files.first()));
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<unreadable>")};
    QByteArray data = QByteArray::fromHex(f.readAll().trimmed());
    if (!decrypt_data_ecb(data))
        return {QStringLiteral("<not enciphered>")};
    while (data.endsWith('H'))
        data.chop(1); // the cipher's padding
    return QString::fromUtf8(data).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TestRndPage::form()
{
    const Ui_RNDWidget& f = m_page->form();
    QCOMPARE(f.label_calc->text(), QStringLiteral("准备"));
    QCOMPARE(f.pushButton_calc_csv->text(), QStringLiteral("原始算法模拟"));
    QCOMPARE(f.pushButton_simulation_sample->text(), QStringLiteral("模拟采样"));
    QCOMPARE(f.pushButton_calc_ch->text(), QStringLiteral("后级算法模拟"));
    QCOMPARE(f.comboBox_animal->count(), 4);
    QCOMPARE(f.comboBox_animal->itemText(1), QStringLiteral("狗"));
    QVERIFY(!f.lineEdit_itemName->isEnabled());
    // Top to bottom: switches, re-run and stream, calculator.
    QVERIFY(f.groupBox_3->geometry().bottom() < f.groupBox->geometry().top());
    QVERIFY(f.groupBox->geometry().bottom() < f.groupBox_2->geometry().top());
    QVERIFY(f.groupBox_2->geometry().bottom() <= 931);
}

// A run of the card through the algorithm as a test makes it; its frames
// stored as the raw-data file; the re-run of that file gives the same line.
void TestRndPage::rerunGivesTheStoredResult()
{
    QVERIFY(!useCard(kPanel).isEmpty());
    const QList<double> clots {25.0, 25.0, 14.0, 14.0};
    tqtest::SyntheticRun run;
    run.measureSeconds = 60;
    for (int i = 0; i < 4; ++i)
        run.channels[i].clotSeconds = clots.at(i);
    for (const SampleRawData& f : tqtest::SyntheticFrames(run).all())
        board()->setDataToQueue(f);
    AlgorithmApiImpl api;
    QSignalSpy ended(&api, &AlgorithmApiImpl::sigAlgorithmEnd);
    QVERIFY(SampleAlgoThread::getInstance()->startThread(&api, 4, false));
    QVERIFY(tqtest::waitForSignals(ended, 1, 60000));
    SampleAlgoThread::getInstance()->wait();
    const ResutlParam stored = ended.at(0).at(0).value<ResutlParam>();
    QVERIFY2(stored.error.isEmpty(), qPrintable(stored.error));
    // The run itself is right: the card's equations at the clotting times.
    const QList<double> expected = tqtest::CardCodes::expectedResults(
        kPanel, TestVarSingleton::getInstance()->sampleVar.cardInfo.parameterVec, clots);
    QCOMPARE(stored.results.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(std::fabs(stored.results.at(i) - expected.at(i)) <= std::max(0.05, std::fabs(expected.at(i)) * 0.01),
                 qPrintable(QString::number(stored.results.at(i))));
    // The thread's re-analysis gives the clotting times of the channels
    // (it applies no equations): those of the run.
    QList<double> times;
    for (const ChannelParam& p : SampleAlgoThread::getInstance()->channelParams())
        times << p.timeResult;
    QCOMPARE(times.size(), 4);
    for (int i = 0; i < 4; ++i)
        QVERIFY2(std::fabs(times.at(i) - clots.at(i)) < 0.1, qPrintable(QString::number(times.at(i))));
    QVERIFY(QDir().mkpath(m_stick->file(QStringLiteral("CalcCsv"))));
    QVERIFY(CsvFile::getInstance()->saveRawCsv(m_stick->file(QStringLiteral("CalcCsv/run1.csv")),
                                              board()->getAllChRawList(), false));
    board()->clearDataQueue();

    QCOMPARE(rerun(), QString());
    QCOMPARE(m_page->form().label_calc->text(), QStringLiteral("计算完成 1/1"));
    const QStringList lines = calcLines();
    QCOMPARE(lines.size(), 1);
    const QStringList cells = lines.first().split(QLatin1Char(','));
    QCOMPARE(cells.size(), 3);
    QCOMPARE(cells.at(0), QStringLiteral("run1.csv"));
    const QStringList values = cells.at(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QCOMPARE(values.size(), times.size());
    for (int i = 0; i < values.size(); ++i) {
        QVERIFY(QRegularExpression(QStringLiteral("^-?\\d+\\.\\d{8}$")).match(values.at(i)).hasMatch());
        QVERIFY2(std::fabs(values.at(i).toDouble() - times.at(i)) < 1e-3,
                 qPrintable(values.at(i) + " " + QString::number(times.at(i))));
    }
    QStringList codes;
    for (int c : stored.codes)
        codes << QString::number(c) + QLatin1Char(';');
    QCOMPARE(cells.at(2), codes.join(QString()));
    TestVarSingleton::getInstance()->sampleVar.init();
}

// A header-only file in a sub-folder still runs (500 filler frames); a file
// of 22-field lines gives nothing; both count.
void TestRndPage::filesThatGiveNoLine()
{
    writeText(m_stick->file(QStringLiteral("CalcCsv/sub/header.csv")), headerOnly());
    QStringList short22;
    for (int i = 0; i < 10; ++i)
        short22 << QStringLiteral("5,%1,0,0,0,0,0,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1").arg(10000 + i);
    writeText(m_stick->file(QStringLiteral("CalcCsv/short.csv")), short22.join(QLatin1Char('\n')));
    writeText(m_stick->file(QStringLiteral("CalcCsv/notes.txt")), headerOnly());
    QCOMPARE(rerun(), QString());
    QCOMPARE(m_page->form().label_calc->text(), QStringLiteral("计算完成 2/2"));
    const QStringList lines = calcLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(QStringLiteral("header.csv,")), qPrintable(lines.first()));
}

// The largest run writes less than 25 MB: 32 MiB is read, a byte more is
// refused before it is read (no line, the data error once the run ended).
void TestRndPage::fileSizeBound()
{
    const qint64 bound = 32 * 1024 * 1024;
    const QByteArray header = headerOnly().toUtf8();
    for (const qint64 size : {bound, bound + 1}) {
        QFile f(m_stick->file(QStringLiteral("CalcCsv/size%1.csv").arg(size)));
        QVERIFY(QDir().mkpath(QFileInfo(f).absolutePath()));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A long note line first: the header stays the last line.
        QByteArray note(int(size - header.size()), 'x');
        note[note.size() - 1] = '\n';
        QCOMPARE(f.write(note + header), size);
    }
    QCOMPARE(rerun(), QStringLiteral("数据错误"));
    QCOMPARE(m_page->form().label_calc->text(), QStringLiteral("计算完成 2/2"));
    const QStringList lines = calcLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(QStringLiteral("size%1.csv,").arg(bound)), qPrintable(lines.first()));
}

void TestRndPage::cellsFromTheStickAreNeutralised()
{
    const QStringList names {QStringLiteral("=1+2.csv"), QStringLiteral(" @SUM(A1).csv"), QStringLiteral("-x.csv"),
                             QStringLiteral("a,b.csv"), QStringLiteral("plain.csv")};
    for (const QString& n : names)
        writeText(m_stick->file(QStringLiteral("CalcCsv/") + n), headerOnly());
    QCOMPARE(rerun(), QString());
    QStringList first;
    for (const QString& line : calcLines())
        first << line.left(line.indexOf(QStringLiteral(".csv")) + 5);
    first.sort();
    QStringList expected {QStringLiteral("'=1+2.csv,"), QStringLiteral("' @SUM(A1).csv,"), QStringLiteral("'-x.csv,"),
                          QStringLiteral("\"a,b.csv\""), QStringLiteral("plain.csv,")};
    expected.sort();
    QCOMPARE(first, expected);
}

void TestRndPage::linksAreNotFollowed()
{
    QTemporaryDir outside;
    writeText(outside.filePath(QStringLiteral("far/away.csv")), headerOnly());
    writeText(outside.filePath(QStringLiteral("file.csv")), headerOnly());
    writeText(m_stick->file(QStringLiteral("CalcCsv/real.csv")), headerOnly());
    QVERIFY(QFile::link(outside.filePath(QStringLiteral("far")), m_stick->file(QStringLiteral("CalcCsv/far"))));
    QVERIFY(QFile::link(outside.filePath(QStringLiteral("file.csv")), m_stick->file(QStringLiteral("CalcCsv/link.csv"))));
    QCOMPARE(rerun(), QString());
    const QStringList lines = calcLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().startsWith(QStringLiteral("real.csv,")));

    // The folder itself a link off the stick.
    QVERIFY(QDir(m_stick->file(QStringLiteral("CalcCsv"))).removeRecursively());
    QVERIFY(QFile::link(outside.path(), m_stick->file(QStringLiteral("CalcCsv"))));
    QCOMPARE(rerun(), QStringLiteral("没有可计算的csv文件"));
}

void TestRndPage::refusals_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");
    QTest::newRow("no stick") << "nostick" << "无法找到U盘";
    QTest::newRow("no folder") << "nofolder" << "没有可计算的csv文件";
    QTest::newRow("no csv") << "nocsv" << "没有可计算的csv文件";
}

void TestRndPage::refusals()
{
    QFETCH(QString, setup);
    QFETCH(QString, message);
    if (setup == "nostick")
        m_stick->pull();
    if (setup == "nocsv")
        writeText(m_stick->file(QStringLiteral("CalcCsv/a.txt")), headerOnly());
    QCOMPARE(rerun(), message);
    QVERIFY(QDir(m_stick->path()).entryList({QStringLiteral("*_calc.csv")}, QDir::Files).isEmpty());
}

// A test in progress owns the frame queue: the re-run leaves it alone.
void TestRndPage::refusedWhileATestRuns()
{
    writeText(m_stick->file(QStringLiteral("CalcCsv/real.csv")), headerOnly());
    TestVarSingleton::getInstance()->devState = 2;
    SampleRawData live = tqtest::SyntheticFrames::plainFrame(5, 10001);
    board()->setDataToQueue(live);
    QCOMPARE(rerun(), QStringLiteral("正在测试，请稍后再试"));
    TestVarSingleton::getInstance()->devState = 1;
    QCOMPARE(board()->getAllChRawList().size(), 1);
    SampleRawData still;
    QVERIFY(board()->getDataFromQueue(still));
    QCOMPARE(still.pressureList.first().first, 10001);
    QVERIFY(QDir(m_stick->path()).entryList({QStringLiteral("*_calc.csv")}, QDir::Files).isEmpty());
}

// A code and four values typed in: the item values the card's equations
// give for those clotting times.
void TestRndPage::calculator()
{
    const QString code = useCard(kPanel);
    QVERIFY(!code.isEmpty());
    const QList<float> coefficients = TestVarSingleton::getInstance()->sampleVar.cardInfo.parameterVec;
    TestVarSingleton::getInstance()->sampleVar.init();
    const Ui_RNDWidget& f = m_page->form();
    f.lineEdit_QRCode->setText(code);
    f.lineEdit_CH_1->setText(QStringLiteral("25"));
    f.lineEdit_CH_2->setText(QStringLiteral("25"));
    f.lineEdit_CH_3->setText(QStringLiteral("14"));
    f.lineEdit_CH_4->setText(QStringLiteral("14"));
    f.comboBox_animal->setCurrentIndex(1);
    QCOMPARE(samplepages::clickReadingOkBox(f.pushButton_calc_ch), QString());
    QCOMPARE(f.lineEdit_itemName->text(), QStringLiteral("aPTT/PT"));
    const QList<double> expected = tqtest::CardCodes::expectedResults(kPanel, coefficients, {25, 25, 14, 14});
    // One text per item (APTT from channels 1-2, PT from 3-4), a number
    // and its unit.
    const QStringList texts = f.label_result->text().split(QLatin1Char(';'));
    QCOMPARE(texts.size(), 2);
    const QRegularExpression number(QStringLiteral("^(\\d+\\.\\d)s$"));
    for (const QString& t : texts)
        QVERIFY2(number.match(t).hasMatch(), qPrintable(t));
    // The card's equations: 5 s more on the APTT channels is 0.25 x 5 more
    // APTT, 5 s more on the PT channels 0.3 x 5 more PT.
    f.lineEdit_CH_1->setText(QStringLiteral("30"));
    f.lineEdit_CH_2->setText(QStringLiteral("30"));
    f.lineEdit_CH_3->setText(QStringLiteral("19"));
    f.lineEdit_CH_4->setText(QStringLiteral("19"));
    const QStringList before = texts;
    QCOMPARE(samplepages::clickReadingOkBox(f.pushButton_calc_ch), QString());
    const QStringList after = f.label_result->text().split(QLatin1Char(';'));
    QCOMPARE(after.size(), 2);
    const double step[2] = {(expected.at(0) - 19.0) / 25.0 * 5.0, (expected.at(2) - 13.0) / 14.0 * 5.0};
    for (int i = 0; i < 2; ++i) {
        const double d = number.match(after.at(i)).captured(1).toDouble() - number.match(before.at(i)).captured(1).toDouble();
        QVERIFY2(std::fabs(d - step[i]) < 0.11, qPrintable(QString("%1 -> %2").arg(before.at(i), after.at(i))));
    }
    f.lineEdit_CH_1->setText(QStringLiteral("25"));
    f.lineEdit_CH_2->setText(QStringLiteral("25"));
    f.lineEdit_CH_3->setText(QStringLiteral("14"));
    f.lineEdit_CH_4->setText(QStringLiteral("14"));
    QCOMPARE(samplepages::clickReadingOkBox(f.pushButton_calc_ch), QString());
    QCOMPARE(f.label_result->text().split(QLatin1Char(';')), texts);
    const QStringList sliders = f.label_slider->text().split(QLatin1Char(';'));
    QCOMPARE(sliders.size(), 2);
    for (const QString& s : sliders)
        QVERIFY(QRegularExpression(QStringLiteral("^-?\\d+\\.\\d\\d$")).match(s).hasMatch());
    const SampleTestVar& test = TestVarSingleton::getInstance()->sampleVar;
    QCOMPARE(test.animalType, ANIMAL_DOG);
    QCOMPARE(test.resultList, texts);
    // Hiding removes the calculator's traces from the test state.
    m_host->switchTo(BaseWidget::ProductionMainPage);
    QCOMPARE(test.animalType, ANIMAL_UNKNOWN);
    QVERIFY(test.itemName.isEmpty());
    QVERIFY(test.resultList.isEmpty());
    QVERIFY(test.cardInfo.itemName.isEmpty());
}

void TestRndPage::calculatorItemNames_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no dash") << "APTT" << "APTT";
    QTest::newRow("one dash") << "APTT-PT" << "aPTT/PT";
    QTest::newRow("three dashes") << "APTT-PT-FIB-TT1" << "aPTT/PT/FIB/TT";
    QTest::newRow("four dashes") << "APTT-PT-FIB-TT1-TT2" << "aPTT/PT/FIB/TT";
}

void TestRndPage::calculatorItemNames()
{
    QFETCH(QString, panel);
    QFETCH(QString, shown);
    const QString code = useCard(panel);
    QVERIFY(!code.isEmpty());
    TestVarSingleton::getInstance()->sampleVar.init();
    const Ui_RNDWidget& f = m_page->form();
    f.lineEdit_QRCode->setText(code);
    for (QLineEdit* e : {f.lineEdit_CH_1, f.lineEdit_CH_2, f.lineEdit_CH_3, f.lineEdit_CH_4})
        e->setText(QStringLiteral("20"));
    samplepages::clickReadingOkBox(f.pushButton_calc_ch);
    QCOMPARE(f.lineEdit_itemName->text(), shown);
    QCOMPARE(TestVarSingleton::getInstance()->sampleVar.itemName, shown);
}

void TestRndPage::calculatorRefusals_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "" << "请输入二维码";
    QTest::newRow("not a card") << "hello" << "解析二维码错误";
}

void TestRndPage::calculatorRefusals()
{
    QFETCH(QString, code);
    QFETCH(QString, message);
    const Ui_RNDWidget& f = m_page->form();
    f.label_result->setText(QStringLiteral("old"));
    f.lineEdit_QRCode->setText(code);
    QCOMPARE(samplepages::clickReadingOkBox(f.pushButton_calc_ch), message);
    QVERIFY(f.label_result->text().isEmpty());
    f.lineEdit_QRCode->setText(QStringLiteral("x"));
    f.pushButton_clear->click();
    QVERIFY(f.lineEdit_QRCode->text().isEmpty());
}

// Two instances of the page (page 48 and the production tab): each writes
// only the switches its own boxes changed, when it is hidden.
void TestRndPage::switchesWrittenWhenChanged()
{
    TestVarSingleton* state = TestVarSingleton::getInstance();
    QCOMPARE(state->closeCamera, false);
    m_page->form().checkBox_closeCamera->setChecked(true);
    m_page->form().checkBox_showDst->setChecked(true);
    QCOMPARE(state->closeCamera, false); // not before the page hides
    m_host->switchTo(BaseWidget::ProductionMainPage);
    QCOMPARE(state->closeCamera, true);
    QCOMPARE(state->showDst, true);
    QCOMPARE(state->showVer, false);

    // The other instance, its boxes untouched, undoes nothing.
    m_other->form().checkBox_showVer->setChecked(true);
    m_host->switchTo(BaseWidget::RNDPage);
    QCOMPARE(state->closeCamera, true);
    QCOMPARE(state->showDst, true);
    QCOMPARE(state->showVer, true);

    // Ticked and unticked again: no change, nothing written.
    m_page->form().checkBox_showVer->setChecked(true);
    m_page->form().checkBox_showVer->setChecked(false);
    m_page->form().checkBox_closeCamera->setChecked(false);
    m_host->switchTo(BaseWidget::ProductionMainPage);
    QCOMPARE(state->closeCamera, false);
    QCOMPARE(state->showVer, true);
    QCOMPARE(state->showDst, true);
    state->closeCamera = state->showVer = state->showDst = false;
}

TQ_TEST_MAIN(TestRndPage)
#include "tst_rndpage.moc"
