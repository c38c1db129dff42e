/*
 * Sets up the Turkish keyboard on the shared Latin form, with its own letter rows, accents and
 * upper-casing. The page, popup and long-press work is left to the helpers of KeyBoardBase, which
 * get the form's shift and symbol keys. toUpper() is overridden because Turkish has two separate
 * letters, dotted and dotless i, each with its own capital.
 */
#include "Keyboard/Code/turkishkeyboard.h"

using LatinPages::labels;
using LatinPages::page;

void Ui_TurkishKeyBoard::setupUi(QWidget* keyboard)
{
    LatinFormSpec spec;
    spec.formName = "TurkishKeyBoard";
    Ui_LatinKeyBoard::setupUi(keyboard, spec);
}

TurkishKeyBoard::TurkishKeyBoard(QWidget* parent) : KeyBoardBase(parent), ui(new Ui_TurkishKeyBoard)
{
    // Must precede initKeyboardComponents(), as initButtons() uses the keys created here.
    ui->setupUi(this);
    m_shift = false;
    m_symbol = false;
    m_pressedKey = nullptr;
    initKeyboardComponents();
}

TurkishKeyBoard::~TurkishKeyBoard()
{
    delete ui;
}

void TurkishKeyBoard::initKeyBoardString()
{
    // The dotless ı stands in the first row between u and o, the dotted i at the end of the
    // second.
    m_letters = page(QStringLiteral("qwertyu\u0131op\u011F"), QStringLiteral("asdfghjkli"),
                     QStringLiteral("zxcvbnm\u015F\u00DF,."));
    m_symbols = LatinPages::symbols(QChar(0x201E), QChar(0x201C));
    m_moreSymbols = LatinPages::moreSymbols(QChar(0x00E6));
    m_accentMap.clear();
    // ü, ö and ç have no key in m_letters and are typed through these lists; ğ has a key as well.
    m_accentMap.insert(QStringLiteral("u"), labels(QStringLiteral("\u00FC")));
    m_accentMap.insert(QStringLiteral("o"), labels(QStringLiteral("\u00F6")));
    m_accentMap.insert(QStringLiteral("g"), labels(QStringLiteral("\u011F")));
    m_accentMap.insert(QStringLiteral("c"), labels(QStringLiteral("\u00E7")));
}

void TurkishKeyBoard::initButtons()
{
    wireFormKeys({ui->shiftButton, ui->symbolButton, ui->closeButton, ui->backspaceButton, ui->spaceButton}, true);
    connect(ui->shiftButton, &QPushButton::clicked, this, &TurkishKeyBoard::handleCapsClicked);
    connect(ui->symbolButton, &QPushButton::clicked, this, &TurkishKeyBoard::handleSymbolClick);
}

void TurkishKeyBoard::initAccentSelector()
{
    buildAccentPopup(8, 3);
}

void TurkishKeyBoard::showAccentSelector(QPushButton* key, const QStringList& accents)
{
    showAccentPopup(key, accents, AccentCase::Shifted);
}

bool TurkishKeyBoard::eventFilter(QObject* watched, QEvent* event)
{
    // An event taken by filterLongPress() does not reach the base filter.
    return filterLongPress(watched, event, ui->shiftButton, ui->symbolButton, HeldKeyWhilePopup::ReleaseSwallowed)
           || KeyBoardBase::eventFilter(watched, event);
}

void TurkishKeyBoard::handleSymbolClick()
{
    switchSymbolPage(ui->shiftButton, ui->symbolButton);
}

void TurkishKeyBoard::handleCapsClicked()
{
    switchShiftPage(ui->shiftButton, MorePageIcon::Back);
}

void TurkishKeyBoard::showKeyBoard(bool useSymbol)
{
    showLetterPage(ui->shiftButton, ui->symbolButton, useSymbol);
}

void TurkishKeyBoard::showEvent(QShowEvent* event)
{
    // Goes back to the starting page each time the keyboard appears.
    showKeyBoard(m_bUseSymbol);
    KeyBoardBase::showEvent(event);
}

QString TurkishKeyBoard::toUpper(const QString& text) const
{
    // Locale-free upper-casing would give I for both i and ı; ß still
    // becomes SS.
    QString out;
    // Works one character at a time so that the two special cases can stand beside the ordinary
    // rule: "i" gives İ, "ı" gives I, and "ğ" falls through to Ğ. Capitals pass unchanged.
    for (const QChar c : text) {
        if (c == QLatin1Char('i'))
            out += QChar(0x0130);
        else if (c == QChar(0x0131))
            out += QLatin1Char('I');
        else
            out += QString(c).toUpper();
    }
    // Can be longer than the input, as one ß turns into two letters; empty text gives an empty
    // result.
    return out;
}
