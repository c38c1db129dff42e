// The test-error page (and its QC twin): what it shows for a code or a
// blood-typing description, the error report it stores by run mode (test
// report, QC report, nothing for a self-check), device faults of codes with
// a "." (only the reported code is affected), the hand-over of the stored
// report, unknown and empty codes, Finish with and without a card, and the
// test state prepared for the next run when the page is left.

#include "TestSupport.h"

#include "log/Log.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "Database/DeviceSelfCheckReport.h"
#include "Database/FaultInfoTable.h"
#include "Database/QCReport.h"
#include "Database/ReferenceRangeTable.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Global/testvarsingleton.h"
#include "Lis/listhread.h"
#include "Plexa/Thread/plexathreadctrl.h"
#include "TestDatabase.h"
#include "TestKeys.h"
#include "Util/file/csvfile.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/QC/qctesterrorwidget.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/testerrorwidget.h"

#include <QDirIterator>
#include <QLabel>
#include <QSignalSpy>
#include <QThreadPool>

namespace {

TestVarSingleton* state() { return TestVarSingleton::getInstance(); }

template <class T> QList<QSharedPointer<T>> rowsOf(const QString& order)
{
    QList<QSharedPointer<T>> rows;
    qx::dao::fetch_by_query(qx::QxSqlQuery(order), rows);
    return rows;
}

QStringList openFaults()
{
    QList<QSharedPointer<FaultInfoTable>> rows;
    qx::QxSqlQuery q("WHERE isSolve = :s ORDER BY fault_id");
    q.bind(":s", false);
    qx::dao::fetch_by_query(q, rows);
    QStringList codes;
    for (const auto& f : rows)
        codes << f->faultCode + "/" + QString::number(int(f->checkType)) + "/" + f->faultDesc;
    return codes;
}

QStringList csvFiles(const QString& folder)
{
    QThreadPool::globalInstance()->waitForDone();
    QStringList files;
    QDirIterator it(AppPaths::appPath(folder), {"*.csv"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QFileInfo(it.next()).fileName();
    return files;
}

// A coagulation patient test as the pages before leave it.
void patientTest(const QString& panel = "aPTT/PT/FIB/TT")
{
    SampleTestVar& s = state()->sampleVar;
    s.init();
    s.pid = "P0007";
    s.sampleType = "血浆";
    s.animalName = "Rex";
    s.animalSexual = "雄性";
    s.animalAge = "3岁";
    s.animalType = ANIMAL_DOG;
    s.testStartDT = QDateTime(QDate(2026, 4, 1), QTime(10, 0, 0));
    s.itemName = panel;
    s.itemShortName = "凝血四项";
    s.cardLot = "1041XX0001";
    s.cardCode = "CODE";
    s.cardType = 1;
    s.cardInfo.cardType = 1;
    s.cardInfo.itemName = "APTT-PT-FIB-TT1-TT2";
    s.cardInfo.platformCodeStr = "10";
    s.cardInfo.sampleTypeStr = "血浆";
    s.cardInfo.startDate = "20260105";
    s.cardInfo.endDate = "20270105";
    s.isExpired = true;
    s.daysOfExpired = 2;
    state()->testMode = 0;
}

void bloodTest()
{
    SampleTestVar& s = state()->sampleVar;
    s.init();
    s.pid = "B0003";
    s.animalType = ANIMAL_DOG;
    s.testStartDT = QDateTime(QDate(2026, 4, 1), QTime(11, 30, 0));
    s.itemName = "血型检测";
    s.itemShortName = "血型检测";
    s.cardLot = "2011AB0101";
    s.cardCode = "XYZ";
    s.cardType = 2;
    s.cardInfo.cardType = 2;
    s.cardInfo.bloodTypeProject = BloodProjectDog;
    s.cardInfo.itemName = "BloodType";
    s.cardInfo.platformCodeStr = "20";
    s.cardInfo.sampleTypeStr = "抗凝全血";
    s.cardInfo.startDate = "20260101";
    s.cardInfo.endDate = "20270101";
    state()->testMode = 0;
}

void qcRun(const QString& panel = "aPTT/PT/FIB/TT")
{
    QCTestVar& q = state()->qcVar;
    q.init();
    q.qcProject = panel;
    q.qcItemName = "凝血四项";
    q.qcLotNumber = "QC2026";
    q.qcLevel = 2;
    q.cardLot = "1041XX0002";
    q.cardCode = "QCODE";
    q.qcRanges = "20.0~30.0;10.0~14.0;200~400;15.0~21.0;";
    q.detectTime = QDateTime(QDate(2025, 1, 1), QTime(8, 0));
    state()->testMode = 1;
}

QString text(QWidget* page, const char* label) { return page->findChild<QLabel*>(label)->text(); }

} // namespace

class TestTestErrorPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        spdlog_init();
        QVERIFY(tqtest::provisionTestKeys());
        m_window.resize(800, 1280);
        DialogSingleton::getInstance()->init(&m_window);
        m_page = new TestErrorWidget(&m_window);
        m_qcPage = new QCTestErrorWidget(&m_window);
        m_page->hide();
        m_qcPage->hide();
        m_window.show();
        LisThread::getInstance()->setObserver([this](const LisThread::Reports& r, bool manual) {
            for (const auto& report : r)
                m_lis << QString("%1/%2").arg(report ? report->id : -1).arg(manual);
        });
        PlexaThreadCtrl::getInstance()->setObserver([this](const PlexaThreadCtrl::Reports& r) {
            for (const auto& report : r)
                m_plexa << (report ? report->id : -1);
        });
        // Every modal box is read and closed as it comes up.
        connect(&m_dismiss, &QTimer::timeout, this, [this] {
            auto* ok = qobject_cast<OKInformationDialog*>(
                DialogSingleton::getInstance()->getDialog(DialogSingleton::OkDlg));
            if (ok && ok->isVisible()) {
                m_messages << ok->message();
                DialogSingleton::getInstance()->hideDlg();
            }
        });
        m_dismiss.start(20);
    }
    void cleanupTestCase()
    {
        LisThread::getInstance()->setObserver({});
        PlexaThreadCtrl::getInstance()->setObserver({});
        spdlog_deinit();
    }

    void init()
    {
        QDir(AppPaths::appPath("csvFile")).removeRecursively();
        QDir(AppPaths::appPath("qcCsvFile")).removeRecursively();
        QFile::remove(tqtest::databaseFolder() + "/TQ310.db");
        m_db = std::make_unique<tqtest::TestDatabase>();
        QCOMPARE(qx::dao::create_table<TestReport>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<QCReport>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<DeviceSelfCheckReport>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<FaultInfoTable>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<ReferenceRangeTable>().type(), QSqlError::NoError);
        CsvFile::getInstance()->initCsvPath();
        QFile::remove(AppPaths::settingsFile());
        state()->cardStatus = 0;
        state()->devState = 2;
        m_lis.clear();
        m_plexa.clear();
        m_messages.clear();
    }
    void cleanup()
    {
        m_page->hide();
        m_qcPage->hide();
        QThreadPool::globalInstance()->waitForDone();
        m_db.reset();
    }

    // A code of the table in a patient test: the code line, the message,
    // the outcome line, the stored error report handed to the LIS, the
    // run's raw-data file; a code with "." is also a test fault and the
    // device reads fault while it is open.
    void patientCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("fault");
        QTest::newRow("E006") << "E006" << "样本量不足" << false;
        QTest::newRow("E003.1") << "E003.1" << "泵组件实时电压异常" << true;
        QTest::newRow("E021") << "E021" << "测试流道初始压力异常" << false;
    }
    void patientCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(bool, fault);
        patientTest();
        m_page->pageParam = code;
        m_page->show();

        QCOMPARE(text(m_page, "label_error"), "错误代码:  " + code);
        QCOMPARE(m_page->findChild<QLabel*>("label_error")->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(text(m_page, "label_information"), message);
        QCOMPARE(state()->sampleVar.resultList, QStringList{code + ":" + message});
        QVERIFY(state()->sampleVar.testEndDT.isValid());

        const auto reports = rowsOf<TestReport>("ORDER BY id");
        QCOMPARE(reports.size(), 1);
        const TestReport& r = *reports.first();
        QCOMPARE(r.pid, QStringLiteral("P0007"));
        QCOMPARE(r.animalType, QStringLiteral("Dog"));
        QCOMPARE(r.sampleType, QStringLiteral("血浆"));
        QCOMPARE(r.testStartDT, QDateTime(QDate(2026, 4, 1), QTime(10, 0, 0)));
        QCOMPARE(r.testEndDT, state()->sampleVar.testEndDT);
        QCOMPARE(r.Lot, QStringLiteral("1041XX0001"));
        QCOMPARE(r.cardCode, QStringLiteral("CODE"));
        QCOMPARE(r.itemName, QStringLiteral("aPTT/PT/FIB/TT"));
        QCOMPARE(r.itemShortName, QStringLiteral("凝血四项"));
        QCOMPARE(r.userName, QStringLiteral("Admin"));
        QVERIFY(r.visible);
        QCOMPARE(r.animalName, QStringLiteral("Rex"));
        QCOMPARE(r.animalSexual, QStringLiteral("雄性"));
        QCOMPARE(r.animalAge, QStringLiteral("3岁"));
        QCOMPARE(r.productionDate, QDateTime(QDate(2026, 1, 5), QTime(0, 0)));
        QCOMPARE(r.effectiveDate, QDateTime(QDate(2027, 1, 5), QTime(0, 0)));
        QCOMPARE(r.QRCodeInformation, QStringLiteral("10#血浆"));
        QCOMPARE(r.detectCardType, QStringLiteral("APTT-PT-FIB-TT1-TT2"));
        QCOMPARE(r.testCardType, 1);
        QCOMPARE(r.subItemName, QStringLiteral("aPTT;PT;FIB;TT"));
        QCOMPARE(r.testResult, code + ":" + message); // the code stays with the failed run
        QVERIFY(r.referenceRange.isEmpty() && r.sliderValue.isEmpty());
        QVERIFY(!r.isSendPlexa && !r.isSendCloud && !r.isSendLis && !r.isImport);
        QVERIFY(!r.isValid);
        QVERIFY(r.isError);
        QVERIFY(r.isExpired);
        QCOMPARE(r.daysOfExpired, 2);
        QVERIFY(rowsOf<QCReport>("ORDER BY id").isEmpty());

        QCOMPARE(m_lis, QStringList{QString("%1/0").arg(r.id)});
        QVERIFY(m_plexa.isEmpty()); // invalid results go to the hub only when asked
        QCOMPARE(csvFiles("csvFile").size(), 1);

        const auto runs = rowsOf<DeviceSelfCheckReport>("ORDER BY check_id");
        if (fault) {
            QCOMPARE(openFaults(), QStringList{code + "/2/" + message});
            QCOMPARE(runs.size(), 1);
            QCOMPARE(int(runs.first()->checkType), int(DeviceSelfCheckReport::TestSelfCheck));
            QCOMPARE(runs.first()->selfCheckDetail, code + ":" + message + ";");
            QCOMPARE(state()->devState.load(), 3);
        } else {
            QVERIFY(openFaults().isEmpty());
            QVERIFY(runs.isEmpty());
        }
        m_page->hide();
        QCOMPARE(state()->devState.load(), fault ? 3 : 1);
    }

    void invalidResultsGoToTheHubWhenAsked()
    {
        tqtest::writeIni("Plexa", {"bIsUploadInvalid"}, {true}, AppPaths::settingsFile());
        patientTest();
        m_page->pageParam = QStringLiteral("E007");
        m_page->show();
        const auto reports = rowsOf<TestReport>("ORDER BY id");
        QCOMPARE(reports.size(), 1);
        QCOMPARE(m_plexa, QList<long>{reports.first()->id});
        QCOMPARE(m_lis.size(), 1);
    }

    // A report that could not be stored has no id: nothing is handed on;
    // the run's raw data is still written.
    void failedInsertHandsNothingOn()
    {
        QVERIFY(tqtest::execSql(m_db->file(), {"DROP TABLE TestReport",
                                               "CREATE TABLE TestReport (id INTEGER PRIMARY KEY, "
                                               "onlyColumn TEXT NOT NULL)"}));
        tqtest::writeIni("Plexa", {"bIsUploadInvalid"}, {true}, AppPaths::settingsFile());
        patientTest();
        m_page->pageParam = QStringLiteral("E006");
        m_page->show();
        QCOMPARE(text(m_page, "label_information"), QStringLiteral("样本量不足"));
        QVERIFY(m_lis.isEmpty());
        QVERIFY(m_plexa.isEmpty());
        QCOMPARE(csvFiles("csvFile").size(), 1);
    }

    // A later fault of the same kind leaves the earlier one open; the same
    // code again is not recorded twice.
    void testFaultsStayOpenSideBySide()
    {
        patientTest();
        m_page->pageParam = QStringLiteral("E003.1");
        m_page->show();
        m_page->hide();
        patientTest();
        m_page->pageParam = QStringLiteral("E003.2");
        m_page->show();
        m_page->hide();
        QCOMPARE(openFaults(), (QStringList{"E003.1/2/泵组件实时电压异常", "E003.2/2/光学组件实时采样异常"}));
        patientTest();
        m_page->pageParam = QStringLiteral("E003.1");
        m_page->show();
        m_page->hide();
        QCOMPARE(openFaults().size(), 2);
        QCOMPARE(rowsOf<DeviceSelfCheckReport>("ORDER BY check_id").size(), 3);
        QCOMPARE(state()->devState.load(), 3);
    }

    // A self-check's error: shown and recorded as a fault, nothing stored as
    // a result; Finish leads back to daily maintenance.
    void selfCheckFaultCode()
    {
        state()->testMode = 2;
        QSignalSpy spy(m_qcPage, &BaseWidget::sigSwithPage);
        m_qcPage->pageParam = QStringLiteral("E003.2");
        m_qcPage->show();
        QCOMPARE(text(m_qcPage, "label_error"), QStringLiteral("错误代码:  E003.2"));
        QCOMPARE(text(m_qcPage, "label_information"), QStringLiteral("光学组件实时采样异常"));
        QCOMPARE(openFaults(), QStringList{"E003.2/2/光学组件实时采样异常"});
        QVERIFY(rowsOf<TestReport>("ORDER BY id").isEmpty());
        QVERIFY(rowsOf<QCReport>("ORDER BY id").isEmpty());
        QVERIFY(m_lis.isEmpty());
        QTest::mouseClick(m_qcPage->findChild<IconButton*>("pushButton_Finish"), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 19);
        QVERIFY(!spy.at(0).at(1).isValid());
    }

    // A QC run pulled out: a QC error record with one "0" per item and the
    // ranges in the stored unit, copied back into the run; Finish leads to
    // the QC results; leaving resets the QC record but keeps its time.
    void qcRunPulledOut()
    {
        tqtest::writeIni("Personalise", {"FibUnit", "FibUnitCoef"}, {"mg/dL", 100}, AppPaths::settingsFile());
        qcRun();
        QSignalSpy spy(m_qcPage, &BaseWidget::sigSwithPage);
        m_qcPage->pageParam = QStringLiteral("E015");
        m_qcPage->show();
        QCOMPARE(text(m_qcPage, "label_information"), QStringLiteral("仪器测试过程中检测卡被拔出"));
        const auto rows = rowsOf<QCReport>("ORDER BY id");
        QCOMPARE(rows.size(), 1);
        const QCReport& r = *rows.first();
        QCOMPARE(r.qualityControlDetectProject, QStringLiteral("aPTT/PT/FIB/TT 凝血四项"));
        QCOMPARE(r.qualityControlDetectProjectShortName, QStringLiteral("凝血四项"));
        QCOMPARE(r.qualityControlLotNumber, QStringLiteral("QC2026"));
        QCOMPARE(r.qualityControlLevel, 2);
        QCOMPARE(r.qualityControlCode, QStringLiteral("QC2026"));
        QCOMPARE(r.qualityControlCardLotNumber, QStringLiteral("1041XX0002"));
        QCOMPARE(r.qualityControlCardCode, QStringLiteral("QCODE"));
        QCOMPARE(r.qualityControlDetectTime, state()->qcVar.detectTime);
        QVERIFY(qAbs(r.qualityControlDetectTime.secsTo(QDateTime::currentDateTime())) < 60);
        QCOMPARE(r.subItemName, QStringLiteral("aPTT;PT;FIB;TT"));
        QCOMPARE(r.detectResult, QStringLiteral("E015:仪器测试过程中检测卡被拔出"));
        // FIB shown in mg/dL at 100 per g/L goes back to g/L.
        QCOMPARE(r.referenceRange, QStringLiteral("20.0~30.0;10.0~14.0;2.00~4.00;15.0~21.0"));
        QCOMPARE(r.QCResult, QStringLiteral("0;0;0;0"));
        QVERIFY(!r.qualityControlDetectExperimentResult);
        QVERIFY(r.visible);
        QCOMPARE(state()->qcVar.subItemNames, r.subItemName);
        QCOMPARE(state()->qcVar.detectResults, r.detectResult);
        QCOMPARE(state()->qcVar.qcRanges, r.referenceRange);
        QVERIFY(!state()->qcVar.qcPassed);
        QVERIFY(rowsOf<TestReport>("ORDER BY id").isEmpty());
        QVERIFY(openFaults().isEmpty());
        QCOMPARE(csvFiles("qcCsvFile").size(), 1);

        QTest::mouseClick(m_qcPage->findChild<IconButton*>("pushButton_Finish"), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 21);
        const QDateTime detected = state()->qcVar.detectTime;
        m_qcPage->hide();
        const QCTestVar& q = state()->qcVar;
        QVERIFY(q.qcProject.isEmpty() && q.qcItemName.isEmpty() && q.qcLotNumber.isEmpty() && q.cardLot.isEmpty()
                && q.cardCode.isEmpty() && q.subItemNames.isEmpty() && q.detectResults.isEmpty()
                && q.qcRanges.isEmpty());
        QCOMPARE(q.qcLevel, 1);
        QVERIFY(!q.qcPassed);
        QCOMPARE(q.detectTime, detected);
    }

    // An empty part between two "/" stays in a test report's sub-items and
    // is dropped from a QC record's.
    void emptyItemPart()
    {
        patientTest("aPTT//PT");
        m_page->pageParam = QStringLiteral("E019");
        m_page->show();
        m_page->hide();
        QCOMPARE(rowsOf<TestReport>("ORDER BY id").first()->subItemName, QStringLiteral("aPTT;;PT"));

        qcRun("aPTT//PT");
        state()->qcVar.qcRanges = "20.0~30.0;10.0~14.0;";
        m_qcPage->pageParam = QStringLiteral("E020");
        m_qcPage->show();
        const auto qc = rowsOf<QCReport>("ORDER BY id");
        QCOMPARE(qc.size(), 1);
        QCOMPARE(qc.first()->subItemName, QStringLiteral("aPTT;PT"));
        QCOMPARE(qc.first()->QCResult, QStringLiteral("0;0"));
        QCOMPARE(qc.first()->referenceRange, QStringLiteral("20.0~30.0;10.0~14.0"));
    }

    // A blood-typing failure text: shown without a code, stored with the
    // start time as its end, no fault.
    void bloodTypingDescription()
    {
        patientTest();
        m_page->pageParam = QStringLiteral("E006"); // an earlier run's texts
        m_page->show();
        m_page->hide();
        bloodTest();
        QVariantMap param;
        param.insert("description", QStringLiteral("血型检测拍照失败"));
        m_page->pageParam = param;
        m_page->show();
        QCOMPARE(text(m_page, "label_error"), QString());
        QCOMPARE(text(m_page, "label_information"), QStringLiteral("血型检测拍照失败"));
        QCOMPARE(state()->sampleVar.resultList, QStringList{"血型检测拍照失败"});
        const auto reports = rowsOf<TestReport>("ORDER BY id");
        QCOMPARE(reports.size(), 2);
        const TestReport& r = *reports.last();
        QCOMPARE(r.testResult, QStringLiteral("血型检测拍照失败"));
        QCOMPARE(r.testStartDT, QDateTime(QDate(2026, 4, 1), QTime(11, 30, 0)));
        QCOMPARE(r.testEndDT, r.testStartDT);
        QCOMPARE(r.testCardType, 2);
        QCOMPARE(r.subItemName, QStringLiteral("血型检测"));
        QCOMPARE(r.QRCodeInformation, QStringLiteral("20#抗凝全血"));
        QVERIFY(r.isError && !r.isValid);
        QVERIFY(openFaults().isEmpty());
    }

    // Codes the table does not know, and an empty one, still end a failed
    // run: stored with a general text, a "." code recorded as a fault; the
    // labels never keep the previous run's message.
    void unknownOrEmptyCode_data()
    {
        QTest::addColumn<QVariant>("param");
        QTest::addColumn<QString>("codeLine");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QStringList>("faults");
        QTest::newRow("unknown") << QVariant("E099") << "错误代码:  E099" << "E099:未知错误" << QStringList();
        QTest::newRow("unknown fault") << QVariant("E003.9") << "错误代码:  E003.9" << "E003.9:未知错误"
                                       << QStringList{"E003.9/2/未知错误"};
        QTest::newRow("empty") << QVariant(QString()) << "错误代码:  " << "未知错误" << QStringList();
        QTest::newRow("blank") << QVariant(" ") << "错误代码:  " << "未知错误" << QStringList();
        QVariantMap description;
        description.insert("description", "光源异常");
        // A description outside a blood-typing test reads as an empty code.
        QTest::newRow("description, coagulation card") << QVariant(description) << "错误代码:  " << "未知错误"
                                                       << QStringList();
    }
    void unknownOrEmptyCode()
    {
        QFETCH(QVariant, param);
        QFETCH(QString, codeLine);
        QFETCH(QString, outcome);
        QFETCH(QStringList, faults);
        patientTest();
        m_page->pageParam = QStringLiteral("E006");
        m_page->show();
        m_page->hide();
        QThreadPool::globalInstance()->waitForDone();
        QDir(AppPaths::appPath("csvFile")).removeRecursively();
        CsvFile::getInstance()->initCsvPath();
        patientTest();
        m_page->pageParam = param;
        m_page->show();
        QCOMPARE(text(m_page, "label_error"), codeLine);
        QCOMPARE(text(m_page, "label_information"), QStringLiteral("未知错误"));
        QCOMPARE(state()->sampleVar.resultList, QStringList{outcome});
        const auto reports = rowsOf<TestReport>("ORDER BY id");
        QCOMPARE(reports.size(), 2);
        QCOMPARE(reports.last()->testResult, outcome);
        QVERIFY(reports.last()->isError);
        QCOMPARE(m_lis.size(), 2);
        QCOMPARE(csvFiles("csvFile").size(), 1);
        QCOMPARE(openFaults(), faults);
    }

    // Finish with the card still in asks for it and stays; once it is out
    // Finish leaves for the insert-card page.
    void finishWaitsForTheCard()
    {
        patientTest();
        QSignalSpy spy(m_page, &BaseWidget::sigSwithPage);
        m_page->pageParam = QStringLiteral("E014");
        m_page->show();
        state()->cardStatus = 1;
        QTest::mouseClick(m_page->findChild<IconButton*>("pushButton_Finish"), Qt::LeftButton);
        QCOMPARE(m_messages, QStringList{"请拔出无效的检测卡"});
        QCOMPARE(spy.count(), 0);
        state()->cardStatus = 0;
        QTest::mouseClick(m_page->findChild<IconButton*>("pushButton_Finish"), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 0);
        QVERIFY(!spy.at(0).at(1).isValid());
    }

    // Leaving after a patient test keeps the failed test's sample ID as the
    // previous one and proposes the next; the next page does not wait for
    // a flush of all storage.
    void leavingProposesTheNextId()
    {
        patientTest();
        m_page->pageParam = QStringLiteral("E013");
        m_page->show();
        QCOMPARE(state()->sampleVar.pid, QStringLiteral("P0007"));
        // The failed test's record file is flushed by its own task, not here.
        QThreadPool::globalInstance()->waitForDone();
        tqtest::ToolCalls::clear();
        m_page->hide();
        QCOMPARE(tqtest::ToolCalls::of("sync").size(), 0);
        QCOMPARE(Config::readIniPara("Personalise", "PreviousPid", QString(), AppPaths::settingsFile()),
                 QStringLiteral("P0007"));
        QCOMPARE(state()->sampleVar.pid, QStringLiteral("P0008"));
        QVERIFY(state()->sampleVar.itemName.isEmpty());
        QVERIFY(state()->sampleVar.resultList.isEmpty());
        QCOMPARE(state()->sampleVar.cardType, 0);
        QCOMPARE(state()->devState.load(), 1);

        // Manual numbering: nothing is proposed.
        tqtest::writeIni("Personalise", {"PidNumberType"}, {1}, AppPaths::settingsFile());
        patientTest();
        m_page->pageParam = QStringLiteral("E013");
        m_page->show();
        m_page->hide();
        QVERIFY(state()->sampleVar.pid.isEmpty());
    }

private:
    QWidget m_window;
    TestErrorWidget* m_page = nullptr;
    QCTestErrorWidget* m_qcPage = nullptr;
    std::unique_ptr<tqtest::TestDatabase> m_db;
    QStringList m_lis;
    QList<long> m_plexa;
    QStringList m_messages;
    QTimer m_dismiss;
};

TQ_TEST_MAIN(TestTestErrorPage)
#include "tst_testerrorpage.moc"
