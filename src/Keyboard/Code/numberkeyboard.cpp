/*
 * Lays out a pad of four rows of four keys from a table of key modes and ties each key to one
 * slot. padRows() gives the table, and the constructor turns each entry into a button through
 * createButton(). A press comes back to onButtonPressed(), which hands code and text on to
 * onKeyPressed() of the base class.
 */
#include "Keyboard/Code/numberkeyboard.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QVBoxLayout>

namespace Tessel {

namespace {

const QString s_backspace_icon = QStringLiteral(":/Image/backspace.png");
const QString s_pack_up_icon = QStringLiteral(":/Image/pack_up.png");
const QString s_space_icon = QStringLiteral(":/Image/space.png");

using Mode = KeyButton::Mode;

Mode textKey(int key, const char* text)
{
    return Mode(key, QString::fromLatin1(text), QVariant(), KeyButton::Auto);
}

Mode iconKey(int key, const char* text, const QString& icon)
{
    return Mode(key, QString::fromLatin1(text), QVariant(QIcon(icon)), KeyButton::Auto);
}

// The outer list gives the rows from top to bottom, the inner ones the keys from left to right.
// The period and the colon both carry Qt::Key_unknown, so only their text tells them apart.
QList<QList<Mode>> padRows()
{
    return {
        { textKey(Qt::Key_1, "1"), textKey(Qt::Key_2, "2"), textKey(Qt::Key_3, "3"),
          iconKey(Qt::Key_Backspace, "", s_backspace_icon) },
        { textKey(Qt::Key_4, "4"), textKey(Qt::Key_5, "5"), textKey(Qt::Key_6, "6"),
          iconKey(Qt::Key_Escape, "", s_pack_up_icon) },
        // The comma key carries the minus code; its text is what it types.
        { textKey(Qt::Key_7, "7"), textKey(Qt::Key_8, "8"), textKey(Qt::Key_9, "9"), textKey(Qt::Key_Minus, ",") },
        { textKey(Qt::Key_unknown, "."), textKey(Qt::Key_0, "0"), iconKey(Qt::Key_Space, " ", s_space_icon),
          textKey(Qt::Key_unknown, ":") },
    };
}

} // namespace

NumberKeyboard::NumberKeyboard(QWidget* parent) : AbstractKeyboard(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const QList<Mode>& keys : padRows()) {
        auto* row = new QHBoxLayout;
        row->setSizeConstraint(QLayout::SetNoConstraint);
        for (const Mode& key : keys)
            row->addWidget(createButton({ key }), 0);
        layout->addLayout(row, 0);
    }
}

KeyButton* NumberKeyboard::createButton(QList<KeyButton::Mode> modes)
{
    auto* button = new KeyButton(modes, this);
    // The string has the form Qt's SLOT() macro yields, a 1 before the signature. The compiler
    // does not check it, so it must follow any change to the slot's name or parameters.
    button->onReponse(this, QStringLiteral("1onButtonPressed(const int&, const QString&)"));
    // Ignored size hints let icon keys and text keys share the row evenly.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return button;
}

void NumberKeyboard::onButtonPressed(const int& code, const QString& text)
{
    onKeyPressed(code, text);
}

} // namespace Tessel
