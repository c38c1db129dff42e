// The query page: the five conditions it hands the query results page, the
// date order check, the blank form on every visit, the customer edition's
// test list, right-to-left fields and the date field's press.

#include "TestSupport.h"

#include "log/Log.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Review/datelineedit.h"
#include "Widget/Review/querywidget.h"
#include "Widget/globalcalendar.h"
#include "Widget/tq310.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTranslator>

#include <memory>

namespace {

// The English texts of the query page's lists.
class EnglishLists : public QTranslator
{
public:
    // A null QString tells Qt this translator has no text, so the lookup goes on and ends at the
    // source text. Both a foreign context and a text outside the table return one.
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        if (qstrcmp(context, "QueryWidget") != 0)
            return QString();
        // Built on the first call and kept. The keys are decoded text, so the source bytes are
        // read as UTF-8 before the lookup.
        static const QMap<QString, QString> en = {{"猫", "Feline"},       {"狗", "Canine"},  {"马", "Equine"},
                                                  {"其它", "Other"},      {"凝血一项", "Panel 1"},
                                                  {"凝血二项", "Panel 2"}, {"凝血四项", "Panel 4"},
                                                  {"血型检测", "Blood Typing"}};
        return en.value(QString::fromUtf8(source));
    }
    // A QTranslator with no file loaded counts as empty, and installTranslator() then reports
    // failure and sends no language change. This one carries its texts in code, so it has to say
    // otherwise.
    bool isEmpty() const override { return false; }
};

// Takes the entries in list order with the blank first one included, so one comparison covers
// texts, order and count.
QStringList itemTexts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Returns an empty string when the dialog is of another type or not visible, so dateOrder() can
// read "no box" and "which message" from one value.
QString okBoxText()
{
    auto* ok = qobject_cast<OKInformationDialog*>(DialogSingleton::getInstance()->getDialog(DialogSingleton::OkDlg));
    return ok && ok->isVisible() ? ok->message() : QString();
}

} // namespace

// Builds a fresh query page for each test on one shared window. Most tests fill the form through
// form(), press the query button and read what sigSwithPage carried: a page number, then a
// parameter. The layout direction, the calendar and the settings file outlive a page, so init()
// and cleanup() reset them.
class TestQueryPage : public QObject
{
    Q_OBJECT

private slots:
    // The window is shown here because a child page counts as visible only while its parents are,
    // and dateOrder() checks isVisible().
    void initTestCase()
    {
        spdlog_init();
        m_window.resize(800, 1280);
        DialogSingleton::getInstance()->init(&m_window);
        m_window.show();
    }
    void cleanupTestCase() { spdlog_deinit(); }

    // The settings file is removed before the page is built. Otherwise the edition written by
    // customerEditionHasNoBloodTyping() would still be there when a later page fills its test
    // list.
    void init()
    {
        QFile::remove(AppPaths::settingsFile());
        m_page = new QueryWidget(&m_window);
        m_page->setGeometry(0, 0, 800, 1064);
        m_page->show();
    }
    // Runs after a failed test too, so a check that returned early from rightToLeftFields() or
    // dateFieldPress() leaves neither a mirrored application nor an open calendar to the next
    // test.
    void cleanup()
    {
        delete m_page;
        QApplication::setLayoutDirection(Qt::LeftToRight);
        GlobalCalendar::GetInstance()->hideCalendar();
    }

    // No translator is installed, so the source texts show. Both lists begin with a blank entry,
    // which stands for no condition, so the real choices start at index 1.
    void form()
    {
        const Ui_QueryWidget& f = m_page->form();
        QCOMPARE(f.label_6->text(), QStringLiteral("查询"));
        QCOMPARE(f.pushButton_query->caption(), QStringLiteral("查询"));
        QCOMPARE(f.pushButton_back->caption(), QStringLiteral("返回"));
        QCOMPARE(itemTexts(f.comboBox_animalType), (QStringList{"", "猫", "狗", "马", "其它"}));
        QCOMPARE(itemTexts(f.comboBox_detectType), (QStringList{"", "凝血一项", "凝血二项", "凝血四项", "血型检测"}));
        QVERIFY(f.lineEdit_startTime->inherits("DateLineEdit"));
        QVERIFY(f.lineEdit_endTime->inherits("DateLineEdit"));
    }

    // The order is fixed: species, sample number, test, start, end. Index 3 of the species list
    // shows 马 but is handed over as Horse, while index 2 of the test list goes as the text it
    // shows.
    void handsOverFiveConditions()
    {
        const Ui_QueryWidget& f = m_page->form();
        f.comboBox_animalType->setCurrentIndex(3);
        f.lineEdit_sampleNumber->setText("A12");
        f.comboBox_detectType->setCurrentIndex(2);
        f.lineEdit_startTime->setText("2024/05/01");
        f.lineEdit_endTime->setText("2024/05/03");
        QCOMPARE(search(), (QStringList{"Horse", "A12", "凝血二项", "2024/05/01", "2024/05/03"}));

        // An empty form still gives five strings. The results page goes by position and rejects a
        // list of another length, as wrongConditionCount() in tst_resultquery.cpp checks with
        // three.
        f.comboBox_animalType->setCurrentIndex(0);
        f.lineEdit_sampleNumber->clear();
        f.comboBox_detectType->setCurrentIndex(0);
        f.lineEdit_startTime->clear();
        f.lineEdit_endTime->clear();
        QCOMPARE(search(), (QStringList{"", "", "", "", ""}));
    }

    // The species goes as its key, the test as the text the list shows.
    void englishConditions()
    {
        EnglishLists english;
        QCoreApplication::installTranslator(&english);
        // Built while the translator is installed, since that is when the lists take their texts.
        // The translator goes before the page is shown, and the checks below expect the English
        // entries to have stayed.
        QueryWidget page(&m_window);
        QCoreApplication::removeTranslator(&english);
        page.show();
        const Ui_QueryWidget& f = page.form();
        QCOMPARE(itemTexts(f.comboBox_animalType), (QStringList{"", "Feline", "Canine", "Equine", "Other"}));
        f.comboBox_animalType->setCurrentIndex(3);
        f.comboBox_detectType->setCurrentIndex(2);
        // The local page is passed on purpose. Without an argument search() would press the button
        // of m_page, whose lists are Chinese.
        const QStringList c = search(&page);
        QCOMPARE(c.value(0), QStringLiteral("Horse"));
        QCOMPARE(c.value(2), QStringLiteral("Panel 2"));
    }

    // In "a year before" the end has the later month and day (12/31 against 01/01), so only a
    // check that weighs the year first refuses it. An empty string sorts before any date, so "only
    // a start" fails if a missing end is compared like a date.
    void dateOrder_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("end before start") << "2024/05/02" << "2024/05/01" << false;
        QTest::newRow("a year before") << "2024/01/01" << "2023/12/31" << false;
        QTest::newRow("same day") << "2024/05/02" << "2024/05/02" << true;
        QTest::newRow("only an end") << "" << "2024/05/01" << true;
        QTest::newRow("only a start") << "2024/05/02" << "" << true;
    }
    // Presses the query button with the two dates set, then judges by two signs: the text of the
    // box that came up and the number of page switches. Exactly one of them is expected in each
    // row.
    void dateOrder()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, accepted);
        m_page->form().lineEdit_startTime->setText(start);
        m_page->form().lineEdit_endTime->setText(end);
        // The box is modal: a box the press raised is read and closed by
        // this timer; with no box the timer fires after the press returned.
        struct Look
        {
            // Tells that the timer has run. The text can't tell this, since it stays empty when no
            // box came up.
            bool done = false;
            QString seen;
        };
        // Shared with the timer's lambda, so a timer that fires after the test has returned early
        // still writes to living memory.
        auto look = std::make_shared<Look>();
        // Started before the press, because a modal box keeps click() from returning and nothing
        // after it could close the box.
        QTimer::singleShot(200, this, [look] {
            look->seen = okBoxText();
            look->done = true;
            DialogSingleton::getInstance()->hideDlg();
        });
        QSignalSpy spy(m_page, &BaseWidget::sigSwithPage);
        m_page->form().pushButton_query->click();
        QTRY_VERIFY_WITH_TIMEOUT(look->done, 10000);
        const QString seen = look->seen;
        if (accepted) {
            QCOMPARE(spy.count(), 1);
            const QStringList c = spy.at(0).at(1).value<QVariant>().toStringList();
            QCOMPARE(c.value(3), start);
            QCOMPARE(c.value(4), end);
            QCOMPARE(seen, QString());
        } else {
            QCOMPARE(seen, QStringLiteral("开始时间不能大于结束时间"));
            QCOMPARE(spy.count(), 0);
            QVERIFY(m_page->isVisible());
        }
    }

    // One page object serves many visits, so leftovers would become hidden conditions of the next
    // search. All five fields are filled and used once, then hide and show stand for leaving and
    // coming back.
    void blankOnEveryShow()
    {
        const Ui_QueryWidget& f = m_page->form();
        f.comboBox_animalType->setCurrentIndex(2);
        f.lineEdit_sampleNumber->setText("A12");
        f.comboBox_detectType->setCurrentIndex(4);
        f.lineEdit_startTime->setText("2024/05/01");
        f.lineEdit_endTime->setText("2024/05/03");
        search();
        m_page->hide();
        m_page->show();
        QCOMPARE(f.comboBox_animalType->currentIndex(), 0);
        QCOMPARE(f.comboBox_detectType->currentIndex(), 0);
        QCOMPARE(f.lineEdit_sampleNumber->text(), QString());
        QCOMPARE(f.lineEdit_startTime->text(), QString());
        QCOMPARE(f.lineEdit_endTime->text(), QString());
    }

    void customerEditionHasNoBloodTyping()
    {
        // Written before the page is built, as the test list is filled then. m_page was built
        // without the setting and can't serve here. The species list keeps its five entries.
        tqtest::writeIni("AreaConfig", {"VarnelEdition"}, {true}, AppPaths::settingsFile());
        QueryWidget page(&m_window);
        QCOMPARE(itemTexts(page.form().comboBox_detectType), (QStringList{"", "凝血一项", "凝血二项", "凝血四项"}));
        QCOMPARE(page.form().comboBox_animalType->count(), 5);
    }

    // The three text fields read left to right, their text on the right,
    // the 24-px margin on their left.
    void rightToLeftFields()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        QueryWidget page(&m_window);
        page.show();
        const Ui_QueryWidget& f = page.form();
        // The casts give the braced list a single element type, which the loop needs to deduce it.
        for (QLineEdit* edit : {f.lineEdit_sampleNumber, static_cast<QLineEdit*>(f.lineEdit_startTime),
                                static_cast<QLineEdit*>(f.lineEdit_endTime)}) {
            QCOMPARE(edit->layoutDirection(), Qt::LeftToRight);
            QCOMPARE(edit->alignment(), Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);
            QCOMPARE(edit->textMargins(), QMargins(24, 0, 0, 0));
        }
        // Left to right again: text on the left.
        QApplication::setLayoutDirection(Qt::LeftToRight);
        // Retried, so the page may follow the change through its event loop. The mask leaves the
        // vertical flag out of the comparison.
        QTRY_COMPARE(f.lineEdit_sampleNumber->alignment() & Qt::AlignHorizontal_Mask,
                     Qt::AlignLeft | Qt::AlignAbsolute);
    }

    // A press on a date field: its signal, and the shared picker bound to
    // it; no typing focus from the keyboard.
    void dateFieldPress()
    {
        // Left and right presses each raise the signal and a middle press doesn't, so the count
        // goes 1, 2, 2.
        DateLineEdit* start = m_page->form().lineEdit_startTime;
        QCOMPARE(start->focusPolicy(), Qt::ClickFocus);
        QSignalSpy clicked(start, &DateLineEdit::clicked);
        QTest::mouseClick(start, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(GlobalCalendar::GetInstance()->picker()->isVisible());
        GlobalCalendar::GetInstance()->hideCalendar();
        QTest::mouseClick(start, Qt::RightButton);
        QCOMPARE(clicked.count(), 2);
        QTest::mouseClick(start, Qt::MiddleButton);
        QCOMPARE(clicked.count(), 2);

        // Closed first, since a picker left open by the right press would make the last check fail
        // whatever the disabled field does.
        GlobalCalendar::GetInstance()->hideCalendar();
        start->setEnabled(false);
        QTest::mouseClick(start, Qt::LeftButton);
        QVERIFY(!GlobalCalendar::GetInstance()->picker()->isVisible());
    }

    // The parameter must be invalid: the review list keeps its old place for parameter 1 and
    // starts at the top without one, see returnKeepsPlace() in tst_reviewlist.cpp.
    void backToReviewList()
    {
        QSignalSpy spy(m_page, &BaseWidget::sigSwithPage);
        m_page->form().pushButton_back->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 5);
        QVERIFY(!spy.at(0).at(1).value<QVariant>().isValid());
    }

    // Checks by class name through the meta-object, so the headers of the detail pages aren't
    // needed. A page number filed with the wrong widget fails here.
    void mainWindowFilesReviewPages()
    {
        TQ310 window(nullptr);
        QVERIFY(window.page(BaseWidget::TestErrorDetailPage)->inherits("TestErrorDetailWidget"));
        QVERIFY(window.page(BaseWidget::QueryPage)->inherits("QueryWidget"));
        QVERIFY(window.page(BaseWidget::QueryDetailsPage)->inherits("QueryDetailsWidget"));
    }

private:
    // Presses the query button and returns the parameter of the switch. QCOMPARE can't be used in
    // a function that returns a value, so a missing, doubled or misdirected switch comes back as a
    // one-entry list that matches no expected conditions.
    QStringList search(QueryWidget* page = nullptr)
    {
        page = page ? page : m_page;
        QSignalSpy spy(page, &BaseWidget::sigSwithPage);
        page->form().pushButton_query->click();
        if (spy.count() != 1 || spy.at(0).at(0).toInt() != 14)
            return {"no switch to page 14"};
        const QVariant p = spy.at(0).at(1).value<QVariant>();
        return p.toStringList();
    }

    // Parent of the pages and shared by all tests. The page is deleted in cleanup() and made anew
    // in init().
    QWidget m_window;
    QueryWidget* m_page = nullptr;
};

TQ_TEST_MAIN(TestQueryPage)
#include "tst_querypage.moc"
