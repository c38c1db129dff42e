#pragma once

#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <QWidget>

// The key click of every language keyboard (sound 5 at the configured
// keyboard volume).
void voice_clicked();

// The base of the language keyboards: three pages of key labels (letters,
// symbols, more symbols) put on the form's "letterButton_row%1_%2" keys, the
// shift, symbol and more flags, key delivery with a 100 ms touch debounce,
// and the long-press accent popup machinery.
class KeyBoardBase : public QWidget
{
    Q_OBJECT

public:
    explicit KeyBoardBase(QWidget* parent = nullptr);
    ~KeyBoardBase() override;

    void initKeyboardComponents();
    void updateLayout();
    void flushCapsButtonIcon(QPushButton* key);
    QPoint getAccentWidgetPos(QPushButton* key, int popupWidth) const;
    void handleAccentButtonClick(QPushButton* button);
    void resetLongPressState();
    void sendKeyEvent(const QString& text);
    void sendKeyEvent(int key);
    void setBUseSymbol(bool use) { m_bUseSymbol = use; }

    // A null edit clears the target: keys then go to the focus widget.
    void setTargetLineEdit(QLineEdit* edit);
    QWidget* targetLineEdit() const { return m_target; }

    bool shiftOn() const { return m_shift; }
    bool symbolOn() const { return m_symbol; }
    bool moreOn() const { return m_more; }
    QWidget* accentPopup() const { return m_accentPopup; }
    const QMap<QString, QStringList>& accentMap() const { return m_accentMap; }

    virtual void showAccentSelector(QPushButton* key, const QStringList& accents) = 0;

    // How many keys of that kind (text keys, or key-code keys with true)
    // the touch debounce will still drop, and a reset of both debounces;
    // both for tests.
    static int recentKeyCount(bool keyCodes);
    static void resetKeyGuards();
    // Null on keyboards without long press.
    QTimer* longPressTimer() const { return m_longPressTimer; }

public slots:
    virtual void handleButtonClick();
    void handleShiftClick();
    void handleSymbolClick();
    virtual void handleBackspace();
    virtual void handleClear();
    virtual void handleSpeace();
    virtual void handleClose();
    void handleLongPress();

signals:
    void sigHideKb();

public:
    virtual void showKeyBoard(bool useSymbol);
    virtual void flushBackBtnIcon(QPushButton* key);
    virtual void flushMoreBtnIcon(QPushButton* key);

protected:
    // The keys of a form that have a role of their own; every other push
    // button of the form types its caption.
    struct FormKeys
    {
        QPushButton* shift = nullptr;
        QPushButton* symbol = nullptr;
        QPushButton* close = nullptr;
        QPushButton* backspace = nullptr;
        QPushButton* space = nullptr;
        // A key the keyboard wires itself (a switch key that must not click).
        QPushButton* own = nullptr;
    };

    // What the shift key shows on the more page: the languages differ.
    enum class MorePageIcon
    {
        More,
        Back,
    };

    // The steps every language keyboard shares; its own slots pass its keys.
    // Wires the form's keys (the shift and symbol keys are left to the
    // keyboard) and, with watchKeys, makes the keyboard the event filter of
    // every one of them for the long press.
    void wireFormKeys(const FormKeys& keys, bool watchKeys);
    // The symbol key: letters page to symbols page, either symbol page back
    // to letters.
    void switchSymbolPage(QPushButton* shiftKey, QPushButton* symbolKey);
    // The shift key: case on the letters page, flips between the two symbol
    // pages otherwise.
    void switchShiftPage(QPushButton* shiftKey, MorePageIcon morePageIcon);
    // Back to the lower-case letters page; useSymbol enables the symbol key.
    void showLetterPage(QPushButton* shiftKey, QPushButton* symbolKey, bool useSymbol);

    // The long press of the accent-capable keyboards: a single-shot timer
    // and a hidden child popup of accent buttons, spacing px apart, built
    // once and only relabelled afterwards.
    void buildAccentPopup(int buttons, int spacing);
    // How a popup captions its accents while shift is on.
    enum class AccentCase
    {
        Shifted,        // every accent through toUpper
        MicroSignStays, // the same, but the "m" key always offers the micro sign
    };
    // Fills the popup with the accents and opens it above the key.
    void showAccentPopup(QPushButton* key, const QStringList& accents, AccentCase rule);
    // What the held key sees while the popup is open.
    enum class HeldKeyWhilePopup
    {
        ReleaseSwallowed, // its release is taken, moves go on
        DrawnReleased,    // moves and the release leave it drawn released
    };
    // The long-press trigger, installed on every key but shift and symbol;
    // true when the event is taken.
    bool filterLongPress(QObject* watched, QEvent* event, QPushButton* shiftKey, QPushButton* symbolKey,
                         HeldKeyWhilePopup held);

    virtual void initButtons() = 0;
    virtual void initAccentSelector() = 0;
    virtual void initKeyBoardString() = 0;
    virtual QString toUpper(const QString& text) const;

    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    QVector<QStringList> m_letters;
    QVector<QStringList> m_symbols;
    QVector<QStringList> m_moreSymbols;
    QMap<QString, QStringList> m_accentMap;
    QPointer<QWidget> m_target;
    bool m_shift = false;
    bool m_symbol = false;
    bool m_more = false;
    QPointer<QTimer> m_longPressTimer;
    QPointer<QPushButton> m_pressedKey;
    QPointer<QWidget> m_accentPopup;
    QHBoxLayout* m_popupLayout = nullptr;
    QVector<QPushButton*> m_accentButtons;
    bool m_bUseSymbol = true;
};
