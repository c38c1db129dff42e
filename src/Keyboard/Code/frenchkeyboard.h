#pragma once

#include "Keyboard/Code/keyboardbase.h"

class QFrame;
class QVBoxLayout;

// The form of the French keyboard, built in code.
class Ui_FrenchKeyBoard
{
public:
    QVBoxLayout* verticalLayout_2 = nullptr;
    QFrame* frame = nullptr;
    QPushButton* backspaceButton = nullptr;
    QPushButton* letterButton_comma = nullptr;
    QPushButton* letterButton_perio = nullptr;
    QPushButton* shiftButton = nullptr;
    QPushButton* symbolButton = nullptr;
    QPushButton* spaceButton = nullptr;
    QPushButton* closeButton = nullptr;

    void setupUi(QWidget* keyboard);
};

// The AZERTY keyboard of both French interfaces, with accented letters on a
// 500 ms long press. It shows the pattern the other accent-capable
// keyboards follow.
class FrenchKeyBoard : public KeyBoardBase
{
    Q_OBJECT

public:
    explicit FrenchKeyBoard(QWidget* parent = nullptr);
    ~FrenchKeyBoard() override;

    Ui_FrenchKeyBoard* form() const { return ui; }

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
    Ui_FrenchKeyBoard* ui = nullptr;
};
