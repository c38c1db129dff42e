#pragma once

#include "Keyboard/Code/keyboardbase.h"

class QFrame;
class QVBoxLayout;

// The form of the English keyboard, built in code.
class Ui_EnglishKeyBoard
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QFrame* frame = nullptr;
    QPushButton* pushButton_caps = nullptr;
    QPushButton* pushButton_backspace = nullptr;
    QPushButton* pushButton_symbol = nullptr;
    QPushButton* pushButton_switch = nullptr;
    QPushButton* pushButton_speace = nullptr;
    QPushButton* pushButton_enter = nullptr;

    void setupUi(QWidget* keyboard);
};

// The QWERTY keyboard: stand-alone for English and every language without a
// keyboard of its own, and the English half of the two-layout host.
class EnglishKeyBoard : public KeyBoardBase
{
    Q_OBJECT

public:
    explicit EnglishKeyBoard(QWidget* parent = nullptr);
    ~EnglishKeyBoard() override;

    void setSwitchText(const QString& text);
    void setSwitchShow(bool shown);
    Ui_EnglishKeyBoard* form() const { return ui; }

    void showAccentSelector(QPushButton* key, const QStringList& accents) override;
    void showKeyBoard(bool useSymbol) override;

signals:
    void sigSwitchKb();

public slots:
    void handleSymbolClick();
    void handleCapsClicked();
    void on_pushButton_switch_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void initButtons() override;
    void initAccentSelector() override;
    void initKeyBoardString() override;

private:
    Ui_EnglishKeyBoard* ui = nullptr;
    QString m_switchText;
};
