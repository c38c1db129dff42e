#pragma once

#include "Keyboard/Code/abstractkeyboard.h"
#include "Keyboard/Code/keybutton.h"

#include <QList>

namespace Tessel {

// The kit's digit pad: four rows of four equal keys (digits, separators,
// space, Backspace and the pack-up key), each delivered like every kit key
// to the bound line edit or, unbound, to the focus widget.
class NumberKeyboard : public AbstractKeyboard
{
    Q_OBJECT

public:
    explicit NumberKeyboard(QWidget* parent = nullptr);

    KeyButton* createButton(QList<KeyButton::Mode> modes);

public slots:
    void onButtonPressed(const int& code, const QString& text);
};

} // namespace Tessel
