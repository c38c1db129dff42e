// The digit pad: its sixteen keys (code, text, place), delivery to the bound
// field or the focus widget, the touch debounce, and the pack-up key.

#include "KeyRecorder.h"
#include "TestSupport.h"

#include "Keyboard/Code/keybutton.h"
#include "Keyboard/Code/numberkeyboard.h"

#include <QIcon>
#include <QImage>
#include <QVBoxLayout>

using Tessel::KeyButton;
using Tessel::NumberKeyboard;
using tqtest::KeyRecorder;

namespace {

// The key at (row, column), both from 0, found by where it sits.
KeyButton* keyAt(NumberKeyboard& pad, int row, int column)
{
    const QPoint centre((column * 2 + 1) * pad.width() / 8, (row * 2 + 1) * pad.height() / 8);
    return qobject_cast<KeyButton*>(pad.childAt(centre));
}

QImage picture(const QIcon& icon)
{
    return icon.pixmap(QSize(48, 48)).toImage().convertToFormat(QImage::Format_ARGB32);
}

struct Fixture
{
    QWidget window;
    KeyRecorder* edit = nullptr;
    NumberKeyboard pad;

    Fixture()
    {
        auto* layout = new QVBoxLayout(&window);
        edit = new KeyRecorder(&window);
        layout->addWidget(edit);
        window.setGeometry(0, 0, 400, 100);
        window.show();
        pad.setGeometry(0, 200, 400, 400);
        pad.show();
        pad.setTargetLineEdit(edit);
    }
    // A press that no earlier key's debounce can swallow.
    void press(KeyButton* key)
    {
        QVERIFY(tqtest::waitUntil([this] { return pad.keyCounter() == 0; }, 5000));
        QTest::mouseClick(key, Qt::LeftButton);
    }
};

} // namespace

class TestDigitPad : public QObject
{
    Q_OBJECT

private slots:
    void keys_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("typed");
        const char* digits[3][3] = { { "1", "2", "3" }, { "4", "5", "6" }, { "7", "8", "9" } };
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                QTest::addRow("%s", digits[r][c])
                    << r << c << int(Qt::Key_1) + r * 3 + c << digits[r][c] << "" << digits[r][c];
        QTest::newRow("Backspace") << 0 << 3 << int(Qt::Key_Backspace) << "" << ":/Image/backspace.png" << "";
        QTest::newRow("pack up") << 1 << 3 << int(Qt::Key_Escape) << "" << ":/Image/pack_up.png" << "";
        QTest::newRow("comma") << 2 << 3 << int(Qt::Key_Minus) << "," << "" << ",";
        QTest::newRow("point") << 3 << 0 << int(Qt::Key_unknown) << "." << "" << ".";
        QTest::newRow("0") << 3 << 1 << int(Qt::Key_0) << "0" << "" << "0";
        QTest::newRow("space") << 3 << 2 << int(Qt::Key_Space) << " " << ":/Image/space.png" << " ";
        QTest::newRow("colon") << 3 << 3 << int(Qt::Key_unknown) << ":" << "" << ":";
    }
    void keys()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(QString, icon);
        QFETCH(QString, typed);
        Fixture f;
        KeyButton* key = keyAt(f.pad, row, column);
        QVERIFY(key);
        QCOMPARE(key->text(), icon.isEmpty() ? text : QString());
        if (!icon.isEmpty())
            QCOMPARE(picture(key->icon()), picture(QIcon(icon)));
        f.press(key);
        QCOMPARE(f.edit->records.size(), 2);
        QCOMPARE(int(f.edit->records.at(0).type), int(QEvent::KeyPress));
        QCOMPARE(int(f.edit->records.at(1).type), int(QEvent::KeyRelease));
        for (const auto& r : f.edit->records) {
            QCOMPARE(r.key, code);
            QCOMPARE(r.text, text);
        }
        QCOMPARE(f.edit->text(), typed);
        // The pad never hides itself, the pack-up key included.
        QVERIFY(f.pad.isVisible());
    }

    // Sixteen equal keys fill the pad.
    void equalGrid()
    {
        Fixture f;
        QCOMPARE(f.pad.findChildren<KeyButton*>().size(), 16);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                QCOMPARE(keyAt(f.pad, r, c)->geometry(), QRect(c * 100, r * 100, 100, 100));
    }

    // A press inside an earlier key's window is dropped and closes it, so
    // the next one is delivered at once.
    void debounce()
    {
        Fixture f;
        KeyButton* one = keyAt(f.pad, 0, 0);
        f.press(one);
        QTest::mouseClick(one, Qt::LeftButton);
        QTest::mouseClick(one, Qt::LeftButton);
        QCOMPARE(f.edit->text(), QStringLiteral("11"));
    }

    // Nobody to type into: a read-only or disabled field, or an unbound pad
    // with no focus widget.
    void noReceiver_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("read-only") << "readonly";
        QTest::newRow("disabled") << "disabled";
        QTest::newRow("unbound, no focus") << "unbound";
    }
    void noReceiver()
    {
        QFETCH(QString, state);
        if (state == QLatin1String("unbound")) {
            NumberKeyboard pad;
            pad.setGeometry(0, 0, 400, 400);
            pad.show();
            QVERIFY(tqtest::waitUntil([] { return QApplication::focusWidget() == nullptr; }, 5000));
            QTest::mouseClick(keyAt(pad, 0, 0), Qt::LeftButton);
            QCOMPARE(pad.keyCounter(), 0);
            return;
        }
        Fixture f;
        if (state == QLatin1String("readonly"))
            f.edit->setReadOnly(true);
        else
            f.edit->setEnabled(false);
        QTest::mouseClick(keyAt(f.pad, 0, 0), Qt::LeftButton);
        QCOMPARE(f.edit->records.size(), 0);
        QCOMPARE(f.pad.keyCounter(), 0);
    }

    // Never bound: the focus widget gets the key.
    void unboundTypesIntoFocus()
    {
        QWidget window;
        auto* edit = new KeyRecorder(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        QVERIFY(tqtest::waitUntil([edit] { return edit->hasFocus(); }, 5000));
        // Not shown: a shown pad would be the active window here.
        NumberKeyboard pad;
        pad.onButtonPressed(Qt::Key_0, QStringLiteral("0"));
        QCOMPARE(edit->text(), QStringLiteral("0"));
    }
};

TQ_TEST_MAIN(TestDigitPad)
#include "tst_digitpad.moc"
