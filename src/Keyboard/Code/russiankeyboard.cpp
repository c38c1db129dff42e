/*
 * Builds the Russian form in code and runs the keyboard on top of it. setupUi() makes the rows
 * with blank letter keys, the constructor adds the switch key to the bottom row, and
 * initKeyBoardString() supplies the labels for the letter page and two symbol pages. Shift and
 * symbol clicks go to the page helpers of KeyBoardBase, while a click on the switch key only
 * leaves as sigSwitchKb(). The order in the constructor matters: form, switch key, then
 * initKeyboardComponents().
 */
#include "Keyboard/Code/russiankeyboard.h"

#include "Keyboard/Code/keyboardforms.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

using KeyboardForm::key;

namespace {

// Makes one label of each UTF-16 unit, so it suits only characters up to U+FFFF, and a label of
// two characters has to be patched in afterwards.
QStringList split(const QString& labels)
{
    QStringList out;
    for (const QChar c : labels)
        out << QString(c);
    return out;
}

} // namespace

void Ui_RussianKeyBoard::setupUi(QWidget* keyboard)
{
    const KeyboardForm::Shell shell = KeyboardForm::shell(
        keyboard, {"RussianKeyBoard", 800, KeyboardForm::blueWindowStyle(), "verticalLayout_2", 10, "verticalLayout",
                   26 /* eleven letters a row: smaller captions */});
    verticalLayout_2 = shell.outer;
    frame = shell.frame;
    QVBoxLayout* rows = shell.rows;

    QHBoxLayout* digits = KeyboardForm::row("horizontalLayout");
    QHBoxLayout* row1 = KeyboardForm::row("horizontalLayout_2");
    QHBoxLayout* row2 = KeyboardForm::row("horizontalLayout_3");
    QHBoxLayout* row3 = KeyboardForm::row("horizontalLayout_4");
    QHBoxLayout* bottom = KeyboardForm::row("horizontalLayout_5");

    for (int i = 1; i <= 10; ++i) {
        // Puts zero last: i runs from 1 to 10, and 10 % 10 gives 0, so the keys read 1 to 9 and
        // then 0, the last one named numberButton0.
        const int digit = i % 10;
        key(frame, digits, QStringLiteral("numberButton%1").arg(digit), QString::number(digit), 60, 60);
    }
    backspaceButton = key(frame, digits, QStringLiteral("backspaceButton"), QString(), 120, 60);
    backspaceButton->setStyleSheet(QStringLiteral("image: url(:/Image/backspace.png);"));

    for (int i = 1; i <= 11; ++i)
        key(frame, row1, QStringLiteral("letterButton_row1_%1").arg(i), QString(), 55, 60);
    for (int i = 1; i <= 11; ++i)
        key(frame, row2, QStringLiteral("letterButton_row2_%1").arg(i), QString(), 55, 60);
    // Nine letters, then the comma and the period: eleven keys, as in the two rows above and in
    // the third row of m_letters.
    for (int i = 1; i <= 9; ++i)
        key(frame, row3, QStringLiteral("letterButton_row3_%1").arg(i), QString(), 55, 60);
    letterButton_comma = key(frame, row3, QStringLiteral("letterButton_comma"), QStringLiteral(","), 55, 60);
    letterButton_perio = key(frame, row3, QStringLiteral("letterButton_perio"), QStringLiteral("."), 55, 60);

    shiftButton = key(frame, bottom, QStringLiteral("shiftButton"), QStringLiteral("Shift"), 80, 60, 120);
    shiftButton->setStyleSheet(QString());
    symbolButton = key(frame, bottom, QStringLiteral("symbolButton"), QStringLiteral("+#="), 80, 60, 120);
    spaceButton = key(frame, bottom, QStringLiteral("spaceButton"), QString(), 48, 60);
    closeButton = key(frame, bottom, QStringLiteral("closeButton"), QStringLiteral("OK"), 80, 60, 120);

    rows->addLayout(digits);
    rows->addLayout(row1);
    rows->addLayout(row2);
    rows->addLayout(row3);
    rows->addLayout(bottom);

    // Ties slots named on_<object>_<signal> to the children that exist by now. The switch key is
    // created later, so initButtons() has to connect it by hand.
    QMetaObject::connectSlotsByName(keyboard);
}

RussianKeyBoard::RussianKeyBoard(QWidget* parent) : KeyBoardBase(parent), ui(new Ui_RussianKeyBoard)
{
    ui->setupUi(this);
    // The form has no switch key: it goes before the OK key.
    if (auto* bottom = findChild<QHBoxLayout*>(QStringLiteral("horizontalLayout_5"))) {
        // The row was found by its object name, so renaming horizontalLayout_5 in setupUi() would
        // leave m_switchKey null and the keyboard without a way to the other layout.
        m_switchKey = new QPushButton(this);
        m_switchKey->setObjectName(QStringLiteral("pushButton_switch"));
        // Grows with its row like the form's keys.
        m_switchKey->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        m_switchKey->setMinimumSize(80, 60);
        m_switchKey->setMaximumWidth(120);
        m_switchKey->setText(QStringLiteral("EN"));
        // The row already holds Shift at 0, the symbol key at 1, space at 2 and OK at 3, so index
        // 3 puts the new key between space and OK. Adding a key to that row in setupUi() shifts
        // this index.
        bottom->insertWidget(3, m_switchKey);
    }
    m_shift = false;
    m_symbol = false;
    m_pressedKey = nullptr;
    initKeyboardComponents();
}

RussianKeyBoard::~RussianKeyBoard()
{
    // Frees only the struct of pointers, which has no destructor of its own; the widgets belong to
    // their Qt parents.
    delete ui;
}

void RussianKeyBoard::initKeyBoardString()
{
    const QStringList digits = split(QStringLiteral("1234567890"));
    m_letters = {
        digits,
        split(QStringLiteral("\u0439\u0446\u0443\u043A\u0435\u043D\u0433\u0448\u0449\u0437\u0445")),
        split(QStringLiteral("\u0444\u044B\u0432\u0430\u043F\u0440\u043E\u043B\u0434\u0436\u044D")),
        split(QStringLiteral("\u044F\u0447\u0441\u043C\u0438\u0442\u044C\u0431\u044E,.")),
    };
    QStringList symbols1 = split(QStringLiteral("!@#$\u20AC%&*()~"));
    // A button takes a single ampersand as the mark of a shortcut letter, so a visible one needs
    // two. Index 6 is where it stands: ! @ # $ € % take 0 to 5. Any character inserted before it
    // moves the index.
    symbols1[6] = QStringLiteral("&&");
    m_symbols = {
        digits,
        symbols1,
        split(QStringLiteral("+-=/\\|;:?\u00A7\u2116")),
        split(QStringLiteral("\u201E\u201C\u2019\"<>[]_,.")),
    };
    m_moreSymbols = {
        digits,
        split(QStringLiteral("%?<>/\u00A6^\u02C7\u2039\u203A")),
        split(QStringLiteral("\u00AB\u00BB\u00A1\u00BF\uFE4F\uFE4B\u00AF\uFE4D\uFE49\u03BE")),
        split(QStringLiteral("\u20AC\uFFE5\u00A3\uFFE1\u03B8\u03C8\u03B1\u00E6\u2103\u2109")),
    };
    m_accentMap.clear();
    // Keyed by the lower-case letter; these two are the letters of the alphabet that have no key
    // of their own in m_letters.
    m_accentMap.insert(QStringLiteral("\u0435"), {QStringLiteral("\u0451")});
    m_accentMap.insert(QStringLiteral("\u044C"), {QStringLiteral("\u044A")});
}

void RussianKeyBoard::initButtons()
{
    // The switch key must exist by now, which is why the constructor creates it before
    // initKeyboardComponents().
    wireFormKeys({ui->shiftButton, ui->symbolButton, ui->closeButton, ui->backspaceButton, ui->spaceButton, m_switchKey},
                 true);
    connect(ui->shiftButton, &QPushButton::clicked, this, &RussianKeyBoard::handleCapsClicked);
    connect(ui->symbolButton, &QPushButton::clicked, this, &RussianKeyBoard::handleSymbolClick);
    // The switch key only flips the layout: no click of its own.
    if (m_switchKey)
        connect(m_switchKey, &QPushButton::clicked, this, &RussianKeyBoard::onSwitchButtonClicked);
}

void RussianKeyBoard::initAccentSelector()
{
    buildAccentPopup(8, 3);
}

void RussianKeyBoard::showAccentSelector(QPushButton* key, const QStringList& accents)
{
    showAccentPopup(key, accents, AccentCase::Shifted);
}

bool RussianKeyBoard::eventFilter(QObject* watched, QEvent* event)
{
    // A held switch key still switches.
    if (watched != m_switchKey
        && filterLongPress(watched, event, ui->shiftButton, ui->symbolButton, HeldKeyWhilePopup::ReleaseSwallowed))
        return true;
    return KeyBoardBase::eventFilter(watched, event);
}

// Does not swap anything itself: the layout changes only if whoever holds this keyboard is
// connected to the signal.
void RussianKeyBoard::onSwitchButtonClicked()
{
    emit sigSwitchKb();
}

void RussianKeyBoard::handleSymbolClick()
{
    switchSymbolPage(ui->shiftButton, ui->symbolButton);
}

void RussianKeyBoard::handleCapsClicked()
{
    switchShiftPage(ui->shiftButton, MorePageIcon::Back);
}

void RussianKeyBoard::showKeyBoard(bool useSymbol)
{
    showLetterPage(ui->shiftButton, ui->symbolButton, useSymbol);
}

void RussianKeyBoard::showEvent(QShowEvent* event)
{
    // Each show starts again from showKeyBoard(), whatever page was open when the keyboard was
    // hidden.
    showKeyBoard(m_bUseSymbol);
    KeyBoardBase::showEvent(event);
}
