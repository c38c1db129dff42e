// The Thai, Russian and Arabic keyboards and the two-layout host that pairs
// each of them with the English keyboard: pages, shift, long-press variants,
// the switch keys, the chooser's pairs and their place on the 800 x 1280
// screen through the dispatcher.

#include "KeyRecorder.h"
#include "TestSupport.h"

#include "Keyboard/Code/arabickeyboard.h"
#include "Keyboard/Code/daullankeyboard.h"
#include "Keyboard/Code/englishkeyboard.h"
#include "Keyboard/Code/globalkeyboard.h"
#include "Keyboard/Code/keyboardavoidancecontroller.h"
#include "Keyboard/Code/keyboardbase.h"
#include "Keyboard/Code/multikeyboard.h"
#include "Keyboard/Code/russiankeyboard.h"
#include "Keyboard/Code/thaikeyboard.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "Util/Language/multilanguage.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <initializer_list>
#include <memory>

using tqtest::KeyRecorder;

namespace {

QStringList labels(std::initializer_list<const char16_t*> list)
{
    QStringList out;
    for (const char16_t* s : list)
        out << QString::fromUtf16(s);
    return out;
}

// QChar holds one UTF-16 unit, so this works for code points up to 0xFFFF. A character beyond that
// needs a surrogate pair and has to go through QString::fromUtf16 instead.
QString cp(int codePoint)
{
    return QString(QChar(codePoint));
}

// The search goes through the whole widget tree by object name. On no match it returns null after
// the warning, and most callers use the result unchecked, so the warning is what names the key if
// a test then crashes.
QPushButton* key(QWidget* kb, const QString& name)
{
    auto* b = kb->findChild<QPushButton*>(name);
    if (!b)
        qWarning("no key %s", qPrintable(name));
    return b;
}

// Row 2, column 7 looks up "letterButton_row2_7". Columns count from 1. The tests address Thai
// rows from 0, where its top row is, and Russian and Arabic rows from 1, since their digits are
// separate numberButton keys.
QPushButton* letterKey(QWidget* kb, int row, int column)
{
    return key(kb, QStringLiteral("letterButton_row%1_%2").arg(row).arg(column));
}

// The letter key that shows this caption now.
QPushButton* keyShowing(QWidget* kb, const QString& caption)
{
    // Captions are compared whole, so looking for U+0644 finds the lam key and not the key that
    // shows U+0644 U+0627. The name prefix leaves out the switch, symbol and digit keys, but
    // letterButton_comma and letterButton_perio pass it.
    const auto keys = kb->findChildren<QPushButton*>();
    for (QPushButton* b : keys)
        if (b->objectName().startsWith(QLatin1String("letterButton_")) && b->text() == caption)
            return b;
    // Callers check the result with QVERIFY before they press it, so a missing caption ends that
    // test with this warning in the log.
    qWarning("no key shows %s", qPrintable(caption));
    return nullptr;
}

// A tap that no earlier tap's debounce can swallow.
void tap(QPushButton* b)
{
    KeyBoardBase::resetKeyGuards();
    QTest::mouseClick(b, Qt::LeftButton);
}

// Reads captions from column 1 up to count, whether or not the keys are hidden. The count must not
// exceed the keys the row has, because the result of letterKey is used unchecked.
QStringList rowCaptions(QWidget* kb, int row, int count)
{
    QStringList out;
    for (int c = 1; c <= count; ++c)
        out << letterKey(kb, row, c)->text();
    return out;
}

// isHidden reads the button's own flag, so it tells used from unused accent buttons without
// depending on the popup's own visibility. The captions come out in child order, and the tests
// compare that order with the expected variants.
QStringList visibleAccents(KeyBoardBase* kb)
{
    QStringList out;
    const auto buttons = kb->accentPopup()->findChildren<QPushButton*>();
    for (QPushButton* b : buttons)
        if (!b->isHidden())
            out << b->text();
    return out;
}

// Gives null without a warning when nothing matches. The tests compare visibleAccents with the
// expected list first, so by the time they tap the result the caption is known to be there.
QPushButton* accentButton(KeyBoardBase* kb, const QString& caption)
{
    const auto buttons = kb->accentPopup()->findChildren<QPushButton*>();
    for (QPushButton* b : buttons)
        if (!b->isHidden() && b->text() == caption)
            return b;
    return nullptr;
}

// What the long-press timer does when it fires, without waiting for it.
void fireLongPress(KeyBoardBase* kb)
{
    // A press may have started the timer already. Stopping it first keeps it from firing later and
    // running the handler a second time in the middle of the test.
    if (kb->longPressTimer())
        kb->longPressTimer()->stop();
    kb->handleLongPress();
}

// Delivers a drag step straight to the widget: no button changes, but the left one is still down.
// The event reaches w even when the point lies outside it, as with a pressed key that holds the
// mouse, which is how a finger sliding off is played.
void sendMove(QWidget* w, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// The two arguments of sigRequested that the tests expect for a key click. They compare the whole
// list of requests with it, so a missing sound and an extra one both fail.
const QPair<int, int> kClick(5, 0);
using Sounds = QList<QPair<int, int>>;

// Turns the recorded signals into pairs in the order they were sent, so that a whole sequence can
// be compared in one QCOMPARE.
Sounds sounds(const QSignalSpy& spy)
{
    Sounds out;
    for (const QList<QVariant>& args : spy)
        out << qMakePair(args.at(0).toInt(), args.at(1).toInt());
    return out;
}

// The picture a key shows, as drawn at the keyboard's icon size.
QImage picture(const QIcon& icon)
{
    // QIcon has no comparison of its own, so icons are compared by their pixels. Drawing both at
    // one size and converting both to one format keeps differences in storage from counting as
    // differences in the picture.
    return icon.pixmap(QSize(45, 45)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A path that cannot be loaded gives a null image, and two null images compare equal.
QImage picture(const char* resource)
{
    return picture(QIcon(QString::fromLatin1(resource)));
}

// The text a protected case mapping gives, and a shift flag set by hand.
struct ThaiProbe : ThaiKeyBoard
{
    using ThaiKeyBoard::toUpper;
};
// Deriving from the keyboard gives access to its protected members without changing the class
// under test.
struct ArabicProbe : ArabicKeyBoard
{
    using ArabicKeyBoard::toUpper;
    // The Arabic keyboard's shift button turns symbol pages and does not set shift, as
    // arabicModeKey checks. Setting the flag directly and redrawing is how the test gets the
    // keyboard into that state.
    void forceShift()
    {
        m_shift = true;
        updateLayout();
    }
};

// A kind other than "Thai" or "Russian" gives the Arabic keyboard, a misspelt one included, so new
// data rows must use the exact strings.
std::unique_ptr<KeyBoardBase> makeKeyboard(const QString& kind)
{
    if (kind == QLatin1String("Thai"))
        return std::make_unique<ThaiKeyBoard>();
    if (kind == QLatin1String("Russian"))
        return std::make_unique<RussianKeyBoard>();
    return std::make_unique<ArabicKeyBoard>();
}

// The two halves of the chooser's current pair.
struct Pair
{
    // These three are borrowed pointers. The chooser owns the host, and the halves go with it, so
    // they dangle once the chooser clears or replaces its keyboard.
    DaulLanKeyBoard* host = nullptr;
    // Page 0 of the stack. It is kept as the base class so that one test body can serve the three
    // languages; code that needs a particular key finds it by object name.
    KeyBoardBase* native = nullptr;
    // Page 1 of the stack, with its real type because the tests reach into its form.
    EnglishKeyBoard* english = nullptr;
};

Pair currentPair()
{
    Pair p;
    // qobject_cast gives null both when there is no current keyboard and when it is a keyboard of
    // another class. The members then stay null and the callers' QVERIFY reports it.
    p.host = qobject_cast<DaulLanKeyBoard*>(MultiKeyBoard::getInstance()->getCurKb());
    // A stack with some other number of pages leaves both halves null, so a wrongly built host
    // shows up as a missing pair and not as the wrong widgets.
    if (p.host && p.host->stackedWidget()->count() == 2) {
        p.native = qobject_cast<KeyBoardBase*>(p.host->stackedWidget()->widget(0));
        p.english = qobject_cast<EnglishKeyBoard*>(p.host->stackedWidget()->widget(1));
    }
    return p;
}

// Qt Test looks for a data function named after the test, so each test on pairs has its own small
// _data slot that calls this one. The language travels as an int and is cast back to LanguageType
// where the chooser needs it. A test may fetch just the columns it uses.
void pairRows()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("nativeClass");
    QTest::addColumn<QString>("switchText");
    QTest::newRow("Thai") << int(TH) << "ThaiKeyBoard"
                          << "TH";
    QTest::newRow("Russian") << int(RU) << "RussianKeyBoard"
                             << "RU";
    QTest::newRow("Arabic") << int(AR) << "ArabicKeyBoard"
                            << "AR";
}

} // namespace

// Qt Test calls the private slots by name and runs a test once for each row of its _data slot. The
// class holds no state: a test either builds its own keyboard or goes through the chooser and
// dispatcher singletons, which cleanup puts back.
class TestRtlKeyboards : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each row of each test, also when a check has failed and the test returned early.
    // That is why shared state is restored here and not at the end of the tests that change it.
    void cleanup()
    {
        GlobalKeyboard::GetInstance()->hidekb();
        // The order matters. clearKeyBoard destroys the host and its halves, so the avoidance
        // controller has to let go of the keyboard before that.
        GlobalKeyboard::GetInstance()->avoidanceController()->SetKeyboard(nullptr);
        MultiKeyBoard::getInstance()->clearKeyBoard();
        KeyBoardBase::resetKeyGuards();
        // keysStayLeftToRightUnderRtl mirrors the whole application. Left that way, later tests
        // that compare the positions of keys would run mirrored too.
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // --- Thai ---------------------------------------------------------------

    // Each letters-page key with its shifted character (0: the key shifts
    // to itself); the key shows and types what it shows in both states.
    void thaiShiftMap_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("label");
        QTest::addColumn<int>("shifted");
        // Each entry is row, column, caption, shifted caption, with three rows of twelve keys and
        // a last row of ten, which makes 46.
        const int table[46][4] = {
            {0, 1, 0x0E45, 0x002B}, {0, 2, 0x002F, 0x0E51}, {0, 3, 0x002D, 0x0E52},  {0, 4, 0x0E20, 0x0E53},
            {0, 5, 0x0E16, 0x0E54}, {0, 6, 0x0E38, 0x0E39}, {0, 7, 0x0E36, 0x0E3F},  {0, 8, 0x0E04, 0x0E55},
            {0, 9, 0x0E15, 0x0E56}, {0, 10, 0x0E08, 0x0E57}, {0, 11, 0x0E02, 0x0E58}, {0, 12, 0x0E0A, 0x0E59},
            {1, 1, 0x0E46, 0x0E50}, {1, 2, 0x0E44, 0x0022}, {1, 3, 0x0E33, 0x0E0E},  {1, 4, 0x0E1E, 0x0E11},
            {1, 5, 0x0E30, 0x0E18}, {1, 6, 0x0E31, 0x0E4D}, {1, 7, 0x0E35, 0x0E4A},  {1, 8, 0x0E23, 0x0E13},
            {1, 9, 0x0E19, 0x0E2F}, {1, 10, 0x0E22, 0x0E0D}, {1, 11, 0x0E1A, 0x0E10}, {1, 12, 0x0E25, 0x002C},
            {2, 1, 0x0E1F, 0x0E24}, {2, 2, 0x0E2B, 0x0E06}, {2, 3, 0x0E01, 0x0E0F},  {2, 4, 0x0E14, 0x0E42},
            {2, 5, 0x0E40, 0x0E11}, {2, 6, 0x0E49, 0x0E47}, {2, 7, 0x0E48, 0},       {2, 8, 0x0E32, 0x0E29},
            {2, 9, 0x0E2A, 0x0E28}, {2, 10, 0x0E27, 0x0E0B}, {2, 11, 0x0E07, 0x002E}, {2, 12, 0x0E03, 0x0E05},
            {3, 1, 0x0E1C, 0x0028}, {3, 2, 0x0E1B, 0x0029}, {3, 3, 0x0E41, 0x0E09},  {3, 4, 0x0E2D, 0x0E2E},
            {3, 5, 0x0E34, 0x0E3A}, {3, 6, 0x0E37, 0},       {3, 7, 0x0E17, 0x003F},  {3, 8, 0x0E21, 0x0E12},
            {3, 9, 0x0E43, 0x0E2C}, {3, 10, 0x0E1D, 0x0E26},
        };
        // A 0 in the last column is replaced by the key's own caption. The entry {2, 7, 0x0E48, 0}
        // becomes the data row "row 2 key 7" with 0x0E48 both as label and as shifted.
        for (const auto& r : table)
            QTest::newRow(qPrintable(QStringLiteral("row %1 key %2").arg(r[0]).arg(r[1])))
                << r[0] << r[1] << r[2] << (r[3] ? r[3] : r[2]);
    }
    void thaiShiftMap()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, label);
        QFETCH(int, shifted);
        ThaiKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        // The key is looked up once and used in both states, because shift changes the captions of
        // the existing buttons and does not replace the buttons.
        QPushButton* k = letterKey(&kb, row, column);
        QCOMPARE(k->text(), cp(label));
        tap(k);
        tap(kb.form()->shiftButton);
        QVERIFY(kb.shiftOn());
        QCOMPARE(k->text(), cp(shifted));
        tap(k);
        // The parentheses round the list are needed: without them the preprocessor would take the
        // comma between the braces as one between macro arguments.
        QCOMPARE(edit.pressedTexts(), (QStringList{cp(label), cp(shifted)}));
    }

    void thaiToUpperLeavesOtherTextAlone_data()
    {
        QTest::addColumn<QString>("text");
        // Both letters have a shifted form when alone, 0x0E20 to 0x0E53 and 0x0E16 to 0x0E54. As a
        // pair they must come back unchanged, because the map is for whole captions of one
        // character.
        QTest::newRow("two letters") << QString::fromUtf16(u"\u0E20\u0E16");
        // 0x0E51 is what "/" shifts to, so mapping it again must not lead anywhere else. The "q"
        // in the next row shows that no ordinary case mapping is applied either.
        QTest::newRow("a shifted character") << cp(0x0E51);
        QTest::newRow("a Latin letter") << QStringLiteral("q");
        QTest::newRow("empty") << QString();
    }
    void thaiToUpperLeavesOtherTextAlone()
    {
        QFETCH(QString, text);
        ThaiProbe kb;
        QCOMPARE(kb.toUpper(text), text);
    }

    void thaiSymbolAndMorePages()
    {
        const QImage caps = picture(":/Image/caplock.png");
        const QImage more = picture(":/Image/more.png");
        const QImage back = picture(":/Image/back.png");
        // The later icon checks mean something only if the three pictures differ. This also
        // catches missing resources, since two that failed to load would be equal.
        QVERIFY(caps != more && more != back && caps != back);
        // One list per row from row 0, with 12, 12, 12 and 10 captions. A single "&" in a button's
        // text marks a shortcut letter, so the ampersand key carries "&&" to show one.
        const QList<QStringList> symbols = {
            labels({u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"0", u"\u0E3F", u"\u0E50"}),
            labels({u"!", u"@", u"#", u"$", u"\u20AC", u"%", u"&&", u"*", u"(", u")", u"~", u"-"}),
            labels({u"+", u"-", u"=", u"/", u"\\", u"|", u";", u":", u"?", u"\u00A7", u"?", u","}),
            labels({u"\u201E", u"\u201C", u"'", u"\"", u"<", u">", u"[", u"]", u"_", u"."}),
        };
        const QList<QStringList> morePage = {
            labels({u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"0", u"-", u"_"}),
            labels({u"%", u"?", u"<", u">", u"/", u"\u00A6", u"^", u"\u02C7", u"\u2039", u"\u203A", u"\u00A2",
                    u"\u00B6"}),
            labels({u"\u00AB", u"\u00BB", u"\u00A1", u"\u00BF", u"\uFE4F", u"\uFE4B", u"\u00AF", u"\uFE4D", u"\uFE49",
                    u"\u03BE", u"\u00B0", u"\u2206"}),
            labels({u"\u20AC", u"\uFFE5", u"\u00A3", u"\uFFE1", u"\u03B8", u"\u03C8", u"\u03B1", u"\u00E6", u"\u2103",
                    u"\u2109"}),
        };
        ThaiKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        Ui_ThaiKeyBoard* f = kb.form();
        // These keys must keep their captions when the letter keys change page, so the check is
        // repeated after a page change. It returns a bool, so that the QVERIFY at the point of
        // call reports which page broke it.
        auto fixedKeysUntouched = [&] {
            return f->backspaceButton->text().isEmpty() && f->spaceButton->text().isEmpty()
                   && f->shiftButton->text().isEmpty() && f->pushButton_switch->text() == QLatin1String("EN")
                   && f->closeButton->text() == QLatin1String("OK");
        };
        QCOMPARE(f->symbolButton->text(), QStringLiteral("123+#"));
        QCOMPARE(picture(f->shiftButton->icon()), caps);
        QVERIFY(fixedKeysUntouched());

        tap(f->symbolButton);
        QVERIFY(kb.symbolOn());
        QCOMPARE(f->symbolButton->text(), QStringLiteral("TH"));
        QCOMPARE(picture(f->shiftButton->icon()), more);
        for (int r = 0; r < 4; ++r)
            QCOMPARE(rowCaptions(&kb, r, symbols.at(r).size()), symbols.at(r));
        QVERIFY(fixedKeysUntouched());
        // Row 1 key 7 has the caption "&&" but has to type a single "&". The doubled sign is for
        // display and must not reach the field.
        tap(letterKey(&kb, 1, 7));
        QCOMPARE(edit.text(), QStringLiteral("&"));

        // On the symbol pages the shift button turns between the two pages, and its icon says
        // where it leads: "more" on the symbols page, "back" on the more page.
        tap(f->shiftButton);
        QVERIFY(kb.moreOn());
        QCOMPARE(f->symbolButton->text(), QStringLiteral("TH"));
        QCOMPARE(picture(f->shiftButton->icon()), back);
        for (int r = 0; r < 4; ++r)
            QCOMPARE(rowCaptions(&kb, r, morePage.at(r).size()), morePage.at(r));
        QVERIFY(fixedKeysUntouched());

        tap(f->shiftButton);
        QVERIFY(kb.symbolOn() && !kb.moreOn());
        QCOMPARE(picture(f->shiftButton->icon()), more);
        tap(f->shiftButton);
        // From the more page the symbol key goes straight to the letters, not back through the
        // symbols page. Both flags have to be cleared by that one tap.
        tap(f->symbolButton);
        QVERIFY(!kb.symbolOn() && !kb.moreOn());
        QCOMPARE(f->symbolButton->text(), QStringLiteral("123+#"));
        QCOMPARE(picture(f->shiftButton->icon()), caps);
        QCOMPARE(letterKey(&kb, 0, 1)->text(), cp(0x0E45));
    }

    // With shift on the symbols page is typed as shown; the more page goes
    // through the shift map, which touches only its "-" and "/".
    void thaiShiftOnSymbolPages()
    {
        ThaiKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        // Shift has to be turned on before leaving the letters page, because on the symbol pages
        // the same button changes page.
        tap(kb.form()->shiftButton);
        tap(kb.form()->symbolButton);
        // The shift map has an entry for "-", which gives 0x0E52 on the letters page. Here the
        // caption stays "-", which shows that the symbols page does not go through the map.
        QCOMPARE(letterKey(&kb, 2, 2)->text(), QStringLiteral("-"));
        tap(letterKey(&kb, 2, 2));
        tap(kb.form()->shiftButton);
        QVERIFY(kb.moreOn() && kb.shiftOn());
        // On the more page, row 0 key 11 is "-" and becomes 0x0E52, and row 1 key 5 is "/" and
        // becomes 0x0E51. The "_" beside the first has no entry in the map and stays.
        QCOMPARE(letterKey(&kb, 0, 11)->text(), cp(0x0E52));
        QCOMPARE(letterKey(&kb, 1, 5)->text(), cp(0x0E51));
        QCOMPARE(letterKey(&kb, 0, 12)->text(), QStringLiteral("_"));
        QCOMPARE(letterKey(&kb, 3, 5)->text(), cp(0x03B8)); // Greek stays lower case
        tap(letterKey(&kb, 0, 11));
        tap(letterKey(&kb, 1, 5));
        tap(letterKey(&kb, 3, 5));
        QCOMPARE(edit.pressedTexts(), (QStringList{QStringLiteral("-"), cp(0x0E52), cp(0x0E51), cp(0x03B8)}));
    }

    void thaiSwitchKeyClicksAndTypesNothing()
    {
        ThaiKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        QSignalSpy sound(SpeakerVoiceSingleton::getInstance(), &SpeakerVoiceSingleton::sigRequested);
        QSignalSpy switched(&kb, &ThaiKeyBoard::sigSwitchKb);
        tap(kb.form()->pushButton_switch);
        QCOMPARE(switched.count(), 1);
        // The whole list is compared, so the switch key must ask for exactly one click. The
        // Russian and Arabic switch keys are tested for silence instead.
        QCOMPARE(sounds(sound), Sounds{kClick});
        QVERIFY(edit.records.isEmpty());
    }

    void thaiShowingResets()
    {
        ThaiKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        tap(kb.form()->shiftButton);
        tap(kb.form()->symbolButton);
        tap(kb.form()->shiftButton);
        QVERIFY(kb.moreOn() && kb.shiftOn());
        // The hide and show put the keyboard back on its plain letters page, whatever page and
        // shift state it was left in.
        kb.hide();
        kb.show();
        QVERIFY(!kb.moreOn() && !kb.symbolOn() && !kb.shiftOn());
        QCOMPARE(kb.form()->symbolButton->text(), QStringLiteral("123+#"));
        QVERIFY(kb.form()->symbolButton->isEnabled());
        // Row 0 key 2 tells the states apart: it is "/" on the plain letters page, 0x0E51 with
        // shift, and "2" on both symbol pages.
        QCOMPARE(letterKey(&kb, 0, 2)->text(), QStringLiteral("/"));
        // Passing false locks the symbol key, so the user is kept on the letters, which go on
        // typing as the next tap shows.
        kb.showKeyBoard(false);
        QVERIFY(!kb.form()->symbolButton->isEnabled());
        tap(letterKey(&kb, 1, 1));
        QCOMPARE(edit.text(), cp(0x0E46));
    }

    // --- Russian ------------------------------------------------------------

    void russianLettersAndCapitals()
    {
        const QList<QStringList> lower = {
            labels({u"\u0439", u"\u0446", u"\u0443", u"\u043A", u"\u0435", u"\u043D", u"\u0433", u"\u0448", u"\u0449",
                    u"\u0437", u"\u0445"}),
            labels({u"\u0444", u"\u044B", u"\u0432", u"\u0430", u"\u043F", u"\u0440", u"\u043E", u"\u043B", u"\u0434",
                    u"\u0436", u"\u044D"}),
            labels({u"\u044F", u"\u0447", u"\u0441", u"\u043C", u"\u0438", u"\u0442", u"\u044C", u"\u0431", u"\u044E"}),
        };
        // Each of these capitals is one QChar, so size() of the string is also the number of keys
        // in the row: 11, 11 and 9. The captions are joined before comparing for the same reason.
        const QStringList upper = {QString::fromUtf8("ЙЦУКЕНГШЩЗХ"), QString::fromUtf8("ФЫВАПРОЛДЖЭ"),
                                   QString::fromUtf8("ЯЧСМИТЬБЮ")};
        RussianKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        QString typed;
        // Rows count from 1 on the form and from 0 in the lists, hence the r - 1.
        for (int r = 1; r <= 3; ++r) {
            QCOMPARE(rowCaptions(&kb, r, lower.at(r - 1).size()), lower.at(r - 1));
            tap(letterKey(&kb, r, 1));
            typed += lower.at(r - 1).first();
        }
        // One tap on shift covers the 31 capitals that follow, so shift must stay on after a
        // letter is typed. Together with the three small letters typed before, the field ends up
        // with 34 characters.
        tap(kb.form()->shiftButton);
        for (int r = 1; r <= 3; ++r) {
            QCOMPARE(rowCaptions(&kb, r, upper.at(r - 1).size()).join(QString()), upper.at(r - 1));
            for (int c = 1; c <= upper.at(r - 1).size(); ++c)
                tap(letterKey(&kb, r, c));
            typed += upper.at(r - 1);
        }
        QCOMPARE(edit.text(), typed);
    }

    void russianAccents_data()
    {
        QTest::addColumn<int>("letter");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<int>("accent");
        QTest::newRow("е gives ё") << 0x0435 << false << 0x0451;
        QTest::newRow("Е gives Ё") << 0x0435 << true << 0x0401;
        QTest::newRow("ь gives ъ") << 0x044C << false << 0x044A;
        QTest::newRow("Ь gives Ъ") << 0x044C << true << 0x042A;
    }
    void russianAccents()
    {
        QFETCH(int, letter);
        QFETCH(bool, shift);
        QFETCH(int, accent);
        RussianKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        // The key is found by its small letter before shift is turned on. Afterwards its caption
        // is the capital and the lookup would fail.
        QPushButton* k = keyShowing(&kb, cp(letter));
        QVERIFY(k);
        if (shift)
            tap(kb.form()->shiftButton);
        QTest::mousePress(k, Qt::LeftButton);
        fireLongPress(&kb);
        QVERIFY(kb.accentPopup()->isVisible());
        QCOMPARE(visibleAccents(&kb), QStringList{cp(accent)});
        // One variant makes the popup 62 wide. arabicVariants checks the same rule for longer
        // lists, where the width is 62 times the number of variants.
        QCOMPARE(kb.accentPopup()->size(), QSize(62, 64));
        QCOMPARE(kb.accentPopup()->pos(), kb.getAccentWidgetPos(k, 62));
        // Lifting the finger from the held letter must not type the letter itself; the popup stays
        // open and waits for a choice.
        QTest::mouseRelease(k, Qt::LeftButton);
        QVERIFY(edit.records.isEmpty());
        // The spy is created after the popup has opened, so it counts what the tap on the variant
        // asks for and nothing from the steps before.
        QSignalSpy sound(SpeakerVoiceSingleton::getInstance(), &SpeakerVoiceSingleton::sigRequested);
        tap(accentButton(&kb, cp(accent)));
        QCOMPARE(edit.pressedTexts(), QStringList{cp(accent)});
        QCOMPARE(sounds(sound), Sounds{kClick});
        QVERIFY(kb.accentPopup()->isHidden());
    }

    // The same through the real 500 ms timer.
    void russianHeldLetterOpensThePopup()
    {
        RussianKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        QPushButton* e = letterKey(&kb, 1, 5);
        QTest::mousePress(e, Qt::LeftButton);
        QVERIFY(kb.longPressTimer()->isActive());
        // The macro runs the event loop and checks again and again, so the test goes on as soon as
        // the popup opens. The 10000 ms are a limit for slow machines, not a fixed wait.
        QTRY_VERIFY_WITH_TIMEOUT(kb.accentPopup()->isVisible(), 10000);
        // The button is drawn released although the mouse is still down, because the hold has been
        // used up by the popup.
        QVERIFY(!e->isDown());
        QTest::mouseRelease(e, Qt::LeftButton);
        QVERIFY(edit.records.isEmpty());
        QCOMPARE(visibleAccents(&kb), QStringList{cp(0x0451)});
    }

    // With the popup open a press on another key only closes it; the shift,
    // symbol and switch keys keep working and leave it open.
    void russianPopupOpenPressOnlyCloses()
    {
        RussianKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        QSignalSpy switched(&kb, &RussianKeyBoard::sigSwitchKb);
        QPushButton* e = letterKey(&kb, 1, 5);
        QPushButton* other = letterKey(&kb, 1, 1);
        QTest::mousePress(e, Qt::LeftButton);
        fireLongPress(&kb);
        QTest::mouseRelease(e, Qt::LeftButton);
        // The popup was opened by a hold and is still showing. The signal count and the shift flag
        // below prove that both taps did their work with it open.
        tap(kb.switchKey());
        tap(kb.form()->shiftButton);
        QVERIFY(kb.accentPopup()->isVisible());
        QCOMPARE(switched.count(), 1);
        QVERIFY(kb.shiftOn());
        // The press that follows is sent by hand and not through tap, so the debounce left by the
        // shift tap has to be cleared here.
        KeyBoardBase::resetKeyGuards();
        QTest::mousePress(other, Qt::LeftButton);
        // Checked between press and release: it is the press that closes the popup. The release
        // then has nothing to type, as the empty record shows.
        QVERIFY(kb.accentPopup()->isHidden());
        QVERIFY(!other->isDown());
        QTest::mouseRelease(other, Qt::LeftButton);
        QVERIFY(edit.records.isEmpty());
    }

    // The form has no switch key: the keyboard adds one between the space
    // and OK keys; it flips layouts without a click or a typed key, also
    // when held.
    void russianSwitchKeyAddedInCode()
    {
        RussianKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        QPushButton* sw = kb.switchKey();
        QVERIFY(sw);
        QCOMPARE(sw, key(&kb, QStringLiteral("pushButton_switch")));
        QCOMPARE(sw->text(), QStringLiteral("EN"));
        QCOMPARE(sw->minimumSize(), QSize(80, 60));
        QCOMPARE(sw->maximumWidth(), 120);
        auto* bottom = kb.findChild<QHBoxLayout*>(QStringLiteral("horizontalLayout_5"));
        QVERIFY(bottom);
        // Layout positions count from 0, so the switch key is the fourth item of the bottom row.
        // The geometry checks below confirm that this lies between the space and OK keys.
        QCOMPARE(bottom->indexOf(sw), 3);
        // A layout places its widgets some time after show, through the event loop, so the first
        // position is waited for. Once it holds, the others in the same row can be checked
        // directly.
        QTRY_VERIFY_WITH_TIMEOUT(kb.form()->spaceButton->geometry().right() < sw->x(), 5000);
        QVERIFY(sw->geometry().right() < kb.form()->closeButton->x());
        QCOMPARE(sw->height(), kb.form()->closeButton->height()); // as tall as its row

        QSignalSpy sound(SpeakerVoiceSingleton::getInstance(), &SpeakerVoiceSingleton::sigRequested);
        QSignalSpy switched(&kb, &RussianKeyBoard::sigSwitchKb);
        tap(sw);
        QCOMPARE(switched.count(), 1);
        KeyBoardBase::resetKeyGuards();
        QTest::mousePress(sw, Qt::LeftButton);
        // A press on the switch key must not start the long-press timer. fireLongPress then plays
        // a late timer all the same, and the release still has to count as the second switch.
        QVERIFY(!kb.longPressTimer()->isActive());
        fireLongPress(&kb);
        QTest::mouseRelease(sw, Qt::LeftButton);
        QCOMPARE(switched.count(), 2);
        QVERIFY(sound.isEmpty());
        QVERIFY(edit.records.isEmpty());
    }

    void russianSymbolAndMorePages()
    {
        const QList<QStringList> symbols = {
            labels({u"!", u"@", u"#", u"$", u"\u20AC", u"%", u"&&", u"*", u"(", u")", u"~"}),
            labels({u"+", u"-", u"=", u"/", u"\\", u"|", u";", u":", u"?", u"\u00A7", u"\u2116"}),
            labels({u"\u201E", u"\u201C", u"\u2019", u"\"", u"<", u">", u"[", u"]", u"_"}),
        };
        // Rows 1 and 2 have ten captions here but eleven keys on the form. The loop below compares
        // as many keys as the list has entries, which leaves key 11 to its own checks.
        const QList<QStringList> morePage = {
            labels({u"%", u"?", u"<", u">", u"/", u"\u00A6", u"^", u"\u02C7", u"\u2039", u"\u203A"}),
            labels({u"\u00AB", u"\u00BB", u"\u00A1", u"\u00BF", u"\uFE4F", u"\uFE4B", u"\u00AF", u"\uFE4D", u"\uFE49",
                    u"\u03BE"}),
            labels({u"\u20AC", u"\uFFE5", u"\u00A3", u"\uFFE1", u"\u03B8", u"\u03C8", u"\u03B1", u"\u00E6", u"\u2103"}),
        };
        RussianKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        tap(kb.form()->symbolButton);
        QCOMPARE(kb.form()->symbolButton->text(), QStringLiteral("abc"));
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(rowCaptions(&kb, r, symbols.at(r - 1).size()), symbols.at(r - 1));
        tap(kb.form()->shiftButton);
        QVERIFY(kb.moreOn());
        QCOMPARE(picture(kb.form()->shiftButton->icon()), picture(":/Image/back.png"));
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(rowCaptions(&kb, r, morePage.at(r - 1).size()), morePage.at(r - 1));
        // Key 11 of rows 1 and 2 has no more-page label and keeps its own.
        QCOMPARE(letterKey(&kb, 1, 11)->text(), QStringLiteral("~"));
        QCOMPARE(letterKey(&kb, 2, 11)->text(), cp(0x2116));
        tap(letterKey(&kb, 1, 11));
        tap(letterKey(&kb, 2, 11));
        QCOMPARE(edit.text(), QStringLiteral("~") + cp(0x2116));
        // As on the Thai keyboard, the symbol key leads from the more page directly to the
        // letters, and its caption goes back to "+#=".
        tap(kb.form()->symbolButton);
        QCOMPARE(kb.form()->symbolButton->text(), QStringLiteral("+#="));
        QCOMPARE(letterKey(&kb, 1, 1)->text(), cp(0x0439));
    }

    // Shift on, then to the more page: its Greek and Latin letters come
    // upper-cased; the symbols page never does.
    void russianShiftOnSymbolPages()
    {
        RussianKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        tap(kb.form()->shiftButton);
        tap(kb.form()->symbolButton);
        // The symbols page is checked on the way, with shift already on: the caption at row 2 key
        // 11 stays as it is.
        QCOMPARE(letterKey(&kb, 2, 11)->text(), cp(0x2116));
        tap(kb.form()->shiftButton);
        // mid(4) skips the four currency signs. Of the five captions left, the three Greek letters
        // and 0x00E6 get their capitals, while 0x2103 has no upper case and stays.
        QCOMPARE(rowCaptions(&kb, 3, 9).mid(4),
                 (QStringList{cp(0x0398), cp(0x03A8), cp(0x0391), cp(0x00C6), cp(0x2103)}));
        QCOMPARE(letterKey(&kb, 2, 10)->text(), cp(0x039E));
        tap(letterKey(&kb, 3, 8));
        QCOMPARE(edit.text(), cp(0x00C6));
    }

    // The digit, comma and period keys type the same on every page, shift
    // on or off.
    void russianFixedKeysOnEveryPage()
    {
        RussianKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        // Goes through twelve keys. d % 10 turns the last step into numberButton0, so the digits
        // come out as 1 to 9 and then 0.
        auto typeFixed = [&] {
            for (int d = 1; d <= 10; ++d)
                tap(key(&kb, QStringLiteral("numberButton%1").arg(d % 10)));
            tap(kb.form()->letterButton_comma);
            tap(kb.form()->letterButton_perio);
        };
        typeFixed();
        tap(kb.form()->shiftButton);
        typeFixed();
        tap(kb.form()->symbolButton);
        typeFixed();
        // With shift turned on earlier, this tap leads to the more page, so the last round runs
        // with shift and the more page together.
        tap(kb.form()->shiftButton);
        QVERIFY(kb.moreOn());
        typeFixed();
        // One round for each state: plain letters, shifted letters, symbols and more. That makes
        // 48 characters, and a key that changed on one page would show as a break in the pattern.
        QCOMPARE(edit.text(), QStringLiteral("1234567890,.").repeated(4));
    }

    void russianShowingResets()
    {
        RussianKeyBoard kb;
        kb.show();
        // Shift first, then the symbol key, then shift again to turn to the more page: this sets
        // both flags that the showing has to clear.
        tap(kb.form()->shiftButton);
        tap(kb.form()->symbolButton);
        tap(kb.form()->shiftButton);
        QVERIFY(kb.moreOn() && kb.shiftOn());
        kb.hide();
        kb.show();
        QVERIFY(!kb.moreOn() && !kb.symbolOn() && !kb.shiftOn());
        QCOMPARE(kb.form()->symbolButton->text(), QStringLiteral("+#="));
        QVERIFY(kb.form()->symbolButton->isEnabled());
        kb.showKeyBoard(false);
        QVERIFY(!kb.form()->symbolButton->isEnabled());
    }

    // --- Arabic -------------------------------------------------------------

    // Each page's rows as the keys show them: the third row's last two
    // characters on the comma and period keys, its tenth key only on the
    // letters page, the mode key only on the symbol pages.
    void arabicPages_data()
    {
        // The third row's list has twelve entries on the letters page and eleven on the others.
        // The length alone tells the test whether the tenth key should be showing.
        QTest::addColumn<int>("page"); // 0 letters, 1 symbols, 2 more
        QTest::addColumn<QStringList>("row1");
        QTest::addColumn<QStringList>("row2");
        QTest::addColumn<QStringList>("row3");
        QTest::addColumn<QString>("symbolCaption");
        QTest::newRow("letters")
            << 0
            << labels({u"\u0636", u"\u0635", u"\u062B", u"\u0642", u"\u0641", u"\u063A", u"\u0639", u"\u0647", u"\u062E",
                       u"\u062D", u"\u062C"})
            << labels({u"\u062F", u"\u0634", u"\u0633", u"\u064A", u"\u0628", u"\u0644", u"\u0627", u"\u062A", u"\u0646",
                       u"\u0645", u"\u0643"})
            << labels({u"\u0630", u"\u0637", u"\u0626", u"\u0621", u"\u0624", u"\u0631", u"\u0644\u0627", u"\u0649",
                       u"\u0629", u"\u0648", u"\u0632", u"\u0638"})
            << "+#=";
        QTest::newRow("symbols")
            << 1 << labels({u"\u060C", u".", u"-", u"_", u"\u00B7", u"'", u"\"", u"(", u")", u"@", u"\u061F"})
            << labels({u"#", u"$", u"%", u"&&", u"*", u"=", u"+", u"/", u"\\", u"~", u"\u00A3"})
            << labels({u"\u00AB", u"\u00BB", u"{", u"}", u"[", u"]", u"<", u">", u":", u";", u"!"})
            << QString::fromUtf16(u"\u062D\u0631\u0648\u0641");
        QTest::newRow("more")
            << 2
            << labels({u"\u20AC", u"\u00A3", u"\u00A5", u"\uFDFC", u"\u00A2", u"\u20B9", u"\u00B0", u"\u00B1", u"\u00A9",
                       u"\u00AE", u"\u2122"})
            << labels({u"\u0640", u"\u066A", u"\u2605", u"\u2606", u"\u2194", u"\u2195", u"\u00A7", u"\u2260", u"\u2248",
                       u"\u2264", u"\u2265"})
            << labels({u"\u221E", u"\u2190", u"\u2192", u"\u2191", u"\u2193", u"\u2026", u"|", u"^", u"_", u",", u"."})
            << QString::fromUtf16(u"\u062D\u0631\u0648\u0641");
    }
    void arabicPages()
    {
        QFETCH(int, page);
        QFETCH(QStringList, row1);
        QFETCH(QStringList, row2);
        QFETCH(QStringList, row3);
        QFETCH(QString, symbolCaption);
        ArabicKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        // The Arabic keyboard uses the form class of the Russian one, so its keys have the same
        // object names and the third row has nine letter keys of its own.
        Ui_RussianKeyBoard* f = kb.form();
        // The more page can be reached only through the symbols page, because the mode key is
        // hidden on the letters. Page 2 therefore takes both taps.
        if (page >= 1)
            tap(f->symbolButton);
        if (page == 2)
            tap(f->shiftButton);
        // The two flags exclude each other: on the more page symbolOn is false.
        QCOMPARE(kb.symbolOn(), page == 1);
        QCOMPARE(kb.moreOn(), page == 2);
        QCOMPARE(f->symbolButton->text(), symbolCaption);
        QCOMPARE(f->shiftButton->isHidden(), page == 0);
        QCOMPARE(rowCaptions(&kb, 1, 11), row1);
        QCOMPARE(rowCaptions(&kb, 2, 11), row2);
        // With twelve entries, indexes 0 to 8 are the form's own keys, 9 is the added key, and 10
        // and 11 are the comma and period keys. With eleven, the added key drops out and indexes 9
        // and 10 go to comma and period.
        const bool tenth = row3.size() == 12;
        QCOMPARE(kb.extraKey()->isHidden(), !tenth);
        QCOMPARE(rowCaptions(&kb, 3, tenth ? 10 : 9), row3.mid(0, tenth ? 10 : 9));
        QCOMPARE(f->letterButton_comma->text(), row3.at(row3.size() - 2));
        QCOMPARE(f->letterButton_perio->text(), row3.last());

        // What the keys type: the row's last three, the Western digits, and
        // the single ampersand.
        QStringList expected;
        if (tenth) {
            tap(kb.extraKey());
            expected << row3.at(9);
        }
        tap(f->letterButton_comma);
        tap(f->letterButton_perio);
        expected << row3.at(row3.size() - 2) << row3.last();
        // The digit keys are tapped on whichever page is open and must type 1 to 9 and 0 in
        // Western digits. The Arabic-Indic ones are reached as long-press variants.
        for (int d = 1; d <= 10; ++d)
            tap(key(&kb, QStringLiteral("numberButton%1").arg(d % 10)));
        expected << QStringLiteral("1") << QStringLiteral("2") << QStringLiteral("3") << QStringLiteral("4")
                 << QStringLiteral("5") << QStringLiteral("6") << QStringLiteral("7") << QStringLiteral("8")
                 << QStringLiteral("9") << QStringLiteral("0");
        // "&&" occurs only on the symbols page, at index 3 of the second row, so key 4 is tapped
        // there. On the other two pages indexOf gives -1 and the step is left out.
        const int amp = row2.indexOf(QStringLiteral("&&"));
        if (amp >= 0) {
            tap(letterKey(&kb, 2, amp + 1));
            expected << QStringLiteral("&");
        }
        QCOMPARE(edit.pressedTexts(), expected);
    }

    void arabicVariants_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QStringList>("variants");
        // The first ten keys of the top row carry the Arabic-Indic digits in keyboard order,
        // 0x0661 to 0x0669 and then 0x0660. Where a key also has a letter variant, the list fixes
        // which comes first: after the digit for 0x0641, before it for 0x0647.
        QTest::newRow("u0636") << QString::fromUtf16(u"\u0636") << labels({u"\u0661"});
        QTest::newRow("u0635") << QString::fromUtf16(u"\u0635") << labels({u"\u0662"});
        QTest::newRow("u062B") << QString::fromUtf16(u"\u062B") << labels({u"\u0663"});
        QTest::newRow("u0642") << QString::fromUtf16(u"\u0642") << labels({u"\u0664"});
        QTest::newRow("u0641") << QString::fromUtf16(u"\u0641") << labels({u"\u0665", u"\u06A4"});
        QTest::newRow("u063A") << QString::fromUtf16(u"\u063A") << labels({u"\u0666"});
        QTest::newRow("u0639") << QString::fromUtf16(u"\u0639") << labels({u"\u0667"});
        QTest::newRow("u0647") << QString::fromUtf16(u"\u0647") << labels({u"\u0629", u"\u0668"});
        QTest::newRow("u062E") << QString::fromUtf16(u"\u062E") << labels({u"\u0669"});
        QTest::newRow("u062D") << QString::fromUtf16(u"\u062D") << labels({u"\u0660"});
        QTest::newRow("u062F") << QString::fromUtf16(u"\u062F") << labels({u"\u0630"});
        QTest::newRow("u064A") << QString::fromUtf16(u"\u064A") << labels({u"\u0626", u"\u0649"});
        QTest::newRow("u0628") << QString::fromUtf16(u"\u0628") << labels({u"\u067E"});
        // These four variants are two characters long each. Choosing one has to send both in a
        // single key press.
        QTest::newRow("u0644") << QString::fromUtf16(u"\u0644")
                               << labels({u"\u0644\u0627", u"\u0644\u0622", u"\u0644\u0623", u"\u0644\u0625"});
        QTest::newRow("u0627") << QString::fromUtf16(u"\u0627") << labels({u"\u0622", u"\u0623", u"\u0625", u"\u0621"});
        QTest::newRow("u0629") << QString::fromUtf16(u"\u0629") << labels({u"\u0647"});
        QTest::newRow("u0648") << QString::fromUtf16(u"\u0648") << labels({u"\u0624"});
    }
    void arabicVariants()
    {
        QFETCH(QString, letter);
        QFETCH(QStringList, variants);
        ArabicKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        QPushButton* k = keyShowing(&kb, letter);
        QVERIFY(k);
        QTest::mousePress(k, Qt::LeftButton);
        fireLongPress(&kb);
        QVERIFY(kb.accentPopup()->isVisible());
        QCOMPARE(visibleAccents(&kb), variants);
        // The popup is as wide as its variants need: 62 for one, 248 for the four of lam. The same
        // width goes into getAccentWidgetPos, because the place over the key depends on it.
        const int width = 62 * variants.size();
        QCOMPARE(kb.accentPopup()->size(), QSize(width, 64));
        QCOMPARE(kb.accentPopup()->pos(), kb.getAccentWidgetPos(k, width));
        QTest::mouseRelease(k, Qt::LeftButton);
        QVERIFY(!k->isDown());
        QVERIFY(edit.records.isEmpty());
        // The last variant is the one farthest from the popup's first button, so this also shows
        // that the buttons carry their own text. For lam, pressedTexts must hold one entry of two
        // characters.
        tap(accentButton(&kb, variants.last()));
        QCOMPARE(edit.pressedTexts(), QStringList{variants.last()});
        QCOMPARE(edit.text(), variants.last());
        QVERIFY(kb.accentPopup()->isHidden());
    }

    // With the popup open the next press on a key only closes it, and the
    // held key and any key under the finger stay drawn released.
    void arabicPopupOpenKeysStayReleased()
    {
        ArabicKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        QPushButton* dad = letterKey(&kb, 1, 1);
        QPushButton* other = letterKey(&kb, 2, 2);
        QTest::mousePress(dad, Qt::LeftButton);
        fireLongPress(&kb);
        QVERIFY(kb.accentPopup()->isVisible());
        // A button normally draws itself pressed again when the mouse moves over it with the
        // button held. With the popup open the key must ignore such a move.
        sendMove(dad, QPoint(5, 5));
        QVERIFY(!dad->isDown());
        QTest::mouseRelease(dad, Qt::LeftButton);
        QVERIFY(!dad->isDown());
        QVERIFY(kb.accentPopup()->isVisible());
        KeyBoardBase::resetKeyGuards();
        QTest::mousePress(other, Qt::LeftButton);
        QVERIFY(kb.accentPopup()->isHidden());
        QVERIFY(!other->isDown());
        // The press that closes the popup is used up by that. It must not start a new hold either,
        // or a second popup could open on the other key.
        QVERIFY(!kb.longPressTimer()->isActive());
        QTest::mouseRelease(other, Qt::LeftButton);
        QVERIFY(edit.records.isEmpty());
    }

    void arabicSlidingOffCancels()
    {
        ArabicKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        QPushButton* dad = letterKey(&kb, 1, 1);
        KeyBoardBase::resetKeyGuards();
        QTest::mousePress(dad, Qt::LeftButton);
        // A move that stays on the key must not end the hold, since a finger is rarely quite
        // still.
        sendMove(dad, QPoint(dad->width() / 2, dad->height() / 2));
        QVERIFY(kb.longPressTimer()->isActive());
        // The point is 15 pixels to the left of the key. Leaving the key stops the timer, and the
        // release out there types nothing.
        sendMove(dad, QPoint(-15, dad->height() / 2));
        QVERIFY(!kb.longPressTimer()->isActive());
        kb.handleLongPress(); // a late timer finds no held key
        QVERIFY(kb.accentPopup()->isHidden());
        QTest::mouseRelease(dad, Qt::LeftButton, Qt::NoModifier, QPoint(-15, dad->height() / 2));
        QVERIFY(edit.records.isEmpty());
    }

    // The mode key flips between the two symbol pages and does nothing but
    // click on the letters page, where it is hidden.
    void arabicModeKey()
    {
        const QImage more = picture(":/Image/more.png");
        const QImage back = picture(":/Image/back.png");
        ArabicKeyBoard kb;
        kb.show();
        Ui_RussianKeyBoard* f = kb.form();
        QVERIFY(f->shiftButton->isHidden());
        QCOMPARE(f->shiftButton->text(), QString());
        QSignalSpy sound(SpeakerVoiceSingleton::getInstance(), &SpeakerVoiceSingleton::sigRequested);
        // The handler is called directly because the key is hidden here. It must still ask for one
        // click, while page, shift and captions stay as they are.
        kb.handleModeButtonClicked();
        QCOMPARE(sounds(sound), Sounds{kClick});
        QVERIFY(!kb.symbolOn() && !kb.moreOn() && !kb.shiftOn());
        QCOMPARE(letterKey(&kb, 1, 1)->text(), cp(0x0636));

        tap(f->symbolButton);
        QVERIFY(!f->shiftButton->isHidden());
        QCOMPARE(picture(f->shiftButton->icon()), more);
        tap(f->shiftButton);
        // Turning to the more page clears symbolOn, and turning back sets it again. shiftOn stays
        // false throughout, as this button has no shift role on the Arabic keyboard.
        QVERIFY(kb.moreOn() && !kb.symbolOn());
        QCOMPARE(picture(f->shiftButton->icon()), back);
        tap(f->shiftButton);
        QVERIFY(kb.symbolOn() && !kb.moreOn());
        QCOMPARE(picture(f->shiftButton->icon()), more);
        QVERIFY(!kb.shiftOn());
        // Leaves from the more page and not from the symbols page, so the reset of both flags, the
        // hidden mode key, the tenth key and the comma key's letter is checked from the farther
        // state.
        tap(f->shiftButton);
        tap(f->symbolButton);
        QVERIFY(!kb.symbolOn() && !kb.moreOn());
        QVERIFY(f->shiftButton->isHidden());
        QCOMPARE(f->symbolButton->text(), QStringLiteral("+#="));
        QVERIFY(!kb.extraKey()->isHidden());
        QCOMPARE(f->letterButton_comma->text(), cp(0x0632));
    }

    void arabicHasNoCase()
    {
        ArabicProbe kb;
        const QStringList before = rowCaptions(&kb, 1, 11);
        // With the flag set and the layout redrawn, the captions must be the same as before.
        kb.forceShift();
        QCOMPARE(rowCaptions(&kb, 1, 11), before);
        // Latin text stays as it is too, so the keyboard's mapping does not fall back on
        // QString::toUpper.
        QCOMPARE(kb.toUpper(QStringLiteral("abc")), QStringLiteral("abc"));
        QCOMPARE(kb.toUpper(QString::fromUtf16(u"\u0644\u0627")), QString::fromUtf16(u"\u0644\u0627"));
    }

    void arabicShowingResets()
    {
        ArabicKeyBoard kb;
        kb.show();
        tap(kb.form()->symbolButton);
        tap(kb.form()->shiftButton);
        QVERIFY(kb.moreOn());
        kb.hide();
        kb.show();
        QVERIFY(!kb.moreOn() && !kb.symbolOn());
        QCOMPARE(kb.form()->symbolButton->text(), QStringLiteral("+#="));
        QVERIFY(kb.form()->symbolButton->isEnabled());
        QVERIFY(kb.form()->shiftButton->isHidden());
        QVERIFY(!kb.extraKey()->isHidden());
        QCOMPARE(kb.form()->letterButton_perio->text(), cp(0x0638));
        kb.hide();
        // Set while the keyboard is hidden, this takes effect at the next show. The Thai and
        // Russian tests lock the symbol key through showKeyBoard(false) instead.
        kb.setBUseSymbol(false);
        kb.show();
        QVERIFY(!kb.form()->symbolButton->isEnabled());
    }

    // The added keys: the tenth key between the ninth letter and the comma,
    // the switch key between the space and OK keys.
    void arabicAddedKeys()
    {
        ArabicKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        Ui_RussianKeyBoard* f = kb.form();
        // The key made in code follows the naming of the form's letter keys, so letterKey and
        // keyShowing find it like the others.
        QCOMPARE(kb.extraKey(), letterKey(&kb, 3, 10));
        QCOMPARE(kb.extraKey()->minimumSize(), QSize(55, 60));
        // A key that took the focus when tapped would take it away from the field being typed in.
        QCOMPARE(kb.extraKey()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(kb.switchKey(), key(&kb, QStringLiteral("pushButton_switch")));
        QCOMPARE(kb.switchKey()->text(), QStringLiteral("EN"));
        QCOMPARE(kb.switchKey()->minimumSize(), QSize(80, 60));
        QCOMPARE(kb.switchKey()->maximumWidth(), 120);
        QTRY_VERIFY_WITH_TIMEOUT(letterKey(&kb, 3, 9)->geometry().right() < kb.extraKey()->x(), 5000);
        QVERIFY(kb.extraKey()->geometry().right() < f->letterButton_comma->x());
        QVERIFY(f->spaceButton->geometry().right() < kb.switchKey()->x());
        QVERIFY(kb.switchKey()->geometry().right() < f->closeButton->x());
        QCOMPARE(kb.extraKey()->height(), letterKey(&kb, 3, 9)->height());
        QCOMPARE(kb.switchKey()->height(), f->closeButton->height());
        QCOMPARE(kb.locale().language(), QLocale::Arabic);

        QSignalSpy sound(SpeakerVoiceSingleton::getInstance(), &SpeakerVoiceSingleton::sigRequested);
        QSignalSpy switched(&kb, &ArabicKeyBoard::sigSwitchKb);
        tap(kb.switchKey());
        QCOMPARE(switched.count(), 1);
        QVERIFY(sound.isEmpty());
        QVERIFY(edit.records.isEmpty());
    }

    // --- all three ----------------------------------------------------------

    // Keys without variants type once on release however long they were
    // held, and open nothing.
    void heldKeysWithoutVariantsTypeOnce_data()
    {
        // "symbols" says whether to open the symbols page before pressing, and "typed" is the one
        // text expected after the release.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("symbols");
        QTest::addColumn<QString>("typed");
        QTest::newRow("Thai letter") << "Thai"
                                     << "letterButton_row1_1" << false << cp(0x0E46);
        QTest::newRow("Russian letter") << "Russian"
                                        << "letterButton_row1_1" << false << cp(0x0439);
        QTest::newRow("Russian comma") << "Russian"
                                       << "letterButton_comma" << false << ",";
        // This is the one key in the top Arabic row without variants; the ten before it have them.
        QTest::newRow("Arabic jeem") << "Arabic"
                                     << "letterButton_row1_11" << false << cp(0x062C);
        QTest::newRow("Arabic digit") << "Arabic"
                                      << "numberButton7" << false << "7";
        // On the letters page this same key shows 0x0636 and opens a popup. On the symbols page it
        // must not, so the variants depend on what the key shows and not on its place.
        QTest::newRow("Arabic symbol key") << "Arabic"
                                           << "letterButton_row1_1" << true << cp(0x060C);
        QTest::newRow("Arabic space") << "Arabic"
                                      << "spaceButton" << false << " ";
    }
    void heldKeysWithoutVariantsTypeOnce()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(bool, symbols);
        QFETCH(QString, typed);
        std::unique_ptr<KeyBoardBase> kb = makeKeyboard(kind);
        kb->show();
        KeyRecorder edit;
        kb->setTargetLineEdit(&edit);
        if (symbols)
            tap(key(kb.get(), QStringLiteral("symbolButton")));
        QPushButton* k = key(kb.get(), name);
        KeyBoardBase::resetKeyGuards();
        QTest::mousePress(k, Qt::LeftButton);
        // Plays the timer whether or not the press started it, so a handler that opened an empty
        // popup would be caught here.
        fireLongPress(kb.get());
        QVERIFY(kb->accentPopup()->isHidden());
        QTest::mouseRelease(k, Qt::LeftButton);
        QCOMPARE(edit.pressedTexts(), QStringList{typed});
    }

    void backspaceAndSpace_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("Thai") << "Thai";
        QTest::newRow("Russian") << "Russian";
        QTest::newRow("Arabic") << "Arabic";
    }
    void backspaceAndSpace()
    {
        QFETCH(QString, kind);
        std::unique_ptr<KeyBoardBase> kb = makeKeyboard(kind);
        kb->show();
        KeyRecorder edit;
        edit.setText(QStringLiteral("ab"));
        kb->setTargetLineEdit(&edit);
        QSignalSpy hidden(kb.get(), &KeyBoardBase::sigHideKb);
        // Notes how many key records the field had at the moment of each sound request, which
        // reveals the order of key and click.
        QList<int> keysAtClick;
        const QMetaObject::Connection seen =
            connect(SpeakerVoiceSingleton::getInstance(), &SpeakerVoiceSingleton::sigRequested, this,
                    [&](int, int) { keysAtClick << edit.records.size(); });
        tap(key(kb.get(), QStringLiteral("backspaceButton")));
        QCOMPARE(edit.records.at(0).key, int(Qt::Key_Backspace));
        QCOMPARE(edit.records.at(0).text, QString());
        tap(key(kb.get(), QStringLiteral("spaceButton")));
        tap(key(kb.get(), QStringLiteral("closeButton")));
        // The connection is tied to the test object, which outlives the locals the lambda
        // captures, so it is cut before they go out of scope.
        disconnect(seen);
        QCOMPARE(edit.text(), QStringLiteral("a "));
        // A typed key leaves two records. After backspace there are 2 and after space 4. The OK
        // key clicks as well but sends no key to the field, so the number stays at 4.
        QCOMPARE(keysAtClick, (QList<int>{2, 4, 4})); // each key is sent before its click
        QCOMPARE(hidden.count(), 1);
        QVERIFY(!kb->isVisible());
    }

    // The Cyrillic form, and the Arabic one built on it, draw the key
    // captions at 26 px; Arabic in normal weight.
    void keyCaptionFont_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::newRow("Thai") << "Thai" << 30 << true;
        QTest::newRow("Russian") << "Russian" << 26 << true;
        QTest::newRow("Arabic") << "Arabic" << 26 << false;
    }
    void keyCaptionFont()
    {
        QFETCH(QString, kind);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        std::unique_ptr<KeyBoardBase> kb = makeKeyboard(kind);
        kb->show();
        QPushButton* k = letterKey(kb.get(), 1, 1);
        // A font that comes from a style is applied when the widget is polished, which may not
        // have happened yet. Without this call font() could still give the default.
        k->ensurePolished();
        QCOMPARE(k->font().pixelSize(), pixels);
        QCOMPARE(k->font().bold(), bold);
    }

    // --- the chooser and the two-layout host ----------------------------------

    void chooserBuildsPairs_data() { pairRows(); }
    void chooserBuildsPairs()
    {
        QFETCH(int, language);
        QFETCH(QString, nativeClass);
        QFETCH(QString, switchText);
        MultiKeyBoard::getInstance()->initKeyBoard(LanguageType(language));
        const Pair p = currentPair();
        QVERIFY(p.host);
        QCOMPARE(p.host->objectName(), QStringLiteral("DaulLanKeyBoard"));
        QCOMPARE(p.host->size(), QSize(800, 400));
        QCOMPARE(p.host->windowTitle(), QStringLiteral("Form"));
        QVERIFY(!p.host->parent());
        QVERIFY(!p.host->isVisible());
        QVERIFY(p.native && p.english);
        // The member is typed as the base class, so the class name is what shows that the right
        // keyboard was built for the language.
        QCOMPARE(QString::fromLatin1(p.native->metaObject()->className()), nativeClass);
        QCOMPARE(p.native->objectName(), QStringLiteral("MultiKeyBoard"));
        // The cast gives both sides of QCOMPARE the same pointer type, which its template needs.
        QCOMPARE(p.host->stackedWidget()->currentWidget(), static_cast<QWidget*>(p.native));
        QCOMPARE(p.english->form()->pushButton_switch->text(), switchText);
        QVERIFY(!p.english->form()->pushButton_switch->isHidden());
        // After a language change it still reads so.
        QEvent change(QEvent::LanguageChange);
        // A form that renews its texts on this event would fall back to the caption from its
        // design. The one that names the paired language has to survive it.
        QApplication::sendEvent(p.english, &change);
        QCOMPARE(p.english->form()->pushButton_switch->text(), switchText);
    }

    // The native keyboard comes up first; each switch key brings the other
    // layout forward, and both type into the bound field.
    void hostFlipsAndKeepsTheField_data() { pairRows(); }
    void hostFlipsAndKeepsTheField()
    {
        QFETCH(int, language);
        MultiKeyBoard* chooser = MultiKeyBoard::getInstance();
        chooser->initKeyBoard(LanguageType(language));
        const Pair p = currentPair();
        QVERIFY(p.native && p.english);
        KeyRecorder edit;
        chooser->setTargetLineEdit(&edit);
        // The arguments are the window's left and top: 880 plus the height of 400 reaches the
        // bottom of a 1280 screen.
        chooser->showKb(0, 880);
        QVERIFY(p.native->isVisible());
        QVERIFY(!p.english->isVisible());
        QPushButton* nativeKey = letterKey(p.native, 1, 1);
        // The caption differs by language, so it is read from the key and serves as the expected
        // text for both native taps.
        const QString nativeText = nativeKey->text();
        tap(nativeKey);

        tap(key(p.native, QStringLiteral("pushButton_switch")));
        QCOMPARE(p.host->stackedWidget()->currentWidget(), static_cast<QWidget*>(p.english));
        QVERIFY(p.english->isVisible());
        QVERIFY(!p.native->isVisible());
        tap(letterKey(p.english, 1, 1));

        tap(p.english->form()->pushButton_switch);
        QCOMPARE(p.host->stackedWidget()->currentWidget(), static_cast<QWidget*>(p.native));
        QVERIFY(p.native->isVisible());
        QVERIFY(!p.english->isVisible());
        tap(nativeKey);
        QCOMPARE(edit.pressedTexts(), (QStringList{nativeText, QStringLiteral("q"), nativeText}));

        // Rebinding reaches both halves.
        KeyRecorder second;
        chooser->setTargetLineEdit(&second);
        // One call on the chooser must rebind the visible half and the one behind it, or a flip
        // would go on typing into the old field.
        QCOMPARE(p.native->targetLineEdit(), static_cast<QWidget*>(&second));
        QCOMPARE(p.english->targetLineEdit(), static_cast<QWidget*>(&second));
    }

    // An OK key on either half hides the whole host; the next showing
    // shows the half that was up, back on its lower-case letters page.
    void hostOkHidesAndComesBack_data() { pairRows(); }
    void hostOkHidesAndComesBack()
    {
        QFETCH(int, language);
        MultiKeyBoard* chooser = MultiKeyBoard::getInstance();
        chooser->initKeyBoard(LanguageType(language));
        const Pair p = currentPair();
        chooser->showKb(0, 880);
        tap(key(p.native, QStringLiteral("closeButton")));
        QVERIFY(!p.host->isVisible());
        chooser->showKb(0, 880);
        QVERIFY(p.native->isVisible());

        tap(key(p.native, QStringLiteral("pushButton_switch")));
        // Leaves the English half with shift on and on its symbols page, so that there is
        // something to reset at the next showing.
        tap(p.english->form()->pushButton_caps);
        tap(p.english->form()->pushButton_symbol);
        QVERIFY(p.english->shiftOn() && p.english->symbolOn());
        tap(p.english->form()->pushButton_enter);
        QVERIFY(!p.host->isVisible());
        chooser->showKb(0, 880);
        QVERIFY(p.host->isVisible());
        // Hiding the host does not change the page of its stack, so the English half is still in
        // front. What gets reset is the state inside that half.
        QCOMPARE(p.host->stackedWidget()->currentWidget(), static_cast<QWidget*>(p.english));
        QVERIFY(p.english->isVisible());
        QVERIFY(!p.english->shiftOn() && !p.english->symbolOn());
        QCOMPARE(letterKey(p.english, 1, 1)->text(), QStringLiteral("q"));
    }

    void hostClearedWithBothHalves()
    {
        MultiKeyBoard* chooser = MultiKeyBoard::getInstance();
        chooser->initKeyBoard(AR);
        const Pair p = currentPair();
        // A QPointer turns null when its object is destroyed, so the checks below can ask about
        // the old pair without touching freed memory.
        QPointer<QWidget> host = p.host;
        QPointer<QWidget> native = p.native;
        QPointer<QWidget> english = p.english;
        chooser->showKb(0, 880);
        chooser->initKeyBoard(RU); // replaces the pair
        // The event loop has not run since the call, so the old host and both halves must be
        // deleted at once and not by deleteLater.
        QVERIFY(!host && !native && !english);
        QVERIFY(currentPair().native);
        QPointer<QWidget> russian = currentPair().native;
        chooser->clearKeyBoard();
        QVERIFY(!chooser->getCurKb());
        QVERIFY(!russian);
    }

    // Through the dispatcher on the instrument's 800 x 1280 screen: the
    // host is 800 x 400 with its bottom on the screen's bottom, stays on top
    // without taking the focus, and keeps typing into the field after a flip.
    void hostThroughTheDispatcher_data() { pairRows(); }
    void hostThroughTheDispatcher()
    {
        QFETCH(int, language);
        GlobalKeyboard* dispatcher = GlobalKeyboard::GetInstance();
        // The position is worked out from this rectangle and not from the screen of the machine
        // the test runs on.
        dispatcher->setScreenGeometry(QRect(0, 0, 800, 1280));
        MultiLanguage* lang = MultiLanguage::getInstance();
        const int saved = lang->m_curLan;
        // The dispatcher takes the language from this field when it builds the keyboard. The old
        // value is put back straight after, so the shared object is changed for that one call.
        lang->m_curLan = language;
        dispatcher->initKeyBoard();
        lang->m_curLan = saved;

        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* edit = new KeyRecorder(&window);
        layout->addWidget(edit);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        dispatcher->showkb(edit);
        const Pair p = currentPair();
        QVERIFY(p.host);
        QCOMPARE(dispatcher->currentKeyboard(), static_cast<QWidget*>(p.host));
        QVERIFY(p.host->isVisible());
        // The top is 1280 minus 400, which is 880, and the width fills the screen.
        QCOMPARE(p.host->geometry(), QRect(0, 880, 800, 400));
        QVERIFY(p.host->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(p.host->windowFlags() & Qt::WindowDoesNotAcceptFocus);
        QCOMPARE(dispatcher->boundEdit(), static_cast<QLineEdit*>(edit));

        // The native half fills the host, every key inside it.
        QCOMPARE(p.native->geometry(), QRect(0, 0, 800, 400));
        const auto keys = p.native->findChildren<QPushButton*>();
        // Hidden keys are passed over, as are the buttons of the accent popup, which is placed
        // over a key when it opens. The others are mapped to the keyboard's own coordinates,
        // because they may sit in nested widgets.
        for (QPushButton* k : keys)
            if (k->isVisibleTo(p.native) && k->parentWidget() != p.native->accentPopup())
                QVERIFY2(QRect(0, 0, 800, 400).contains(QRect(k->mapTo(p.native, QPoint(0, 0)), k->size())),
                         qPrintable(k->objectName()));
        QPushButton* nativeKey = letterKey(p.native, 1, 1);
        tap(nativeKey);
        tap(key(p.native, QStringLiteral("pushButton_switch")));
        QVERIFY(p.english->isVisible());
        QCOMPARE(p.host->geometry(), QRect(0, 880, 800, 400));
        QCOMPARE(p.english->geometry(), QRect(0, 0, 800, 400));
        tap(letterKey(p.english, 1, 1));
        // The native key is behind the English half by now, but its caption has not changed, so it
        // still tells what was typed first.
        QCOMPARE(edit->pressedTexts(), (QStringList{nativeKey->text(), QStringLiteral("q")}));
        dispatcher->hidekb();
        QVERIFY(!p.host->isVisible());
    }

    // Under the mirrored Arabic interface the keys of both halves still run
    // left to right.
    void keysStayLeftToRightUnderRtl_data() { pairRows(); }
    void keysStayLeftToRightUnderRtl()
    {
        QFETCH(int, language);
        // Set before the chooser builds the pair, so that the new widgets start out under the
        // mirrored direction.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        MultiKeyBoard* chooser = MultiKeyBoard::getInstance();
        chooser->initKeyBoard(LanguageType(language));
        const Pair p = currentPair();
        chooser->showKb(0, 880);
        // The host itself does follow the application, so it is the two halves that must hold on
        // to left to right.
        QCOMPARE(p.host->layoutDirection(), Qt::RightToLeft);
        // Checks the real positions as well as the direction property. In a mirrored row 800 wide
        // the first key would be at the right end, far beyond x = 100.
        auto leftToRight = [](KeyBoardBase* kb) {
            const QList<QPushButton*> row = {letterKey(kb, 1, 1), letterKey(kb, 1, 2), letterKey(kb, 1, 3)};
            return kb->layoutDirection() == Qt::LeftToRight && row.at(0)->x() < 100 && row.at(0)->x() < row.at(1)->x()
                   && row.at(1)->x() < row.at(2)->x();
        };
        QTRY_VERIFY_WITH_TIMEOUT(leftToRight(p.native), 5000);
        tap(key(p.native, QStringLiteral("pushButton_switch")));
        QTRY_VERIFY_WITH_TIMEOUT(leftToRight(p.english), 5000);
        // The bottom row too: Thai's switch key comes before the space key,
        // the one added to the Russian and Arabic forms after it.
        QPushButton* nativeSpace = key(p.native, QStringLiteral("spaceButton"));
        QPushButton* nativeSwitch = key(p.native, QStringLiteral("pushButton_switch"));
        tap(p.english->form()->pushButton_switch);
        // Waits until the half is showing again and its bottom row has been laid out. Before that
        // the positions compared below may not be final.
        QTRY_VERIFY_WITH_TIMEOUT(p.native->isVisible() && nativeSwitch->x() > 0, 5000);
        if (language == TH)
            QVERIFY(nativeSwitch->x() < nativeSpace->x());
        else
            QVERIFY(nativeSwitch->x() > nativeSpace->x());
    }
};

TQ_TEST_MAIN(TestRtlKeyboards)
#include "tst_rtlkeyboards.moc"
