/*
 * Gives dialogs a common frame: a frameless child widget that paints a translucent wash, swallows
 * presses and filters its own events to keep mirroring and style sheets in step with the layout
 * direction. The init methods for fields, combo boxes, radio buttons and check boxes style the
 * children that exist when they are called, so a derived constructor must build its widgets first.
 * initKbEvent also installs the dialog as a filter on its line edits. The single eventFilter
 * therefore handles both the dialog's own events and presses on a field, for which it calls the
 * on-screen keyboard.
 */
#include "Widget/Dialog/basedialog.h"

#include "Keyboard/Code/globalkeyboard.h"
#include "Util/Language/layoutdirectionhelper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>

namespace {
const char* const kSwitchProp = "_tq310SwitchStyle";
} // namespace

const char* BaseDialog::lineEditStyle()
{
    return "QLineEdit{outline: 0px;  background: #F5F5F5;border: 1px solid #CCCCCC;border-radius: 10px;font-size: "
           "24px;font-weight: 400;color: #4D4D4D;}QLineEdit:focus{outline: 0px;  background: #FFFFFF;border: 1px "
           "solid #BE3731;border-radius: 10px;font-size: 24px;font-weight: 400;color: #4D4D4D;}QLineEdit:disabled{"
           "outline: 0px;  background: #CCCCCC;border: 1px solid #CCCCCC;border-radius: 10px;font-size: 24px;"
           "font-weight: 400;color: #4D4D4D;}";
}

// initComboBoxStyle mirrors this sheet by text replacement, so each left padding must stay spelled
// "padding-left: 24px" or "padding-left:24px". Another value or spacing would not be swapped for a
// right-to-left layout.
const char* BaseDialog::comboBoxStyle()
{
    return "QComboBox {outline: 0px;combobox-popup: 0;background: #F5F5F5; border: 1px solid #CCCCCC;          "
           "      border-radius: 10px;padding-left: 24px;font-size: 24px;font-weight: 400;color: #4D4D4D;"
           "line-height: 24px;}QComboBox QAbstractItemView {outline: 0px; font-size: 24px; background: #F5F5F5; "
           "border: 1px solid #CCCCCC;color: #4D4D4D;                border-radius: 10px;selection-color: "
           "#BE3731;selection-background-color: #FAECEB; }QComboBox QAbstractItemView::item {outline: 0px;"
           "font-size: 24px; height: 56px; }QComboBox:on {outline: 0px;  background: #FFFFFF; border: 1px solid "
           "#BE3731;border-radius: 10px;}QComboBox::drop-down {outline: 0px;  width:60px; border:0;} "
           "QComboBox::down-arrow {outline: 0px;  width: 60px; image: "
           "url(:/Icon/Common/Paging/arrow_down_normal.png);}QComboBox::down-arrow:on {outline: 0px;  width: "
           "60px; image: url(:/Icon/Common/Paging/arrow_up_normal.png);}QComboBox::down-arrow:pressed {outline: "
           "0px;  width: 60px; image: url(:/Icon/Common/Paging/arrow_down_click.png);}QListView::item{padding-left:"
           "24px;background:#F5F5F5;color:#4D4D4D;border-radius: 10px;}QListView::item:selected{padding-left:24px; "
           "font-size: 24px; height: 56px;color:#BE3731;background:#FAECEB; }";
}

const char* BaseDialog::radioButtonStyle()
{
    return "QRadioButton{outline: 0px;font-size: 24px;font-weight: 400;color: #4D4D4D;line-height: 33px;}"
           "QRadioButton::indicator {outline: 0px;width: 32px;height: 32px;}QRadioButton::indicator:enabled:"
           "unchecked{border-image: url(:/Icon/Common/Control/radioButton_false.png);}QRadioButton::indicator:"
           "enabled:checked{border-image: url(:/Icon/Common/Control/radioButton_true.png);}QRadioButton::indicator:"
           "disabled:unchecked{border-image: url(:/Icon/Common/Control/radioButton_false_disabled.png);}"
           "QRadioButton::indicator:disabled:checked{border-image: "
           "url(:/Icon/Common/Control/radioButton_true_disabled.png);}";
}

// In this template %1 is the off image and %2 the on image, each used for the enabled and the
// disabled state. QString::arg replaces every occurrence, so two arguments are enough.
const char* BaseDialog::switchStyleTemplate()
{
    return "QCheckBox{font-size: 24px;font-weight: 400;color: #4D4D4D;line-height: 33px;}QCheckBox::indicator "
           "{width: 80px;height: 40px;}QCheckBox::indicator:enabled:unchecked{border-image: url(%1);}"
           "QCheckBox::indicator:enabled:checked{border-image: url(%2);}QCheckBox::indicator:disabled:unchecked{"
           "border-image: url(%1);}QCheckBox::indicator:disabled:checked{border-image: url(%2);}";
}

const char* BaseDialog::tickBoxStyle()
{
    return "QCheckBox{outline: 0px;  font-size: 24px;font-weight: 400;color: #4D4D4D;line-height: 33px;}"
           "QCheckBox::indicator {outline: 0px;  width: 32px;height: 32px;}QCheckBox::indicator:enabled:unchecked{"
           "border-image: url(:/Icon/Common/Control/checkBox_false.png);}QCheckBox::indicator:enabled:checked{"
           "border-image: url(:/Icon/Common/Control/checkBox_true.png);}QCheckBox::indicator:disabled:unchecked{"
           "border-image: url(:/Icon/Common/Control/checkBox_false_disabled.png);}QCheckBox::indicator:disabled:"
           "checked{border-image: url(:/Icon/Common/Control/checkBox_true_disabled.png);}";
}

BaseDialog::BaseDialog(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    // Frameless alone makes the dialog a child widget at the parent's corner.
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    LayoutDirectionHelper::Install(this);
    // The dialog filters its own events. The filter runs ahead of the handlers, so this work is
    // done even when a derived class overrides showEvent or changeEvent.
    installEventFilter(this);
}

void BaseDialog::setInfo(QString info)
{
    Q_UNUSED(info)
}

void BaseDialog::setIconType(BaseDialog::DlgType type)
{
    Q_UNUSED(type)
}

void BaseDialog::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter p(this);
    // Alpha 60 of 255 is about 24 percent black. The fill uses the current size, so it follows a
    // resize.
    p.fillRect(0, 0, width(), height(), QColor(0, 0, 0, 60));
}

// A mouse event arrives accepted, and QWidget's own handler would ignore it and so pass it to the
// parent. Not calling the base ends it here.
void BaseDialog::mousePressEvent(QMouseEvent* event)
{
    // The dimmed area swallows presses: nothing below reacts, nothing closes.
    Q_UNUSED(event)
}

bool BaseDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        const QEvent::Type t = event->type();
        if (t == QEvent::Polish || t == QEvent::Show || t == QEvent::LayoutDirectionChange) {
            applyTechnicalLayoutDirection();
            LayoutDirectionHelper::ApplyDirectionalStyles(this);
            // Only a direction change redoes these sheets. It restyles the combo boxes found in
            // the dialog even if the derived class never called initComboBoxStyle.
            if (t == QEvent::LayoutDirectionChange) {
                initComboBoxStyle();
                applySwitchCheckBoxStyle();
            }
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        // A line edit gets here only after initKbEvent has installed the filter on it; other
        // watched objects give a null cast.
        QLineEdit* edit = qobject_cast<QLineEdit*>(watched);
        if (edit && edit->isEnabled() && !edit->isReadOnly()) {
            if (!edit->hasFocus())
                edit->setFocus(Qt::OtherFocusReason);
            // Called even when the field already has the focus, so another press asks for the
            // keyboard again.
            GlobalKeyboard::GetInstance()->showkb(edit);
        }
    }
    // QObject::eventFilter returns false, so nothing is consumed: the press still reaches the
    // field and places the cursor.
    return QObject::eventFilter(watched, event);
}

// The search is recursive, so fields inside a scroll area are covered, as is the inner editor of
// an editable combo box. Fields created later are not. Alignment is reset to the left, so a dialog
// that needs another one must set it afterwards.
void BaseDialog::initKbEvent()
{
    const QList<QLineEdit*> edits = findChildren<QLineEdit*>();
    for (QLineEdit* edit : edits) {
        edit->installEventFilter(this);
        edit->setStyleSheet(QString::fromLatin1(lineEditStyle()));
        edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        LayoutDirectionHelper::SetLeadingTextMargins(edit, 24, 0, 0, 0);
    }
}

// The area needs its content widget by now; otherwise the mirroring step is skipped while the
// registration still takes place.
void BaseDialog::InitKeyboardScrollArea(QScrollArea* area)
{
    // The mirroring pass does not enter the scroll area's viewport, so its
    // content is a layout root of its own.
    if (area && area->widget())
        LayoutDirectionHelper::Install(area->widget());
    GlobalKeyboard::GetInstance()->RegisterKeyboardHost(area);
}

void BaseDialog::initComboBoxStyle()
{
    const QList<QComboBox*> boxes = findChildren<QComboBox*>();
    for (QComboBox* box : boxes) {
        // Starting from the unmirrored sheet each time drops the right padding after a switch back
        // to left-to-right.
        box->setStyleSheet(QString::fromLatin1(comboBoxStyle()));
        // The popup rules for ::item, such as the 56px height, take effect with an explicitly set
        // QListView. The combo box takes ownership of it.
        box->setView(new QListView(this));
        if (LayoutDirectionHelper::IsRightToLeft()) {
            QString sheet = box->styleSheet();
            // The first replacement moves the padding of the box itself, the second that of the
            // popup items, which the sheet spells without a blank.
            sheet.replace(QLatin1String("padding-left: 24px"), QLatin1String("padding-left: 0px;padding-right: 24px"));
            sheet.replace(QLatin1String("padding-left:24px"), QLatin1String("padding-left:0px;padding-right:24px"));
            box->setStyleSheet(sheet);
        }
    }
}

// Not rerun on a direction change, as the sheet holds no left or right values.
void BaseDialog::initRadioButtonStyle()
{
    const QList<QRadioButton*> buttons = findChildren<QRadioButton*>();
    for (QRadioButton* b : buttons)
        b->setStyleSheet(QString::fromLatin1(radioButtonStyle()));
}

// Picks the image pair for the current direction. Boxes without the property are skipped, so tick
// boxes in the same dialog keep their look.
void BaseDialog::applySwitchCheckBoxStyle()
{
    const bool rtl = LayoutDirectionHelper::IsRightToLeft();
    const QString off = rtl ? QStringLiteral(":/Icon/Common/Control/switch-off_rtl.png")
                            : QStringLiteral(":/Icon/Common/Control/switch-off.png");
    const QString on = rtl ? QStringLiteral(":/Icon/Common/Control/switch-on_rtl.png")
                           : QStringLiteral(":/Icon/Common/Control/switch-on.png");
    const QString sheet = QString::fromLatin1(switchStyleTemplate()).arg(off, on);
    const QList<QCheckBox*> boxes = findChildren<QCheckBox*>();
    for (QCheckBox* box : boxes)
        if (box->property(kSwitchProp).toBool())
            box->setStyleSheet(sheet);
}

// Despite its name this gives the switch look; initCheckBoxSwitchStyle gives the tick box look.
void BaseDialog::initCheckBoxSelectStyle()
{
    const QList<QCheckBox*> boxes = findChildren<QCheckBox*>();
    // Marking the boxes lets a later direction change find them again and swap their images.
    for (QCheckBox* box : boxes)
        box->setProperty(kSwitchProp, true);
    applySwitchCheckBoxStyle();
}

// Leaves kSwitchProp alone, so a box already marked gets the switch sheet back at the next
// direction change.
void BaseDialog::initCheckBoxSwitchStyle()
{
    const QList<QCheckBox*> boxes = findChildren<QCheckBox*>();
    for (QCheckBox* box : boxes)
        box->setStyleSheet(QString::fromLatin1(tickBoxStyle()));
}

void BaseDialog::applyTechnicalLayoutDirection()
{
    LayoutDirectionHelper::ApplyTechnicalLayoutDirection(this);
}
