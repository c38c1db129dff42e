/*
 * Builds a QWERTY keyboard in code and fills its three sets of captions: letters, symbols and more
 * symbols. The constructor creates the form first, because the wiring and the page handlers all
 * work on the form's buttons. The page logic is inherited: the handlers here pass the shift and
 * symbol buttons to the base class, which also holds the page state that the constructor clears.
 * The switch key changes no page; it emits a signal that the two-layout host uses to bring its
 * other keyboard forward.
 */
#include "Keyboard/Code/englishkeyboard.h"

#include "Keyboard/Code/keyboardforms.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

using KeyboardForm::key;

void Ui_EnglishKeyBoard::setupUi(QWidget* keyboard)
{
    const KeyboardForm::Shell shell = KeyboardForm::shell(
        keyboard, {"EnglishKeyBoard", 800, QString(), "verticalLayout", 0, "verticalLayout_2"});
    verticalLayout = shell.outer;
    frame = shell.frame;
    QVBoxLayout* rows = shell.rows;

    QHBoxLayout* digits = KeyboardForm::row("horizontalLayout");
    QHBoxLayout* row1 = KeyboardForm::row("horizontalLayout_2");
    QHBoxLayout* row2 = KeyboardForm::row("horizontalLayout_3");
    QHBoxLayout* row3 = KeyboardForm::row("horizontalLayout_4");
    QHBoxLayout* bottom = KeyboardForm::row("horizontalLayout_5");

    // Names count from 1 while the index counts from 0, so "1" is letterButton_row0_1 and "0", at
    // index 9, is letterButton_row0_10. The letter rows below are numbered the same way.
    const QString digitCaptions = QStringLiteral("1234567890");
    for (int i = 0; i < digitCaptions.size(); ++i)
        key(frame, digits, QStringLiteral("letterButton_row0_%1").arg(i + 1), digitCaptions.mid(i, 1), 60, 60);
    const QString letters1 = QStringLiteral("qwertyuiop");
    for (int i = 0; i < letters1.size(); ++i)
        key(frame, row1, QStringLiteral("letterButton_row1_%1").arg(i + 1), letters1.mid(i, 1), 60, 60);
    const QString letters2 = QStringLiteral("asdfghjkl");
    for (int i = 0; i < letters2.size(); ++i)
        key(frame, row2, QStringLiteral("letterButton_row2_%1").arg(i + 1), letters2.mid(i, 1), 60, 60);

    pushButton_caps = key(frame, row3, QStringLiteral("pushButton_caps"), QString(), 60, 60);
    const QString letters3 = QStringLiteral("zxcvbnm");
    for (int i = 0; i < letters3.size(); ++i)
        key(frame, row3, QStringLiteral("letterButton_row3_%1").arg(i + 1), letters3.mid(i, 1), 60, 60);
    pushButton_backspace = key(frame, row3, QStringLiteral("pushButton_backspace"), QString(), 120, 60);
    // A copy of the key's own font with only the point size changed, so family and weight stay as
    // they were. The space key reuses it.
    QFont font20 = pushButton_backspace->font();
    font20.setPointSize(20);
    pushButton_backspace->setFont(font20);
    pushButton_backspace->setStyleSheet(QStringLiteral("font: 20pt;\nimage: url(:/Image/backspace.png);\n"));

    pushButton_symbol = key(frame, bottom, QStringLiteral("pushButton_symbol"), QStringLiteral("+#="), 120, 60, 120);
    pushButton_switch = key(frame, bottom, QStringLiteral("pushButton_switch"), QString(), 120, 60, 120);
    pushButton_speace = key(frame, bottom, QStringLiteral("pushButton_speace"), QString(), 0, 60);
    pushButton_speace->setFont(font20);
    pushButton_speace->setStyleSheet(QStringLiteral("font: 20pt;"));
    pushButton_enter = key(frame, bottom, QStringLiteral("pushButton_enter"), QStringLiteral("OK"), 150, 60, 150);

    rows->addLayout(digits);
    rows->addLayout(row1);
    rows->addLayout(row2);
    rows->addLayout(row3);
    rows->addLayout(bottom);

    // Connects the clicked signal of pushButton_switch to on_pushButton_switch_clicked purely by
    // matching names. It has to run after the keys exist and have their names. Renaming the key or
    // the slot still compiles but leaves the switch key dead.
    QMetaObject::connectSlotsByName(keyboard);
}

// setupUi has to come before initKeyboardComponents: the form's button pointers are null until
// then, and initButtons dereferences them. Virtual calls made from this body reach the overrides
// of this class, which they would not do from the base constructor.
EnglishKeyBoard::EnglishKeyBoard(QWidget* parent) : KeyBoardBase(parent), ui(new Ui_EnglishKeyBoard)
{
    m_switchText.clear();
    ui->setupUi(this);
    m_shift = false;
    m_symbol = false;
    m_pressedKey = nullptr;
    initKeyboardComponents();
}

EnglishKeyBoard::~EnglishKeyBoard()
{
    // The form only holds pointers and has no destructor of its own, so this frees the holder and
    // none of the buttons.
    delete ui;
}

// The text is kept as well as shown, because changeEvent blanks the key on a language change and
// needs the copy to restore it.
void EnglishKeyBoard::setSwitchText(const QString& text)
{
    m_switchText = text;
    ui->pushButton_switch->setText(text);
}

void EnglishKeyBoard::setSwitchShow(bool shown)
{
    ui->pushButton_switch->setVisible(shown);
}

// Nothing to show: initKeyBoardString fills no accent map for this keyboard, and
// initAccentSelector builds no popup.
void EnglishKeyBoard::showAccentSelector(QPushButton*, const QStringList&)
{
}

void EnglishKeyBoard::initAccentSelector()
{
}

// Each page is a list of four rows in the order of the form: digits, then the three letter rows.
// The digits are repeated in every page, so that row reads the same on all of them. The letters
// follow the captions given in setupUi, with 10, 10, 9 and 7 entries; change both together.
void EnglishKeyBoard::initKeyBoardString()
{
    const QStringList digits = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                                QStringLiteral("9"), QStringLiteral("0")};
    m_letters = {
        digits,
        {QStringLiteral("q"), QStringLiteral("w"), QStringLiteral("e"), QStringLiteral("r"), QStringLiteral("t"),
         QStringLiteral("y"), QStringLiteral("u"), QStringLiteral("i"), QStringLiteral("o"), QStringLiteral("p")},
        {QStringLiteral("a"), QStringLiteral("s"), QStringLiteral("d"), QStringLiteral("f"), QStringLiteral("g"),
         QStringLiteral("h"), QStringLiteral("j"), QStringLiteral("k"), QStringLiteral("l")},
        {QStringLiteral("z"), QStringLiteral("x"), QStringLiteral("c"), QStringLiteral("v"), QStringLiteral("b"),
         QStringLiteral("n"), QStringLiteral("m")},
    };
    // Row lengths equal those of the letter page. The ampersand is written "&&" because Qt takes a
    // single "&" in a button text as a shortcut marker and would not draw it.
    m_symbols = {
        digits,
        {QStringLiteral("-"), QStringLiteral("'"), QStringLiteral(";"), QStringLiteral("+"), QStringLiteral("#"),
         QStringLiteral("="), QStringLiteral("{"), QStringLiteral("}"), QStringLiteral("*"), QStringLiteral("[")},
        {QStringLiteral("]"), QStringLiteral("|"), QStringLiteral("."), QStringLiteral(","), QStringLiteral("("),
         QStringLiteral(")"), QStringLiteral("!"), QStringLiteral("$"), QStringLiteral("_")},
        {QStringLiteral("~"), QStringLiteral("&&"), QStringLiteral("\""), QStringLiteral("@"), QStringLiteral(":"),
         QStringLiteral("^"), QStringLiteral("\\")},
    };
    m_moreSymbols = {
        digits,
        {QStringLiteral("%"), QStringLiteral("?"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("/"),
         QString(QChar(0x00A6)), QStringLiteral("^"), QString(QChar(0x02C7)), QString(QChar(0x2039)),
         QString(QChar(0x203A))},
        {QString(QChar(0x00AB)), QString(QChar(0x00BB)), QString(QChar(0x00A1)), QString(QChar(0x00BF)),
         QString(QChar(0xFE4F)), QString(QChar(0xFE4B)), QString(QChar(0x00AF)), QString(QChar(0xFE4D)),
         QString(QChar(0xFE49)), QString(QChar(0x03BE))},
        {QString(QChar(0x20AC)), QString(QChar(0xFFE5)), QString(QChar(0x00A3)), QString(QChar(0xFFE1)),
         QString(QChar(0x03B8)), QString(QChar(0x03C8)), QString(QChar(0x03B1)), QString(QChar(0x03BE)),
         QString(QChar(0x2103)), QString(QChar(0x2109))},
    };
}

void EnglishKeyBoard::initButtons()
{
    // The switch key is not in this list; its only connection here is the one made by name in
    // setupUi.
    wireFormKeys({ui->pushButton_caps, ui->pushButton_symbol, ui->pushButton_enter, ui->pushButton_backspace,
                  ui->pushButton_speace},
                 false);
    connect(ui->pushButton_caps, &QPushButton::clicked, this, &EnglishKeyBoard::handleCapsClicked);
    connect(ui->pushButton_symbol, &QPushButton::clicked, this, &EnglishKeyBoard::handleSymbolClick);
}

// The two-layout host answers by showing the native keyboard and making it current. With no
// receiver connected, the signal has no effect.
void EnglishKeyBoard::on_pushButton_switch_clicked()
{
    emit sigSwitchKb();
}

void EnglishKeyBoard::handleSymbolClick()
{
    switchSymbolPage(ui->pushButton_caps, ui->pushButton_symbol);
}

void EnglishKeyBoard::handleCapsClicked()
{
    switchShiftPage(ui->pushButton_caps, MorePageIcon::Back);
}

void EnglishKeyBoard::showKeyBoard(bool useSymbol)
{
    showLetterPage(ui->pushButton_caps, ui->pushButton_symbol, useSymbol);
}

void EnglishKeyBoard::showEvent(QShowEvent* event)
{
    // Runs on every show, so the page is set again from m_bUseSymbol also when the host's stack
    // brings this keyboard back.
    showKeyBoard(m_bUseSymbol);
    KeyBoardBase::showEvent(event);
}

void EnglishKeyBoard::changeEvent(QEvent* event)
{
    // Qt sends this when a translator is installed or removed. The keys without a caption are
    // blanked, and the switch key ends up with m_switchText because that is the last write to it.
    // The early return keeps this event from the base class.
    if (event->type() == QEvent::LanguageChange) {
        ui->pushButton_caps->setText(QString());
        ui->pushButton_backspace->setText(QString());
        ui->pushButton_switch->setText(QString());
        ui->pushButton_speace->setText(QString());
        ui->pushButton_switch->setText(m_switchText);
        return;
    }
    KeyBoardBase::changeEvent(event);
}
