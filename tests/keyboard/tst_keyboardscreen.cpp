// The keyboard on a real 800 x 1280 X screen (Xvfb), through the program's
// own application object: a tapped field of a page opens the keyboard of the
// UI language at the bottom, the page's scroll area shrinks and scrolls so
// the field stays visible, keys type into it, and a tap elsewhere closes it
// and puts the area back.

#include "TestSupport.h"

#include "Keyboard/Code/abstractkeyboard.h"
#include "Keyboard/Code/chinesewidget.h"
#include "Keyboard/Code/chnkeyboard.h"
#include "Keyboard/Code/globalkeyboard.h"
#include "Keyboard/Code/keybutton.h"
#include "Keyboard/Code/zhuyinkeyboard.h"
#include "Resource/Resources.h"
#include "Util/Language/multilanguage.h"
#include "Widget/basewidget.h"
#include "main/tqapplication.h"

#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

namespace {

GlobalKeyboard* kb() { return GlobalKeyboard::GetInstance(); }

class Page : public BaseWidget
{
public:
    explicit Page(QWidget* parent) : BaseWidget(parent)
    {
        setFixedSize(800, 1064);
        top = new QLineEdit(this);
        top->setGeometry(100, 40, 500, 60);
        // Rows 1000 to 1059 of the screen once the page sits at y 216.
        bottom = new QLineEdit(this);
        bottom->setGeometry(100, 784, 500, 60);
        label = new QLabel(QStringLiteral("label"), this);
        label->setGeometry(100, 300, 300, 60);
        initKbEvent();
    }
    QLineEdit* top;
    QLineEdit* bottom;
    QLabel* label;
};

Tessel::KeyButton* chnKey(const QString& text, int key = 0)
{
    const auto keys = kb()->chnKeyboard()->findChildren<Tessel::KeyButton*>();
    for (Tessel::KeyButton* k : keys)
        if ((key && k->mode().key == key) || (!key && k->mode().value == text))
            return k;
    return nullptr;
}

} // namespace

class TestKeyboardScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 1280));
        m_window = new QWidget(nullptr, Qt::FramelessWindowHint);
        m_window->setGeometry(0, 0, 800, 1280);
        m_area = new QScrollArea(m_window);
        m_area->setObjectName(QStringLiteral("keyboardScrollArea"));
        m_area->setGeometry(0, 216, 800, 1064);
        m_area->setFrameShape(QFrame::NoFrame);
        m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_page = new Page(m_area);
        m_area->setWidget(m_page);
        kb()->RegisterKeyboardHost(m_area);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }
    void cleanupTestCase()
    {
        kb()->hidekb();
        delete m_window;
    }

    void englishKeyboardKeepsTheFieldVisible()
    {
        MultiLanguage::getInstance()->m_curLan = EN;
        kb()->initKeyBoard();
        QCOMPARE(kb()->screenGeometry(), QRect(0, 0, 800, 1280));

        QTest::mouseClick(m_page->bottom, Qt::LeftButton);
        QVERIFY(kb()->IsVisible());
        QWidget* keyboard = kb()->currentKeyboard();
        QCOMPARE(keyboard->geometry(), QRect(0, 880, 800, 400));
        // The area ends at the keyboard's top and the field 20 rows above it.
        QTRY_COMPARE_WITH_TIMEOUT(m_area->height(), 664, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(m_page->bottom->mapToGlobal(QPoint(0, 0)).y() + 60, 860, 5000);
        QCOMPARE(m_area->verticalScrollBar()->value(), 200);
        QVERIFY(m_page->bottom->hasFocus());

        auto* q = keyboard->findChild<QPushButton*>(QStringLiteral("letterButton_row1_1"));
        QVERIFY(q);
        QTest::mouseClick(q, Qt::LeftButton);
        QCOMPARE(m_page->bottom->text(), QStringLiteral("q"));
        QVERIFY(kb()->IsVisible());
        QVERIFY(m_page->bottom->hasFocus());

        // A tap on the page closes it and the area comes back as it was.
        QTest::mouseClick(m_page->label, Qt::LeftButton);
        QVERIFY(!kb()->IsVisible());
        QTRY_COMPARE_WITH_TIMEOUT(m_area->geometry(), QRect(0, 216, 800, 1064), 5000);
        QCOMPARE(m_area->verticalScrollBar()->value(), 0);
    }

    // Arabic: the Arabic and English pair on the bottom of the real screen
    // without a window frame; taps on either half keep it up, and after a
    // flip the keys still go into the field.
    void arabicPairTypesIntoTheField()
    {
        MultiLanguage::getInstance()->m_curLan = AR;
        kb()->initKeyBoard();
        m_page->bottom->clear();
        QTest::mouseClick(m_page->bottom, Qt::LeftButton);
        QVERIFY(kb()->IsVisible());
        QWidget* host = kb()->currentKeyboard();
        QCOMPARE(host->objectName(), QStringLiteral("DaulLanKeyBoard"));
        QCOMPARE(host->geometry(), QRect(0, 880, 800, 400));
        QCOMPARE(host->frameGeometry(), QRect(0, 880, 800, 400));
        auto* stack = host->findChild<QStackedWidget*>();
        QVERIFY(stack && stack->count() == 2);
        QWidget* arabic = stack->widget(0);
        QWidget* english = stack->widget(1);

        QTest::mouseClick(arabic->findChild<QPushButton*>(QStringLiteral("letterButton_row1_1")), Qt::LeftButton);
        QTest::mouseClick(arabic->findChild<QPushButton*>(QStringLiteral("pushButton_switch")), Qt::LeftButton);
        QVERIFY(kb()->IsVisible());
        // The Arabic half, hidden by the flip, leaves no key guard behind.
        QVERIFY(english->isVisible());
        QTest::mouseClick(english->findChild<QPushButton*>(QStringLiteral("letterButton_row1_1")), Qt::LeftButton);
        QCOMPARE(m_page->bottom->text(), QString::fromUtf16(u"\u0636q"));
        QVERIFY(kb()->IsVisible());
        QVERIFY(m_page->bottom->hasFocus());

        QTest::mouseClick(m_page->label, Qt::LeftButton);
        QVERIFY(!kb()->IsVisible());
        QTRY_COMPARE_WITH_TIMEOUT(m_area->geometry(), QRect(0, 216, 800, 1064), 5000);
    }

    void pinyinTypesNiHao()
    {
        MultiLanguage::getInstance()->m_curLan = CHN;
        kb()->initKeyBoard();
        QTest::mouseClick(m_page->top, Qt::LeftButton);
        QVERIFY(kb()->IsVisible());
        Tessel::ChnKeyboard* chn = kb()->chnKeyboard();
        QCOMPARE(chn->geometry(), QRect(0, 880, 800, 400));
        // The upper field stays where it is.
        QCOMPARE(m_area->verticalScrollBar()->value(), 0);

        QTest::mouseClick(chnKey(QString(), Qt::Key_Context1), Qt::LeftButton);
        QVERIFY(chn->chineseMode());
        for (const char* letter : {"n", "i", "h", "a", "o"})
            QTest::mouseClick(chnKey(QString::fromLatin1(letter)), Qt::LeftButton);
        QCOMPARE(chn->pinyinBuffer(), QStringLiteral("nihao"));
        Tessel::ChineseWidget* bar = chn->candidateList();
        // The dictionary is read in the background from the keyboard's
        // building on; its words follow the pinyin once it is there.
        QTRY_VERIFY_WITH_TIMEOUT(!bar->findItems(QStringLiteral("你好"), Qt::MatchExactly).isEmpty(), 20000);
        const QList<QListWidgetItem*> found = bar->findItems(QStringLiteral("你好"), Qt::MatchExactly);
        bar->scrollToItem(found.first());
        // The language key's own delivery holds the key guard for 100 ms.
        QTRY_VERIFY_WITH_TIMEOUT(chn->keyCounter() == 0, 5000);
        const QRect cell = bar->visualItemRect(found.first());
        QTest::mouseClick(bar->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(m_page->top->text(), QStringLiteral("你好"));
        QVERIFY(chn->pinyinBuffer().isEmpty());
        kb()->hidekb();
    }

    // Traditional Chinese: ㄅ ㄚ, Space for the first tone, Space for the
    // first character: 八 in the lower field, kept clear of the taller
    // keyboard.
    void bopomofoTypesBa()
    {
        MultiLanguage::getInstance()->m_curLan = CHT;
        kb()->initKeyBoard();
        QTest::mouseClick(m_page->bottom, Qt::LeftButton);
        QVERIFY(kb()->IsVisible());
        Tessel::ZhuyinKeyboard* zhuyin = kb()->zhuyinKeyboard();
        QVERIFY(zhuyin);
        QCOMPARE(zhuyin->geometry(), QRect(0, 800, 800, 480));
        QTRY_COMPARE_WITH_TIMEOUT(m_page->bottom->mapToGlobal(QPoint(0, 0)).y() + 60, 780, 5000);

        m_page->bottom->clear();
        QTest::mouseClick(zhuyin->inputButtons().at(0), Qt::LeftButton);
        QTest::mouseClick(zhuyin->inputButtons().at(7), Qt::LeftButton);
        QTest::mouseClick(zhuyin->spaceButton(), Qt::LeftButton);
        QVERIFY(zhuyin->candidateList()->count() > 0);
        QTest::mouseClick(zhuyin->spaceButton(), Qt::LeftButton);
        QCOMPARE(m_page->bottom->text(), QString::fromUtf8("\u516B"));
        QVERIFY(kb()->IsVisible());
        QVERIFY(m_page->bottom->hasFocus());

        QTest::mouseClick(m_page->label, Qt::LeftButton);
        QVERIFY(!kb()->IsVisible());
        QTRY_COMPARE_WITH_TIMEOUT(m_area->geometry(), QRect(0, 216, 800, 1064), 5000);
    }

private:
    QWidget* m_window = nullptr;
    QScrollArea* m_area = nullptr;
    Page* m_page = nullptr;
};

// The application object is the program's own, so presses go through its
// keyboard hook as on the instrument.
int main(int argc, char** argv)
{
    tqtest::ProcessSetup setup;
    TQApplication app(argc, argv);
    initTQResources();
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestKeyboardScreen tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_keyboardscreen.moc"
