// The QC settings page: the lot and level rules, a limit row for every card
// the instrument runs in QC, the limits handed to the run and kept for the
// next one (FIB in g/L whatever unit is shown), and the heater on every
// road in and out.

#include "TestSupport.h"

#include "../ui_samplepages/samplepagehost.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Util/result/resultinterface.h"
#include "Widget/Dialog/informationdialog.h"
#include "Widget/QC/qcinputinformationwidget.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "log/Log.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace samplepages;

namespace {

// Hands out a reference into the shared singleton, so what a test writes here and what the page
// stores on OK land in one and the same record.
QCTestVar& qc() { return TestVarSingleton::getInstance()->qcVar; }

QString ini(const QString& key)
{
    return Config::readIniPara(QStringLiteral("QC"), key, QStringLiteral("<none>"), AppPaths::settingsFile());
}

// Writes the unit and its factor from g/L together, since they only make sense as a pair: with
// 100, a limit of 2.5 g/L reads 250 mg/dL. The tests call it before a showing of the page, or hide
// and show the page again afterwards.
void setFibUnit(const QString& unit, int coef)
{
    tqtest::writeIni(QStringLiteral("Personalise"), {"FibUnit", "FibUnitCoef"}, {unit, coef},
                         AppPaths::settingsFile());
}

// Answers the next question box with its OK or Cancel button.
void answerQuestion(bool ok)
{
    // The poll has to be started before the click that raises the box: a box that waits for its
    // answer would hold up the click, and the code after it could not press anything.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, ok] {
        BaseDialog* dlg = DialogSingleton::getInstance()->getDialog(DialogSingleton::InfoDlg);
        // Until the box is on screen each tick does nothing and the next one tries again 5 ms
        // later. The timer ends only once a box was seen, so each call belongs with an action that
        // asks a question.
        if (!dlg || !dlg->isVisible())
            return;
        // Stopped before the click, so that events handled while the box closes cannot bring a
        // second tick. The timer is deleted later because this code runs inside its own signal.
        poll->stop();
        poll->deleteLater();
        auto* b = dlg->findChild<QAbstractButton*>(ok ? "pushButton_OK" : "pushButton_Cancel");
        QVERIFY(b);
        b->click();
    });
    poll->start();
}

} // namespace

// Each test fills the shared QC record, shows the page through the host, sets texts in the form
// and presses OK or leaves. The outcome is then read in three places: the page requests noted by
// the host, the record, and the settings file. One page object serves all tests, so init() has to
// undo what the previous one left behind.
class TestQCSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        spdlog_init();
        // Watching begins before the page is first shown, so the heater mode of the very first
        // showing is noted too.
        watchHeater(&m_host);
        m_page = new QCInputInformationWidget(&m_host);
        m_page->setGeometry(0, 0, 800, 1064);
        m_host.add(BaseWidget::QCInputInformationPage, m_page);
        m_host.show();
    }
    void cleanupTestCase() { spdlog_deinit(); }

    // Runs before every data row as well as every test. The page is hidden first, so anything it
    // does on leaving comes before the file and the record are reset.
    void init()
    {
        m_host.hideAll();
        QFile::remove(AppPaths::settingsFile());
        // Has to follow the removal of the file, because the unit is kept in that same file. After
        // this the file has a unit but no QC limits.
        setFibUnit("g/L", 1);
        qc().init();
        qc().cardLot = "QC2401";
        TestVarSingleton::getInstance()->cardStatus = 3;
    }

    // A good lot is eight digits forming a real date, a capital L and the level 1 or 2, with
    // nothing after it. A lot that breaks this gets one message, a good lot that disagrees with
    // the chosen level gets another.
    void lotAndLevel_data()
    {
        QTest::addColumn<QString>("lot");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("refusal");
        const QString noLot = "质控品批号不存在";
        QTest::newRow("leap day") << "20240229L1" << 1 << "";
        QTest::newRow("level 2") << "20240101L2" << 2 << "";
        QTest::newRow("no leap day") << "20230229L1" << 1 << noLot;
        QTest::newRow("month 13") << "20241301L1" << 1 << noLot;
        QTest::newRow("small l") << "20240101l1" << 1 << noLot;
        // Level1 is selected here, so the lot would also fail the comparison of levels. The
        // expected message shows that the form of the lot is judged first.
        QTest::newRow("level 3") << "20240101L3" << 1 << noLot;
        QTest::newRow("seven digits") << "2024010L1" << 1 << noLot;
        QTest::newRow("trailing blank") << "20240101L1 " << 1 << noLot;
        // The shape is right and the month and day exist; only the year is refused. QDate knows no
        // year 0 either.
        QTest::newRow("year 0000") << "00000101L1" << 1 << noLot;
        QTest::newRow("level mismatch") << "20240101L2" << 1 << "质控品水平和批次不一致";
        QTest::newRow("level mismatch 2") << "20240101L1" << 2 << "质控品水平和批次不一致";
    }
    void lotAndLevel()
    {
        QFETCH(QString, lot);
        QFETCH(int, level);
        QFETCH(QString, refusal);
        qc().qcProject = "PT";
        showPage();
        const auto& f = m_page->form();
        // The limits are good in every row, so only the lot and the level can decide the outcome.
        f.row("PT")->lower->setText("10");
        f.row("PT")->upper->setText("15");
        // setText() goes past any input validator, which lets lots such as the one with a trailing
        // blank reach the check made on OK.
        f.lineEdit_qcLotNumber->setText(lot);
        // The list counts from 0 and the levels from 1: level 2 is index 1, and the next line
        // confirms that this entry reads "Level2".
        f.comboBox_qcLevel->setCurrentIndex(level - 1);
        QCOMPARE(f.comboBox_qcLevel->currentText(), QString("Level%1").arg(level));
        const QString seen = pressOkButton();
        QCOMPARE(seen, refusal);
        if (refusal.isEmpty()) {
            QCOMPARE(m_host.requests, QList<int>{BaseWidget::QCHeatingPage});
            QCOMPARE(qc().qcLotNumber, lot);
            QCOMPARE(qc().qcLevel, level);
        } else {
            // A refusal leaves no half-done work: no page is requested, the lot in the record
            // stays empty as init() left it, and even the good PT limits are not written.
            QVERIFY(m_host.requests.isEmpty());
            QCOMPARE(qc().qcLotNumber, QString());
            QCOMPARE(ini("PTMin"), QString("<none>"));
        }
    }

    // An empty lot is reported by a label on the page and not by a message box, so the text
    // returned by the button press stays empty. isHidden() asks for the label's own state,
    // whatever its parents are doing.
    void emptyLotWarns()
    {
        qc().qcProject = "PT";
        showPage();
        QVERIFY(m_page->form().labelLot_warning->isHidden());
        QCOMPARE(pressOkButton(), QString());
        QVERIFY(!m_page->form().labelLot_warning->isHidden());
        QCOMPARE(m_page->form().labelLot_warning->text(), QString("请输入质控品批号"));
        QVERIFY(m_host.requests.isEmpty());
    }

    // Every card run in QC gets the rows of its items, in the card's order.
    void rowsOfTheCard_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("four items") << "aPTT/PT/FIB/TT" << QStringList{"aPTT", "PT", "FIB", "TT"};
        QTest::newRow("two items") << "aPTT/PT" << QStringList{"aPTT", "PT"};
        // The card name is matched whatever its case, but the row keeps its own spelling "aPTT".
        QTest::newRow("two items, capitals") << "APTT/PT" << QStringList{"aPTT", "PT"};
        QTest::newRow("aPTT") << "aPTT" << QStringList{"aPTT"};
        QTest::newRow("PT") << "PT" << QStringList{"PT"};
        QTest::newRow("FIB") << "FIB" << QStringList{"FIB"};
        QTest::newRow("TT") << "TT" << QStringList{"TT"};
        QTest::newRow("ACT") << "ACT" << QStringList{"ACT"};
        // A card that is not known gets no limit rows. OK then needs only the lot and level, and
        // the run is started with an empty range text.
        QTest::newRow("unknown") << "XYZ" << QStringList{};
    }
    void rowsOfTheCard()
    {
        QFETCH(QString, panel);
        QFETCH(QStringList, rows);
        qc().qcProject = panel;
        showPage();
        QStringList shown;
        QString expectedRanges;
        // Every visible row gets its own pair, so rows in the wrong order would show up in the
        // text. The four-item card gives "10~15;11~16;12~17;13~18;".
        int n = 10;
        for (const auto& r : m_page->form().rows) {
            // Hidden rows get no limits here, and OK must neither ask for them nor add them to the
            // range text.
            if (r.widget->isHidden())
                continue;
            shown << r.item;
            r.lower->setText(QString::number(n));
            r.upper->setText(QString::number(n + 5));
            expectedRanges += QString("%1~%2;").arg(n).arg(n + 5);
            n += 1;
        }
        QCOMPARE(shown, rows);
        m_page->form().lineEdit_qcLotNumber->setText("20240101L1");
        QCOMPARE(pressOkButton(), QString());
        QCOMPARE(m_host.requests, QList<int>{BaseWidget::QCHeatingPage});
        QCOMPARE(qc().qcRanges, expectedRanges);
        // Without rows no QC group may appear in the settings file. The file itself can well
        // exist, since init() writes the FIB unit to it.
        if (rows.isEmpty())
            QVERIFY(!QFile::exists(AppPaths::settingsFile())
                    || !QSettings(AppPaths::settingsFile(), QSettings::IniFormat).childGroups().contains("QC"));
    }

    // The worked example: four limits typed, one range text, no blanks.
    void fourItemRangesAndKeys()
    {
        qc().qcProject = "aPTT/PT/FIB/TT";
        showPage();
        const auto& f = m_page->form();
        // Item k has its lower limit at 2k and its upper one at 2k + 1: PT is item 1 and takes
        // entries 2 and 3, "10" and "15".
        const QStringList limits{"20", "40", "10", "15", "2", "4", "15", "21"};
        const QStringList items{"aPTT", "PT", "FIB", "TT"};
        for (int k = 0; k < 4; ++k) {
            typeText(f.row(items[k])->lower, limits[2 * k]);
            typeText(f.row(items[k])->upper, limits[2 * k + 1]);
        }
        typeText(f.lineEdit_qcLotNumber, "20240101L2");
        f.comboBox_qcLevel->setCurrentIndex(1);
        // Emptied right before the press, so that only calls made by OK are counted.
        tqtest::ToolCalls::clear();
        QCOMPARE(pressOkButton(), QString());
        // The run's start does not wait for a flush of all storage.
        QCOMPARE(tqtest::ToolCalls::of("sync").size(), 0);
        QCOMPARE(qc().qcRanges, QString("20~40;10~15;2~4;15~21;"));
        QCOMPARE(qc().qcLevel, 2);
        // In the same order as the limits, so one index serves both lists. The spelling of the
        // keys differs from the row names: aPTT is kept under APTTMin and FIB under FibMin.
        const QStringList keys{"APTTMin", "APTTMax", "PTMin", "PTMax", "FibMin", "FibMax", "TTMin", "TTMax"};
        for (int k = 0; k < keys.size(); ++k)
            QCOMPARE(ini(keys[k]), limits[k]);
        QCOMPARE(ini("ACTMin"), QString("<none>"));

        // Offered again on the next showing, with the lot and level of the run.
        m_host.switchTo(-1);
        // The fields are filled when the page is shown, so it has to be hidden and shown again to
        // offer the stored values.
        m_host.switchTo(BaseWidget::QCInputInformationPage);
        QCOMPARE(f.row("TT")->upper->text(), QString("21"));
        QCOMPARE(f.lineEdit_qcLotNumber->text(), QString("20240101L2"));
        QCOMPARE(f.comboBox_qcLevel->currentText(), QString("Level2"));
        // A reset record offers an empty lot and Level1.
        m_host.switchTo(-1);
        // Lot and level come from the record and not from the settings file, so resetting the
        // record is enough to empty them. The reset also covers the card, which has to be named
        // again before the showing.
        qc().init();
        qc().qcProject = "aPTT/PT/FIB/TT";
        m_host.switchTo(BaseWidget::QCInputInformationPage);
        QCOMPARE(f.lineEdit_qcLotNumber->text(), QString());
        QCOMPARE(f.comboBox_qcLevel->currentText(), QString("Level1"));
    }

    void limitRules_data()
    {
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("typedUpper"); // what the field holds after typing
        QTest::addColumn<QString>("refusal");    // message box, or the warning shown
        QTest::newRow("trailing point") << "10" << "35." << "35." << "";
        QTest::newRow("one decimal") << "10.5" << "35.5" << "35.5" << "";
        // A keystroke that would give a second decimal is not taken, so "35.55" leaves "35.5" in
        // the field and that is what gets stored.
        QTest::newRow("second decimal dropped") << "10" << "35.55" << "35.5" << "";
        // After a leading 0 the digits 3 and 5 are not taken. The field holds "0", which is below
        // the lower limit 10, hence the refusal.
        QTest::newRow("leading zero dropped") << "10" << "035" << "0" << "上限值必须大于下限值";
        // The upper limit must be strictly greater; a range of one single value is not accepted.
        QTest::newRow("equal") << "15" << "15" << "15" << "上限值必须大于下限值";
        QTest::newRow("reversed") << "20" << "15" << "15" << "上限值必须大于下限值";
        QTest::newRow("lower empty") << "" << "15" << "15" << "请输入PT下限";
        QTest::newRow("upper empty") << "10" << "" << "" << "请输入PT上限";
    }
    void limitRules()
    {
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QFETCH(QString, typedUpper);
        QFETCH(QString, refusal);
        qc().qcProject = "PT";
        showPage();
        const auto& f = m_page->form();
        // Goes in as typed keys, unlike setText(), so the validator takes part and the field can
        // end up with less than was typed.
        typeText(f.row("PT")->lower, lower);
        typeText(f.row("PT")->upper, upper);
        QCOMPARE(f.row("PT")->upper->text(), typedUpper);
        f.lineEdit_qcLotNumber->setText("20240101L1");
        QString seen = pressOkButton();
        // An empty limit is reported beside its field, a wrong order in a message box. Both ways
        // are brought into one text here, so that the table needs a single column for them.
        if (!f.row("PT")->lowerWarning->isHidden())
            seen = f.row("PT")->lowerWarning->text();
        if (!f.row("PT")->upperWarning->isHidden())
            seen = f.row("PT")->upperWarning->text();
        QCOMPARE(seen, refusal);
        if (refusal.isEmpty()) {
            // The range text takes the field as it stands, without tidying the number: "35." gives
            // "10~35.;" and is also stored as "35.".
            QCOMPARE(qc().qcRanges, QString("%1~%2;").arg(lower, typedUpper));
            QCOMPARE(ini("PTMax"), typedUpper);
        } else {
            QVERIFY(m_host.requests.isEmpty());
            QCOMPARE(qc().qcRanges, QString());
        }
    }

    // FIB limits keep their meaning across a unit change: kept in g/L, shown
    // and typed in the unit of the moment, judged the same.
    void fibLimitsAcrossUnitChange()
    {
        qc().qcProject = "FIB";
        showPage();
        const auto& f = m_page->form();
        const Ui_QCInputInformationWidget::LimitRow* fib = f.row("FIB");
        QCOMPARE(f.label_fib_unit->text(), QString("g/L"));
        typeText(fib->lower, "2.5");
        typeText(fib->upper, "4");
        f.lineEdit_qcLotNumber->setText("20240101L1");
        QCOMPARE(pressOkButton(), QString());
        QCOMPARE(ini("FibMin"), QString("2.5"));
        QCOMPARE(ini("FibMax"), QString("4"));
        const QString gramRanges = qc().qcRanges;
        QCOMPARE(gramRanges, QString("2.5~4;"));
        // The verdicts under the g/L limits are the yardstick for the later part: 2.0 and 4.5 lie
        // outside 2.5~4 and give "0", 3.0 lies inside and gives "1".
        const QStringList gramFlags = fibVerdicts(gramRanges);
        QCOMPARE(gramFlags, (QStringList{"0", "1", "0"}));

        setFibUnit("mg/dL", 100);
        // The new unit takes effect with the next showing. The stored 2.5 and 4 are then
        // multiplied by 100 and appear as 250 and 400.
        m_host.switchTo(-1);
        m_host.requests.clear();
        m_host.switchTo(BaseWidget::QCInputInformationPage);
        QCOMPARE(f.label_fib_unit->text(), QString("mg/dL"));
        QCOMPARE(fib->lower->text(), QString("250"));
        QCOMPARE(fib->upper->text(), QString("400"));
        // Whole numbers only in mg/dL.
        fib->upper->clear();
        typeText(fib->upper, "41.5");
        // The point is refused while the digits are taken, so typing "41.5" leaves 415 and not 41.
        QCOMPARE(fib->upper->text(), QString("415"));
        QCOMPARE(pressOkButton(), QString());
        QCOMPARE(qc().qcRanges, QString("250~415;"));
        // The run gets the limits in the shown unit, the file gets them divided by 100 with two
        // decimals: 250 becomes "2.50" and 415 becomes "4.15". Limits typed in g/L were kept as
        // typed, "2.5".
        QCOMPARE(ini("FibMin"), QString("2.50"));
        QCOMPARE(ini("FibMax"), QString("4.15"));
        fib->upper->setText("400");
        QCOMPARE(pressOkButton(), QString());
        // The ranges now read 250~400 while fibVerdicts() still hands in results in g/L. Equal
        // flags mean the judging brings both to one unit.
        QCOMPARE(fibVerdicts(qc().qcRanges), gramFlags);

        // Back in g/L the same limits show as g/L.
        setFibUnit("g/L", 1);
        // In g/L the stored texts come back unchanged, with the two decimals they got when saved
        // from mg/dL.
        m_host.switchTo(-1);
        m_host.switchTo(BaseWidget::QCInputInformationPage);
        QCOMPARE(fib->lower->text(), QString("2.50"));
        QCOMPARE(fib->upper->text(), QString("4.00"));
    }

    // Texts the validator did not see (the settings file) are tested on OK.
    void fibTextsTestedOnOk_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("mg/dL decimal") << "mg/dL" << "250.5" << "FIB上下限必须为非负整数";
        QTest::newRow("g/L three decimals") << "g/L" << "3.555" << "FIB上下限最多保留两位小数";
    }
    void fibTextsTestedOnOk()
    {
        QFETCH(QString, unit);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        setFibUnit(unit, unit == "g/L" ? 1 : 100);
        qc().qcProject = "FIB";
        showPage();
        const auto& f = m_page->form();
        // A lower limit of 1 is well formed in either unit and below both upper texts, so only the
        // form of the upper text can cause the refusal.
        f.row("FIB")->lower->setText("1");
        f.row("FIB")->upper->setText(text);
        f.lineEdit_qcLotNumber->setText("20240101L1");
        QCOMPARE(pressOkButton(), refusal);
        QVERIFY(m_host.requests.isEmpty());
    }

    // Showing the page notes heater mode 1 and a real leave through cancel or a pulled card adds
    // 2. A declined cancel adds nothing, and neither does a card pulled while the page is hidden.
    void heaterOnEveryRoad_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QList<int>>("heater");
        QTest::addColumn<QList<int>>("requests");
        QTest::newRow("cancel confirmed") << "cancel" << QList<int>{1, 2} << QList<int>{BaseWidget::QCResultPage};
        QTest::newRow("cancel declined") << "decline" << QList<int>{1} << QList<int>{};
        QTest::newRow("card pulled") << "pull" << QList<int>{1, 2} << QList<int>{BaseWidget::QCResultPage};
        QTest::newRow("pull on another page") << "pull hidden" << QList<int>{1} << QList<int>{};
    }
    void heaterOnEveryRoad()
    {
        QFETCH(QString, road);
        QFETCH(QList<int>, heater);
        QFETCH(QList<int>, requests);
        qc().qcProject = "aPTT/PT";
        qc().qcLotNumber = "20240101L1";
        showPage();
        QCOMPARE(m_host.heaterModes, QList<int>{1});
        if (road == "cancel" || road == "decline") {
            // Has to come before the click, as the question is raised by that click.
            answerQuestion(road == "cancel");
            m_page->form().pushButton_cancel->click();
        } else {
            if (road == "pull hidden")
                m_host.switchTo(-1);
            // The signal is sent from a second thread, so a default connection to the page queues
            // the call instead of running it at once. That is why events are processed afterwards.
            QThread* t = QThread::create([] { emit board()->sigPullCard(); });
            t->start();
            // A QThread must have finished before it is deleted, and waiting also makes sure the
            // signal was sent.
            t->wait();
            delete t;
            QCoreApplication::processEvents();
        }
        QTRY_COMPARE(m_host.requests, requests);
        QCOMPARE(m_host.heaterModes, heater);
        // Leaving stores nothing.
        QCOMPARE(qc().qcLotNumber, QString("20240101L1"));
        QCOMPARE(qc().qcRanges, QString());
    }

private:
    // A failed QVERIFY ends only this helper, not the test that called it; the failure is still
    // counted.
    void showPage()
    {
        m_host.switchTo(BaseWidget::QCInputInformationPage);
        QVERIFY(m_page->isVisible());
    }

    // Presses OK; the text of the message box it raised, if any.
    QString pressOkButton() { return clickReadingOkBox(m_page->form().pushButton_OK); }

    // The verdicts of FIB results below, inside and above 2.5~4 g/L.
    static QStringList fibVerdicts(const QString& qcRanges)
    {
        QStringList flags;
        for (float v : {2.0f, 3.0f, 4.5f}) {
            QStringList ranges, texts, f;
            // Judges one FIB result at a time and keeps only the flags. The range text ends in
            // ";", so empty parts are skipped: "2.5~4;" then yields one range for the one item.
            ResultInterface::getInstance()->judgeQCItems(
                {"FIB"}, 1, {v}, {QString::number(v, 'f', 2) + "g/L"}, {{0.5f, 8.0f, Decimals(2), "g/L"}},
                qcRanges.split(';', Qt::SkipEmptyParts), ranges, texts, f);
            flags << f;
        }
        return flags;
    }

    PageHost m_host;
    QCInputInformationWidget* m_page = nullptr;
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output
// has to be included after it.
TQ_TEST_MAIN(TestQCSettings)
#include "tst_qcsettings.moc"
