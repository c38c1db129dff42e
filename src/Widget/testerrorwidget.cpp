/*
 * Ends a failed run: it shows the reason, stores it and clears the run's data for the next one.
 * showEvent reads pageParam and either shows a ready description or passes a code to
 * slotErrorCode, which looks up the text in m_codeMap and hands the line to the test or the QC
 * store method according to testMode. The run itself is read from the shared TestVarSingleton, so
 * it must still be intact when the page appears. Finish only chooses the next page; the clean-up
 * waits for hideEvent, and so happens whichever way the page is left.
 */
#include "Widget/testerrorwidget.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "Database/DeviceSelfCheckReport.h"
#include "Database/QCReport.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "LedBox/ledthreadctrl.h"
#include "Lis/listhread.h"
#include "Plexa/Thread/plexathreadctrl.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/file/csvfile.h"
#include "Util/result/errorcodeinterface.h"
#include "Util/result/resultinterface.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>

// Holds pointers to the page's widgets. Each widget is created with the page as parent, so Qt
// deletes them with the page and this object owns none of them.
class Ui_TestErrorWidget
{
public:
    IconButton* pushButton_Finish = nullptr;
    QLabel* label = nullptr;
    QLabel* label_icon = nullptr;
    QLabel* label_information = nullptr;
    QLabel* label_error = nullptr;

    void setupUi(QWidget* page)
    {
        page->setObjectName(QStringLiteral("TestErrorWidget"));
        page->resize(800, 1064);
        page->setWindowTitle(QStringLiteral("Form"));

        label = new QLabel(page);
        label->setObjectName(QStringLiteral("label"));
        label->setGeometry(0, 80, 800, 48);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("font-size:32px;color:#4D4D4D;"));

        label_icon = new QLabel(page);
        label_icon->setObjectName(QStringLiteral("label_icon"));
        label_icon->setGeometry(340, 220, 120, 114);
        label_icon->setFrameShape(QFrame::NoFrame);
        label_icon->setAlignment(Qt::AlignCenter);

        label_error = new QLabel(page);
        label_error->setObjectName(QStringLiteral("label_error"));
        label_error->setGeometry(50, 380, 700, 40);
        label_error->setAlignment(Qt::AlignCenter);
        label_error->setStyleSheet(QStringLiteral("font-size:24px;color:#4D4D4D;"));

        label_information = new QLabel(page);
        label_information->setObjectName(QStringLiteral("label_information"));
        label_information->setGeometry(50, 440, 700, 240);
        label_information->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label_information->setWordWrap(true);
        label_information->setStyleSheet(QStringLiteral("font-size:24px;color:#4D4D4D;"));

        pushButton_Finish = new IconButton(page);
        pushButton_Finish->setObjectName(QStringLiteral("pushButton_Finish"));
        pushButton_Finish->setGeometry(280, 900, 240, 64);
        pushButton_Finish->setStyleSheet(QStringLiteral(
            "QPushButton{font-size:28px;border:1px solid #666666;border-radius:10px;}"));

        retranslateUi(page);
        // Links on_pushButton_Finish_clicked to the button by its object name. It has to come
        // after the names are set, and a changed name would leave Finish without effect.
        QMetaObject::connectSlotsByName(page);
    }

    void retranslateUi(QWidget*)
    {
        label->setText(QCoreApplication::translate("TestErrorWidget", "检测异常"));
        label_error->setText(QCoreApplication::translate("TestErrorWidget", "错误代码:"));
        // Starts blank because the text belongs to a single failure and is filled in at each show.
        label_information->setText(QString());
        pushButton_Finish->setText(QCoreApplication::translate("TestErrorWidget", "完成"));
    }
};

TestErrorWidget::TestErrorWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_TestErrorWidget)
{
    ui->setupUi(this);
    ui->pushButton_Finish->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_OK_normal.png"),
                                         QStringLiteral(":/Icon/Common/Button/pushButton_OK_click.png"),
                                         QStringLiteral(":/Icon/Common/Button/pushButton_OK_grey.png"),
                                         QCoreApplication::translate("QObject", "完成"));
    ui->label_icon->setPixmap(QPixmap(QStringLiteral(":/Icon/Common/Feedback/error_icon_big.png")));

    // The frame object belongs to the board thread's controller. Qt drops the connection by itself
    // when this page is destroyed.
    connect(&ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame, &ElecFrame::sigPullCard, this,
            &TestErrorWidget::slotPullCard);

    // Marked for the translation tool; translated here, as the page is built.
    const auto add = [this](const char* code, const char* text) {
        m_codeMap.insert(QString::fromLatin1(code), QCoreApplication::translate("QObject", text));
    };
    // A code with a dot also goes to the self-check records through saveErrorCode, so adding or
    // removing the dot in a key changes where the failure is stored, not just its text.
    add("E003.1", QT_TRANSLATE_NOOP("QObject", "泵组件实时电压异常"));
    add("E003.2", QT_TRANSLATE_NOOP("QObject", "光学组件实时采样异常"));
    add("E003.3", QT_TRANSLATE_NOOP("QObject", "压力实时读取异常"));
    add("E006", QT_TRANSLATE_NOOP("QObject", "样本量不足"));
    add("E007", QT_TRANSLATE_NOOP("QObject", "样本量过多"));
    add("E013", QT_TRANSLATE_NOOP("QObject", "此检测卡已使用过"));
    add("E014", QT_TRANSLATE_NOOP("QObject", "样本已凝固或HCT值超出范围"));
    add("E015", QT_TRANSLATE_NOOP("QObject", "仪器测试过程中检测卡被拔出"));
    add("E019", QT_TRANSLATE_NOOP("QObject", "未检测到样本"));
    add("E020", QT_TRANSLATE_NOOP("QObject", "检测卡漏气"));
    add("E021", QT_TRANSLATE_NOOP("QObject", "测试流道初始压力异常"));
}

TestErrorWidget::~TestErrorWidget()
{
    // Frees only the pointer holder; the widgets follow when the QWidget base destroys its
    // children.
    delete ui;
}

// Storing hangs on the show event, so in test and QC mode every show of this page writes one more
// report. The page should therefore be shown once per failed run.
void TestErrorWidget::showEvent(QShowEvent* event)
{
    BaseWidget::showEvent(event);
    SpeakerVoiceSingleton::getInstance()->playSound(SpeakerVoiceThread::Information, 0);
    LedThreadCtrl::getInstance()->m_ledUart.m_ledFrame.setHorseLEDColor(LedFrame::LampFault);

    TestVarSingleton* state = TestVarSingleton::getInstance();
    // The parameter comes in two forms: a map with a "description" entry or a plain code string.
    // For a plain string toMap gives an empty map, so the description is empty and the code path
    // below is taken.
    const QString description = pageParam.toMap().value(QStringLiteral("description")).toString();
    // Only a test run with card type 2 uses the ready description. A map that arrives in another
    // mode falls through to toString, which gives an empty string, and is then handled as an
    // unknown error.
    if (state->testMode == 0 && state->sampleVar.cardType == 2 && !description.isEmpty()) {
        ui->label_error->clear();
        ui->label_information->setText(description);
        state->sampleVar.resultList.append(description);
        saveTestErrorResult(description);
        return;
    }
    slotErrorCode(pageParam.toString());
}

// Works out three texts from one code. For "E006" the title shows the code, the information label
// shows only the message, and the stored line is "E006:" followed by the message.
void TestErrorWidget::slotErrorCode(QString eCode)
{
    TestVarSingleton* state = TestVarSingleton::getInstance();
    LOG_INFO("main", QStringLiteral("TestErrorWidget::slotErrorCode: %1 Cur test type:%2").arg(eCode).arg(state->testMode));
    // A code made only of blanks counts as empty. The table lookup still uses the code as it came,
    // so "E006 " with a trailing blank is not found.
    const bool empty = eCode.simplified().isEmpty();
    if (empty)
        LOG_INFO("main", QStringLiteral("slotErrorCode: eCode.isEmpty()"));

    // A code the table does not know still ends a failed run: it is stored
    // and shown with a general text rather than leaving the last run's.
    QString message = m_codeMap.value(eCode);
    if (message.isEmpty()) {
        message = tr("未知错误");
        LOG_INFO("main", QStringLiteral("slotErrorCode: no text for code \"%1\"").arg(eCode));
    }
    // Without a code there is no leading colon: the line is then just the general text.
    const QString line = empty ? message : eCode + QLatin1Char(':') + message;
    state->sampleVar.resultList.append(line);

    LayoutDirectionHelper::SetLeftToRight(ui->label_error);
    ui->label_error->setText(LayoutDirectionHelper::FormatErrorCodeTitle(
        empty ? QString() : eCode, QCoreApplication::translate("TestErrorWidget", "错误代码:")));
    // Cuts off the code and the colon added above. "E006" has 4 characters, so the text starts at
    // position 5.
    ui->label_information->setText(empty ? line : line.mid(eCode.size() + 1));

    // The stored text keeps the code: the lists route by it and the error
    // detail page splits it off again.
    if (state->testMode == 0)
        saveTestErrorResult(line);
    else if (state->testMode == 1)
        saveQCErrorResult(line);

    // Runs in every mode, also for self-checks, which store no report above. "E003.1" is recorded
    // as a device fault, "E006" is not.
    if (eCode.contains(QLatin1Char('.')))
        saveErrorCode(eCode);
}

void TestErrorWidget::saveErrorCode(QString code)
{
    LOG_INFO("main", QStringLiteral("TestErrorWidget::saveErrorCode:"));
    // Works on a copy, so the general text added for an unknown code does not enter m_codeMap,
    // where slotErrorCode would then take the code for a known one.
    QMap<QString, QString> texts = m_codeMap;
    if (!texts.contains(code))
        texts.insert(code, tr("未知错误"));
    ErrorCodeInterface::saveSelfCheckToDb(DeviceSelfCheckReport::TestSelfCheck, {code}, texts);
}

// Turns the current sample into an error report, stores it, then passes it on and writes the raw
// data. It reads the shared sample state, so it must run before hideEvent resets that state.
void TestErrorWidget::saveTestErrorResult(QString text)
{
    LOG_INFO("main", QStringLiteral("TestErrorWidget::saveTestErrorResult:") + text);
    SampleTestVar& s = TestVarSingleton::getInstance()->sampleVar;
    // For card type 2 a valid start time also becomes the end time. Other cards, and a type 2 card
    // without a start time, get the present moment. The time is set first because the report is
    // built from s.
    if (s.cardType == 2 && s.testStartDT.isValid())
        s.testEndDT = s.testStartDT;
    else
        s.testEndDT = QDateTime::currentDateTime();

    QSharedPointer<TestReport> report = ResultInterface::testReportOf(s);
    // Narrows the type to two values: 2 stays 2 and anything else, 0 included, is stored as 1.
    report->testCardType = s.cardType == 2 ? 2 : 1;
    // The report separates items by semicolons, so "aPTT/PT" is stored as "aPTT;PT".
    report->subItemName = s.itemName.split(QLatin1Char('/')).join(QLatin1Char(';'));
    report->testResult = text;
    report->isValid = false;
    report->isError = true;

    const QSqlError e = qx::dao::insert(report);
    // Only a stored report with its key is handed on.
    if (e.type() == QSqlError::NoError && report->id > 0) {
        // The same list goes to both receivers. Plexa gets it only when the setting allows invalid
        // results; the LIS call does not depend on that setting.
        const QList<QSharedPointer<TestReport>> list{report};
        if (Config::readIniPara(QStringLiteral("Plexa"), QStringLiteral("bIsUploadInvalid"), false,
                                AppPaths::settingsFile()))
            PlexaThreadCtrl::getInstance()->uploadResult(list);
        LisThread::getInstance()->sendResultToLis(list, false);
    } else {
        LOG_INFO("sql", QStringLiteral("saveTestErrorResult: insert TestReport failed: ") + e.text());
    }
    // Trimming comes after the insert so that the new report is counted too. This step and the
    // raw-data file also run when the insert failed.
    ResultInterface::trimTestReports();
    CsvFile::getInstance()->saveTestCsvInThread();
}

// Stores a failed QC run with a zero result for each item of the panel, then writes the stored
// values back to qcVar for whatever reads them later.
void TestErrorWidget::saveQCErrorResult(QString text)
{
    LOG_INFO("main", QStringLiteral("TestErrorWidget::saveQCErrorResult:") + text);
    QCTestVar& qc = TestVarSingleton::getInstance()->qcVar;
    // qcProject holds the panel ("aPTT/PT/FIB/TT"), qcItemName its short name.
    const QStringList subItems = qc.qcProject.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList ranges = qc.qcRanges.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList storedRanges;
    QStringList results;
    ResultInterface* convert = ResultInterface::getInstance();
    // Items and ranges are paired by position. With four items and three ranges, three converted
    // ranges are stored but still four results, "0;0;0;0"; ranges beyond the last item are
    // dropped.
    for (int i = 0; i < subItems.size(); ++i) {
        if (i < ranges.size())
            storedRanges << convert->refConverToUnit(subItems.at(i), ranges.at(i));
        results << QStringLiteral("0");
    }
    // Set before qcReportOf builds the report from qc, so the report can take it over.
    qc.detectTime = QDateTime::currentDateTime();

    QSharedPointer<QCReport> report = ResultInterface::qcReportOf(qc);
    report->subItemName = subItems.join(QLatin1Char(';'));
    report->detectResult = text;
    report->referenceRange = storedRanges.join(QLatin1Char(';'));
    report->QCResult = results.join(QLatin1Char(';'));
    report->qualityControlDetectExperimentResult = false;

    const QSqlError e = qx::dao::insert(report);
    if (e.type() != QSqlError::NoError)
        LOG_INFO("main", QStringLiteral("saveQCErrorResult: insert QCReport failed: ") + e.text());

    // Done also after a failed insert. qcRanges now holds the converted ranges, so another call on
    // the same qcVar would convert them a second time.
    qc.subItemNames = report->subItemName;
    qc.detectResults = report->detectResult;
    qc.qcRanges = report->referenceRange;
    qc.qcPassed = false;
    ResultInterface::trimQCReports();
    CsvFile::getInstance()->saveQCCsvInThread();
}

void TestErrorWidget::slotPullCard()
{
    // A pulled card changes nothing here: Finish looks at the card status.
}

void TestErrorWidget::on_pushButton_Finish_clicked()
{
    TestVarSingleton* state = TestVarSingleton::getInstance();
    // Any status but 0 keeps the user here, so a card that was put aside with status 2 blocks
    // Finish as well as a new one with status 1.
    if (state->cardStatus != 0) {
        DialogSingleton::getInstance()->showOkDlg(QCoreApplication::translate("QObject", "请拔出无效的检测卡"),
                                                  BaseDialog::WarningType, true, true);
        return;
    }
    // Chooses only the page. testMode and the run's data must not be changed here, because
    // hideEvent still needs them during the switch.
    switch (state->testMode) {
    case 0:
        emit sigSwithPage(InsertCardPage, QVariant());
        break;
    case 1:
        emit sigSwithPage(QCResultPage, QVariant());
        break;
    default:
        emit sigSwithPage(DailyMaintenancePage, QVariant());
        break;
    }
}

// Resets only the data of the mode that ran; a self-check leaves both the sample and the QC data
// alone.
void TestErrorWidget::hideEvent(QHideEvent* event)
{
    LOG_INFO("main", QStringLiteral("TestErrorWidget::hideEvent "));
    TestVarSingleton* state = TestVarSingleton::getInstance();
    if (state->testMode == 0) {
        // Copied before init() clears the sample, as both the stored value and the next number are
        // made from it.
        const QString pid = state->sampleVar.pid;
        // The next proposal comes from pid below; a lost write only lets a
        // later start continue after an older ID. The next page waits for
        // it: the file alone is flushed, not all storage.
        (void)Config::writeIniPara(QStringLiteral("Personalise"), {QStringLiteral("PreviousPid")}, {pid},
                                   AppPaths::settingsFile(), Config::IniFlush::FileOnly);
        state->sampleVar.init();
        state->sampleVar.pid = Config::pidAutoNumber(pid, 1);
    } else if (state->testMode == 1) {
        state->qcVar.init();
    }
    // Comes last, after the reset, so the device state is worked out from the cleared run data and
    // not from those of the failed run.
    ErrorCodeInterface::updateDevState();
    BaseWidget::hideEvent(event);
}
