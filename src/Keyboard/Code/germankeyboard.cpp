/*
 * Provides the German QWERTY keyboard by describing its rows to a shared Latin form instead of
 * building each key here. The caption pages come from shared helpers as well, and must list the
 * letters in the same order as the form. Events of held keys go through the inherited long-press
 * filter, which works with the accent map and popup set up here.
 */
#include "Keyboard/Code/germankeyboard.h"

using LatinPages::labels;
using LatinPages::page;

void Ui_GermanKeyBoard::setupUi(QWidget* keyboard)
{
    LatinFormSpec spec;
    spec.formName = "GermanKeyBoard";
    spec.outerSpacing = 10;
    spec.row1 = QStringLiteral("qwertyuiop\u00FC");
    spec.row2 = QStringLiteral("asdfghjkl\u00F6");
    spec.row3 = QStringLiteral("zxcvbnm\u00E4\u00DF");
    spec.digitMaxWidth = 111111;
    spec.spaceMaxWidth = 1111111;
    // The qualified name is required: this class's one-argument setupUi hides the two-argument one
    // of the base.
    Ui_LatinKeyBoard::setupUi(keyboard, spec);
}

GermanKeyBoard::GermanKeyBoard(QWidget* parent) : KeyBoardBase(parent), ui(new Ui_GermanKeyBoard)
{
    ui->setupUi(this);
    m_shift = false;
    m_symbol = false;
    m_pressedKey = nullptr;
    initKeyboardComponents();
}

GermanKeyBoard::~GermanKeyBoard()
{
    delete ui;
}

void GermanKeyBoard::initKeyBoardString()
{
    // Repeats the letters given to the form, 11, 10 and 9 of them, and adds ",." to the third row.
    m_letters = page(QStringLiteral("qwertyuiop\u00FC"), QStringLiteral("asdfghjkl\u00F6"),
                     QStringLiteral("zxcvbnm\u00E4\u00DF,."));
    // German quotation marks open the third row.
    m_symbols = LatinPages::symbols(QChar(0x201E), QChar(0x201C));
    m_moreSymbols = LatinPages::moreSymbols(QChar(0x03BE));
    // Cleared first so that refilling starts empty. Each of the four letters offers a single
    // variant, well within the eight popup buttons.
    m_accentMap.clear();
    m_accentMap.insert(QStringLiteral("a"), labels(QStringLiteral("\u00E4")));
    m_accentMap.insert(QStringLiteral("u"), labels(QStringLiteral("\u00FC")));
    m_accentMap.insert(QStringLiteral("o"), labels(QStringLiteral("\u00F6")));
    m_accentMap.insert(QStringLiteral("c"), labels(QStringLiteral("\u00E7")));
}

void GermanKeyBoard::initButtons()
{
    wireFormKeys({ui->shiftButton, ui->symbolButton, ui->closeButton, ui->backspaceButton, ui->spaceButton}, true);
    connect(ui->shiftButton, &QPushButton::clicked, this, &GermanKeyBoard::handleCapsClicked);
    connect(ui->symbolButton, &QPushButton::clicked, this, &GermanKeyBoard::handleSymbolClick);
}

void GermanKeyBoard::initAccentSelector()
{
    buildAccentPopup(8, 3);
}

void GermanKeyBoard::showAccentSelector(QPushButton* key, const QStringList& accents)
{
    // Plain shifting suits these lists: ä, ü, ö and ç each have a single upper-case letter.
    showAccentPopup(key, accents, AccentCase::Shifted);
}

bool GermanKeyBoard::eventFilter(QObject* watched, QEvent* event)
{
    // The base filter is asked only when the long-press filter returns false; true from either one
    // withholds the event from the key.
    return filterLongPress(watched, event, ui->shiftButton, ui->symbolButton, HeldKeyWhilePopup::ReleaseSwallowed)
           || KeyBoardBase::eventFilter(watched, event);
}

void GermanKeyBoard::handleSymbolClick()
{
    switchSymbolPage(ui->shiftButton, ui->symbolButton);
}

void GermanKeyBoard::handleCapsClicked()
{
    switchShiftPage(ui->shiftButton, MorePageIcon::Back);
}

void GermanKeyBoard::showKeyBoard(bool useSymbol)
{
    showLetterPage(ui->shiftButton, ui->symbolButton, useSymbol);
}

void GermanKeyBoard::showEvent(QShowEvent* event)
{
    // The page is chosen again from m_bUseSymbol on every show.
    showKeyBoard(m_bUseSymbol);
    KeyBoardBase::showEvent(event);
}
