// The page base: presses on fields open the keyboard or the date picker,
// the standard looks, the switch look in both directions and label eliding.

#include "TestSupport.h"
#include "WidgetShot.h"

#include "Keyboard/Code/globalkeyboard.h"
#include "Widget/Review/datelineedit.h"
#include "Widget/basewidget.h"
#include "Widget/globalcalendar.h"
#include "Widget/newcalendarwidget.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>

namespace {

// Builds a small page holding the kinds of child that the base class treats differently, then
// drives it with simulated mouse presses and reads back style sheets, pixels and label text. The
// keyboard and the calendar are process-wide singletons, so one test could leave them open for the
// next. For that reason init() makes a new page and hides both, and cleanup() hides the calendar
// again and deletes the page. The children are created in the derived constructor, after the base
// constructor has finished, so the hooks and styles have to be applied by later calls such as
// initKbEvent().
class Page : public BaseWidget
{
public:
    explicit Page(QWidget* parent = nullptr) : BaseWidget(parent)
    {
        resize(800, 1064);
        plain = new QLineEdit(this);
        plain->setGeometry(10, 10, 300, 60);
        readOnly = new QLineEdit(this);
        readOnly->setGeometry(10, 80, 300, 60);
        readOnly->setReadOnly(true);
        date = new DateLineEdit(this);
        date->setObjectName(QStringLiteral("lineEdit_startTime"));
        date->setGeometry(10, 150, 300, 60);
        auto* ip = new QWidget(this);
        ip->setObjectName(QStringLiteral("my_ip_widget"));
        ip->setGeometry(10, 220, 300, 60);
        ipPart = new QLineEdit(ip);
        // Set before init() calls initKbEvent(), so lineEditLooks() can tell whether an existing
        // sheet survives the standard styling.
        ipPart->setStyleSheet(QStringLiteral("QLineEdit{border:none;}"));
        label = new QLabel(this);
        label->setGeometry(10, 300, 100, 40);
        combo = new QComboBox(this);
        combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
        for (int i = 0; i < 3; ++i)
            boxes << new QCheckBox(this);
    }
    // The page is the Qt parent of these widgets, directly or through the IP wrapper, so deleting
    // the page frees them and the pointers need no cleanup of their own.
    QLineEdit* plain;
    QLineEdit* readOnly;
    DateLineEdit* date;
    QLineEdit* ipPart;
    QLabel* label;
    QComboBox* combo;
    QList<QCheckBox*> boxes;
};

} // namespace

class TestPageBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pageStartsWithoutParameter();
    void pressOnFieldOpensKeyboard();
    void pressOnReadOnlyFieldChangesNothing();
    void pressOnDateFieldOpensPicker();
    void pressOnPageHidesPicker();
    void lineEditLooks();
    void lineEditColoursAsDrawn();
    void tickBoxPicturesAsDrawn_data();
    void tickBoxPicturesAsDrawn();
    void switchesFollowDirection();
    void omitLabelText_data();
    void omitLabelText();

private:
    // Owned by the test object. Qt Test runs init() and cleanup() around each data row as well, so
    // rows of the data-driven tests never share a page.
    Page* m_page = nullptr;
};

void TestPageBase::initTestCase()
{
    // The instrument's screen in place of the offscreen one, and a
    // keyboard to open.
    GlobalKeyboard::GetInstance()->setScreenGeometry(QRect(0, 0, 800, 1280));
    GlobalKeyboard::GetInstance()->initKeyBoard();
}

void TestPageBase::init()
{
    m_page = new Page;
    // Must follow the construction of Page, because the fields to be hooked exist only from then
    // on.
    m_page->initKbEvent();
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    m_page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_page));
    GlobalKeyboard::GetInstance()->hidekb();
    GlobalCalendar::GetInstance()->hideCalendar();
}

void TestPageBase::cleanup()
{
    GlobalCalendar::GetInstance()->hideCalendar();
    delete m_page;
    m_page = nullptr;
    // The layout direction belongs to the whole application. Resetting it here also covers a
    // failed check in switchesFollowDirection(), which returns before its own switch back.
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

void TestPageBase::pageStartsWithoutParameter()
{
    QVERIFY(!m_page->pageParam.isValid());
    // The spy records only what is emitted after it is connected, so it has to exist before the
    // emit.
    QSignalSpy spy(m_page, &BaseWidget::sigSwithPage);
    emit m_page->sigSwithPage(BaseWidget::QueryPage, 7);
    QCOMPARE(spy.count(), 1);
    // Pins QueryPage to the number 13, so renumbering the enum fails here.
    QCOMPARE(spy.at(0).at(0).toInt(), 13);
    QCOMPARE(spy.at(0).at(1).toInt(), 7);
}

void TestPageBase::pressOnFieldOpensKeyboard()
{
    // Opened first so that the later check on the picker proves the press closed it, not merely
    // that it was never open.
    GlobalCalendar::GetInstance()->showCalendar();
    QTest::mousePress(m_page->plain, Qt::LeftButton);
    QVERIFY(GlobalKeyboard::GetInstance()->IsVisible());
    QTest::mouseRelease(m_page->plain, Qt::LeftButton);
    // Offscreen, the shown keyboard takes the active window for a moment; it
    // gives it and the focus back by itself once the finger is up.
    QTRY_VERIFY_WITH_TIMEOUT(m_page->plain->hasFocus(), 5000);
    QCOMPARE(GlobalKeyboard::GetInstance()->boundEdit(), m_page->plain);
    QVERIFY(!GlobalCalendar::GetInstance()->picker()->isVisible());

    // A line edit inside an IP widget keeps its own look but is hooked.
    QTest::mouseClick(m_page->ipPart, Qt::LeftButton);
    QCOMPARE(GlobalKeyboard::GetInstance()->boundEdit(), m_page->ipPart);
}

void TestPageBase::pressOnReadOnlyFieldChangesNothing()
{
    // Starts with the picker open and the keyboard hidden by init(). Both must stay that way,
    // which shows that the press neither opens the one nor closes the other.
    GlobalCalendar::GetInstance()->showCalendar();
    QTest::mousePress(m_page->readOnly, Qt::LeftButton);
    QVERIFY(!GlobalKeyboard::GetInstance()->IsVisible());
    QVERIFY(GlobalCalendar::GetInstance()->picker()->isVisible());
}

void TestPageBase::pressOnDateFieldOpensPicker()
{
    // The picker is hidden at this point, so a visible one after the press could only come from
    // the disabled field.
    m_page->date->setEnabled(false);
    QTest::mousePress(m_page->date, Qt::LeftButton);
    QVERIFY(!GlobalCalendar::GetInstance()->picker()->isVisible());

    m_page->date->setEnabled(true);
    // Brings the keyboard up first, so the press on the date field has something to close before
    // the picker shows.
    QTest::mousePress(m_page->plain, Qt::LeftButton);
    QVERIFY(GlobalKeyboard::GetInstance()->IsVisible());
    m_page->date->setText(QStringLiteral("2024/02/29"));
    QTest::mousePress(m_page->date, Qt::LeftButton);
    QVERIFY(!GlobalKeyboard::GetInstance()->IsVisible());
    NewCalendarWidget* picker = GlobalCalendar::GetInstance()->picker();
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->form().label_information->text(), QStringLiteral("开始时间"));
    // The picker takes its selection from the field's text. 29 February is a valid date only
    // because 2024 is a leap year.
    QCOMPARE(picker->form().calendarWidget->selectedDate(), QDate(2024, 2, 29));
    // Click focus leaves the field out of the Tab order, unlike a plain QLineEdit, which accepts
    // both.
    QCOMPARE(m_page->date->focusPolicy(), Qt::ClickFocus);
}

void TestPageBase::pressOnPageHidesPicker()
{
    GlobalCalendar::GetInstance()->showCalendar();
    // The point lies inside the 800 x 1064 page but well clear of the fields, which end at x =
    // 310.
    QTest::mousePress(m_page, Qt::LeftButton, {}, QPoint(700, 900));
    QVERIFY(!GlobalCalendar::GetInstance()->picker()->isVisible());
}

void TestPageBase::lineEditLooks()
{
    QCOMPARE(m_page->plain->styleSheet(), BaseWidget::lineEditStyle());
    QCOMPARE(m_page->date->styleSheet(), BaseWidget::lineEditStyle());
    QCOMPARE(m_page->ipPart->styleSheet(), QStringLiteral("QLineEdit{border:none;}"));
    // The cast gives the list a single element type; a braced list mixing DateLineEdit* and
    // QLineEdit* would not compile here.
    for (QLineEdit* e : {m_page->plain, m_page->ipPart, static_cast<QLineEdit*>(m_page->date)}) {
        QCOMPARE(e->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
        QCOMPARE(e->textMargins(), QMargins(24, 0, 0, 0));
    }
}

// The colours as they reach the screen: #CCCCCC border on #F5F5F5, and the
// focused field #BE3731 on #FFFFFF.
void TestPageBase::lineEditColoursAsDrawn()
{
    QLineEdit* edit = m_page->plain;
    // Moves the focus off the field, so the first picture shows the unfocused colours.
    m_page->setFocus();
    QImage shot = tqtest::grabWidget(edit);
    // The field is 300 x 60, so (150, 0) is the middle of the top border and (150, 30) the centre
    // of the background. The field is empty, so no text covers that centre.
    QCOMPARE(shot.pixelColor(150, 0).name(), QStringLiteral("#cccccc"));
    QCOMPARE(shot.pixelColor(150, 30).name(), QStringLiteral("#f5f5f5"));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    shot = tqtest::grabWidget(edit);
    QCOMPARE(shot.pixelColor(150, 0).name(), QStringLiteral("#be3731"));
    QCOMPARE(shot.pixelColor(150, 30).name(), QStringLiteral("#ffffff"));
}

void TestPageBase::tickBoxPicturesAsDrawn_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("picture");
    QTest::newRow("unchecked") << false << true << "checkBox_false.png";
    QTest::newRow("checked") << true << true << "checkBox_true.png";
    QTest::newRow("unchecked, disabled") << false << false << "checkBox_false_disabled.png";
    QTest::newRow("checked, disabled") << true << false << "checkBox_true_disabled.png";
}

// The drawn 32 x 32 indicator is closest to the picture of its state.
void TestPageBase::tickBoxPicturesAsDrawn()
{
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    QFETCH(QString, picture);
    m_page->initCheckBoxSelectStyle();
    QCheckBox* box = m_page->boxes.first();
    box->setGeometry(10, 400, 200, 40);
    box->setChecked(checked);
    box->setEnabled(enabled);
    const QImage shot = tqtest::grabWidget(box).convertToFormat(QImage::Format_ARGB32);
    // The indicator is taken to sit at the left edge, centred vertically: with a height of 40, top
    // is (40 - 32) / 2 = 4.
    const int top = (box->height() - 32) / 2;
    // Sums the absolute red, green and blue differences over the 32 x 32 pixels. Equal pictures
    // give 0, and black against white gives 1024 * 765 = 783360.
    auto distance = [&](const QString& name) {
        const QImage ref = QImage(QStringLiteral(":/Icon/Common/Control/") + name)
                               .scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_ARGB32);
        // The picture over the page's white, as it shows.
        QImage over(32, 32, QImage::Format_ARGB32);
        over.fill(Qt::white);
        // The temporary painter is destroyed at the end of this statement, so painting has ended
        // before the pixels are read.
        QPainter(&over).drawImage(0, 0, ref);
        qint64 sum = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QColor a = shot.pixelColor(x, top + y), b = over.pixelColor(x, y);
                sum += qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
            }
        return sum;
    };
    QString nearest;
    // -1 means nothing has been measured yet, since a real distance is never negative. With the
    // strict comparison below, the earlier name wins a tie.
    qint64 best = -1;
    for (const char* name : {"checkBox_false.png", "checkBox_true.png", "checkBox_false_disabled.png",
                             "checkBox_true_disabled.png"}) {
        const qint64 d = distance(QLatin1String(name));
        if (best < 0 || d < best) {
            best = d;
            nearest = QLatin1String(name);
        }
    }
    QCOMPARE(nearest, picture);
}

void TestPageBase::switchesFollowDirection()
{
    m_page->initComboBoxStyle();
    m_page->initCheckBoxSwitchStyle();
    for (QCheckBox* b : m_page->boxes) {
        QVERIFY(b->property("_tq310SwitchStyle").toBool());
        QVERIFY(b->styleSheet().contains(QLatin1String(":/Icon/Common/Control/switch-on.png")));
    }
    QVERIFY(m_page->combo->styleSheet().contains(QLatin1String("padding-left: 24px")));

    QApplication::setLayoutDirection(Qt::RightToLeft);
    // Lets work queued by the direction change run before the sheets are read.
    QCoreApplication::processEvents();
    for (QCheckBox* b : m_page->boxes) {
        // The left-to-right name "switch-on.png" is not contained in "switch-on_rtl.png", so these
        // checks cannot mistake one direction for the other.
        QVERIFY(b->styleSheet().contains(QLatin1String(":/Icon/Common/Control/switch-on_rtl.png")));
        QVERIFY(b->styleSheet().contains(QLatin1String(":/Icon/Common/Control/switch-off_rtl.png")));
    }
    const QString sheet = m_page->combo->styleSheet();
    // The matches are literal, spaces included, so this rule and the unspaced one below are two
    // separate places in the sheet.
    QVERIFY(sheet.contains(QLatin1String("padding-left: 0px;padding-right: 24px")));
    QVERIFY(sheet.contains(QLatin1String("padding-left:0px;padding-right:24px")));
    QVERIFY(sheet.contains(QLatin1String("padding-right:0px;padding-left:5px")));
    // The old padding must be replaced, not just overridden by a rule added after it.
    QVERIFY(!sheet.contains(QLatin1String("padding-left: 24px")));

    // Going back must restore the first state, which shows that the mirroring can be undone and
    // does not pile up.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QCoreApplication::processEvents();
    QVERIFY(m_page->boxes.first()->styleSheet().contains(QLatin1String(":/Icon/Common/Control/switch-on.png")));
    QVERIFY(m_page->combo->styleSheet().contains(QLatin1String("padding-left: 24px")));
}

void TestPageBase::omitLabelText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("elided");
    QTest::newRow("fits") << "abc" << false;
    // Sixty W's would fit the 100 pixel label only at under 1.7 pixels a letter, so this row is
    // elided with ordinary fonts.
    QTest::newRow("too wide") << QString(60, QLatin1Char('W')) << true;
}

void TestPageBase::omitLabelText()
{
    QFETCH(QString, text);
    QFETCH(bool, elided);
    m_page->label->setText(text);
    m_page->omitLabelText(m_page->label);
    const QString shown = m_page->label->text();
    // Compares two booleans: the text must change exactly when the row expects eliding, so "abc"
    // has to come back untouched.
    QCOMPARE(shown != text, elided);
    QVERIFY(QFontMetrics(m_page->label->font()).horizontalAdvance(shown) <= m_page->label->width());
    if (elided)
        QVERIFY(shown.endsWith(QChar(0x2026)));
}

TQ_TEST_MAIN(TestPageBase)
#include "tst_pagebase.moc"
