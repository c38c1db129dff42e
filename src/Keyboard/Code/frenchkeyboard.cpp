/*
 * Builds an AZERTY keyboard in code, with letter and symbol pages and a popup of accented letters
 * for held keys. The form's rows and the caption lists are written separately and have to agree in
 * order, since both describe the same keys. Key events pass through eventFilter, where the
 * inherited long-press logic gets the first look; the accent map and the popup built by
 * initAccentSelector supply what a held key offers. Page changes are inherited too, and the
 * handlers only name the buttons involved.
 */
#include "Keyboard/Code/frenchkeyboard.h"

#include "Keyboard/Code/keyboardforms.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

using KeyboardForm::key;

namespace {

// Matches the longest list in the accent map, the seven variants of "a". A longer list needs a
// larger number here.
constexpr int kAccentButtons = 7;
constexpr int kAccentSpacing = 10;

// Makes one label from each QChar, that is from each UTF-16 unit. A character beyond U+FFFF would
// be cut into two halves, and a label of two characters such as "&&" cannot be expressed this way.
// An empty string gives an empty list.
QStringList split(const QString& labels)
{
    QStringList out;
    for (const QChar c : labels)
        out << QString(c);
    return out;
}

} // namespace

void Ui_FrenchKeyBoard::setupUi(QWidget* keyboard)
{
    const KeyboardForm::Shell shell = KeyboardForm::shell(
        keyboard, {"FrenchKeyBoard", 800, KeyboardForm::blueWindowStyle(), "verticalLayout_2", 0, "verticalLayout"});
    verticalLayout_2 = shell.outer;
    frame = shell.frame;
    QVBoxLayout* rows = shell.rows;

    QHBoxLayout* digits = KeyboardForm::row("horizontalLayout_2");
    QHBoxLayout* row1 = KeyboardForm::row("horizontalLayout_3");
    QHBoxLayout* row2 = KeyboardForm::row("horizontalLayout_4");
    QHBoxLayout* row3 = KeyboardForm::row("horizontalLayout_5");
    QHBoxLayout* bottom = KeyboardForm::row("horizontalLayout_6");

    for (int i = 1; i <= 10; ++i) {
        // Puts zero last: i from 1 to 9 gives the digit itself, and 10 % 10 gives 0. The object
        // name uses the digit, so the last key is numberButton0, not numberButton10.
        const int digit = i % 10;
        key(frame, digits, QStringLiteral("numberButton%1").arg(digit), QString::number(digit), 60, 60);
    }
    backspaceButton = key(frame, digits, QStringLiteral("backspaceButton"), QString(), 120, 60);
    backspaceButton->setStyleSheet(QStringLiteral("image: url(:/Image/backspace.png);"));

    const QStringList letters1 = split(QStringLiteral("azertyuiop\u00E9"));
    for (int i = 0; i < letters1.size(); ++i)
        key(frame, row1, QStringLiteral("letterButton_row1_%1").arg(i + 1), letters1.at(i), 60, 60);
    const QStringList letters2 = split(QStringLiteral("qsdfghjklm"));
    for (int i = 0; i < letters2.size(); ++i)
        key(frame, row2, QStringLiteral("letterButton_row2_%1").arg(i + 1), letters2.at(i), 65, 60);
    const QStringList letters3 = split(QStringLiteral("wxcvbn\u00E8\u00E0\u00F9"));
    for (int i = 0; i < letters3.size(); ++i)
        key(frame, row3, QStringLiteral("letterButton_row3_%1").arg(i + 1), letters3.at(i), 60, 60);
    // Comma and period have names of their own but still belong to the third row, as its tenth and
    // eleventh keys. The third row of the letter page therefore ends in ",." after its nine
    // letters.
    letterButton_comma = key(frame, row3, QStringLiteral("letterButton_comma"), QStringLiteral(","), 60, 60);
    letterButton_perio = key(frame, row3, QStringLiteral("letterButton_perio"), QStringLiteral("."), 60, 60);

    shiftButton = key(frame, bottom, QStringLiteral("shiftButton"), QStringLiteral("Shift"), 80, 60, 120);
    symbolButton = key(frame, bottom, QStringLiteral("symbolButton"), QStringLiteral("+#="), 80, 60, 120);
    spaceButton = key(frame, bottom, QStringLiteral("spaceButton"), QString(), 48, 60);
    closeButton = key(frame, bottom, QStringLiteral("closeButton"), QStringLiteral("OK"), 120, 60, 120);

    rows->addLayout(digits);
    rows->addLayout(row1);
    rows->addLayout(row2);
    rows->addLayout(row3);
    rows->addLayout(bottom);

    QMetaObject::connectSlotsByName(keyboard);
}

FrenchKeyBoard::FrenchKeyBoard(QWidget* parent) : KeyBoardBase(parent), ui(new Ui_FrenchKeyBoard)
{
    // First, because initButtons and the page handlers use the form's button pointers, which
    // setupUi sets.
    ui->setupUi(this);
    m_shift = false;
    m_symbol = false;
    m_pressedKey = nullptr;
    initKeyboardComponents();
}

FrenchKeyBoard::~FrenchKeyBoard()
{
    delete ui;
}

void FrenchKeyBoard::initKeyBoardString()
{
    const QStringList digits = split(QStringLiteral("1234567890"));
    // The rows repeat the captions of setupUi, with 10, 11, 10 and 11 entries. A letter moved in
    // one place has to move in the other.
    m_letters = {
        digits,
        split(QStringLiteral("azertyuiop\u00E9")),
        split(QStringLiteral("qsdfghjklm")),
        split(QStringLiteral("wxcvbn\u00E8\u00E0\u00F9,.")),
    };
    // Index 6 is the ampersand, counted from "!" at 0 with the euro sign at 4. It is replaced by
    // "&&" because a single "&" in a Qt button text marks a shortcut and is not drawn. Inserting a
    // symbol before it shifts the index.
    QStringList symbols1 = split(QStringLiteral("!@#$\u20AC%&*()~"));
    symbols1[6] = QStringLiteral("&&");
    // The third row ends in ",." like the letter page, so those two keys keep their captions on
    // both pages.
    m_symbols = {
        digits,
        symbols1,
        split(QStringLiteral("+-=/\\|;:?\u00A7")),
        split(QStringLiteral("\u00AB\u00BB'\"<>[]_,.")),
    };
    m_moreSymbols = {
        digits,
        split(QStringLiteral("%?<>/\u00A6^\u02C7\u2039\u203A")),
        split(QStringLiteral("\u00AB\u00BB\u00A1\u00BF\uFE4F\uFE4B\u00AF\uFE4D\uFE49\u03BE")),
        split(QStringLiteral("\u20AC\uFFE5\u00A3\uFFE1\u03B8\u03C8\u03B1\u03BE\u2103\u2109")),
    };
    // Emptied first, so a second call leaves no stale entries. The keys are lower-case letters,
    // and so are the variants that have a case; letters without an entry, such as "z", have no
    // variants.
    m_accentMap.clear();
    m_accentMap.insert(QStringLiteral("a"), split(QStringLiteral("\u00E0\u00E1\u00E2\u00E4\u00E3\u00E6\u00E5")));
    m_accentMap.insert(QStringLiteral("e"), split(QStringLiteral("\u00E9\u00E8\u00EA\u00EB")));
    m_accentMap.insert(QStringLiteral("i"), split(QStringLiteral("\u00EE\u00EF\u00ED\u00EC")));
    m_accentMap.insert(QStringLiteral("o"), split(QStringLiteral("\u00F4\u00F6\u00F3\u00F2\u00F5\u0153")));
    m_accentMap.insert(QStringLiteral("u"), split(QStringLiteral("\u00F9\u00FB\u00FC\u00FA")));
    m_accentMap.insert(QStringLiteral("y"), split(QStringLiteral("\u00FD\u00FF")));
    m_accentMap.insert(QStringLiteral("n"), split(QStringLiteral("\u00F1")));
    m_accentMap.insert(QStringLiteral("c"), split(QStringLiteral("\u00E7\u00A9")));
    m_accentMap.insert(QStringLiteral("s"), split(QStringLiteral("\u00A7")));
    m_accentMap.insert(QStringLiteral("m"), split(QStringLiteral("\u00B5")));
}

void FrenchKeyBoard::initButtons()
{
    wireFormKeys({ui->shiftButton, ui->symbolButton, ui->closeButton, ui->backspaceButton, ui->spaceButton}, true);
    connect(ui->shiftButton, &QPushButton::clicked, this, &FrenchKeyBoard::handleCapsClicked);
    connect(ui->symbolButton, &QPushButton::clicked, this, &FrenchKeyBoard::handleSymbolClick);
}

void FrenchKeyBoard::initAccentSelector()
{
    buildAccentPopup(kAccentButtons, kAccentSpacing);
}

void FrenchKeyBoard::showAccentSelector(QPushButton* key, const QStringList& accents)
{
    // The list for "m" holds the micro sign, U+00B5. Its Unicode upper case is the Greek capital
    // mu, which looks like a Latin M, hence this mode instead of plain shifting.
    showAccentPopup(key, accents, AccentCase::MicroSignStays);
}

bool FrenchKeyBoard::eventFilter(QObject* watched, QEvent* event)
{
    // A true result stops the event before it reaches the watched key, and the base filter is then
    // not asked. On false the base filter decides.
    return filterLongPress(watched, event, ui->shiftButton, ui->symbolButton, HeldKeyWhilePopup::ReleaseSwallowed)
           || KeyBoardBase::eventFilter(watched, event);
}

void FrenchKeyBoard::handleSymbolClick()
{
    switchSymbolPage(ui->shiftButton, ui->symbolButton);
}

void FrenchKeyBoard::handleCapsClicked()
{
    // French keeps the more icon on the more page as well.
    switchShiftPage(ui->shiftButton, MorePageIcon::More);
}

void FrenchKeyBoard::showKeyBoard(bool useSymbol)
{
    showLetterPage(ui->shiftButton, ui->symbolButton, useSymbol);
}

void FrenchKeyBoard::showEvent(QShowEvent* event)
{
    // Sets the page from m_bUseSymbol on every show, before the base class handles the event.
    showKeyBoard(m_bUseSymbol);
    KeyBoardBase::showEvent(event);
}
