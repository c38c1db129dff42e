/*
 * Shows a full-window date picker that reads its starting date from a bound line edit and writes
 * the chosen one back on OK. The QCalendarWidget holds the state: the day, month and year views
 * read its shown page, and a pick or an arrow press moves that page before the view is drawn
 * again. Going through the year view leads on to the month view and then back to the days. Slots
 * are wired by object name at the end of setupUi, so widget names and slot names must agree. Bind
 * the field before showing the picker, because showEvent reads it.
 */
#include "Widget/newcalendarwidget.h"

#include "Util/Language/layoutdirectionhelper.h"
#include "Util/Language/multilanguage.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTextCharFormat>

namespace {

// These rectangles and points are in the coordinates of the 560 px wide card. The month and year
// buttons span x 160 to 380, between the previous arrow, which ends at 125, and the next arrow,
// which starts at 430.
const QRect kDayWeek(41, 171, 480, 60);
const QRect kDayMonth(160, 100, 120, 30);
const QRect kDayYear(300, 100, 80, 30);
// The heading of the month and year views is 200 px wide, so from x 180 it is centred on 280, the
// middle of the card.
const QPoint kShownLabel(180, 100);
// Parking places at the right edge of the card for header parts the current view doesn't use;
// park() hides them as well.
const QPoint kParkWeek(550, 171);
const QPoint kParkMonth(530, 100);
const QPoint kParkYear(550, 100);
const QPoint kParkLabel(550, 100);

const char* const kOkNormal = ":/Icon/Common/Button/pushButton_OK_normal.png";
const char* const kOkClick = ":/Icon/Common/Button/pushButton_OK_click.png";
const char* const kCancelNormal = ":/Icon/Common/Button/pushButton_cancel_normal.png";
const char* const kCancelClick = ":/Icon/Common/Button/pushButton_cancel_click.png";
const char* const kArrowLeft = ":/Icon/Common/Paging/arrow_left_normal.png";
const char* const kArrowRight = ":/Icon/Common/Paging/arrow_right_normal.png";

// The object name is what connects the button: connectSlotsByName pairs it with
// on_<name>_<signal>. Without a focus policy a press doesn't take the keyboard focus.
QPushButton* makeButton(QWidget* parent, const QString& name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& sheet)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setStyleSheet(sheet);
    return l;
}

// The captions are drawn at the buttons' 28 px; each label is as wide as its
// text at that size.
void fitCaption(QLabel* label)
{
    // The size is set on a copy for measuring only. On the first styling the label isn't yet a
    // child of the button, so its own font can't be relied on to have the 28 px. A text 56 px wide
    // gives a label of 72.
    QFont font = label->font();
    font.setPixelSize(28);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedWidth(QFontMetrics(font).horizontalAdvance(label->text()) + 16);
}

// The 4 x 3 button page of the month or the year view.
QWidget* makeButtonPage(QWidget* parent, const QString& name, const QString& gridName, const QString& buttonPrefix,
                        QVector<QPushButton*>& buttons)
{
    auto* page = new QWidget(parent);
    page->setObjectName(name);
    page->setFixedSize(480, 420);
    page->setStyleSheet(QStringLiteral("background: #FFFFFF;"));
    auto* grid = new QGridLayout(page);
    grid->setObjectName(gridName);
    // Buttons fill the grid row by row and are numbered from 1 while the vector counts from 0: i =
    // 5 lands in row 1, column 1, is named with suffix 6 and sits at index 5.
    for (int i = 0; i < 12; ++i) {
        QPushButton* b = makeButton(page, buttonPrefix + QString::number(i + 1));
        b->setFixedSize(112, 80);
        grid->addWidget(b, i / 4, i % 4);
        buttons.append(b);
    }
    return page;
}

} // namespace

NewCalendarWidget::NewCalendarWidget(QWidget* parent) : QWidget(parent), m_ui(new Form)
{
    // This must come first: it creates the widgets behind m_ui and fills the month and year button
    // vectors that the rest of the constructor uses.
    setupUi();
    m_ui->layoutWidget->setProperty("_tq310OwnChildLayout", true);
    LayoutDirectionHelper::Install(this);
    place(m_ui->layoutWidget, QRect(30, 170, 500, 422));
    setArrowIcons();

    // These labels must exist before the two style calls below and before retranslate(), which all
    // write to them.
    m_okIcon = new QLabel(this);
    m_okText = new QLabel(this);
    m_cancelIcon = new QLabel(this);
    m_cancelText = new QLabel(this);

    m_ui->calendarWidget->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // QCalendarWidget marks weekend days in a colour of their own; copying Monday's format makes
    // all seven days look alike.
    const QTextCharFormat weekday = m_ui->calendarWidget->weekdayTextFormat(Qt::Monday);
    m_ui->calendarWidget->setWeekdayTextFormat(Qt::Saturday, weekday);
    m_ui->calendarWidget->setWeekdayTextFormat(Qt::Sunday, weekday);

    setCancelPushButtonStyle(m_ui->pushButton_Cancel, QString::fromLatin1(kCancelNormal), Normal, tr("取消"));
    setOKPushButtonStyle(m_ui->pushButton_OK, QString::fromLatin1(kOkNormal), Normal, tr("确定"));

    retranslate();
    m_ui->widget_month->hide();
    m_ui->widget_year->hide();
    showDayView();

    // The frameless window and the translucent background let the see-through fill of paintEvent
    // show what lies behind the picker.
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
}

NewCalendarWidget::~NewCalendarWidget()
{
    // Only the struct of pointers is freed here. The widgets it points to are descendants of the
    // picker and are deleted by the QWidget destructor.
    delete m_ui;
}

// Builds the widget tree with fixed pixel positions, names each part that a slot needs and
// connects the slots last. It places widgets directly with setGeometry; later moves go through
// place().
void NewCalendarWidget::setupUi()
{
    setObjectName(QStringLiteral("NewCalendarWidget"));
    resize(800, 1280);
    Form& f = *m_ui;

    f.widget = new QWidget(this);
    f.widget->setObjectName(QStringLiteral("widget"));
    // The card is centred in the 800 x 1280 window: 120 + 560 + 120 across and 280 + 720 + 280
    // down.
    f.widget->setGeometry(120, 280, 560, 720);
    f.widget->setFixedHeight(720);
    f.widget->setStyleSheet(QStringLiteral("background: #FFFFFF;\nborder-radius: 20px;"));
    QWidget* card = f.widget;

    f.label_information = makeLabel(card, QStringLiteral("label_information"),
                                    QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    f.label_information->setGeometry(39, 30, 481, 40);
    f.label_information->setAlignment(Qt::AlignCenter);

    const QString arrowSheet = QStringLiteral("background: #FFFFFF;border: 1px solid #FFFFFF;");
    const QString headSheet =
        QStringLiteral("font-size: 24px;font-weight: 400;background: #FFFFFF;border: 1px solid #ffffff;");
    f.pushButton_prev = makeButton(card, QStringLiteral("pushButton_prev"));
    f.pushButton_prev->setGeometry(50, 100, 75, 30);
    f.pushButton_prev->setFixedHeight(30);
    f.pushButton_prev->setStyleSheet(arrowSheet);
    f.pushButton_month = makeButton(card, QStringLiteral("pushButton_month"));
    f.pushButton_month->setGeometry(kDayMonth);
    f.pushButton_month->setFixedSize(120, 30);
    f.pushButton_month->setStyleSheet(headSheet);
    f.pushButton_year = makeButton(card, QStringLiteral("pushButton_year"));
    f.pushButton_year->setGeometry(kDayYear);
    f.pushButton_year->setFixedSize(80, 30);
    f.pushButton_year->setStyleSheet(headSheet);
    f.pushButton_next = makeButton(card, QStringLiteral("pushButton_next"));
    f.pushButton_next->setGeometry(430, 100, 75, 30);
    f.pushButton_next->setFixedHeight(30);
    f.pushButton_next->setStyleSheet(arrowSheet);

    const QString yearSheet = QStringLiteral("font-size: 28px;\nfont-weight: 400;\ncolor: #4D4D4D;");
    // The two headings share one spot: label_year shows the year above the month grid,
    // label_yearLength the range of years above the year grid. The constructor's showDayView()
    // call parks both.
    f.label_year = makeLabel(card, QStringLiteral("label_year"), yearSheet);
    f.label_year->setGeometry(550, 100, 200, 30);
    f.label_year->setFixedSize(200, 30);
    f.label_year->setFrameShape(QFrame::Box);
    f.label_year->setAlignment(Qt::AlignCenter);
    f.label_yearLength = makeLabel(card, QStringLiteral("label_yearLength"), yearSheet);
    f.label_yearLength->setGeometry(540, 100, 200, 30);
    f.label_yearLength->setFixedSize(200, 30);
    f.label_yearLength->setFrameShape(QFrame::Box);
    f.label_yearLength->setAlignment(Qt::AlignCenter);

    // The day, month and year views share one place; the weekday row is
    // created after them so it lies over the calendar's own header.
    f.layoutWidget = new QWidget(card);
    f.layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    f.layoutWidget->setGeometry(30, 170, 500, 422);
    // Hidden widgets take no space in a layout, so whichever of the three 480 px pages is shown
    // starts at the same edge. The stretch at the end takes up the remaining 20 px.
    auto* row = new QHBoxLayout(f.layoutWidget);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setContentsMargins(0, 0, 0, 0);

    f.calendarWidget = new QCalendarWidget(f.layoutWidget);
    f.calendarWidget->setObjectName(QStringLiteral("calendarWidget"));
    f.calendarWidget->setFixedSize(480, 420);
    // This must agree with the weekday row below, whose texts also start with Sunday; otherwise
    // the captions would stand over the wrong columns.
    f.calendarWidget->setFirstDayOfWeek(Qt::Sunday);
    f.calendarWidget->setGridVisible(false);
    // The picker's own arrows and its month and year buttons take the place of the built-in
    // navigation bar.
    f.calendarWidget->setNavigationBarVisible(false);
    f.calendarWidget->setDateEditEnabled(true);
    f.calendarWidget->setFocusPolicy(Qt::NoFocus);
    f.calendarWidget->setStyleSheet(QStringLiteral(
        "QCalendarWidget QTableView {    alternate-background-color: rgb(255, 255, 255); "
        "background-color: #FFFFFF;selection-background-color: #BE3731;selection-color:  rgb(255, 255, 255);"
        "font-size: 24px;font-weight: 400;}\n\n"));
    row->addWidget(f.calendarWidget);

    f.widget_month = makeButtonPage(f.layoutWidget, QStringLiteral("widget_month"), QStringLiteral("gridLayout"),
                                    QStringLiteral("pushButton_month_"), m_monthButtons);
    row->addWidget(f.widget_month);
    f.widget_year = makeButtonPage(f.layoutWidget, QStringLiteral("widget_year"), QStringLiteral("gridLayout_2"),
                                   QStringLiteral("pushButton_year_"), m_yearButtons);
    row->addWidget(f.widget_year);
    row->addStretch();

    f.widget_week = new QWidget(card);
    f.widget_week->setObjectName(QStringLiteral("widget_week"));
    f.widget_week->setGeometry(kDayWeek);
    f.widget_week->setFixedSize(480, 60);
    f.widget_week->setStyleSheet(QStringLiteral("border-radius: 1px;"));
    auto* week = new QHBoxLayout(f.widget_week);
    week->setContentsMargins(0, 0, 3, 3);
    const char* const names[] = {"label_2", "label_3", "label_5", "label_4", "label_7", "label_6", "label_9"};
    for (const char* name : names) {
        QLabel* l = makeLabel(f.widget_week, QString::fromLatin1(name),
                              QStringLiteral("background: #FFFFFF;\nfont-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
        l->setAlignment(Qt::AlignCenter);
        week->addWidget(l);
        f.weekLabels.append(l);
    }
    // Texts go to the labels by position and not by the number in the name: index 2 is label_5 and
    // gets Tuesday.
    const QString days[] = {tr("周日"), tr("周一"), tr("周二"), tr("周三"), tr("周四"), tr("周五"), tr("周六")};
    for (int i = 0; i < 7; ++i)
        f.weekLabels[i]->setText(days[i]);

    // Both buttons are 230 px wide and leave 30 px at either side of the card: 30 to 260 and 300
    // to 530.
    f.pushButton_Cancel = makeButton(card, QStringLiteral("pushButton_Cancel"));
    f.pushButton_Cancel->setGeometry(30, 620, 230, 64);
    f.pushButton_Cancel->setFixedSize(230, 64);
    f.pushButton_OK = makeButton(card, QStringLiteral("pushButton_OK"));
    f.pushButton_OK->setGeometry(300, 620, 230, 64);
    f.pushButton_OK->setFixedSize(230, 64);

    // This has to stay last, since it connects only children that already exist and have their
    // names.
    QMetaObject::connectSlotsByName(this);
}

// Months count from 1. Any other number gives an empty string, which retranslate() checks for. The
// text is looked up on every call, so a call after a language change returns the new wording.
QString NewCalendarWidget::monthName(int month)
{
    switch (month) {
    case 1: return tr("一月");
    case 2: return tr("二月");
    case 3: return tr("三月");
    case 4: return tr("四月");
    case 5: return tr("五月");
    case 6: return tr("六月");
    case 7: return tr("七月");
    case 8: return tr("八月");
    case 9: return tr("九月");
    case 10: return tr("十月");
    case 11: return tr("十一月");
    case 12: return tr("十二月");
    default: return QString();
    }
}

QString NewCalendarWidget::whiteStyle()
{
    return QStringLiteral("background: #FFFFFF;color: #000000;border: 1px solid #ffffff;border-radius: 4px;"
                          "font-size: 24px;font-weight: 400;");
}

QString NewCalendarWidget::redStyle()
{
    return QStringLiteral("background: #BE3731;color: #FFFFFF;border: 1px solid #ffffff;border-radius: 4px;"
                          "font-size: 24px;font-weight: 400;");
}

// Writes the month names and the two button captions again in the current language. The captions
// are measured anew because their width follows the text.
void NewCalendarWidget::retranslate()
{
    const QString shown = monthName(m_ui->calendarWidget->monthShown());
    if (!shown.isEmpty())
        m_ui->pushButton_month->setText(shown);
    for (int i = 0; i < m_monthButtons.size() && i < 12; ++i)
        m_monthButtons[i]->setText(monthName(i + 1));
    m_cancelText->setText(tr("取消"));
    fitCaption(m_cancelText);
    m_okText->setText(tr("确定"));
    fitCaption(m_okText);
}

// Runs at construction and again on a layout direction change, so that the helper is asked for the
// arrow paths anew.
void NewCalendarWidget::setArrowIcons()
{
    m_ui->pushButton_prev->setIcon(QIcon(LayoutDirectionHelper::DirectionalIconPath(QString::fromLatin1(kArrowLeft))));
    m_ui->pushButton_next->setIcon(QIcon(LayoutDirectionHelper::DirectionalIconPath(QString::fromLatin1(kArrowRight))));
    m_ui->pushButton_prev->setIconSize(QSize(30, 30));
    m_ui->pushButton_next->setIconSize(QSize(30, 30));
}

// Moves a direct child of the card through the direction helper. Use this rather than setGeometry
// once the constructor has installed the helper; the rectangles are the same card coordinates that
// setupUi uses.
void NewCalendarWidget::place(QWidget* child, const QRect& rect)
{
    LayoutDirectionHelper::SetGeometry(m_ui->widget, child, rect);
}

// Remembers the field that showEvent reads and the OK button writes. The title depends on the
// object name: lineEdit_startTime gives the start title, any other name the end title. A null
// field leaves the title as it was.
void NewCalendarWidget::setLineEdit(QLineEdit* edit)
{
    m_lineEdit = edit;
    if (!edit)
        return;
    if (edit->objectName() == QLatin1String("lineEdit_startTime"))
        m_ui->label_information->setText(tr("开始时间"));
    else
        m_ui->label_information->setText(tr("结束时间"));
}

// Hides the other two pages and puts the header back. The captions come from the calendar's shown
// page, so callers must set that page first.
void NewCalendarWidget::showDayView()
{
    Form& f = *m_ui;
    f.widget_month->hide();
    f.widget_year->hide();
    f.calendarWidget->show();
    place(f.widget_week, kDayWeek);
    f.widget_week->show();
    place(f.pushButton_month, kDayMonth);
    f.pushButton_month->setText(monthName(f.calendarWidget->monthShown()));
    f.pushButton_month->show();
    place(f.pushButton_year, kDayYear);
    f.pushButton_year->setText(QString::number(f.calendarWidget->yearShown()));
    f.pushButton_year->show();
    park(f.label_year, kParkLabel);
    park(f.label_yearLength, kParkLabel);
}

// Keeps the child's size: a 200 x 30 label parked at (550, 100) gets the rectangle (550, 100, 200,
// 30) and is then hidden.
void NewCalendarWidget::park(QWidget* child, const QPoint& at)
{
    place(child, QRect(at, child->size()));
    child->hide();
}

// Clears the ground for the month and year grids. The weekday row has to go too, because it is
// stacked above the shared area and would cover the first row of buttons.
void NewCalendarWidget::hideDayView()
{
    Form& f = *m_ui;
    f.calendarWidget->hide();
    park(f.widget_week, kParkWeek);
    park(f.pushButton_month, kParkMonth);
    park(f.pushButton_year, kParkYear);
}

// Marks the shown month and puts the shown year in the heading, both read from the calendar. The
// grid itself is made visible by highlightMonth().
void NewCalendarWidget::showMonthView()
{
    Form& f = *m_ui;
    hideDayView();
    f.widget_year->hide();
    park(f.label_yearLength, kParkLabel);
    highlightMonth(f.calendarWidget->monthShown());
    f.label_year->setText(QString::number(f.calendarWidget->yearShown()));
    place(f.label_year, QRect(kShownLabel, f.label_year->size()));
    f.label_year->show();
}

void NewCalendarWidget::highlightMonth(int month)
{
    m_ui->widget_month->show();
    // All buttons turn white before one turns red, so at most one is marked. Month 8 marks index
    // 7; a month outside 1 to 12 marks none.
    for (QPushButton* b : qAsConst(m_monthButtons)) {
        b->setStyleSheet(whiteStyle());
        b->show();
    }
    if (month >= 1 && month <= m_monthButtons.size())
        m_monthButtons[month - 1]->setStyleSheet(redStyle());
}

// Fills the grid from the first year of the decade: 2024 gives start 2020, buttons 2020 to 2031,
// the red mark at index 4 and the heading "2020-2031". For a non-negative year the marked index is
// 0 to 9, which is within the twelve buttons.
void NewCalendarWidget::showYearPage(int year)
{
    Form& f = *m_ui;
    f.widget_year->show();
    const int start = year - (year % 10);
    for (int i = 0; i < m_yearButtons.size(); ++i) {
        m_yearButtons[i]->setText(QString::number(start + i));
        m_yearButtons[i]->setStyleSheet(whiteStyle());
        m_yearButtons[i]->show();
    }
    m_yearButtons[year % 10]->setStyleSheet(redStyle());
    f.label_yearLength->setText(QStringLiteral("%1-%2").arg(start).arg(start + m_yearButtons.size() - 1));
}

void NewCalendarWidget::on_pushButton_month_clicked()
{
    showMonthView();
}

// Opens the year grid from the day view. The heading is placed here and not in showYearPage(),
// which the arrows also call when the heading is already in position.
void NewCalendarWidget::on_pushButton_year_clicked()
{
    Form& f = *m_ui;
    f.widget_month->hide();
    hideDayView();
    park(f.label_year, kParkLabel);
    showYearPage(f.calendarWidget->yearShown());
    place(f.label_yearLength, QRect(kShownLabel, f.label_yearLength->size()));
    f.label_yearLength->show();
}

// A press only moves the red mark. The page changes on the click, so releasing outside the button
// leaves the calendar where it was.
void NewCalendarWidget::monthPressed(int month)
{
    highlightMonth(month);
}

// The page is set before showDayView() reads it for the captions. Only the page moves; the
// selected date stays the same until a day is picked.
void NewCalendarWidget::monthClicked(int month)
{
    m_ui->calendarWidget->setCurrentPage(m_ui->calendarWidget->yearShown(), month);
    showDayView();
}

// The index is the button's position from 1 to 12, not a year: index 5 marks the button at vector
// index 4.
void NewCalendarWidget::yearPressed(int index)
{
    for (int i = 0; i < m_yearButtons.size(); ++i)
        m_yearButtons[i]->setStyleSheet(i == index - 1 ? redStyle() : whiteStyle());
}

void NewCalendarWidget::yearClicked(int index)
{
    bool ok = false;
    // The year is taken from the button's text, which showYearPage() wrote: on the page from 2020,
    // position 5 reads "2024". A text that isn't a number leaves the view as it is.
    const int year = m_yearButtons[index - 1]->text().toInt(&ok);
    if (!ok)
        return;
    m_ui->calendarWidget->setCurrentPage(year, m_ui->calendarWidget->monthShown());
    showMonthView();
}

// The direction is -1 or 1, and the visible view sets the size of the step: one year in the month
// view, ten years in the year view, one month in the day view. From 2024 a step forward in the
// year view shows 2030 to 2041.
void NewCalendarWidget::stepPage(int direction)
{
    QCalendarWidget* cal = m_ui->calendarWidget;
    // isHidden() tells whether the page itself was hidden, so the test also holds while the whole
    // picker is off screen, when isVisible() would be false for every page.
    if (!m_ui->widget_month->isHidden()) {
        cal->setCurrentPage(cal->yearShown() + direction, cal->monthShown());
        showMonthView();
    } else if (!m_ui->widget_year->isHidden()) {
        cal->setCurrentPage(cal->yearShown() + 10 * direction, cal->monthShown());
        showYearPage(cal->yearShown());
    } else {
        if (direction < 0)
            cal->showPreviousMonth();
        else
            cal->showNextMonth();
        showDayView();
    }
}

void NewCalendarWidget::on_pushButton_prev_clicked()
{
    stepPage(-1);
}

void NewCalendarWidget::on_pushButton_next_clicked()
{
    stepPage(1);
}

// Keeps the header captions in step with any page change, including those the calendar makes
// itself. It sets text only, so buttons parked by the month or year view stay hidden.
void NewCalendarWidget::on_calendarWidget_currentPageChanged(int year, int month)
{
    m_ui->pushButton_year->setText(QString::number(year));
    m_ui->pushButton_month->setText(monthName(month));
}

// Picking a day neither fills the field nor closes the picker; the calendar keeps the selection
// until OK reads it.
void NewCalendarWidget::on_calendarWidget_clicked(QDate date)
{
    Q_UNUSED(date)
}

void NewCalendarWidget::on_pushButton_OK_pressed()
{
    setOKPushButtonStyle(m_ui->pushButton_OK, QString::fromLatin1(kOkClick), Pressed, tr("确定"));
}

// Qt emits released before clicked, so the button has its normal look back before the OK slot
// hides the picker.
void NewCalendarWidget::on_pushButton_OK_released()
{
    setOKPushButtonStyle(m_ui->pushButton_OK, QString::fromLatin1(kOkNormal), Normal, tr("确定"));
}

void NewCalendarWidget::on_pushButton_OK_clicked()
{
    // Writes the selected date, not the shown page. The format is the one showEvent parses with,
    // so the field can be read back when the picker opens again.
    const QString text = m_ui->calendarWidget->selectedDate().toString(MultiLanguage::getInstance()->m_dateFormat);
    if (m_lineEdit) {
        // Clearing first means that choosing the date already in the field still emits
        // textChanged.
        m_lineEdit->clear();
        m_lineEdit->setText(text);
    }
    hide();
}

void NewCalendarWidget::on_pushButton_Cancel_pressed()
{
    setCancelPushButtonStyle(m_ui->pushButton_Cancel, QString::fromLatin1(kCancelClick), Pressed, tr("取消"));
}

void NewCalendarWidget::on_pushButton_Cancel_released()
{
    setCancelPushButtonStyle(m_ui->pushButton_Cancel, QString::fromLatin1(kCancelNormal), Normal, tr("取消"));
}

// The field keeps its text. A selection made before cancelling is dropped, since showEvent sets
// the date again at the next opening.
void NewCalendarWidget::on_pushButton_Cancel_clicked()
{
    hide();
}

// This and the Cancel version differ only in the labels and the layout pointer they hand to
// setButtonStyle().
void NewCalendarWidget::setOKPushButtonStyle(QPushButton* button, QString icon, int state, QString text)
{
    setButtonStyle(button, m_okIcon, m_okText, m_okLayout, icon, state, text);
}

void NewCalendarWidget::setCancelPushButtonStyle(QPushButton* button, QString icon, int state, QString text)
{
    setButtonStyle(button, m_cancelIcon, m_cancelText, m_cancelLayout, icon, state, text);
}

// Dresses a button for one state and rebuilds its content as a centred icon and caption. A null
// button is ignored. An unknown state keeps the current colours, but icon, text and layout are
// still renewed.
void NewCalendarWidget::setButtonStyle(QPushButton* button, QLabel* iconLabel, QLabel* textLabel,
                                       QHBoxLayout*& layout, const QString& icon, int state, const QString& text)
{
    if (!button)
        return;
    // The three named states set the enabled flag along with the colours, so styling a button
    // Normal after Disabled makes it usable again.
    switch (state) {
    case Pressed:
        button->setEnabled(true);
        button->setStyleSheet(QStringLiteral("background: #666666;font-size:28px;border: 1px solid #666666;"
                                             "border-radius: 10px;font-weight: 400;color: #FFFFFF;"));
        iconLabel->setStyleSheet(QStringLiteral("border-radius: 1px;border:1px solid #666666;color: #FFFFFF;"));
        textLabel->setStyleSheet(iconLabel->styleSheet());
        break;
    case Disabled:
        button->setEnabled(false);
        button->setStyleSheet(QStringLiteral("background: #CCCCCC;;font-size:28px;border: 1px solid #CCCCCC;"
                                             "border-radius: 10px;font-weight: 400;color: #E6E6E6;"));
        iconLabel->setStyleSheet(
            QStringLiteral("border-radius: 1px;border:1px solid #CCCCCC;background: #CCCCCC;color: #E6E6E6;"));
        textLabel->setStyleSheet(iconLabel->styleSheet());
        break;
    case Normal:
        button->setEnabled(true);
        button->setStyleSheet(QStringLiteral("background: #FFFFFF;font-size:28px;border: 1px solid #666666;"
                                             "border-radius: 10px;font-weight: 400;color: #666666;"));
        iconLabel->setStyleSheet(QStringLiteral("border-radius: 1px;border:1px solid #FFFFFF;color: #666666;"));
        textLabel->setStyleSheet(iconLabel->styleSheet());
        break;
    default:
        break;
    }
    iconLabel->setFixedSize(34, 34);
    iconLabel->setPixmap(QPixmap(icon));
    textLabel->setText(text);
    textLabel->setFixedHeight(28);
    fitCaption(textLabel);
    // The caption is drawn by the label; text on the button itself would show up a second time.
    button->setText(QString());

    // The labels live on the picker; re-parent them into the new layout.
    delete button->layout();
    // A widget holds one layout at a time, so the old one has to be deleted first. Deleting a
    // layout doesn't delete its widgets, which is why the same two labels can be added again.
    layout = new QHBoxLayout(button);
    layout->addStretch();
    layout->addWidget(iconLabel);
    layout->addSpacing(2);
    layout->addWidget(textLabel);
    layout->addStretch();
}

void NewCalendarWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Black at alpha 60 of 255 dims what is behind the window by roughly a quarter. The card is a
    // child widget and is painted on top of it.
    painter.fillRect(rect(), QColor(0, 0, 0, 60));
    QWidget::paintEvent(event);
}

// Each showing starts in the day view on the field's date, or on today if the field is missing or
// empty. Page and selection are set before showDayView(), which takes its captions from them.
void NewCalendarWidget::showEvent(QShowEvent* event)
{

    m_ui->widget_month->hide();
    m_ui->widget_year->hide();
    QDate date;
    if (m_lineEdit && !m_lineEdit->text().isEmpty())
        date = QDate::fromString(m_lineEdit->text(), MultiLanguage::getInstance()->m_dateFormat);
    // An unreadable date opens on today, like an empty field.
    if (!date.isValid())
        date = QDate::currentDate();
    m_ui->calendarWidget->setCurrentPage(date.year(), date.month());
    m_ui->calendarWidget->setSelectedDate(date);
    showDayView();
    QWidget::showEvent(event);
}

void NewCalendarWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
}

// Qt sends these events when a translator is installed or the layout direction changes, so an
// existing picker follows without being rebuilt.
void NewCalendarWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::LayoutDirectionChange)
        setArrowIcons();
    QWidget::changeEvent(event);
}

// connectSlotsByName finds these slots by name. Each passes its button's number, which is also the
// month: pressed moves the mark, clicked opens the month.
void NewCalendarWidget::on_pushButton_month_1_pressed() { monthPressed(1); }
void NewCalendarWidget::on_pushButton_month_1_clicked() { monthClicked(1); }
void NewCalendarWidget::on_pushButton_month_2_pressed() { monthPressed(2); }
void NewCalendarWidget::on_pushButton_month_2_clicked() { monthClicked(2); }
void NewCalendarWidget::on_pushButton_month_3_pressed() { monthPressed(3); }
void NewCalendarWidget::on_pushButton_month_3_clicked() { monthClicked(3); }
void NewCalendarWidget::on_pushButton_month_4_pressed() { monthPressed(4); }
void NewCalendarWidget::on_pushButton_month_4_clicked() { monthClicked(4); }
void NewCalendarWidget::on_pushButton_month_5_pressed() { monthPressed(5); }
void NewCalendarWidget::on_pushButton_month_5_clicked() { monthClicked(5); }
void NewCalendarWidget::on_pushButton_month_6_pressed() { monthPressed(6); }
void NewCalendarWidget::on_pushButton_month_6_clicked() { monthClicked(6); }
void NewCalendarWidget::on_pushButton_month_7_pressed() { monthPressed(7); }
void NewCalendarWidget::on_pushButton_month_7_clicked() { monthClicked(7); }
void NewCalendarWidget::on_pushButton_month_8_pressed() { monthPressed(8); }
void NewCalendarWidget::on_pushButton_month_8_clicked() { monthClicked(8); }
void NewCalendarWidget::on_pushButton_month_9_pressed() { monthPressed(9); }
void NewCalendarWidget::on_pushButton_month_9_clicked() { monthClicked(9); }
void NewCalendarWidget::on_pushButton_month_10_pressed() { monthPressed(10); }
void NewCalendarWidget::on_pushButton_month_10_clicked() { monthClicked(10); }
void NewCalendarWidget::on_pushButton_month_11_pressed() { monthPressed(11); }
void NewCalendarWidget::on_pushButton_month_11_clicked() { monthClicked(11); }
void NewCalendarWidget::on_pushButton_month_12_pressed() { monthPressed(12); }
void NewCalendarWidget::on_pushButton_month_12_clicked() { monthClicked(12); }
// Here the number is the button's position in the grid; yearClicked() turns it into a year from
// the button's text.
void NewCalendarWidget::on_pushButton_year_1_pressed() { yearPressed(1); }
void NewCalendarWidget::on_pushButton_year_1_clicked() { yearClicked(1); }
void NewCalendarWidget::on_pushButton_year_2_pressed() { yearPressed(2); }
void NewCalendarWidget::on_pushButton_year_2_clicked() { yearClicked(2); }
void NewCalendarWidget::on_pushButton_year_3_pressed() { yearPressed(3); }
void NewCalendarWidget::on_pushButton_year_3_clicked() { yearClicked(3); }
void NewCalendarWidget::on_pushButton_year_4_pressed() { yearPressed(4); }
void NewCalendarWidget::on_pushButton_year_4_clicked() { yearClicked(4); }
void NewCalendarWidget::on_pushButton_year_5_pressed() { yearPressed(5); }
void NewCalendarWidget::on_pushButton_year_5_clicked() { yearClicked(5); }
void NewCalendarWidget::on_pushButton_year_6_pressed() { yearPressed(6); }
void NewCalendarWidget::on_pushButton_year_6_clicked() { yearClicked(6); }
void NewCalendarWidget::on_pushButton_year_7_pressed() { yearPressed(7); }
void NewCalendarWidget::on_pushButton_year_7_clicked() { yearClicked(7); }
void NewCalendarWidget::on_pushButton_year_8_pressed() { yearPressed(8); }
void NewCalendarWidget::on_pushButton_year_8_clicked() { yearClicked(8); }
void NewCalendarWidget::on_pushButton_year_9_pressed() { yearPressed(9); }
void NewCalendarWidget::on_pushButton_year_9_clicked() { yearClicked(9); }
void NewCalendarWidget::on_pushButton_year_10_pressed() { yearPressed(10); }
void NewCalendarWidget::on_pushButton_year_10_clicked() { yearClicked(10); }
// Positions 11 and 12 repeat the first two years of the next page, such as 2030 and 2031 on the
// page from 2020, because the grid has twelve buttons and the arrows step by ten.
void NewCalendarWidget::on_pushButton_year_11_pressed() { yearPressed(11); }
void NewCalendarWidget::on_pushButton_year_11_clicked() { yearClicked(11); }
void NewCalendarWidget::on_pushButton_year_12_pressed() { yearPressed(12); }
void NewCalendarWidget::on_pushButton_year_12_clicked() { yearClicked(12); }
