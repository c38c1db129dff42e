#pragma once

#include "Keyboard/Code/keyboardbase.h"
#include "Keyboard/Code/latinkeyboardform.h"

class Ui_PortugalKeyBoard : public Ui_LatinKeyBoard
{
public:
    void setupUi(QWidget* keyboard);
};

// The QWERTY keyboard of the Brazilian Portuguese interface: "ç", "á", "é"
// keys of their own, up to eight accents on a 500 ms long press; a held key
// stays drawn released while its popup is open.
class PortugalKeyBoard : public KeyBoardBase
{
    Q_OBJECT

public:
    explicit PortugalKeyBoard(QWidget* parent = nullptr);
    ~PortugalKeyBoard() override;

    Ui_PortugalKeyBoard* form() const { return ui; }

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
    Ui_PortugalKeyBoard* ui = nullptr;
};
