#pragma once

#include "Keyboard/Code/keyboardbase.h"
#include "Keyboard/Code/latinkeyboardform.h"

class Ui_SpainKeyboard : public Ui_LatinKeyBoard
{
public:
    void setupUi(QWidget* keyboard);
};

// The QWERTY keyboard of the Spanish interface: "á", "ñ", "é" keys of their
// own and the fixed "." and "¿" keys, accents on a 500 ms long press.
class SpainKeyboard : public KeyBoardBase
{
    Q_OBJECT

public:
    explicit SpainKeyboard(QWidget* parent = nullptr);
    ~SpainKeyboard() override;

    Ui_SpainKeyboard* form() const { return ui; }

    void showAccentSelector(QPushButton* key, const QStringList& accents) override;
    void showKeyBoard(bool useSymbol) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void handleCapsClicked();
    void handleSymbolClick();

protected:
    void showEvent(QShowEvent* event) override;
    void initButtons() override;
    void initAccentSelector() override;
    void initKeyBoardString() override;

private:
    Ui_SpainKeyboard* ui = nullptr;
};
