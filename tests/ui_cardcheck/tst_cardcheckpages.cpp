// The first two pages of a patient test: the insert-card page's card poll,
// and the card-check page: its form and ring, the code vetting (parse,
// configuration id, card kind, customer edition, a newer stored code of the
// lot, expiry with its question), what it records of the card, the end of
// the card check, a pulled card, and a hidden page that ignores the shared
// signals. The pages are built under a host window as the main window would;
// the camera service's and the worker's signals are emitted as they arrive.

#include "cardcheckfixture.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/QRCodeTable.h"
#include "Database/qx/QxOrm.h"
#include "ElecBox/boardtiming.h"
#include "QueueMarks.h"
#include "Global/testvarsingleton.h"
#include "LedBox/ledthreadctrl.h"
#include "SingletonThreads/Camera/qrcodesingleton.h"
#include "SingletonThreads/Card/checkcardthread.h"
#include "TestDatabase.h"
#include "Widget/Detect/cardinfocheckwidget.h"
#include "Widget/Detect/insertcardwidget.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Dialog/informationdialog.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/circularprogessbar.h"
#include "log/Log.h"

#include <QLabel>
#include <QMovie>
#include <QSignalSpy>

using cardtest::coagCode;
using cardtest::frame;

namespace {

const QString kE004 = QStringLiteral("E004:二维码解析错误\n 请拔卡重试或更换检测卡");
const QString kE005 = QStringLiteral("E005:此卡为自检卡，请插入检测卡");
const QString kE008 = QStringLiteral("E008:检测卡已过期\n 请更换有效期内的检测卡");
const QString kE013 = QStringLiteral("E013:此检测卡已使用或流道压力异常\n 请拔卡重试或更换检测卡");

// Made 10 Sep 2025, six months: end date 10 March 2026, last valid day 9 March.
const QDate kMade(2025, 9, 10);
const QDate kValidDay(2026, 3, 9);

// A two-item card (aPTT and PT), a panel the analysis calculates.
QString twoItems(const QString& params = "100101", const QString& ids = QString())
{
    return coagCode("04", 5, kMade, 6, "1", params, ids);
}

CheckCardThread* worker() { return CheckCardThread::getInstance(); }
QRCodeSingleton* camera() { return QRCodeSingleton::getInstance(); }
TestVarSingleton* state() { return TestVarSingleton::getInstance(); }
SampleTestVar& sample() { return TestVarSingleton::getInstance()->sampleVar; }

// The card-check page with the camera scan replaced by a count (the test
// hands the codes in itself), unless the real scan is asked for.
class CheckPage : public CardInfoCheckWidget
{
public:
    using CardInfoCheckWidget::CardInfoCheckWidget;
    using CardInfoCheckWidget::setCircleProgressBar;
    void startScanCode() override
    {
        ++scans;
        if (realScan)
            CardInfoCheckWidget::startScanCode();
    }
    int scans = 0;
    bool realScan = false;
};

// Watches the shared boxes: a message box is read and closed (as the next
// page switch would), a question is read and answered.
class Boxes : public QObject
{
public:
    explicit Boxes(bool answerOk = true) : m_answerOk(answerOk)
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto* ok = qobject_cast<OKInformationDialog*>(DialogSingleton::getInstance()->getDialog(DialogSingleton::OkDlg));
            if (ok && ok->isVisible()) {
                messages << ok->message();
                DialogSingleton::getInstance()->hideDlg();
            }
            auto* q = qobject_cast<InformationDialog*>(DialogSingleton::getInstance()->getDialog(DialogSingleton::InfoDlg));
            if (q && q->isVisible()) {
                questions << q->message();
                if (auto* b = q->findChild<QAbstractButton*>(m_answerOk ? "pushButton_OK" : "pushButton_Cancel"))
                    b->click();
            }
        });
        m_poll.start(10);
    }
    QStringList messages;
    QStringList questions;

private:
    bool m_answerOk;
    QTimer m_poll;
};

void setEdition(bool customer, const QString& configType = QString())
{
    tqtest::writeIni("AreaConfig", {"VarnelEdition", "ConfigType"}, {customer, configType}, AppPaths::settingsFile());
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

int countIn(const QString& text, const QString& part) { return text.count(part); }

} // namespace

class TestCardCheckPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        spdlog_init();
        m_window.resize(800, 1280);
        DialogSingleton::getInstance()->init(&m_window);
        m_check = new CheckPage(&m_window);
        m_insert = new InsertCardWidget(&m_window);
        m_check->hide();
        m_insert->hide();
        m_window.show();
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
        // The worker polls in real 50-ms steps: no check of a test times out.
        BoardTiming::setSleeper([](unsigned) { QThread::msleep(50); });
        QFile::remove(tqtest::databaseFolder() + "/TQ310.db");
        m_db = std::make_unique<tqtest::TestDatabase>();
        QCOMPARE(qx::dao::create_table<QRCodeTable>().type(), QSqlError::NoError);
        setEdition(false);
        CardInfoCheckWidget::setClock([] { return kValidDay; });
        state()->cardStatus = 1;
        state()->testMode = 0;
        state()->closeCamera = false;
        sample() = SampleTestVar();
        sample().cardLot = "untouched";
        m_check->realScan = false;
        m_check->scans = 0;
    }
    void cleanup()
    {
        DialogSingleton::getInstance()->hideDlg();
        m_check->hide();
        m_insert->hide();
        QVERIFY(worker()->wait(5000));
        BoardTiming::setSleeper({});
        m_db.reset();
        m_scale.reset();
    }

    void formsAsBuilt()
    {
        QCOMPARE(m_check->objectName(), QStringLiteral("CardInfoCheckWidget"));
        QCOMPARE(m_check->size(), QSize(800, 1280));
        auto* title = m_check->findChild<QLabel*>("label_10");
        QVERIFY(title);
        QCOMPARE(title->geometry(), QRect(19, 30, 761, 50));
        QCOMPARE(title->text(), QStringLiteral("检测卡信息校验中"));
        auto* ring = m_check->findChild<CircularProgessBar*>("CircularProgess_checkCard");
        QVERIFY(ring);
        QCOMPARE(ring->geometry(), QRect(200, 280, 410, 410));

        QCOMPARE(m_insert->objectName(), QStringLiteral("InsertCardWidget"));
        QCOMPARE(m_insert->size(), QSize(800, 1064));
        const QList<QPair<const char*, QRect>> labels = {
            {"label_shouGif", QRect(40, 217, 720, 480)}, {"label_10", QRect(44, 32, 711, 56)}, {"label", QRect(40, 779, 721, 191)}};
        for (const auto& l : labels) {
            auto* w = m_insert->findChild<QLabel*>(l.first);
            QVERIFY2(w, l.first);
            QCOMPARE(w->geometry(), l.second);
        }
        QCOMPARE(m_insert->findChild<QLabel*>("label_10")->text(), QStringLiteral("请插入检测卡"));
        QCOMPARE(m_insert->findChild<QLabel*>("label")->text(), QStringLiteral("*请插入检测卡后采集样本，“滴”声后，插卡成功"));
        QVERIFY(m_insert->findChild<QLabel*>("label")->wordWrap());
        QVERIFY(m_insert->movie()->isValid());
    }

    // 75 steps of 200 ms make 100 %; the ring stops there.
    void ringFillsInSeventyFiveSteps()
    {
        m_check->show();
        QCOMPARE(m_check->scans, 1);
        CircularProgessBar* ring = m_check->progressRing();
        QVERIFY(m_check->ringTimer().isActive());
        QCOMPARE(m_check->ringTimer().interval(), int(BoardTiming::scaled(200)));
        QTRY_COMPARE_WITH_TIMEOUT(ring->text(), QStringLiteral("100%"), 30000);
        QVERIFY(!m_check->ringTimer().isActive());
        QCOMPARE(ring->progressValue(), 100.0);
        // The steps in between, with the timer at rest.
        m_check->setCircleProgressBar(1);
        QCOMPARE(ring->text(), QStringLiteral("1%"));
        m_check->setCircleProgressBar(38);
        QCOMPARE(ring->text(), QStringLiteral("51%"));
        QVERIFY(qAbs(ring->progressValue() - 50.6667) < 0.001);
        m_check->setCircleProgressBar(74);
        QCOMPARE(ring->text(), QStringLiteral("99%"));

        // Shown again: from zero.
        m_check->hide();
        m_check->show();
        QCOMPARE(ring->text(), QStringLiteral("0%"));
        QVERIFY(m_check->ringTimer().isActive());
        m_check->hide();
        QVERIFY(!m_check->ringTimer().isActive());
    }

    void scanFailureShowsE004()
    {
        m_check->show();
        Boxes boxes;
        emit camera()->sigScanCodeFail();
        QCOMPARE(boxes.messages, QStringList{kE004});
        QCOMPARE(m_check->progressRing()->text(), QStringLiteral("100%"));
        QVERIFY(!m_check->ringTimer().isActive());
        QCOMPARE(state()->cardStatus.load(), 1);
        QVERIFY(!worker()->isRunning());
    }

    void refusedCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("customer");
        QTest::addColumn<QString>("configType");
        QTest::addColumn<QString>("box");
        QTest::newRow("unparsable") << "12345" << false << "" << kE004;
        QTest::newRow("project not in the table") << coagCode("12", 3, kMade, 6) << false << "" << kE004;
        QTest::newRow("configuration id of another instrument")
            << twoItems("100101", "6000-01") << false << "001-6000-00" << kE004;
        QTest::newRow("self-check card") << coagCode("99", 0, kMade, 6) << false << "" << kE005;
        QTest::newRow("customer edition: ACT") << coagCode("11", 3, kMade, 6) << true << "" << kE004;
        QTest::newRow("customer edition: blood typing") << cardtest::bloodCode(2, QDate(2026, 1, 10), 12) << true << ""
                                                        << kE004;
        QTest::newRow("customer edition: self-check card") << coagCode("99", 0, kMade, 6) << true << "" << kE005;
        // Panels whose items have no equations: every run of them would end
        // in an algorithm error, so the card is refused as one it cannot run.
        QTest::newRow("APTT card") << coagCode("00", 3, kMade, 6) << false << "" << kE004;
        QTest::newRow("PT card") << coagCode("01", 2, kMade, 6) << false << "" << kE004;
        QTest::newRow("TT card") << coagCode("03", 2, kMade, 6) << false << "" << kE004;
        QTest::newRow("APTT-PT-FIB-TT1 card") << coagCode("05", 9, kMade, 6) << false << "" << kE004;
        QTest::newRow("APTT-PT-FIB-TT2 card") << coagCode("06", 9, kMade, 6) << false << "" << kE004;
        QTest::newRow("customer edition: APTT card") << coagCode("00", 3, kMade, 6) << true << "" << kE004;
        // A two-item code that carries three of its five coefficients.
        QTest::newRow("two-item card short of coefficients")
            << "1041" + cardtest::dateCode(kMade) + "06" + QString("100101").repeated(3) << false << "" << kE004;
    }
    void refusedCodes()
    {
        QFETCH(QString, code);
        QFETCH(bool, customer);
        QFETCH(QString, configType);
        QFETCH(QString, box);
        setEdition(customer, configType);
        m_check->show();
        Boxes boxes;
        emit camera()->sigSendCode(code);
        QCOMPARE(boxes.messages, QStringList{box});
        QVERIFY(!worker()->isRunning());
        QCOMPARE(sample().cardLot, QStringLiteral("untouched"));
        QCOMPARE(state()->cardStatus.load(), 1);
    }

    void acceptedCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("customer");
        QTest::addColumn<QString>("configType");
        QTest::newRow("plain") << twoItems() << false << "";
        QTest::newRow("matching configuration id") << twoItems("100101", "00&6001-02") << false << "001-6000-00";
        QTest::newRow("ids, instrument without id") << twoItems("100101", "6000-01") << false << "";
        QTest::newRow("customer edition: two-item card") << twoItems() << true << "";
        QTest::newRow("ACT outside the customer edition") << coagCode("11", 3, kMade, 6) << false << "";
        QTest::newRow("blood-typing card") << cardtest::bloodCode(1, QDate(2026, 1, 10), 12) << false << "";
    }
    void acceptedCodes()
    {
        QFETCH(QString, code);
        QFETCH(bool, customer);
        QFETCH(QString, configType);
        setEdition(customer, configType);
        m_check->show();
        // A blood-typing card also takes the photograph its code was read from.
        QImage positioning(64, 48, QImage::Format_RGB32);
        positioning.fill(Qt::gray);
        camera()->lastImage = positioning;
        Boxes boxes;
        emit camera()->sigSendCode(code);
        camera()->lastImage = QImage();
        QVERIFY2(boxes.messages.isEmpty(), qPrintable(boxes.messages.join("|")));
        QCOMPARE(sample().cardLot, code.left(10));
        QVERIFY(worker()->isChecking());
    }

    // The customer edition refuses before the stored codes are looked up:
    // without the table a lookup logs its error, a refused card logs none.
    void customerRefusalComesBeforeLotLookup()
    {
        QVERIFY(tqtest::execSql(m_db->file(), {"DROP TABLE QRCodeTable"}));
        m_check->show();
        Boxes boxes;
        const int before = countIn(tqtest::logText("sql"), "DB Error:");
        setEdition(true);
        emit camera()->sigSendCode(cardtest::bloodCode(1, QDate(2026, 1, 10), 12));
        emit camera()->sigSendCode(coagCode("11", 3, kMade, 6));
        QCOMPARE(boxes.messages, (QStringList{kE004, kE004}));
        QCOMPARE(countIn(tqtest::logText("sql"), "DB Error:"), before);

        // A failed lookup goes on with the card's own code.
        setEdition(false);
        emit camera()->sigSendCode(twoItems());
        QCOMPARE(countIn(tqtest::logText("sql"), "DB Error:"), before + 1);
        QCOMPARE(boxes.messages.size(), 2);
        QCOMPARE(sample().cardCode, QStringLiteral("100101100101100101100101100101"));
        QVERIFY(worker()->isChecking());
    }

    // Stored codes of the card's lot: (production date offset in days from
    // the card's, parameter text or a whole code) in insertion order.
    void storedCodeOfTheLot_data()
    {
        QTest::addColumn<QList<int>>("offsets");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("configType");
        QTest::addColumn<QString>("expected"); // the card code taken, or the box
        const QString own = "100101100101100101100101100101";
        QTest::newRow("no stored code") << QList<int>{} << QStringList{} << "" << own;
        QTest::newRow("same production date keeps the card's code")
            << QList<int>{0} << QStringList{twoItems("200202")} << "" << own;
        QTest::newRow("one day newer replaces it") << QList<int>{1} << QStringList{twoItems("200202")} << ""
                                                   << "200202200202200202200202200202";
        QTest::newRow("older keeps the card's code") << QList<int>{-3} << QStringList{twoItems("200202")} << "" << own;
        QTest::newRow("the newest row counts, whatever the order")
            << QList<int>{1, 5, 2} << QStringList{twoItems("200202"), twoItems("300303"), twoItems("400404")} << ""
            << "300303300303300303300303300303";
        QTest::newRow("only the newest row counts") << QList<int>{1, 2} << QStringList{twoItems("200202"), "garbage"} << ""
                                                    << kE004;
        QTest::newRow("newest row not newer than the card")
            << QList<int>{-2, 0} << QStringList{"garbage", "garbage"} << "" << own;
        QTest::newRow("stored code does not parse") << QList<int>{1} << QStringList{"12345"} << "" << kE004;
        QTest::newRow("stored code of another lot")
            << QList<int>{1} << QStringList{coagCode("04", 5, kMade.addDays(1), 6, "1", "200202")} << "" << kE004;
        QTest::newRow("stored code for another instrument")
            << QList<int>{1} << QStringList{twoItems("200202", "6000-01")} << "001-6000-00" << kE004;
    }
    void storedCodeOfTheLot()
    {
        QFETCH(QList<int>, offsets);
        QFETCH(QStringList, codes);
        QFETCH(QString, configType);
        QFETCH(QString, expected);
        setEdition(false, configType);
        const QString lot = twoItems().left(10);
        for (int i = 0; i < offsets.size(); ++i)
            storeCode(lot, kMade.addDays(offsets.at(i)), codes.at(i));
        m_check->show();
        Boxes boxes;
        emit camera()->sigSendCode(twoItems());
        if (expected.startsWith("E0")) {
            QCOMPARE(boxes.messages, QStringList{expected});
            QVERIFY(!worker()->isRunning());
        } else {
            QVERIFY(boxes.messages.isEmpty());
            QCOMPARE(sample().cardCode, expected);
            QCOMPARE(sample().cardLot, lot);
            QVERIFY(worker()->isChecking());
        }
    }

    // End date 10 March: valid through 9 March; from 10 March the operator
    // is asked, with the day count.
    void expiry_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("answerOk");
        QTest::addColumn<int>("days"); // 0: not expired
        QTest::addColumn<bool>("accepted");
        QTest::newRow("9 March: valid") << QDate(2026, 3, 9) << true << 0 << true;
        QTest::newRow("10 March, continue") << QDate(2026, 3, 10) << true << 1 << true;
        QTest::newRow("10 March, declined") << QDate(2026, 3, 10) << false << 1 << false;
        QTest::newRow("20 March, continue") << QDate(2026, 3, 20) << true << 11 << true;
        QTest::newRow("a year before: valid") << QDate(2025, 3, 20) << true << 0 << true;
    }
    void expiry()
    {
        QFETCH(QDate, today);
        QFETCH(bool, answerOk);
        QFETCH(int, days);
        QFETCH(bool, accepted);
        CardInfoCheckWidget::setClock([today] { return today; });
        sample().isExpired = true;
        sample().daysOfExpired = 99;
        m_check->show();
        Boxes boxes(answerOk);
        emit camera()->sigSendCode(twoItems());
        if (days == 0) {
            QVERIFY(boxes.questions.isEmpty());
        } else {
            QCOMPARE(boxes.questions,
                     QStringList{QStringLiteral("当前试剂已过期%1天。\n如需继续使用，检测结果将无法保证，请谨慎选择,是否继续?").arg(days)});
        }
        QCOMPARE(sample().isExpired, days > 0);
        QCOMPARE(sample().daysOfExpired, days);
        QCOMPARE(worker()->isChecking(), accepted);
        QCOMPARE(boxes.messages, accepted ? QStringList{} : QStringList{kE008});
        QCOMPARE(sample().cardLot, accepted ? twoItems().left(10) : QStringLiteral("untouched"));
    }

    void recordedCard_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<int>("params");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("group");
        QTest::newRow("four-item card, four dashes") << "07" << 11 << "aPTT/PT/FIB/TT" << "凝血四项";
        QTest::newRow("two-item card") << "04" << 5 << "aPTT/PT" << "凝血二项";
        QTest::newRow("FIB") << "02" << 4 << "FIB" << "凝血一项";
        QTest::newRow("ACT") << "11" << 3 << "ACT" << "凝血一项";
    }
    void recordedCard()
    {
        QFETCH(QString, project);
        QFETCH(int, params);
        QFETCH(QString, items);
        QFETCH(QString, group);
        state()->testMode = 1;
        sample().bloodTypeResult = EBloodTypeResult(3);
        const QString code = coagCode(project, params, kMade, 6, "3");
        m_check->show();
        Boxes boxes;
        emit camera()->sigSendCode(code);
        QVERIFY(boxes.messages.isEmpty());
        QCOMPARE(sample().itemName, items);
        QCOMPARE(sample().itemShortName, group);
        QCOMPARE(state()->testMode, 0);
        QCOMPARE(sample().sampleType, QStringLiteral("血浆"));
        QCOMPARE(sample().cardLot, code.left(10));
        QCOMPARE(sample().cardCode, code.mid(10, code.size() - 18));
        QCOMPARE(sample().cardInfo.rawCodeStr, code);
        QCOMPARE(sample().cardType, 1);
        QCOMPARE(int(sample().bloodTypeResult), 0);
    }

    // The item count rule on names no card of today carries.
    void itemGroupsByDashes_data()
    {
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("group");
        QTest::newRow("two dashes") << "A-B-C" << "A-B-C" << "凝血一项";
        QTest::newRow("three dashes") << "A-B-C-D" << "aPTT/PT/FIB/TT" << "凝血四项";
        QTest::newRow("one dash") << "X-Y" << "aPTT/PT" << "凝血二项";
        QTest::newRow("none") << "TT" << "TT" << "凝血一项";
    }
    void itemGroupsByDashes()
    {
        QFETCH(QString, itemName);
        QFETCH(QString, items);
        QFETCH(QString, group);
        TestCardQRcodeInfo info;
        info.cardType = 1;
        info.itemName = itemName;
        m_check->saveTestInfo(info);
        QCOMPARE(sample().itemName, items);
        QCOMPARE(sample().itemShortName, group);
    }

    void bloodTypingCardRecord_data()
    {
        QTest::addColumn<int>("project");
        QTest::addColumn<int>("animal");
        QTest::newRow("dog card") << 1 << int(ANIMAL_DOG);
        QTest::newRow("cat card") << 2 << int(ANIMAL_CAT);
    }
    void bloodTypingCardRecord()
    {
        QFETCH(int, project);
        QFETCH(int, animal);
        sample().cardImage = QImage(4, 4, QImage::Format_RGB32);
        TestCardQRcodeInfo info;
        info.cardType = 2;
        info.itemName = "BloodType";
        info.bloodTypeProject = EBloodTypeProject(project);
        info.cardLot = "2011EA1012";
        m_check->saveTestInfo(info);
        QCOMPARE(sample().itemName, QStringLiteral("血型检测"));
        QCOMPARE(sample().itemShortName, QStringLiteral("血型检测"));
        QCOMPARE(int(sample().animalType), animal);
        QVERIFY(sample().cardImage.isNull());
        QCOMPARE(sample().cardType, 2);
    }

    void checkEnd_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("testMode");
        QTest::addColumn<int>("cardStatus");
        QTest::addColumn<int>("page"); // -1: none
        QTest::newRow("failed") << kE013 << 0 << 2 << -1;
        QTest::newRow("passed, patient test") << QString() << 0 << 3 << 2;
        QTest::newRow("passed, QC run") << QString() << 1 << 3 << 24;
    }
    void checkEnd()
    {
        QFETCH(QString, result);
        QFETCH(int, testMode);
        QFETCH(int, cardStatus);
        QFETCH(int, page);
        state()->testMode = testMode;
        LedFrame& lamp = LedThreadCtrl::getInstance()->m_ledUart.m_ledFrame;
        QSignalSpy lampSent(&lamp, &LedFrame::sendDataSig);
        m_check->show();
        QSignalSpy pages(m_check, &BaseWidget::sigSwithPage);
        Boxes boxes;
        QMetaObject::invokeMethod(worker(), "sigCheckCardEnd", Qt::QueuedConnection, Q_ARG(QString, result));
        QTRY_COMPARE(state()->cardStatus.load(), cardStatus);
        QCOMPARE(m_check->progressRing()->text(), QStringLiteral("100%"));
        if (page < 0) {
            QCOMPARE(pages.count(), 0);
            QTRY_COMPARE(boxes.messages, QStringList{result});
            QTRY_COMPARE(lampSent.count(), 1);
            QCOMPARE(quint8(lampSent.first().first().toByteArray().at(7)), quint8(4));
        } else {
            QCOMPARE(pages.count(), 1);
            QCOMPARE(pages.first().first().toInt(), page);
            // Past a lamp set 10 ms after it is asked for and a poll of the boxes.
            QVERIFY(tqtest::passTimers(qApp, 50));
            QVERIFY(boxes.messages.isEmpty());
            QCOMPARE(lampSent.count(), 0);
        }
    }

    // The QC card-check page shares the camera and worker signals: a hidden
    // page ignores them.
    void hiddenPageIgnoresSharedSignals()
    {
        QSignalSpy pages(m_check, &BaseWidget::sigSwithPage);
        Boxes boxes;
        emit camera()->sigSendCode(twoItems());
        emit camera()->sigScanCodeFail();
        QMetaObject::invokeMethod(worker(), "sigCheckCardEnd", Qt::QueuedConnection, Q_ARG(QString, QString()));
        QMetaObject::invokeMethod(worker(), "sigCheckCardEnd", Qt::QueuedConnection, Q_ARG(QString, kE013));
        QVERIFY(tqtest::passTimers(qApp, 50)); // both ends delivered, the boxes polled
        QVERIFY(!m_check->decodeString(twoItems()));
        QCOMPARE(pages.count(), 0);
        QVERIFY(boxes.messages.isEmpty());
        QCOMPARE(sample().cardLot, QStringLiteral("untouched"));
        QCOMPARE(state()->cardStatus.load(), 1);
        QVERIFY(!worker()->isRunning());
        QCOMPARE(m_check->scans, 0);
    }

    // Pulled during the card check: the worker stops without a result and
    // the page goes back to page 0.
    void pullDuringCheck()
    {
        m_check->show();
        QSignalSpy pages(m_check, &BaseWidget::sigSwithPage);
        QSignalSpy end(worker(), &CheckCardThread::sigCheckCardEnd);
        emit camera()->sigSendCode(twoItems());
        QVERIFY(worker()->isChecking());
        emit cardtest::board().sigPullCard();
        QCOMPARE(pages.count(), 1);
        QCOMPARE(pages.first().first().toInt(), 0);
        QVERIFY(!worker()->isChecking());
        QVERIFY(worker()->wait(5000));
        QCOMPARE(end.count(), 0); // the run has returned: nothing can follow
    }

    // The check's end fills the ring and pauses with events running; a card
    // pulled in that pause has led back to page 0, and the end then asks for
    // no other page, records no card status and lights no lamp.
    void pullInTheRingPause_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("testMode");
        QTest::newRow("card passed, patient test") << QString() << 0;
        QTest::newRow("card passed, QC run") << QString() << 1;
        QTest::newRow("card failed") << kE013 << 0;
    }
    void pullInTheRingPause()
    {
        QFETCH(QString, result);
        QFETCH(int, testMode);
        state()->testMode = testMode;
        LedFrame& lamp = LedThreadCtrl::getInstance()->m_ledUart.m_ledFrame;
        QSignalSpy lampSent(&lamp, &LedFrame::sendDataSig);
        m_check->show();
        QSignalSpy pages(m_check, &BaseWidget::sigSwithPage);
        Boxes boxes;
        // As the main window does: the page asked for is shown, this one hides.
        QObject host;
        connect(m_check, &BaseWidget::sigSwithPage, &host, [this] { m_check->hide(); });
        // The pull is delivered at the first chance events get: in the pause.
        QMetaObject::invokeMethod(
            &host,
            [] {
                state()->cardStatus = 0; // as the board link writes it
                emit cardtest::board().sigPullCard();
            },
            Qt::QueuedConnection);
        m_check->slotCheckCardEnd(result);
        QVERIFY(!m_check->isVisible());
        QCOMPARE(pages.count(), 1);
        QCOMPARE(pages.first().first().toInt(), int(BaseWidget::InsertCardPage));
        QCOMPARE(state()->cardStatus.load(), 0);
        QVERIFY(boxes.messages.isEmpty());
        // The lamp is set 10 ms after it is asked for: a later timer fires after it.
        bool settled = false;
        QTimer::singleShot(20, [&settled] { settled = true; });
        QTRY_VERIFY(settled);
        QCOMPARE(lampSent.count(), 0);
    }

    // Pulled while the expiry question is open: the answer counts for
    // nothing, the card is not recorded and not checked.
    void pullWhileAskedAboutExpiry()
    {
        CardInfoCheckWidget::setClock([] { return kValidDay.addDays(5); });
        m_check->show();
        QSignalSpy pages(m_check, &BaseWidget::sigSwithPage);
        QObject host;
        connect(m_check, &BaseWidget::sigSwithPage, &host, [this] { m_check->hide(); });
        QStringList questions;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &host, [&questions] {
            auto* q = qobject_cast<InformationDialog*>(DialogSingleton::getInstance()->getDialog(DialogSingleton::InfoDlg));
            if (!q || !q->isVisible())
                return;
            questions << q->message();
            state()->cardStatus = 0;
            emit cardtest::board().sigPullCard();
            if (auto* ok = q->findChild<QAbstractButton*>("pushButton_OK"))
                ok->click();
        });
        poll.start(10);
        emit camera()->sigSendCode(twoItems());
        QCOMPARE(questions.size(), 1);
        QCOMPARE(pages.count(), 1);
        QCOMPARE(pages.first().first().toInt(), int(BaseWidget::InsertCardPage));
        QCOMPARE(sample().cardLot, QStringLiteral("untouched"));
        QVERIFY(!worker()->isChecking());
        QVERIFY(!worker()->isRunning());
        QCOMPARE(state()->cardStatus.load(), 0);
    }

    // A check started elsewhere (the production tools) stops on a pull even
    // while this page is hidden; the page asks for no page.
    void pullWhileHiddenStopsTheWorker()
    {
        QSignalSpy pages(m_check, &BaseWidget::sigSwithPage);
        QSignalSpy end(worker(), &CheckCardThread::sigCheckCardEnd);
        QVERIFY(worker()->startCheck(CheckCardThread::TestCard));
        emit cardtest::board().sigPullCard();
        QVERIFY(!worker()->isChecking());
        QVERIFY(worker()->wait(5000));
        QVERIFY(tqtest::passQueue(qApp)); // whatever the run sent has been handled
        QCOMPARE(end.count(), 0);
        QCOMPARE(pages.count(), 0);
    }

    // Leaving the page stops its check: the frames that come later show
    // nothing.
    void leavingStopsTheCheck()
    {
        m_check->show();
        QSignalSpy end(worker(), &CheckCardThread::sigCheckCardEnd);
        Boxes boxes;
        emit camera()->sigSendCode(twoItems());
        QVERIFY(worker()->isChecking());
        m_check->hide();
        cardtest::queue(QList<SampleRawData>() << frame(1, 100, 900) << frame(1, 100, 900) << frame(1, 100, 900)
                                               << frame(1, 100, 900) << frame(1, 100, 900));
        QVERIFY(worker()->wait(5000));
        QVERIFY(tqtest::passTimers(qApp, 50)); // what the run sent handled, the boxes polled
        QCOMPARE(end.count(), 0);
        QVERIFY(boxes.messages.isEmpty());
        QCOMPARE(state()->cardStatus.load(), 1);
    }

    // The whole page with the camera service and the worker: the camera-off
    // switch hands in its fixed four-item card (made 6 July 2023, twelve
    // months), the board's frames decide.
    void roadThroughCameraAndWorker_data()
    {
        QTest::addColumn<double>("pressure");
        QTest::addColumn<int>("cardStatus");
        QTest::addColumn<int>("page");
        QTest::newRow("sound card") << 120.0 << 3 << 2;
        QTest::newRow("used card") << -640.0 << 2 << -1;
    }
    void roadThroughCameraAndWorker()
    {
        QFETCH(double, pressure);
        QFETCH(int, cardStatus);
        QFETCH(int, page);
        CardInfoCheckWidget::setClock([] { return QDate(2024, 1, 1); });
        state()->closeCamera = true;
        m_check->realScan = true;
        const QList<SampleRawData> frames = QList<SampleRawData>() << frame(1, 80) << frame(1, 100, pressure)
                                                                   << frame(1, 100) << frame(1, 100) << frame(1, 100)
                                                                   << frame(1, 100);
        BoardTiming::setSleeper([frames, fed = std::make_shared<bool>(false)](unsigned) {
            if (!*fed)
                cardtest::queue(frames);
            *fed = true;
        });
        QSignalSpy pages(m_check, &BaseWidget::sigSwithPage);
        Boxes boxes;
        m_check->show();
        QCOMPARE(sample().itemShortName, QStringLiteral("凝血四项"));
        QCOMPARE(sample().cardLot, QStringLiteral("1071BG0612"));
        QTRY_COMPARE(state()->cardStatus.load(), cardStatus);
        if (page < 0) {
            QTRY_COMPARE(boxes.messages, QStringList{kE013});
            QCOMPARE(pages.count(), 0);
        } else {
            QVERIFY(tqtest::passTimers(qApp, 50)); // the boxes polled
            QVERIFY(boxes.messages.isEmpty());
            QCOMPARE(pages.count(), 1);
            QCOMPARE(pages.first().first().toInt(), page);
        }
    }

    // The insert-card page's poll: a card reported in (status 1) leads to
    // page 1 within one poll; a card the check refused (2) or accepted (3),
    // or none, leads nowhere.
    void insertPagePoll_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("switches");
        QTest::newRow("card in") << 1 << true;
        QTest::newRow("no card") << 0 << false;
        QTest::newRow("refused card") << 2 << false;
        QTest::newRow("accepted card") << 3 << false;
    }
    void insertPagePoll()
    {
        QFETCH(int, status);
        QFETCH(bool, switches);
        state()->cardStatus = status;
        QSignalSpy pages(m_insert, &BaseWidget::sigSwithPage);
        m_insert->show();
        QVERIFY(m_insert->pollTimer().isActive());
        QCOMPARE(m_insert->pollTimer().interval(), int(BoardTiming::scaled(1000)));
        QCOMPARE(m_insert->movie()->state(), QMovie::Running);
        QCOMPARE(pages.count(), 0); // not before the first poll
        if (switches) {
            QTRY_VERIFY(pages.count() >= 1);
            QCOMPARE(pages.first().first().toInt(), 1);
            QVERIFY(tqtest::logText("main").contains("InsertCardWidget:Insert Card"));
        } else {
            // Five of the page's own polls.
            QSignalSpy polls(&m_insert->pollTimer(), &QTimer::timeout);
            QVERIFY(tqtest::waitForSignals(polls, 5, 10000));
            QCOMPARE(pages.count(), 0);
        }
    }

    void insertPageHiddenStopsPolling()
    {
        state()->cardStatus = 0;
        QSignalSpy pages(m_insert, &BaseWidget::sigSwithPage);
        m_insert->show();
        m_insert->hide();
        QVERIFY(!m_insert->pollTimer().isActive());
        QVERIFY(m_insert->movie()->state() != QMovie::Running);
        state()->cardStatus = 1;
        // Past the time of several polls, had the timer gone on.
        QSignalSpy polls(&m_insert->pollTimer(), &QTimer::timeout);
        QVERIFY(tqtest::passTimers(qApp, int(BoardTiming::scaled(1000)) * 4));
        QCOMPARE(polls.count(), 0);
        QCOMPARE(pages.count(), 0);
    }

    // An earlier check that does not end within the worker's wait refuses
    // the new one: the card is refused as a failed check, not left waiting.
    void refusedCheckIsShown()
    {
        QVERIFY(worker()->startCheck(CheckCardThread::TestCard)); // polls an empty queue
        m_check->show();
        QSignalSpy pages(m_check, &BaseWidget::sigSwithPage);
        Boxes boxes;
        emit camera()->sigSendCode(twoItems());
        QTRY_COMPARE_WITH_TIMEOUT(boxes.messages, QStringList{QStringLiteral("E030:检测卡校验失败\n请拔卡重试或更换检测卡")},
                                  10000);
        // Shown for the refusal, while the earlier check still polls.
        QVERIFY(worker()->isChecking());
        QCOMPARE(state()->cardStatus.load(), 2);
        QCOMPARE(pages.count(), 0);
        worker()->stopCheck();
    }

private:
    QWidget m_window;
    CheckPage* m_check = nullptr;
    InsertCardWidget* m_insert = nullptr;
    std::unique_ptr<tqtest::TestDatabase> m_db;
    std::unique_ptr<tqtest::TimingScale> m_scale;
};

TQ_TEST_MAIN(TestCardCheckPages)
#include "tst_cardcheckpages.moc"
