/*
 * Gives every page derived from it shared style sheets, right-to-left handling and the opening of
 * the on-screen keyboard or calendar. The init methods look up descendants with findChildren at
 * the moment they are called, so a page has to build its form first; widgets added later are
 * missed until the next call. The page is installed as an event filter on itself and, through
 * initKbEvent, on its line edits, so eventFilter is where both direction changes and presses on
 * fields arrive. Style strings are built for left to right and adapted per widget when they are
 * applied.
 */
#include "Widget/basewidget.h"

#include "Keyboard/Code/globalkeyboard.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Widget/globalcalendar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Dynamic property that marks a check box as a sliding switch. initCheckBoxSwitchStyle sets it and
// applySwitchCheckBoxStyle reads it, so a direction change swaps the switch pictures without
// touching unmarked boxes.
const char* const kSwitchProperty = "_tq310SwitchStyle";

// Matches by class name through the meta-object, which needs no header of that class and also
// accepts its subclasses. Null gives false. Callers cast a match to QLineEdit without a check, so
// the named class has to stay derived from it.
bool isDateLineEdit(const QObject* o)
{
    return o && o->inherits("DateLineEdit");
}

} // namespace

BaseWidget::BaseWidget(QWidget* parent) : QWidget(parent)
{
    LayoutDirectionHelper::Install(this);
    // The page filters its own events, so eventFilter sees Polish, Show and LayoutDirectionChange
    // before event() does. A subclass that overrides eventFilter has to hand what it does not
    // consume to this class, or the restyling and the keyboard stop working.
    installEventFilter(this);
}

void BaseWidget::applyTechnicalLayoutDirection()
{
    LayoutDirectionHelper::ApplyTechnicalLayoutDirection(this);
}

QString BaseWidget::lineEditStyle()
{
    return QStringLiteral(
        "QLineEdit{outline:0px;background:#F5F5F5;border:1px solid #CCCCCC;border-radius:10px;"
        "font-size:24px;font-weight:400;color:#4D4D4D;}"
        "QLineEdit:focus{background:#FFFFFF;border:1px solid #BE3731;}"
        "QLineEdit:disabled{background:#CCCCCC;border:1px solid #CCCCCC;}");
}

// The three padding declarations are written as the right-to-left swap of
// initComboBoxStyle finds them.
QString BaseWidget::comboBoxStyle()
{
    return QStringLiteral(
        "QComboBox{outline:0px;combobox-popup: 0;background:#F5F5F5;border:1px solid #CCCCCC;"
        "border-radius:10px;padding-left: 24px;font-size:24px;font-weight:400;color:#4D4D4D;"
        "line-height:24px;}"
        "QComboBox:disabled{background:#E6E6E6;}"
        "QComboBox:on{background:#FFFFFF;border:1px solid #BE3731;border-radius:10px;}"
        "QComboBox QAbstractItemView{font-size:24px;background:#F5F5F5;border:1px solid #CCCCCC;"
        "color:#4D4D4D;border-radius:10px;selection-color:#BE3731;selection-background-color:#FAECEB;"
        "padding-right: 5px;}"
        "QComboBox QAbstractItemView::item{font-size:24px;height:56px;}"
        "QListView::item{padding-left:24px;background:#F5F5F5;color:#4D4D4D;border-radius:10px;}"
        "QListView::item:selected{padding-left:24px;font-size:24px;height:56px;color:#BE3731;"
        "background:#FAECEB;}"
        "QComboBox::drop-down{width:60px;border:none;}"
        "QComboBox::down-arrow{width:60px;image:url(:/Icon/Common/Paging/arrow_down_normal.png);}"
        "QComboBox::down-arrow:on{image:url(:/Icon/Common/Paging/arrow_up_normal.png);}"
        "QComboBox::down-arrow:pressed{image:url(:/Icon/Common/Paging/arrow_down_click.png);}"
        "QScrollBar:vertical{border:none;background:#F5F5F5;width:60px;margin:60px 0px 60px 0px;"
        "border-radius:10px;}"
        "QScrollBar::handle:vertical{background:#CCCCCC;min-height:120px;border-radius:10px;}"
        "QScrollBar::add-line:vertical{border:none;background:#F5F5F5;height:60px;"
        "subcontrol-position:bottom;subcontrol-origin:margin;border-radius:10px;}"
        "QScrollBar::sub-line:vertical{border:none;background:#F5F5F5;height:60px;"
        "subcontrol-position:top;subcontrol-origin:margin;border-radius:10px;}"
        "QScrollBar::up-arrow:vertical{width:60px;height:60px;border:none;"
        "image:url(:/Icon/Common/Paging/arrow_up_normal.png);}"
        "QScrollBar::down-arrow:vertical{width:60px;height:60px;border:none;"
        "image:url(:/Icon/Common/Paging/arrow_down_normal.png);}"
        "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:none;}");
}

QString BaseWidget::tickBoxStyle()
{
    return QStringLiteral(
        "QCheckBox{outline:0px;font-size:24px;font-weight:400;color:#4D4D4D;line-height:33px;}"
        "QCheckBox::indicator{width:32px;height:32px;}"
        "QCheckBox::indicator:unchecked{border-image:url(:/Icon/Common/Control/checkBox_false.png);}"
        "QCheckBox::indicator:checked{border-image:url(:/Icon/Common/Control/checkBox_true.png);}"
        "QCheckBox::indicator:unchecked:disabled{"
        "border-image:url(:/Icon/Common/Control/checkBox_false_disabled.png);}"
        "QCheckBox::indicator:checked:disabled{"
        "border-image:url(:/Icon/Common/Control/checkBox_true_disabled.png);}");
}

// The first path is the unchecked picture, the second the checked one. There is no disabled rule,
// so a disabled switch keeps the same picture.
QString BaseWidget::switchStyle(const QString& offImage, const QString& onImage)
{
    return QStringLiteral(
               "QCheckBox{outline:0px;font-size:24px;font-weight:400;color:#4D4D4D;line-height:33px;}"
               "QCheckBox::indicator{width:80px;height:40px;}"
               "QCheckBox::indicator:unchecked{border-image:url(%1);}"
               "QCheckBox::indicator:checked{border-image:url(%2);}")
        .arg(offImage, onImage);
}

QString BaseWidget::radioButtonStyle()
{
    return QStringLiteral(
        "QRadioButton{outline:0px;font-size:24px;font-weight:400;color:#4D4D4D;line-height:33px;}"
        "QRadioButton:disabled{color:#CCCCCC;}"
        "QRadioButton::indicator{width:32px;height:32px;}"
        "QRadioButton::indicator:unchecked{"
        "border-image:url(:/Icon/Common/Control/radioButton_false.png);}"
        "QRadioButton::indicator:checked{border-image:url(:/Icon/Common/Control/radioButton_true.png);}"
        "QRadioButton::indicator:unchecked:disabled{"
        "border-image:url(:/Icon/Common/Control/radioButton_false_disabled.png);}"
        "QRadioButton::indicator:checked:disabled{"
        "border-image:url(:/Icon/Common/Control/radioButton_true_disabled.png);}");
}

// The icon is drawn from the top of the content box, so the 46px top padding sets its distance
// from the edge, while the text sits at the bottom above the 45px padding.
QString BaseWidget::menuButtonStyle(const QString& icon)
{
    return QStringLiteral(
               "QPushButton{outline:0px;background:#F5F5F5;background-image:url(%1);"
               "background-origin:content;background-position:top;background-repeat:no-repeat;"
               "padding-top:46px;padding-bottom:45px;text-align:bottom;font-size:28px;"
               "color:#4D4D4D;border-radius:20px;}")
        .arg(icon);
}

void BaseWidget::initKbEvent()
{
    const auto edits = findChildren<QLineEdit*>();
    for (QLineEdit* edit : edits) {
        // Date fields are left to the second loop, which styles them whatever their parent is.
        if (isDateLineEdit(edit))
            continue;
        edit->installEventFilter(this);
        // Qt mirrors AlignLeft under right to left unless AlignAbsolute is added, so this means
        // the leading edge.
        edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        LayoutDirectionHelper::SetLeadingTextMargins(edit, 24, 0, 0, 0);
        // Edits whose direct parent has one of these names keep their own sheet. The test is a
        // substring match, so a parent called "ip_widget_2" counts too, but a grandparent does
        // not.
        const QString parentName = edit->parentWidget() ? edit->parentWidget()->objectName() : QString();
        if (!parentName.contains(QLatin1String("ip_widget")) && !parentName.contains(QLatin1String("frame_age")))
            edit->setStyleSheet(lineEditStyle());
    }
    for (QLineEdit* edit : edits) {
        if (!isDateLineEdit(edit))
            continue;
        edit->installEventFilter(this);
        edit->setStyleSheet(lineEditStyle());
        edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        LayoutDirectionHelper::SetLeadingTextMargins(edit, 24, 0, 0, 0);
        // Keeps the Tab key from landing on a date field; a click still focuses it.
        edit->setFocusPolicy(Qt::ClickFocus);
    }
}

void BaseWidget::initComboBoxStyle()
{
    const auto boxes = findChildren<QComboBox*>();
    for (QComboBox* box : boxes) {
        // Starting again from the left-to-right sheet is what undoes an earlier swap when the
        // direction goes back.
        box->setStyleSheet(comboBoxStyle());
        // The combo box takes ownership of the view. An explicit QListView lets the ::item rules,
        // such as the 56px row height, take effect.
        box->setView(new QListView(this));
        if (LayoutDirectionHelper::IsRightToLeft()) {
            QString sheet = box->styleSheet();
            // The space after the colon tells the rules apart: with it, the box's own padding is
            // meant, without it, that of the list items. The box's "padding-left: 24px" thus
            // becomes 0px left and 24px right. No replacement produces text that a later one
            // searches for.
            sheet.replace(QLatin1String("padding-left: 24px"), QLatin1String("padding-left: 0px;padding-right: 24px"));
            sheet.replace(QLatin1String("padding-left:24px"), QLatin1String("padding-left:0px;padding-right:24px"));
            sheet.replace(QLatin1String("padding-right: 5px"), QLatin1String("padding-right:0px;padding-left:5px"));
            box->setStyleSheet(sheet);
        }
    }
}

// Restyles every check box but leaves the switch mark in place, so a marked box turns back into a
// switch at the next direction change.
void BaseWidget::initCheckBoxSelectStyle()
{
    const auto boxes = findChildren<QCheckBox*>();
    for (QCheckBox* box : boxes)
        box->setStyleSheet(tickBoxStyle());
}

void BaseWidget::initCheckBoxSwitchStyle()
{
    const auto boxes = findChildren<QCheckBox*>();
    for (QCheckBox* box : boxes)
        box->setProperty(kSwitchProperty, true);
    // Has to follow the marking, since only marked boxes are styled.
    applySwitchCheckBoxStyle();
}

void BaseWidget::applySwitchCheckBoxStyle()
{
    const bool rtl = LayoutDirectionHelper::IsRightToLeft();
    const QString off = rtl ? QStringLiteral(":/Icon/Common/Control/switch-off_rtl.png")
                            : QStringLiteral(":/Icon/Common/Control/switch-off.png");
    const QString on = rtl ? QStringLiteral(":/Icon/Common/Control/switch-on_rtl.png")
                           : QStringLiteral(":/Icon/Common/Control/switch-on.png");
    const auto boxes = findChildren<QCheckBox*>();
    for (QCheckBox* box : boxes) {
        if (box->property(kSwitchProperty).toBool())
            box->setStyleSheet(switchStyle(off, on));
    }
}

void BaseWidget::initRadioButtonStyle()
{
    const auto buttons = findChildren<QRadioButton*>();
    for (QRadioButton* button : buttons)
        button->setStyleSheet(radioButtonStyle());
}

void BaseWidget::buttonUpIconStyle(QPushButton* button, QString icon)
{
    if (button)
        button->setStyleSheet(menuButtonStyle(icon));
}

// Overwrites the label's text with the shortened one and keeps no copy, so set the full text again
// before calling it after a resize. The label needs its final size first. With a contents width of
// 200 and a margin of 10, 180 pixels remain; a text of exactly 180 is left whole.
void BaseWidget::omitLabelText(QLabel* label)
{
    if (!label)
        return;
    // The room inside the label's frame and margins: a text elided to the
    // outer width would still wrap or be clipped there, losing its "…".
    const int width = label->contentsRect().width() - 2 * label->margin();
    QString text = label->text();
    const QFontMetrics metrics(label->font());
    if (metrics.horizontalAdvance(text) > width)
        text = metrics.elidedText(text, Qt::ElideRight, width);
    label->setText(text);
}

bool BaseWidget::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == this
        && (type == QEvent::Polish || type == QEvent::Show || type == QEvent::LayoutDirectionChange)) {
        LayoutDirectionHelper::ApplyTechnicalLayoutDirection(this);
        LayoutDirectionHelper::ApplyDirectionalStyles(this);
        if (type == QEvent::LayoutDirectionChange) {
            // Done only on a direction change, because it gives each combo box a new view and
            // sheet. It covers all combo boxes in the page, including any styled differently by
            // hand.
            initComboBoxStyle();
            applySwitchCheckBoxStyle();
        }
    }
    if (type == QEvent::MouseButtonPress) {
        // Tested first because a date field is a QLineEdit as well and would otherwise get the
        // keyboard.
        if (isDateLineEdit(watched)) {
            auto* edit = static_cast<QLineEdit*>(watched);
            // Filters run before the widget's own event handling, where Qt drops mouse input for
            // disabled widgets, so the enabled state has to be checked here.
            if (edit->isEnabled()) {
                GlobalKeyboard::GetInstance()->hidekb();
                // The target field is set before the calendar appears, so it opens for the field
                // just pressed.
                GlobalCalendar::GetInstance()->setCalendarLineEdit(edit);
                GlobalCalendar::GetInstance()->showCalendar();
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            // A read-only field opens nothing and leaves a visible calendar as it is.
            if (edit->isEnabled() && !edit->isReadOnly()) {
                GlobalCalendar::GetInstance()->hideCalendar();
                // setFocus works even if the field's focus policy ignores clicks, and this reason,
                // unlike Tab, does not select the whole text.
                if (!edit->hasFocus())
                    edit->setFocus(Qt::OtherFocusReason);
                GlobalKeyboard::GetInstance()->showkb(edit);
            }
        }
    }
    // The base returns false, so the press still reaches the field and places the cursor.
    return QWidget::eventFilter(watched, event);
}

// Runs for presses on the page's bare area and for those a child ignored. The keyboard is left
// alone here. A subclass override has to call this one to keep closing the calendar.
void BaseWidget::mousePressEvent(QMouseEvent* event)
{
    GlobalCalendar::GetInstance()->hideCalendar();
    QWidget::mousePressEvent(event);
}

void BaseWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
}
