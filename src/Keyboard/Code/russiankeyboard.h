#pragma once

#include "Keyboard/Code/keyboardbase.h"

class QFrame;
class QVBoxLayout;

// The form of the Russian keyboard, built in code; the Arabic keyboard
// builds on it too.
class Ui_RussianKeyBoard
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

// The ЙЦУКЕН keyboard of the Russian interface, always the native half of
// a two-layout host: ё and ъ on a long press of е and ь, and a switch key
// to the English layout.
class RussianKeyBoard : public KeyBoardBase
{
    Q_OBJECT

public:
    explicit RussianKeyBoard(QWidget* parent = nullptr);
    ~RussianKeyBoard() override;

    Ui_RussianKeyBoard* form() const { return ui; }
    // Null when the form has no bottom row to put it in.
    QPushButton* switchKey() const { return m_switchKey; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showAccentSelector(QPushButton* key, const QStringList& accents) override;
    void showKeyBoard(bool useSymbol) override;

    void handleCapsClicked();
    void handleSymbolClick();

signals:
    void sigSwitchKb();

protected:
    void showEvent(QShowEvent* event) override;
    void initButtons() override;
    void initAccentSelector() override;
    void initKeyBoardString() override;

private slots:
    void onSwitchButtonClicked();

private:
    Ui_RussianKeyBoard* ui = nullptr;
    QPushButton* m_switchKey = nullptr;
};
