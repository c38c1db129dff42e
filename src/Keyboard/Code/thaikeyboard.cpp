/*
 * Builds the Thai form and runs it with a shift layer taken from a table instead of upper-casing.
 * kLetters feeds the key captions, the letters page and, paired with kShifted, the map behind
 * toUpper(), so one edit there reaches all three. The symbol pages follow the same row lengths of
 * 12, 12, 12 and 10. Clicks on shift and symbol go to the helpers of KeyBoardBase, and the switch
 * key only emits sigSwitchKb().
 */
#include "Keyboard/Code/thaikeyboard.h"

#include "Keyboard/Code/keyboardforms.h"

#include <QEvent>
#include <QFrame>
#include <QHash>
#include <QHBoxLayout>
#include <QVBoxLayout>

using KeyboardForm::key;

namespace {

// Splits by UTF-16 unit, so a Thai vowel or tone mark that would join the letter before it still
// becomes a label of its own.
QStringList split(const QString& labels)
{
    QStringList out;
    for (const QChar c : labels)
        out << QString(c);
    return out;
}

// The letters page, a row to a string of single characters, and under it
// the shifted layer key for key ("\u0E48" and "\u0E37" shift to themselves).
const char16_t* const kLetters[4] = {
    u"\u0E45/-\u0E20\u0E16\u0E38\u0E36\u0E04\u0E15\u0E08\u0E02\u0E0A",
    u"\u0E46\u0E44\u0E33\u0E1E\u0E30\u0E31\u0E35\u0E23\u0E19\u0E22\u0E1A\u0E25",
    u"\u0E1F\u0E2B\u0E01\u0E14\u0E40\u0E49\u0E48\u0E32\u0E2A\u0E27\u0E07\u0E03",
    u"\u0E1C\u0E1B\u0E41\u0E2D\u0E34\u0E37\u0E17\u0E21\u0E43\u0E1D",
};
// Each row must be at least as long as its row in kLetters, because shiftMap() indexes both with
// the same column.
const char16_t* const kShifted[4] = {
    u"+\u0E51\u0E52\u0E53\u0E54\u0E39\u0E3F\u0E55\u0E56\u0E57\u0E58\u0E59",
    u"\u0E50\"\u0E0E\u0E11\u0E18\u0E4D\u0E4A\u0E13\u0E2F\u0E0D\u0E10,",
    u"\u0E24\u0E06\u0E0F\u0E42\u0E11\u0E47\u0E48\u0E29\u0E28\u0E0B.\u0E05",
    u"()\u0E09\u0E2E\u0E3A\u0E37?\u0E12\u0E2C\u0E26",
};

// Built on the first call and kept for the life of the program. The map goes one way, from plain
// to shifted.
const QHash<QString, QString>& shiftMap()
{
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m;
        for (int r = 0; r < 4; ++r) {
            const QStringList from = split(QString::fromUtf16(kLetters[r]));
            const QStringList to = split(QString::fromUtf16(kShifted[r]));
            // Pairs by position: in row 0, column 0 maps U+0E45 to "+" and column 1 maps "/" to
            // U+0E51.
            for (int c = 0; c < from.size(); ++c)
                m.insert(from.at(c), to.at(c));
        }
        return m;
    }();
    return map;
}

} // namespace

void Ui_ThaiKeyBoard::setupUi(QWidget* keyboard)
{
    const KeyboardForm::Shell shell = KeyboardForm::shell(
        keyboard, {"ThaiKeyBoard", 850, KeyboardForm::blueWindowStyle(), "verticalLayout_2", 10, "verticalLayout"});
    verticalLayout_2 = shell.outer;
    frame = shell.frame;
    QVBoxLayout* rows = shell.rows;

    QHBoxLayout* letterRows[4] = {KeyboardForm::row("horizontalLayout"), KeyboardForm::row("horizontalLayout_2"),
                                  KeyboardForm::row("horizontalLayout_3"), KeyboardForm::row("horizontalLayout_4")};
    QHBoxLayout* bottom = KeyboardForm::row("horizontalLayout_5");

    // No digit row: the Kedmanee layer has four letter rows.
    for (int r = 0; r < 4; ++r) {
        // Object names count rows from 0 but columns from 1, so the first key is
        // letterButton_row0_1 and the last letterButton_row3_10.
        const QStringList labels = split(QString::fromUtf16(kLetters[r]));
        for (int c = 0; c < labels.size(); ++c)
            key(frame, letterRows[r], QStringLiteral("letterButton_row%1_%2").arg(r).arg(c + 1), labels.at(c), 60, 60);
    }
    // Twice the width of a letter key: ten letters of 60 and this 120 make 720, the same as the
    // twelve keys of 60 in the rows above.
    backspaceButton = key(frame, letterRows[3], QStringLiteral("backspaceButton"), QString(), 120, 60);
    backspaceButton->setStyleSheet(QStringLiteral("image: url(:/Image/backspace.png);"));

    shiftButton = key(frame, bottom, QStringLiteral("shiftButton"), QStringLiteral("Shift"), 80, 60, 120);
    shiftButton->setStyleSheet(QString());
    symbolButton = key(frame, bottom, QStringLiteral("symbolButton"), QStringLiteral("123+#"), 80, 60, 120);
    // The object name is half of a contract: on_pushButton_switch_clicked() is found through it.
    pushButton_switch = key(frame, bottom, QStringLiteral("pushButton_switch"), QStringLiteral("EN"), 120, 60, 120);
    spaceButton = key(frame, bottom, QStringLiteral("spaceButton"), QString(), 48, 60);
    closeButton = key(frame, bottom, QStringLiteral("closeButton"), QStringLiteral("OK"), 80, 60, 120);

    for (QHBoxLayout* row : letterRows)
        rows->addLayout(row);
    rows->addLayout(bottom);

    // Has to come after the keys are created and named. If the switch key or its slot is renamed
    // alone, the code still compiles but the key stops working.
    QMetaObject::connectSlotsByName(keyboard);
}

ThaiKeyBoard::ThaiKeyBoard(QWidget* parent) : KeyBoardBase(parent), ui(new Ui_ThaiKeyBoard)
{
    ui->setupUi(this);
    m_shift = false;
    m_symbol = false;
    m_pressedKey = nullptr;
    initKeyboardComponents();
}

ThaiKeyBoard::~ThaiKeyBoard()
{
    delete ui;
}

void ThaiKeyBoard::initKeyBoardString()
{
    m_letters.clear();
    for (const char16_t* row : kLetters)
        m_letters << split(QString::fromUtf16(row));
    QStringList symbols1 = split(QStringLiteral("!@#$\u20AC%&*()~-"));
    // Doubled because a button reads a single ampersand as a shortcut mark; it is the seventh
    // character, index 6.
    symbols1[6] = QStringLiteral("&&");
    m_symbols = {
        split(QStringLiteral("1234567890\u0E3F\u0E50")),
        symbols1,
        split(QStringLiteral("+-=/\\|;:?\u00A7?,")),
        split(QStringLiteral("\u201E\u201C'\"<>[]_.")),
    };
    m_moreSymbols = {
        split(QStringLiteral("1234567890-_")),
        split(QStringLiteral("%?<>/\u00A6^\u02C7\u2039\u203A\u00A2\u00B6")),
        split(QStringLiteral("\u00AB\u00BB\u00A1\u00BF\uFE4F\uFE4B\u00AF\uFE4D\uFE49\u03BE\u00B0\u2206")),
        split(QStringLiteral("\u20AC\uFFE5\u00A3\uFFE1\u03B8\u03C8\u03B1\u00E6\u2103\u2109")),
    };
    // With no entries here there is nothing to offer on a long press, which is why
    // showAccentSelector() can be empty.
    m_accentMap.clear();
}

void ThaiKeyBoard::initButtons()
{
    // The switch key types nothing through the common click handler; its
    // own slot was tied to it by name when the form was built.
    wireFormKeys({ui->shiftButton, ui->symbolButton, ui->closeButton, ui->backspaceButton, ui->spaceButton}, true);
    connect(ui->shiftButton, &QPushButton::clicked, this, &ThaiKeyBoard::handleCapsClicked);
    connect(ui->symbolButton, &QPushButton::clicked, this, &ThaiKeyBoard::handleSymbolClick);
}

void ThaiKeyBoard::initAccentSelector()
{
    // The long-press parts without a single accent: a held key opens nothing.
    buildAccentPopup(0, 0);
}

void ThaiKeyBoard::showAccentSelector(QPushButton*, const QStringList&)
{
}

// Looks up the whole text, not its characters, so "&&" or a digit comes back unchanged. Shifting
// twice gives the same result as shifting once, since the only shifted characters that are also
// keys of the map lead to themselves.
QString ThaiKeyBoard::toUpper(const QString& text) const
{
    return shiftMap().value(text, text);
}

bool ThaiKeyBoard::eventFilter(QObject* watched, QEvent* event)
{
    if (filterLongPress(watched, event, ui->shiftButton, ui->symbolButton, HeldKeyWhilePopup::ReleaseSwallowed))
        return true;
    return KeyBoardBase::eventFilter(watched, event);
}

void ThaiKeyBoard::on_pushButton_switch_clicked()
{
    emit sigSwitchKb();
}

void ThaiKeyBoard::handleSymbolClick()
{
    // Goes first, since the caption below is chosen from m_symbol as it stands after the switch.
    switchSymbolPage(ui->shiftButton, ui->symbolButton);
    // The symbol key names the page it leads to.
    ui->symbolButton->setText(m_symbol ? QStringLiteral("TH") : QStringLiteral("123+#"));
}

void ThaiKeyBoard::handleCapsClicked()
{
    switchShiftPage(ui->shiftButton, MorePageIcon::Back);
}

void ThaiKeyBoard::showKeyBoard(bool useSymbol)
{
    showLetterPage(ui->shiftButton, ui->symbolButton, useSymbol);
    // Puts the caption back in case the keyboard was hidden while the key read "TH".
    ui->symbolButton->setText(QStringLiteral("123+#"));
}

void ThaiKeyBoard::showEvent(QShowEvent* event)
{
    // Resets the page and the symbol key's caption on every show.
    showKeyBoard(m_bUseSymbol);
    KeyBoardBase::showEvent(event);
}
