/*
 * Runs the pinyin keyboard: four rows of keys under a candidate bar, built from the face tables
 * below. A pressed key arrives in onButtonPressed, which either sends it to the field or, in
 * Chinese mode, collects it in m_pinyinBuffer and refills the bar. A tapped candidate comes back
 * through onCandidateChosen and is typed with deliverKey. The flags for capitals, letters page and
 * Chinese mode mirror what the buttons show, so flags and buttons must be switched together.
 */
#include "Keyboard/Code/chnkeyboard.h"

#include "Keyboard/Code/chinesewidget.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "Util/Language/multilanguage.h"

#include <QIcon>
#include <QPainter>
#include <QVBoxLayout>
#include <QtMath>

namespace Tessel {

namespace {

using Mode = KeyButton::Mode;
using Faces = QList<Mode>;

const QString ENTER_ICON = QStringLiteral(":/Image/enter.png");
const QString SPACE_ICON = QStringLiteral(":/Image/space.png");
const QString BACKSPACE_ICON = QStringLiteral(":/Image/backspace.png");
const QString CAPLOCK_ICON = QStringLiteral(":/Image/caplock.png");

// A face that shows its own text.
Mode face(int key, const QString& text)
{
    return Mode(key, text, QVariant(), KeyButton::Auto);
}

// A face with a label of its own; an empty label stays empty.
Mode labelled(int key, const QString& text, const QString& label)
{
    return Mode(key, text, QVariant(label.isNull() ? QString(QLatin1String("")) : label), KeyButton::Auto);
}

// Builds the three faces in a fixed order: lower case, upper case, symbol. Both cases carry the
// same key code, so only the text tells them apart.
Faces letter(int key, char lower, int symbolKey, const QString& symbol)
{
    return { face(key, QString(QLatin1Char(lower))), face(key, QString(QChar(QLatin1Char(lower)).toUpper())),
             face(symbolKey, symbol) };
}

const QList<Faces> modeListBar1 = {
    letter(Qt::Key_Q, 'q', Qt::Key_1, QStringLiteral("1")),
    letter(Qt::Key_W, 'w', Qt::Key_2, QStringLiteral("2")),
    letter(Qt::Key_E, 'e', Qt::Key_3, QStringLiteral("3")),
    letter(Qt::Key_R, 'r', Qt::Key_4, QStringLiteral("4")),
    letter(Qt::Key_T, 't', Qt::Key_5, QStringLiteral("5")),
    letter(Qt::Key_Y, 'y', Qt::Key_6, QStringLiteral("6")),
    letter(Qt::Key_U, 'u', Qt::Key_7, QStringLiteral("7")),
    letter(Qt::Key_I, 'i', Qt::Key_8, QStringLiteral("8")),
    letter(Qt::Key_O, 'o', Qt::Key_9, QStringLiteral("9")),
    letter(Qt::Key_P, 'p', Qt::Key_0, QStringLiteral("0")),
};

// The ampersand types one character but is labelled with two, because a button takes a single one
// as a shortcut mark. The plus key repeats the same face three times, so it looks and types the
// same on each page.
const QList<Faces> modeListBar2 = {
    letter(Qt::Key_A, 'a', Qt::Key_unknown, QStringLiteral(".")),
    letter(Qt::Key_S, 's', Qt::Key_unknown, QStringLiteral("?")),
    letter(Qt::Key_D, 'd', Qt::Key_Exclam, QStringLiteral("!")),
    letter(Qt::Key_F, 'f', Qt::Key_Asterisk, QStringLiteral("*")),
    letter(Qt::Key_G, 'g', Qt::Key_NumberSign, QStringLiteral("#")),
    letter(Qt::Key_H, 'h', Qt::Key_unknown, QStringLiteral("\"")),
    { face(Qt::Key_J, QStringLiteral("j")), face(Qt::Key_J, QStringLiteral("J")),
      labelled(Qt::Key_unknown, QStringLiteral("&"), QStringLiteral("&&")) },
    letter(Qt::Key_K, 'k', Qt::Key_unknown, QStringLiteral("%")),
    letter(Qt::Key_L, 'l', Qt::Key_unknown, QStringLiteral("@")),
    { face(Qt::Key_Plus, QStringLiteral("+")), face(Qt::Key_Plus, QStringLiteral("+")),
      face(Qt::Key_Plus, QStringLiteral("+")) },
};

// Caps and Backspace have a single face with no text or label; resizeButton gives them icons and
// recognises them by key code.
const QList<Faces> modeListBar3 = {
    { labelled(Qt::Key_CapsLock, QString(), QString()) },
    letter(Qt::Key_Z, 'z', Qt::Key_ParenLeft, QStringLiteral("(")),
    letter(Qt::Key_X, 'x', Qt::Key_ParenRight, QStringLiteral(")")),
    letter(Qt::Key_C, 'c', Qt::Key_Minus, QStringLiteral("-")),
    letter(Qt::Key_V, 'v', Qt::Key_unknown, QStringLiteral("_")),
    letter(Qt::Key_B, 'b', Qt::Key_unknown, QStringLiteral(":")),
    letter(Qt::Key_N, 'n', Qt::Key_Semicolon, QStringLiteral(";")),
    letter(Qt::Key_M, 'm', Qt::Key_Slash, QStringLiteral("/")),
    { labelled(Qt::Key_Backspace, QString(), QString()) },
};

// The language key has two faces with the same key code, so code that looks it up by
// Qt::Key_Context1 finds it whichever face is showing.
const QList<Faces> modeListBar4 = {
    { labelled(Qt::Key_Mode_switch, QString(), QStringLiteral("?123")) },
    { labelled(Qt::Key_Context1, QString(), QStringLiteral("En")),
      labelled(Qt::Key_Context1, QString(), QStringLiteral("\u4E2D")) },
    { labelled(Qt::Key_Space, QStringLiteral(" "), QString()) },
    { labelled(Qt::Key_Enter, QString(), QString()) },
};

// Only plain Latin letters can begin a pinyin; digits, punctuation and empty texts do not.
bool isOneLetter(const QString& text)
{
    if (text.size() != 1)
        return false;
    const QChar c = text.at(0);
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

} // namespace

ChnKeyboard::ChnKeyboard(QWidget* parent) : AbstractKeyboard(parent)
{
    setLayoutDirection(Qt::LeftToRight);

    // Made before the layout, because chineseBar only configures the existing bar and hands it
    // over.
    m_candidateList = new ChineseWidget(this);
    m_candidateList->setObjectName(QStringLiteral("Keyboard_chineseBar"));

    // The window must not take the focus, or the field being typed into would lose it as soon as a
    // key is pressed.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    resizeButton();
    setObjectName(QStringLiteral("ChnKeyBoard"));

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addSpacing(5);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);
    // The stretches add up to 72, and the ignored size hints leave the heights to them. Of 360
    // pixels left after margins and spacing, the bar gets 60 and each row of keys 75.
    layout->addWidget(chineseBar(), 12);
    layout->addLayout(h1(), 15);
    layout->addLayout(h2(), 15);
    layout->addLayout(h3(), 15);
    layout->addLayout(h4(), 15);

    connect(m_candidateList, &ChineseWidget::pressedChanged, this, &ChnKeyboard::onCandidateChosen);
}

QWidget* ChnKeyboard::chineseBar()
{
    m_candidateList->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return m_candidateList;
}

KeyButton* ChnKeyboard::createButton(QList<KeyButton::Mode> faces)
{
    auto* button = new KeyButton(faces, this);
    // The leading 1 is what Qt's SLOT macro puts before a slot's signature. The slot is named in a
    // string, so a renamed onButtonPressed or changed arguments must be repeated here; the
    // compiler does not notice a mismatch.
    button->onReponse(this, QStringLiteral("1onButtonPressed(const int&, const QString&)"));
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return button;
}

QHBoxLayout* ChnKeyboard::row(const QList<QList<KeyButton::Mode>>& keys, const QList<int>& stretch)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    // Rows given no stretches get 0 for each key. The layout has no parent yet and gets one when
    // the constructor adds it.
    for (int i = 0; i < keys.size(); ++i)
        row->addWidget(createButton(keys.at(i)), stretch.value(i, 0));
    return row;
}

QHBoxLayout* ChnKeyboard::h1()
{
    return row(modeListBar1, {});
}

QHBoxLayout* ChnKeyboard::h2()
{
    return row(modeListBar2, {});
}

QHBoxLayout* ChnKeyboard::h3()
{
    // Caps and Backspace a little wider than the letters.
    return row(modeListBar3, { 70, 69, 69, 69, 69, 69, 69, 69, 70 });
}

QHBoxLayout* ChnKeyboard::h4()
{
    // The stretches add up to 100 and read as percentages, with 56 for the space key.
    return row(modeListBar4, { 12, 10, 56, 22 });
}

QList<KeyButton*> ChnKeyboard::keyButtons() const
{
    // Finds the keys because createButton makes them children of this widget; no separate list is
    // kept.
    return findChildren<KeyButton*>();
}

// Besides sizing icons this connects the mode keys, so it has to run at least once after the rows
// are built, which resizeEvent sees to. It runs again on each resize, and UniqueConnection keeps
// one press from switching twice.
void ChnKeyboard::resizeButton()
{
    // Fractions are cut at each step: 850 by 363 gives 76 and 72 first, then an icon of 50 by 48.
    const QSize icon(int(width() * 0.09) * 2 / 3, int(height() * 0.2) * 2 / 3);
    for (KeyButton* button : keyButtons()) {
        button->setIconSize(icon);
        switch (button->mode().key) {
        case Qt::Key_Enter:
            button->setIcon(QIcon(ENTER_ICON));
            break;
        case Qt::Key_Space:
            button->setIcon(QIcon(SPACE_ICON));
            break;
        case Qt::Key_Backspace:
            button->setIcon(QIcon(BACKSPACE_ICON));
            break;
        case Qt::Key_CapsLock:
            button->setIcon(QIcon(CAPLOCK_ICON));
            connect(button, &QAbstractButton::pressed, this, &ChnKeyboard::switchCapsLock, Qt::UniqueConnection);
            break;
        case Qt::Key_Mode_switch:
            connect(button, &QAbstractButton::pressed, this, &ChnKeyboard::switchSpecialChar, Qt::UniqueConnection);
            break;
        case Qt::Key_Context1:
            connect(button, &QAbstractButton::pressed, this, &ChnKeyboard::switchEnOrCh, Qt::UniqueConnection);
            break;
        default:
            break;
        }
    }
}

void ChnKeyboard::switchCapsLock()
{
    // Capitals can be switched only on the English letters page. A press elsewhere changes neither
    // the flag nor the keys, which keeps the two in step.
    if (m_chineseMode || !m_lettersPage)
        return;
    m_capsLock = !m_capsLock;
    for (KeyButton* button : keyButtons())
        button->switchCapsLock();
}

void ChnKeyboard::switchSpecialChar()
{
    m_lettersPage = !m_lettersPage;
    for (KeyButton* button : keyButtons()) {
        // The language key has no symbol face; it is disabled while the symbols show, so the
        // language cannot change there.
        if (button->mode().key == Qt::Key_Context1)
            button->setEnabled(m_lettersPage);
        else
            button->switchSpecialChar();
    }
}

void ChnKeyboard::switchEnOrCh()
{
    if (!MultiLanguage::getInstance()->isChnLanguage())
        return;
    m_chineseMode = !m_chineseMode;
    for (KeyButton* button : keyButtons()) {
        if (button->mode().key == Qt::Key_Context1)
            button->switching();
    }
    // Chinese mode starts in lower case. The keys are switched here directly because the
    // keyboard's own switchCapsLock returns early once m_chineseMode is set.
    if (m_chineseMode && m_capsLock) {
        m_capsLock = false;
        for (KeyButton* button : keyButtons())
            button->switchCapsLock();
    }
}

void ChnKeyboard::onButtonPressed(const int& code, const QString& text)
{
    SpeakerVoiceSingleton::getInstance()->playSound(5, 0);
    if (m_chineseMode) {
        // A letter starts the buffer, and from then on other keys go into it too. With "n"
        // pending, Backspace empties the buffer and the bar; the next Backspace finds nothing
        // pending and goes to the field.
        if (isOneLetter(text) || !m_pinyinBuffer.isEmpty()) {
            if (code == Qt::Key_Backspace)
                m_pinyinBuffer.chop(1);
            else
                m_pinyinBuffer.append(text);
            m_candidateList->setText(m_pinyinBuffer);
        } else {
            onKeyPressed(code, text);
        }
    } else {
        onKeyPressed(code, text);
        m_pinyinBuffer.clear();
    }
    // Comes last, so that the Enter key has been handled before the keyboard hides and its key
    // guard is reset.
    if (code == Qt::Key_Enter)
        hide();
}

void ChnKeyboard::clearBufferText()
{
    m_pinyinBuffer.clear();
}

// Called by setTargetLineEdit when another field is bound. The bar is emptied along with the
// buffer, or words offered for the old field could still be tapped into the new one.
void ChnKeyboard::dropPendingInput()
{
    m_pinyinBuffer.clear();
    m_candidateList->setText(QString());
}

void ChnKeyboard::onCandidateChosen(int code, const QString& text)
{
    // On success only the buffer is cleared: the bar empties itself once this handler returns
    // without having refilled it. The refill below raises the bar's fill count, which is what
    // keeps the words on show after a refusal.
    if (deliverKey(code, text)) {
        clearBufferText();
        return;
    }
    // Nothing was typed: the pinyin and its words stay on offer.
    m_candidateList->setText(m_pinyinBuffer);
}

void ChnKeyboard::mousePressEvent(QMouseEvent* event)
{
    // A press between the keys goes nowhere.
    Q_UNUSED(event)
}

void ChnKeyboard::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The panel is inset by 9 pixels to leave room for the shadow, and the layout's margins of 10
    // keep the keys inside it.
    painter.drawRoundedRect(QRectF(9, 9, width() - 18, height() - 18), 8, 8);
    painter.setBrush(Qt::NoBrush);
    // Draws nine outlines from the panel's edge outwards, each fainter. The alpha is 150 at n = 9,
    // 100 at n = 8 and 8 at n = 1; a wider shadow needs another formula, as the value would fall
    // below zero at n = -1.
    for (int n = 9; n >= 1; --n) {
        QColor shadow(Qt::black);
        shadow.setAlpha(int(150 - 50 * qSqrt(9 - n)));
        painter.setPen(QPen(shadow, 1));
        painter.drawRoundedRect(QRectF(n, n, width() - 2 * n, height() - 2 * n), 8, 8);
    }
}

void ChnKeyboard::resizeEvent(QResizeEvent* event)
{
    AbstractKeyboard::resizeEvent(event);
    resizeButton();
}

} // namespace Tessel
