/*
 * Builds the on-screen Bopomofo keyboard window and turns taps on its buttons into text in the
 * bound line edit. Three flags, the keyboard type, English mode and the second symbol page, choose
 * which table of 41 keys the same buttons show. On the Bopomofo page a key goes to the input
 * control, openCandidates asks for characters, and refreshZhuyinState copies commit text, pre-edit
 * and candidates into the widgets. The other pages insert their text directly. A chosen candidate
 * is inserted by this class itself, and the input control is then reset, so that the next key
 * starts a new syllable.
 */
#include "Keyboard/Code/zhuyinkeyboard.h"

#include "Keyboard/Code/zhuyininputcontrol.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QScroller>
#include <QVBoxLayout>
#include <QtMath>

namespace Tessel {

namespace {

const QString ZHUYIN_BUTTON_STYLE = QStringLiteral(
    "QPushButton{background:#BE3731;border-radius:5px;margin:5px;font-size:28px;font-weight:400;color:white;}"
    "QPushButton:pressed{background:#EBEBEB;color:#BE3731;}"
    "QPushButton:disabled{background:#CCCCCC;color:#777777;}");
// The item height of 46px is the same as the size hint height set in addCandidateItem; change the
// two together.
const QString ZHUYIN_LIST_STYLE = QStringLiteral(
    "QListWidget{outline:none;border:1px solid #00000000;color:black;background:transparent;}"
    "QListWidget::item{height:46px;}"
    "QListWidget::item:hover{background:#BE3731;color:white;}"
    "QListWidget::item:selected{background:#BE3731;color:white;}"
    "QListWidget::item:selected:!active{background:#00000000;color:black;}");
const QString BUFFER_LABEL_STYLE =
    QStringLiteral("QLabel{font-size:24px;font-weight:500;color:#BE3731;background:transparent;}");
const QString BACKSPACE_ICON = QStringLiteral(":/Image/backspace.png");
const QString MORE_ICON = QStringLiteral(":/Image/more.png");
const QString BACK_ICON = QStringLiteral(":/Image/back.png");

const QSize kIconSize(32, 32);
// A first look at this many candidates tells whether libchewing offers
// characters at all; the bar grows by as many.
constexpr int kCandidateBatch = 15;

// The Bopomofo page: what each key shows and the key libchewing's default
// layout expects for it.
const char* const kZhuyinPage[41][2] = {
    { "\u3105", "1" }, { "\u3109", "2" }, { "\u02C7", "3" }, { "\u02CB", "4" }, { "\u3113", "5" },
    { "\u02CA", "6" }, { "\u02D9", "7" }, { "\u311A", "8" }, { "\u311E", "9" }, { "\u3122", "0" },
    { "\u3126", "-" },
    { "\u3106", "q" }, { "\u310A", "w" }, { "\u310D", "e" }, { "\u3110", "r" }, { "\u3114", "t" },
    { "\u3117", "y" }, { "\u3127", "u" }, { "\u311B", "i" }, { "\u311F", "o" }, { "\u3123", "p" },
    { "\u3107", "a" }, { "\u310B", "s" }, { "\u310E", "d" }, { "\u3111", "f" }, { "\u3115", "g" },
    { "\u3118", "h" }, { "\u3128", "j" }, { "\u311C", "k" }, { "\u3120", "l" }, { "\u3124", ";" },
    { "\u3108", "z" }, { "\u310C", "x" }, { "\u310F", "c" }, { "\u3112", "v" }, { "\u3116", "b" },
    { "\u3119", "n" }, { "\u3129", "m" }, { "\u311D", "," }, { "\u3121", "." }, { "\u3125", "/" },
};

// The plain pages share the index order of kZhuyinPage: entries 0-10, 11-20, 21-30 and 31-40 fill
// the four key rows. One button therefore shows the same index of whichever page is current:
// button 11 is "ㄆ", "q", "'" or "?".
const char* const kLetterPage[41] = {
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-",
    "q", "w", "e", "r", "t", "y", "u", "i", "o", "p",
    "a", "s", "d", "f", "g", "h", "j", "k", "l", ";",
    "z", "x", "c", "v", "b", "n", "m", ",", ".", "/",
};

const char* const kSymbolPage[41] = {
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-",
    "'", "\"", "+", "=", "#", "%", "&", "*", "(", ")",
    "@", "!", "?", ":", ";", "_", "|", "[", "]", "{",
    "}", "<", ">", "/", "\\", "$", "~", ",", ".", "^",
};

const char* const kMoreSymbolPage[41] = {
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "%",
    "?", "<", ">", "/", "\u00A6", "^", "\u02C7", "\u2039", "\u203A", "\u00AB",
    "\u00BB", "\u00A1", "\u00BF", "\uFE4F", "\uFE4B", "\u00AF", "\uFE4D", "\uFE49", "\u03BE", "\u20AC",
    "\uFFE5", "\u00A3", "\uFFE1", "\u03B8", "\u03C8", "\u03B1", "\u03BE", "\u2103", "\u2109", "\u00B1",
};

// Taking the array by reference to exactly 41 entries makes the compiler reject a table of another
// size. Plain keys need no key code, because their text is inserted as it stands.
QVector<SZhuyinKeyInfo> plainPage(const char* const (&keys)[41])
{
    QVector<SZhuyinKeyInfo> page;
    for (const char* key : keys) {
        const QString text = QString::fromUtf8(key);
        // A button label "&&" shows one ampersand.
        const QString label = text == QLatin1String("&") ? QStringLiteral("&&") : text;
        page.append({ Qt::Key_unknown, text, label });
    }
    return page;
}

// Built on each call because QApplication::font() needs the running application. The glyph check
// and the width measurement both use this font, so they agree with what the item draws.
QFont candidateFont()
{
    QFont font = QApplication::font();
    font.setPointSize(18);
    font.setWeight(75);
    return font;
}

void clickSound()
{
    SpeakerVoiceSingleton::getInstance()->playSound(5, 0);
}

} // namespace

// The order matters: the key tables must be filled and all buttons created before updateButtonText
// runs at the end, since it reads the tables and dereferences the caps, symbol and language
// buttons.
ZhuyinKeyboard::ZhuyinKeyboard(QWidget* parent) : AbstractKeyboard(parent)
{
    m_inputControl = new ZhuyinInputControl(this);
    m_bufferLabel = new QLabel(this);
    m_candidateList = new QListWidget(this);

    setLayoutDirection(Qt::LeftToRight);
    // The window and its child widgets refuse focus, so tapping a key does not take the focus away
    // from the line edit being typed into.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    // Needed by paintEvent, which leaves the corners unpainted and draws the shadow with partly
    // transparent pens.
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setObjectName(QStringLiteral("ZhuyinKeyboard"));

    initKeyLayouts();

    m_bufferLabel->setFocusPolicy(Qt::NoFocus);
    m_bufferLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    m_bufferLabel->setFixedWidth(100);
    m_bufferLabel->setAlignment(Qt::AlignCenter);
    m_bufferLabel->setStyleSheet(BUFFER_LABEL_STYLE);

    m_candidateList->setFocusPolicy(Qt::NoFocus);
    m_candidateList->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_candidateList->setViewMode(QListView::ListMode);
    m_candidateList->setFlow(QListView::LeftToRight);
    m_candidateList->setWrapping(false);
    m_candidateList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_candidateList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Per-pixel scrolling makes the scroll bar values pixels, which onCandidateScrollChanged
    // compares with the viewport width.
    m_candidateList->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QScroller::grabGesture(m_candidateList, QScroller::TouchGesture);
    m_candidateList->setStyleSheet(ZHUYIN_LIST_STYLE);
    connect(m_candidateList, &QListWidget::itemClicked, this, &ZhuyinKeyboard::onCandidateClicked);
    connect(m_candidateList->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &ZhuyinKeyboard::onCandidateScrollChanged);

    auto* layout = new QVBoxLayout(this);
    // The margin of 10 keeps the child widgets inside the white panel, which paintEvent starts 9
    // pixels from the edge.
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addSpacing(5);

    auto* candidateRow = new QHBoxLayout;
    candidateRow->setSpacing(0);
    candidateRow->addWidget(m_bufferLabel, 0);
    candidateRow->addWidget(m_candidateList, 1);
    layout->addLayout(candidateRow, 12);

    // The input buttons must be created in index order, 0 to 40, across these three rows and the
    // loop for row 4: updateButtonText finds a button by its position in m_inputButtons, while a
    // click uses its inputIndex property.
    layout->addLayout(createInputRow(0, 11), 15);
    layout->addLayout(createInputRow(11, 21), 15);
    layout->addLayout(createInputRow(21, 31), 15);

    auto* row4 = new QHBoxLayout;
    row4->setSpacing(0);
    m_capsButton = createCommandButton(QString(), SLOT(onCapsClicked()));
    row4->addWidget(m_capsButton, 70);
    for (int i = 31; i < 41; ++i)
        row4->addWidget(createInputButton(i), 69);
    m_backspaceButton = createCommandButton(QString(), SLOT(onBackspaceClicked()));
    m_backspaceButton->setIcon(QIcon(BACKSPACE_ICON));
    m_backspaceButton->setIconSize(kIconSize);
    row4->addWidget(m_backspaceButton, 70);
    layout->addLayout(row4, 15);

    auto* row5 = new QHBoxLayout;
    row5->setSpacing(0);
    m_symbolButton = createCommandButton(QStringLiteral("?123"), SLOT(onSymbolClicked()));
    m_languageButton = createCommandButton(QStringLiteral("En"), SLOT(onLanguageClicked()));
    m_spaceButton = createCommandButton(QStringLiteral("Space"), SLOT(onSpaceClicked()));
    m_enterButton = createCommandButton(QStringLiteral("Enter"), SLOT(onEnterClicked()));
    row5->addWidget(m_symbolButton, 12);
    row5->addWidget(m_languageButton, 10);
    row5->addWidget(m_spaceButton, 56);
    row5->addWidget(m_enterButton, 22);
    layout->addLayout(row5, 15);

    updateButtonText();
}

void ZhuyinKeyboard::initKeyLayouts()
{
    m_zhuyinKeys.clear();
    for (const auto& key : kZhuyinPage) {
        const QString sent = QString::fromLatin1(key[1]);
        // The first field holds the upper-case code, 'Q' (81) for "q", but onInputButtonClicked
        // sends the character of the second field, so libchewing receives the lower-case 'q'.
        m_zhuyinKeys.append({ int(sent.at(0).toUpper().unicode()), sent, QString::fromUtf8(key[0]) });
    }
    m_letterKeys += plainPage(kLetterPage);
    m_symbolKeys += plainPage(kSymbolPage);
    m_moreSymbolKeys += plainPage(kMoreSymbolPage);
}

// Makes the buttons for indexes from up to but not including to, so the next row starts at the
// value this one ended with.
QLayout* ZhuyinKeyboard::createInputRow(int from, int to)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    for (int i = from; i < to; ++i)
        row->addWidget(createInputButton(i), 0);
    return row;
}

// The index stored as a property is how the shared click slot knows which key was pressed; the
// button's label can't serve, as it changes with the page and with Caps.
QPushButton* ZhuyinKeyboard::createInputButton(int index)
{
    auto* button = new QPushButton(this);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    button->setAutoRepeat(false);
    button->setStyleSheet(ZHUYIN_BUTTON_STYLE);
    button->setProperty("inputIndex", index);
    connect(button, &QPushButton::clicked, this, &ZhuyinKeyboard::onInputButtonClicked);
    m_inputButtons.append(button);
    return button;
}

// The slot is passed as a SLOT() string and looked up at run time: it must name a declared slot,
// and a misspelt name compiles but leaves the button without effect.
QPushButton* ZhuyinKeyboard::createCommandButton(const QString& text, const char* slot)
{
    auto* button = new QPushButton(text, this);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    button->setAutoRepeat(false);
    button->setStyleSheet(ZHUYIN_BUTTON_STYLE);
    connect(button, SIGNAL(clicked()), this, slot);
    return button;
}

// Tells whether keys go to libchewing. The slots that leave this page call cancelComposition, so
// no half-typed syllable waits behind another page.
bool ZhuyinKeyboard::onZhuyinPage() const
{
    return m_kbType == KbNormal && !m_englishMode;
}

// Returns a reference to a member table, so callers copy nothing. m_moreSymbols counts only while
// the type is KbSymbol.
const QVector<SZhuyinKeyInfo>& ZhuyinKeyboard::currentKeys() const
{
    if (m_kbType == KbNormal)
        return m_englishMode ? m_letterKeys : m_zhuyinKeys;
    return m_moreSymbols ? m_moreSymbolKeys : m_symbolKeys;
}

// Asking for the current type keeps the composition and the English mode, and only goes back to
// the first symbol page. A real change to KbSymbol also clears English and Caps, so the way back
// leads to the Bopomofo page; onSymbolClicked, in contrast, keeps both.
void ZhuyinKeyboard::setKeyboardType(KbType type)
{
    m_moreSymbols = false;
    if (type != m_kbType) {
        cancelComposition();
        m_kbType = type;
        if (type == KbSymbol) {
            m_englishMode = false;
            m_capsOn = false;
        }
    }
    updateButtonText();
}

// Brings every label in line with the mode flags; call it after any change to them. It changes
// only what the buttons show, so the click slot works out capitals again for itself.
void ZhuyinKeyboard::updateButtonText()
{
    const QVector<SZhuyinKeyInfo>& keys = currentKeys();
    const bool upper = m_englishMode && m_capsOn && m_kbType == KbNormal;
    for (int i = 0; i < m_inputButtons.size() && i < keys.size(); ++i) {
        const QString& text = keys.at(i).displayText;
        m_inputButtons.at(i)->setText(upper ? text.toUpper() : text);
    }

    if (m_kbType == KbNormal) {
        m_capsButton->setEnabled(m_englishMode);
        m_capsButton->setIcon(QIcon());
        // The label names what the next press brings: "abc" while capitals are on. The symbol and
        // language buttons follow the same idea.
        m_capsButton->setText(m_capsOn ? QStringLiteral("abc") : QStringLiteral("ABC"));
    } else {
        m_capsButton->setEnabled(true);
        m_capsButton->setText(QString());
        m_capsButton->setIcon(QIcon(m_moreSymbols ? BACK_ICON : MORE_ICON));
        m_capsButton->setIconSize(kIconSize);
    }
    m_symbolButton->setText(m_kbType == KbNormal ? QStringLiteral("?123") : QStringLiteral("abc"));
    m_languageButton->setEnabled(m_kbType == KbNormal);
    m_languageButton->setText(m_englishMode ? QStringLiteral("\u6CE8") : QStringLiteral("En"));
}

void ZhuyinKeyboard::onInputButtonClicked()
{
    clickSound();
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    const int index = button->property("inputIndex").toInt();
    const QVector<SZhuyinKeyInfo>& keys = currentKeys();
    if (index < 0 || index >= keys.size())
        return;
    const SZhuyinKeyInfo& key = keys.at(index);
    if (key.inputText.isEmpty())
        return;

    // A key pressed while candidates are on offer accepts the first one and starts a new syllable.
    // For example s, u, 3 feed ㄋ, ㄧ and ˇ; the tone completes the syllable, so openCandidates can
    // list characters for it. A following key inserts the first of them before it is fed itself.
    // The refresh comes last because it reads the result of both calls.
    if (onZhuyinPage()) {
        if (m_inputControl->hasCandidates())
            acceptFirstCandidate();
        m_inputControl->handleKey(key.inputText.at(0).toLatin1());
        m_inputControl->openCandidates();
        refreshZhuyinState();
        return;
    }
    // Caps makes English letters capitals; the symbol pages type exactly
    // what their keys show.
    const bool upper = m_kbType == KbNormal && m_englishMode && m_capsOn;
    insertText(upper ? key.inputText.toUpper() : key.inputText);
}

// Call this after feeding the input control. Committed text is inserted first, because the reset
// further down would discard the control's state. The candidate bar is then rebuilt from the start
// or left empty.
void ZhuyinKeyboard::refreshZhuyinState()
{
    const QString commit = m_inputControl->getCommitString();
    if (!commit.isEmpty())
        insertText(commit);
    m_bufferLabel->setText(m_inputControl->getBuffer());

    if (!m_inputControl->hasCandidates()) {
        clearCandidateList();
        return;
    }
    if (!hasCjkText(m_inputControl->getCandidates(0, kCandidateBatch))) {
        // Nothing to choose from: the syllable goes.
        m_inputControl->reset();
        m_bufferLabel->clear();
        clearCandidateList();
        return;
    }
    // Clearing comes before the total is read, since clearCandidateList sets both counters to zero
    // and appendCandidateItems does nothing while the total is zero.
    clearCandidateList();
    m_candidateTotal = m_inputControl->candidateCount();
    appendCandidateItems(kCandidateBatch);
    if (m_candidateList->count() > 0)
        m_candidateList->scrollToItem(m_candidateList->item(0), QAbstractItemView::PositionAtTop);
}

// Looks for a UTF-16 unit in U+3400-U+4DBF or U+4E00-U+9FFF. A Bopomofo sign such as U+3105 does
// not count, and neither does a character stored as a surrogate pair; one match anywhere in the
// list is enough.
bool ZhuyinKeyboard::hasCjkText(const QStringList& list)
{
    for (const QString& text : list) {
        for (const QChar c : text) {
            const ushort u = c.unicode();
            if ((u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF))
                return true;
        }
    }
    return false;
}

// Works on whole code points, so a character outside the basic plane is tested once and not as two
// surrogates. One missing glyph rules out the whole candidate, which would otherwise show as an
// empty box.
bool ZhuyinKeyboard::isCandidateDisplayable(const QString& text) const
{
    if (text.isEmpty())
        return false;
    const QFontMetrics metrics(candidateFont());
    for (const uint codePoint : text.toUcs4()) {
        if (!metrics.inFontUcs4(codePoint))
            return false;
    }
    return true;
}

// Adds up to maxItems displayable candidates, continuing where the last call stopped.
// m_nextCandidate is an index into libchewing's list, not a row of the bar: if 2 of the first 17
// candidates can't be drawn, a batch of 15 reads 17 and the next call starts at index 17.
void ZhuyinKeyboard::appendCandidateItems(int maxItems)
{
    if (m_loadingCandidates || maxItems <= 0 || m_nextCandidate >= m_candidateTotal)
        return;
    // Adding items can move the scroll bar, whose signal leads back here; the flag stops such a
    // nested call from loading the same candidates twice.
    m_loadingCandidates = true;
    int added = 0;
    int index = m_nextCandidate;
    while (added < maxItems && index < m_candidateTotal) {
        const QStringList one = m_inputControl->getCandidates(index, 1);
        ++index;
        if (one.isEmpty() || !isCandidateDisplayable(one.first()))
            continue;
        addCandidateItem(one.first());
        ++added;
        m_candidateTotal = m_inputControl->candidateCount();
    }
    m_nextCandidate = index;
    m_loadingCandidates = false;
}

void ZhuyinKeyboard::addCandidateItem(const QString& text)
{
    auto* item = new QListWidgetItem(text);
    const QFont font = candidateFont();
    item->setFont(font);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Text width plus 24 pixels, but at least 52, to keep narrow characters easy to tap: a text 20
    // wide gets 52, one 60 wide gets 84.
    const int width = qMax(QFontMetrics(font).boundingRect(text).width() + 24, 52);
    item->setSizeHint(QSize(width, 46));
    m_candidateList->addItem(item);
}

// Zeroing both counters with the list also stops scroll signals from loading candidates of a
// composition that is gone.
void ZhuyinKeyboard::clearCandidateList()
{
    m_candidateList->clear();
    m_nextCandidate = 0;
    m_candidateTotal = 0;
}

void ZhuyinKeyboard::onCandidateScrollChanged(int iValue)
{
    Q_UNUSED(iValue)
    if (m_loadingCandidates || m_nextCandidate >= m_candidateTotal)
        return;
    QScrollBar* bar = m_candidateList->horizontalScrollBar();
    if (!bar)
        return;
    const int half = m_candidateList->viewport()->width() / 2;
    // Pixels left to scroll, less one page. With a viewport and page step of 600 and a maximum of
    // 1500, the next batch loads from value 600 on, where 300 remain, so new items arrive before
    // the user reaches the end.
    const int room = bar->maximum() - bar->value() - bar->pageStep();
    if (room <= half)
        appendCandidateItems(kCandidateBatch);
}

// Skips candidates the font can't draw, so the text inserted is the one shown first in the bar. If
// none can be drawn, nothing is inserted, but the composition is still dropped.
void ZhuyinKeyboard::acceptFirstCandidate()
{
    const int total = m_inputControl->candidateCount();
    for (int i = 0; i < total; ++i) {
        const QStringList one = m_inputControl->getCandidates(i, 1);
        if (!one.isEmpty() && isCandidateDisplayable(one.first())) {
            insertText(one.first());
            break;
        }
    }
    m_inputControl->reset();
    m_bufferLabel->clear();
    clearCandidateList();
}

void ZhuyinKeyboard::onCandidateClicked(QListWidgetItem* pItem)
{
    if (!pItem || pItem->text().isEmpty())
        return;
    clickSound();
    // The text must be taken before clearCandidateList, which deletes pItem. The reset keeps
    // libchewing from holding on to a syllable that is already in the line edit.
    insertText(pItem->text());
    m_inputControl->reset();
    m_bufferLabel->clear();
    clearCandidateList();
}

// Throws the composition away without inserting any of it; the input control, the label and the
// bar are emptied together so that they can't disagree.
void ZhuyinKeyboard::cancelComposition()
{
    m_inputControl->reset();
    m_bufferLabel->clear();
    clearCandidateList();
}

void ZhuyinKeyboard::dropPendingInput()
{
    cancelComposition();
}

// Text for a missing, hidden, disabled or read-only line edit is dropped silently, and the callers
// go on to reset the composition all the same. QLineEdit::insert replaces a selection, if there is
// one.
void ZhuyinKeyboard::insertText(const QString& text)
{
    if (text.isEmpty())
        return;
    QLineEdit* edit = targetLineEdit();
    if (!edit || !edit->isVisible() || !edit->isEnabled() || edit->isReadOnly())
        return;
    edit->insert(text);
}

// Space accepts the first candidate if there are any. With Bopomofo pending it goes to libchewing,
// where it ends a first-tone syllable, the tone that has no key on the page. In the remaining
// cases it types a blank.
void ZhuyinKeyboard::onSpaceClicked()
{
    clickSound();
    if (!onZhuyinPage()) {
        insertText(QStringLiteral(" "));
    } else if (m_inputControl->hasCandidates()) {
        acceptFirstCandidate();
    } else if (m_inputControl->isComposing()) {
        m_inputControl->handleSpace();
        m_inputControl->openCandidates();
        refreshZhuyinState();
    } else {
        insertText(QStringLiteral(" "));
    }
}

// Finishes a composition and hides the keyboard; no Return key is sent to the line edit. Without
// candidates, handleEnter makes libchewing commit its pre-edit, and the refresh inserts that
// commit text.
void ZhuyinKeyboard::onEnterClicked()
{
    clickSound();
    if (onZhuyinPage() && !m_inputControl->isBufferEmpty()) {
        if (m_inputControl->hasCandidates()) {
            acceptFirstCandidate();
        } else {
            m_inputControl->handleEnter();
            refreshZhuyinState();
        }
    }
    hide();
}

// With candidates showing, the last key is taken back by replaying the others: after s, u, 3 the
// label returns to ㄋㄧ and the bar empties. Without candidates libchewing removes the last pending
// input itself. Only when nothing is being composed does Backspace reach the line edit.
void ZhuyinKeyboard::onBackspaceClicked()
{
    clickSound();
    if (onZhuyinPage() && m_inputControl->hasCandidates()) {
        m_inputControl->undoLastKey();
        m_bufferLabel->setText(m_inputControl->getBuffer());
        clearCandidateList();
    } else if (onZhuyinPage() && !m_inputControl->isBufferEmpty()) {
        m_inputControl->handleBackspace();
        refreshZhuyinState();
    } else {
        onKeyPressed(Qt::Key_Backspace, QString());
    }
}

// The button has two roles: Caps on the English page and a switch between the two symbol pages. On
// the Bopomofo page it returns before the click sound.
void ZhuyinKeyboard::onCapsClicked()
{
    if (m_kbType == KbNormal) {
        if (!m_englishMode)
            return;
        clickSound();
        m_capsOn = !m_capsOn;
    } else {
        clickSound();
        m_moreSymbols = !m_moreSymbols;
    }
    updateButtonText();
}

// English mode and Caps are left alone, so a second press returns to the page the user came from.
// Only the way out of the normal pages has a composition to cancel.
void ZhuyinKeyboard::onSymbolClicked()
{
    clickSound();
    if (m_kbType == KbNormal) {
        cancelComposition();
        m_kbType = KbSymbol;
        m_moreSymbols = false;
    } else {
        m_moreSymbols = false;
        m_kbType = KbNormal;
    }
    updateButtonText();
}

void ZhuyinKeyboard::onLanguageClicked()
{
    if (m_kbType == KbSymbol)
        return;
    clickSound();
    cancelComposition();
    // Caps is cleared in both directions, so the English page opens in lower case.
    m_capsOn = false;
    m_englishMode = !m_englishMode;
    updateButtonText();
}

void ZhuyinKeyboard::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(9, 9, width() - 18, height() - 18), 8, 8);
    painter.setBrush(Qt::NoBrush);
    // Draws the shadow as nine outlines, from the panel's edge outwards. The alpha falls quickly
    // and then slowly: 150 at n = 9, 100 at n = 8, 50 at n = 5 and 8 at n = 1. The formula would
    // reach 0 at n = 0, so the fade ends at the window's border.
    for (int n = 9; n >= 1; --n) {
        QColor shadow(Qt::black);
        shadow.setAlpha(int(150 - 50 * qSqrt(9 - n)));
        painter.setPen(QPen(shadow, 1));
        painter.drawRoundedRect(QRectF(n, n, width() - 2 * n, height() - 2 * n), 8, 8);
    }
}

} // namespace Tessel
