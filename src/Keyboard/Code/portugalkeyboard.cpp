/*
 * Sets up the Portuguese keyboard as a thin layer over the shared Latin form and KeyBoardBase. The
 * form gives the keys, initKeyBoardString() the labels of the letter and symbol pages and the
 * accents, and the remaining overrides pass the form's shift and symbol keys to the base helpers
 * that switch pages and handle long presses. The row strings of the form and of the letters page
 * are written out separately and have to agree.
 */
#include "Keyboard/Code/portugalkeyboard.h"

using LatinPages::labels;
using LatinPages::page;

void Ui_PortugalKeyBoard::setupUi(QWidget* keyboard)
{
    LatinFormSpec spec;
    spec.formName = "PortugalKeyBoard";
    spec.outerSpacing = 10;
    spec.row1 = QStringLiteral("qwertyuiop\u00E7");
    spec.row2 = QStringLiteral("asdfghjkl\u00E1");
    spec.row3 = QStringLiteral("zxcvbnm\u00E9,");
    spec.row2MinWidth = 65;
    // The field names do not match the captions: the comma key shows a period and the period key a
    // double quote. With the nine characters of row3 they make the eleven labels of the third row
    // in initKeyBoardString().
    spec.comma = QStringLiteral(".");
    spec.period = QStringLiteral("\"");
    Ui_LatinKeyBoard::setupUi(keyboard, spec);
}

PortugalKeyBoard::PortugalKeyBoard(QWidget* parent) : KeyBoardBase(parent), ui(new Ui_PortugalKeyBoard)
{
    // The form comes first, since initButtons() reads the key pointers it fills.
    ui->setupUi(this);
    m_shift = false;
    m_symbol = false;
    m_pressedKey = nullptr;
    initKeyboardComponents();
}

PortugalKeyBoard::~PortugalKeyBoard()
{
    delete ui;
}

void PortugalKeyBoard::initKeyBoardString()
{
    m_letters = page(QStringLiteral("qwertyuiop\u00E7"), QStringLiteral("asdfghjkl\u00E1"),
                     QStringLiteral("zxcvbnm\u00E9,.\""));
    m_symbols = LatinPages::symbols(QChar(0x00AB), QChar(0x00BB));
    m_moreSymbols = LatinPages::moreSymbols(QChar(0x03BE));
    m_accentMap.clear();
    // Eight entries, like the list for "o"; these two are the longest and match the 8 given to
    // buildAccentPopup().
    m_accentMap.insert(QStringLiteral("a"), labels(QStringLiteral("\u00E1\u00E3\u00E2\u00E0\u00E4\u00AA\u00E6\u00E5")));
    m_accentMap.insert(QStringLiteral("e"), labels(QStringLiteral("\u00E9\u00EA\u00E8\u00EB")));
    m_accentMap.insert(QStringLiteral("i"), labels(QStringLiteral("\u00EF\u00EC\u00EE\u00ED")));
    m_accentMap.insert(QStringLiteral("o"), labels(QStringLiteral("\u00F3\u00F5\u00F4\u00F2\u00F6\u00BA\u0153\u00F8")));
    m_accentMap.insert(QStringLiteral("u"), labels(QStringLiteral("\u00FA\u00FB\u00F9\u00FC")));
    m_accentMap.insert(QStringLiteral("y"), labels(QStringLiteral("\u00FD\u00FF")));
    m_accentMap.insert(QStringLiteral("n"), labels(QStringLiteral("\u00F1")));
    m_accentMap.insert(QStringLiteral("c"), labels(QStringLiteral("\u00A2\u00E7\u00A9")));
    m_accentMap.insert(QStringLiteral("s"), labels(QStringLiteral("\u00A7")));
    m_accentMap.insert(QStringLiteral("m"), labels(QStringLiteral("\u00B5")));
}

void PortugalKeyBoard::initButtons()
{
    wireFormKeys({ui->shiftButton, ui->symbolButton, ui->closeButton, ui->backspaceButton, ui->spaceButton}, true);
    connect(ui->shiftButton, &QPushButton::clicked, this, &PortugalKeyBoard::handleCapsClicked);
    connect(ui->symbolButton, &QPushButton::clicked, this, &PortugalKeyBoard::handleSymbolClick);
}

void PortugalKeyBoard::initAccentSelector()
{
    buildAccentPopup(8, 3);
}

void PortugalKeyBoard::showAccentSelector(QPushButton* key, const QStringList& accents)
{
    // The list for "m" holds the micro sign, whose Unicode upper case is the Greek capital Mu, a
    // different character.
    showAccentPopup(key, accents, AccentCase::MicroSignStays);
}

// When filterLongPress() returns true the event stops here and the base filter does not see it.
bool PortugalKeyBoard::eventFilter(QObject* watched, QEvent* event)
{
    // While the popup is open the held key stays drawn released.
    return filterLongPress(watched, event, ui->shiftButton, ui->symbolButton, HeldKeyWhilePopup::DrawnReleased)
           || KeyBoardBase::eventFilter(watched, event);
}

void PortugalKeyBoard::handleSymbolClick()
{
    switchSymbolPage(ui->shiftButton, ui->symbolButton);
}

void PortugalKeyBoard::handleCapsClicked()
{
    switchShiftPage(ui->shiftButton, MorePageIcon::Back);
}

void PortugalKeyBoard::showKeyBoard(bool useSymbol)
{
    showLetterPage(ui->shiftButton, ui->symbolButton, useSymbol);
}

void PortugalKeyBoard::showEvent(QShowEvent* event)
{
    // Runs on every show, so the page left open at the last hide does not come back.
    showKeyBoard(m_bUseSymbol);
    KeyBoardBase::showEvent(event);
}
