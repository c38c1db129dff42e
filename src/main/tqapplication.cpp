#include "main/tqapplication.h"

#include "Keyboard/Code/globalkeyboard.h"
#include "log/Log.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

QObject* topMost(QObject* o)
{
    while (o->parent())
        o = o->parent();
    return o;
}

bool insideKeyboard(QObject* receiver)
{
    return receiver->parent() && topMost(receiver)->objectName().contains(QLatin1String("KeyBoard"), Qt::CaseInsensitive);
}

} // namespace

TQApplication::TQApplication(int& argc, char** argv) : QApplication(argc, argv) {}

TQApplication::~TQApplication()
{
    pendingComboBox.clear();
}

void TQApplication::setKeyboardPort(const KeyboardPort& port) { m_port = port; }

bool TQApplication::keyboardVisible() const
{
    return m_port.isVisible ? m_port.isVisible() : GlobalKeyboard::GetInstance()->IsVisible();
}

void TQApplication::hideKeyboard()
{
    if (m_port.hide)
        m_port.hide();
    else
        GlobalKeyboard::GetInstance()->hidekb();
}

void TQApplication::restoreAfterRelease()
{
    if (m_port.restoreAfterMouseRelease)
        m_port.restoreAfterMouseRelease();
    else
        GlobalKeyboard::GetInstance()->RestoreAfterMouseRelease();
}

bool TQApplication::notify(QObject* receiver, QEvent* event)
{
    if (!receiver)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        if (keyboardHideDeferred && receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow()) {
            keyboardHideDeferred = false;
            hideKeyboard();
        }
        return QApplication::notify(receiver, event);
    case QEvent::MouseButtonPress:
        return onPress(receiver, event);
    case QEvent::MouseButtonRelease:
        return onRelease(receiver, event);
    default:
        return QApplication::notify(receiver, event);
    }
}

bool TQApplication::onPress(QObject* receiver, QEvent* event)
{
    pendingComboBox.clear();
    keyboardHideDeferred = false;
    auto* mouse = static_cast<QMouseEvent*>(event);

    auto* combo = qobject_cast<QComboBox*>(receiver);
    if (combo && combo->isEnabled() && !combo->isEditable() && mouse->button() == Qt::LeftButton
        && keyboardVisible()) {
        pendingComboBox = combo;
        event->accept();
        return true;
    }

    // Key presses of the on-screen keyboard are never logged: they would put
    // typed secrets into logs that are exported and uploaded.
    const bool onKeyboard = insideKeyboard(receiver);
    if ((receiver->inherits("QAbstractButton") || receiver->inherits("QComboBox")) && !receiver->objectName().isEmpty()
        && !onKeyboard)
        LOG_INFO("main", receiver->objectName() + QStringLiteral(" Press"));

    if (receiver->inherits("QLineEdit"))
        return QApplication::notify(receiver, event);
    if (!receiver->parent() || onKeyboard)
        return QApplication::notify(receiver, event);

    if (receiver->inherits("QAbstractButton") && keyboardVisible()) {
        keyboardHideDeferred = true;
        return QApplication::notify(receiver, event);
    }
    hideKeyboard();
    return QApplication::notify(receiver, event);
}

bool TQApplication::onRelease(QObject* receiver, QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (pendingComboBox && mouse->button() == Qt::LeftButton) {
        QPointer<QComboBox> combo = pendingComboBox;
        pendingComboBox.clear();
        keyboardHideDeferred = false;
        const bool inside = combo->isVisible() && combo->isEnabled()
                            && combo->rect().contains(combo->mapFromGlobal(mouse->globalPos()));
        hideKeyboard();
        restoreAfterRelease();
        auto mayOpen = [&combo] {
            QWidget* modal = QApplication::activeModalWidget();
            return !QApplication::activePopupWidget() && (!modal || modal == combo->window());
        };
        if (inside && combo && combo->isVisible() && combo->isEnabled() && !keyboardVisible() && mayOpen()) {
            combo->setFocus(Qt::MouseFocusReason);
            if (combo && mayOpen())
                combo->showPopup();
        }
        event->accept();
        return true;
    }
    const bool result = QApplication::notify(receiver, event);
    if (keyboardHideDeferred) {
        keyboardHideDeferred = false;
        hideKeyboard();
    }
    restoreAfterRelease();
    return result;
}
