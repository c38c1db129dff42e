/*
 * Offers three tools on one page: a re-run of the sampling algorithm over CSV files from a USB
 * stick, a calculator from a card code and four channel values to results, and a stream of
 * simulated samples to the board. The first and third share the board's frame queue with real
 * tests, so they are refused while one runs. Stick searches, thread waits and message boxes may
 * outlast the page, hence the QPointer tests after them. Leaving the page stops a stream, applies
 * the ticked flags and clears the shared test data.
 */
#include "Widget/Setting/Production/rndwidget.h"

#include "Analyse/Sample/samplealgothread.h"
#include "Config/Config.h"
#include "ElecBox/boardtiming.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "SingletonThreads/Card/checkcardthread.h"
#include "Util/Production/calccsv.h"
#include "Util/Production/simsamplecsv.h"
#include "Util/QRCode/qrcodetool.h"
#include "Util/file/TQFileInterface.h"
#include "Util/file/csvcell.h"
#include "Util/file/csvfile.h"
#include "Util/result/resultinterface.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "log/Log.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSharedPointer>

#include <iostream>

namespace {

// Frames of a real test and of this page go through this one object, so clearing its queue affects
// both.
ElecFrame* board() { return &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame; }

void logMain(const QString& text)
{
    std::cout << text.toStdString() << std::endl;
    LOG_INFO("main", text);
}

void warn(const QString& text)
{
    DialogSingleton::getInstance()->showOkDlg(text, BaseDialog::WarningType, true, true);
}

QPushButton* button(QWidget* parent, const char* name, const QRect& rect)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(rect);
    // The least size is capped at 200 x 60: a 300 x 64 button gets 200 x 60, a 140 x 60 one keeps
    // 140 x 60.
    b->setMinimumSize(qMin(rect.width(), 200), qMin(rect.height(), 60));
    b->setStyleSheet(QStringLiteral("border: 1px solid #666666;\nborder-radius: 10px;\n"));
    return b;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& rect)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(rect);
    return l;
}

QLineEdit* edit(QWidget* parent, const char* name, const QRect& rect)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(rect);
    return e;
}

QCheckBox* box(QWidget* parent, const char* name, const QRect& rect)
{
    auto* c = new QCheckBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(rect);
    return c;
}

// Fixed notation, as the result lines carry numbers.
QString resultLine(const QString& name, const ResutlParam& r)
{
    // Three comma-separated cells, with semicolons inside the last two: results 1.5 and 2 with
    // codes 0 and 1 give "name,1.50000000;2.00000000;,0;1;". The name is a file name from the
    // stick, so it passes through CsvCell first.
    QString line = CsvCell::neutralised(name) + QLatin1Char(',');
    for (double v : r.results)
        line += QString::number(v, 'f', 8) + QLatin1Char(';');
    line += QLatin1Char(',');
    for (int code : r.codes)
        line += QStringLiteral("%1;").arg(code);
    return line;
}

} // namespace

// The object names given here are part of the wiring: connectSlotsByName at the end pairs them
// with the on_..._clicked slots.
void Ui_RNDWidget::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("RNDWidget"));
    page->resize(800, 900);
    page->setMinimumWidth(120);
    page->setStyleSheet(QStringLiteral("font-size: 28px;\nfont-weight: 400;\ncolor: #4D4D4D;"));

    groupBox_3 = new QGroupBox(page);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    groupBox_3->setGeometry(20, 10, 760, 150);
    checkBox_closeCamera = box(groupBox_3, "checkBox_closeCamera", QRect(30, 45, 330, 44));
    checkBox_showVer = box(groupBox_3, "checkBox_showVer", QRect(390, 45, 340, 44));
    checkBox_showDst = box(groupBox_3, "checkBox_showDst", QRect(30, 95, 330, 44));

    groupBox = new QGroupBox(page);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setGeometry(20, 170, 760, 230);
    label_calc = makeLabel(groupBox, "label_calc", QRect(20, 45, 720, 70));
    label_calc->setMinimumHeight(60);
    label_calc->setMaximumHeight(80);
    label_calc->setAlignment(Qt::AlignCenter);
    label_calc->setWordWrap(true);
    pushButton_calc_csv = button(groupBox, "pushButton_calc_csv", QRect(60, 135, 300, 64));
    pushButton_simulation_sample = button(groupBox, "pushButton_simulation_sample", QRect(400, 135, 300, 64));

    groupBox_2 = new QGroupBox(page);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    groupBox_2->setGeometry(20, 410, 760, 480);
    label_7 = makeLabel(groupBox_2, "label_7", QRect(20, 45, 130, 50));
    lineEdit_QRCode = edit(groupBox_2, "lineEdit_QRCode", QRect(150, 45, 440, 50));
    pushButton_clear = button(groupBox_2, "pushButton_clear", QRect(600, 40, 140, 60));
    label = makeLabel(groupBox_2, "label", QRect(20, 110, 80, 50));
    lineEdit_CH_1 = edit(groupBox_2, "lineEdit_CH_1", QRect(100, 110, 260, 50));
    label_2 = makeLabel(groupBox_2, "label_2", QRect(390, 110, 80, 50));
    lineEdit_CH_2 = edit(groupBox_2, "lineEdit_CH_2", QRect(470, 110, 270, 50));
    label_3 = makeLabel(groupBox_2, "label_3", QRect(20, 170, 80, 50));
    lineEdit_CH_3 = edit(groupBox_2, "lineEdit_CH_3", QRect(100, 170, 260, 50));
    label_4 = makeLabel(groupBox_2, "label_4", QRect(390, 170, 80, 50));
    lineEdit_CH_4 = edit(groupBox_2, "lineEdit_CH_4", QRect(470, 170, 270, 50));
    // The species caption takes the longer languages' two words on one line
    // ("Вид животного"); the species box and the item field after it move
    // right, the longer languages' species names still fit the box.
    label_5 = makeLabel(groupBox_2, "label_5", QRect(20, 230, 210, 50));
    comboBox_animal = new QComboBox(groupBox_2);
    comboBox_animal->setObjectName(QStringLiteral("comboBox_animal"));
    comboBox_animal->setGeometry(230, 230, 185, 50);
    // The four entries are created empty because retranslateUi sets texts by index. Their order
    // matters, as the calculator casts the index to EAnimalType.
    for (int i = 0; i < 4; ++i)
        comboBox_animal->addItem(QString());
    label_6 = makeLabel(groupBox_2, "label_6", QRect(425, 230, 80, 50));
    lineEdit_itemName = edit(groupBox_2, "lineEdit_itemName", QRect(505, 230, 235, 50));
    lineEdit_itemName->setEnabled(false);
    label_result = makeLabel(groupBox_2, "label_result", QRect(20, 290, 720, 50));
    label_result->setWordWrap(true);
    label_slider = makeLabel(groupBox_2, "label_slider", QRect(20, 345, 720, 50));
    label_slider->setWordWrap(true);
    pushButton_calc_ch = button(groupBox_2, "pushButton_calc_ch", QRect(230, 405, 300, 64));

    retranslateUi(page);
    // Runs after the buttons exist and have their names. A button renamed without its slot would
    // no longer react to a click.
    QMetaObject::connectSlotsByName(page);
}

// Also puts the status, result and slider labels back to their captions, so a call drops whatever
// they were showing.
void Ui_RNDWidget::retranslateUi(QWidget*)
{
    groupBox_3->setTitle(RNDWidget::tr("临时设置"));
    checkBox_closeCamera->setText(RNDWidget::tr("关闭摄像头"));
    checkBox_showVer->setText(RNDWidget::tr("显示小版本号"));
    checkBox_showDst->setText(RNDWidget::tr("显示夏令时标志"));
    groupBox->setTitle(RNDWidget::tr("震荡算法"));
    label_calc->setText(RNDWidget::tr("准备"));
    pushButton_calc_csv->setText(RNDWidget::tr("原始算法模拟"));
    pushButton_simulation_sample->setText(RNDWidget::tr("模拟采样"));
    groupBox_2->setTitle(RNDWidget::tr("后级处理算法"));
    label_7->setText(RNDWidget::tr("二维码"));
    pushButton_clear->setText(RNDWidget::tr("清除"));
    label->setText(QStringLiteral("CH1"));
    label_2->setText(QStringLiteral("CH2"));
    label_3->setText(QStringLiteral("CH3"));
    label_4->setText(QStringLiteral("CH4"));
    label_5->setText(RNDWidget::tr("动物类型"));
    comboBox_animal->setItemText(0, RNDWidget::tr("猫"));
    comboBox_animal->setItemText(1, RNDWidget::tr("狗"));
    comboBox_animal->setItemText(2, RNDWidget::tr("马"));
    comboBox_animal->setItemText(3, RNDWidget::tr("其它"));
    label_6->setText(RNDWidget::tr("项目"));
    label_result->setText(RNDWidget::tr("结果"));
    label_slider->setText(RNDWidget::tr("游标"));
    pushButton_calc_ch->setText(RNDWidget::tr("后级算法模拟"));
}

RNDWidget::RNDWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_RNDWidget)
{
    ui->setupUi(this);
    resize(800, 931);
    initKbEvent();
    initCheckBoxSelectStyle();
    initComboBoxStyle();
    // The card code comes from a scanner or a paste, not the keyboard.
    ui->lineEdit_QRCode->removeEventFilter(this);

    // One sample goes out per tick, so 50 samples take about a second on the unscaled clock. The
    // precise type keeps the interval to millisecond accuracy.
    simTimer.setInterval(int(BoardTiming::scaled(20)));
    simTimer.setTimerType(Qt::PreciseTimer);
    connect(&simTimer, &QTimer::timeout, this, &RNDWidget::onSimulationSampleTimeout);
}

RNDWidget::~RNDWidget()
{
    // Comes first because it still uses ui: it enables the sample button again. A stream under way
    // is ended on the board too.
    stopSimulationSample(true);
    SampleAlgoThread* algo = SampleAlgoThread::getInstance();
    // m_calcRunning tells this page's own run from a test's, which must go on when the page is
    // destroyed.
    if (algo->isRunning() && m_calcRunning) {
        // The thread holds a pointer to algoApi: it ends before the page goes.
        algo->stopThread();
        algo->wait();
    }
    delete ui;
}

void RNDWidget::showEvent(QShowEvent* event)
{
    BaseWidget::showEvent(event);
}

void RNDWidget::hideEvent(QHideEvent* event)
{
    // A hidden page must not go on feeding the board, so the stream ends here together with its
    // stop command.
    stopSimulationSample(true);
    writeChangedFlags();
    // The calculator leaves its card, species, item and results in this shared object; they are
    // reset so that they do not stay behind for other users of it.
    SampleTestVar& test = TestVarSingleton::getInstance()->sampleVar;
    test.cardInfo.init();
    test.animalType = ANIMAL_UNKNOWN;
    test.itemName.clear();
    test.resultList.clear();
    BaseWidget::hideEvent(event);
}

// The ticks take effect when the page is left, not when they are made. A flag is written if its
// box differs from the state remembered in m_flagBoxes, so a flag changed elsewhere keeps its
// value while its box is untouched.
void RNDWidget::writeChangedFlags()
{
    TestVarSingleton* state = TestVarSingleton::getInstance();
    const QCheckBox* boxes[3] = {ui->checkBox_closeCamera, ui->checkBox_showVer, ui->checkBox_showDst};
    bool* flags[3] = {&state->closeCamera, &state->showVer, &state->showDst};
    for (int i = 0; i < 3; ++i) {
        const bool ticked = boxes[i]->isChecked();
        if (ticked == m_flagBoxes[i])
            continue;
        *flags[i] = ticked;
        m_flagBoxes[i] = ticked;
    }
}

// Returns true after telling the user, so callers just leave. A test counts as running with
// devState 2 or when the algorithm thread works for someone else; this page's own re-run is left
// out through m_calcRunning.
bool RNDWidget::refusedWhileTesting()
{
    const bool testing = TestVarSingleton::getInstance()->devState == 2
        || (SampleAlgoThread::getInstance()->isRunning() && !m_calcRunning);
    if (!testing)
        return false;
    logMain(QStringLiteral("R&D refused: a test is running"));
    warn(tr("正在测试，请稍后再试"));
    return true;
}

QString RNDWidget::stickFolder(const QString& stick, const QString& name)
{
    if (stick.isEmpty())
        return QString();
    // The parts are joined without a separator, so the stick path must end in a slash:
    // "/media/usb/" and "CalcCsv" give "/media/usb/CalcCsv".
    const QString folder = stick + name;
    // A link could lead the search off the stick, so it gives an empty path, which callers treat
    // as no files found. cleanPath drops the trailing slash; with it the link's target would be
    // examined, not the link.
    if (QFileInfo(folder).isSymLink() || QFileInfo(QDir::cleanPath(stick)).isSymLink())
        return QString();
    return folder;
}

// ---------------------------------------------------------------- re-run

void RNDWidget::on_pushButton_calc_csv_clicked()
{
    LOG_INFO("main", QStringLiteral("on_pushButton_calc_csv_clicked"));
    if (refusedWhileTesting())
        return;
    ui->pushButton_calc_csv->setEnabled(false);
    // The work starts from the event loop once the click handler has returned. With the page as
    // context, the call is dropped if the page is deleted first.
    QTimer::singleShot(10, this, &RNDWidget::calcCsvFile);
}

// Feeds the files one after another through the board's frame queue into the algorithm thread and
// collects one result line per computed file. The early exits enable the button before they open
// their message box.
void RNDWidget::calcCsvFile()
{
    QPointer<RNDWidget> self(this);
    // A test may have started in the 10 ms since the click.
    if (TestVarSingleton::getInstance()->devState == 2 || SampleAlgoThread::getInstance()->isRunning()) {
        ui->pushButton_calc_csv->setEnabled(true);
        refusedWhileTesting();
        return;
    }
    ui->label_calc->setText(QStringLiteral("正在查找U盘,请稍候..."));
    const QString stick = TQFileInterface::getUdiskPath(2000);
    if (!self)
        return;
    if (stick.isEmpty()) {
        ui->pushButton_calc_csv->setEnabled(true);
        warn(tr("无法找到U盘"));
        return;
    }
    ui->label_calc->setText(QStringLiteral("正在查找原始数据,请稍候..."));
    const QString folder = stickFolder(stick, QStringLiteral("CalcCsv"));
    const QStringList files
        = folder.isEmpty() ? QStringList() : TQFileInterface::findFile(folder, QString(), QStringLiteral("*.csv"), true);
    if (files.isEmpty()) {
        ui->pushButton_calc_csv->setEnabled(true);
        warn(tr("没有可计算的csv文件"));
        return;
    }
    LOG_INFO("main", QStringLiteral("Csv file count:%1").arg(files.size()));
    QStringList lines;
    int counter = 0;
    bool tooLarge = false;
    // Stays set for the whole loop, so that refusedWhileTesting does not take this run for a test
    // and the destructor knows that the thread is using algoApi.
    m_calcRunning = true;
    SampleAlgoThread* algo = SampleAlgoThread::getInstance();
    ElecFrame* frames = board();
    for (const QString& path : files) {
        // Counts files begun, not files computed: skipped ones are included, and a stop at the
        // third of ten ends with "3/10".
        ++counter;
        const QString name = QFileInfo(path).fileName();
        logMain(name);
        ui->label_calc->setText(QStringLiteral("正在计算 %1/%2").arg(counter).arg(files.size()));
        LOG_INFO("algo", name);
        if (TestVarSingleton::getInstance()->devState == 2) {
            // A test started during the last wait: its frames are not ours to clear.
            logMain(QStringLiteral("Sim calc csv stopped: a test is running"));
            // Leaves the loop but not the method, so the results gathered so far are still saved.
            break;
        }
        // Frames left from the file before would otherwise be computed as part of this one.
        frames->clearDataQueue();
        QStringList csv;
        const CalcCsv::Read read = CalcCsv::readLines(path, csv);
        if (read == CalcCsv::Read::TooLarge) {
            LOG_INFO("main", QStringLiteral("csv file larger than %1 bytes, not read").arg(CalcCsv::kMaxFileBytes));
            // Remembered for a single warning after the loop; a box here would hold up the
            // remaining files.
            tooLarge = true;
            continue;
        }
        if (read == CalcCsv::Read::Unreadable)
            LOG_INFO("main", "open " + path + " failed");
        LOG_INFO("main", QStringLiteral("csvDataList size:%1").arg(csv.size()));
        if (csv.isEmpty())
            continue;
        for (const SampleRawData& frame : CalcCsv::framesOf(csv))
            frames->setDataToQueue(frame);
        int queued = 0;
        {
            // The queue is shared with other threads, so its size is read under its mutex.
            QMutexLocker lock(&frames->m_dataMutex);
            queued = frames->m_dataQueue.size();
        }
        LOG_INFO("main", QStringLiteral("QueueSize:%1").arg(queued));
        // A file with 499 queued frames gets no result line, one with 500 is computed.
        if (queued < 500)
            continue;
        // startThread below needs an idle thread, so one that still runs is stopped and waited for
        // first.
        if (algo->isRunning()) {
            algo->stopThread();
            algo->wait();
        }
        if (!algo->startThread(&algoApi, 4, true))
            continue;
        // Polls in 100-ms steps in place of a blocking wait, and tests after each step whether the
        // page still exists.
        while (!algo->isFinished()) {
            Config::msSleep(100);
            if (!self)
                return; // the destructor waited for the thread
        }
        // Read after the thread has finished, since algoApi is the object it works on and the next
        // file uses it again.
        lines << resultLine(name, algoApi.resultParam);
    }
    m_calcRunning = false;
    // The file goes to the top of the stick and not into CalcCsv, so a later re-run does not pick
    // it up as input.
    const QString out = stick + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"))
        + QStringLiteral("_calc.csv");
    CsvFile::getInstance()->saveCsvInThread(out, lines);
    if (!self)
        return;
    ui->label_calc->setText(QStringLiteral("计算完成 %1/%2").arg(counter).arg(files.size()));
    ui->pushButton_calc_csv->setEnabled(true);
    LOG_INFO("main", QStringLiteral("Sim calc csv end:%1").arg(counter));
    // Comes last, when the button and the label already show the end of the run.
    if (tooLarge)
        warn(SimSampleCsv::dataErrorText());
}

// ------------------------------------------------------------ calculator

void RNDWidget::on_pushButton_clear_clicked()
{
    ui->lineEdit_QRCode->clear();
}

void RNDWidget::on_pushButton_calc_ch_clicked()
{
    // Old results go first, so that none of the failing exits below leaves them beside new input.
    ui->label_result->clear();
    ui->label_slider->clear();
    const QString code = ui->lineEdit_QRCode->text();
    if (code.isEmpty()) {
        warn(tr("请输入二维码"));
        return;
    }
    logMain(QStringLiteral("decodeString code:") + code);
    TestCardQRcodeInfo record;
    record.init();
    // The shared test data is written after this point; a code that cannot be parsed leaves it as
    // it was.
    if (!QRCodeTool().parseQRcode(code, record)) {
        warn(tr("解析二维码错误"));
        return;
    }
    record.printAll();
    QString itemName = record.itemName;
    // The dashes tell how many tests the card combines: one as in "A-B" gives "aPTT/PT", three as
    // in "A-B-C-D" give "aPTT/PT/FIB/TT". A name with none or two is kept.
    const int dashes = itemName.count(QLatin1Char('-'));
    if (dashes > 2)
        itemName = QStringLiteral("aPTT/PT/FIB/TT");
    else if (dashes == 1)
        itemName = QStringLiteral("aPTT/PT");
    ui->lineEdit_itemName->setText(itemName);

    SampleTestVar& test = TestVarSingleton::getInstance()->sampleVar;
    test.cardInfo = record;
    test.itemName = itemName;
    // The index is cast directly, so the order of the box entries has to follow the enum.
    test.animalType = EAnimalType(ui->comboBox_animal->currentIndex());

    QList<double> values;
    // An empty field or one that is not a number counts as 0. The text goes through float, so 0.1
    // becomes about 0.1000000015 as a double.
    for (const QLineEdit* e : {ui->lineEdit_CH_1, ui->lineEdit_CH_2, ui->lineEdit_CH_3, ui->lineEdit_CH_4})
        values << double(e->text().toFloat());
    QSharedPointer<AlgorithmApiImpl> api(new AlgorithmApiImpl);
    api->calcEquResult(values);

    QList<float> sliderInputs;
    QStringList texts;
    ResultInterface* results = ResultInterface::getInstance();
    // Fills texts for the result label and sliderInputs for the slider step below, so the two
    // calls must stay in this order.
    if (!results->getResultInfoList<SampleTestVar>(test, values, sliderInputs, texts)) {
        logMain(QStringLiteral("getResultInfoList error"));
        warn(tr("输入值无效"));
        return;
    }
    test.resultList = texts;
    QStringList sliders;
    if (!results->getSliderValues(sliderInputs, sliders)) {
        logMain(QStringLiteral("getSliderValues error"));
        warn(tr("计算游标失败"));
        return;
    }
    // Both labels are filled together at the end; a failed slider step shows no results, although
    // test.resultList already holds them.
    ui->label_result->setText(texts.join(QLatin1Char(';')));
    ui->label_slider->setText(sliders.join(QLatin1Char(';')));
}

// ------------------------------------------------------------ card check

bool RNDWidget::checkCard()
{
    ui->label_calc->setText(tr("正在检卡..."));
    struct Outcome
    {
        bool ended = false;
        bool passed = false;
    };
    // Held by the lambda as well as by this call, so the outcome stays valid for whichever of the
    // two lasts longer.
    QSharedPointer<Outcome> outcome(new Outcome);
    CheckCardThread* thread = CheckCardThread::getInstance();
    const QMetaObject::Connection c = connect(thread, &CheckCardThread::sigCheckCardEnd, this,
                                              [outcome](QString text) {
                                                  // The thread reports success as an empty text.
                                                  // passed is set before ended, because ended is what
                                                  // the loop waits for.
                                                  outcome->passed = text.isEmpty();
                                                  outcome->ended = true;
                                              });
    QPointer<RNDWidget> self(this);
    // A check that would not start skips the wait and counts as not passed.
    if (thread->startCheck(CheckCardThread::TestCard)) {
        while (!outcome->ended) {
            Config::msSleep(100);
            // Nothing is left to disconnect here: the connection had the page as its context and
            // went with it.
            if (!self)
                return false;
        }
    }
    // Reached after a finished check and after a refused start alike; the connection is removed so
    // that the next check does not report into this outcome.
    thread->stopCheck();
    disconnect(c);
    return outcome->passed;
}

// ---------------------------------------------------- simulated samples

void RNDWidget::on_pushButton_simulation_sample_clicked()
{
    LOG_INFO("main", QStringLiteral("on_pushButton_simulation_sample_clicked"));
    if (TestVarSingleton::getInstance()->cardStatus != 1) {
        warn(QStringLiteral("请先插入检测卡"));
        return;
    }
    if (refusedWhileTesting())
        return;
    // The card check and the stick search below both wait, so the page, its visibility and the
    // test state are looked at again after them.
    QPointer<RNDWidget> self(this);
    const bool passed = checkCard();
    if (!self)
        return;
    if (!passed) {
        warn(QStringLiteral("检卡失败"));
        return;
    }
    if (simTimer.isActive() || !isVisible())
        return; // a stream started meanwhile, or the page went
    ui->pushButton_simulation_sample->setEnabled(false);
    ui->label_calc->setText(tr("正在读取模拟采样数据..."));
    QString err;
    if (!prepareSimulationSampleData(err)) {
        // False may also mean that the page is gone, so this is tested before ui is used.
        if (!self)
            return;
        ui->pushButton_simulation_sample->setEnabled(true);
        ui->label_calc->setText(tr("准备"));
        warn(err);
        return;
    }
    if (!self)
        return;
    if (!isVisible() || refusedWhileTesting()) {
        // The start command has not been sent yet, so no stop command is due; the call closes the
        // file and enables the button.
        stopSimulationSample(false);
        return;
    }
    simSentCount = 0;
    // A new number makes a pending save of the stream before give up, as its frames are cleared on
    // the next line.
    ++m_simRun;
    board()->clearDataQueue();
    LOG_INFO("main", QStringLiteral("Simulation sample clear raw data list"));
    // The board is switched to simulation before the first sample; stopSimulationSample sends the
    // matching 0.
    board()->simulationTestStateCmd(1);
    simTimer.start(int(BoardTiming::scaled(20)));
    ui->label_calc->setText(tr("模拟采样发送中") + QStringLiteral(" 0/%1").arg(simTotalCount));
}

// Checks the chosen file from end to end before it is opened for sending, so a bad line is found
// before the board gets the first sample. On success the file is open and simTotalCount holds its
// number of samples.
bool RNDWidget::prepareSimulationSampleData(QString& err)
{
    closeSimulationSampleFile();
    simSentCount = 0;
    simTotalCount = 0;
    simFilePath.clear();
    QPointer<RNDWidget> self(this);
    const QString stick = TQFileInterface::getUdiskPath(2000);
    if (!self)
        return false;
    if (stick.isEmpty()) {
        err = tr("无法找到U盘");
        return false;
    }
    const QString folder = stickFolder(stick, QStringLiteral("Simulated Sample"));
    QStringList files = folder.isEmpty()
        ? QStringList()
        : TQFileInterface::findFile(folder, QString(), QStringLiteral("*.csv"), false);
    if (files.isEmpty()) {
        err = tr("没有找到模拟采样CSV文件");
        return false;
    }
    // The first file in text order is used: "10.csv" comes before "2.csv", and capitals come
    // before small letters.
    files.sort(Qt::CaseSensitive);
    int count = 0;
    if (!validateSimulationSampleFile(files.first(), count, err))
        return false;
    simFilePath = files.first();
    simTotalCount = count;
    if (!openSimulationSampleFile(err))
        return false;
    LOG_INFO("main", QStringLiteral("Simulation sample csv:%1;data count:%2").arg(simFilePath).arg(simTotalCount));
    return true;
}

// Works on a file and stream of its own, so the members used for sending are not moved by the
// check.
bool RNDWidget::validateSimulationSampleFile(const QString& path, int& count, QString& err)
{
    count = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        err = tr("无法打开模拟采样CSV文件");
        return false;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    // The first line is a header and is not validated; openSimulationSampleFile skips it in the
    // same way, so both passes start at the same line.
    stream.readLine();
    return SimSampleCsv::validateText(stream, count, err);
}

bool RNDWidget::openSimulationSampleFile(QString& err)
{
    closeSimulationSampleFile();
    simFile.setFileName(simFilePath);
    if (!simFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        err = tr("无法打开模拟采样CSV文件");
        return false;
    }
    simStream.setDevice(&simFile);
    // The codec is set before the first read, so that the header and the data are decoded alike.
    simStream.setCodec("UTF-8");
    simStream.readLine();
    return true;
}

void RNDWidget::closeSimulationSampleFile()
{
    // The stream lets go of the file before it is closed, and openSimulationSampleFile attaches it
    // again.
    simStream.setDevice(nullptr);
    if (simFile.isOpen())
        simFile.close();
}

bool RNDWidget::readNextSimulationSampleData(DownSampleData& sample, QString& err)
{
    if (!simFile.isOpen()) {
        err = tr("模拟采样CSV文件未打开");
        return false;
    }
    return SimSampleCsv::readNextSample(simStream, sample, err);
}

void RNDWidget::showSimProgress()
{
    ui->label_calc->setText(tr("模拟采样发送中") + QStringLiteral(" %1/%2").arg(simSentCount).arg(simTotalCount));
}

void RNDWidget::onSimulationSampleTimeout()
{
    // Ends the stream without a read when nothing is left, which also covers a total of 0.
    if (simSentCount >= simTotalCount) {
        finishSimulationSample();
        return;
    }
    DownSampleData sample;
    QString err;
    if (!readNextSimulationSampleData(sample, err)) {
        // Stopped before the box opens; the timer would otherwise tick on behind it and fail
        // again.
        stopSimulationSample(true);
        ui->label_calc->setText(tr("准备"));
        warn(err);
        return;
    }
    board()->simulationTestDataCmd(sample);
    ++simSentCount;
    // A total of 120 updates the label at 50, 100 and 120, which spares a repaint on each 20-ms
    // tick.
    if (simSentCount % 50 == 0 || simSentCount >= simTotalCount)
        showSimProgress();
    // Ends with the last sample itself and does not wait for another tick.
    if (simSentCount >= simTotalCount)
        finishSimulationSample();
}

// Can be called repeatedly, as hideEvent and the destructor do: after the first call the timer is
// stopped and the file closed, so a second one sends the board no further stop command.
void RNDWidget::stopSimulationSample(bool sendStop)
{
    if (simTimer.isActive()) {
        simTimer.stop();
        if (sendStop)
            board()->simulationTestStateCmd(0);
    } else if (sendStop && simFile.isOpen()) {
        // An open file without a running timer is a stream that was prepared but not started.
        board()->simulationTestStateCmd(0);
    }
    closeSimulationSampleFile();
    simFilePath.clear();
    simTotalCount = 0;
    simSentCount = 0;
    ui->pushButton_simulation_sample->setEnabled(true);
}

void RNDWidget::finishSimulationSample()
{
    stopSimulationSample(true);
    ui->label_calc->setText(tr("正在保存模拟采样数据..."));
    // The number is copied so that the delayed save can tell whether another stream has begun
    // since.
    const int run = m_simRun;
    // The save follows 1000 ms (scaled) after the stop command, so frames that come in during that
    // time are still included. Destroying the page cancels it.
    QTimer::singleShot(int(BoardTiming::scaled(1000)), this, [this, run] {
        if (run != m_simRun)
            return; // another stream began: its frames are not this one's
        QString err;
        QPointer<RNDWidget> self(this);
        const bool ok = saveSimulationSampleRawData(err);
        // The save searches for the stick and may take a while; a newer stream owns the label by
        // then, and a deleted page has none.
        if (!self || run != m_simRun)
            return;
        if (ok) {
            ui->label_calc->setText(tr("模拟采样发送完成"));
        } else {
            ui->label_calc->setText(tr("模拟采样发送完成，保存失败"));
            warn(err);
        }
    });
}

// Uses no member of the page, which may be deleted during the stick search; err belongs to the
// caller.
bool RNDWidget::saveSimulationSampleRawData(QString& err)
{
    // The frames are fetched before the stick search, so that clearing the board's queue meanwhile
    // does not empty the file.
    const QList<SampleRawData> frames = board()->getAllChRawList();
    LOG_INFO("main", QStringLiteral("Simulation sample save raw data count:%1").arg(frames.size()));
    if (frames.isEmpty()) {
        err = tr("没有真实采样数据");
        LOG_INFO("main", QStringLiteral("Simulation sample save raw data failed: raw data list is empty"));
        return false;
    }
    const QString stick = TQFileInterface::getUdiskPath(2000);
    if (stick.isEmpty()) {
        err = tr("无法找到U盘");
        LOG_INFO("main", QStringLiteral("Simulation sample save raw data failed: udisk path is empty"));
        return false;
    }
    const QString folder = stick + QStringLiteral("SampleData");
    // A link here would carry the frames off the stick.
    if (QFileInfo(folder).isSymLink() || !QDir().mkpath(folder)) {
        err = tr("无法创建模拟采样数据目录");
        LOG_INFO("main", QStringLiteral("Simulation sample save raw data failed: mkpath failed:")
                             + QFileInfo(folder).absoluteFilePath());
        return false;
    }
    // Milliseconds in the name keep two saves within one second apart.
    const QString path = folder + QLatin1Char('/')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss_zzz")) + QStringLiteral(".csv");
    LOG_INFO("main", QStringLiteral("Simulation sample save raw data file:") + path);
    if (!CsvFile::getInstance()->saveRawCsvInThread(path, frames, false)) {
        err = tr("保存模拟采样数据失败");
        LOG_INFO("main", QStringLiteral("Simulation sample save raw data failed:") + path);
        return false;
    }
    LOG_INFO("main", QStringLiteral("Simulation sample save raw data ok:") + path);
    return true;
}
