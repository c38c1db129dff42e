#pragma once

#include "Keyboard/Code/keyboardbase.h"
#include "Keyboard/Code/latinkeyboardform.h"

class Ui_GermanKeyBoard : public Ui_LatinKeyBoard
{
public:
    void setupUi(QWidget* keyboard);
};

// The QWERTY keyboard of the German interface: "ü", "ö", "ä" and
// "ß" keys of their own, umlauts and "ç" on a 500 ms long press.
class GermanKeyBoard : public KeyBoardBase
{
    Q_OBJECT

public:
    explicit GermanKeyBoard(QWidget* parent = nullptr);
    ~GermanKeyBoard() override;

    Ui_GermanKeyBoard* form() const { return ui; }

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
    Ui_GermanKeyBoard* ui = nullptr;
};
