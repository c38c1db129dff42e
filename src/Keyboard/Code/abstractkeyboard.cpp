/*
 * Delivers virtual keys to an input field as synthetic key events. deliverKey asks the guard
 * first, then picks the receiver, and reports back to the guard whether the key was delivered or
 * refused. onKeyPressed takes the same path and discards the result. Binding a different field
 * drops pending input through a virtual hook.
 */
#include "Keyboard/Code/abstractkeyboard.h"

#include <QApplication>
#include <QKeyEvent>

namespace Tessel {

AbstractKeyboard::AbstractKeyboard(QWidget* parent) : QWidget(parent) {}

AbstractKeyboard::~AbstractKeyboard() = default;

void AbstractKeyboard::setTargetLineEdit(QLineEdit* edit)
{
    m_useTargetLineEdit = true;
    m_targetLineEdit = edit;
    // A null edit leaves m_inputField alone, so coming back to the same field later keeps the
    // pending input.
    if (edit && edit != m_inputField) {
        // What was typed for one field must not end up in another.
        m_inputField = edit;
        dropPendingInput();
    }
}

void AbstractKeyboard::clearTargetLineEdit()
{
    m_targetLineEdit = nullptr;
}

void AbstractKeyboard::onKeyPressed(int key, QString value)
{
    deliverKey(key, value);
}

bool AbstractKeyboard::deliverKey(int key, const QString& value)
{
    if (!m_keyGuard.admit())
        return false;

    QPointer<QWidget> receiver;
    if (m_useTargetLineEdit)
        receiver = m_targetLineEdit.data();
    else
        receiver = QApplication::focusWidget();
    if (!receiver) {
        m_keyGuard.refused();
        return false;
    }
    if (m_useTargetLineEdit) {
        QLineEdit* edit = m_targetLineEdit.data();
        if (!edit->isVisible() || !edit->isEnabled() || edit->isReadOnly()) {
            m_keyGuard.refused();
            return false;
        }
    }

    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, value, false, 1);
    QCoreApplication::sendEvent(receiver.data(), &press);
    // A handler may delete the field during the press; the QPointer then reads null and the
    // release is skipped.
    if (receiver) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, value, false, 1);
        QCoreApplication::sendEvent(receiver.data(), &release);
    }
    m_keyGuard.delivered();
    return true;
}

void AbstractKeyboard::update(const QString& text)
{
    Q_UNUSED(text)
}

void AbstractKeyboard::hideEvent(QHideEvent* event)
{
    // A keyboard shown again starts without a bounce pending.
    m_keyGuard.reset();
    QWidget::hideEvent(event);
}

} // namespace Tessel
