// The QC result page and the QC result detail page: the stored run's rows
// and header, FIB shown in the configured unit, pass and fail taken from the
// stored verdicts, Finish only once the card is out, the run record reset
// when the result page is left, and the detail page's way back to its list.

#include "TestSupport.h"
#include "QueueMarks.h"

#include "../ui_samplepages/samplepagehost.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/FaultInfoTable.h"
#include "Database/QCReport.h"
#include "Database/qx/QxOrm.h"
#include "TestDatabase.h"
#include "Util/Language/multilanguage.h"
#include "Widget/QC/qcresultdetailwidget.h"
#include "Widget/QC/qctestresultwidget.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"
#include "log/Log.h"

#include <QLabel>

using namespace samplepages;

namespace {

// The run state is one object for the whole program, so what a test changes here lasts until
// init() or another test sets it again.
TestVarSingleton* state() { return TestVarSingleton::getInstance(); }

// Stores one run whose items, results, ranges and verdicts are lists separated by semicolons,
// matched by position. The header fields are fixed, and the tests compare against them. Gives the
// new id, or -1 if the insert fails.
int store(const QString& subItems, const QString& results, const QString& ranges, const QString& verdicts)
{
    auto r = QSharedPointer<QCReport>::create();
    r->qualityControlDetectProject = "aPTT/PT/FIB/TT 凝血四项";
    r->qualityControlDetectProjectShortName = "凝血四项";
    r->qualityControlLotNumber = "20240101L1";
    r->qualityControlLevel = 1;
    r->qualityControlCardLotNumber = "QC2401";
    r->qualityControlDetectTime = QDateTime(QDate(2026, 3, 2), QTime(9, 41, 5));
    r->subItemName = subItems;
    r->detectResult = results;
    r->referenceRange = ranges;
    r->QCResult = verdicts;
    // The run as a whole passes unless a 0 occurs in the verdicts. "1;1;0;1" gives false, but "
    // 1;true;1" gives true although two of its rows are shown as failed.
    r->qualityControlDetectExperimentResult = !verdicts.contains('0');
    r->visible = true;
    // The insert fills in r->id, so it is read only after success.
    return qx::dao::insert(r).type() == QSqlError::NoError ? int(r->id) : -1;
}

// Row i as "item|result|range|verdict".
QStringList rowsOf(const QCReportView* page)
{
    // Reads four rows however many items the run has, so leftovers in unused rows are caught too.
    QStringList rows;
    for (int i = 0; i < 4; ++i) {
        QStringList cells;
        for (QLabel* c : page->form().table_qc->getTableRow(i))
            cells << c->text();
        rows << cells.join('|');
    }
    return rows;
}

// Looks at every label in the table for exactly this text; it doesn't check which column the
// caption heads.
bool hasCaption(const QCReportView* page, const QString& caption)
{
    for (QLabel* l : page->form().table_qc->findChildren<QLabel*>())
        if (l->text() == caption)
            return true;
    return false;
}

// Writes to the settings file, so call it before the page is shown. The factor turns g/L into the
// unit: 1 for g/L itself, 100 for mg/dL.
void setFibUnit(const QString& unit, int coef)
{
    tqtest::writeIni(QStringLiteral("Personalise"), {"FibUnit", "FibUnitCoef"}, {unit, coef},
                         AppPaths::settingsFile());
}

// Four empty cells joined by three bars.
const QString kEmptyRow = "|||";

// The header keeps its texts until the next load; mark them to see the load.
void markHeader(const QCReportView* page)
{
    // Every stored run has the same lot number, so without the mark a wait for it could be met by
    // the text of an earlier load.
    for (QLabel* l : {page->form().label_qualityControlProject, page->form().label_qualityControlLotNumber,
                      page->form().label_qualityControlCardLotNumber, page->form().label_qualityControlDetectTime})
        l->setText("?");
}

} // namespace

// Each test follows the same steps: store a run, set pageParam, mark the header, switch to the
// page, then wait for the header or the first row to change. The parameter has to be set before
// the switch, because showing the page starts the load.
class TestQCResultPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        spdlog_init();
        m_result = new QCTestResultWidget(&m_host);
        m_detail = new QCResultDetailWidget(&m_host);
        // The casts give the list one element type, which two different page types would not have.
        for (QWidget* p : {static_cast<QWidget*>(m_result), static_cast<QWidget*>(m_detail)})
            p->setGeometry(0, 0, 800, 1064);
        // Registers the page under its number, which is what switchTo() is given later.
        m_host.add(BaseWidget::QCTestResultPage, m_result);
        m_host.add(BaseWidget::QCResultDetailPage, m_detail);
        m_host.show();
    }
    void cleanupTestCase() { spdlog_deinit(); }

    void init()
    {
        // Pages are left before the old database file goes and the run state is set, so that the
        // reset done on leaving the result page can't disturb what follows.
        m_host.hideAll();
        QFile::remove(tqtest::databaseFolder() + "/TQ310.db");
        m_db = std::make_unique<tqtest::TestDatabase>();
        QCOMPARE(qx::dao::create_table<QCReport>().type(), QSqlError::NoError);
        QCOMPARE(qx::dao::create_table<FaultInfoTable>().type(), QSqlError::NoError);
        // The settings file outlives a test, so the unit is put back for those that don't choose
        // one.
        setFibUnit("g/L", 1);
        state()->cardStatus = 0;
        // Starts in the testing state, so that a test can see whether a page ends it or leaves it
        // alone.
        state()->devState = 2;
    }
    void cleanup()
    {
        // Hidden while the database is still open, as leaving a page runs code of its own.
        m_host.hideAll();
        m_db.reset();
    }

    void rows_data()
    {
        QTest::addColumn<QString>("subItems");
        QTest::addColumn<QString>("results");
        QTest::addColumn<QString>("ranges");
        QTest::addColumn<QString>("verdicts");
        QTest::addColumn<QString>("fibUnit");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("four items")
            << "aPTT;PT;FIB;TT" << "25.0s;12.0s;3.00g/L;18.0s" << "20~40;10~15;2.00~4.00;15~21" << "1;1;0;1" << "g/L"
            << QStringList{"aPTT|25.0s|20~40|成功", "PT|12.0s|10~15|成功", "FIB|3.00g/L|2.00~4.00|失败",
                           "TT|18.0s|15~21|成功"};
        QTest::newRow("one item") << "PT" << "12.0s" << "10~15" << "0" << "g/L"
                                  << QStringList{"PT|12.0s|10~15|失败", kEmptyRow, kEmptyRow, kEmptyRow};
        // The table has four rows, so the fifth item is dropped and the first four are shown as
        // usual.
        QTest::newRow("five items, four shown")
            << "aPTT;PT;FIB;TT;ACT" << "25.0s;12.0s;3.00g/L;18.0s;120s" << "20~40;10~15;2.00~4.00;15~21;100~150"
            << "1;1;1;1;1" << "g/L"
            << QStringList{"aPTT|25.0s|20~40|成功", "PT|12.0s|10~15|成功", "FIB|3.00g/L|2.00~4.00|成功",
                           "TT|18.0s|15~21|成功"};
        // The verdict is the stored one, whatever the shown values say.
        QTest::newRow("stored verdict, not judged again")
            << "PT;TT" << "30.0s;18.0s" << "10~15;15~21" << "1;0" << "g/L"
            << QStringList{"PT|30.0s|10~15|成功", "TT|18.0s|15~21|失败", kEmptyRow, kEmptyRow};
        // Only the exact text 1 passes: a leading space or the word true makes the row a failure.
        QTest::newRow("verdicts other than 1 fail")
            << "aPTT;PT;TT" << "25.0s;12.0s;18.0s" << "20~40;10~15;15~21" << " 1;true;1" << "g/L"
            << QStringList{"aPTT|25.0s|20~40|失败", "PT|12.0s|10~15|失败", "TT|18.0s|15~21|成功", kEmptyRow};
        // With the factor 100, 3.00g/L becomes 300mg/dL and the range 2.00~4.00 becomes 200~400,
        // both without decimals. The PT row is not touched.
        QTest::newRow("FIB in mg/dL") << "PT;FIB" << "12.0s;3.00g/L" << "10~15;2.00~4.00" << "1;1" << "mg/dL"
                                      << QStringList{"PT|12.0s|10~15|成功", "FIB|300mg/dL|200~400|成功", kEmptyRow,
                                                     kEmptyRow};
        // There is no number to convert, so the range keeps its g/L values as well and the row
        // stays consistent.
        QTest::newRow("FIB NoCoag stays g/L") << "FIB" << "NoCoag" << "2.00~4.00" << "0" << "mg/dL"
                                              << QStringList{"FIB|NoCoag|2.00~4.00|失败", kEmptyRow, kEmptyRow,
                                                             kEmptyRow};
        // "25.0s;;" splits into three results for two items. Nothing is shown then, not even the
        // first item, since values could end up beside the wrong name.
        QTest::newRow("lists that do not line up")
            << "aPTT;PT" << "25.0s;;" << "20~40;10~15" << "1;1" << "g/L"
            << QStringList{kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow};
    }
    // Both pages show a run the same way.
    void rows()
    {
        QFETCH(QString, subItems);
        QFETCH(QString, results);
        QFETCH(QString, ranges);
        QFETCH(QString, verdicts);
        QFETCH(QString, fibUnit);
        QFETCH(QStringList, rows);
        // Written before either page is shown, so both load with the same unit.
        setFibUnit(fibUnit, fibUnit == "g/L" ? 1 : 100);
        const int id = store(subItems, results, ranges, verdicts);
        QVERIFY(id > 0);
        // The result page takes the bare id, while the detail page below takes a list of origin
        // and id.
        m_result->pageParam = id;
        markHeader(m_result);
        m_host.switchTo(BaseWidget::QCTestResultPage);
        // The load comes shortly after the show, so the test waits for the mark to be replaced and
        // reads the rows only then.
        QTRY_COMPARE(m_result->form().label_qualityControlLotNumber->text(), QString("20240101L1"));
        QCOMPARE(rowsOf(m_result), rows);

        m_detail->pageParam = QVariantList{1, id};
        markHeader(m_detail);
        m_host.switchTo(BaseWidget::QCResultDetailPage);
        QTRY_COMPARE(m_detail->form().label_qualityControlLotNumber->text(), QString("20240101L1"));
        QCOMPARE(rowsOf(m_detail), rows);
    }

    void header()
    {
        MultiLanguage* lang = MultiLanguage::getInstance();
        const QString savedDate = lang->m_dateFormat;
        // An order other than year first shows that the page follows the setting. The format is
        // shared by the whole program, so the old one is put back below.
        lang->m_dateFormat = "dd/MM/yyyy";
        const int id = store("PT", "12.0s", "10~15", "1");
        m_result->pageParam = id;
        markHeader(m_result);
        m_host.switchTo(BaseWidget::QCTestResultPage);
        const Ui_QCReportView& f = m_result->form();
        // The project is stored with the short name behind it, "aPTT/PT/FIB/TT 凝血四项", and the
        // header leaves that part out.
        QTRY_COMPARE(f.label_qualityControlProject->text(), QString("aPTT/PT/FIB/TT"));
        QCOMPARE(f.label_qualityControlCardLotNumber->text(), QString("QC2401"));
        // The format covers the date only; the time follows it in a fixed form. 2 March 2026 gives
        // 02/03/2026, which would differ if day and month were swapped.
        QCOMPARE(f.label_qualityControlDetectTime->text(), QString("02/03/2026 09:41:05"));
        lang->m_dateFormat = savedDate;
        QCOMPARE(f.label_11->text(), QString("质控结果"));
        QCOMPARE(f.button->caption(), QString("完成"));
        QVERIFY(hasCaption(m_result, "参考范围"));
        // The two pages share one view but not their captions: the button and the range column are
        // named differently.
        QCOMPARE(m_detail->form().button->caption(), QString("返回"));
        // The testing state set by init() is 2, and showing the result must turn it into 1.
        QVERIFY(hasCaption(m_detail, "质控范围"));
        // The testing state ends when the result shows.
        QCOMPARE(state()->devState.load(), 1);

        // No record under the parameter: empty header, empty table.
        m_host.switchTo(-1);
        m_result->pageParam = QVariant();
        markHeader(m_result);
        m_host.switchTo(BaseWidget::QCTestResultPage);
        // The header held the mark, so an empty text proves that the load ran and found no record.
        QTRY_COMPARE(f.label_qualityControlLotNumber->text(), QString());
        QCOMPARE(f.label_qualityControlDetectTime->text(), QString());
        QCOMPARE(rowsOf(m_result), (QStringList{kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow}));
    }

    void finishWaitsForTheCard()
    {
        m_result->pageParam = store("PT", "12.0s", "10~15", "1");
        markHeader(m_result);
        m_host.switchTo(BaseWidget::QCTestResultPage);
        QTRY_COMPARE(m_result->form().label_qualityControlLotNumber->text(), QString("20240101L1"));
        // Made after the page is up, so it counts only the switches that the button causes.
        QSignalSpy spy(m_result, &BaseWidget::sigSwithPage);
        state()->cardStatus = 1;
        QString seen;
        // Set up before the click, as the box appears during it. The text is read before OK is
        // pressed, while the box is still open.
        onOkBox([&seen] {
            seen = okBoxText();
            pressOk();
        });
        m_result->form().button->click();
        QCOMPARE(seen, QString("请拔出已使用的检测卡"));
        // With the card still in, Finish shows the message and goes nowhere: the page stays up.
        QCOMPARE(spy.count(), 0);
        QVERIFY(m_result->isVisible());

        // Once the card is out, the same button leaves at the next click; nothing has to be loaded
        // again.
        state()->cardStatus = 0;
        m_result->form().button->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), int(BaseWidget::QCResultPage));
        // The QC result page gets no parameter from here, unlike on the way back from the detail
        // page, which sends 1.
        QVERIFY(!spy.at(0).at(1).value<QVariant>().isValid());
    }

    // Leaving the result page readies the record for the next run; the
    // detail page leaves a run in progress alone.
    void recordResetOnLeaving()
    {
        const QDateTime when(QDate(2026, 3, 2), QTime(9, 41, 5));
        // Every field that should be reset gets a value other than its reset value, such as level
        // 2 against 1 and passed true against false. A field that is forgotten then shows up.
        auto fill = [&] {
            QCTestVar& q = state()->qcVar;
            q.qcProject = "aPTT/PT";
            q.qcItemName = "凝血二项";
            q.qcLotNumber = "20240101L2";
            q.qcLevel = 2;
            q.cardLot = "QC2401";
            q.cardCode = "CODE";
            q.cardInfo.cardLot = "QC2401";
            q.subItemNames = "aPTT;PT";
            q.detectResults = "25.0s;12.0s";
            q.qcRanges = "20~40;10~15";
            q.qcPassed = true;
            q.detectTime = when;
            q.animalType = ANIMAL_CAT;
        };
        const int id = store("aPTT;PT", "25.0s;12.0s", "20~40;10~15", "1;1");

        // The record is filled once for both halves. The detail page runs first and must leave it
        // alone, so the result page still finds it full.
        fill();
        state()->devState = 2;
        m_detail->pageParam = QVariantList{0, id};
        m_host.switchTo(BaseWidget::QCResultDetailPage);
        QTRY_COMPARE(rowsOf(m_detail).first(), QString("aPTT|25.0s|20~40|成功"));
        // Looking at an old run must not end a test that is going on.
        QCOMPARE(state()->devState.load(), 2);
        m_host.switchTo(-1);
        // Leaving clears the detail page's own table, but not the shared record.
        QCOMPARE(rowsOf(m_detail).first(), kEmptyRow);
        QCOMPARE(state()->qcVar.qcLotNumber, QString("20240101L2"));

        m_result->pageParam = id;
        m_host.switchTo(BaseWidget::QCTestResultPage);
        QTRY_COMPARE(rowsOf(m_result).first(), QString("aPTT|25.0s|20~40|成功"));
        // This switch away triggers the reset; the checks follow without waiting, so it has to be
        // done by the time switchTo() returns.
        m_host.switchTo(-1);
        QCOMPARE(rowsOf(m_result).first(), kEmptyRow);
        const QCTestVar& q = state()->qcVar;
        // The failure message is the leftover text itself, which tells which field was not
        // cleared.
        for (const QString& text : {q.qcProject, q.qcItemName, q.qcLotNumber, q.cardLot, q.cardCode,
                                    q.cardInfo.cardLot, q.subItemNames, q.detectResults, q.qcRanges})
            QVERIFY2(text.isEmpty(), qPrintable(text));
        // The level goes back to 1 and not to 0.
        QCOMPARE(q.qcLevel, 1);
        QCOMPARE(q.qcPassed, false);
        // The time and the animal type are kept on purpose of the check: they must still hold what
        // fill() put there.
        QCOMPARE(q.detectTime, when);
        QCOMPARE(q.animalType, int(ANIMAL_CAT));
    }

    void detailBack_data()
    {
        QTest::addColumn<QVariant>("param");
        QTest::addColumn<int>("target"); // -1: Back does nothing
        QTest::addColumn<QVariant>("targetParam");
        // The first element of the parameter is the origin and decides where Back leads. The
        // second is only a place for the id, which isn't known until the run is stored.
        QTest::newRow("from the QC home page") << QVariant(QVariantList{0, 0}) << int(BaseWidget::QCResultPage)
                                               << QVariant(1);
        // Back to the query results sends no parameter, which that page takes as a return and
        // keeps its conditions, page and row.
        QTest::newRow("from the query results")
            << QVariant(QVariantList{1, 0}) << int(BaseWidget::QCqueryResultsPage) << QVariant();
        // Neither this nor the short list below has both an origin and an id, so no run is loaded
        // and Back has no target.
        QTest::newRow("not a list") << QVariant(7) << -1 << QVariant();
        QTest::newRow("one element") << QVariant(QVariantList{0}) << -1 << QVariant();
    }
    void detailBack()
    {
        QFETCH(QVariant, param);
        QFETCH(int, target);
        QFETCH(QVariant, targetParam);
        const int id = store("PT", "12.0s", "10~15", "1");
        // toList() gives an empty list for a value that isn't one, so only the rows with two
        // elements get the id and the others are passed on as they are.
        QVariantList list = param.toList();
        if (list.size() == 2)
            list[1] = id;
        m_detail->pageParam = list.size() == 2 ? QVariant(list) : param;
        m_host.switchTo(BaseWidget::QCResultDetailPage);
        QSignalSpy spy(m_detail, &BaseWidget::sigSwithPage);
        if (target < 0) {
            // Nothing will change on the page, so there is no text to wait for and the test has to
            // let the time pass.
            QVERIFY(tqtest::passTimers(qApp, 50)); // past the fill 10 ms after the show
            QCOMPARE(rowsOf(m_detail).first(), kEmptyRow);
        } else {
            QTRY_COMPARE(rowsOf(m_detail).first(), QString("PT|12.0s|10~15|成功"));
        }
        m_detail->form().button->click();
        if (target < 0) {
            QCOMPARE(spy.count(), 0);
            return;
        }
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), target);
        const QVariant sent = spy.at(0).at(1).value<QVariant>();
        // Validity is compared first, because toInt() on an invalid variant gives 0 and would hide
        // the difference between no parameter and 0.
        QCOMPARE(sent.isValid(), targetParam.isValid());
        if (targetParam.isValid())
            QCOMPARE(sent.toInt(), targetParam.toInt());
    }

private:
    // Parent of both pages, which is why they are held as plain pointers.
    PageHost m_host;
    QCTestResultWidget* m_result = nullptr;
    QCResultDetailWidget* m_detail = nullptr;
    std::unique_ptr<tqtest::TestDatabase> m_db;
};

TQ_TEST_MAIN(TestQCResultPages)
#include "tst_qcresult.moc"
