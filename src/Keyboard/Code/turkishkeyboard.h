#pragma once

#include "Keyboard/Code/keyboardbase.h"
#include "Keyboard/Code/latinkeyboardform.h"

class Ui_TurkishKeyBoard : public Ui_LatinKeyBoard
{
public:
    void setupUi(QWidget* keyboard);
};

// The QWERTY keyboard of the Turkish interface: dotless "ı" and dotted "i"
// keys, "ğ", "ş", "ß"; "ü", "ö", "ğ", "ç" on a 500 ms long press. Shift
// follows Turkish case: i to İ, ı to I.
class TurkishKeyBoard : public KeyBoardBase
{
    Q_OBJECT

public:
    explicit TurkishKeyBoard(QWidget* parent = nullptr);
    ~TurkishKeyBoard() override;

    Ui_TurkishKeyBoard* form() const { return ui; }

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
    // Turkish case: i and İ, ı and I are pairs of their own.
    QString toUpper(const QString& text) const override;

private:
    Ui_TurkishKeyBoard* ui = nullptr;
};
