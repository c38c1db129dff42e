// The language keyboards: the base (relabelling, key delivery and its touch
// debounce, the accent popup's place), the English and French keyboards and
// the chooser that builds and shows them.

#include "KeyRecorder.h"
#include "TestSupport.h"

#include "Keyboard/Code/englishkeyboard.h"
#include "Keyboard/Code/frenchkeyboard.h"
#include "Keyboard/Code/keyboardbase.h"
#include "Keyboard/Code/multikeyboard.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QMap>
#include <QSignalSpy>
#include <QTimer>

using tqtest::KeyRecorder;

namespace {

// Looks a key up by its exact object name, at whatever depth it sits below the keyboard. A name
// that matches nothing gives null after a warning, and the tests use the result unchecked, so the
// warning in the log tells which key was asked for.
QPushButton* key(QWidget* kb, const QString& name)
{
    auto* b = kb->findChild<QPushButton*>(name);
    if (!b)
        qWarning("no key %s", qPrintable(name));
    return b;
}

// The letter key that shows this caption now.
QPushButton* keyShowing(QWidget* kb, const QString& caption)
{
    // Only buttons named letterButton_row… count, so the French digits (numberButton…), comma and
    // period are not found this way. The comparison is exact and case-sensitive: once shift is on,
    // "a" finds nothing, which is why tests look their key up before they tap shift.
    const auto keys = kb->findChildren<QPushButton*>();
    for (QPushButton* b : keys)
        if (b->objectName().startsWith(QLatin1String("letterButton_row")) && b->text() == caption)
            return b;
    qWarning("no key shows %s", qPrintable(caption));
    return nullptr;
}

// A tap that no earlier tap's debounce can swallow.
void tap(QPushButton* b)
{
    // The guards are static and shared between keyboards, so this clears what a tap on any other
    // keyboard armed too. Tests about the debounce itself call QTest::mouseClick directly instead,
    // since tap() would wipe the very state they check.
    KeyBoardBase::resetKeyGuards();
    QTest::mouseClick(b, Qt::LeftButton);
}

// Columns count from 1, as in the object names, and the row must really have that many keys,
// because each one is read without a null check.
QStringList rowCaptions(QWidget* kb, int row, int count)
{
    QStringList out;
    for (int c = 1; c <= count; ++c)
        out << key(kb, QStringLiteral("letterButton_row%1_%2").arg(row).arg(c))->text();
    return out;
}

// Turns "qwe" into the list q, w, e, to compare with rowCaptions() or visibleAccents(). It splits
// by UTF-16 unit, so each expected character must be a single unit: a precomposed "é", not an e
// followed by a combining accent.
QStringList chars(const QString& s)
{
    QStringList out;
    for (QChar c : s)
        out << QString(c);
    return out;
}

// Lists the popup's buttons in child order, which the tests compare with the expected accent
// order. isHidden() reads the button's own flag, so the answer does not depend on the popup itself
// being on screen.
QStringList visibleAccents(KeyBoardBase* kb)
{
    QStringList out;
    const auto buttons = kb->accentPopup()->findChildren<QPushButton*>();
    for (QPushButton* b : buttons)
        if (!b->isHidden())
            out << b->text();
    return out;
}

// What the long-press timer does when it fires, without waiting for it.
void fireLongPress(KeyBoardBase* kb)
{
    // Stopped first, so that the real timer cannot fire a second time later when a test runs the
    // event loop. The timer may be null, hence the check.
    if (kb->longPressTimer())
        kb->longPressTimer()->stop();
    kb->handleLongPress();
}

using Sounds = QList<QPair<int, int>>;

// Sends the move straight to the widget with the left button marked as held, because
// QAbstractButton ignores moves without it. The point is in the widget's coordinates and may lie
// outside it, for example x = -15 for a finger that has slid off to the left.
void sendMove(QWidget* w, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// Reduces each recorded emission to its two integer arguments, in order of emission, so that a
// whole run of clicks can be compared in one go.
Sounds sounds(const QSignalSpy& spy)
{
    Sounds out;
    for (const QList<QVariant>& args : spy)
        out << qMakePair(args.at(0).toInt(), args.at(1).toInt());
    return out;
}

// The argument pair the tests expect from a key's click. Letters, shift, OK, the switch key and
// the accent buttons are all compared with this same pair.
const QPair<int, int> kClick(5, 0);

// The picture a key shows, as drawn at the keyboard's icon size.
QImage picture(const QIcon& icon)
{
    // QImage counts images of different formats as unequal, so both sides are brought to one
    // format before their pixels are compared.
    return icon.pixmap(QSize(45, 45)).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage picture(const QString& resource)
{
    // Goes through QIcon as well, so that the expected picture is scaled exactly like the one
    // taken from the key.
    return picture(QIcon(resource));
}

} // namespace

// Most tests build a keyboard on the stack, bind a KeyRecorder to it, tap real buttons and compare
// what the recorder got with what the click signal announced. The chooser tests go through the
// MultiKeyBoard singleton instead. Debounce guards, chooser and layout direction are process-wide,
// so cleanup() has to put them back between tests.
class TestLanguageKeyboards : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function and after each data row, also when a check failed half way.
    // Without it a guard still armed by the last tap could drop the first tap of the next test.
    void cleanup()
    {
        // The flag is set only in the child process of keyboardHeldAtExit(), which needs its
        // keyboard to survive until the process ends.
        if (!m_keepAtExit)
            MultiKeyBoard::getInstance()->clearKeyBoard();
        KeyBoardBase::resetKeyGuards();
        // Undoes keysStayLeftToRightUnderArabic(), even if that test stopped early; otherwise the
        // tests after it would run mirrored.
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // --- the base -------------------------------------------------------

    void windowSettings_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << int(EN);
        QTest::newRow("French") << int(FRFR);
    }
    void windowSettings()
    {
        QFETCH(int, language);
        // Building and showing are separate steps: initKeyBoard() leaves the keyboard hidden, as
        // checked below, and showKb() is what places it on screen.
        MultiKeyBoard::getInstance()->initKeyBoard(LanguageType(language));
        QWidget* kb = MultiKeyBoard::getInstance()->getCurKb();
        QVERIFY(kb);
        // The flags are compared as one raw number, so an extra flag fails the test just as a
        // missing one does.
        QCOMPARE(int(kb->windowFlags()), 0x24080B);
        QVERIFY(kb->testAttribute(Qt::WA_TranslucentBackground));
        QCOMPARE(kb->objectName(), QStringLiteral("MultiKeyBoard"));
        QCOMPARE(kb->size(), QSize(800, 400));
        QCOMPARE(kb->focusPolicy(), Qt::NoFocus);
        QVERIFY(!kb->isVisible());
        // Without a parent the keyboard is a window of its own, and no parent widget will delete
        // it. The chooser does that, see chooserReplacesAndClears().
        QVERIFY(!kb->parent());
    }

    void popupPlacement_data()
    {
        // The popup is 434 wide and the key 60. For the key at 400 the centre is 430, and 430 -
        // 217 = 213. At 10 centring would give -177, so the popup starts at the key. At 700 it
        // would run to 947, so it is moved left to 346 and ends at 780, short of the 800-px edge.
        // With a height of 64 and y = 80 it ends at 144, 6 px above the key's top at 150.
        QTest::addColumn<int>("keyX");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("left: starts at the key") << 10 << QPoint(10, 80);
        QTest::newRow("middle: centred on the key") << 400 << QPoint(213, 80);
        QTest::newRow("right: ends short of the edge") << 700 << QPoint(346, 80);
    }
    void popupPlacement()
    {
        QFETCH(int, keyX);
        QFETCH(QPoint, expected);
        FrenchKeyBoard kb;
        QWidget area;
        QPushButton k(&area);
        // Nothing is shown and no layout is involved, so the key stays exactly where the data row
        // puts it.
        k.setGeometry(keyX, 150, 60, 60);
        QCOMPARE(kb.getAccentWidgetPos(&k, 434), expected);
    }

    // A button takes a single "&" in its caption as a mnemonic mark, so the key has to hold two.
    // What is typed must therefore differ from the caption, and both the event's text and the
    // field's content are checked for one character.
    void ampersandShowsAndTypesOne()
    {
        EnglishKeyBoard kb;
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        // The "&" sits on the symbol page, so that page has to be on before the key is read and
        // tapped.
        tap(kb.form()->pushButton_symbol);
        QPushButton* amp = key(&kb, QStringLiteral("letterButton_row3_2"));
        QCOMPARE(amp->text(), QStringLiteral("&&")); // a caption "&&" draws one "&"
        tap(amp);
        QCOMPARE(edit.pressedTexts(), QStringList{QStringLiteral("&")});
        QCOMPARE(edit.text(), QStringLiteral("&"));
    }

    void switchKeyClicksButTypesNothing()
    {
        EnglishKeyBoard kb;
        kb.setSwitchShow(true);
        kb.setSwitchText(QStringLiteral("TH"));
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        QSignalSpy sound(SpeakerVoiceSingleton::getInstance(), &SpeakerVoiceSingleton::sigRequested);
        QSignalSpy switched(&kb, &EnglishKeyBoard::sigSwitchKb);
        tap(kb.form()->pushButton_switch);
        QCOMPARE(switched.count(), 1);
        QCOMPARE(sounds(sound), Sounds{kClick});
        QVERIFY(edit.records.isEmpty());
        // The argument picks the kind of key: false counts the text keys, which reads 1 after a
        // letter in debounceEndsWithItsTimer(). Zero here means that switching layouts does not
        // cost the user the next letter.
        QCOMPARE(KeyBoardBase::recentKeyCount(false), 0);
    }

    // Taps at 0, 50 and 80 ms: the second falls in the debounce of the first
    // and uses it up, so the third goes through.
    void debounceDropsOneTapOnly()
    {
        EnglishKeyBoard kb;
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        QPushButton* q = key(&kb, QStringLiteral("letterButton_row1_1"));
        QPushButton* w = key(&kb, QStringLiteral("letterButton_row1_2"));
        QPushButton* e = key(&kb, QStringLiteral("letterButton_row1_3"));
        QSignalSpy sound(SpeakerVoiceSingleton::getInstance(), &SpeakerVoiceSingleton::sigRequested);
        // One reset, then plain clicks with no return to the event loop. Tapping through tap()
        // would clear the guard between the keys and let all three through.
        KeyBoardBase::resetKeyGuards();
        QTest::mouseClick(q, Qt::LeftButton);
        QTest::mouseClick(w, Qt::LeftButton); // same event-loop turn: inside 100 ms
        QTest::mouseClick(e, Qt::LeftButton);
        // q is typed and arms the guard, w falls inside it and takes it down, e finds no guard and
        // is typed: "qe".
        QCOMPARE(edit.text(), QStringLiteral("qe"));
        QCOMPARE(sound.count(), 3); // every tap clicks, dropped or not
    }

    // Once the debounce timer has fired, the next tap goes through and arms
    // a new debounce.
    void debounceEndsWithItsTimer()
    {
        EnglishKeyBoard kb;
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        QPushButton* q = key(&kb, QStringLiteral("letterButton_row1_1"));
        QPushButton* w = key(&kb, QStringLiteral("letterButton_row1_2"));
        KeyBoardBase::resetKeyGuards();
        QTest::mouseClick(q, Qt::LeftButton);
        // Only the typed q is counted, and the count can fall back to 0 only once the event loop
        // runs the timer. The next line therefore polls instead of checking once.
        QCOMPARE(KeyBoardBase::recentKeyCount(false), 1);
        QTRY_COMPARE_WITH_TIMEOUT(KeyBoardBase::recentKeyCount(false), 0, 5000);
        QTest::mouseClick(w, Qt::LeftButton);
        QTest::mouseClick(q, Qt::LeftButton); // inside the new debounce
        // w came after the timer and was typed; the second q came straight after w and was
        // dropped. Without the new debounce the text would be "qwq".
        QCOMPARE(edit.text(), QStringLiteral("qw"));
        // Waits for the last debounce to run out as well, which shows that a guard armed after an
        // expired one ends by its timer too.
        QTRY_COMPARE_WITH_TIMEOUT(KeyBoardBase::recentKeyCount(false), 0, 5000);
    }

    void textAndCodeKeysDoNotBlockEachOther()
    {
        EnglishKeyBoard kb;
        KeyRecorder edit;
        edit.setText(QStringLiteral("ab"));
        kb.setTargetLineEdit(&edit);
        KeyBoardBase::resetKeyGuards();
        QTest::mouseClick(key(&kb, QStringLiteral("letterButton_row1_1")), Qt::LeftButton);
        QTest::mouseClick(kb.form()->pushButton_backspace, Qt::LeftButton);
        // q makes the text "abq" and backspace takes it off again. The text alone would look the
        // same had both keys been dropped, so the number of presses is what proves that both
        // arrived.
        QCOMPARE(edit.text(), QStringLiteral("ab"));
        QCOMPARE(edit.presses(), 2);
        // Each kind keeps its own debounce.
        QTest::mouseClick(kb.form()->pushButton_backspace, Qt::LeftButton);
        // Dropped by the debounce of the q above, although two backspaces came in between. The
        // press count stays at 2, so neither of these last two keys reached the field.
        QTest::mouseClick(key(&kb, QStringLiteral("letterButton_row1_2")), Qt::LeftButton);
        QCOMPARE(edit.text(), QStringLiteral("ab"));
        QCOMPARE(edit.presses(), 2);
    }

    void keyboardGoneOrHiddenLeavesNoDebounce_data()
    {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("destroyed") << true;
        QTest::newRow("hidden") << false;
    }
    void keyboardGoneOrHiddenLeavesNoDebounce()
    {
        QFETCH(bool, destroy);
        KeyRecorder edit;
        KeyBoardBase::resetKeyGuards();
        auto* first = new EnglishKeyBoard;
        // It has to be visible for the hide() below to matter: Qt sends no hide event to a widget
        // that was never shown.
        first->show();
        first->setTargetLineEdit(&edit);
        QTest::mouseClick(key(first, QStringLiteral("letterButton_row1_1")), Qt::LeftButton);
        // One letter and one backspace, so both kinds of guard are armed before the keyboard goes
        // away.
        QTest::mouseClick(first->form()->pushButton_backspace, Qt::LeftButton);
        QCOMPARE(edit.presses(), 2);
        EnglishKeyBoard second;
        // The guards are shared between keyboards, so anything the destroyed one left armed would
        // drop the taps made on this one.
        second.setTargetLineEdit(&edit);
        EnglishKeyBoard* next = &second;
        if (destroy) {
            delete first;
            first = nullptr;
        } else {
            // The keyboard is tapped again while still hidden. No new showing takes place that
            // could clear the guards, so it must be the hiding that did.
            first->hide();
            next = first;
        }
        // Same event-loop turn: the debounce timers have not fired.
        QTest::mouseClick(key(next, QStringLiteral("letterButton_row1_2")), Qt::LeftButton);
        QTest::mouseClick(next->form()->pushButton_backspace, Qt::LeftButton);
        QCOMPARE(edit.presses(), 4);
        // Frees the hidden keyboard. In the destroyed case the pointer is null by now and the
        // delete does nothing.
        delete first;
    }

    void lostTargetFallsBackToFocusWidget()
    {
        QWidget window;
        auto* focused = new KeyRecorder(&window);
        window.show();
        // Only a widget in the active window can be the application's focus widget, and activation
        // may arrive later, hence the wait below.
        QApplication::setActiveWindow(&window);
        focused->setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(focused), 5000);

        EnglishKeyBoard kb;
        auto* bound = new KeyRecorder;
        kb.setTargetLineEdit(bound);
        tap(key(&kb, QStringLiteral("letterButton_row1_1")));
        QCOMPARE(bound->text(), QStringLiteral("q"));
        // While a bound field exists it gets the keys, although another field holds the focus.
        QVERIFY(focused->records.isEmpty());
        delete bound;
        // The keyboard notices by itself that its field is gone: nobody unbinds it here. Only then
        // does the focus widget get the next key.
        QVERIFY(!kb.targetLineEdit());
        tap(key(&kb, QStringLiteral("letterButton_row1_2")));
        QCOMPARE(focused->text(), QStringLiteral("w"));
    }

    void noReceiverDropsTheKeyAndArmsNothing()
    {
        // The keyboard falls back to the focus widget, so a field of an earlier test that still
        // had the focus would receive these keys and spoil the case.
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::focusWidget(), 5000);
        EnglishKeyBoard kb;
        QSignalSpy sound(SpeakerVoiceSingleton::getInstance(), &SpeakerVoiceSingleton::sigRequested);
        KeyBoardBase::resetKeyGuards();
        QTest::mouseClick(key(&kb, QStringLiteral("letterButton_row1_1")), Qt::LeftButton);
        QTest::mouseClick(kb.form()->pushButton_backspace, Qt::LeftButton);
        // A tap clicks even when its key has nowhere to go, one click for the letter and one for
        // backspace.
        QCOMPARE(sound.count(), 2);
        QCOMPARE(KeyBoardBase::recentKeyCount(false), 0);
        QCOMPARE(KeyBoardBase::recentKeyCount(true), 0);
        KeyRecorder edit;
        edit.setText(QStringLiteral("x"));
        kb.setTargetLineEdit(&edit);
        // Same turn: a debounce armed by the lost keys would drop these.
        QTest::mouseClick(key(&kb, QStringLiteral("letterButton_row1_2")), Qt::LeftButton);
        QTest::mouseClick(kb.form()->pushButton_backspace, Qt::LeftButton);
        // w makes "xw" and backspace makes it "x" again, the same text as if nothing had arrived.
        // The count of 2 tells the two apart.
        QCOMPARE(edit.presses(), 2);
        QCOMPARE(edit.text(), QStringLiteral("x"));
    }

    void hidingClosesThePopupAndLetsTheKeyGo()
    {
        FrenchKeyBoard kb;
        kb.show();
        QPushButton* a = keyShowing(&kb, QStringLiteral("a"));
        // No release follows in this test. Hiding must settle the open popup, the held key and the
        // timer without one, since a finger lifted after the hide may never be reported.
        QTest::mousePress(a, Qt::LeftButton);
        fireLongPress(&kb);
        QVERIFY(kb.accentPopup()->isVisible());
        kb.hide();
        // isHidden() reads the popup's own hidden flag. A popup that is merely out of sight
        // because its parent is hidden does not have it set, and would come back with the parent.
        QVERIFY(kb.accentPopup()->isHidden());
        QVERIFY(!a->isDown());
        QVERIFY(!kb.longPressTimer()->isActive());
    }

    void keysStayLeftToRightUnderArabic()
    {
        // Set before the keyboards are built, because a widget without a direction of its own
        // takes over the application's.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        EnglishKeyBoard en;
        FrenchKeyBoard fr;
        en.show();
        fr.show();
        QCOMPARE(en.layoutDirection(), Qt::LeftToRight);
        QCOMPARE(fr.layoutDirection(), Qt::LeftToRight);
        QTRY_VERIFY_WITH_TIMEOUT(key(&en, QStringLiteral("letterButton_row1_1"))->x()
                                     < key(&en, QStringLiteral("letterButton_row1_2"))->x(),
                                 5000);
        // In a mirrored layout the first key would sit at the right end of the 800-px keyboard, so
        // a position below 100 shows that the row runs from the left.
        QVERIFY(key(&en, QStringLiteral("letterButton_row1_1"))->x() < 100);
        QVERIFY(key(&fr, QStringLiteral("numberButton1"))->x() < key(&fr, QStringLiteral("numberButton2"))->x());
        QVERIFY(key(&fr, QStringLiteral("letterButton_row1_1"))->x() < 100);
    }

    // --- English ------------------------------------------------------------

    void englishLettersAndShift()
    {
        EnglishKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        QSignalSpy sound(SpeakerVoiceSingleton::getInstance(), &SpeakerVoiceSingleton::sigRequested);
        QPushButton* q = key(&kb, QStringLiteral("letterButton_row1_1"));
        QCOMPARE(q->text(), QStringLiteral("q"));
        // Shift stays on until it is tapped again: q, shift, Q, shift, q. The text comes out as
        // "qQq", so a key types what it shows at that moment.
        tap(q);
        tap(kb.form()->pushButton_caps);
        QCOMPARE(q->text(), QStringLiteral("Q"));
        QCOMPARE(rowCaptions(&kb, 3, 7), chars(QStringLiteral("ZXCVBNM")));
        tap(q);
        tap(kb.form()->pushButton_caps);
        QCOMPARE(q->text(), QStringLiteral("q"));
        tap(q);
        QCOMPARE(edit.text(), QStringLiteral("qQq"));
        // Five clicks for three letters and two shift taps: the shift key clicks as well, though
        // it sends nothing to the field.
        QCOMPARE(sounds(sound), Sounds() << kClick << kClick << kClick << kClick << kClick);
    }

    void englishDigitsOnEveryPage()
    {
        EnglishKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        // Column 10 carries the 0, so one run types "1234567890".
        auto typeDigits = [&] {
            for (int c = 1; c <= 10; ++c)
                tap(key(&kb, QStringLiteral("letterButton_row0_%1").arg(c)));
        };
        typeDigits();                          // letters
        tap(kb.form()->pushButton_symbol);     // symbols
        typeDigits();
        // On the symbol page the caps key no longer shifts but leads on to the more page. Three
        // runs on three pages make thirty digits.
        tap(kb.form()->pushButton_caps);       // more
        QVERIFY(kb.moreOn());
        typeDigits();
        QCOMPARE(edit.text(), QStringLiteral("123456789012345678901234567890"));
    }

    void englishBackspaceSpaceAndOk()
    {
        EnglishKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        edit.setText(QStringLiteral("ab"));
        kb.setTargetLineEdit(&edit);
        QSignalSpy sound(SpeakerVoiceSingleton::getInstance(), &SpeakerVoiceSingleton::sigRequested);
        QSignalSpy hidden(&kb, &KeyBoardBase::sigHideKb);

        tap(kb.form()->pushButton_backspace);
        // One tap gives exactly one press and one release, in that order and with the same key
        // code. The press has no text, so the field must act on the code alone.
        QCOMPARE(edit.records.size(), 2);
        QCOMPARE(edit.records.at(0).type, QEvent::KeyPress);
        QCOMPARE(edit.records.at(0).key, 0x01000003);
        QCOMPARE(edit.records.at(0).text, QString());
        QCOMPARE(edit.records.at(1).type, QEvent::KeyRelease);
        QCOMPARE(edit.records.at(1).key, 0x01000003);
        QCOMPARE(edit.text(), QStringLiteral("a"));

        tap(kb.form()->pushButton_speace);
        QCOMPARE(edit.text(), QStringLiteral("a "));
        // Space does carry text, unlike backspace, and it arrives as an ordinary typed character.
        QCOMPARE(edit.pressedTexts().last(), QStringLiteral(" "));
        QCOMPARE(sound.count(), 2);

        // Emptied so that anything the OK key might send would show up alone.
        edit.records.clear();
        tap(kb.form()->pushButton_enter);
        // OK sends the field nothing, not even an Enter key. It hides the keyboard itself and
        // announces that once through sigHideKb.
        QVERIFY(edit.records.isEmpty());
        QCOMPARE(hidden.count(), 1);
        QVERIFY(!kb.isVisible());
        QCOMPARE(sound.count(), 3);
        QCOMPARE(sounds(sound).last(), kClick);
    }

    // Backspace and space send their key first and click after it: the
    // field has the press and the release by the time the click is asked.
    void sendingKeysClickAfterTheKey_data()
    {
        QTest::addColumn<bool>("french");
        QTest::addColumn<bool>("space");
        QTest::newRow("English backspace") << false << false;
        QTest::newRow("English space") << false << true;
        QTest::newRow("French backspace") << true << false;
        QTest::newRow("French space") << true << true;
    }
    void sendingKeysClickAfterTheKey()
    {
        QFETCH(bool, french);
        QFETCH(bool, space);
        EnglishKeyBoard english;
        FrenchKeyBoard frenchKb;
        // The two branches have unrelated pointer types, and the conditional needs one common
        // type, so one side is cast to the base class.
        KeyBoardBase* kb = french ? static_cast<KeyBoardBase*>(&frenchKb) : &english;
        QPushButton* button = french ? (space ? frenchKb.form()->spaceButton : frenchKb.form()->backspaceButton)
                                     : (space ? english.form()->pushButton_speace : english.form()->pushButton_backspace);
        kb->show();
        KeyRecorder edit;
        edit.setText(QStringLiteral("ab"));
        kb->setTargetLineEdit(&edit);
        // A QSignalSpy would tell that the click was asked for, but not how many key events the
        // field had by then. The lambda notes that number during the emission itself.
        QList<int> keysAtClick;
        const QMetaObject::Connection seen =
            connect(SpeakerVoiceSingleton::getInstance(), &SpeakerVoiceSingleton::sigRequested, this,
                    [&](int, int) { keysAtClick << edit.records.size(); });
        tap(button);
        // The lambda holds references to local variables while the test object, its context, lives
        // on. Left connected, it would write to dead variables at the next click.
        disconnect(seen);
        // Two records are the press and the release. A click asked for before the key was sent
        // would give 0 here.
        QCOMPARE(keysAtClick, QList<int>{2});
        QCOMPARE(edit.text(), space ? QStringLiteral("ab ") : QStringLiteral("a"));
    }

    void englishSymbolAndMorePages()
    {
        EnglishKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        tap(kb.form()->pushButton_symbol);
        QCOMPARE(rowCaptions(&kb, 1, 10), chars(QStringLiteral("-';+#={}*[")));
        QCOMPARE(kb.form()->pushButton_symbol->text(), QStringLiteral("abc"));
        // On this page the caps key shows a picture and no caption. The size is the one picture()
        // draws icons at.
        QCOMPARE(kb.form()->pushButton_caps->text(), QString());
        QCOMPARE(kb.form()->pushButton_caps->iconSize(), QSize(45, 45));
        tap(key(&kb, QStringLiteral("letterButton_row3_7")));
        QCOMPARE(edit.text(), QStringLiteral("\\"));

        tap(kb.form()->pushButton_caps);
        QVERIFY(kb.moreOn());
        QCOMPARE(key(&kb, QStringLiteral("letterButton_row2_9"))->text(), QString(QChar(0xFE49)));
        QCOMPARE(key(&kb, QStringLiteral("letterButton_row3_7"))->text(), QString(QChar(0x03B1)));
        // mid(4) leaves columns 5 to 7, the three Greek letters theta, psi and alpha, in lower
        // case while shift is off.
        QCOMPARE(rowCaptions(&kb, 3, 7).mid(4),
                 (QStringList{QString(QChar(0x03B8)), QString(QChar(0x03C8)), QString(QChar(0x03B1))}));

        // Shift on, then to the more page: its Greek letters come upper-cased.
        tap(kb.form()->pushButton_symbol);
        // The symbol key has just led from the more page straight back to the letters, so this tap
        // is the shift again and not a change of page.
        tap(kb.form()->pushButton_caps);
        QVERIFY(kb.shiftOn());
        tap(kb.form()->pushButton_symbol);
        QCOMPARE(rowCaptions(&kb, 1, 3), chars(QStringLiteral("-';"))); // symbols never upper-cased
        tap(kb.form()->pushButton_caps);
        // The shift set on the letter page is still in force two pages further on, and gives the
        // capital theta, psi and alpha.
        QCOMPARE(rowCaptions(&kb, 3, 7).mid(4),
                 (QStringList{QString(QChar(0x0398)), QString(QChar(0x03A8)), QString(QChar(0x0391))}));
        edit.clear();
        tap(key(&kb, QStringLiteral("letterButton_row3_5")));
        // The upper-cased letter is what gets typed too, not only what the key shows.
        QCOMPARE(edit.text(), QString(QChar(0x0398)));
        // Back to the letters: still upper case.
        tap(kb.form()->pushButton_symbol);
        QCOMPARE(key(&kb, QStringLiteral("letterButton_row1_1"))->text(), QStringLiteral("Q"));
    }

    void englishShowingResetsToLetters()
    {
        EnglishKeyBoard kb;
        kb.show();
        // Shift first, then the symbols, then the more page: this order leaves all the state on
        // that the next showing has to clear.
        tap(kb.form()->pushButton_caps);
        tap(kb.form()->pushButton_symbol);
        tap(kb.form()->pushButton_caps);
        QVERIFY(kb.moreOn());
        QVERIFY(kb.shiftOn());
        kb.hide();
        kb.show();
        QVERIFY(!kb.moreOn() && !kb.symbolOn() && !kb.shiftOn());
        QCOMPARE(rowCaptions(&kb, 1, 10), chars(QStringLiteral("qwertyuiop")));
        QCOMPARE(kb.form()->pushButton_symbol->text(), QStringLiteral("+#="));
        QVERIFY(kb.form()->pushButton_symbol->isEnabled());
        // Passing false disables the symbol key, which holds the user to the letter page. A plain
        // show() leaves the key enabled.
        kb.showKeyBoard(false);
        QVERIFY(!kb.form()->pushButton_symbol->isEnabled());
    }

    // The shift key's picture on each page: caps on the letters, more on
    // the symbols; on the more page English shows back, French more again.
    void shiftKeyPicturePerPage_data()
    {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("morePage");
        QTest::newRow("English") << false << QStringLiteral(":/Image/back.png");
        QTest::newRow("French") << true << QStringLiteral(":/Image/more.png");
    }
    void shiftKeyPicturePerPage()
    {
        QFETCH(bool, french);
        QFETCH(QString, morePage);
        const QImage caps = picture(QStringLiteral(":/Image/caplock.png"));
        const QImage more = picture(QStringLiteral(":/Image/more.png"));
        const QImage back = picture(QStringLiteral(":/Image/back.png"));
        // Two null images compare equal, so a missing resource could let the comparisons below
        // pass without any picture being drawn. The next line rules out pictures that look alike
        // for the same reason.
        QVERIFY(!caps.isNull() && !more.isNull() && !back.isNull());
        QVERIFY(caps != more && more != back && caps != back);

        EnglishKeyBoard english;
        FrenchKeyBoard frenchKb;
        KeyBoardBase* kb = french ? static_cast<KeyBoardBase*>(&frenchKb) : &english;
        QPushButton* shift = french ? frenchKb.form()->shiftButton : english.form()->pushButton_caps;
        QPushButton* symbol = french ? frenchKb.form()->symbolButton : english.form()->pushButton_symbol;
        // The walk is letters, symbols, more, back to the symbols, more once again, then letters.
        // The last step uses the symbol key, which leaves the more page directly without stopping
        // at the symbols.
        kb->show();
        QCOMPARE(picture(shift->icon()), caps);
        tap(symbol);
        QCOMPARE(picture(shift->icon()), more);
        tap(shift);
        QVERIFY(kb->moreOn());
        QCOMPARE(picture(shift->icon()), picture(morePage));
        // From the more page the shift key goes back to the symbols in both languages; only the
        // picture it shows there differs.
        tap(shift);
        QVERIFY(kb->symbolOn());
        QCOMPARE(picture(shift->icon()), more);
        tap(shift);
        tap(symbol);
        QVERIFY(!kb->symbolOn() && !kb->moreOn());
        QCOMPARE(picture(shift->icon()), caps);
        // Leaving on the more page: the next showing brings the caps back.
        tap(symbol);
        tap(shift);
        kb->hide();
        kb->show();
        QCOMPARE(picture(shift->icon()), caps);
    }

    void englishSwitchKeyAndItsRoom()
    {
        // One keyboard comes from the chooser, which leaves the switch key hidden for plain
        // English. The other is set up by hand the way a pair with a second language needs it.
        MultiKeyBoard::getInstance()->initKeyBoard(EN);
        auto* alone = qobject_cast<EnglishKeyBoard*>(MultiKeyBoard::getInstance()->getCurKb());
        QVERIFY(alone);
        MultiKeyBoard::getInstance()->showKb(0, 0);
        EnglishKeyBoard paired;
        paired.setSwitchText(QStringLiteral("RU"));
        paired.setSwitchShow(true);
        paired.show();
        QVERIFY(alone->form()->pushButton_switch->isHidden());
        QVERIFY(paired.form()->pushButton_switch->isVisible());
        // 800 less the 10-px margins, the symbol and OK keys and the gaps.
        QTRY_COMPARE_WITH_TIMEOUT(alone->form()->pushButton_speace->width(), 500, 5000);
        // The switch key and its gap take 125 px from the space bar, 500 - 375. The layout settles
        // only after the keyboard is shown, so both widths are polled.
        QTRY_COMPARE_WITH_TIMEOUT(paired.form()->pushButton_speace->width(), 375, 5000);
        QCOMPARE(paired.form()->pushButton_switch->text(), QStringLiteral("RU"));
        // The caption survives a language change.
        QEvent change(QEvent::LanguageChange);
        // Qt sends this event when a translator changes, and a form usually sets its captions
        // afresh on it. The text given at run time has to survive that.
        QApplication::sendEvent(&paired, &change);
        QCOMPARE(paired.form()->pushButton_switch->text(), QStringLiteral("RU"));
    }

    // Only keys with accents react to a long hold; English has none.
    void englishLongHeldKeyTypesOnRelease()
    {
        EnglishKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        KeyBoardBase::resetKeyGuards();
        QPushButton* e = key(&kb, QStringLiteral("letterButton_row1_3"));
        QTest::mousePress(e, Qt::LeftButton);
        bool past = false;
        // 600 ms is longer than the 500-ms hold time, so a long-press timer, if one ran, would
        // have fired by the end of the wait. The direct call that follows checks that the handler
        // itself leaves this key alone as well.
        QTimer::singleShot(600, &kb, [&past] { past = true; });
        QTRY_VERIFY_WITH_TIMEOUT(past, 10000);
        kb.handleLongPress();
        // The key is still held, so its release counts as a click and types one "e". A hold must
        // neither swallow the letter nor repeat it.
        QVERIFY(e->isDown());
        QTest::mouseRelease(e, Qt::LeftButton);
        QCOMPARE(edit.pressedTexts(), QStringList{QStringLiteral("e")});
    }

    // --- French ---------------------------------------------------------------

    void frenchTapAndShift()
    {
        FrenchKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        // Found while it still shows a small "e". The button stays the same one after shift, and
        // only its caption changes.
        QPushButton* e = keyShowing(&kb, QStringLiteral("e"));
        tap(e);
        tap(kb.form()->shiftButton);
        QCOMPARE(e->text(), QStringLiteral("E"));
        tap(e);
        QCOMPARE(edit.text(), QStringLiteral("eE"));
    }

    // Through the real 500-ms timer.
    void frenchHoldOpensThePopup()
    {
        FrenchKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        QSignalSpy sound(SpeakerVoiceSingleton::getInstance(), &SpeakerVoiceSingleton::sigRequested);
        QPushButton* a = keyShowing(&kb, QStringLiteral("a"));
        // A press alone, as a full click would release the key before the timer could run out.
        QTest::mousePress(a, Qt::LeftButton);
        QVERIFY(kb.longPressTimer()->isActive());
        QVERIFY(!kb.accentPopup()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(kb.accentPopup()->isVisible(), 10000);
        // Seven accents at 62 px each make 434.
        QCOMPARE(kb.accentPopup()->size(), QSize(434, 64));
        QCOMPARE(visibleAccents(&kb), chars(QString::fromUtf8("àáâäãæå")));
        // The key is let go when the popup opens. The release that follows is therefore no click
        // and types no "a" behind the popup.
        QVERIFY(!a->isDown());
        QTest::mouseRelease(a, Qt::LeftButton);
        QVERIFY(edit.records.isEmpty());
        QVERIFY(kb.accentPopup()->isVisible());
        // Opening the popup makes no sound. The click comes only with the accent that is chosen,
        // one for the whole gesture.
        QCOMPARE(sound.count(), 0);

        // Index 2 is the third accent in the list à, á, â.
        QPushButton* circumflex = kb.accentPopup()->findChildren<QPushButton*>().at(2);
        tap(circumflex);
        QCOMPARE(edit.pressedTexts(), QStringList{QString::fromUtf8("â")});
        // Choosing an accent closes the popup without any further tap.
        QVERIFY(kb.accentPopup()->isHidden());
        QCOMPARE(sounds(sound), Sounds{kClick});
    }

    void frenchAccentLists_data()
    {
        // The caption is the one before shift, so the row "A" still looks for "a". Each accent
        // adds 62 px to the width: one gives 62, two 124, four 248, six 372 and seven 434. The
        // accents follow the shift, except "µ", which stays as it is in the row "M".
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("accents");
        QTest::addColumn<int>("width");
        QTest::newRow("a") << "a" << false << QString::fromUtf8("àáâäãæå") << 434;
        QTest::newRow("A") << "a" << true << QString::fromUtf8("ÀÁÂÄÃÆÅ") << 434;
        QTest::newRow("Y") << "y" << true << QString::fromUtf8("ÝŸ") << 124;
        QTest::newRow("o") << "o" << false << QString::fromUtf8("ôöóòõœ") << 372;
        QTest::newRow("O") << "o" << true << QString::fromUtf8("ÔÖÓÒÕŒ") << 372;
        QTest::newRow("e") << "e" << false << QString::fromUtf8("éèêë") << 248;
        QTest::newRow("i") << "i" << false << QString::fromUtf8("îïíì") << 248;
        QTest::newRow("u") << "u" << false << QString::fromUtf8("ùûüú") << 248;
        QTest::newRow("y") << "y" << false << QString::fromUtf8("ýÿ") << 124;
        QTest::newRow("c") << "c" << false << QString::fromUtf8("ç©") << 124;
        QTest::newRow("n") << "n" << false << QString::fromUtf8("ñ") << 62;
        QTest::newRow("s") << "s" << false << QString::fromUtf8("§") << 62;
        QTest::newRow("m") << "m" << false << QString::fromUtf8("µ") << 62;
        QTest::newRow("M") << "m" << true << QString::fromUtf8("µ") << 62;
    }
    void frenchAccentLists()
    {
        QFETCH(QString, caption);
        QFETCH(bool, shift);
        QFETCH(QString, accents);
        QFETCH(int, width);
        FrenchKeyBoard kb;
        kb.show();
        // Has to come before the shift tap, since no key shows the small letter afterwards.
        QPushButton* k = keyShowing(&kb, caption);
        if (shift)
            tap(kb.form()->shiftButton);
        QTest::mousePress(k, Qt::LeftButton);
        fireLongPress(&kb);
        QVERIFY(kb.accentPopup()->isVisible());
        QCOMPARE(visibleAccents(&kb), chars(accents));
        QCOMPARE(kb.accentPopup()->size(), QSize(width, 64));
        // Ties the popup on screen to the calculation that popupPlacement() checks with numbers.
        QCOMPARE(kb.accentPopup()->pos(), kb.getAccentWidgetPos(k, width));
        QTest::mouseRelease(k, Qt::LeftButton);
    }

    void frenchPopupOpenPressOnlyCloses()
    {
        FrenchKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        QPushButton* a = keyShowing(&kb, QStringLiteral("a"));
        QPushButton* z = keyShowing(&kb, QStringLiteral("z"));
        QTest::mousePress(a, Qt::LeftButton);
        fireLongPress(&kb);
        QTest::mouseRelease(a, Qt::LeftButton);
        QVERIFY(kb.accentPopup()->isVisible());
        // With the guards cleared, a missing "z" can only be due to the open popup and not to the
        // debounce.
        KeyBoardBase::resetKeyGuards();
        QTest::mousePress(z, Qt::LeftButton);
        QVERIFY(kb.accentPopup()->isHidden());
        // The press that closes the popup is used up by it: z does not go down and starts no long
        // press, so its release types nothing.
        QVERIFY(!z->isDown());
        QVERIFY(!kb.longPressTimer()->isActive());
        QTest::mouseRelease(z, Qt::LeftButton);
        QVERIFY(edit.records.isEmpty());
        // A press between the keys, and the shift and symbol keys, leave an
        // open popup open.
        QTest::mousePress(a, Qt::LeftButton);
        fireLongPress(&kb);
        QTest::mouseRelease(a, Qt::LeftButton);
        // The point (3, 3) lies in the frame's corner, where no key is, so the frame itself gets
        // the press.
        QTest::mousePress(kb.form()->frame, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QTest::mouseRelease(kb.form()->frame, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QVERIFY(kb.accentPopup()->isVisible());
        // These two keys do their own job while the popup is open, and nothing reaches the field.
        tap(kb.form()->shiftButton);
        QVERIFY(kb.shiftOn());
        tap(kb.form()->symbolButton);
        QVERIFY(kb.symbolOn());
        QVERIFY(kb.accentPopup()->isVisible());
        QVERIFY(edit.records.isEmpty());
    }

    void frenchSlidingOffCancels()
    {
        FrenchKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        QPushButton* a = keyShowing(&kb, QStringLiteral("a"));
        KeyBoardBase::resetKeyGuards();
        QTest::mousePress(a, Qt::LeftButton);
        sendMove(a, QPoint(a->width() / 2, a->height() / 2)); // still on the key
        QVERIFY(kb.longPressTimer()->isActive());
        // 15 px to the left of the key. Leaving the key ends the hold at once, so no popup can
        // open for a key that the finger is no longer on.
        sendMove(a, QPoint(-15, a->height() / 2));
        QVERIFY(!kb.longPressTimer()->isActive());
        kb.handleLongPress(); // a late timer would find no held key
        QVERIFY(kb.accentPopup()->isHidden());
        // A button released outside its area gives no click, so the slide types nothing either.
        QTest::mouseRelease(a, Qt::LeftButton, Qt::NoModifier, QPoint(-15, a->height() / 2));
        QVERIFY(edit.records.isEmpty());
    }

    // Keys without accents type on release however long they were held;
    // backspace deletes once.
    void frenchHeldKeysWithoutAccentsActOnce_data()
    {
        // A key is named either by its object name or by the caption it shows; the other column
        // stays empty. The field starts as "abc", so backspace leaves "ab" and the others append
        // one character.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("result");
        QTest::newRow("backspace") << "backspaceButton" << "" << "ab";
        QTest::newRow("space") << "spaceButton" << "" << "abc ";
        QTest::newRow("é") << "" << QString::fromUtf8("é") << QString::fromUtf8("abcé");
        QTest::newRow("b") << "" << "b" << "abcb";
        QTest::newRow("digit") << "numberButton7" << "" << "abc7";
        QTest::newRow("comma") << "letterButton_comma" << "" << "abc,";
        QTest::newRow("period") << "letterButton_perio" << "" << "abc.";
    }
    void frenchHeldKeysWithoutAccentsActOnce()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, result);
        FrenchKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        edit.setText(QStringLiteral("abc"));
        kb.setTargetLineEdit(&edit);
        // The name decides: when it is empty the key is found by its caption instead.
        QPushButton* k = name.isEmpty() ? keyShowing(&kb, caption) : key(&kb, name);
        KeyBoardBase::resetKeyGuards();
        QTest::mousePress(k, Qt::LeftButton);
        fireLongPress(&kb);
        QVERIFY(kb.accentPopup()->isHidden());
        // With no accents to offer, the long press neither opens the popup nor lets the key go,
        // and the release still counts as a tap.
        QVERIFY(k->isDown());
        QTest::mouseRelease(k, Qt::LeftButton);
        QCOMPARE(edit.text(), result);
        // Guards against auto-repeat: one hold gives one press, however long it lasts.
        QCOMPARE(edit.presses(), 1);
    }

    // The same through the real timer.
    void frenchHeldBackspaceDeletesOnceOnRelease()
    {
        FrenchKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        edit.setText(QStringLiteral("abc"));
        kb.setTargetLineEdit(&edit);
        QPushButton* back = kb.form()->backspaceButton;
        KeyBoardBase::resetKeyGuards();
        QTest::mousePress(back, Qt::LeftButton);
        // The timer starts for this key too, though it has no accents. Whether there is anything
        // to show is settled only when it fires.
        QVERIFY(kb.longPressTimer()->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!kb.longPressTimer()->isActive(), 10000); // it fired
        QVERIFY(back->isDown());
        // Nothing is deleted while the key is down; the single deletion comes with the release.
        QVERIFY(edit.records.isEmpty());
        QTest::mouseRelease(back, Qt::LeftButton);
        QCOMPARE(edit.text(), QStringLiteral("ab"));
        QCOMPARE(edit.presses(), 1);
    }

    void frenchPages()
    {
        FrenchKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        // The French letter rows have 11, 10 and 9 keys, and accented letters such as "é" have
        // keys of their own at the row ends.
        QCOMPARE(rowCaptions(&kb, 1, 11), chars(QString::fromUtf8("azertyuiopé")));
        QCOMPARE(rowCaptions(&kb, 2, 10), chars(QStringLiteral("qsdfghjklm")));
        QCOMPARE(rowCaptions(&kb, 3, 9), chars(QString::fromUtf8("wxcvbnèàù")));
        tap(kb.form()->symbolButton);
        QCOMPARE(kb.form()->symbolButton->text(), QStringLiteral("abc"));
        QCOMPARE(key(&kb, QStringLiteral("letterButton_row1_7"))->text(), QStringLiteral("&&"));
        // The caption is doubled for the same mnemonic reason as on the English keyboard, and
        // again only one "&" is typed.
        tap(key(&kb, QStringLiteral("letterButton_row1_7")));
        QCOMPARE(edit.text(), QStringLiteral("&"));
        QCOMPARE(key(&kb, QStringLiteral("letterButton_row1_11"))->text(), QStringLiteral("~"));
        tap(kb.form()->shiftButton);
        QVERIFY(kb.moreOn());
        // The last key of this row is "~" on both symbol pages, while the others change.
        QCOMPARE(rowCaptions(&kb, 1, 11), chars(QString::fromUtf8("%?<>/¦^ˇ‹›~")));
        QCOMPARE(rowCaptions(&kb, 3, 9), chars(QString::fromUtf8("€￥£￡θψαξ℃")));
        // The shift key flips between the two symbol pages.
        tap(kb.form()->shiftButton);
        QVERIFY(kb.symbolOn() && !kb.moreOn());
        // The symbol key, labelled "abc" on this page, is the way back to the letters, and its
        // caption turns into "+#=" again.
        tap(kb.form()->symbolButton);
        QCOMPARE(kb.form()->symbolButton->text(), QStringLiteral("+#="));
        QCOMPARE(rowCaptions(&kb, 1, 2), chars(QStringLiteral("az")));
    }

    void frenchFixedKeysOnEveryPage()
    {
        FrenchKeyBoard kb;
        kb.show();
        KeyRecorder edit;
        kb.setTargetLineEdit(&edit);
        auto typeFixed = [&] {
            tap(kb.form()->letterButton_comma);
            tap(kb.form()->letterButton_perio);
            // The remainder turns 10 into 0, so the buttons 1 to 9 are tapped first and
            // numberButton0 last, giving "1234567890".
            for (int d = 1; d <= 10; ++d)
                tap(key(&kb, QStringLiteral("numberButton%1").arg(d % 10)));
        };
        typeFixed();
        tap(kb.form()->symbolButton);
        typeFixed();
        tap(kb.form()->shiftButton);
        QVERIFY(kb.moreOn());
        typeFixed();
        // The same twelve characters three times over: comma, period and digits do not change with
        // the page.
        QCOMPARE(edit.text(), QStringLiteral(",.1234567890,.1234567890,.1234567890"));
    }

    void frenchShowingResets()
    {
        FrenchKeyBoard kb;
        kb.show();
        tap(kb.form()->shiftButton);
        tap(kb.form()->symbolButton);
        tap(kb.form()->shiftButton);
        // Both flags are on before the hide, so the checks after the next showing cannot pass just
        // because nothing had been set.
        QVERIFY(kb.moreOn() && kb.shiftOn());
        kb.hide();
        kb.show();
        QVERIFY(!kb.moreOn() && !kb.symbolOn() && !kb.shiftOn());
        QCOMPARE(rowCaptions(&kb, 1, 3), chars(QStringLiteral("aze")));
        QCOMPARE(kb.form()->symbolButton->text(), QStringLiteral("+#="));
        QVERIFY(kb.form()->symbolButton->isEnabled());
        // Only the picture is left on the shift key, without any caption.
        QCOMPARE(kb.form()->shiftButton->text(), QString());
        kb.showKeyBoard(false);
        QVERIFY(!kb.form()->symbolButton->isEnabled());
    }

    // --- the chooser ------------------------------------------------------

    void chooserLanguages_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("kind");
        // Thai, Russian and Arabic come as pairs with English (tst_rtlkeyboards).
        const QMap<int, QString> own = {{DE, "GermanKeyBoard"},   {ES, "SpainKeyboard"},
                                        {FRCA, "FrenchKeyBoard"}, {FRFR, "FrenchKeyBoard"},
                                        {IT, "ItalianKeyBoard"},  {TR, "TurkishKeyBoard"},
                                        {PTBR, "PortugalKeyBoard"}};
        // Values without an entry in the map, -1 among them, are expected to end up with the
        // English keyboard instead of none.
        for (int lan = -1; lan <= 13; ++lan)
            if (lan != TH && lan != RU && lan != AR)
                QTest::newRow(qPrintable(QStringLiteral("lan %1").arg(lan)))
                    << lan << own.value(lan, QStringLiteral("EnglishKeyBoard"));
    }
    void chooserLanguages()
    {
        QFETCH(int, language);
        QFETCH(QString, kind);
        MultiKeyBoard::getInstance()->initKeyBoard(LanguageType(language));
        QWidget* kb = MultiKeyBoard::getInstance()->getCurKb();
        QVERIFY(kb);
        QVERIFY(!kb->isVisible());
        // The class name is compared because it tells apart all the keyboards without including
        // the header of each.
        QCOMPARE(QString::fromLatin1(kb->metaObject()->className()), kind);
        QCOMPARE(kb->objectName(), QStringLiteral("MultiKeyBoard"));
        if (auto* en = qobject_cast<EnglishKeyBoard*>(kb))
            QVERIFY(en->form()->pushButton_switch->isHidden());
    }

    void chooserFrenchVariantsAlike()
    {
        // Writes every button as name=caption in child order, with the class name last, so that a
        // difference in any key, its order or the class shows up.
        auto describe = [](QWidget* kb) {
            QStringList out;
            const auto keys = kb->findChildren<QPushButton*>();
            for (QPushButton* b : keys)
                out << b->objectName() + QLatin1Char('=') + b->text();
            out << QString::fromLatin1(kb->metaObject()->className());
            return out;
        };
        MultiKeyBoard::getInstance()->initKeyBoard(FRCA);
        auto* ca = qobject_cast<FrenchKeyBoard*>(MultiKeyBoard::getInstance()->getCurKb());
        QVERIFY(ca);
        // Keys and accents are copied out now, because the next initKeyBoard() deletes this
        // keyboard and leaves the pointer dangling.
        const QStringList caKeys = describe(ca);
        const auto caAccents = ca->accentMap();
        MultiKeyBoard::getInstance()->initKeyBoard(FRFR);
        auto* fr = qobject_cast<FrenchKeyBoard*>(MultiKeyBoard::getInstance()->getCurKb());
        QVERIFY(fr);
        QCOMPARE(describe(fr), caKeys);
        QCOMPARE(fr->accentMap(), caAccents);
    }

    void chooserReplacesAndClears()
    {
        MultiKeyBoard* chooser = MultiKeyBoard::getInstance();
        chooser->initKeyBoard(EN);
        // A QPointer turns null when its object is destroyed, so it can still be asked after the
        // deletion.
        QPointer<QWidget> first = chooser->getCurKb();
        chooser->initKeyBoard(FRFR);
        // Checked without a return to the event loop: the old keyboard is deleted at once and not
        // at some later turn.
        QVERIFY(first.isNull());
        QPointer<QWidget> second = chooser->getCurKb();
        chooser->showKb(0, 0);
        QVERIFY(second->isVisible());
        chooser->clearKeyBoard();
        QVERIFY(!chooser->getCurKb());
        QVERIFY(second.isNull());
        // Nothing to show, hide, bind or clear.
        KeyRecorder edit;
        // With no keyboard held, each of these calls has to do nothing. In particular none of them
        // may build a keyboard, as the last check confirms.
        chooser->showKb(0, 880);
        chooser->hideKb();
        chooser->setTargetLineEdit(&edit);
        chooser->clearKeyBoard();
        QVERIFY(!chooser->getCurKb());
    }

    void chooserShowsAtTheBottom()
    {
        MultiKeyBoard* chooser = MultiKeyBoard::getInstance();
        chooser->initKeyBoard(EN);
        chooser->showKb(0, 880);
        QWidget* kb = chooser->getCurKb();
        QVERIFY(kb->isVisible());
        QCOMPARE(kb->geometry(), QRect(0, 880, 800, 400));
        // A QRect's bottom is top + height - 1, so 880 + 400 - 1 = 1279, the last row of a screen
        // 1280 px high.
        QCOMPARE(kb->geometry().bottom(), 1279);
        chooser->hideKb();
        QVERIFY(!kb->isVisible());
        // Hiding keeps the keyboard, so the same object can be shown again without another
        // initKeyBoard().
        chooser->showKb(0, 880);
        QVERIFY(kb->isVisible());
    }

    void chooserBindsTheField_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << int(EN);
        QTest::newRow("French") << int(FRCA);
    }
    void chooserBindsTheField()
    {
        QFETCH(int, language);
        MultiKeyBoard* chooser = MultiKeyBoard::getInstance();
        chooser->initKeyBoard(LanguageType(language));
        auto* kb = qobject_cast<KeyBoardBase*>(chooser->getCurKb());
        QVERIFY(kb);
        KeyRecorder first;
        KeyRecorder second;
        // Bound before the showing, and still bound after it, as checked two lines further on.
        chooser->setTargetLineEdit(&first);
        chooser->showKb(0, 880);
        QCOMPARE(kb->targetLineEdit(), static_cast<QWidget*>(&first));
        QSignalSpy sound(SpeakerVoiceSingleton::getInstance(), &SpeakerVoiceSingleton::sigRequested);
        tap(keyShowing(kb, QStringLiteral("z")));
        // Rebinding takes effect while the keyboard is on screen: the next letter goes to the
        // second field only, so each ends up with one "z".
        chooser->setTargetLineEdit(&second);
        tap(keyShowing(kb, QStringLiteral("z")));
        QCOMPARE(first.text(), QStringLiteral("z"));
        QCOMPARE(second.text(), QStringLiteral("z"));
        QCOMPARE(sounds(sound), Sounds() << kClick << kClick);
        // Null is a valid argument and unbinds the field.
        chooser->setTargetLineEdit(nullptr);
        QVERIFY(!kb->targetLineEdit());
    }

    void chooserFieldDeletedWhileBound()
    {
        // A leftover focus widget would take the keys tapped after the deletion.
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::focusWidget(), 5000);
        MultiKeyBoard* chooser = MultiKeyBoard::getInstance();
        chooser->initKeyBoard(FRFR);
        auto* kb = qobject_cast<KeyBoardBase*>(chooser->getCurKb());
        // Declared outside the block, since the field writes to it through a pointer and the
        // checks read it after the field is gone.
        int deletedGot = 0;
        {
            // Counts what it gets even while it is being torn down.
            struct Counting : QLineEdit
            {
                int* got;
                explicit Counting(int* g) : got(g) {}
                // Counts before handing the event on, so a key is noted no matter what the line
                // edit then does with it.
                bool event(QEvent* e) override
                {
                    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
                        ++*got;
                    return QLineEdit::event(e);
                }
            };
            auto* field = new Counting(&deletedGot);
            chooser->setTargetLineEdit(field);
            chooser->showKb(0, 880);
            // Deleted while it is bound and the keyboard is on screen, with no call that tells the
            // chooser.
            delete field;
        }
        QVERIFY(!kb->targetLineEdit());
        tap(keyShowing(kb, QStringLiteral("q")));
        // One key of each kind, since text keys and key-code keys must both cope with the missing
        // field.
        tap(kb->findChild<QPushButton*>(QStringLiteral("backspaceButton")));
        QCOMPARE(deletedGot, 0);

        // With a focus widget the keys go there.
        QWidget window;
        auto* focused = new KeyRecorder(&window);
        window.show();
        QApplication::setActiveWindow(&window);
        focused->setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(focused), 5000);
        tap(keyShowing(kb, QStringLiteral("q")));
        QCOMPARE(focused->text(), QStringLiteral("q"));
        QCOMPARE(deletedGot, 0);
    }

    // The chooser outlives the application object; a keyboard it still
    // holds then must not take the process down on its way out.
    void keyboardHeldAtExit()
    {
        // The test plays two parts. The parent starts its own program again with this variable
        // set; the child then lands here, shows a keyboard, tells cleanup() to leave it alone and
        // returns, so that the process ends with the keyboard still held.
        if (qEnvironmentVariableIsSet("TQ_KB_HELD_AT_EXIT")) {
            MultiKeyBoard::getInstance()->initKeyBoard(FRFR);
            MultiKeyBoard::getInstance()->showKb(0, 880);
            m_keepAtExit = true;
            return;
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TQ_KB_HELD_AT_EXIT"), QStringLiteral("1"));
        // The child draws to no real display, so it also runs where there is none.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The function name as argument makes the child run this one test and none of the others.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("keyboardHeldAtExit")});
        QVERIFY(child.waitForFinished(60000));
        // A crash during the shutdown shows as a different exit status. The exit code is checked
        // too, as QTest returns the number of failed tests there.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }

private:
    // Turned on only in the child process of keyboardHeldAtExit() and never reset, because that
    // process ends right after the test.
    bool m_keepAtExit = false;
};

// The class is declared in this source file with Q_OBJECT, so its generated meta-object code has
// to be included below, after the class definition.
TQ_TEST_MAIN(TestLanguageKeyboards)
#include "tst_languagekeyboards.moc"
