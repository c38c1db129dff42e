/*
 * Drives an Arabic layout on the Russian form with three pages, letters, symbols and more symbols,
 * each a table of four rows filled by initKeyBoardString. m_symbol and m_more choose the page, and
 * the handlers here leave at most one of them set. After a page change updateLayout runs first,
 * then updateExtraButtons labels the comma and period keys from the last row and shows or hides
 * the added key. Events of the keys pass through eventFilter, which looks for long presses before
 * the base sees them.
 */
#include "Keyboard/Code/arabickeyboard.h"

#include "Keyboard/Code/russiankeyboard.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLocale>

namespace {

// Cuts a string into one entry per QChar, so a key that needs two characters has to be put in
// afterwards by index, as the rows below do.
QStringList split(const QString& labels)
{
    QStringList out;
    for (const QChar c : labels)
        out << QString(c);
    return out;
}

const QString kLamAlef = QStringLiteral("\u0644\u0627");

} // namespace

ArabicKeyBoard::ArabicKeyBoard(QWidget* parent) : KeyBoardBase(parent), ui(new Ui_RussianKeyBoard)
{
    ui->setupUi(this);
    if (auto* row3 = findChild<QHBoxLayout*>(QStringLiteral("horizontalLayout_4"))) {
        m_extraKey = new QPushButton(this);
        m_extraKey->setObjectName(QStringLiteral("letterButton_row3_10"));
        // Both added keys grow with their rows like the form's keys.
        m_extraKey->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        m_extraKey->setMinimumSize(55, 60);
        m_extraKey->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m_extraKey->setFocusPolicy(Qt::NoFocus);
        row3->insertWidget(9, m_extraKey);
    }
    if (auto* bottom = findChild<QHBoxLayout*>(QStringLiteral("horizontalLayout_5"))) {
        m_switchKey = new QPushButton(this);
        m_switchKey->setObjectName(QStringLiteral("pushButton_switch"));
        m_switchKey->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        m_switchKey->setMinimumSize(80, 60);
        m_switchKey->setMaximumSize(120, QWIDGETSIZE_MAX);
        m_switchKey->setText(QStringLiteral("EN"));
        bottom->insertWidget(3, m_switchKey);
    }
    setLocale(QLocale(QLocale::Arabic));
    // Arabic letters read better in normal weight.
    ui->frame->setStyleSheet(ui->frame->styleSheet() + QStringLiteral("\nQPushButton{font-weight:normal;}"));
    ui->shiftButton->setText(QString());
    m_shift = false;
    m_symbol = false;
    m_more = false;
    m_pressedKey = nullptr;
    // Comes after the two added keys are made, because initButtons reads m_switchKey. The page
    // tables must be filled before updateExtraButtons can label anything.
    initKeyboardComponents();
    updateExtraButtons();
}

ArabicKeyBoard::~ArabicKeyBoard()
{
    // The form object holds only pointers; the widgets it set up are children of this keyboard and
    // go with it.
    delete ui;
}

void ArabicKeyBoard::initKeyBoardString()
{
    const QStringList digits = split(QStringLiteral("1234567890"));
    // The hyphen only holds place 6, which the next line overwrites. The row must keep its 12
    // entries: updateExtraButtons shows the added key only for more than 11.
    QStringList letters3 = split(QStringLiteral("\u0630\u0637\u0626\u0621\u0624\u0631-\u0649\u0629\u0648\u0632\u0638"));
    letters3[6] = kLamAlef; // one key, two characters
    m_letters = {
        digits,
        split(QStringLiteral("\u0636\u0635\u062B\u0642\u0641\u063A\u0639\u0647\u062E\u062D\u062C")),
        split(QStringLiteral("\u062F\u0634\u0633\u064A\u0628\u0644\u0627\u062A\u0646\u0645\u0643")),
        letters3,
    };
    QStringList symbols2 = split(QStringLiteral("#$%&*=+/\\~\u00A3"));
    // A button takes a single ampersand as a shortcut mark, so the label doubles it to show one.
    symbols2[3] = QStringLiteral("&&");
    m_symbols = {
        digits,
        split(QStringLiteral("\u060C.-_\u00B7'\"()@\u061F")),
        symbols2,
        split(QStringLiteral("\u00AB\u00BB{}[]<>:;!")),
    };
    m_moreSymbols = {
        digits,
        split(QStringLiteral("\u20AC\u00A3\u00A5\uFDFC\u00A2\u20B9\u00B0\u00B1\u00A9\u00AE\u2122")),
        split(QStringLiteral("\u0640\u066A\u2605\u2606\u2194\u2195\u00A7\u2260\u2248\u2264\u2265")),
        split(QStringLiteral("\u221E\u2190\u2192\u2191\u2193\u2026|^_,.")),
    };
    m_accentMap.clear();
    // The first letter row gives the Arabic-Indic digits in keyboard order.
    const QStringList row1 = m_letters.at(1);
    // Ten digits meet eleven letters, so the last letter of the row gets none. The loop is bounded
    // by the digits, which means the letter row must never become shorter than ten.
    const QStringList indic = split(QStringLiteral("\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669\u0660"));
    for (int i = 0; i < indic.size(); ++i)
        m_accentMap.insert(row1.at(i), {indic.at(i)});
    // This key and the next already hold a digit from the loop, so they are extended; an insert
    // would replace the digit. U+0641 at place 4 ends up with U+0665, then U+06A4, and U+0647 at
    // place 7 with U+0629, then U+0668.
    m_accentMap[QStringLiteral("\u0641")] << QStringLiteral("\u06A4");
    m_accentMap[QStringLiteral("\u0647")].prepend(QStringLiteral("\u0629"));
    m_accentMap.insert(QStringLiteral("\u062F"), {QStringLiteral("\u0630")});
    m_accentMap.insert(QStringLiteral("\u064A"), {QStringLiteral("\u0626"), QStringLiteral("\u0649")});
    m_accentMap.insert(QStringLiteral("\u0628"), {QStringLiteral("\u067E")});
    m_accentMap.insert(QStringLiteral("\u0644"), {kLamAlef, QStringLiteral("\u0644\u0622"), QStringLiteral("\u0644\u0623"),
                                                  QStringLiteral("\u0644\u0625")});
    m_accentMap.insert(QStringLiteral("\u0627"), split(QStringLiteral("\u0622\u0623\u0625\u0621")));
    m_accentMap.insert(QStringLiteral("\u0629"), {QStringLiteral("\u0647")});
    m_accentMap.insert(QStringLiteral("\u0648"), {QStringLiteral("\u0624")});
}

void ArabicKeyBoard::initButtons()
{
    wireFormKeys({ui->shiftButton, ui->symbolButton, ui->closeButton, ui->backspaceButton, ui->spaceButton, m_switchKey},
                 true);
    connect(ui->shiftButton, &QPushButton::clicked, this, &ArabicKeyBoard::handleModeButtonClicked);
    connect(ui->symbolButton, &QPushButton::clicked, this, &ArabicKeyBoard::handleSymbolClick);
    if (m_switchKey)
        connect(m_switchKey, &QPushButton::clicked, this, &ArabicKeyBoard::onSwitchButtonClicked);
}

void ArabicKeyBoard::initAccentSelector()
{
    buildAccentPopup(4, 3);
    m_accentPopup->setStyleSheet(QStringLiteral(
        "QWidget{background-color:#550000;border-radius:5px;}"
        "QPushButton{color:white;font-weight:normal;font-size:20px;border-radius:5px;background-color:#BE3731;}"
        "QPushButton:pressed{background-color:#E0E0E0;border-style:inset;padding-top:5px;padding-left:5px;}"));
}

void ArabicKeyBoard::showAccentSelector(QPushButton* key, const QStringList& accents)
{
    // toUpper is the identity here, so the variants show as they are.
    showAccentPopup(key, accents, AccentCase::Shifted);
}

QString ArabicKeyBoard::toUpper(const QString& text) const
{
    return text;
}

bool ArabicKeyBoard::eventFilter(QObject* watched, QEvent* event)
{
    // The switch key is kept out of the long-press filter and goes straight to the base. A true
    // result ends the event here, so neither the base filter nor the key itself sees it.
    if (watched != m_switchKey
        && filterLongPress(watched, event, ui->shiftButton, ui->symbolButton, HeldKeyWhilePopup::DrawnReleased))
        return true;
    return KeyBoardBase::eventFilter(watched, event);
}

void ArabicKeyBoard::updateExtraButtons()
{
    const QVector<QStringList>& page = m_more ? m_moreSymbols : (m_symbol ? m_symbols : m_letters);
    // Index 3 needs four rows; with a shorter table the labels stay as they are.
    if (page.size() <= 3)
        return;
    const QStringList& row = page.at(3);
    const int n = row.size();
    // The letters row has 12 entries, so the added key shows and entries 10 and 11 go on the comma
    // and period keys. Both symbol rows have 11, so it hides and entries 9 and 10 go there, a
    // semicolon and an exclamation mark on the first symbol page.
    if (m_extraKey)
        m_extraKey->setVisible(n > 11);
    if (n >= 2) {
        ui->letterButton_comma->setText(row.at(n - 2));
        ui->letterButton_perio->setText(row.at(n - 1));
    }
}

void ArabicKeyBoard::handleSymbolClick()
{
    voice_clicked();
    // Either symbol page leads straight back to the letters, where the shift key has nothing to
    // flip and is hidden.
    if (m_symbol || m_more) {
        m_symbol = false;
        m_more = false;
        ui->shiftButton->hide();
        ui->symbolButton->setText(QStringLiteral("+#="));
    } else {
        m_symbol = true;
        m_more = false;
        ui->shiftButton->show();
        flushMoreBtnIcon(ui->shiftButton);
        ui->symbolButton->setText(QStringLiteral("\u062D\u0631\u0648\u0641"));
    }
    updateLayout();
    updateExtraButtons();
}

// Sets both flags in each branch so that exactly one symbol page stays chosen. With neither flag
// set no branch applies and the letters are simply laid out again.
void ArabicKeyBoard::handleModeButtonClicked()
{
    voice_clicked();
    if (m_more) {
        m_more = false;
        m_symbol = true;
        flushMoreBtnIcon(ui->shiftButton);
    } else if (m_symbol) {
        m_symbol = false;
        m_more = true;
        flushBackBtnIcon(ui->shiftButton);
    }
    updateLayout();
    updateExtraButtons();
}

void ArabicKeyBoard::showKeyBoard(bool useSymbol)
{
    m_shift = false;
    m_symbol = false;
    m_more = false;
    ui->shiftButton->hide();
    ui->symbolButton->setText(QStringLiteral("+#="));
    // The argument decides only whether the symbol key can be pressed; the base is given true
    // whatever came in.
    ui->symbolButton->setEnabled(useSymbol);
    // The base's own reset, not this override.
    KeyBoardBase::showKeyBoard(true);
    updateExtraButtons();
}

void ArabicKeyBoard::showEvent(QShowEvent* event)
{
    // Each showing starts on the letters page, whatever page was open when the keyboard was
    // hidden.
    showKeyBoard(m_bUseSymbol);
    KeyBoardBase::showEvent(event);
}

void ArabicKeyBoard::onSwitchButtonClicked()
{
    emit sigSwitchKb();
}
