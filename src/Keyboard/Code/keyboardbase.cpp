/*
 * Carries what the language keyboards share: captions for the current page, key clicks, the
 * long-press popup and the sending of keys to the bound line edit. initKeyboardComponents() has
 * the language keyboard fill its tables and wire its buttons. A letter click runs through
 * handleButtonClick() and sendKeyEvent() to deliver(), which asks a process-wide guard and then
 * sends a press and a release. m_shift, m_symbol and m_more select the page, and updateLayout()
 * has to follow a change to them before the keys show it.
 */
#include "Keyboard/Code/keyboardbase.h"

#include "Keyboard/Code/keyguard.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPointer>

void voice_clicked()
{
    SpeakerVoiceSingleton::getInstance()->playSound(5, 0);
}

namespace {

// The values index the array in guard(). Keys sent as text and keys sent by code, such as
// backspace, are debounced separately.
enum GuardKind
{
    TextGuard = 0,
    CodeGuard = 1,
};

// The touch debounce of the two key kinds, shared by every language
// keyboard of the process and kept until exit.
KeyGuard& guard(GuardKind kind)
{
    static KeyGuard* guards = new KeyGuard[2];
    return guards[kind];
}

void resetGuards()
{
    guard(TextGuard).reset();
    guard(CodeGuard).reset();
}

// The key icons, loaded once and owned by the application object.
class KeyboardShared : public QObject
{
public:
    explicit KeyboardShared(QObject* parent)
        : QObject(parent),
          caps(QStringLiteral(":/Image/caplock.png")),
          back(QStringLiteral(":/Image/back.png")),
          more(QStringLiteral(":/Image/more.png"))
    {
    }

    QIcon caps;
    QIcon back;
    QIcon more;
};

KeyboardShared* shared()
{
    static QPointer<KeyboardShared> instance;
    // The pointer turns null when the application object deletes its children, so a later
    // application object in the same process gets a new set.
    if (!instance)
        instance = new KeyboardShared(QCoreApplication::instance());
    return instance;
}

// Sends a press and a release to the bound field, or to the focus widget
// when the field is gone, through the guard of that key kind.
void deliver(GuardKind kind, QWidget* target, int key, const QString& text)
{
    // Once admit() agrees, the guard is told the outcome on both paths: refused() when nobody can
    // receive the key, delivered() after sending.
    KeyGuard& g = guard(kind);
    if (!g.admit())
        return;
    QPointer<QWidget> receiver = target ? target : QApplication::focusWidget();
    if (!receiver) {
        g.refused();
        return;
    }
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, false, 1);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text, false, 1);
    QCoreApplication::sendEvent(receiver, &press);
    // The press may close the page the field is on.
    if (receiver)
        QCoreApplication::sendEvent(receiver, &release);
    g.delivered();
}

} // namespace

KeyBoardBase::KeyBoardBase(QWidget* parent) : QWidget(parent)
{
    // The keys never mirror, also under the Arabic interface.
    setLayoutDirection(Qt::LeftToRight);
    setFocusPolicy(Qt::NoFocus);
    // A window that does not accept focus lets a tap on a key leave the edit's window active.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_TranslucentBackground, true);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // The application keeps the keyboard up for presses in windows named
    // "...KeyBoard"; the forms keep a name given before them.
    setObjectName(QStringLiteral("MultiKeyBoard"));
}

KeyBoardBase::~KeyBoardBase()
{
    // The guards outlive the keyboard, so the next one would otherwise start with the keys of this
    // one.
    resetGuards();
}

int KeyBoardBase::recentKeyCount(bool keyCodes)
{
    return guard(keyCodes ? CodeGuard : TextGuard).count();
}

void KeyBoardBase::resetKeyGuards()
{
    resetGuards();
}

void KeyBoardBase::initKeyboardComponents()
{
    // The order matters. updateLayout() reads the tables filled first, and the accent popup comes
    // after initButtons() so that its buttons are not wired as letter keys. Call this from the
    // derived constructor once its form exists; from this class's constructor the virtual calls
    // would not reach the overrides.
    initKeyBoardString();
    initButtons();
    initAccentSelector();
    updateLayout();
}

void KeyBoardBase::updateLayout()
{
    const QVector<QStringList>& page = m_more ? m_moreSymbols : (m_symbol ? m_symbols : m_letters);
    const bool upper = m_shift && !m_symbol;
    for (int r = 0; r < page.size(); ++r) {
        const QStringList& row = page.at(r);
        for (int c = 1; c <= row.size(); ++c) {
            // Keys are found by name, rows counted from 0 and columns from 1: the first label of
            // the first row goes to letterButton_row0_1. A label without a key is skipped, and a
            // key without a label keeps its caption.
            auto* key = findChild<QPushButton*>(QStringLiteral("letterButton_row%1_%2").arg(r).arg(c));
            if (!key)
                continue;
            const QString& label = row.at(c - 1);
            key->setText(upper ? toUpper(label) : label);
        }
    }
}

void KeyBoardBase::flushCapsButtonIcon(QPushButton* key)
{
    if (!key)
        return;
    key->setIconSize(QSize(45, 45));
    key->setText(QString());
    key->setIcon(shared()->caps);
}

void KeyBoardBase::flushBackBtnIcon(QPushButton* key)
{
    if (!key)
        return;
    key->setText(QString());
    key->setIconSize(QSize(45, 45));
    key->setIcon(shared()->back);
}

void KeyBoardBase::flushMoreBtnIcon(QPushButton* key)
{
    if (!key)
        return;
    key->setText(QString());
    key->setIconSize(QSize(45, 45));
    key->setIcon(shared()->more);
}

QPoint KeyBoardBase::getAccentWidgetPos(QPushButton* key, int popupWidth) const
{
    if (!key)
        return QPoint();
    const int kx = key->x();
    const int ky = key->y();
    const int kw = key->width();
    const int kh = key->height();
    int x;
    // Three placements are tried: left edges aligned, centred on the key, or the right edge at
    // 780. For a popup 124 wide and keys 70 wide, a key at 300 gives 300. A key at 690 leaves 101,
    // too little, but 66 from its middle is more than 62, so x is 690 + 35 - 62 = 663. A key at
    // 720 leaves 36 from its middle, so x is 780 - 124 = 656.
    if (791 - kx > popupWidth)
        x = kx;
    else if (791 - kx - kw / 2 > popupWidth / 2)
        x = kx + kw / 2 - popupWidth / 2;
    else
        x = 780 - popupWidth;
    return QPoint(x, ky - kh - 10);
}

void KeyBoardBase::handleAccentButtonClick(QPushButton* button)
{
    // The field's reaction to the key may delete this keyboard, so self is checked before a member
    // is used again.
    QPointer<KeyBoardBase> self(this);
    if (button) {
        sendKeyEvent(button->text());
        voice_clicked();
    }
    if (self && m_accentPopup)
        m_accentPopup->hide();
}

void KeyBoardBase::resetLongPressState()
{
    if (m_longPressTimer && m_longPressTimer->isActive())
        m_longPressTimer->stop();
    // repaint() draws the released key at once instead of waiting for the event loop.
    if (m_pressedKey) {
        m_pressedKey->setDown(false);
        m_pressedKey->repaint();
    }
    m_pressedKey = nullptr;
    if (m_accentPopup)
        m_accentPopup->hide();
}

void KeyBoardBase::sendKeyEvent(const QString& text)
{
    // The key code is parsed from the text, so "a" is sent as Qt::Key_A, while a line edit inserts
    // the text itself.
    deliver(TextGuard, m_target, QKeySequence(text, QKeySequence::NativeText)[0], text);
}

void KeyBoardBase::sendKeyEvent(int key)
{
    // With an empty text there is nothing to insert, so the receiver acts on the code alone.
    deliver(CodeGuard, m_target, key, QString());
}

void KeyBoardBase::setTargetLineEdit(QLineEdit* edit)
{
    m_target = edit;
}

QString KeyBoardBase::toUpper(const QString& text) const
{
    return text.toUpper();
}

void KeyBoardBase::handleButtonClick()
{
    // sender() is null when this is called directly and not through a signal; nothing is typed
    // then.
    auto* key = qobject_cast<QPushButton*>(sender());
    if (!key)
        return;
    voice_clicked();
    // Keys with "switch" in their object name make the sound but type nothing.
    if (key->objectName().contains(QLatin1String("switch")))
        return;
    QString text = key->text();
    if (m_shift && !m_symbol)
        text = toUpper(text);
    // A caption shows "&&" as one ampersand.
    if (text == QLatin1String("&&"))
        text = QStringLiteral("&");
    sendKeyEvent(text);
}

void KeyBoardBase::handleShiftClick()
{
    voice_clicked();
    m_shift = !m_shift;
    flushCapsButtonIcon(qobject_cast<QPushButton*>(sender()));
    updateLayout();
}

void KeyBoardBase::handleSymbolClick()
{
    voice_clicked();
    m_symbol = !m_symbol;
    updateLayout();
}

// Makes just the sound; the key itself is sent by the function that wireFormKeys() connects to the
// same click.
void KeyBoardBase::handleBackspace()
{
    voice_clicked();
}

void KeyBoardBase::handleClear()
{
    voice_clicked();
}

void KeyBoardBase::handleSpeace()
{
    voice_clicked();
}

void KeyBoardBase::handleClose()
{
    voice_clicked();
    // The popup and the hold are cleared first, then the signal goes out while the keyboard is
    // still visible. hide() comes last and resets the guards through hideEvent().
    resetLongPressState();
    emit sigHideKb();
    hide();
}

// Only keys with an accent list react to a long hold: the held key is let
// go on screen and the popup opens. Every other key types on its release
// however long it was held.
void KeyBoardBase::handleLongPress()
{
    // Null when the key was released or the pointer slid off it before the time ran out.
    QPushButton* key = m_pressedKey;
    if (!key)
        return;
    // Captions are capitals under shift, while the accent lists are filed under lower-case
    // letters.
    const auto it = m_accentMap.constFind(key->text().toLower());
    if (it == m_accentMap.constEnd())
        return;
    key->setDown(false);
    key->repaint();
    showAccentSelector(key, it.value());
}

void KeyBoardBase::showKeyBoard(bool)
{
    resetLongPressState();
    m_shift = false;
    m_symbol = false;
    m_pressedKey = nullptr;
    updateLayout();
    show();
}

void KeyBoardBase::wireFormKeys(const FormKeys& keys, bool watchKeys)
{
    // This finds the buttons that exist now, at any depth. Popup buttons made before this call
    // would be connected to handleButtonClick() as well and type their accent twice.
    const QList<QPushButton*> buttons = findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        if (button == keys.shift || button == keys.symbol || button == keys.close || button == keys.own) {
            // wired below or by the keyboard
        } else if (button == keys.backspace) {
            connect(button, &QPushButton::clicked, this, [this] { sendKeyEvent(int(Qt::Key_Backspace)); });
        } else if (button == keys.space) {
            connect(button, &QPushButton::clicked, this, [this] { sendKeyEvent(QStringLiteral(" ")); });
        } else {
            connect(button, &QPushButton::clicked, this, &KeyBoardBase::handleButtonClick);
        }
        // The filter feeds filterLongPress(); without it no hold is timed.
        if (watchKeys)
            button->installEventFilter(this);
    }
    // After the sending functions above: the key goes out before the click.
    connect(keys.backspace, &QPushButton::clicked, this, &KeyBoardBase::handleBackspace);
    connect(keys.close, &QPushButton::clicked, this, &KeyBoardBase::handleClose);
    connect(keys.space, &QPushButton::clicked, this, &KeyBoardBase::handleSpeace);
}

void KeyBoardBase::switchSymbolPage(QPushButton* shiftKey, QPushButton* symbolKey)
{
    voice_clicked();
    // Leads from either symbol page back to the letters, and from the letters to the first symbol
    // page. m_shift is left alone, so the letters return in the case they had. The shift key's
    // icon changes along, because that key turns the symbol pages while they are shown.
    if (m_symbol || m_more) {
        symbolKey->setText(QStringLiteral("+#="));
        flushCapsButtonIcon(shiftKey);
        m_symbol = false;
        m_more = false;
    } else {
        m_more = false;
        m_symbol = true;
        flushMoreBtnIcon(shiftKey);
        symbolKey->setText(QStringLiteral("abc"));
    }
    updateLayout();
}

void KeyBoardBase::switchShiftPage(QPushButton* shiftKey, MorePageIcon morePageIcon)
{
    voice_clicked();
    // On the symbol pages this key swaps the two pages, and m_symbol and m_more change places so
    // that one of them is set. On the letters it switches between small letters and capitals.
    if (m_more) {
        flushMoreBtnIcon(shiftKey);
        m_more = false;
        m_symbol = true;
    } else if (m_symbol) {
        if (morePageIcon == MorePageIcon::Back)
            flushBackBtnIcon(shiftKey);
        else
            flushMoreBtnIcon(shiftKey);
        m_symbol = false;
        m_more = true;
    } else {
        m_shift = !m_shift;
        flushCapsButtonIcon(shiftKey);
    }
    updateLayout();
}

void KeyBoardBase::showLetterPage(QPushButton* shiftKey, QPushButton* symbolKey, bool useSymbol)
{
    m_shift = false;
    m_symbol = false;
    // The base's showKeyBoard() below clears the other two flags but not this one; left set, the
    // second symbol page would come back.
    m_more = false;
    updateLayout();
    flushCapsButtonIcon(shiftKey);
    // The base's own reset, not a language keyboard's override.
    KeyBoardBase::showKeyBoard(true);
    symbolKey->setText(QStringLiteral("+#="));
    // With useSymbol false the symbol key is disabled, which keeps the user on the letters.
    symbolKey->setEnabled(useSymbol);
}

void KeyBoardBase::buildAccentPopup(int buttons, int spacing)
{
    // Call this once for a keyboard: a second call would make another timer and popup and append
    // more buttons to m_accentButtons.
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &KeyBoardBase::handleLongPress);
    m_longPressTimer = timer;

    auto* popup = new QWidget(this);
    popup->setObjectName(QStringLiteral("accentPopup"));
    m_popupLayout = new QHBoxLayout(popup);
    m_popupLayout->setSpacing(spacing);
    m_popupLayout->setContentsMargins(6, 6, 6, 6);
    popup->hide();
    popup->setStyleSheet(QStringLiteral(
        "QWidget{background-color: #550000; border-radius: 5px !important;}\n"
        "QPushButton{color: white; font-weight: bold; font: 20px; border-radius: 5px; background-color: #BE3731;}\n"
        "QPushButton:pressed{background-color: #E0E0E0; border-style: inset; padding-top: 5px; padding-left: 5px;}\n"
        "QPushButton:disabled{color: #616161; font-weight: bold; font-size: 20px; border-radius: 5px; "
        "background-color: #A8b0BD;}"));
    m_accentPopup = popup;

    for (int i = 0; i < buttons; ++i) {
        auto* button = new QPushButton(popup);
        button->setFixedSize(52, 52);
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, button] { handleAccentButtonClick(button); });
        m_popupLayout->addWidget(button);
        m_accentButtons.append(button);
    }
}

void KeyBoardBase::showAccentPopup(QPushButton* key, const QStringList& accents, AccentCase rule)
{
    if (!key || !m_accentPopup)
        return;
    // The micro sign has no capital of its own.
    const bool micro = rule == AccentCase::MicroSignStays && key->text().toLower() == QLatin1String("m");
    int width = 0;
    // The buttons are reused with new captions and the spare ones are hidden. Accents beyond the
    // number of buttons are not shown.
    for (int i = 0; i < m_accentButtons.size(); ++i) {
        QPushButton* button = m_accentButtons.at(i);
        if (i < accents.size()) {
            QString caption = accents.at(i);
            if (micro)
                caption = QString(QChar(0x00B5));
            else if (m_shift)
                caption = toUpper(caption);
            button->setText(caption);
            button->show();
            // A button is 52 wide and the other 10 go towards spacing and margins. Two accents
            // give 124, where the Italian spacing of 3 needs 52 + 3 + 52 + 12 = 119.
            width += 62;
        } else {
            button->hide();
        }
    }
    // The height is one button of 52 plus the two margins of 6.
    m_accentPopup->setFixedSize(width, 64);
    m_accentPopup->move(getAccentWidgetPos(key, width));
    m_accentPopup->show();
    m_accentPopup->raise();
}

bool KeyBoardBase::filterLongPress(QObject* watched, QEvent* event, QPushButton* shiftKey, QPushButton* symbolKey,
                                   HeldKeyWhilePopup held)
{
    auto* key = qobject_cast<QPushButton*>(watched);
    // Shift and symbol have no long press; their events pass on untouched.
    if (!key || key == shiftKey || key == symbolKey)
        return false;

    const bool popupOpen = m_accentPopup && m_accentPopup->isVisible();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press on a key while the popup is open just closes it and types nothing. The popup's
        // own buttons are not watched, so a press on an accent gets through.
        if (popupOpen) {
            m_accentPopup->hide();
            return true;
        }
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_pressedKey = key;
            if (m_longPressTimer)
                m_longPressTimer->start(500);
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (popupOpen) {
            // Moves still reach the key in this mode and can press it again, so the release is
            // withheld to keep it from clicking.
            if (held == HeldKeyWhilePopup::ReleaseSwallowed)
                return true;
            // No longer down, the key makes no click of its release.
            key->setDown(false);
            key->repaint();
            m_pressedKey = nullptr;
            return false;
        }
        // A release before the 500 ms are up ends the hold, and the button goes on to make its
        // normal click.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            if (m_longPressTimer && m_longPressTimer->isActive())
                m_longPressTimer->stop();
            m_pressedKey = nullptr;
        }
        return false;
    case QEvent::MouseMove:
        // A button goes down again when the pointer moves inside it, so the moves are taken here
        // while the popup is open.
        if (popupOpen && held == HeldKeyWhilePopup::DrawnReleased) {
            key->setDown(false);
            key->repaint();
            return true;
        }
        if (m_pressedKey && m_pressedKey == key) {
            const QPoint at = static_cast<QMouseEvent*>(event)->localPos().toPoint();
            // Sliding off the key ends the hold for good, because coming back does not restart the
            // timer. A key 65 wide covers x from 0 to 64, so 65 is already outside.
            if (!QRect(0, 0, key->width(), key->height()).contains(at)) {
                if (m_longPressTimer)
                    m_longPressTimer->stop();
                m_pressedKey = nullptr;
            }
        }
        return false;
    default:
        return false;
    }
}

void KeyBoardBase::mousePressEvent(QMouseEvent*)
{
    // A press between the keys is taken and does nothing.
}

void KeyBoardBase::hideEvent(QHideEvent* event)
{
    // Also covers a hide that did not come from handleClose(): a timer left running would open the
    // popup for a key nobody holds any more.
    resetLongPressState();
    resetGuards();
    QWidget::hideEvent(event);
}
