/*
 * Supplies the Italian rows, accent lists and popup size to the machinery of KeyBoardBase and the
 * shared Latin form. The constructor builds the form first; initKeyboardComponents() then runs the
 * three init overrides and writes the captions onto the keys. Shift, symbol, long press and
 * showing are handed to the base with this form's keys and the variants chosen here.
 */
#include "Keyboard/Code/italiankeyboard.h"

using LatinPages::labels;
using LatinPages::page;

void Ui_ItalianKeyBoard::setupUi(QWidget* keyboard)
{
    LatinFormSpec spec;
    spec.formName = "ItalianKeyBoard";
    spec.outerSpacing = 10;
    spec.row1 = QStringLiteral("qwertyuiop\u00E8");
    spec.row2 = QStringLiteral("asdfghjkl\u00E0");
    spec.row3 = QStringLiteral("zxcvbnm\u00F2\u00F9");
    spec.row2MinWidth = 65;
    spec.spaceMaxWidth = 1111111;
    Ui_LatinKeyBoard::setupUi(keyboard, spec);
}

ItalianKeyBoard::ItalianKeyBoard(QWidget* parent) : KeyBoardBase(parent), ui(new Ui_ItalianKeyBoard)
{
    ui->setupUi(this);
    m_shift = false;
    m_symbol = false;
    m_pressedKey = nullptr;
    initKeyboardComponents();
}

ItalianKeyBoard::~ItalianKeyBoard()
{
    delete ui;
}

void ItalianKeyBoard::initKeyBoardString()
{
    // The third row is two characters longer than spec.row3, for the comma and the full stop.
    m_letters = page(QStringLiteral("qwertyuiop\u00E8"), QStringLiteral("asdfghjkl\u00E0"),
                     QStringLiteral("zxcvbnm\u00F2\u00F9,."));
    m_symbols = LatinPages::symbols(QChar(0x00AB), QChar(0x00BB));
    m_moreSymbols = LatinPages::moreSymbols(QChar(0x03BE));
    m_accentMap.clear();
    m_accentMap.insert(QStringLiteral("a"), labels(QStringLiteral("\u00E0")));
    m_accentMap.insert(QStringLiteral("e"), labels(QStringLiteral("\u00E9\u00E8")));
    m_accentMap.insert(QStringLiteral("i"), labels(QStringLiteral("\u00ED\u00EC")));
    m_accentMap.insert(QStringLiteral("o"), labels(QStringLiteral("\u00F3\u00F2")));
    m_accentMap.insert(QStringLiteral("u"), labels(QStringLiteral("\u00FA\u00F9")));
}

void ItalianKeyBoard::initButtons()
{
    // The true puts this object's event filter on the keys, which the long press needs. Shift and
    // symbol are connected here because wireFormKeys() leaves them to the keyboard.
    wireFormKeys({ui->shiftButton, ui->symbolButton, ui->closeButton, ui->backspaceButton, ui->spaceButton}, true);
    connect(ui->shiftButton, &QPushButton::clicked, this, &ItalianKeyBoard::handleCapsClicked);
    connect(ui->symbolButton, &QPushButton::clicked, this, &ItalianKeyBoard::handleSymbolClick);
}

void ItalianKeyBoard::initAccentSelector()
{
    // Eight buttons are more than the lists above use; showAccentPopup() hides the spare ones.
    buildAccentPopup(8, 3);
}

void ItalianKeyBoard::showAccentSelector(QPushButton* key, const QStringList& accents)
{
    showAccentPopup(key, accents, AccentCase::Shifted);
}

bool ItalianKeyBoard::eventFilter(QObject* watched, QEvent* event)
{
    return filterLongPress(watched, event, ui->shiftButton, ui->symbolButton, HeldKeyWhilePopup::ReleaseSwallowed)
           || KeyBoardBase::eventFilter(watched, event);
}

void ItalianKeyBoard::handleSymbolClick()
{
    switchSymbolPage(ui->shiftButton, ui->symbolButton);
}

void ItalianKeyBoard::handleCapsClicked()
{
    switchShiftPage(ui->shiftButton, MorePageIcon::Back);
}

void ItalianKeyBoard::showKeyBoard(bool useSymbol)
{
    showLetterPage(ui->shiftButton, ui->symbolButton, useSymbol);
}

void ItalianKeyBoard::showEvent(QShowEvent* event)
{
    // Each showing starts again on the lower-case letters, whatever page was left open.
    showKeyBoard(m_bUseSymbol);
    KeyBoardBase::showEvent(event);
}
