// The key buttons (faces, case and page switches, labels) and the keyboard
// base (delivery of synthesised keys, the bounce guard, the binding).

#include "KeyRecorder.h"
#include "TestSupport.h"

#include "Keyboard/Code/abstractkeyboard.h"
#include "Keyboard/Code/keybutton.h"

#include <QAccessible>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QSignalSpy>
#include <QVBoxLayout>

using Tessel::AbstractKeyboard;
using Tessel::KeyButton;
using Mode = KeyButton::Mode;
using tqtest::KeyRecord;
using tqtest::KeyRecorder;

namespace {

// A window holding line edits, shown so that they count as visible.
struct EditWindow
{
    // The edits are children of this window and go away with it. A test may still delete one
    // earlier, because a destroyed QObject removes itself from its parent and so is not deleted a
    // second time.
    QWidget window;
    KeyRecorder* first;
    KeyRecorder* second;
    EditWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        first = new KeyRecorder(&window);
        second = new KeyRecorder(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.resize(400, 200);
        window.show();
    }
};

// One key with a lower-case, an upper-case and a symbol face, in that order; a button starts on
// the first. Auto leaves the kind to be worked out from the text, so "q" becomes LowerCase, "Q"
// UpperCase and "1" SpecialChar.
QList<Mode> qFaces()
{
    return { Mode(Qt::Key_Q, QStringLiteral("q"), QVariant(), KeyButton::Auto),
             Mode(Qt::Key_Q, QStringLiteral("Q"), QVariant(), KeyButton::Auto),
             Mode(Qt::Key_1, QStringLiteral("1"), QVariant(), KeyButton::Auto) };
}

// QPushButton::text() would return the raw label, in which a literal ampersand is written "&&".
// The accessible name has that marker resolved to "&".
QString shownText(QPushButton* button)
{
    // What a reader of the key sees: the label without mnemonic markers.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The guard ends by a timer, so the tests wait for its state to change instead of sleeping for a
// fixed time. A false result means it was still active at the limit, and callers turn that into a
// failure with QVERIFY.
bool guardOver(AbstractKeyboard& kb)
{
    return tqtest::waitUntil([&] { return !kb.keyGuardActive(); }, 10000);
}

} // namespace

// QTest runs the private slots in the order they are declared, and a slot ending in _data fills
// the table for the slot of the same name. The first group works on single buttons, the second on
// keyboards that send keys into the edits of an EditWindow.
class TestKeyButton : public QObject
{
    Q_OBJECT

private slots:
    void facesResolveTheirKind();
    void kindOfText_data();
    void kindOfText();
    void pressSendsCurrentFace();
    void faceSwitches_data();
    void faceSwitches();
    void switchingCyclesDisplays();
    void labels_data();
    void labels();
    void iconDisplay();
    void connectsBySlotSignature();

    void bounceGuardDropsEverySecondKey();
    void unboundTypesIntoFocusWidget();
    void boundToGoneEditSendsNothing_data();
    void boundToGoneEditSendsNothing();
    void unusableTargetStartsNoGuard_data();
    void unusableTargetStartsNoGuard();
    void functionKeyStillPressAndRelease();
    void hiddenKeyboardForgetsGuard();
    void destroyedKeyboardLeavesNoGuard();
};

void TestKeyButton::facesResolveTheirKind()
{
    KeyButton button(qFaces(), nullptr);
    QCOMPARE(button.mode().type, KeyButton::LowerCase);
    QCOMPARE(button.mode().value, QStringLiteral("q"));
    // Looking up a face by kind does not switch to it: after these calls the button still shows
    // "q".
    QCOMPARE(button.find(KeyButton::UpperCase).value, QStringLiteral("Q"));
    QCOMPARE(button.find(KeyButton::SpecialChar).value, QStringLiteral("1"));
    QCOMPARE(button.find(KeyButton::SpecialChar).key, int(Qt::Key_1));
    // A null display falls back to the text.
    QCOMPARE(button.find(KeyButton::UpperCase).display, QVariant(QStringLiteral("Q")));
    QCOMPARE(button.text(), QStringLiteral("q"));
    // A key that took the focus when clicked would pull it away from the field being typed into,
    // and an unbound keyboard delivers to the focus widget.
    QCOMPARE(button.focusPolicy(), Qt::NoFocus);
    QVERIFY(button.autoRepeat());

    // No face of the kind asked for: the first face.
    KeyButton single({ Mode(Qt::Key_Space, QStringLiteral(" "), QVariant(), KeyButton::Auto) }, nullptr);
    QCOMPARE(single.mode().type, KeyButton::SpecialChar);
    QCOMPARE(single.find(KeyButton::UpperCase).value, QStringLiteral(" "));
}

// Only a single letter from a to z or A to Z counts as a letter here. The accented letter and the
// ideograph are letters to Unicode as well, yet both belong to the symbol kind, like the empty
// text and texts of more than one character.
void TestKeyButton::kindOfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::newRow("a") << "a" << int(KeyButton::LowerCase);
    QTest::newRow("z") << "z" << int(KeyButton::LowerCase);
    QTest::newRow("A") << "A" << int(KeyButton::UpperCase);
    QTest::newRow("Z") << "Z" << int(KeyButton::UpperCase);
    QTest::newRow("digit") << "1" << int(KeyButton::SpecialChar);
    QTest::newRow("two letters") << "ab" << int(KeyButton::SpecialChar);
    QTest::newRow("empty") << "" << int(KeyButton::SpecialChar);
    QTest::newRow("blank") << " " << int(KeyButton::SpecialChar);
    QTest::newRow("accented") << QString(QChar(0xE9)) << int(KeyButton::SpecialChar);
    QTest::newRow("ideograph") << QString(QChar(0x4E2D)) << int(KeyButton::SpecialChar);
}

void TestKeyButton::kindOfText()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    // This overload of find() takes a text and returns a kind, whereas the one used on a button
    // takes a kind and returns a face.
    QCOMPARE(int(KeyButton::find(text)), type);
}

void TestKeyButton::pressSendsCurrentFace()
{
    KeyButton button(qFaces(), nullptr);
    button.resize(60, 60);
    button.show();
    // The button also inherits pressed() without arguments from QAbstractButton. The written
    // signature selects the overload that carries the key code and the text.
    QSignalSpy spy(&button, SIGNAL(pressed(int, QString)));
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), int(Qt::Key_Q));
    QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("q"));

    button.switchSpecialChar();
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toInt(), int(Qt::Key_1));
    QCOMPARE(spy.at(1).at(1).toString(), QStringLiteral("1"));
    // The press itself never switches the face.
    QCOMPARE(button.mode().value, QStringLiteral("1"));
}

// Entry i of "shown" is the face expected after entry i of "steps", so both lists of a row need
// the same length. The last row runs q, caps to Q, symbol to 1, caps ignored, symbol back to Q,
// caps to q: leaving the symbol face restores the case it was entered from.
void TestKeyButton::faceSwitches_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("caps, symbols, letters") << QStringList{ "caps", "symbol", "symbol" } << QStringList{ "Q", "1", "Q" };
    QTest::newRow("caps twice") << QStringList{ "caps", "caps" } << QStringList{ "Q", "q" };
    QTest::newRow("caps on the symbol face") << QStringList{ "symbol", "caps", "symbol" } << QStringList{ "1", "1", "q" };
    QTest::newRow("symbols from upper case") << QStringList{ "caps", "symbol", "caps", "symbol", "caps" }
                                              << QStringList{ "Q", "1", "1", "Q", "q" };
}

void TestKeyButton::faceSwitches()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, shown);
    KeyButton button(qFaces(), nullptr);
    for (int i = 0; i < steps.size(); ++i) {
        if (steps.at(i) == QLatin1String("caps"))
            button.switchCapsLock();
        else
            button.switchSpecialChar();
        // Label and value are checked separately: the label is what the user sees, the value is
        // what a press sends.
        QCOMPARE(button.text(), shown.at(i));
        QCOMPARE(button.mode().value, shown.at(i));
    }

    // Keys with only a symbol face never change.
    KeyButton space({ Mode(Qt::Key_Space, QStringLiteral(" "), QVariant(QString(QLatin1String(""))), KeyButton::Auto) }, nullptr);
    for (const QString& step : steps) {
        if (step == QLatin1String("caps"))
            space.switchCapsLock();
        else
            space.switchSpecialChar();
        QCOMPARE(space.mode().key, int(Qt::Key_Space));
    }
}

void TestKeyButton::switchingCyclesDisplays()
{
    const QString zhong(QChar(0x4E2D));
    // Both faces have the same key code and no text, so they also resolve to the same kind. Only
    // the display tells them apart, and switching() has to step by it.
    KeyButton language({ Mode(Qt::Key_Context1, QString(), QStringLiteral("En"), KeyButton::Auto),
                         Mode(Qt::Key_Context1, QString(), zhong, KeyButton::Auto) },
                       nullptr);
    QCOMPARE(language.text(), QStringLiteral("En"));
    // Three steps over two faces include the wrap from the last face back to the first.
    const QStringList expected{ zhong, QStringLiteral("En"), zhong };
    for (const QString& label : expected) {
        language.switching();
        QCOMPARE(language.text(), label);
    }

    // Faces that all look alike cannot be told apart: always the second.
    KeyButton alike({ Mode(Qt::Key_1, QStringLiteral("1"), QStringLiteral("x"), KeyButton::Auto),
                      Mode(Qt::Key_2, QStringLiteral("2"), QStringLiteral("x"), KeyButton::Auto),
                      Mode(Qt::Key_3, QStringLiteral("3"), QStringLiteral("x"), KeyButton::Auto) },
                    nullptr);
    // The first call moves from Key_1 to Key_2 and the next two stay there, so Key_3 is not
    // reached by switching() when the labels are equal.
    for (int i = 0; i < 3; ++i) {
        alike.switching();
        QCOMPARE(alike.mode().key, int(Qt::Key_2));
    }
}

void TestKeyButton::labels_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QVariant>("display");
    QTest::addColumn<QString>("shown");
    QTest::newRow("null display shows the text") << "a" << QVariant() << "a";
    QTest::newRow("empty display stays empty") << "a" << QVariant(QString(QLatin1String(""))) << "";
    QTest::newRow("own label") << "" << QVariant(QStringLiteral("?123")) << "?123";
    QTest::newRow("doubled ampersand") << "&" << QVariant(QStringLiteral("&&")) << "&";
}

void TestKeyButton::labels()
{
    QFETCH(QString, value);
    QFETCH(QVariant, display);
    QFETCH(QString, shown);
    // The key code plays no part in the label, so a neutral one serves for all rows.
    KeyButton button({ Mode(Qt::Key_unknown, value, display, KeyButton::Auto) }, nullptr);
    QCOMPARE(shownText(&button), shown);
    // The display changes only what is shown. In the "?123" row the key has a label but still an
    // empty value.
    QCOMPARE(button.mode().value, value);
}

void TestKeyButton::iconDisplay()
{
    KeyButton button({ Mode(Qt::Key_A, QStringLiteral("a"), QVariant(), KeyButton::Auto) }, nullptr);
    button.resize(50, 40);
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::red);
    // The expected icon size is 1.2 times the button: 50 x 40 gives 60 x 48. The button therefore
    // has to be resized before the icon is set.
    button.setDisplayContent(QVariant::fromValue(QIcon(pixmap)));
    QVERIFY(!button.icon().isNull());
    QCOMPARE(button.iconSize(), QSize(60, 48));
    // The text of the other kind stays.
    QCOMPARE(button.text(), QStringLiteral("a"));
    // Neither text nor icon: nothing changes.
    button.setDisplayContent(QVariant(42));
    // A QVariant holding 42 could be converted to the string "42". The unchanged label shows that
    // being convertible to text is not enough to be taken as text.
    QCOMPARE(button.text(), QStringLiteral("a"));
    QCOMPARE(button.iconSize(), QSize(60, 48));
}

namespace {

class Receiver : public QObject
{
    Q_OBJECT
public:
    QList<QPair<int, QString>> got;
public slots:
    // The const references still match the signal's (int, QString), because Qt normalises const T&
    // to T when it compares signatures.
    void onButtonPressed(const int& code, const QString& text) { got.append({ code, text }); }
};

} // namespace

void TestKeyButton::connectsBySlotSignature()
{
    KeyButton button(qFaces(), nullptr);
    button.resize(60, 60);
    button.show();
    Receiver receiver;
    // The leading 1 is the code that Qt's SLOT() macro puts in front of a slot's signature. A
    // string built by hand needs it too, or the string-based connect does not accept it as a slot.
    button.onReponse(&receiver, QStringLiteral("1onButtonPressed(const int&, const QString&)"));
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(receiver.got.size(), 1);
    QCOMPARE(receiver.got.at(0).first, int(Qt::Key_Q));
    QCOMPARE(receiver.got.at(0).second, QStringLiteral("q"));
}

void TestKeyButton::bounceGuardDropsEverySecondKey()
{
    EditWindow w;
    AbstractKeyboard kb;
    kb.setTargetLineEdit(w.first);
    // One event-loop turn: the guard's timer cannot fire in between, as if
    // the keys came at 0, 50 and 80 ms.
    kb.onKeyPressed(Qt::Key_A, QStringLiteral("a"));
    // "a" was delivered and started the guard, so "b" is dropped. The drop lets the following key
    // through, which is why "c" arrives although no time has passed.
    kb.onKeyPressed(Qt::Key_B, QStringLiteral("b"));
    kb.onKeyPressed(Qt::Key_C, QStringLiteral("c"));
    QCOMPARE(w.first->text(), QStringLiteral("ac"));
    kb.onKeyPressed(Qt::Key_D, QStringLiteral("d"));
    QCOMPARE(w.first->text(), QStringLiteral("ac"));
    // Letting every second key through does not end the guard: it is still active after "d" was
    // dropped, and only the timer can end it here.
    QVERIFY(kb.keyGuardActive());
    // Once the guard is over a key goes through, and the next one not.
    QVERIFY(guardOver(kb));
    // deliverKey() reports whether the key went out. "e" succeeds and starts a new guard, which
    // then refuses "f" in the same event-loop turn.
    QVERIFY(kb.deliverKey(Qt::Key_E, QStringLiteral("e")));
    QVERIFY(!kb.deliverKey(Qt::Key_F, QStringLiteral("f")));
    QCOMPARE(w.first->text(), QStringLiteral("ace"));
}

void TestKeyButton::unboundTypesIntoFocusWidget()
{
    EditWindow w;
    // QApplication::focusWidget() refers to the active window, so the window is activated before
    // the edit gets the focus. The change may need event processing, hence the polling comparison
    // below.
    QApplication::setActiveWindow(&w.window);
    w.second->setFocus();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(w.second), 10000);
    AbstractKeyboard kb;
    QVERIFY(!kb.usesTargetLineEdit());
    kb.onKeyPressed(Qt::Key_X, QStringLiteral("x"));
    QCOMPARE(w.second->text(), QStringLiteral("x"));
    QCOMPARE(w.first->text(), QString());
}

void TestKeyButton::boundToGoneEditSendsNothing_data()
{
    QTest::addColumn<bool>("destroyed");
    QTest::newRow("edit destroyed") << true;
    QTest::newRow("binding cleared") << false;
}

void TestKeyButton::boundToGoneEditSendsNothing()
{
    QFETCH(bool, destroyed);
    EditWindow w;
    QApplication::setActiveWindow(&w.window);
    // The other edit gets the focus on purpose: if the keyboard fell back to the focus widget once
    // its target is gone, the key would appear in this edit's records.
    w.second->setFocus();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(w.second), 10000);
    AbstractKeyboard kb;
    kb.setTargetLineEdit(w.first);
    if (destroyed) {
        // The keyboard is not told about the deletion, yet targetLineEdit() must read null
        // afterwards, so it has to follow the edit's lifetime and must not keep a plain pointer.
        delete w.first;
        w.first = nullptr;
    } else {
        kb.clearTargetLineEdit();
    }
    QVERIFY(kb.targetLineEdit() == nullptr);
    // Having no target is different from never having been bound. The keyboard stays in bound mode
    // and refuses keys, where an unbound one would type into the focus widget.
    QVERIFY(kb.usesTargetLineEdit());
    QVERIFY(!kb.deliverKey(Qt::Key_X, QStringLiteral("x")));
    QVERIFY(w.second->records.isEmpty());
    QVERIFY(!kb.keyGuardActive());

    // Bound again: typing works at once.
    kb.setTargetLineEdit(w.second);
    // This succeeds without waiting because the refused key before it started no guard.
    QVERIFY(kb.deliverKey(Qt::Key_Y, QStringLiteral("y")));
    QCOMPARE(w.second->text(), QStringLiteral("y"));
}

void TestKeyButton::unusableTargetStartsNoGuard_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("read-only") << "readonly";
    QTest::newRow("disabled") << "disabled";
    QTest::newRow("hidden") << "hidden";
}

void TestKeyButton::unusableTargetStartsNoGuard()
{
    QFETCH(QString, state);
    EditWindow w;
    AbstractKeyboard kb;
    kb.setTargetLineEdit(w.first);
    if (state == QLatin1String("readonly"))
        w.first->setReadOnly(true);
    else if (state == QLatin1String("disabled"))
        w.first->setEnabled(false);
    else
        w.first->hide();
    kb.onKeyPressed(Qt::Key_X, QStringLiteral("x"));
    // The records are checked and not the text: a read-only edit would keep its text even if the
    // key events had reached it.
    QVERIFY(w.first->records.isEmpty());
    QVERIFY(!kb.keyGuardActive());

    // The next key right after is delivered: the refused one left no guard.
    w.first->setReadOnly(false);
    // All three states are restored in every row; the two that were not changed are unaffected.
    // The binding itself outlasts the unusable state, so the target is not set again.
    w.first->setEnabled(true);
    w.first->show();
    kb.onKeyPressed(Qt::Key_Y, QStringLiteral("y"));
    QCOMPARE(w.first->text(), QStringLiteral("y"));
}

void TestKeyButton::functionKeyStillPressAndRelease()
{
    EditWindow w;
    AbstractKeyboard kb;
    kb.setTargetLineEdit(w.first);
    w.first->setText(QStringLiteral("ab"));
    // Backspace carries no text, so the edit acts on the key code alone. setText() left the cursor
    // at the end, and "ab" becomes "a".
    kb.onKeyPressed(Qt::Key_Backspace, QString());
    QCOMPARE(w.first->text(), QStringLiteral("a"));
    // Without this wait CapsLock would be the second key within the guard and would be dropped.
    QVERIFY(guardOver(kb));
    // Backspace left records of its own. Clearing them makes the count of two below stand for the
    // CapsLock press and release alone.
    w.first->records.clear();
    kb.onKeyPressed(Qt::Key_CapsLock, QString());
    QCOMPARE(w.first->records.size(), 2);
    QCOMPARE(w.first->records.at(0).type, QEvent::KeyPress);
    QCOMPARE(w.first->records.at(1).type, QEvent::KeyRelease);
    for (const KeyRecord& r : w.first->records) {
        QCOMPARE(r.key, int(Qt::Key_CapsLock));
        QCOMPARE(r.text, QString());
    }
    QCOMPARE(w.first->text(), QStringLiteral("a"));
}

void TestKeyButton::hiddenKeyboardForgetsGuard()
{
    EditWindow w;
    AbstractKeyboard kb;
    kb.setTargetLineEdit(w.first);
    kb.resize(100, 50);
    // The keyboard has to be really visible first, since hiding a widget that was never shown
    // gives no hide event.
    kb.show();
    kb.onKeyPressed(Qt::Key_A, QStringLiteral("a"));
    QVERIFY(kb.keyGuardActive());
    kb.hide();
    QVERIFY(!kb.keyGuardActive());
    kb.show();
    // Same event-loop turn: only the hide can have ended the guard.
    kb.onKeyPressed(Qt::Key_B, QStringLiteral("b"));
    QCOMPARE(w.first->text(), QStringLiteral("ab"));
}

void TestKeyButton::destroyedKeyboardLeavesNoGuard()
{
    EditWindow w;
    // Created on the heap so that the test decides when it is destroyed: while its guard is still
    // active and its timer pending.
    auto* first = new AbstractKeyboard;
    first->setTargetLineEdit(w.first);
    first->onKeyPressed(Qt::Key_A, QStringLiteral("a"));
    QVERIFY(first->keyGuardActive());
    delete first;

    AbstractKeyboard second;
    second.setTargetLineEdit(w.first);
    // The guard belongs to one keyboard object. "b" comes right after the first keyboard's "a"
    // into the same edit and is still delivered; a guard shared between keyboards would have
    // dropped it.
    second.onKeyPressed(Qt::Key_B, QStringLiteral("b"));
    QCOMPARE(w.first->text(), QStringLiteral("ab"));
    // The destroyed keyboard's timer is gone with it: a marker queued behind
    // its 100 ms passes without anything touching the edit.
    QVERIFY(guardOver(second));
    QCOMPARE(w.first->text(), QStringLiteral("ab"));
}

// Receiver and TestKeyButton declare Q_OBJECT in a .cpp file, so the generated .moc has to be
// included after both classes, or their meta-object code would be missing when linking.
TQ_TEST_MAIN(TestKeyButton)
#include "tst_keybutton.moc"
