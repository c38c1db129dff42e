#include "Keyboard/Code/abstractkeyboard.h"

#include <QApplication>
#include <QKeyEvent>

namespace Tessel {

namespace {

// A second touch within this time after a delivered key is a bounce.
constexpr int kKeyGuardMs = 100;

} // namespace

AbstractKeyboard::AbstractKeyboard(QWidget* parent) : QWidget(parent)
{
    m_guardTimer.setSingleShot(true);
    m_guardTimer.setInterval(kKeyGuardMs);
    connect(&m_guardTimer, &QTimer::timeout, this, &AbstractKeyboard::onTimeout);
}

AbstractKeyboard::~AbstractKeyboard() = default;

void AbstractKeyboard::setTargetLineEdit(QLineEdit* edit)
{
    m_useTargetLineEdit = true;
    m_targetLineEdit = edit;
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
    if (m_keyCounter > 0) {
        --m_keyCounter;
        return false;
    }
    ++m_keyCounter;

    QPointer<QWidget> receiver;
    if (m_useTargetLineEdit)
        receiver = m_targetLineEdit.data();
    else
        receiver = QApplication::focusWidget();
    if (!receiver) {
        --m_keyCounter;
        return false;
    }
    if (m_useTargetLineEdit) {
        QLineEdit* edit = m_targetLineEdit.data();
        if (!edit->isVisible() || !edit->isEnabled() || edit->isReadOnly()) {
            --m_keyCounter;
            return false;
        }
    }

    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, value, false, 1);
    QCoreApplication::sendEvent(receiver.data(), &press);
    if (receiver) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, value, false, 1);
        QCoreApplication::sendEvent(receiver.data(), &release);
    }
    m_guardTimer.start();
    return true;
}

void AbstractKeyboard::onTimeout()
{
    if (m_keyCounter > 0)
        --m_keyCounter;
}

void AbstractKeyboard::update(const QString& text)
{
    Q_UNUSED(text)
}

void AbstractKeyboard::hideEvent(QHideEvent* event)
{
    // A keyboard shown again starts without a bounce pending.
    m_guardTimer.stop();
    m_keyCounter = 0;
    QWidget::hideEvent(event);
}

} // namespace Tessel
