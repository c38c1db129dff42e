// The shared date picker: its views, the paged year grid, the arrows and the
// date it hands back to the bound field.

#include "TestSupport.h"

#include "Widget/globalcalendar.h"
#include "Widget/newcalendarwidget.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>

// Drives the shared date picker with simulated mouse events and checks what it displays and what
// it writes to a line edit. QtTest calls init() before and cleanup() after each test or data row,
// so each run starts with a fresh field. openOn() names, fills and binds that field and then shows
// the picker; the tests click through the day, month and year views and read the widgets back
// through form(), yearButtons() and monthButtons(). The picker belongs to a singleton and outlives
// the single test, so a test has to open it itself rather than rely on what an earlier one left.
class TestCalendar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void titleFollowsFieldName_data();
    void titleFollowsFieldName();
    void opensOnFieldDateOrToday();
    void yearPageShowsDecadeAndTwoMore_data();
    void yearPageShowsDecadeAndTwoMore();
    void yearButtonOpensMonthViewOfThatYear();
    void monthViewArrowsStepYears();
    void choosingMonthReturnsToDayView();
    void okWritesSelectedDateNotShownMonth();
    void cancelAndUnboundOkLeaveFieldsAlone();

private:
    NewCalendarWidget* picker() { return GlobalCalendar::GetInstance()->picker(); }
    QString yearTexts() const;
    int redYearIndex() const;
    void openOn(const QString& text, const QString& name = QStringLiteral("lineEdit_endTime"));

    // Owned by the test object: it has no parent widget, init() creates it and cleanup() deletes
    // it. A test that deletes it early must also reset the pointer, or cleanup() would delete it
    // twice.
    QLineEdit* m_edit = nullptr;
};

void TestCalendar::init()
{
    m_edit = new QLineEdit;
    m_edit->setObjectName(QStringLiteral("lineEdit_endTime"));
}

void TestCalendar::cleanup()
{
    // The picker is hidden while the field bound to it still exists, and so that the next test
    // does not start with it open.
    GlobalCalendar::GetInstance()->hideCalendar();
    delete m_edit;
    m_edit = nullptr;
}

// Packs the first caption, the last caption and the number of buttons into one string, so a page
// running from 2020 to 2031 gives "2020-2031/12" and one comparison covers both. The captions in
// between are not looked at. The list must not be empty, since first() and last() require an
// element.
QString TestCalendar::yearTexts() const
{
    QStringList texts;
    for (QPushButton* b : GlobalCalendar::GetInstance()->picker()->yearButtons())
        texts << b->text();
    return texts.first() + QLatin1Char('-') + texts.last() + QLatin1Char('/') + QString::number(texts.size());
}

// Gives the index of the one button marked red, -1 when none is and -2 when several are. The whole
// style sheet string is compared, so a button styled in any other way counts as not red.
int TestCalendar::redYearIndex() const
{
    const auto& buttons = GlobalCalendar::GetInstance()->picker()->yearButtons();
    int red = -1;
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->styleSheet() == NewCalendarWidget::redStyle()) {
            if (red >= 0)
                return -2; // more than one
            red = i;
        }
    }
    return red;
}

// The name and the text are set before the picker is bound and shown, because the title depends on
// the field's name and the opening date on its text.
void TestCalendar::openOn(const QString& text, const QString& name)
{
    m_edit->setObjectName(name);
    m_edit->setText(text);
    GlobalCalendar::GetInstance()->setCalendarLineEdit(m_edit);
    GlobalCalendar::GetInstance()->showCalendar();
    QVERIFY(picker()->isVisible());
}

void TestCalendar::titleFollowsFieldName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("start field") << "lineEdit_startTime" << QStringLiteral("开始时间");
    QTest::newRow("end field") << "lineEdit_endTime" << QStringLiteral("结束时间");
    QTest::newRow("any other field") << "lineEdit_produceDate" << QStringLiteral("结束时间");
    // Differs from the start field in letter case alone and still expects the end title, which
    // pins the name match as case-sensitive.
    QTest::newRow("name differs in case") << "lineedit_starttime" << QStringLiteral("结束时间");
}

void TestCalendar::titleFollowsFieldName()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    openOn(QString(), name);
    QCOMPARE(picker()->form().label_information->text(), title);
    // The picker covers the same 800 by 1280 area from the top left corner, whichever field it is
    // bound to.
    QCOMPARE(picker()->geometry(), QRect(0, 0, 800, 1280));
}

void TestCalendar::opensOnFieldDateOrToday()
{
    // A leap day, valid in 2024 but not in 2023, so the selected date has to come from the field's
    // complete text.
    openOn(QStringLiteral("2024/02/29"));
    QCalendarWidget* cal = picker()->form().calendarWidget;
    QCOMPARE(cal->selectedDate(), QDate(2024, 2, 29));
    QCOMPARE(cal->yearShown(), 2024);
    QCOMPARE(cal->monthShown(), 2);
    QCOMPARE(picker()->form().pushButton_year->text(), QStringLiteral("2024"));
    QCOMPARE(picker()->form().pushButton_month->text(), QStringLiteral("二月"));
    // isHidden() is used for the sub-views because it reports a widget's own hidden state, whereas
    // isVisible() also depends on its parents.
    QVERIFY(picker()->form().widget_month->isHidden());
    QVERIFY(picker()->form().widget_year->isHidden());
    GlobalCalendar::GetInstance()->hideCalendar();

    // Empty and unparsable text both fall back to today. The calendar was last on 2024/02/29, so
    // these rows also show that opening again replaces the earlier selection.
    for (const QString& text : {QString(), QStringLiteral("not a date")}) {
        openOn(text);
        QCOMPARE(cal->selectedDate(), QDate::currentDate());
        QCOMPARE(cal->monthShown(), QDate::currentDate().month());
        GlobalCalendar::GetInstance()->hideCalendar();
    }
}

// The red column is the year's distance from the start of its decade: 2024 - 2020 = 4, 2030 - 2030
// = 0, 2019 - 2010 = 9. Years 2030 and 2031 also close the 2020 page, yet a date in 2030 must open
// the page that begins with 2030.
void TestCalendar::yearPageShowsDecadeAndTwoMore_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("red");
    QTest::addColumn<QString>("span");
    QTest::newRow("2024") << "2024/05/10" << "2020-2031/12" << 4 << "2020-2031";
    QTest::newRow("first of decade") << "2030/01/01" << "2030-2041/12" << 0 << "2030-2041";
    QTest::newRow("last of decade") << "2019/12/31" << "2010-2021/12" << 9 << "2010-2021";
}

void TestCalendar::yearPageShowsDecadeAndTwoMore()
{
    QFETCH(QString, date);
    QFETCH(QString, page);
    QFETCH(int, red);
    QFETCH(QString, span);
    openOn(date);
    QTest::mouseClick(picker()->form().pushButton_year, Qt::LeftButton);
    QVERIFY(!picker()->form().widget_year->isHidden());
    QVERIFY(picker()->form().calendarWidget->isHidden());
    QCOMPARE(yearTexts(), page);
    QCOMPARE(redYearIndex(), red);
    QCOMPARE(picker()->form().label_yearLength->text(), span);
    QVERIFY(!picker()->form().label_yearLength->isHidden());
}

void TestCalendar::yearButtonOpensMonthViewOfThatYear()
{
    openOn(QStringLiteral("2024/05/10"));
    const NewCalendarWidget::Form& f = picker()->form();
    QTest::mouseClick(f.pushButton_year, Qt::LeftButton);

    // The forward arrow moves ten years: 2030 .. 2041 with 2034 red.
    QTest::mouseClick(f.pushButton_next, Qt::LeftButton);
    QCOMPARE(yearTexts(), QStringLiteral("2030-2041/12"));
    QCOMPARE(redYearIndex(), 4);
    QTest::mouseClick(f.pushButton_prev, Qt::LeftButton);
    QCOMPARE(yearTexts(), QStringLiteral("2020-2031/12"));

    // Pressing 2031 marks it at once; the click opens 2031's month view.
    QPushButton* y2031 = picker()->yearButtons().at(11);
    // Press and release are sent separately so that the red mark can be checked between them,
    // before the release switches the view.
    QTest::mousePress(y2031, Qt::LeftButton);
    QCOMPARE(redYearIndex(), 11);
    QTest::mouseRelease(y2031, Qt::LeftButton);
    QCOMPARE(f.calendarWidget->yearShown(), 2031);
    // Only the year changes; May is kept from the opening date 2024/05/10.
    QCOMPARE(f.calendarWidget->monthShown(), 5);
    QVERIFY(!f.widget_month->isHidden());
    QVERIFY(f.widget_year->isHidden());
    QCOMPARE(f.label_year->text(), QStringLiteral("2031"));
    // The month buttons count from 0, so May is at index 4.
    QCOMPARE(picker()->monthButtons().at(4)->styleSheet(), NewCalendarWidget::redStyle());
}

void TestCalendar::monthViewArrowsStepYears()
{
    // January is chosen so that a single month step back, further down, has to cross into the
    // previous year.
    openOn(QStringLiteral("2024/01/15"));
    const NewCalendarWidget::Form& f = picker()->form();
    QTest::mouseClick(f.pushButton_month, Qt::LeftButton);
    QVERIFY(!f.widget_month->isHidden());
    QCOMPARE(f.label_year->text(), QStringLiteral("2024"));
    // In the month view the arrow moves a whole year, from 2024 to 2023, while the month stays
    // January and the view stays open.
    QTest::mouseClick(f.pushButton_prev, Qt::LeftButton);
    QCOMPARE(f.label_year->text(), QStringLiteral("2023"));
    QCOMPARE(f.calendarWidget->monthShown(), 1);
    QCOMPARE(picker()->monthButtons().at(0)->styleSheet(), NewCalendarWidget::redStyle());
    // The neighbouring button is checked as well, since a page marking more than the shown month
    // would pass the line above.
    QCOMPARE(picker()->monthButtons().at(1)->styleSheet(), NewCalendarWidget::whiteStyle());
    QVERIFY(!f.widget_month->isHidden());

    // In the day view the arrows step months.
    QTest::mouseClick(picker()->monthButtons().at(0), Qt::LeftButton);
    QTest::mouseClick(f.pushButton_prev, Qt::LeftButton);
    // One month before January 2023 is December 2022, so the year caption has to change along with
    // the month caption.
    QCOMPARE(f.calendarWidget->yearShown(), 2022);
    QCOMPARE(f.calendarWidget->monthShown(), 12);
    QCOMPARE(f.pushButton_month->text(), QStringLiteral("十二月"));
    QCOMPARE(f.pushButton_year->text(), QStringLiteral("2022"));
}

void TestCalendar::choosingMonthReturnsToDayView()
{
    openOn(QStringLiteral("2024/05/10"));
    const NewCalendarWidget::Form& f = picker()->form();
    QTest::mouseClick(f.pushButton_month, Qt::LeftButton);
    // Index 8 is the ninth month, September, as the buttons count from 0.
    QTest::mouseClick(picker()->monthButtons().at(8), Qt::LeftButton);
    QCOMPARE(f.calendarWidget->yearShown(), 2024);
    QCOMPARE(f.calendarWidget->monthShown(), 9);
    QVERIFY(f.widget_month->isHidden());
    QVERIFY(!f.calendarWidget->isHidden());
    QVERIFY(f.label_year->isHidden());
    QCOMPARE(f.pushButton_month->text(), QStringLiteral("九月"));
}

void TestCalendar::okWritesSelectedDateNotShownMonth()
{
    openOn(QStringLiteral("2024/02/29"));
    const NewCalendarWidget::Form& f = picker()->form();
    // The arrow turns the page to March but leaves 29 February selected, and OK has to write the
    // selection, not the page.
    QTest::mouseClick(f.pushButton_next, Qt::LeftButton);
    QCOMPARE(f.calendarWidget->monthShown(), 3);
    QTest::mouseClick(f.pushButton_OK, Qt::LeftButton);
    QCOMPARE(m_edit->text(), QStringLiteral("2024/02/29"));
    QVERIFY(!picker()->isVisible());

    // OK has hidden the picker, so it is opened again. The form reference stays usable because the
    // shared picker is the same object.
    openOn(QStringLiteral("2024/02/29"));
    f.calendarWidget->setSelectedDate(QDate(2023, 11, 7));
    QTest::mouseClick(f.pushButton_OK, Qt::LeftButton);
    // Month and day are written with two digits, so the seventh appears as 07.
    QCOMPARE(m_edit->text(), QStringLiteral("2023/11/07"));
}

void TestCalendar::cancelAndUnboundOkLeaveFieldsAlone()
{
    openOn(QStringLiteral("2024/02/29"));
    const NewCalendarWidget::Form& f = picker()->form();
    // Selects another date first, so that Cancel has a change to discard and the unchanged text
    // proves something.
    f.calendarWidget->setSelectedDate(QDate(2024, 3, 3));
    QTest::mouseClick(f.pushButton_Cancel, Qt::LeftButton);
    QCOMPARE(m_edit->text(), QStringLiteral("2024/02/29"));
    QVERIFY(!picker()->isVisible());

    // A bound field that goes away leaves the picker with none: OK only hides.
    GlobalCalendar::GetInstance()->showCalendar();
    delete m_edit;
    m_edit = nullptr;
    QTest::mouseClick(f.pushButton_OK, Qt::LeftButton);
    QVERIFY(!picker()->isVisible());
    m_edit = new QLineEdit;
}

// The test class is declared in this .cpp, so the moc output is included right after; without it
// the definitions Q_OBJECT calls for would be absent at link time.
TQ_TEST_MAIN(TestCalendar)
#include "tst_calendar.moc"
