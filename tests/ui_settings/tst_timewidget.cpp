// The date and time editor: its buttons move the whole date-time with the
// calendar's rules, its labels, the order of the date fields, the counting
// on from an edited value, and the clock write with the 2038 limit.

#include "TestSupport.h"

#include "Util/Language/languagetype.h"
#include "Util/Language/multilanguage.h"
#include "Widget/RedefineWidget/RedefWidget/timewidget.h"
#include "log/Log.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// The QDateTime constructor used here takes local time. Every expected value is built this way
// after initTestCase has set the zone to UTC, so no daylight-saving change can shift or skip an
// hour.
QDateTime at(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// Reads the six labels from year to second, the same order as the pieces of "yyyy MM dd hh mm ss",
// so the result can be compared directly with a split date string.
QStringList labels(const TimeWidget& w)
{
    const Ui_TimeWidget& f = w.form();
    return {f.label_year->text(), f.label_month->text(), f.label_day->text(),
            f.label_hour->text(), f.label_minute->text(), f.label_second->text()};
}

// Finds the button by object name, so a data row can name it as plain text such as "second_up".
// findChild returns null for an unknown name, and the caller clicks the result at once, so the
// rows must match the form's names.
QPushButton* button(const TimeWidget& w, const QString& name)
{
    return w.findChild<QPushButton*>(QStringLiteral("pushButton_") + name);
}

// The date blocks in the order their row holds them.
QStringList dateOrder(const TimeWidget& w)
{
    QStringList names;
    QLayout* row = w.form().frame_date->layout();
    // A frame without a layout gives an empty list, and layout items that hold no widget, such as
    // spacers, are left out.
    for (int i = 0; row && i < row->count(); ++i)
        if (QWidget* item = row->itemAt(i)->widget())
            names << item->objectName();
    return names;
}

} // namespace

// Each test builds its own TimeWidget, so an edit never carries over from one data row to the
// next. What the tests do share is process-wide: the time zone, the environment variables, the
// recorded tool calls, the log and the language.
class TestTimeWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        // Makes the C library read TZ again; setting the variable alone need not affect a zone it
        // has already loaded.
        tzset();
        spdlog_init();
    }
    void cleanupTestCase() { spdlog_deinit(); }
    // Runs before every data row, not just every test function. failedClockCommand sets its
    // variable and leaves it set, so without this the "date" failure would still be active in the
    // "hwclock" and "none" rows.
    void init()
    {
        tqtest::ToolCalls::clear();
        qunsetenv("TQ310_FAKE_DATE_EXIT");
        qunsetenv("TQ310_FAKE_HWCLOCK_EXIT");
    }

    void buttonsMoveTheWholeDateTime_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("end of day + 1 s") << at(2024, 6, 15, 23, 59, 59) << "second_up" << at(2024, 6, 16, 0, 0, 0);
        QTest::newRow("start of day - 1 s") << at(2024, 6, 16, 0, 0, 0) << "second_down" << at(2024, 6, 15, 23, 59, 59);
        QTest::newRow("59 s + 1 s") << at(2024, 6, 15, 10, 20, 59) << "second_up" << at(2024, 6, 15, 10, 21, 0);
        QTest::newRow("minute up carries") << at(2024, 6, 15, 10, 59, 30) << "minute_up" << at(2024, 6, 15, 11, 0, 30);
        QTest::newRow("minute down") << at(2024, 6, 15, 10, 20, 30) << "minute_down" << at(2024, 6, 15, 10, 19, 30);
        // The step crosses midnight and a month end: 00:30 on 1 March less one hour is 23:30 on
        // the day before, which is 29 February because 2024 is a leap year.
        QTest::newRow("hour down to leap day") << at(2024, 3, 1, 0, 30, 0) << "hour_down" << at(2024, 2, 29, 23, 30, 0);
        QTest::newRow("hour up") << at(2024, 6, 15, 23, 0, 0) << "hour_up" << at(2024, 6, 16, 0, 0, 0);
        QTest::newRow("31 Dec + 1 day") << at(2024, 12, 31, 8, 0, 0) << "day_up" << at(2025, 1, 1, 8, 0, 0);
        QTest::newRow("1 Mar - 1 day, common") << at(2023, 3, 1, 8, 0, 0) << "day_down" << at(2023, 2, 28, 8, 0, 0);
        // February has no 31st, so the day is cut to the month's last one: 29 in 2024, and 28 in
        // the 2023 row below.
        QTest::newRow("31 Jan + 1 month, leap") << at(2024, 1, 31, 8, 0, 0) << "month_up" << at(2024, 2, 29, 8, 0, 0);
        QTest::newRow("31 Jan + 1 month, common") << at(2023, 1, 31, 8, 0, 0) << "month_up" << at(2023, 2, 28, 8, 0, 0);
        QTest::newRow("31 Mar - 1 month, leap") << at(2024, 3, 31, 8, 0, 0) << "month_down" << at(2024, 2, 29, 8, 0, 0);
        QTest::newRow("31 Mar - 1 month, common") << at(2023, 3, 31, 8, 0, 0) << "month_down" << at(2023, 2, 28, 8, 0, 0);
        QTest::newRow("Dec + 1 month") << at(2024, 12, 15, 8, 0, 0) << "month_up" << at(2025, 1, 15, 8, 0, 0);
        QTest::newRow("29 Feb + 1 year") << at(2024, 2, 29, 8, 0, 0) << "year_up" << at(2025, 2, 28, 8, 0, 0);
        // A year is a calendar step and not 365 days: 1 March 2023 plus 365 days would be 29
        // February 2024, one day short of the expected date.
        QTest::newRow("1 Mar + 1 year over a leap day") << at(2023, 3, 1, 8, 0, 0) << "year_up" << at(2024, 3, 1, 8, 0, 0);
        QTest::newRow("29 Feb - 1 year") << at(2024, 2, 29, 8, 0, 0) << "year_down" << at(2023, 2, 28, 8, 0, 0);
    }
    void buttonsMoveTheWholeDateTime()
    {
        QFETCH(QDateTime, start);
        // This local variable hides the helper function of the same name, which is why the click
        // below calls it with a leading "::".
        QFETCH(QString, button);
        QFETCH(QDateTime, expected);
        TimeWidget w;
        w.setTime(start);
        // setTime must leave the flag down, so that the check after the click proves the button
        // raised it.
        QVERIFY(!w.bEdited);
        ::button(w, button)->click();
        QCOMPARE(w.getTime(), expected);
        QVERIFY(w.bEdited);
        QCOMPARE(labels(w), expected.toString("yyyy MM dd hh mm ss").split(' '));
    }

    void labelsArePadded_data()
    {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("2024-03-07 05:06:09") << at(2024, 3, 7, 5, 6, 9)
                                             << QStringList({"2024", "03", "07", "05", "06", "09"});
        QTest::newRow("2037-12-31 23:59:58") << at(2037, 12, 31, 23, 59, 58)
                                             << QStringList({"2037", "12", "31", "23", "59", "58"});
        QTest::newRow("year 987") << at(987, 1, 1, 0, 0, 0) << QStringList({"0987", "01", "01", "00", "00", "00"});
    }
    void labelsArePadded()
    {
        QFETCH(QDateTime, value);
        QFETCH(QStringList, shown);
        TimeWidget w;
        w.setTime(value);
        QCOMPARE(labels(w), shown);
    }

    void dateFormatOrdersTheBlocks_data()
    {
        QTest::addColumn<QString>("fmt");
        QTest::addColumn<QStringList>("order");
        // Only year and day change places; the month and both slashes keep their positions in
        // either order.
        const QStringList yearFirst{"frame_year", "label_slash1", "frame_month", "label_slash2", "frame_day"};
        const QStringList dayFirst{"frame_day", "label_slash1", "frame_month", "label_slash2", "frame_year"};
        QTest::newRow("yyyy/MM/dd") << "yyyy/MM/dd" << yearFirst;
        QTest::newRow("dd/MM/yyyy") << "dd/MM/yyyy" << dayFirst;
        // Only the exact text "yyyy/MM/dd" gives year first. Any other text tried here, even one
        // that starts with the year but uses dashes, is expected to fall back to day first.
        QTest::newRow("other text") << "MM/dd/yyyy" << dayFirst;
        QTest::newRow("year first, other separator") << "yyyy-MM-dd" << dayFirst;
    }
    void dateFormatOrdersTheBlocks()
    {
        QFETCH(QString, fmt);
        QFETCH(QStringList, order);
        TimeWidget w;
        // Starting from the opposite order forces the second call to move the blocks; otherwise a
        // call that did nothing could pass on the order already there.
        w.setDtFmt(fmt == "yyyy/MM/dd" ? "dd/MM/yyyy" : "yyyy/MM/dd"); // from the other order
        w.setDtFmt(fmt);
        QCOMPARE(dateOrder(w), order);
        // The positions checked below are settled by the layout once the window is shown.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const Ui_TimeWidget& f = w.form();
        QCOMPARE(f.frame_year->x() < f.frame_day->x(), order.first() == "frame_year");
        // Every block whole inside the date frame.
        for (QWidget* block : {static_cast<QWidget*>(f.frame_year), static_cast<QWidget*>(f.frame_month),
                               static_cast<QWidget*>(f.frame_day)})
            QVERIFY2(f.frame_date->rect().contains(block->geometry()), qPrintable(block->objectName()));
        QCOMPARE(f.label_slash1->text(), QString("/"));
        QCOMPARE(f.label_slash2->text(), QString("/"));
    }

    void neverMirrored()
    {
        MultiLanguage::getInstance()->switchLanguage(AR);
        // A failed QCOMPARE returns from the function at once, so the guard is what restores the
        // language for the later tests in that case too.
        const auto back = qScopeGuard([] { MultiLanguage::getInstance()->switchLanguage(CHN); });
        TimeWidget w;
        QCOMPARE(w.layoutDirection(), Qt::LeftToRight);
    }

    void saveLimit_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("written");
        // The limit applies to the value after the click. 23:59:59 plus one second is 2038-01-01
        // 00:00:00, the last value accepted here; the next row lands on 00:00:01 and is refused.
        QTest::newRow("2037-12-31 23:59:59 + 1 s") << at(2037, 12, 31, 23, 59, 59) << true << "2038-01-01 00:00:00";
        QTest::newRow("2038-01-01 00:00:00 + 1 s") << at(2038, 1, 1, 0, 0, 0) << false << "";
    }
    void saveLimit()
    {
        QFETCH(QDateTime, start);
        QFETCH(bool, accepted);
        QFETCH(QString, written);
        TimeWidget w;
        w.setTime(start);
        w.form().pushButton_second_up->click();
        QCOMPARE(w.saveTime(), accepted);
        if (accepted) {
            // Date and time travel as one argument with a space inside, and date is called exactly
            // once.
            QCOMPARE(tqtest::ToolCalls::of("date"), QList<QStringList>({{"-s", written}}));
            QCOMPARE(tqtest::ToolCalls::of("hwclock"), QList<QStringList>({{"--utc", "--systohc"}}));
        } else {
            QCOMPARE(tqtest::ToolCalls::all(), QList<QStringList>());
        }
        // Either way the editor follows the clock again.
        QVERIFY(!w.bEdited);
        QVERIFY(qAbs(w.getTime().secsTo(QDateTime::currentDateTime())) < 60);
    }

    void failedClockCommand_data()
    {
        QTest::addColumn<QByteArray>("failing");
        QTest::newRow("date") << QByteArray("TQ310_FAKE_DATE_EXIT");
        QTest::newRow("hwclock") << QByteArray("TQ310_FAKE_HWCLOCK_EXIT");
        QTest::newRow("none") << QByteArray();
    }
    void failedClockCommand()
    {
        QFETCH(QByteArray, failing);
        if (!failing.isEmpty())
            qputenv(failing.constData(), "1");
        TimeWidget w;
        w.setTime(at(2030, 1, 2, 3, 4, 5));
        // The log already holds lines from earlier saves, so its length is noted here and only the
        // text added after it is searched.
        const QString before = tqtest::logText("main");
        // The save counts as done only when both commands succeed; a failure of either one makes
        // it return false.
        QCOMPARE(w.saveTime(), failing.isEmpty());
        const QString added = tqtest::logText("main").mid(before.size());
        QVERIFY2(added.contains(failing.isEmpty() ? "saveTime ok" : "saveTime false"), qPrintable(added));
    }

    // The timer counts on from an edited value; unedited, it loads the clock.
    void editKeepsCountingOn()
    {
        TimeWidget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Set after the showing, because showing the editor loads the clock and would overwrite
        // the value.
        w.setTime(at(2030, 5, 5, 10, 0, 0));
        w.form().pushButton_second_up->click();
        // No event loop runs between setTime and this line, so the timer cannot tick in between
        // and the exact second can be compared.
        QCOMPARE(w.getTime(), at(2030, 5, 5, 10, 0, 1));
        // Through the editor's own timer.
        QTRY_VERIFY_WITH_TIMEOUT(w.getTime() >= at(2030, 5, 5, 10, 0, 2), 10000);
        QCOMPARE(w.getTime().date(), QDate(2030, 5, 5));
        QCOMPARE(w.form().label_year->text(), QString("2030"));
        // Each tick one second on.
        const QDateTime held = w.getTime();
        // Calls the slot by name and directly, in the same thread, so exactly one tick lies
        // between the two readings.
        QVERIFY(QMetaObject::invokeMethod(&w, "onTimeout"));
        QCOMPARE(w.getTime(), held.addSecs(1));

        // setTime does not make an edit: the next tick loads the clock.
        TimeWidget idle;
        // This editor is never shown, so the value set here stands until the tick made by hand
        // below.
        idle.setTime(at(2030, 5, 5, 10, 0, 0));
        QVERIFY(!idle.bEdited);
        QVERIFY(QMetaObject::invokeMethod(&idle, "onTimeout"));
        QVERIFY(qAbs(idle.getTime().secsTo(QDateTime::currentDateTime())) < 60);
    }

    void hideAndShowDiscardTheEdit()
    {
        TimeWidget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setTime(at(2030, 5, 5, 10, 0, 0));
        // Gives 2031-05-05 as an edited value, which hiding and showing must drop.
        w.form().pushButton_year_up->click();
        QVERIFY(w.bEdited);
        w.hide();
        w.show();
        QVERIFY(!w.bEdited);
        QVERIFY(qAbs(w.getTime().secsTo(QDateTime::currentDateTime())) < 60);
        // Compared with the editor's own value and not with a new clock reading, so a year change
        // between two readings cannot matter.
        QCOMPARE(w.form().label_year->text(), w.getTime().toString("yyyy"));
    }
};

TQ_TEST_MAIN(TestTimeWidget)
#include "tst_timewidget.moc"
