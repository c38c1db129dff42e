// The start of a QC run: the QC insert-card page (a new insertion only,
// cancel with its question) and the QC card-check page: blood-typing and
// mismatched cards refused, the expiry (the end date itself is good), the
// newer stored code of the lot, the item grouping, the QC run record, the
// QC settings page after the board's check, and a pull.

#include "../ui_cardcheck/cardcheckfixture.h"
#include "qcpagehost.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/QRCodeTable.h"
#include "Database/qx/QxOrm.h"
#include "ElecBox/boardtiming.h"
#include "QueueMarks.h"
#include "SingletonThreads/Camera/qrcodesingleton.h"
#include "SingletonThreads/Card/checkcardthread.h"
#include "TestDatabase.h"
#include "Widget/QC/qccardinfocheckwidget.h"
#include "Widget/QC/qctestinsertcardwidget.h"
#include "log/Log.h"

#include <QMovie>

using cardtest::coagCode;
using qctest::Boxes;

namespace {

const QString kE004 = QStringLiteral("E004:二维码解析错误\n 请拔卡重试或更换检测卡");
const QString kE008 = QStringLiteral("E008:检测卡已过期\n 请更换有效期内的检测卡");
const QString kBlood = QStringLiteral("暂不支持血型质控，请更换凝血检测卡");

// Made 10 Sep 2025 with six months: end date 10 March 2026.
const QDate kMade(2025, 9, 10);
const QDate kEndDate(2026, 3, 10);

// A two-item card (aPTT and PT), a panel the analysis calculates.
QString twoItems(const QString& params = "100101", const QString& ids = QString())
{
    return coagCode("04", 5, kMade, 6, "1", params, ids);
}

CheckCardThread* worker() { return CheckCardThread::getInstance(); }
QRCodeSingleton* camera() { return QRCodeSingleton::getInstance(); }
TestVarSingleton* state() { return TestVarSingleton::getInstance(); }
QCTestVar& qc() { return TestVarSingleton::getInstance()->qcVar; }

// The QC card-check page with the camera scan left out: the test hands the
// codes in itself.
class CheckPage : public QCCardInfoCheckWidget
{
public:
    using QCCardInfoCheckWidget::QCCardInfoCheckWidget;
    void startScanCode() override {}
};

void setEdition(const QString& configType = QString())
{
    tqtest::writeIni("AreaConfig", {"VarnelEdition", "ConfigType"}, {false, configType}, AppPaths::settingsFile());
}

void storeCode(const QString& lot, const QDate& made, const QString& code)
{
    auto row = QSharedPointer<QRCodeTable>::create();
    row->cardLot = lot;
    row->produdctionDate = made;
    row->effectivenDate = made.addMonths(6);
    row->qrCode = code;
    QCOMPARE(qx::dao::insert(row).type(), QSqlError::NoError);
}

} // namespace

class TestQCCardCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        spdlog_init();
        m_insert = new QCTestInsertCardWidget(&m_host);
        m_check = new CheckPage(&m_host);
        m_home = new BaseWidget(&m_host);
        m_settings = new BaseWidget(&m_host);
        m_host.add(BaseWidget::QCTestInsertCardPage, m_insert);
        m_host.add(BaseWidget::QCCardInfoCheckPage, m_check);
        m_host.add(BaseWidget::QCResultPage, m_home);
        m_host.add(BaseWidget::QCInputInformationPage, m_settings);
        m_host.show();
        cardtest::setThresholds(1000, 3000, 500);
    }
    void cleanupTestCase()
    {
        worker()->stopCheck();
        worker()->wait();
        BoardTiming::setSleeper({});
        CardInfoCheckWidget::setClock({});
        spdlog_deinit();
    }
    void init()
    {
        m_scale = std::make_unique<tqtest::TimingScale>(0.04);
        BoardTiming::setSleeper([](unsigned) { QThread::msleep(50); });
        QFile::remove(tqtest::databaseFolder() + "/TQ310.db");
        m_db = std::make_unique<tqtest::TestDatabase>();
        QCOMPARE(qx::dao::create_table<QRCodeTable>().type(), QSqlError::NoError);
        setEdition();
        CardInfoCheckWidget::setClock([] { return kEndDate; });
        state()->cardStatus = 1;
        state()->testMode = 0;
        qc().init();
        qc().cardLot = "untouched";
        qc().qcLotNumber = "QC-LOT";
        state()->sampleVar = SampleTestVar();
        m_host.reset();
    }
    void cleanup()
    {
        m_host.reset();
        worker()->stopCheck();
        QVERIFY(worker()->wait(5000));
        BoardTiming::setSleeper({});
        m_db.reset();
        m_scale.reset();
    }

    // ------------------------------------------------- insert-card page

    // Only a new insertion while the page shows moves on; a card already
    // in the slot does not.
    void insertionMovesOn()
    {
        emit qctest::board()->sigInsertCard();
        QVERIFY(m_host.requests.isEmpty());
        m_host.switchTo(BaseWidget::QCTestInsertCardPage);
        QCOMPARE(m_insert->movie()->state(), QMovie::Running);
        // Card status 1 from init: no poll takes it up. Past the time a poll
        // as the patient insert page's would have come twice:
        QVERIFY(tqtest::passTimers(qApp, 2 * int(BoardTiming::scaled(1000)) + 20));
        QVERIFY(m_host.requests.isEmpty());
        emit qctest::board()->sigInsertCard();
        QCOMPARE(m_host.pages(), QList<int>{BaseWidget::QCCardInfoCheckPage});
        QCOMPARE(m_insert->movie()->state(), QMovie::NotRunning);
    }

    void cancelAsks_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("OK") << true << QList<int>{BaseWidget::QCResultPage};
        QTest::newRow("Cancel") << false << QList<int>{};
    }
    void cancelAsks()
    {
        QFETCH(bool, answer);
        QFETCH(QList<int>, pages);
        m_host.switchTo(BaseWidget::QCTestInsertCardPage);
        Boxes boxes(answer);
        m_insert->findChild<QAbstractButton*>("pushButton_cancel")->click();
        QCOMPARE(boxes.questions, QStringList{"确定要取消检测吗？"});
        QCOMPARE(m_host.pages(), pages);
    }

    // --------------------------------------------------- card check

    void refusedCards_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("configType");
        QTest::addColumn<QString>("message");
        QTest::newRow("blood typing, also with a wrong configuration")
            << cardtest::bloodCode(1, kMade, 6) + "_6000-01" << "001-6000-00" << kBlood;
        QTest::newRow("configuration id mismatch") << twoItems("100101", "6000-01") << "001-6000-00" << kE004;
        QTest::newRow("not a code") << "12345" << "" << kE004;
        QTest::newRow("self-check card") << coagCode("99", 0, kMade, 6) << ""
                                         << QStringLiteral("E005:此卡为自检卡，请插入检测卡");
        // Panels whose items have no equations: a QC run of them could only
        // end in an algorithm error.
        QTest::newRow("APTT card") << coagCode("00", 3, kMade, 6) << "" << kE004;
        QTest::newRow("PT card") << coagCode("01", 2, kMade, 6) << "" << kE004;
        QTest::newRow("TT card") << coagCode("03", 2, kMade, 6) << "" << kE004;
        QTest::newRow("APTT-PT-FIB-TT1 card") << coagCode("05", 9, kMade, 6) << "" << kE004;
        QTest::newRow("APTT-PT-FIB-TT2 card") << coagCode("06", 9, kMade, 6) << "" << kE004;
    }
    void refusedCards()
    {
        QFETCH(QString, code);
        QFETCH(QString, configType);
        QFETCH(QString, message);
        setEdition(configType);
        m_host.switchTo(BaseWidget::QCCardInfoCheckPage);
        Boxes boxes;
        emit camera()->sigSendCode(code);
        QTRY_COMPARE(boxes.messages, QStringList{message});
        QCOMPARE(state()->testMode, 0);
        QCOMPARE(qc().cardLot, QStringLiteral("untouched"));
        QVERIFY(!worker()->isRunning());
        QVERIFY(m_host.requests.isEmpty());
    }

    // The end date itself is good; the day after it the card is refused at
    // once, without a question.
    void expiry_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("end date is today") << kEndDate << true;
        QTest::newRow("end date was yesterday") << kEndDate.addDays(1) << false;
        QTest::newRow("long before") << QDate(2025, 10, 1) << true;
    }
    void expiry()
    {
        QFETCH(QDate, today);
        QFETCH(bool, accepted);
        CardInfoCheckWidget::setClock([today] { return today; });
        m_host.switchTo(BaseWidget::QCCardInfoCheckPage);
        Boxes boxes;
        emit camera()->sigSendCode(twoItems());
        if (!accepted)
            QTRY_COMPARE(boxes.messages, QStringList{kE008});
        QVERIFY(tqtest::passTimers(qApp, 30)); // the boxes polled again
        QVERIFY(boxes.questions.isEmpty());
        QCOMPARE(boxes.messages, accepted ? QStringList{} : QStringList{kE008});
        QCOMPARE(worker()->isChecking(), accepted);
        QCOMPARE(qc().cardLot, accepted ? twoItems().left(10) : QStringLiteral("untouched"));
    }
    // The QC run uses the newer stored code of the lot, as a patient test would.
    void newerStoredCodeOfTheLot()
    {
        const QString lot = twoItems().left(10);
        storeCode(lot, kMade.addDays(1), twoItems("200202"));
        storeCode(lot, kMade.addDays(-5), twoItems("300303"));
        m_host.switchTo(BaseWidget::QCCardInfoCheckPage);
        Boxes boxes;
        emit camera()->sigSendCode(twoItems());
        QVERIFY(boxes.messages.isEmpty());
        QCOMPARE(qc().cardCode, QStringLiteral("200202200202200202200202200202"));
        QCOMPARE(qc().cardInfo.rawCodeStr, twoItems("200202"));
        QVERIFY(worker()->isChecking());
    }

    // A good card fills the QC run record (lot and level left as they
    // were) and, after the board's check, opens the QC settings page.
    void recordAndSettingsPage_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<int>("params");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("group");
        QTest::newRow("four items") << "07" << 11 << "aPTT/PT/FIB/TT" << "凝血四项";
        QTest::newRow("two items") << "04" << 5 << "aPTT/PT" << "凝血二项";
        QTest::newRow("FIB") << "02" << 4 << "FIB" << "凝血一项";
        QTest::newRow("ACT") << "11" << 3 << "ACT" << "凝血一项";
    }
    void recordAndSettingsPage()
    {
        QFETCH(QString, project);
        QFETCH(int, params);
        QFETCH(QString, items);
        QFETCH(QString, group);
        const QString code = coagCode(project, params, kMade, 6, "3");
        m_host.switchTo(BaseWidget::QCCardInfoCheckPage);
        Boxes boxes;
        emit camera()->sigSendCode(code);
        QVERIFY(boxes.messages.isEmpty());
        QCOMPARE(state()->testMode, 1);
        QCOMPARE(qc().qcProject, items);
        QCOMPARE(qc().qcItemName, group);
        QCOMPARE(qc().cardLot, code.left(10));
        QCOMPARE(qc().cardCode, code.mid(10, code.size() - 18));
        QCOMPARE(qc().cardInfo.rawCodeStr, code);
        QCOMPARE(qc().qcLotNumber, QStringLiteral("QC-LOT"));
        QCOMPARE(state()->sampleVar.cardLot, QString());
        QVERIFY(worker()->isChecking());
        worker()->stopCheck();
        QVERIFY(worker()->wait(5000));
        m_check->slotCheckCardEnd(QString());
        QCOMPARE(m_host.pages(), QList<int>{BaseWidget::QCInputInformationPage});
        QCOMPARE(state()->cardStatus.load(), 3);
    }

    // Grouping by the count of "-".
    void groupingByDashes_data()
    {
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("group");
        QTest::newRow("3") << "APTT-PT-FIB-TT" << "aPTT/PT/FIB/TT" << "凝血四项";
        QTest::newRow("4") << "APTT-PT-FIB-TT1-TT2" << "aPTT/PT/FIB/TT" << "凝血四项";
        QTest::newRow("1") << "APTT-PT" << "aPTT/PT" << "凝血二项";
        QTest::newRow("0") << "TT" << "TT" << "凝血一项";
        QTest::newRow("2") << "A-B-C" << "A-B-C" << "凝血一项";
    }
    void groupingByDashes()
    {
        QFETCH(QString, itemName);
        QFETCH(QString, items);
        QFETCH(QString, group);
        TestCardQRcodeInfo info;
        info.cardType = 1;
        info.itemName = itemName;
        m_check->saveTestInfo(info);
        QCOMPARE(qc().qcProject, items);
        QCOMPARE(qc().qcItemName, group);
        QCOMPARE(state()->testMode, 1);
    }

    // A pull on the check page leads to the QC home page and closes the
    // message; a code while the page is hidden is ignored.
    void pullAndHiddenPage()
    {
        QVERIFY(!m_check->decodeString(twoItems()));
        QCOMPARE(qc().cardLot, QStringLiteral("untouched"));
        setEdition("001-6000-00");
        m_host.switchTo(BaseWidget::QCCardInfoCheckPage);
        QTimer::singleShot(50, [] { emit qctest::board()->sigPullCard(); });
        emit camera()->sigSendCode(twoItems("100101", "6000-01"));
        QTRY_COMPARE(m_host.pages(), QList<int>{BaseWidget::QCResultPage});
        QVERIFY(qctest::okBoxText().isEmpty());
        emit qctest::board()->sigPullCard();
        QCOMPARE(m_host.pages(), QList<int>{BaseWidget::QCResultPage});
    }

private:
    qctest::PageHost m_host;
    QCTestInsertCardWidget* m_insert = nullptr;
    CheckPage* m_check = nullptr;
    BaseWidget* m_home = nullptr;
    BaseWidget* m_settings = nullptr;
    std::unique_ptr<tqtest::TimingScale> m_scale;
    std::unique_ptr<tqtest::TestDatabase> m_db;
};

TQ_TEST_MAIN(TestQCCardCheck)
#include "tst_qccardcheck.moc"
