#pragma once

#include "Keyboard/Code/keyboardbase.h"
#include "Keyboard/Code/latinkeyboardform.h"

class Ui_ItalianKeyBoard : public Ui_LatinKeyBoard
{
public:
    void setupUi(QWidget* keyboard);
};

// The QWERTY keyboard of the Italian interface: "è", "à", "ò", "ù" keys of
// their own, acute and grave vowels on a 500 ms long press.
class ItalianKeyBoard : public KeyBoardBase
{
    Q_OBJECT

public:
    explicit ItalianKeyBoard(QWidget* parent = nullptr);
    ~ItalianKeyBoard() override;

    Ui_ItalianKeyBoard* form() const { return ui; }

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
    Ui_ItalianKeyBoard* ui = nullptr;
};
