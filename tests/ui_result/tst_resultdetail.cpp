// The result detail view: the information panel, the result rows with their
// sliders, the blood-typing panel, and what a derived page sees of the
// warning decision.

#include "TestSupport.h"

#include "log/Log.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/TestReport.h"
#include "Util/Language/multilanguage.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/itemwidget.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"
#include "Widget/Detect/testresultdetailwidget.h"

#include <QFrame>
#include <QLabel>
#include <QSlider>

namespace {

// A derived page that records what the view asks of it.
class ProbeView : public TestResultDetailWidget
{
public:
    // The Finish button is set up from here. This class has no Q_OBJECT of its own, so its handler
    // is reached as an override of the virtual slot in the view.
    explicit ProbeView(QWidget* parent) : TestResultDetailWidget(parent) { initBtn1(); }

    // The view leaves the decision about the warning to the derived page. This one notes the
    // results it was given and then answers with warnWith, so a test can choose the answer
    // beforehand.
    void showWarnningDlg(QStringList results) override
    {
        warningCalls << results;
        setWarnningVisable(warnWith);
    }
    void on_pushButton_Finish_clicked() override { ++finishClicks; }

    // One entry per call, so the size tells how often the view asked and last() what it passed
    // most recently.
    QList<QStringList> warningCalls;
    bool warnWith = false;
    int finishClicks = 0;
};

// The four texts are lists split by ";" that run in parallel: entry i of each belongs to row i.
// The card name stays that of the four-item card, however many sub-items are passed.
QSharedPointer<TestReport> coagulation(const QString& subs, const QString& results, const QString& ranges,
                                       const QString& sliders)
{
    auto r = QSharedPointer<TestReport>::create();
    r->testCardType = 1;
    r->itemName = "aPTT/PT/FIB/TT";
    r->subItemName = subs;
    r->testResult = results;
    r->referenceRange = ranges;
    r->sliderValue = sliders;
    r->isValid = true;
    return r;
}

// Card type 2 makes the view show the blood-typing panel instead of the table. Verdict and valid
// flag are given separately, so that they can contradict each other.
QSharedPointer<TestReport> bloodTyping(const QString& verdict, bool valid)
{
    auto r = QSharedPointer<TestReport>::create();
    r->testCardType = 2;
    r->itemName = "血型检测";
    r->subItemName = "BloodType";
    r->testResult = verdict;
    r->isValid = valid;
    return r;
}

// Row 0 is the first row below the header. The fourth cell is left out as it holds the slider; if
// the row has fewer cells the list is shorter and the comparison fails.
QStringList rowTexts(const TestResultDetailWidget& v, int row)
{
    QStringList texts;
    for (QLabel* cell : v.form().table_result->getTableRow(row))
        texts << cell->text();
    return texts.mid(0, 3);
}

// Returns null both for a row without four cells and for a row whose last cell has no slider,
// which is how the tests see that a row was emptied.
QSlider* rowSlider(const TestResultDetailWidget& v, int row)
{
    const QList<QLabel*> cells = v.form().table_result->getTableRow(row);
    return cells.size() == 4 ? cells.at(3)->findChild<QSlider*>() : nullptr;
}

// The handle picture a slider was given ("" for none).
QString handleImage(const QSlider* s)
{
    // The last picture in the style sheet is taken as that of the handle. An empty "url()" gives
    // "", while "?" means the sheet names no picture at all, so the two cannot be confused.
    const QString sheet = s->styleSheet();
    const int at = sheet.lastIndexOf("border-image:url(");
    if (at < 0)
        return "?";
    const int from = at + int(strlen("border-image:url("));
    return sheet.mid(from, sheet.indexOf(')', from) - from);
}

// Reads the width from the handle rule: "handle:horizontal{width:6px" gives 6. A missing rule
// gives -1, because 0 is a real width, used when there is no handle to show.
int handleWidth(const QSlider* s)
{
    QRegularExpression re("handle:horizontal\\{width:\\s*(\\d+)px");
    const auto m = re.match(s->styleSheet());
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

const QString kLow = ":/Icon/Detect/low.png";
const QString kNormal = ":/Icon/Detect/normal.png";
const QString kHigh = ":/Icon/Detect/high.png";

} // namespace

// The host window lives through the whole run, while each test gets a fresh view. A test builds a
// record, passes it to the view and reads the form, the sliders and what ProbeView noted.
class TestResultDetail : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        spdlog_init();
        m_host.resize(800, 1280);
        // The host has to be on screen, because isVisible() is true for a child only when all its
        // parents are shown too.
        m_host.show();
    }
    void cleanupTestCase() { spdlog_deinit(); }

    void init()
    {
        m_view = new ProbeView(&m_host);
        m_view->setGeometry(0, 0, 800, 1064);
        m_view->show();
    }
    // Layout direction and FIB unit outlive the view, one in the application and one in the
    // settings file. They are put back here and not at the end of a test, because cleanup() also
    // runs after a failed one.
    void cleanup()
    {
        delete m_view;
        QApplication::setLayoutDirection(Qt::LeftToRight);
        tqtest::writeIni("Personalise", {"FibUnit", "FibUnitCoef"}, {"g/L", 1}, AppPaths::settingsFile());
    }

    void constructedState()
    {
        const Ui_TestResultDetailWidget& f = m_view->form();
        // The warning frame starts out visible and is changed only by showing a record or by an
        // explicit call.
        QVERIFY(f.frame_result_warning->isVisible());
        QVERIFY(!f.bloodTypeResultPanel->isVisible());
        QVERIFY(!f.bloodTypeDisclaimerPanel->isVisible());
        QCOMPARE(f.label_11->text(), QStringLiteral("检测结果"));
        QCOMPARE(f.pushButton_Finish->caption(), QStringLiteral("完成"));
        QCOMPARE(f.pushButton_Finish->geometry(), QRect(280, 950, 240, 64));
        QCOMPARE(f.table_result->headerRows(), 1);
        // One header row and four rows for results, which is also the largest number of sub-items
        // the table shows.
        QCOMPARE(f.table_result->gridRowCount(), 5);
        QCOMPARE(f.table_result->columnCount(), 4);
        QStringList header;
        for (int c = 0; c < 4; ++c)
            header << f.table_result->findChild<QLabel*>(QStringLiteral("label_Row0_Col%1").arg(c))->text();
        QCOMPARE(header, (QStringList{"项目", "结果", "参考范围", ""}));
        // Over the bars, one word per band, low to high.
        QStringList bands;
        for (const char* name : {"label_bandLow", "label_bandNormal", "label_bandHigh"})
            bands << f.table_result->findChild<QLabel*>(QLatin1String(name))->text();
        QCOMPARE(bands, (QStringList{"低", "中", "高"}));
        for (int r = 0; r < 4; ++r)
            QVERIFY(rowTexts(*m_view, r).join("").isEmpty());
        // The button is wired to the derived page's slot by name.
        f.pushButton_Finish->click();
        QCOMPARE(m_view->finishClicks, 1);
    }

    void infoPanel()
    {
        auto r = coagulation("aPTT", "15.0s", "12.0~20.0", "41.66");
        r->pid = "P0041";
        r->sampleType = "血浆";
        r->animalName = "Rex";
        r->animalType = "Cat";
        r->Lot = "1041XX0001";
        r->itemName = "aPTT/PT";
        r->testEndDT = QDateTime(QDate(2026, 3, 2), QTime(9, 41, 5));
        r->isExpired = true;
        m_view->showTestInfo(r);
        const Ui_TestResultDetailWidget& f = m_view->form();
        // For a coagulation card the title is the card name of the record, with the icon beside it
        // as the card is expired.
        QCOMPARE(f.widget_item->textLabel()->text(), QStringLiteral("aPTT/PT"));
        QVERIFY(f.widget_item->iconLabel()->isVisible());
        QCOMPARE(f.label_sampleNum->text(), QStringLiteral("P0041"));
        QCOMPARE(f.label_sampleType->text(), QStringLiteral("血浆"));
        QCOMPARE(f.label_animalName->text(), QStringLiteral("Rex"));
        // The animal type is stored in English and translated for display, while the sample type
        // and the name are shown as stored.
        QCOMPARE(f.label_animalType->text(), QStringLiteral("猫"));
        QCOMPARE(f.label_reagentLotNumber->text(), QStringLiteral("1041XX0001"));
        QCOMPARE(f.label_detectTime->text(), QStringLiteral("2026/03/02 09:41:05"));

        r->isExpired = false;
        // The record still says "aPTT/PT", so the title for a blood-typing card follows from the
        // card type and not from the item name.
        r->testCardType = 2;
        m_view->showTestInfo(r);
        QCOMPARE(f.widget_item->textLabel()->text(), QStringLiteral("血型检测"));
        QVERIFY(!f.widget_item->iconLabel()->isVisible());
    }

    // The picture follows from the exact position: low below 33.33, normal from 33.33 to 66.66,
    // high above that up to 100. The slider value is the rounded one, so 33.32 and 33.33 both give
    // 33 but get different pictures.
    void sliderBands_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("image");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("value");
        QTest::newRow("0 low") << "0" << kLow << 6 << 0;
        QTest::newRow("33.32 low") << "33.32" << kLow << 6 << 33;
        QTest::newRow("33.33 normal") << "33.33" << kNormal << 6 << 33;
        QTest::newRow("50 normal") << "50.00" << kNormal << 6 << 50;
        QTest::newRow("66.66 normal") << "66.66" << kNormal << 6 << 67;
        QTest::newRow("66.67 high") << "66.67" << kHigh << 6 << 67;
        QTest::newRow("100 high at the end") << "100.00" << kHigh << 6 << 100;
        // Halves go up: 12.5 becomes 13, where rounding to the nearest even number would give 12.
        QTest::newRow("12.5 rounds up") << "12.50" << kLow << 6 << 13;
        // A negative position means there is nothing to point at: the handle gets width 0 and no
        // picture, and the slider stays at 0.
        QTest::newRow("-1 no handle") << "-1.00" << QString() << 0 << 0;
        QTest::newRow("above 100 no picture") << "100.5" << QString() << 6 << 100;
        // Far beyond the range of int, so the position has to be limited to 100 before it is
        // turned into a whole number. Infinity takes the same way.
        QTest::newRow("beyond a whole number") << "1e30" << QString() << 6 << 100;
        QTest::newRow("inf") << "inf" << QString() << 6 << 100;
        QTest::newRow("-inf no handle") << "-inf" << QString() << 0 << 0;
        QTest::newRow("unparsable reads 0") << "x" << kLow << 6 << 0;
    }
    void sliderBands()
    {
        QFETCH(QString, position);
        QFETCH(QString, image);
        QFETCH(int, width);
        QFETCH(int, value);
        m_view->showTableInfo(coagulation("PT", "7.5s", "6.0~9.0", position));
        QSlider* s = rowSlider(*m_view, 0);
        QVERIFY(s);
        QCOMPARE(handleImage(s), image);
        QCOMPARE(handleWidth(s), width);
        QCOMPARE(s->value(), value);
        QCOMPARE(s->minimum(), 0);
        QCOMPARE(s->maximum(), 100);
        QCOMPARE(s->size(), QSize(276, 24));
        // The slider only displays a position, so it is disabled and cannot be dragged.
        QVERIFY(!s->isEnabled());
        QCOMPARE(s->layoutDirection(), Qt::LeftToRight);
        QVERIFY(!s->invertedAppearance());
    }

    void sliderRightToLeft()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        m_view->showTableInfo(coagulation("aPTT;PT", "11.0s;8.9s", "12.0~20.0;6.0~9.0", "20.00;-1.00"));
        QSlider* s = rowSlider(*m_view, 0);
        QVERIFY(s);
        // The position is mirrored as 100 - 20 = 80, but the picture still follows from the 20 and
        // stays low. The slider itself keeps running left to right; otherwise it would be mirrored
        // twice.
        QCOMPARE(s->value(), 80);
        QCOMPARE(handleImage(s), kLow);
        QCOMPARE(s->layoutDirection(), Qt::LeftToRight);
        // No position: the value is not set at all.
        QCOMPARE(rowSlider(*m_view, 1)->value(), 0);
        // The second row has position -1. Mirrored it would be 101 and end up at 100, so the value
        // 0 above shows that mirroring is skipped when there is no handle.
        QCOMPARE(handleWidth(rowSlider(*m_view, 1)), 0);
    }

    void fourRowsThenFiveClearThem()
    {
        m_view->warnWith = true;
        m_view->showTableInfo(coagulation("aPTT;PT;FIB;TT", "15.0s;>100.0s;2.50g/L;12.0s",
                                          "12.0~20.0;6.0~9.0;1.50~4.00;10.0~20.0", "41.66;-1.00;46.66;36.66"));
        // The derived page is asked once for the whole record and gets all results in one list,
        // not once per row.
        QCOMPARE(m_view->warningCalls.size(), 1);
        QCOMPARE(m_view->warningCalls.last(), (QStringList{"15.0s", ">100.0s", "2.50g/L", "12.0s"}));
        QVERIFY(m_view->form().frame_result_warning->isVisible());
        QCOMPARE(rowTexts(*m_view, 0), (QStringList{"aPTT", "15.0s", "12.0~20.0"}));
        QCOMPARE(rowTexts(*m_view, 1), (QStringList{"PT", ">100.0s", "6.0~9.0"}));
        QCOMPARE(rowTexts(*m_view, 2), (QStringList{"FIB", "2.50g/L", "1.50~4.00"}));
        QCOMPARE(rowTexts(*m_view, 3), (QStringList{"TT", "12.0s", "10.0~20.0"}));
        for (int r = 0; r < 4; ++r)
            QVERIFY(rowSlider(*m_view, r));

        // Five sub-items: no rows, not even the previous ones, and no
        // warning; the derived page is not asked.
        m_view->showTableInfo(coagulation("aPTT;PT;FIB;TT;ACT", "1s;2s;3g/L;4s;5s", "1~2;1~2;1~2;1~2;1~2",
                                          "1;2;3;4;5"));
        // Still the one call from before: with five sub-items the view hides the warning by
        // itself, although warnWith is true.
        QCOMPARE(m_view->warningCalls.size(), 1);
        QVERIFY(!m_view->form().frame_result_warning->isVisible());
        QCOMPARE(rowTexts(*m_view, 0), (QStringList{"", "", ""}));
        QVERIFY(!rowSlider(*m_view, 3));

        // Fewer sub-items than before: the rows below are emptied and lose
        // their sliders.
        m_view->showTableInfo(coagulation("aPTT;PT", "15.0s;>100.0s", "12.0~20.0;6.0~9.0", "41.66;-1.00"));
        QVERIFY(rowSlider(*m_view, 1));
        m_view->warnWith = false;
        m_view->showTableInfo(coagulation("PT", "7.0s", "6.0~9.0", "44.44"));
        // One call each for the records with four, two and one sub-items; the one with five added
        // none.
        QCOMPARE(m_view->warningCalls.size(), 3);
        QVERIFY(!m_view->form().frame_result_warning->isVisible());
        QCOMPARE(rowTexts(*m_view, 0), (QStringList{"PT", "7.0s", "6.0~9.0"}));
        QCOMPARE(rowTexts(*m_view, 1), (QStringList{"", "", ""}));
        // A slider left behind would show a position beside an empty row, so the row has to lose
        // it along with its texts.
        QVERIFY(!rowSlider(*m_view, 1));

        m_view->clearTable();
        QCOMPARE(rowTexts(*m_view, 0), (QStringList{"", "", ""}));
        QVERIFY(!rowSlider(*m_view, 0));
    }

    void emptyRecordShowsNothing()
    {
        m_view->warnWith = false;
        m_view->showTableInfo(QSharedPointer<TestReport>::create());
        // The derived page is asked even for an empty record, with a list that has no entries.
        // Splitting an empty text in Qt normally gives one empty piece, which must not arrive here
        // as a result.
        QCOMPARE(m_view->warningCalls, (QList<QStringList>{QStringList()}));
        QVERIFY(m_view->form().table_result->isVisible());
        QVERIFY(!m_view->form().frame_result_warning->isVisible());
        for (int r = 0; r < 4; ++r) {
            QCOMPARE(rowTexts(*m_view, r), (QStringList{"", "", ""}));
            QVERIFY(!rowSlider(*m_view, r));
        }
    }

    void bloodTypingPanel_data()
    {
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QString>("significance");
        QTest::newRow("valid") << "A型" << true << "该样本检测结果为A型" << "鉴定血型，保障输血安全与配种安全，建立供血库。";
        QTest::newRow("invalid verdict") << "无效" << false << "该样本检测结果无效。" << "请按检测要求重新检测。";
        // The valid flag alone is not enough: a verdict of blanks counts as invalid and gets the
        // same texts as an invalid test.
        QTest::newRow("valid flag, blank verdict") << "  " << true << "该样本检测结果无效。" << "请按检测要求重新检测。";
    }
    void bloodTypingPanel()
    {
        QFETCH(QString, verdict);
        QFETCH(bool, valid);
        QFETCH(QString, explanation);
        QFETCH(QString, significance);
        // Warning frame and derived page are both set towards showing the warning, so if it is
        // hidden afterwards the blood-typing branch did that on its own.
        m_view->warnWith = true;
        m_view->setWarnningVisable(true);
        m_view->showTableInfo(bloodTyping(verdict, valid));
        const Ui_TestResultDetailWidget& f = m_view->form();
        QVERIFY(m_view->warningCalls.isEmpty());
        QVERIFY(!f.frame_result_warning->isVisible());
        QVERIFY(!f.table_result->isVisible());
        QVERIFY(f.bloodTypeResultPanel->isVisible());
        QVERIFY(f.bloodTypeDisclaimerPanel->isVisible());
        QCOMPARE(f.label_bloodTypeExplanation->text(), explanation);
        QCOMPARE(f.label_bloodTypeSignificance->text(), significance);
        QCOMPARE(f.label_bloodTypeDisclaimer->text(), QStringLiteral("检测结果供临床参考，请结合临床情况综合评估。"));
        QLabel* v = m_view->verdictLabel();
        QVERIFY(v->isVisible());
        // The label shows the verdict as stored, even when it is only blanks; just the explanation
        // below treats that as invalid.
        QCOMPARE(v->text(), verdict);
        // The position counts from the top left of the icon label, which is the parent of the
        // verdict label.
        QCOMPARE(v->geometry(), QRect(40, 82, 80, 36));
        QCOMPARE(v->parentWidget(), f.label_bloodTypeIcon);
        QVERIFY(!f.label_bloodTypeIcon->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(v->font().pixelSize(), 20);
        QVERIFY(v->font().bold());
    }

    void longVerdictShrinksTo12()
    {
        m_view->showTableInfo(bloodTyping("DEA 1.1 positive, confirmed twice", true));
        // 12 px is the smallest size. A text that is still too wide then stays at 12 and is not
        // shrunk further.
        QCOMPARE(m_view->verdictLabel()->font().pixelSize(), 12);
        // Just too wide at 20 px: one step or a few, not down to 12.
        QFont f = m_view->verdictLabel()->font();
        // The text is measured at the starting size of 20 px and grown letter by letter, so the
        // case does not depend on the fonts of the machine.
        f.setPixelSize(20);
        QString medium = "AB";
        while (QFontMetrics(f).horizontalAdvance(medium + "B") <= 80)
            medium += "B";
        // The loop stops where one more B would pass 80 px. Adding two makes the text too wide at
        // 20 px, but only slightly.
        medium += "BB";
        m_view->showTableInfo(bloodTyping(medium, true));
        const int size = m_view->verdictLabel()->font().pixelSize();
        QVERIFY2(size > 12 && size < 20, qPrintable(QString::number(size)));
        f.setPixelSize(size);
        // Together with the check at one pixel more, this shows that the largest fitting size was
        // chosen and not just some smaller one.
        QVERIFY(QFontMetrics(f).horizontalAdvance(medium) <= 80);
        f.setPixelSize(size + 1);
        QVERIFY(QFontMetrics(f).horizontalAdvance(medium) > 80);
    }

    void verdictWrappedRightToLeft()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        m_view->showTableInfo(bloodTyping("A型", true));
        // In the sentence the verdict is enclosed in U+202A and U+202C, which keep it left to
        // right within right-to-left text. The label on the icon holds nothing but the verdict and
        // needs no such marks.
        QCOMPARE(m_view->form().label_bloodTypeExplanation->text(),
                 QStringLiteral("该样本检测结果为") + QChar(0x202A) + "A型" + QChar(0x202C));
        QCOMPARE(m_view->verdictLabel()->text(), QStringLiteral("A型"));
        QCOMPARE(m_view->verdictLabel()->geometry(), QRect(40, 82, 80, 36));
    }

    void coagulationAfterBloodTyping()
    {
        m_view->showTableInfo(bloodTyping("B型", true));
        QVERIFY(m_view->verdictLabel()->isVisible());
        m_view->warnWith = false;
        m_view->showTableInfo(coagulation("PT", "7.5s", "6.0~9.0", "50.00"));
        const Ui_TestResultDetailWidget& f = m_view->form();
        // A view that is used again must not keep the verdict of the previous record above the
        // table of the next.
        QVERIFY(!m_view->verdictLabel()->isVisible());
        QVERIFY(!f.bloodTypeResultPanel->isVisible());
        QVERIFY(!f.bloodTypeDisclaimerPanel->isVisible());
        QVERIFY(f.table_result->isVisible());
        QCOMPARE(rowTexts(*m_view, 0), (QStringList{"PT", "7.5s", "6.0~9.0"}));
    }

    // The sizes are part of the layout: the groove is as large as the slider, 276 by 24, and each
    // handle is 6 wide like the width in the style sheet. A path missing from the resources gives
    // a null image.
    void pictures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("tips") << ":/Icon/Common/Feedback/Tips.png" << QSize(24, 24);
        QTest::newRow("expired") << ":/Icon/Common/expired_normal.png" << QSize(16, 15);
        QTest::newRow("paw") << ":/Icon/Detect/foot.png" << QSize(284, 283);
        QTest::newRow("groove") << ":/Icon/Detect/background.png" << QSize(276, 24);
        QTest::newRow("low") << kLow << QSize(6, 24);
        QTest::newRow("normal") << kNormal << QSize(6, 24);
        QTest::newRow("high") << kHigh << QSize(6, 24);
    }
    void pictures()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const QImage img(path);
        QVERIFY2(!img.isNull(), qPrintable(path));
        QCOMPARE(img.size(), size);
    }

    // The groove: a 2-px grey border round three white 88-px fields split
    // by 4-px grey bars; the handles: grey rows 0-1 and 22-23 round colour.
    void sliderPicturePixels()
    {
        // Across, the widths add up to 2 + 88 + 4 + 88 + 4 + 88 + 2 = 276. The white fields
        // therefore cover columns 2-89, 94-181 and 186-273, and the points below sit on both sides
        // of each edge.
        const QImage g(":/Icon/Detect/background.png");
        const QRgb grey = qRgb(0x99, 0x99, 0x99);
        const QRgb white = qRgb(0xFF, 0xFF, 0xFF);
        // Sets the alpha byte to full, as qRgb() does, so that only the colours are compared.
        auto at = [](const QImage& i, int x, int y) { return i.pixel(x, y) | 0xFF000000u; };
        for (int x : {0, 1, 90, 93, 182, 185, 274, 275})
            QCOMPARE(at(g, x, 12), grey);
        for (int x : {2, 89, 94, 181, 186, 273})
            QCOMPARE(at(g, x, 12), white);
        // Column 50 lies inside the first field, so going down it meets only the border: rows 0-1
        // and 22-23 are grey, rows 2-21 white.
        QCOMPARE(at(g, 50, 1), grey);
        QCOMPARE(at(g, 50, 2), white);
        QCOMPARE(at(g, 50, 21), white);
        QCOMPARE(at(g, 50, 22), grey);
        const QList<QPair<QString, QRgb>> handles = {
            {kLow, qRgb(0x24, 0xB2, 0x30)}, {kNormal, qRgb(0x4D, 0x4D, 0x4D)}, {kHigh, qRgb(0xBE, 0x37, 0x31)}};
        for (const auto& h : handles) {
            const QImage i(h.first);
            for (int y : {0, 1, 22, 23})
                QCOMPARE(at(i, 3, y), grey);
            // Columns 0 and 5 are the outermost of the 6, so the colour must reach both sides; a
            // handle has grey only at top and bottom.
            for (int y : {2, 12, 21})
                for (int x : {0, 5})
                    QCOMPARE(at(i, x, y), h.second);
        }
    }

    void fibInDisplayUnit()
    {
        // Written before the record is shown, because the texts are converted while the rows are
        // filled.
        tqtest::writeIni("Personalise", {"FibUnit", "FibUnitCoef"}, {"mg/dL", 100}, AppPaths::settingsFile());
        m_view->showTableInfo(coagulation("FIB;PT", "2.35g/L;7.5s", "1.50~4.00;6.0~9.0", "45.00;50.00"));
        // 2.35 times 100 is shown as 235 without decimals, and both ends of the range are
        // converted the same way. The PT row in the same record keeps its texts.
        QCOMPARE(rowTexts(*m_view, 0), (QStringList{"FIB", "235mg/dL", "150~400"}));
        QCOMPARE(rowTexts(*m_view, 1), (QStringList{"PT", "7.5s", "6.0~9.0"}));
        // The warning decision sees the texts as stored.
        QCOMPARE(m_view->warningCalls.last(), (QStringList{"2.35g/L", "7.5s"}));
    }

private:
    QWidget m_host;
    // Made in init() and deleted in cleanup(), so it points to a live view only while a test is
    // running.
    ProbeView* m_view = nullptr;
};

// As the class with Q_OBJECT stands in this source file, its moc output is included after it.
TQ_TEST_MAIN(TestResultDetail)
#include "tst_resultdetail.moc"
