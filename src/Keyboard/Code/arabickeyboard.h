#pragma once

#include "Keyboard/Code/keyboardbase.h"

class Ui_RussianKeyBoard;

// The keyboard of the Arabic interface, always the native half of a
// two-layout host. It is built on the Russian form with a tenth key in the
// third letter row and a switch key added. Arabic has no case: the shift
// key is a mode key that only flips between the two symbol pages. The
// Arabic-Indic digits and the letter variants come on a long press.
class ArabicKeyBoard : public KeyBoardBase
{
    Q_OBJECT

public:
    explicit ArabicKeyBoard(QWidget* parent = nullptr);
    ~ArabicKeyBoard() override;

    Ui_RussianKeyBoard* form() const { return ui; }
    // Null when the form has no row to put them in.
    QPushButton* extraKey() const { return m_extraKey; }
    QPushButton* switchKey() const { return m_switchKey; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showAccentSelector(QPushButton* key, const QStringList& accents) override;
    void showKeyBoard(bool useSymbol) override;

    // The last two characters of the page's third row go on the comma and
    // period keys; the tenth key shows only when the row is long enough.
    void updateExtraButtons();
    void handleModeButtonClicked();
    void handleSymbolClick();

signals:
    void sigSwitchKb();

protected:
    void showEvent(QShowEvent* event) override;
    void initButtons() override;
    void initAccentSelector() override;
    void initKeyBoardString() override;
    // No letter case.
    QString toUpper(const QString& text) const override;

private slots:
    void onSwitchButtonClicked();

private:
    Ui_RussianKeyBoard* ui = nullptr;
    QPushButton* m_extraKey = nullptr;
    QPushButton* m_switchKey = nullptr;
};
