/*
 * Sets up the Spanish keyboard from the shared Latin form and the page, popup and long-press
 * helpers of KeyBoardBase. What is particular to it is data: a few widths and captions for the
 * form, the letter rows, the quotes on the symbol page and the accent lists. The overrides
 * otherwise only hand the form's shift and symbol keys to the helpers.
 */
#include "Keyboard/Code/spainkeyboard.h"

using LatinPages::labels;
using LatinPages::page;

void Ui_SpainKeyboard::setupUi(QWidget* keyboard)
{
    LatinFormSpec spec;
    spec.formName = "SpainKeyboard";
    spec.row2MinWidth = 65;
    // The comma key shows a period and the period key an inverted question mark; both captions
    // close the third letter row in initKeyBoardString(), after the real comma.
    spec.comma = QStringLiteral(".");
    spec.period = QStringLiteral("\u00BF");
    spec.shiftMinWidth = 100;
    spec.closeMinWidth = 120;
    Ui_LatinKeyBoard::setupUi(keyboard, spec);
}

SpainKeyboard::SpainKeyboard(QWidget* parent) : KeyBoardBase(parent), ui(new Ui_SpainKeyboard)
{
    // Fills the key pointers that initButtons() dereferences, so it has to run before
    // initKeyboardComponents().
    ui->setupUi(this);
    m_shift = false;
    m_symbol = false;
    m_pressedKey = nullptr;
    initKeyboardComponents();
}

SpainKeyboard::~SpainKeyboard()
{
    delete ui;
}

void SpainKeyboard::initKeyBoardString()
{
    // The rows hold eleven, ten and eleven labels, in the order of the keys from left to right.
    m_letters = page(QStringLiteral("qwertyuiop\u00E1"), QStringLiteral("asdfghjkl\u00F1"),
                     QStringLiteral("zxcvbnm\u00E9,.\u00BF"));
    m_symbols = LatinPages::symbols(QChar(0x00AB), QChar(0x00BB));
    m_moreSymbols = LatinPages::moreSymbols(QChar(0x03BE));
    m_accentMap.clear();
    // The keys of the map are lower-case letters, and each character of the string becomes one
    // entry. The lists for "a" and "o" are the longest with eight, the number passed to
    // buildAccentPopup().
    m_accentMap.insert(QStringLiteral("a"), labels(QStringLiteral("\u00E1\u00E4\u00E2\u00E3\u00E0\u00AA\u00E6\u00E5")));
    m_accentMap.insert(QStringLiteral("e"), labels(QStringLiteral("\u00E9\u00EB\u00EA\u00E8")));
    m_accentMap.insert(QStringLiteral("i"), labels(QStringLiteral("\u00EC\u00EE\u00EF\u00ED")));
    m_accentMap.insert(QStringLiteral("o"), labels(QStringLiteral("\u00F3\u00F6\u00F4\u00F5\u00F2\u00BA\u0153\u00F8")));
    m_accentMap.insert(QStringLiteral("u"), labels(QStringLiteral("\u00FA\u00FC\u00FB\u00F9")));
    m_accentMap.insert(QStringLiteral("y"), labels(QStringLiteral("\u00FD\u00FF")));
    m_accentMap.insert(QStringLiteral("n"), labels(QStringLiteral("\u00F1")));
    m_accentMap.insert(QStringLiteral("c"), labels(QStringLiteral("\u00E7\u00A9")));
    m_accentMap.insert(QStringLiteral("s"), labels(QStringLiteral("\u00A7")));
    m_accentMap.insert(QStringLiteral("m"), labels(QStringLiteral("\u00B5")));
}

void SpainKeyboard::initButtons()
{
    wireFormKeys({ui->shiftButton, ui->symbolButton, ui->closeButton, ui->backspaceButton, ui->spaceButton}, true);
    connect(ui->shiftButton, &QPushButton::clicked, this, &SpainKeyboard::handleCapsClicked);
    connect(ui->symbolButton, &QPushButton::clicked, this, &SpainKeyboard::handleSymbolClick);
}

void SpainKeyboard::initAccentSelector()
{
    buildAccentPopup(8, 3);
}

void SpainKeyboard::showAccentSelector(QPushButton* key, const QStringList& accents)
{
    // Needed for the "m" list: upper-casing the micro sign would yield the Greek capital Mu.
    showAccentPopup(key, accents, AccentCase::MicroSignStays);
}

bool SpainKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    // The base filter runs only for events that filterLongPress() leaves alone.
    return filterLongPress(watched, event, ui->shiftButton, ui->symbolButton, HeldKeyWhilePopup::ReleaseSwallowed)
           || KeyBoardBase::eventFilter(watched, event);
}

void SpainKeyboard::handleSymbolClick()
{
    switchSymbolPage(ui->shiftButton, ui->symbolButton);
}

void SpainKeyboard::handleCapsClicked()
{
    switchShiftPage(ui->shiftButton, MorePageIcon::Back);
}

void SpainKeyboard::showKeyBoard(bool useSymbol)
{
    showLetterPage(ui->shiftButton, ui->symbolButton, useSymbol);
}

void SpainKeyboard::showEvent(QShowEvent* event)
{
    showKeyBoard(m_bUseSymbol);
    KeyBoardBase::showEvent(event);
}
