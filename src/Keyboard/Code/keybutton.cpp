/*
 * Runs a key that holds a list of faces and shows one at a time. The constructor completes the
 * faces and shows the first; the switch methods then pick another through find(), findNext() or
 * m_preMode and redraw it with setDisplayContent(). m_preMode keeps the face left behind, which is
 * how a key returns from its special face to the case it had. A press sends the face current at
 * that moment.
 */
#include "Keyboard/Code/keybutton.h"

#include <QIcon>

namespace Tessel {

namespace {

// Qt style sheets write the :: of a namespaced class as --, so this selector matches
// Tessel::KeyButton.
const QString KEY_BUTTON_SHEET = QStringLiteral(
    "Tessel--KeyButton{background: #BE3731; border-radius: 5px; margin: 5px;"
    "font-size: 30px;font-weight: 400; color: white;}"
    "                "
    "Tessel--KeyButton:pressed {background: #EBEBEB}"
    "                "
    "Tessel--KeyButton:disabled {background: #CCCCCC}");

// The placeholder face of a button built without faces.
KeyButton::Mode emptyMode()
{
    return KeyButton::Mode(Qt::Key_unknown, QString(), QVariant(QString()), KeyButton::SpecialChar);
}

} // namespace

KeyButton::Mode::Mode(int key, QString value, QVariant display, Type type)
    : key(key), value(std::move(value)), display(std::move(display)), type(type)
{
}

KeyButton::KeyButton(QList<Mode> modes, QWidget* parent)
    : QPushButton(parent), m_preMode(emptyMode()), m_mode(emptyMode())
{
    // A key never takes the focus away from the line edit it types into.
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(KEY_BUTTON_SHEET);
    // While the key is held, pressed() repeats and onPressed() sends the face again.
    setAutoRepeat(true);

    for (Mode m : modes) {
        // Auto is settled from the value: "q" gives LowerCase, "Q" UpperCase, "1" or "ab"
        // SpecialChar.
        if (m.type == Auto)
            m.type = find(m.value);
        if (m.display.isNull())
            m.display = QVariant(m.value);
        m_modes.append(m);
    }
    if (!m_modes.isEmpty()) {
        m_mode = m_modes.first();
        m_preMode = m_modes.first();
        setDisplayContent(m_mode.display);
    }
    connect(this, &QAbstractButton::pressed, this, &KeyButton::onPressed);
}

KeyButton::Mode KeyButton::mode() const
{
    return m_mode;
}

KeyButton::Type KeyButton::find(const QString& text)
{
    if (text.size() == 1) {
        const QChar c = text.at(0);
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            return LowerCase;
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            return UpperCase;
    }
    return SpecialChar;
}

KeyButton::Mode KeyButton::find(Type type) const
{
    for (const Mode& m : m_modes) {
        if (m.type == type)
            return m;
    }
    // A missing type falls back to the first face: a key with only "q" and "1" stays on "q" when
    // caps lock asks for UpperCase.
    return m_modes.isEmpty() ? emptyMode() : m_modes.first();
}

KeyButton::Mode KeyButton::findNext() const
{
    if (m_modes.isEmpty())
        return emptyMode();
    for (int i = 0; i < m_modes.size(); ++i) {
        // The current face is recognised by its display, and the last face wraps round to the
        // first.
        if (m_modes.at(i).display == m_mode.display)
            return i + 1 < m_modes.size() ? m_modes.at(i + 1) : m_modes.first();
    }
    return m_modes.first();
}

void KeyButton::switching()
{
    m_mode = findNext();
    setDisplayContent(m_mode.display);
}

void KeyButton::switchCapsLock()
{
    if (m_mode.type == SpecialChar)
        return;
    m_preMode = m_mode;
    m_mode = find(m_mode.type == LowerCase ? UpperCase : LowerCase);
    setDisplayContent(m_mode.display);
}

void KeyButton::switchSpecialChar()
{
    // With faces "q", "Q" and "1", a call on "Q" remembers it and shows "1"; the next call brings
    // "Q" back, not "q".
    if (m_mode.type == SpecialChar) {
        m_mode = m_preMode;
    } else {
        m_preMode = m_mode;
        m_mode = find(SpecialChar);
    }
    setDisplayContent(m_mode.display);
}

void KeyButton::setDisplayContent(const QVariant& content)
{
    if (content.userType() == QMetaType::QString) {
        setText(content.toString());
    } else if (content.userType() == QMetaType::QIcon) {
        setIcon(content.value<QIcon>());
        setIconSize(QSize(int(width() * 1.2), int(height() * 1.2)));
    }
}

void KeyButton::onReponse(const QObject* receiver, const QString& member)
{
    // The string form of connect needs member wrapped in SLOT() or SIGNAL(), not a bare method
    // name.
    connect(this, SIGNAL(pressed(int, QString)), receiver, member.toLatin1().constData());
}

void KeyButton::onPressed()
{
    emit pressed(m_mode.key, m_mode.value);
}

} // namespace Tessel
