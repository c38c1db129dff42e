/*
 * Edits a date and time with an up and a down button for each field. One value, dateTime, stands
 * behind the six labels: the buttons step it, setLabelTime shows it, and saveTime hands it to
 * Config. bEdited decides what the one-second timer does, either following the system clock or
 * counting on from the edited time. The timer starts in showEvent and stops in hideEvent, and
 * saveTime halts it while the clock is being set.
 */
#include "Widget/RedefineWidget/RedefWidget/timewidget.h"

#include "Config/Config.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/Language/multilanguage.h"
#include "log/Log.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const char* const kValueStyle =
    "background: #F5F5F5;\nborder: 1px solid #CCCCCC;\nfont-size: 24px;\nfont-weight: 400;\ncolor: #4C4C4C;";
const char* const kSeparatorStyle = "font-size: 24px;\nfont-weight: normal;\ncolor: #4D4D4D;\nline-height: 33px;";

QFrame* fieldFrame(QWidget* parent, const char* name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

QLabel* separator(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedSize(10, 154);
    label->setStyleSheet(QString::fromLatin1(kSeparatorStyle));
    return label;
}

// One field: up button, value label, down button stacked without gaps.
void buildField(QFrame* frame, const char* layoutName, const QString& base, int width, const QString& text,
                QPushButton*& up, QLabel*& value, QPushButton*& down)
{
    // Created on the frame, the column becomes the frame's layout, and the frame owns the buttons
    // and the label. The three pointers handed back are only for access.
    auto* column = new QVBoxLayout(frame);
    column->setObjectName(QString::fromLatin1(layoutName));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    up = new QPushButton(frame);
    // The name is part of the wiring: connectSlotsByName joins "pushButton_year_up" to
    // on_pushButton_year_up_clicked, so a changed base text leaves the button without its slot.
    up->setObjectName(QStringLiteral("pushButton_%1_up").arg(base));
    // The fixed heights 48, 56 and 48 add up to 152, which fits the 154 of the surrounding frames.
    up->setFixedSize(width, 48);
    value = new QLabel(text, frame);
    value->setObjectName(QStringLiteral("label_%1").arg(base));
    value->setFixedSize(width, 56);
    value->setAlignment(Qt::AlignCenter);
    value->setStyleSheet(QString::fromLatin1(kValueStyle));
    down = new QPushButton(frame);
    down->setObjectName(QStringLiteral("pushButton_%1_down").arg(base));
    down->setFixedSize(width, 48);
    column->addWidget(up);
    column->addWidget(value);
    column->addWidget(down);
}

QString lastDigits(int value, int digits)
{
    // Pads with zeros on the left and cuts from the right: 7 with 2 digits becomes "00007" and
    // then "07", and 2024 with 4 digits stays "2024".
    return (QStringLiteral("0000") + QString::number(value)).right(digits);
}

} // namespace

void Ui_TimeWidget::setupUi(QWidget* editor)
{
    if (editor->objectName().isEmpty())
        editor->setObjectName(QStringLiteral("TimeWidget"));
    editor->resize(530, 172);

    frame_date = fieldFrame(editor, "frame_date");
    frame_date->setGeometry(10, 10, 271, 154);
    frame_year = fieldFrame(frame_date, "frame_year");
    frame_year->setFixedWidth(100);
    buildField(frame_year, "verticalLayout_5", QStringLiteral("year"), 96, QStringLiteral("0000"), pushButton_year_up,
               label_year, pushButton_year_down);
    label_slash1 = separator(frame_date, "label_slash1", QStringLiteral("/"));
    frame_month = fieldFrame(frame_date, "frame_month");
    buildField(frame_month, "verticalLayout_6", QStringLiteral("month"), 64, QStringLiteral("00"),
               pushButton_month_up, label_month, pushButton_month_down);
    label_slash2 = separator(frame_date, "label_slash2", QStringLiteral("/"));
    frame_day = fieldFrame(frame_date, "frame_day");
    buildField(frame_day, "verticalLayout_4", QStringLiteral("day"), 64, QStringLiteral("00"), pushButton_day_up,
               label_day, pushButton_day_down);
    // This first row has the year in front; setDtFmt replaces it during construction with one in
    // the order of the configured date format.
    horizontalLayout_2 = new QHBoxLayout(frame_date);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(3);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : {static_cast<QWidget*>(frame_year), static_cast<QWidget*>(label_slash1),
                       static_cast<QWidget*>(frame_month), static_cast<QWidget*>(label_slash2),
                       static_cast<QWidget*>(frame_day)})
        horizontalLayout_2->addWidget(w);

    frame_hour = fieldFrame(editor, "frame_hour");
    frame_hour->setGeometry(300, 10, 66, 154);
    buildField(frame_hour, "verticalLayout_3", QStringLiteral("hour"), 64, QStringLiteral("00"), pushButton_hour_up,
               label_hour, pushButton_hour_down);
    label_7 = separator(editor, "label_7", QStringLiteral(":"));
    label_7->move(370, 10);
    frame_minute = fieldFrame(editor, "frame_minute");
    frame_minute->setGeometry(380, 10, 66, 154);
    buildField(frame_minute, "verticalLayout_2", QStringLiteral("minute"), 64, QStringLiteral("00"),
               pushButton_minute_up, label_minute, pushButton_minute_down);
    label_8 = separator(editor, "label_8", QStringLiteral(":"));
    label_8->move(450, 10);
    frame_second = fieldFrame(editor, "frame_second");
    frame_second->setGeometry(460, 10, 66, 154);
    buildField(frame_second, "verticalLayout", QStringLiteral("second"), 64, QStringLiteral("00"),
               pushButton_second_up, label_second, pushButton_second_down);

    retranslateUi(editor);
}

void Ui_TimeWidget::retranslateUi(QWidget* editor)
{
    editor->setWindowTitle(TimeWidget::tr("Form"));
}

TimeWidget::TimeWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_TimeWidget)
{
    ui->setupUi(this);
    // Has to follow setupUi, because it looks for existing child widgets by their object names.
    QMetaObject::connectSlotsByName(this);
    LayoutDirectionHelper::SetLeftToRight(this);
    initFace();
    // Only connected here; the timer starts when the widget is shown.
    connect(&timer, &QTimer::timeout, this, &TimeWidget::onTimeout);
}

TimeWidget::~TimeWidget()
{
    // Frees the structure of pointers only. The widgets themselves are children of this editor,
    // and Qt deletes them with it.
    delete ui;
}

QDateTime TimeWidget::saveLimit()
{
    // saveTime compares with "greater than", so this very moment is still accepted and one second
    // later is refused.
    return QDateTime(QDate(2038, 1, 1), QTime(0, 0, 0, 0), Qt::LocalTime);
}

void TimeWidget::initFace()
{
    // The order must match the values array in setLabelTime, which pairs the two by index and
    // treats index 0 as the four-digit year.
    labelList = {ui->label_year, ui->label_month, ui->label_day, ui->label_hour, ui->label_minute, ui->label_second};
    setDtFmt(MultiLanguage::getInstance()->m_dateFormat);
    initAllButton();
    setLabelTime();
}

void TimeWidget::initAllButton()
{
    const QString upNormal = QStringLiteral(":/Icon/Common/Paging/arrow_up_normal.png");
    const QString upPressed = QStringLiteral(":/Icon/Common/Paging/arrow_up_click.png");
    const QString downNormal = QStringLiteral(":/Icon/Common/Paging/arrow_down_normal.png");
    const QString downPressed = QStringLiteral(":/Icon/Common/Paging/arrow_down_click.png");
    for (QPushButton* b : {ui->pushButton_year_up, ui->pushButton_month_up, ui->pushButton_day_up,
                           ui->pushButton_hour_up, ui->pushButton_minute_up, ui->pushButton_second_up})
        setButtonStyleSheet(b, upNormal, upPressed, QString(), true);
    for (QPushButton* b : {ui->pushButton_year_down, ui->pushButton_month_down, ui->pushButton_day_down,
                           ui->pushButton_hour_down, ui->pushButton_minute_down, ui->pushButton_second_down})
        setButtonStyleSheet(b, downNormal, downPressed, QString(), false);
}

void TimeWidget::setButtonStyleSheet(QPushButton* button, const QString& normal, const QString& pressed,
                                     const QString& disabled, bool up)
{
    // Centres the picture vertically by pushing it down from the top: a picture 24 high in a
    // button 48 high gets (48 - 24) / 2 = 12. A picture taller than the button gets 0 instead of a
    // negative padding. The button's height must already be set, which buildField does.
    const int padding = qMax(0, (button->height() - QPixmap(normal).height()) / 2);
    // The buttons sit directly on the value label, so only the outer corners are round: the top
    // ones of an up button, the bottom ones of a down button.
    const QString round = up ? QStringLiteral("border-top-left-radius:10px;border-top-right-radius:10px;")
                             : QStringLiteral("border-bottom-left-radius:10px;border-bottom-right-radius:10px;");
    const QString rule = QStringLiteral("%1border:1px solid %2;outline:0px;background-image:url(%3);"
                                        "background-origin:content;background-position:top;"
                                        "background-repeat:no-repeat;%4");
    const QString pad = QStringLiteral("padding-top:%1px;").arg(padding);
    // The pressed state shares the padding worked out from the normal picture, so both pictures
    // start at the same height.
    button->setStyleSheet(QStringLiteral("QPushButton{%1}QPushButton:pressed{%2}QPushButton:disabled{%3}")
                              .arg(rule.arg(round, QStringLiteral("#CCCCCC"), normal, pad),
                                   rule.arg(round, QStringLiteral("#BE3731"), pressed, pad),
                                   rule.arg(round, QStringLiteral("#CCCCCC"), disabled, QString())));
}

void TimeWidget::setDtFmt(QString fmt)
{
    qDebug().noquote() << QStringLiteral("fmt") + fmt;
    // A widget holds only one layout, so the former row has to be gone before a new one is made on
    // the same frame. The field blocks are reused, which keeps their buttons connected.
    Config::breakLayout(ui->frame_date);
    auto* row = new QHBoxLayout(ui->frame_date);
    row->setContentsMargins(2, 2, 2, 2);
    // The form's spacing: with the style's default the five blocks are wider
    // than the frame and the last one is cut off.
    row->setSpacing(3);
    // Only this exact format puts the year first; any other text gives day, month, year. The month
    // stays in the middle in both cases.
    const bool yearFirst = fmt == QLatin1String("yyyy/MM/dd");
    row->addWidget(yearFirst ? ui->frame_year : ui->frame_day);
    row->addWidget(ui->label_slash1);
    row->addWidget(ui->frame_month);
    row->addWidget(ui->label_slash2);
    row->addWidget(yearFirst ? ui->frame_day : ui->frame_year);
    // Keeps the stored pointer on the row now in use instead of the one just broken up.
    ui->horizontalLayout_2 = row;
}

void TimeWidget::setTime(QDateTime dt)
{
    // bEdited is left as it is, so without an earlier edit the next timer tick replaces this value
    // with the system clock.
    dateTime = dt;
    setLabelTime();
}

void TimeWidget::setLabelTime()
{
    // An invalid time leaves the labels with their former text.
    if (!dateTime.isValid())
        return;
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    const int values[6] = {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
    // Only the year, at index 0, is shown with four digits.
    for (int i = 0; i < labelList.size(); ++i)
        labelList[i]->setText(lastDigits(values[i], i == 0 ? 4 : 2));
}

void TimeWidget::edit(const QDateTime& next)
{
    // From here on the timer adds seconds to the edited value; without the flag the next tick
    // would overwrite it with the system clock.
    bEdited = true;
    dateTime = next;
    setLabelTime();
}

// The step is applied to the whole value and carries over: one second after 23:59:59 is 00:00:00
// of the next day.
void TimeWidget::on_pushButton_second_up_clicked() { edit(dateTime.addSecs(1)); }
void TimeWidget::on_pushButton_second_down_clicked() { edit(dateTime.addSecs(-1)); }
void TimeWidget::on_pushButton_minute_up_clicked() { edit(dateTime.addSecs(60)); }
void TimeWidget::on_pushButton_minute_down_clicked() { edit(dateTime.addSecs(-60)); }
void TimeWidget::on_pushButton_hour_up_clicked() { edit(dateTime.addSecs(3600)); }
void TimeWidget::on_pushButton_hour_down_clicked() { edit(dateTime.addSecs(-3600)); }
void TimeWidget::on_pushButton_day_up_clicked() { edit(dateTime.addDays(1)); }
void TimeWidget::on_pushButton_day_down_clicked() { edit(dateTime.addDays(-1)); }
// Qt shortens the day when the new month lacks it: 31 January plus one month is the last day of
// February, and a step back from there does not return to the 31st.
void TimeWidget::on_pushButton_month_up_clicked() { edit(dateTime.addMonths(1)); }
void TimeWidget::on_pushButton_month_down_clicked() { edit(dateTime.addMonths(-1)); }
// The same holds for leap days: 29 February 2024 plus one year becomes 28 February 2025.
void TimeWidget::on_pushButton_year_up_clicked() { edit(dateTime.addYears(1)); }
void TimeWidget::on_pushButton_year_down_clicked() { edit(dateTime.addYears(-1)); }

void TimeWidget::onTimeout()
{
    // Without an edit the clock is read afresh at each tick, so late ticks add up to no error. An
    // edited time has no such source and is moved on by one second.
    dateTime = bEdited ? dateTime.addSecs(1) : QDateTime::currentDateTime();
    setLabelTime();
}

void TimeWidget::showEvent(QShowEvent* event)
{
    // Each showing starts from the system clock, so an edit that was not saved before hiding is
    // dropped.
    bEdited = false;
    timer.start(1000);
    dateTime = QDateTime::currentDateTime();
    setLabelTime();
    BaseWidget::showEvent(event);
}

void TimeWidget::hideEvent(QHideEvent* event)
{
    timer.stop();
    BaseWidget::hideEvent(event);
}

bool TimeWidget::saveTime()
{
    if (dateTime > saveLimit()) {
        // A refused time is discarded for the current one. The labels are not set here; they
        // follow at the next tick of the timer, which has not been stopped.
        bEdited = false;
        dateTime = QDateTime::currentDateTime();
        return false;
    }
    // Events are handled during the nested wait in the call below, so a running timer would go on
    // changing dateTime while it is being saved.
    timer.stop();
    const bool ok = Config::saveTimeToRtc(dateTime);
    // The clock commands ran in a nested wait: the editor may have been hidden
    // meanwhile, so the timer restarts only while it still shows.
    bEdited = false;
    // Read again whether or not saving worked, so after a failure the labels show the system clock
    // and not the time that was not set.
    dateTime = QDateTime::currentDateTime();
    setLabelTime();
    if (isVisible())
        timer.start(1000);
    LOG_INFO("main", ok ? QStringLiteral("saveTime ok") : QStringLiteral("saveTime false"));
    return ok;
}
