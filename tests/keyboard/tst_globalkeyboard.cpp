// The keyboard dispatcher: the keyboard of the UI language for the pressed
// field, at the bottom of the instrument's 800 x 1280 screen, on the page the
// field wants; focus changes rebind it; it closes when asked.

#include "QueueMarks.h"
#include "TestSupport.h"

#include "Keyboard/Code/chinesewidget.h"
#include "Keyboard/Code/chnkeyboard.h"
#include "Keyboard/Code/englishkeyboard.h"
#include "Keyboard/Code/frenchkeyboard.h"
#include "Keyboard/Code/globalkeyboard.h"
#include "Keyboard/Code/keyboardavoidancecontroller.h"
#include "Keyboard/Code/keybutton.h"
#include "Keyboard/Code/multikeyboard.h"
#include "Keyboard/Code/zhuyininputcontrol.h"
#include "Keyboard/Code/zhuyinkeyboard.h"
#include "Util/Language/multilanguage.h"
#include "Widget/Review/datelineedit.h"

#include <QApplication>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegExpValidator>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

GlobalKeyboard* kb() { return GlobalKeyboard::GetInstance(); }

void useLanguage(int lan)
{
    MultiLanguage::getInstance()->m_curLan = lan;
    kb()->initKeyBoard();
}

// The key of the pinyin keyboard that shows text.
Tessel::KeyButton* chnKey(const QString& text)
{
    const auto keys = kb()->chnKeyboard()->findChildren<Tessel::KeyButton*>();
    for (Tessel::KeyButton* k : keys)
        if (k->mode().value == text)
            return k;
    return nullptr;
}

// The key of the pinyin keyboard with this key code.
Tessel::KeyButton* chnKey(int code)
{
    const auto keys = kb()->chnKeyboard()->findChildren<Tessel::KeyButton*>();
    for (Tessel::KeyButton* k : keys)
        if (k->mode().key == code)
            return k;
    return nullptr;
}

// A tap on a key of the pinyin keyboard once the previous key's 100 ms are
// over.
bool tapChn(Tessel::KeyButton* key)
{
    Tessel::ChnKeyboard* chn = kb()->chnKeyboard();
    if (!key || !tqtest::waitUntil([chn] { return chn->keyCounter() == 0; }, 5000))
        return false;
    QTest::mouseClick(key, Qt::LeftButton);
    return true;
}

// What was typed and not yet committed: the pinyin, or the Bopomofo label.
QString pendingInput()
{
    if (Tessel::ChnKeyboard* chn = kb()->chnKeyboard())
        return chn->pinyinBuffer();
    return kb()->zhuyinKeyboard()->bufferLabel()->text();
}

// The entries of the pinyin candidate bar.
QStringList pinyinBar()
{
    QStringList out;
    Tessel::ChineseWidget* bar = kb()->chnKeyboard()->candidateList();
    for (int i = 0; i < bar->count(); ++i)
        out << bar->item(i)->text();
    return out;
}

// Opens the keyboard for a field, as a tap does. The offscreen platform
// activates every window it shows, the keyboard too; the keyboard gives the
// field's window and the focus back by itself, so wait for that.
bool openFor(QLineEdit* edit)
{
    kb()->showkb(edit);
    return kb()->IsVisible()
           && tqtest::waitUntil([edit] { return QApplication::activeWindow() == edit->window() && edit->hasFocus(); },
                                5000);
}

} // namespace

class TestGlobalKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        kb()->setScreenGeometry(QRect(0, 0, 800, 1280));
        m_window = new QWidget;
        m_window->setGeometry(0, 0, 800, 600);
        auto* layout = new QVBoxLayout(m_window);
        m_plain = new QLineEdit(m_window);
        m_ip = new QLineEdit(m_window);
        m_ip->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("^(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)$")), m_ip));
        m_other = new QLineEdit(m_window);
        m_readOnly = new QLineEdit(m_window);
        m_readOnly->setReadOnly(true);
        m_date = new DateLineEdit(m_window);
        m_button = new QPushButton(QStringLiteral("b"), m_window);
        for (QWidget* w : {static_cast<QWidget*>(m_plain), static_cast<QWidget*>(m_ip), static_cast<QWidget*>(m_other),
                           static_cast<QWidget*>(m_readOnly), static_cast<QWidget*>(m_date), static_cast<QWidget*>(m_button)})
            layout->addWidget(w);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }
    void cleanupTestCase()
    {
        kb()->hidekb();
        delete m_window;
    }
    void cleanup() { kb()->hidekb(); }

    // The digits-only test reads the validator's pattern.
    void digitsOnlyFields_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("digits");
        QTest::newRow("IP octet") << "^(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)$" << true;
        QTest::newRow("1-9 only") << "[1-9]{1,3}" << true;
        QTest::newRow("letters") << "[A-Za-z_]{0,20}" << false;
        QTest::newRow("escaped digits") << "\\d{4}" << false;
    }
    void digitsOnlyFields()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, digits);
        QLineEdit rx;
        rx.setValidator(new QRegExpValidator(QRegExp(pattern), &rx));
        QCOMPARE(GlobalKeyboard::isDigitsOnly(&rx), digits);
        QLineEdit re;
        re.setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), &re));
        QCOMPARE(GlobalKeyboard::isDigitsOnly(&re), digits);
    }
    void otherFieldsAreNotDigitsOnly()
    {
        QLineEdit none;
        QVERIFY(!GlobalKeyboard::isDigitsOnly(&none));
        QLineEdit number;
        number.setValidator(new QIntValidator(0, 9, &number));
        QVERIFY(!GlobalKeyboard::isDigitsOnly(&number));
    }

    // Simplified Chinese: the pinyin keyboard, 800 x 400 at y 880, letters
    // for a plain field, the symbol page for a digits field.
    void pinyinKeyboardPlacedAndPaged()
    {
        useLanguage(CHN);
        QVERIFY(kb()->chnKeyboard());
        QVERIFY(!kb()->IsVisible());
        QVERIFY(openFor(m_plain));
        QCOMPARE(kb()->currentKeyboard()->geometry(), QRect(0, 880, 800, 400));
        QVERIFY(kb()->chnKeyboard()->lettersPage());
        QCOMPARE(kb()->boundEdit(), m_plain);

        QVERIFY(openFor(m_ip));
        QVERIFY(!kb()->chnKeyboard()->lettersPage());
        QCOMPARE(kb()->boundEdit(), m_ip);
        // Focus moved by program rebinds without a page change.
        m_plain->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE_WITH_TIMEOUT(kb()->boundEdit(), m_plain, 5000);
        QVERIFY(!kb()->chnKeyboard()->lettersPage());
        kb()->showkb(m_plain);
        QVERIFY(kb()->chnKeyboard()->lettersPage());

        // A tap on a key types into the bound field.
        m_plain->clear();
        Tessel::KeyButton* q = chnKey(QStringLiteral("q"));
        QVERIFY(q);
        QTest::mouseClick(q, Qt::LeftButton);
        QCOMPARE(m_plain->text(), QStringLiteral("q"));

        kb()->hidekb();
        QVERIFY(!kb()->IsVisible());
        QVERIFY(kb()->boundEdit() == nullptr);
    }

    // Every other language: the chooser's keyboard with its bottom edge on
    // the screen's bottom edge.
    void languageKeyboards_data()
    {
        QTest::addColumn<int>("lan");
        QTest::addColumn<QString>("kind");
        QTest::newRow("EN") << int(EN) << "EnglishKeyBoard";
        QTest::newRow("FRCA") << int(FRCA) << "FrenchKeyBoard";
        QTest::newRow("FRFR") << int(FRFR) << "FrenchKeyBoard";
        QTest::newRow("DE") << int(DE) << "GermanKeyBoard";
        QTest::newRow("ES") << int(ES) << "SpainKeyboard";
        QTest::newRow("IT") << int(IT) << "ItalianKeyBoard";
        QTest::newRow("TR") << int(TR) << "TurkishKeyBoard";
        QTest::newRow("PTBR") << int(PTBR) << "PortugalKeyBoard";
        QTest::newRow("out of range") << 13 << "EnglishKeyBoard";
        QTest::newRow("TH") << int(TH) << "DaulLanKeyBoard";
        QTest::newRow("RU") << int(RU) << "DaulLanKeyBoard";
        QTest::newRow("AR") << int(AR) << "DaulLanKeyBoard";
    }
    void languageKeyboards()
    {
        QFETCH(int, lan);
        QFETCH(QString, kind);
        useLanguage(lan);
        QVERIFY(!kb()->chnKeyboard());
        QWidget* keyboard = kb()->currentKeyboard();
        QVERIFY(keyboard);
        QCOMPARE(keyboard->metaObject()->className(), qPrintable(kind));
        QVERIFY(keyboard->objectName().contains(QLatin1String("KeyBoard"), Qt::CaseInsensitive));
        kb()->showkb(m_plain);
        QVERIFY(kb()->IsVisible());
        QCOMPARE(keyboard->geometry().bottom(), 1279);
        QCOMPARE(keyboard->geometry().top(), 880);
        QCOMPARE(kb()->boundEdit(), m_plain);
        m_plain->clear();
        auto* first = keyboard->findChild<QPushButton*>(QStringLiteral("letterButton_row1_1"));
        QVERIFY(first);
        QTest::mouseClick(first, Qt::LeftButton);
        QCOMPARE(m_plain->text(), first->text());
    }

    // Traditional Chinese: the Bopomofo keyboard, 800 x 480 at y 800, its
    // letters for a plain field, its symbols for a digits field.
    void zhuyinKeyboardPlacedAndPaged()
    {
        useLanguage(CHT);
        Tessel::ZhuyinKeyboard* zhuyin = kb()->zhuyinKeyboard();
        QVERIFY(zhuyin);
        QVERIFY(!kb()->chnKeyboard());
        QCOMPARE(kb()->currentKeyboard(), zhuyin);
        QVERIFY(zhuyin->objectName().contains(QLatin1String("KeyBoard"), Qt::CaseInsensitive));
        QCOMPARE(kb()->avoidanceController()->keyboard(), zhuyin);
        QVERIFY(!kb()->IsVisible());

        QLineEdit oneToNine(m_window);
        oneToNine.setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[1-9]{1,3}")), &oneToNine));
        oneToNine.show();
        const struct
        {
            QLineEdit* edit;
            int type;
        } cases[] = { { m_plain, 1 }, { m_ip, 0 }, { &oneToNine, 0 }, { m_other, 1 } };
        for (const auto& c : cases) {
            // As the page base does before it opens the keyboard.
            c.edit->setFocus(Qt::OtherFocusReason);
            QVERIFY(openFor(c.edit));
            QCOMPARE(zhuyin->geometry(), QRect(0, 800, 800, 480));
            QCOMPARE(int(zhuyin->keyboardType()), c.type);
            QCOMPARE(kb()->boundEdit(), c.edit);
        }

        // ㄅ ㄚ, Space, Space: 八 in the field.
        m_plain->setFocus(Qt::OtherFocusReason);
        QVERIFY(openFor(m_plain));
        m_plain->clear();
        const QVector<QPushButton*> keys = zhuyin->inputButtons();
        QTest::mouseClick(keys.at(0), Qt::LeftButton);
        QTest::mouseClick(keys.at(7), Qt::LeftButton);
        QTest::mouseClick(zhuyin->spaceButton(), Qt::LeftButton);
        QTest::mouseClick(zhuyin->spaceButton(), Qt::LeftButton);
        QCOMPARE(m_plain->text(), QString::fromUtf8("\u516B"));

        kb()->hidekb();
        QVERIFY(!zhuyin->isVisible());
        QVERIFY(kb()->boundEdit() == nullptr);
        QVERIFY(zhuyin->usesTargetLineEdit());

        // Rebinding while hidden binds the Bopomofo keyboard.
        kb()->setTargetLineEdit(m_other);
        QCOMPARE(zhuyin->targetLineEdit(), m_other);

        // Another language: the Bopomofo keyboard goes.
        QPointer<QWidget> gone = zhuyin;
        useLanguage(DE);
        QVERIFY(!gone);
        QVERIFY(!kb()->zhuyinKeyboard());
        QCOMPARE(kb()->currentKeyboard(), MultiKeyBoard::getInstance()->getCurKb());
    }

    // Pinyin or Bopomofo typed and not committed stays with its field: it
    // is there again when the keyboard reopens for that field, and it goes
    // when the keyboard is bound to another one, by a tap or by focus, so
    // nothing of it reaches that field.
    void pendingInputStaysWithItsField_data()
    {
        QTest::addColumn<int>("lan");
        QTest::addColumn<QString>("road");
        const struct
        {
            int lan;
            const char* name;
        } kinds[] = { { CHN, "pinyin" }, { CHT, "Bopomofo" } };
        for (const auto& k : kinds) {
            for (const char* road : { "reopened for it", "opened for another", "opened for digits", "focus to another" })
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(k.name), QLatin1String(road))))
                    << k.lan << QString::fromLatin1(road);
        }
    }
    void pendingInputStaysWithItsField()
    {
        QFETCH(int, lan);
        QFETCH(QString, road);
        useLanguage(lan);
        for (QLineEdit* e : { m_plain, m_other, m_ip })
            e->clear();
        m_plain->setFocus(Qt::OtherFocusReason);
        QVERIFY(openFor(m_plain));
        QString typed;
        if (lan == CHN) {
            // The letter o as pinyin.
            QVERIFY(tapChn(chnKey(Qt::Key_Context1)));
            QVERIFY(kb()->chnKeyboard()->chineseMode());
            QVERIFY(tapChn(chnKey(QStringLiteral("o"))));
            typed = QStringLiteral("o");
            QCOMPARE(pinyinBar().value(0), typed);
        } else {
            // ㄅ ㄚ, no tone yet.
            const QVector<QPushButton*> keys = kb()->zhuyinKeyboard()->inputButtons();
            QTest::mouseClick(keys.at(0), Qt::LeftButton);
            QTest::mouseClick(keys.at(7), Qt::LeftButton);
            typed = QString::fromUtf8("\u3105\u311A");
        }
        QCOMPARE(pendingInput(), typed);

        QLineEdit* next = m_plain;
        if (road == QLatin1String("focus to another")) {
            next = m_other;
            next->setFocus(Qt::OtherFocusReason);
            QTRY_COMPARE_WITH_TIMEOUT(kb()->boundEdit(), next, 5000);
        } else {
            if (road == QLatin1String("opened for another"))
                next = m_other;
            else if (road == QLatin1String("opened for digits"))
                next = m_ip;
            // As a page switch and a tap on the field do.
            kb()->hidekb();
            next->setFocus(Qt::OtherFocusReason);
            QVERIFY(openFor(next));
        }
        QVERIFY(kb()->IsVisible());

        if (next == m_plain) {
            QCOMPARE(pendingInput(), typed);
            // And it is committed into its field.
            if (lan == CHN) {
                Tessel::ChineseWidget* bar = kb()->chnKeyboard()->candidateList();
                QCOMPARE(pinyinBar().value(0), typed);
                QVERIFY(tqtest::waitUntil([] { return kb()->chnKeyboard()->keyCounter() == 0; }, 5000));
                emit bar->itemClicked(bar->item(0));
                QCOMPARE(m_plain->text(), typed);
            } else {
                Tessel::ZhuyinKeyboard* zhuyin = kb()->zhuyinKeyboard();
                QTest::mouseClick(zhuyin->spaceButton(), Qt::LeftButton);
                QTest::mouseClick(zhuyin->spaceButton(), Qt::LeftButton);
                QCOMPARE(m_plain->text(), QString::fromUtf8("\u516B"));
            }
            QVERIFY(pendingInput().isEmpty());
            return;
        }

        // Gone: nothing pending, nothing on offer.
        QVERIFY(pendingInput().isEmpty());
        if (lan == CHN) {
            QVERIFY(!pinyinBar().contains(typed));
        } else {
            QVERIFY(kb()->zhuyinKeyboard()->inputControl()->isBufferEmpty());
            QCOMPARE(kb()->zhuyinKeyboard()->candidateList()->count(), 0);
        }
        // The next key types into the new field as it stands: the digit 1
        // on the digits page, a blank elsewhere.
        const bool digits = next == m_ip;
        const QString key = digits ? QStringLiteral("1") : QStringLiteral(" ");
        if (lan == CHN) {
            QVERIFY(tapChn(digits ? chnKey(key) : chnKey(Qt::Key_Space)));
        } else {
            Tessel::ZhuyinKeyboard* zhuyin = kb()->zhuyinKeyboard();
            QTest::mouseClick(digits ? zhuyin->inputButtons().at(0) : zhuyin->spaceButton(), Qt::LeftButton);
        }
        QCOMPARE(next->text(), key);
        QVERIFY(pendingInput().isEmpty());
        QCOMPARE(m_plain->text(), QString());
    }

    // Focus to a read-only or a date field closes the keyboard; to a button
    // it stays open.
    void focusChanges_data()
    {
        QTest::addColumn<int>("lan");
        QTest::newRow("pinyin") << int(CHN);
        QTest::newRow("English") << int(EN);
        QTest::newRow("Bopomofo") << int(CHT);
    }
    void focusChanges()
    {
        QFETCH(int, lan);
        useLanguage(lan);
        QVERIFY(openFor(m_plain));
        m_other->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE_WITH_TIMEOUT(kb()->boundEdit(), m_other, 5000);
        QCOMPARE(kb()->avoidanceController()->target(), m_other);
        m_button->setFocus(Qt::OtherFocusReason);
        QVERIFY(kb()->IsVisible());
        m_readOnly->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY_WITH_TIMEOUT(!kb()->IsVisible(), 5000);

        QVERIFY(openFor(m_plain));
        m_date->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY_WITH_TIMEOUT(!kb()->IsVisible(), 5000);
    }

    // Fields the keyboard cannot type into open nothing.
    void unusableFieldsOpenNothing()
    {
        useLanguage(CHN);
        kb()->showkb(nullptr);
        kb()->showkb(m_readOnly);
        QLineEdit disabled(m_window);
        disabled.setEnabled(false);
        kb()->showkb(&disabled);
        QVERIFY(!kb()->IsVisible());
        QVERIFY(kb()->boundEdit() == nullptr);
    }

    // Rebuilding while open closes first; after Chinese to French there is
    // no pinyin keyboard left.
    void rebuildCloses()
    {
        useLanguage(CHN);
        kb()->showkb(m_plain);
        QPointer<QWidget> pinyin = kb()->currentKeyboard();
        QVERIFY(pinyin && pinyin->isVisible());
        useLanguage(FRFR);
        QVERIFY(!pinyin);
        QVERIFY(!kb()->chnKeyboard());
        QVERIFY(qobject_cast<FrenchKeyBoard*>(kb()->currentKeyboard()));
        QVERIFY(!kb()->IsVisible());
        QVERIFY(kb()->avoidanceController()->keyboard() == kb()->currentKeyboard());
    }

    // Rebinding while hidden binds, but does not wake the avoidance.
    void rebindWhileHidden()
    {
        useLanguage(CHN);
        kb()->setTargetLineEdit(m_other);
        QCOMPARE(kb()->boundEdit(), m_other);
        QVERIFY(kb()->avoidanceController()->target() == nullptr);
        kb()->setTargetLineEdit(nullptr);
        QCOMPARE(kb()->boundEdit(), m_other);
    }

    // A field deleted while bound: the keyboard closes and types nowhere.
    void fieldDeletedWhileBound_data() { focusChanges_data(); }
    void fieldDeletedWhileBound()
    {
        QFETCH(int, lan);
        useLanguage(lan);
        auto* doomed = new QLineEdit(m_window);
        doomed->show();
        kb()->showkb(doomed);
        QVERIFY(kb()->IsVisible());
        delete doomed;
        QTRY_VERIFY_WITH_TIMEOUT(!kb()->IsVisible(), 5000);
        QVERIFY(kb()->boundEdit() == nullptr);
        // A key now reaches nothing that is gone.
        m_plain->clear();
        m_plain->setFocus();
        if (lan == CHN) {
            QTest::mouseClick(chnKey(QStringLiteral("w")), Qt::LeftButton);
            QCOMPARE(m_plain->text(), QString()); // bound once: sends nothing
        }
        kb()->showkb(m_plain);
        QCOMPARE(kb()->boundEdit(), m_plain);
    }

private:
    QWidget* m_window = nullptr;
    QLineEdit* m_plain = nullptr;
    QLineEdit* m_ip = nullptr;
    QLineEdit* m_other = nullptr;
    QLineEdit* m_readOnly = nullptr;
    DateLineEdit* m_date = nullptr;
    QPushButton* m_button = nullptr;
};

TQ_TEST_MAIN(TestGlobalKeyboard)
#include "tst_globalkeyboard.moc"
