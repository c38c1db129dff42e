// The German, Italian, Portuguese, Spanish and Turkish keyboards: their
// forms, the three pages with and without shift, the long-press accent
// lists and popups, the keys that stay put on every page, the shift key's
// pictures and the Turkish case.

#include "KeyRecorder.h"
#include "TestSupport.h"

#include "Keyboard/Code/germankeyboard.h"
#include "Keyboard/Code/italiankeyboard.h"
#include "Keyboard/Code/keyboardbase.h"
#include "Keyboard/Code/portugalkeyboard.h"
#include "Keyboard/Code/spainkeyboard.h"
#include "Keyboard/Code/turkishkeyboard.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <memory>

using tqtest::KeyRecorder;

namespace {

// The caller owns the keyboard through the unique_ptr, since it has no parent that would delete
// it, which forms() checks. Each test row builds its own, so the page, the shift and the held key
// never carry over from one row to the next.
std::unique_ptr<KeyBoardBase> make(const QString& lang)
{
    if (lang == QLatin1String("DE"))
        return std::make_unique<GermanKeyBoard>();
    if (lang == QLatin1String("IT"))
        return std::make_unique<ItalianKeyBoard>();
    if (lang == QLatin1String("PT"))
        return std::make_unique<PortugalKeyBoard>();
    if (lang == QLatin1String("ES"))
        return std::make_unique<SpainKeyboard>();
    if (lang == QLatin1String("TR"))
        return std::make_unique<TurkishKeyBoard>();
    // qFatal ends the process, so a mistyped language code in a data table stops the whole run
    // instead of failing one row. The return after it only completes the function.
    qFatal("no keyboard %s", qPrintable(lang));
    return nullptr;
}

// Each code here must be one that make() knows, or the run ends in its qFatal.
const QStringList kLanguages{"DE", "IT", "PT", "ES", "TR"};

QPushButton* key(QWidget* kb, const QString& name)
{
    // findChild searches the whole widget tree, so a key is found however deep the form nests it.
    // An unknown name gives a warning and null, and many callers use the result unchecked, so
    // object names in the tests must match the forms exactly.
    auto* b = kb->findChild<QPushButton*>(name);
    if (!b)
        qWarning("no key %s", qPrintable(name));
    return b;
}

QPushButton* shiftKey(QWidget* kb)
{
    return key(kb, QStringLiteral("shiftButton"));
}

QPushButton* symbolKey(QWidget* kb)
{
    return key(kb, QStringLiteral("symbolButton"));
}

// The letter key that shows this caption now.
QPushButton* keyShowing(QWidget* kb, const QString& caption)
{
    // The prefix keeps the fixed keys out of the search. On the Portuguese keyboard "," is the
    // caption of letterButton_row3_9, while letterButton_comma shows ".". The match is exact, so
    // "a" is no longer found once shift has turned the caption into "A"; look a key up before
    // shifting.
    const auto keys = kb->findChildren<QPushButton*>();
    for (QPushButton* b : keys)
        if (b->objectName().startsWith(QLatin1String("letterButton_row")) && b->text() == caption)
            return b;
    qWarning("no key shows %s", qPrintable(caption));
    return nullptr;
}

// A key named outright, or the letter key showing the caption.
QPushButton* findKey(QWidget* kb, const QString& nameOrCaption)
{
    // No caption contains "Button", so that word alone tells an object name such as
    // "numberButton7" from a caption such as "ü".
    if (nameOrCaption.contains(QLatin1String("Button")))
        return key(kb, nameOrCaption);
    return keyShowing(kb, nameOrCaption);
}

// A tap that no earlier tap's debounce can swallow.
void tap(QPushButton* b)
{
    // The guards are static, so they outlive a single keyboard and are cleared before each click.
    // Without this, taps in quick succession, such as the thirty in pages(), could be dropped as
    // bounces of the one before.
    KeyBoardBase::resetKeyGuards();
    QTest::mouseClick(b, Qt::LeftButton);
}

// Captions separated by single blanks (no caption is a blank).
QStringList captions(const QString& spaced)
{
    // Longer captions stay whole: "Ä SS" gives two entries, "Ä" and "SS". Two blanks in a row
    // would add an empty caption that no key shows.
    return spaced.split(QLatin1Char(' '));
}

QString rowText(QWidget* kb, int row, int count)
{
    // Joins the captions in the form that the data tables use, so a whole row compares as one
    // string. The count must not exceed the keys of that row (11, 10 and 9), because each key is
    // used without a null check.
    QStringList out;
    for (int c = 1; c <= count; ++c)
        out << key(kb, QStringLiteral("letterButton_row%1_%2").arg(row).arg(c))->text();
    return out.join(QLatin1Char(' '));
}

QStringList visibleAccents(KeyBoardBase* kb)
{
    // isHidden() is true for a button hidden itself, not for one whose parent is merely not
    // showing, so the unused buttons are left out whatever the state of the popup. The order is
    // that of the popup's child list, and the tests compare it with the order of the accent list.
    QStringList out;
    const auto buttons = kb->accentPopup()->findChildren<QPushButton*>();
    for (QPushButton* b : buttons)
        if (!b->isHidden())
            out << b->text();
    return out;
}

QPushButton* accentButton(KeyBoardBase* kb, int index)
{
    // The index counts shown buttons only: the short circuit leaves "seen" alone for a hidden one.
    // With four accents showing, indexes 0 to 3 give a button and 4 gives null, which tap() cannot
    // take.
    int seen = 0;
    const auto buttons = kb->accentPopup()->findChildren<QPushButton*>();
    for (QPushButton* b : buttons)
        if (!b->isHidden() && seen++ == index)
            return b;
    return nullptr;
}

// What the long-press timer does when it fires, without waiting for it.
void fireLongPress(KeyBoardBase* kb)
{
    // The press has already started the timer. Stopping it first keeps it from firing a second
    // time later in the test, when the held key may have been released.
    kb->longPressTimer()->stop();
    kb->handleLongPress();
}

void sendMove(QWidget* w, QPoint at)
{
    // A move changes no button, hence NoButton, but the left one is reported as held, because a
    // push button ignores moves without it. sendEvent delivers at once, so the caller can check
    // the key on the next line, and the event may live on the stack.
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

QImage picture(const QIcon& icon)
{
    // QIcon has no comparison of its own, so icons are compared as pixels. The same requested size
    // and the same format on both sides matter, since QImage equality looks at size and format as
    // well as content.
    return icon.pixmap(QSize(45, 45)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The page under test, reached as the operator does.
enum Page
{
    // The order counts: pages() takes every value from Symbols on as a page where the symbol key
    // reads "abc". The values travel through the data tables as int and are cast back to Page.
    Letters,
    Shifted,
    Symbols,
    More,
    MoreShifted,
};

void goTo(QWidget* kb, Page page)
{
    // The shift key changes its meaning with the page, so the order of taps is fixed. MoreShifted
    // is shift (capitals), symbol (symbols page), shift again (more page), and the first shift
    // stays on throughout. Tapping symbol first would make the shift key turn the page instead of
    // changing the case.
    if (page == Shifted || page == MoreShifted)
        tap(shiftKey(kb));
    if (page == Symbols || page == More || page == MoreShifted)
        tap(symbolKey(kb));
    if (page == More || page == MoreShifted)
        tap(shiftKey(kb));
}

// In the order in which fixedKeysOnEveryPage() taps the keys: 1 to 9, then 0.
const QString kDigits = QStringLiteral("1234567890");

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name without the suffix, which then runs once for each row.
class TestLatinKeyboards : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Runs after every row, also a failed one. Some tests press a key with QTest::mousePress
        // and not through tap(), so a guard left over from the row before could swallow that
        // press.
        KeyBoardBase::resetKeyGuards();
    }

    void forms_data()
    {
        // The columns hold only what differs between the forms; values common to all five stand in
        // forms() itself. shiftMin serves both the shift and the symbol key.
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("row2Min");
        QTest::addColumn<int>("shiftMin");
        QTest::addColumn<int>("closeMin");
        QTest::addColumn<QString>("comma");
        QTest::addColumn<QString>("period");
        QTest::newRow("German") << "DE" << 60 << 80 << 80 << "," << ".";
        QTest::newRow("Italian") << "IT" << 65 << 80 << 80 << "," << ".";
        QTest::newRow("Portuguese") << "PT" << 65 << 80 << 80 << "." << "\"";
        QTest::newRow("Spanish") << "ES" << 65 << 100 << 120 << "." << QString::fromUtf8("¿");
        QTest::newRow("Turkish") << "TR" << 60 << 80 << 80 << "," << ".";
    }
    void forms()
    {
        QFETCH(QString, lang);
        QFETCH(int, row2Min);
        QFETCH(int, shiftMin);
        QFETCH(int, closeMin);
        QFETCH(QString, comma);
        QFETCH(QString, period);
        auto kb = make(lang);
        QCOMPARE(kb->objectName(), QStringLiteral("MultiKeyBoard"));
        QCOMPARE(int(kb->windowFlags()), 0x24080B);
        QCOMPARE(kb->size(), QSize(800, 400));
        QVERIFY(kb->isHidden());
        QVERIFY(!kb->parent());
        // 11, 10 and 9 letter keys, and no more.
        const int counts[] = {0, 11, 10, 9};
        for (int r = 1; r <= 3; ++r) {
            for (int c = 1; c <= counts[r]; ++c)
                QVERIFY(kb->findChild<QPushButton*>(QStringLiteral("letterButton_row%1_%2").arg(r).arg(c)));
            // One past the end must be missing: letterButton_row1_12, letterButton_row2_11 and
            // letterButton_row3_10. pages() relies on these counts when it taps every letter key.
            QVERIFY(!kb->findChild<QPushButton*>(QStringLiteral("letterButton_row%1_%2").arg(r).arg(counts[r] + 1)));
        }
        QCOMPARE(key(kb.get(), QStringLiteral("letterButton_row1_1"))->minimumSize(), QSize(60, 60));
        QCOMPARE(key(kb.get(), QStringLiteral("letterButton_row2_1"))->minimumSize(), QSize(row2Min, 60));
        QCOMPARE(shiftKey(kb.get())->minimumSize(), QSize(shiftMin, 60));
        QCOMPARE(symbolKey(kb.get())->minimumSize(), QSize(shiftMin, 60));
        QCOMPARE(shiftKey(kb.get())->maximumWidth(), 120);
        QCOMPARE(key(kb.get(), QStringLiteral("closeButton"))->minimumSize(), QSize(closeMin, 60));
        QCOMPARE(key(kb.get(), QStringLiteral("closeButton"))->text(), QStringLiteral("OK"));
        QCOMPARE(key(kb.get(), QStringLiteral("backspaceButton"))->minimumSize(), QSize(120, 60));
        QCOMPARE(key(kb.get(), QStringLiteral("letterButton_comma"))->text(), comma);
        QCOMPARE(key(kb.get(), QStringLiteral("letterButton_perio"))->text(), period);
        // Eight accent buttons 3 px apart, built once, hidden until a hold.
        QVERIFY(kb->accentPopup()->isHidden());
        // Eight matches the longest lists, such as Portuguese "a". A shorter list hides the
        // buttons it does not need, which is why visibleAccents() filters them. A ninth accent in
        // a list would need a ninth button and a wider popup.
        QCOMPARE(kb->accentPopup()->findChildren<QPushButton*>().size(), 8);
        QCOMPARE(kb->accentPopup()->layout()->spacing(), 3);
        kb->show();
        // Checked only after show(), because showing the keyboard is what puts it on its first
        // page, with the caption and picture that belong to it.
        QCOMPARE(symbolKey(kb.get())->text(), QStringLiteral("+#="));
        QCOMPARE(shiftKey(kb.get())->text(), QString()); // the caps picture from the first showing on
    }

    // Every page's three letter rows as shown, and every key types what it
    // shows ("&&" one ampersand).
    void pages_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("row1");
        QTest::addColumn<QString>("row2");
        QTest::addColumn<QString>("row3");

        // "&&" is how a Qt button shows a plain ampersand, since a single one marks a shortcut
        // letter. The caption therefore holds two characters, and the rows must spell it that way.
        const QString sym1 = QString::fromUtf8("! @ # $ € % && * ( ) ~");
        const QString sym2 = QString::fromUtf8("+ - = / \\ | ; : ? §");
        const QString sym3French = QString::fromUtf8("« » ' \" < > [ ] _");
        const QString sym3German = QString::fromUtf8("„ “ ' \" < > [ ] _");
        const QString more1 = QString::fromUtf8("% ? < > / ¦ ^ ˇ ‹ › ~");
        // The more page differs under shift only where it has letters: ξ becomes Ξ in row 2, and θ
        // ψ α ξ become Θ Ψ Α Ξ in row 3. Row 1 has none, so both variants share more1.
        const QString more2 = QString::fromUtf8("« » ¡ ¿ ﹏ ﹋ ¯ ﹍ ﹉ ξ");
        const QString more2Shifted = QString::fromUtf8("« » ¡ ¿ ﹏ ﹋ ¯ ﹍ ﹉ Ξ");
        const QString more3 = QString::fromUtf8("€ ￥ £ ￡ θ ψ α ξ ℃");
        const QString more3Shifted = QString::fromUtf8("€ ￥ £ ￡ Θ Ψ Α Ξ ℃");

        struct Layout
        {
            const char* lang;
            const char* name;
            const char* rows[3];
            const char* shifted[3];
            QString sym3;
            QString more3;
            QString more3Shifted;
        };
        // The rows must have 11, 10 and 9 captions, matching the keys. ß has no single capital
        // here and becomes "SS", one key that types two characters. The Turkish more page has æ
        // where the others have ξ in row 3, so it brings its own strings.
        const Layout keyboards[] = {
            {"DE", "German", {"q w e r t y u i o p ü", "a s d f g h j k l ö", "z x c v b n m ä ß"},
             {"Q W E R T Y U I O P Ü", "A S D F G H J K L Ö", "Z X C V B N M Ä SS"}, sym3German, more3, more3Shifted},
            {"IT", "Italian", {"q w e r t y u i o p è", "a s d f g h j k l à", "z x c v b n m ò ù"},
             {"Q W E R T Y U I O P È", "A S D F G H J K L À", "Z X C V B N M Ò Ù"}, sym3French, more3, more3Shifted},
            {"PT", "Portuguese", {"q w e r t y u i o p ç", "a s d f g h j k l á", "z x c v b n m é ,"},
             {"Q W E R T Y U I O P Ç", "A S D F G H J K L Á", "Z X C V B N M É ,"}, sym3French, more3, more3Shifted},
            {"ES", "Spanish", {"q w e r t y u i o p á", "a s d f g h j k l ñ", "z x c v b n m é ,"},
             {"Q W E R T Y U I O P Á", "A S D F G H J K L Ñ", "Z X C V B N M É ,"}, sym3French, more3, more3Shifted},
            // Turkish case: ı to I, i to İ.
            {"TR", "Turkish", {"q w e r t y u ı o p ğ", "a s d f g h j k l i", "z x c v b n m ş ß"},
             {"Q W E R T Y U I O P Ğ", "A S D F G H J K L İ", "Z X C V B N M Ş SS"}, sym3German,
             QString::fromUtf8("€ ￥ £ ￡ θ ψ α æ ℃"), QString::fromUtf8("€ ￥ £ ￡ Θ Ψ Α Æ ℃")},
        };
        for (const Layout& k : keyboards) {
            QTest::addRow("%s letters", k.name) << k.lang << int(Letters) << QString::fromUtf8(k.rows[0])
                                                << QString::fromUtf8(k.rows[1]) << QString::fromUtf8(k.rows[2]);
            QTest::addRow("%s shifted", k.name) << k.lang << int(Shifted) << QString::fromUtf8(k.shifted[0])
                                                << QString::fromUtf8(k.shifted[1]) << QString::fromUtf8(k.shifted[2]);
            QTest::addRow("%s symbols", k.name) << k.lang << int(Symbols) << sym1 << sym2 << k.sym3;
            // The more page has no eleventh entry in row 1: that key keeps
            // the symbols page's "~".
            QTest::addRow("%s more", k.name) << k.lang << int(More) << more1 << more2 << k.more3;
            // There is no row for the symbols page with shift: its captions have no case, and the
            // shift key leads on to the more page from there.
            QTest::addRow("%s more shifted", k.name)
                << k.lang << int(MoreShifted) << more1 << more2Shifted << k.more3Shifted;
        }
    }
    void pages()
    {
        QFETCH(QString, lang);
        QFETCH(int, page);
        QFETCH(QString, row1);
        QFETCH(QString, row2);
        QFETCH(QString, row3);
        auto kb = make(lang);
        kb->show();
        KeyRecorder edit;
        kb->setTargetLineEdit(&edit);
        goTo(kb.get(), Page(page));
        // The two flags exclude each other: on the more page symbolOn() is false, although the way
        // there goes through the symbols page.
        QCOMPARE(kb->symbolOn(), page == Symbols);
        QCOMPARE(kb->moreOn(), page == More || page == MoreShifted);
        QCOMPARE(symbolKey(kb.get())->text(), page >= Symbols ? QStringLiteral("abc") : QStringLiteral("+#="));
        QCOMPARE(rowText(kb.get(), 1, 11), row1);
        QCOMPARE(rowText(kb.get(), 2, 10), row2);
        QCOMPARE(rowText(kb.get(), 3, 9), row3);

        // Builds the text the line edit should hold after every key has been tapped once, row by
        // row. Only "&&" differs from its caption; "SS" is added whole.
        QString expected;
        for (const QString& row : {row1, row2, row3})
            for (const QString& c : captions(row))
                expected += c == QLatin1String("&&") ? QStringLiteral("&") : c;
        const int counts[] = {0, 11, 10, 9};
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= counts[r]; ++c)
                tap(key(kb.get(), QStringLiteral("letterButton_row%1_%2").arg(r).arg(c)));
        // The capitals must hold to the last key, so on the shifted page this also shows that
        // shift is a lock and does not drop after one letter.
        QCOMPARE(edit.text(), expected);
        // Presses are counted, not characters: 11 + 10 + 9 = 30 keys. With "SS" on a shifted page
        // the text has 31 characters, but there are still 30 presses.
        QCOMPARE(edit.presses(), 30);
    }

    // The digit keys and the two fixed keys of row 3 type the same on all
    // three pages, whatever the shift.
    void fixedKeysOnEveryPage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("fixed");
        QTest::newRow("German") << "DE" << ",.";
        QTest::newRow("Italian") << "IT" << ",.";
        QTest::newRow("Portuguese") << "PT" << ".\"";
        QTest::newRow("Spanish") << "ES" << QString::fromUtf8(".¿");
        QTest::newRow("Turkish") << "TR" << ",.";
    }
    void fixedKeysOnEveryPage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, fixed);
        auto kb = make(lang);
        kb->show();
        KeyRecorder edit;
        kb->setTargetLineEdit(&edit);
        // d % 10 turns the tenth step into numberButton0, so each call adds the two fixed
        // characters and then "1234567890".
        auto typeFixed = [&] {
            tap(key(kb.get(), QStringLiteral("letterButton_comma")));
            tap(key(kb.get(), QStringLiteral("letterButton_perio")));
            for (int d = 1; d <= 10; ++d)
                tap(key(kb.get(), QStringLiteral("numberButton%1").arg(d % 10)));
        };
        // Shift goes on first and is never taken off, so the three rounds cover the shifted
        // letters, the symbols and the shifted more page. The second shift tap turns the page and
        // leaves the case alone.
        tap(shiftKey(kb.get()));
        QVERIFY(kb->shiftOn());
        typeFixed();
        tap(symbolKey(kb.get()));
        typeFixed();
        tap(shiftKey(kb.get()));
        QVERIFY(kb->moreOn());
        typeFixed();
        // Three rounds of 12 keys, 36 characters. For German that is ",.1234567890" three times
        // over.
        QCOMPARE(edit.text(), (fixed + kDigits).repeated(3));
    }

    // Every list of the accent maps, with the shift case where the lists
    // have capitals, the popup 62 px an accent, 64 high, above the key
    // and inside the keyboard.
    void accentLists_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("accents");
        QTest::addColumn<int>("width");
        // Captions are read as Latin-1 and so must be plain ASCII here: "ü" in this UTF-8 source
        // would become two characters and match no key. The width is 62 for each accent, so three
        // accents need 186 and eight need 496.
        auto row = [](const char* lang, const char* caption, bool shift, const char* accents, int width) {
            QTest::addRow("%s %s%s", lang, caption, shift ? " shift" : "")
                << QString::fromLatin1(lang) << QString::fromLatin1(caption) << shift << QString::fromUtf8(accents)
                << width;
        };
        row("DE", "a", false, "ä", 62);
        row("DE", "a", true, "Ä", 62);
        row("DE", "u", false, "ü", 62);
        row("DE", "o", false, "ö", 62);
        row("DE", "c", false, "ç", 62);
        row("DE", "c", true, "Ç", 62);

        row("IT", "a", false, "à", 62);
        row("IT", "a", true, "À", 62);
        row("IT", "e", false, "é è", 124);
        row("IT", "e", true, "É È", 124);
        row("IT", "i", false, "í ì", 124);
        row("IT", "o", false, "ó ò", 124);
        row("IT", "u", false, "ú ù", 124);

        row("PT", "a", false, "á ã â à ä ª æ å", 496);
        // ª stays as it is among the capitals, as does º in the lists for "o": neither has a
        // capital form.
        row("PT", "a", true, "Á Ã Â À Ä ª Æ Å", 496);
        row("PT", "e", false, "é ê è ë", 248);
        row("PT", "i", false, "ï ì î í", 248);
        row("PT", "o", false, "ó õ ô ò ö º œ ø", 496);
        row("PT", "o", true, "Ó Õ Ô Ò Ö º Œ Ø", 496);
        row("PT", "u", false, "ú û ù ü", 248);
        row("PT", "y", false, "ý ÿ", 124);
        row("PT", "y", true, "Ý Ÿ", 124);
        row("PT", "n", false, "ñ", 62);
        row("PT", "c", false, "¢ ç ©", 186);
        row("PT", "c", true, "¢ Ç ©", 186);
        row("PT", "s", false, "§", 62);
        row("PT", "m", false, "µ", 62);
        // The micro sign must survive shift. Its Unicode capital is the Greek Mu, so a plain
        // upper-casing of the list would change it.
        row("PT", "m", true, "µ", 62);

        row("ES", "a", false, "á ä â ã à ª æ å", 496);
        row("ES", "a", true, "Á Ä Â Ã À ª Æ Å", 496);
        row("ES", "e", false, "é ë ê è", 248);
        row("ES", "i", false, "ì î ï í", 248);
        row("ES", "o", false, "ó ö ô õ ò º œ ø", 496);
        row("ES", "o", true, "Ó Ö Ô Õ Ò º Œ Ø", 496);
        row("ES", "u", false, "ú ü û ù", 248);
        row("ES", "y", false, "ý ÿ", 124);
        row("ES", "y", true, "Ý Ÿ", 124);
        row("ES", "n", false, "ñ", 62);
        row("ES", "c", false, "ç ©", 124);
        row("ES", "s", false, "§", 62);
        row("ES", "m", false, "µ", 62);
        row("ES", "m", true, "µ", 62);

        row("TR", "g", false, "ğ", 62);
        row("TR", "g", true, "Ğ", 62);
        row("TR", "c", false, "ç", 62);
        row("TR", "c", true, "Ç", 62);
        row("TR", "o", false, "ö", 62);
        row("TR", "o", true, "Ö", 62);
        row("TR", "u", false, "ü", 62);
        row("TR", "u", true, "Ü", 62);
    }
    void accentLists()
    {
        QFETCH(QString, lang);
        QFETCH(QString, caption);
        QFETCH(bool, shift);
        QFETCH(QString, accents);
        QFETCH(int, width);
        auto kb = make(lang);
        kb->show();
        KeyRecorder edit;
        kb->setTargetLineEdit(&edit);
        // Looked up before shift, because the caption column holds the small letter. The pointer
        // stays good afterwards, since shift changes the captions and not the buttons.
        QPushButton* k = keyShowing(kb.get(), caption);
        QVERIFY(k);
        if (shift)
            tap(shiftKey(kb.get()));
        QTest::mousePress(k, Qt::LeftButton);
        fireLongPress(kb.get());
        QVERIFY(kb->accentPopup()->isVisible());
        QCOMPARE(visibleAccents(kb.get()), captions(accents));
        QCOMPARE(kb->accentPopup()->size(), QSize(width, 64));
        const QPoint at = kb->accentPopup()->pos();
        QCOMPARE(at, kb->getAccentWidgetPos(k, width));
        // The popup is 64 high, so a key 60 high leaves 60 + 10 - 64 = 6 px between the popup's
        // lower edge and the key. A change to the popup's height or to the 10 moves that gap.
        QCOMPARE(at.y(), k->y() - k->height() - 10);
        QVERIFY(at.x() >= 0 && at.x() + width <= 800);
        QTest::mouseRelease(k, Qt::LeftButton);
        // The release of a key whose popup has opened must not type the base letter, or every
        // accent would come with an unwanted "a" or "e" in front.
        QVERIFY(edit.records.isEmpty());
        // The last accent types what it shows.
        tap(accentButton(kb.get(), captions(accents).size() - 1));
        QCOMPARE(edit.pressedTexts(), QStringList{captions(accents).last()});
        QVERIFY(kb->accentPopup()->isHidden());
    }

    // Through the real 500 ms timer: the popup opens on its own, the held
    // key's release types nothing, a popup key types its letter and closes.
    void holdThroughTheTimer_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("accents");
        // The index into the accent list. Spanish picks 7, the last of eight, and Portuguese picks
        // 1, so a popup that always typed its first accent would fail.
        QTest::addColumn<int>("pick");
        QTest::newRow("German a") << "DE" << "a" << QString::fromUtf8("ä") << 0;
        QTest::newRow("Italian e") << "IT" << "e" << QString::fromUtf8("é è") << 0;
        QTest::newRow("Portuguese a") << "PT" << "a" << QString::fromUtf8("á ã â à ä ª æ å") << 1;
        QTest::newRow("Spanish o") << "ES" << "o" << QString::fromUtf8("ó ö ô õ ò º œ ø") << 7;
        QTest::newRow("Turkish g") << "TR" << "g" << QString::fromUtf8("ğ") << 0;
    }
    void holdThroughTheTimer()
    {
        QFETCH(QString, lang);
        QFETCH(QString, caption);
        QFETCH(QString, accents);
        QFETCH(int, pick);
        auto kb = make(lang);
        kb->show();
        KeyRecorder edit;
        kb->setTargetLineEdit(&edit);
        // The spy counts from here on, so requests made by earlier tests through the same
        // singleton do not matter.
        QSignalSpy sound(SpeakerVoiceSingleton::getInstance(), &SpeakerVoiceSingleton::sigRequested);
        QPushButton* k = keyShowing(kb.get(), caption);
        QTest::mousePress(k, Qt::LeftButton);
        QVERIFY(kb->longPressTimer()->isActive());
        QVERIFY(kb->accentPopup()->isHidden());
        // The ten seconds are only an upper limit for a slow machine; the wait ends as soon as the
        // popup is visible.
        QTRY_VERIFY_WITH_TIMEOUT(kb->accentPopup()->isVisible(), 10000);
        QCOMPARE(visibleAccents(kb.get()), captions(accents));
        QCOMPARE(kb->accentPopup()->size(), QSize(62 * captions(accents).size(), 64));
        // The opening popup also lets the key up on screen, while the mouse button is still held.
        QVERIFY(!k->isDown());
        QTest::mouseRelease(k, Qt::LeftButton);
        QVERIFY(edit.records.isEmpty());
        QVERIFY(kb->accentPopup()->isVisible());
        // Neither the press, the hold nor the release asks for a sound. The accent typed below is
        // the only request, which gives the count of 1 at the end.
        QCOMPARE(sound.count(), 0);
        tap(accentButton(kb.get(), pick));
        QCOMPARE(edit.pressedTexts(), QStringList{captions(accents).at(pick)});
        QCOMPARE(edit.text(), captions(accents).at(pick));
        QVERIFY(kb->accentPopup()->isHidden());
        QCOMPARE(sound.count(), 1);
    }

    // Keys without a list open nothing when held; they type once on
    // release like any tap.
    void heldKeysWithoutAccents_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("keyName"); // a key name or the caption shown
        QTest::addColumn<QString>("typed");
        // The key goes through fromUtf8 here, unlike in accentLists_data(), because captions such
        // as "ü" and "ı" are not ASCII.
        auto row = [](const char* lang, const char* k, const char* typed) {
            QTest::addRow("%s %s", lang, k) << QString::fromLatin1(lang) << QString::fromUtf8(k)
                                            << QString::fromUtf8(typed);
        };
        // Letters that already are accented have no list of their own. A plain letter may have one
        // in one language and none in another: "e" opens nothing in German but é and è in Italian.
        for (const char* c : {"ü", "ö", "ä", "ß", "e"})
            row("DE", c, c);
        for (const char* c : {"è", "à", "ò", "ù", "m", "c"})
            row("IT", c, c);
        row("IT", "numberButton7", "7");
        row("IT", "letterButton_comma", ",");
        // The caption "," finds the ninth key of row 3, which types a comma. The key named
        // letterButton_comma, two lines below, types "." in Portuguese.
        for (const char* c : {"ç", "á", "é", ","})
            row("PT", c, c);
        row("PT", "letterButton_comma", ".");
        row("PT", "letterButton_perio", "\"");
        row("PT", "numberButton3", "3");
        for (const char* c : {"ñ", "á", "é"})
            row("ES", c, c);
        row("ES", "letterButton_comma", ".");
        row("ES", "letterButton_perio", "¿");
        row("ES", "numberButton1", "1");
        for (const char* c : {"ı", "i", "ğ", "ş", "ß"})
            row("TR", c, c);
        row("TR", "letterButton_comma", ",");
        row("TR", "letterButton_perio", ".");
        row("TR", "numberButton0", "0");
    }
    void heldKeysWithoutAccents()
    {
        QFETCH(QString, lang);
        QFETCH(QString, keyName);
        QFETCH(QString, typed);
        auto kb = make(lang);
        kb->show();
        KeyRecorder edit;
        kb->setTargetLineEdit(&edit);
        QPushButton* k = findKey(kb.get(), keyName);
        QVERIFY(k);
        // Needed by hand because the press and the release are sent separately and do not go
        // through tap().
        KeyBoardBase::resetKeyGuards();
        QTest::mousePress(k, Qt::LeftButton);
        // Runs the long-press handler while the key is down. It must leave the key held, so that
        // the release below still counts as an ordinary tap.
        fireLongPress(kb.get());
        QVERIFY(kb->accentPopup()->isHidden());
        QTest::mouseRelease(k, Qt::LeftButton);
        QCOMPARE(edit.pressedTexts(), QStringList{typed});
    }

    // After the popup has opened, the Portuguese held key stays drawn
    // released while the finger moves on it and is lifted; nothing is
    // typed and the popup stays until the next press.
    void portugueseHeldKeyStaysReleased()
    {
        PortugalKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        QPushButton* a = keyShowing(&kb, QStringLiteral("a"));
        QTest::mousePress(a, Qt::LeftButton);
        fireLongPress(&kb);
        QVERIFY(kb.accentPopup()->isVisible());
        QVERIFY(!a->isDown());
        // By default a push button draws itself pressed again when a held mouse moves inside it.
        // Both points lie within the key, so the checks after each move would catch that.
        sendMove(a, QPoint(a->width() / 2, a->height() / 2));
        QVERIFY(!a->isDown());
        sendMove(a, QPoint(a->width() / 3, a->height() / 3));
        QVERIFY(!a->isDown());
        QTest::mouseRelease(a, Qt::LeftButton);
        QVERIFY(!a->isDown());
        QVERIFY(edit.records.isEmpty());
        QVERIFY(kb.accentPopup()->isVisible());
        // No held key is left behind: a stray timer finds nothing to open.
        kb.accentPopup()->hide();
        // Called directly, as a late timer would do. Had the release not cleared the held key, the
        // popup for "a" would open again here.
        kb.handleLongPress();
        QVERIFY(kb.accentPopup()->isHidden());
        // Shown by hand to set up the next step, in which a press meets an open popup.
        kb.accentPopup()->show();
        QPushButton* z = keyShowing(&kb, QStringLiteral("z"));
        // With the popup open, the press serves only to close it: "z" is neither drawn pressed nor
        // typed, and its release adds nothing.
        QTest::mousePress(z, Qt::LeftButton);
        QVERIFY(kb.accentPopup()->isHidden());
        QVERIFY(!z->isDown());
        QTest::mouseRelease(z, Qt::LeftButton);
        QVERIFY(edit.records.isEmpty());
    }

    // Turkish case, both ways: the dotless and the dotted i keep their own
    // capitals, and shift off brings the small letters back.
    void turkishCase_data()
    {
        // The keys are given by object name, because the caption is the very thing that changes.
        // Two taps turn shift on and off again, which tests the way back: default Unicode rules
        // would pair i with I, so "I" would come back as "i" and not as "ı".
        QTest::addColumn<QString>("keyName");
        QTest::addColumn<int>("shiftTaps");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ı") << "letterButton_row1_8" << 0 << QString::fromUtf8("ı");
        QTest::newRow("ı shifted is I") << "letterButton_row1_8" << 1 << QStringLiteral("I");
        QTest::newRow("I unshifted is ı") << "letterButton_row1_8" << 2 << QString::fromUtf8("ı");
        QTest::newRow("i") << "letterButton_row2_10" << 0 << QStringLiteral("i");
        QTest::newRow("i shifted is İ") << "letterButton_row2_10" << 1 << QString::fromUtf8("İ");
        QTest::newRow("İ unshifted is i") << "letterButton_row2_10" << 2 << QStringLiteral("i");
        QTest::newRow("ğ shifted") << "letterButton_row1_11" << 1 << QString::fromUtf8("Ğ");
        QTest::newRow("ş shifted") << "letterButton_row3_8" << 1 << QString::fromUtf8("Ş");
    }
    void turkishCase()
    {
        QFETCH(QString, keyName);
        QFETCH(int, shiftTaps);
        QFETCH(QString, shown);
        TurkishKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        for (int i = 0; i < shiftTaps; ++i)
            tap(kb.form()->shiftButton);
        QPushButton* k = key(&kb, keyName);
        QCOMPARE(k->text(), shown);
        // The caption being right is not enough; the key must also send that same letter to the
        // line edit.
        tap(k);
        QCOMPARE(edit.pressedTexts(), QStringList{shown});
        QCOMPARE(edit.text(), shown);
    }

    // Caps on the letters, more on the symbols, back on the more page; the
    // next showing starts on the lower-case letters again.
    void shiftKeyPicturesAndShowing_data()
    {
        QTest::addColumn<QString>("lang");
        for (const QString& lang : kLanguages)
            QTest::newRow(qPrintable(lang)) << lang;
    }
    void shiftKeyPicturesAndShowing()
    {
        QFETCH(QString, lang);
        const QImage caps = picture(QIcon(QStringLiteral(":/Image/caplock.png")));
        const QImage more = picture(QIcon(QStringLiteral(":/Image/more.png")));
        const QImage back = picture(QIcon(QStringLiteral(":/Image/back.png")));
        // Makes sure the three pictures differ before they are used as references. If two were
        // alike, the checks below could not tell one page from another.
        QVERIFY(!caps.isNull() && caps != more && more != back && caps != back);
        auto kb = make(lang);
        QPushButton* shift = shiftKey(kb.get());
        QPushButton* symbol = symbolKey(kb.get());
        kb->show();
        QCOMPARE(picture(shift->icon()), caps);
        tap(shift);
        // The picture names what the key does on this page and not whether shift is on, so it
        // stays the same after the tap. Only the captions show the case.
        QCOMPARE(picture(shift->icon()), caps);
        tap(symbol);
        QCOMPARE(picture(shift->icon()), more);
        tap(shift);
        QVERIFY(kb->moreOn());
        QCOMPARE(picture(shift->icon()), back);
        // On the more page the shift key leads back to the symbols page, not to the letters, and
        // leaves the case alone. That is why shiftOn() still holds below from the first tap, after
        // three more taps on the key.
        tap(shift);
        QVERIFY(kb->symbolOn() && !kb->moreOn());
        QCOMPARE(picture(shift->icon()), more);
        tap(shift);
        QVERIFY(kb->moreOn() && kb->shiftOn());
        // Left on the more page with shift on, the keyboard comes back on
        // the lower-case letters.
        kb->hide();
        kb->show();
        // Page and shift are both reset by the new showing, so the next input never starts in the
        // state the last one left.
        QVERIFY(!kb->moreOn() && !kb->symbolOn() && !kb->shiftOn());
        QCOMPARE(picture(shift->icon()), caps);
        QCOMPARE(key(kb.get(), QStringLiteral("letterButton_row1_1"))->text(), QStringLiteral("q"));
        QCOMPARE(symbol->text(), QStringLiteral("+#="));
        QVERIFY(symbol->isEnabled());
        // The argument decides whether the symbol key can be used: false disables it, while the
        // plain show() above left it enabled.
        kb->showKeyBoard(false);
        QVERIFY(!symbol->isEnabled());
        // Back from the symbols, the letters keep their case.
        tap(shift);
        tap(symbol);
        tap(symbol);
        QCOMPARE(key(kb.get(), QStringLiteral("letterButton_row1_1"))->text(), QStringLiteral("Q"));
        QCOMPARE(picture(shift->icon()), caps);
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header; without it the class would lack its meta-object and the build would fail at
// linking.
TQ_TEST_MAIN(TestLatinKeyboards)
#include "tst_latinkeyboards.moc"
