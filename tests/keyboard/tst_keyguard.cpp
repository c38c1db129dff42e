// The touch debounce of every on-screen keyboard, kit and language alike:
// one table of tap timings played on the injected clock through the real
// keyboards, so no case waits for its 100 ms.

#include "KeyRecorder.h"
#include "TestSupport.h"

#include "Keyboard/Code/chnkeyboard.h"
#include "Keyboard/Code/keybutton.h"
#include "Keyboard/Code/keyboardbase.h"
#include "Keyboard/Code/keyguard.h"
#include "Keyboard/Code/multikeyboard.h"
#include "Keyboard/Code/numberkeyboard.h"
#include "Keyboard/Code/zhuyinkeyboard.h"
#include "Util/Language/languagetype.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

using Tessel::KeyButton;
using tqtest::KeyRecorder;

namespace {

qint64 g_now = 0;

// The keyboards: the kit ones share one guard among all their keys, the
// language ones keep text keys and key-code keys apart.
struct Board
{
    const char* name;
    int language; // -1: a kit keyboard
    bool textKeys; // the Bopomofo keyboard types its text past the guard
};

const Board kBoards[] = {
    { "pinyin", -1, true },
    { "digit pad", -1, true },
    { "Bopomofo", -1, false },
    { "English", EN, true },
    { "French", FRFR, true },
    { "German", DE, true },
    { "Spanish", ES, true },
    { "Italian", IT, true },
    { "Portuguese", PTBR, true },
    { "Turkish", TR, true },
    { "Thai", TH, true },
    { "Russian", RU, true },
    { "Arabic", AR, true },
};

// Steps "<ms><a|b|h>": a a letter, b Backspace, h the keyboard hidden and
// shown again. Outcomes, one per a or b: T typed, . dropped.
struct TapCase
{
    const char* name;
    const char* steps;
    const char* oneGuard;
    const char* kindsApart; // null: as oneGuard
};

const TapCase kCases[] = {
    { "0, 50, 80 ms", "0a 50a 80a", "T.T", nullptr },
    { "0, 50, 80 ms on Backspace", "0b 50b 80b", "T.T", nullptr },
    { "99 ms is inside", "0a 99a", "T.", nullptr },
    { "100 ms is past", "0a 100a", "TT", nullptr },
    { "taps 10 ms apart", "0a 10a 20a 30a 40a", "T.T.T", nullptr },
    { "taps apart, then a bounce", "0a 150a 200a 300a", "TT.T", nullptr },
    // The first key's 100 ms end at 100 and take the guard down, though
    // the third key's run on to 180.
    { "120 ms after 0, 50, 80", "0a 50a 80a 120a", "T.TT", nullptr },
    { "120 ms after 0, 50, 80 on Backspace", "0b 50b 80b 120b", "T.TT", nullptr },
    { "99 ms after 0, 50, 80", "0a 50a 80a 99a", "T.T.", nullptr },
    { "100 ms after 0, 50, 80", "0a 50a 80a 100a", "T.TT", nullptr },
    { "179 ms after 0, 50, 80", "0a 50a 80a 179a", "T.TT", nullptr },
    { "150 ms after 0, 50, 80, 120", "0a 50a 80a 120a 150a", "T.TT.", nullptr },
    { "letter, Backspace", "0a 50b", "T.", "TT" },
    { "Backspace, letter, Backspace", "0b 50a 80b", "T.T", "TT." },
    { "Backspace twice, letter, Backspace", "0b 50b 60a 80b", "T.T.", "T.TT" },
    { "hidden and shown", "0a 10h 20a", "TT", nullptr },
    { "hidden and shown, then a bounce", "0b 10h 20b 30b", "TT.", nullptr },
};

QPushButton* kitKey(QWidget* kb, int code, const QString& value)
{
    const auto keys = kb->findChildren<KeyButton*>();
    for (KeyButton* k : keys)
        if (k->mode().key == code && k->mode().value == value)
            return k;
    return nullptr;
}

// A keyboard of the kind asked for, bound to a shown field.
struct Fixture
{
    QWidget window;
    KeyRecorder* edit = nullptr;
    std::unique_ptr<QWidget> kit;
    QWidget* shown = nullptr;
    QPushButton* letter = nullptr;
    QPushButton* backspace = nullptr;

    explicit Fixture(const Board& board)
    {
        auto* layout = new QVBoxLayout(&window);
        edit = new KeyRecorder(&window);
        layout->addWidget(edit);
        window.setGeometry(0, 0, 800, 150);
        window.show();
        const QString name = QString::fromLatin1(board.name);
        if (board.language >= 0) {
            MultiKeyBoard::getInstance()->initKeyBoard(LanguageType(board.language));
            shown = MultiKeyBoard::getInstance()->getCurKb();
            MultiKeyBoard::getInstance()->setTargetLineEdit(edit);
            // The two-layout hosts type with their native half.
            QWidget* keys = shown;
            if (auto* stack = shown->findChild<QStackedWidget*>())
                keys = stack->widget(0);
            letter = keys->findChild<QPushButton*>(QStringLiteral("letterButton_row1_1"));
            backspace = keys->findChild<QPushButton*>(QStringLiteral("backspaceButton"));
            if (!backspace)
                backspace = keys->findChild<QPushButton*>(QStringLiteral("pushButton_backspace"));
        } else if (name == QLatin1String("pinyin")) {
            auto* kb = makeKit<Tessel::ChnKeyboard>(QRect(0, 200, 800, 400));
            letter = kitKey(kb, Qt::Key_A, QStringLiteral("a"));
            backspace = kitKey(kb, Qt::Key_Backspace, QString());
        } else if (name == QLatin1String("digit pad")) {
            auto* kb = makeKit<Tessel::NumberKeyboard>(QRect(0, 200, 400, 400));
            letter = kitKey(kb, Qt::Key_1, QStringLiteral("1"));
            backspace = kitKey(kb, Qt::Key_Backspace, QString());
        } else {
            backspace = makeKit<Tessel::ZhuyinKeyboard>(QRect(0, 800, 800, 480))->backspaceButton();
        }
        if (kit)
            shown = kit.get();
        shown->show();
    }

    // A kit keyboard at the size the dispatcher gives it, bound to the field.
    template <class Keyboard>
    Keyboard* makeKit(const QRect& geometry)
    {
        auto* kb = new Keyboard;
        kb->setGeometry(geometry);
        kb->setTargetLineEdit(edit);
        kit.reset(kb);
        return kb;
    }
};

} // namespace

class TestKeyGuard : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        g_now = 0;
        KeyGuard::setClock([] { return g_now; });
        KeyBoardBase::resetKeyGuards();
    }
    void cleanup()
    {
        MultiKeyBoard::getInstance()->clearKeyBoard();
        KeyGuard::setClock({});
        KeyBoardBase::resetKeyGuards();
    }

    void tapTimings_data()
    {
        QTest::addColumn<int>("board");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("expected");
        for (const TapCase& c : kCases) {
            const QString steps = QString::fromLatin1(c.steps);
            for (int b = 0; b < int(sizeof kBoards / sizeof kBoards[0]); ++b) {
                const Board& board = kBoards[b];
                if (!board.textKeys && steps.contains(QLatin1Char('a')))
                    continue;
                const bool apart = board.language >= 0 && c.kindsApart;
                QTest::addRow("%s: %s", board.name, c.name)
                    << b << steps << QString::fromLatin1(apart ? c.kindsApart : c.oneGuard);
            }
        }
    }
    void tapTimings()
    {
        QFETCH(int, board);
        QFETCH(QString, steps);
        QFETCH(QString, expected);
        Fixture f(kBoards[board]);
        QVERIFY(f.backspace);
        QVERIFY(f.letter || !kBoards[board].textKeys);
        QString got;
        for (const QString& step : steps.split(QLatin1Char(' '))) {
            g_now = step.chopped(1).toLongLong();
            const QChar what = step.back();
            if (what == QLatin1Char('h')) {
                f.shown->hide();
                f.shown->show();
                continue;
            }
            const int before = f.edit->presses();
            QTest::mouseClick(what == QLatin1Char('a') ? f.letter : f.backspace, Qt::LeftButton);
            got += f.edit->presses() > before ? QLatin1Char('T') : QLatin1Char('.');
        }
        QCOMPARE(got, expected);
    }
};

TQ_TEST_MAIN(TestKeyGuard)
#include "tst_keyguard.moc"
