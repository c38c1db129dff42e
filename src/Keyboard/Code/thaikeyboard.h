#pragma once

#include "Keyboard/Code/keyboardbase.h"

class QFrame;
class QVBoxLayout;

// The form of the Thai keyboard, built in code.
class Ui_ThaiKeyBoard
{
public:
    QVBoxLayout* verticalLayout_2 = nullptr;
    QFrame* frame = nullptr;
    QPushButton* backspaceButton = nullptr;
    QPushButton* shiftButton = nullptr;
    QPushButton* symbolButton = nullptr;
    QPushButton* pushButton_switch = nullptr;
    QPushButton* spaceButton = nullptr;
    QPushButton* closeButton = nullptr;

    void setupUi(QWidget* keyboard);
};

// The Kedmanee keyboard of the Thai interface, always the native half of a
// two-layout host. Thai has no case: shift goes through a fixed map of the
// shifted layer, and no key has accented variants.
class ThaiKeyBoard : public KeyBoardBase
{
    Q_OBJECT

public:
    explicit ThaiKeyBoard(QWidget* parent = nullptr);
    ~ThaiKeyBoard() override;

    Ui_ThaiKeyBoard* form() const { return ui; }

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
    // The shifted layer of the letters page; any other text comes back as
    // it is, a shifted character included.
    QString toUpper(const QString& text) const override;

private slots:
    void on_pushButton_switch_clicked();

private:
    Ui_ThaiKeyBoard* ui = nullptr;
};
