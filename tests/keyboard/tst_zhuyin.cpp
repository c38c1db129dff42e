// The Bopomofo input over the real libchewing (its data linked beside this
// test as ChewingData): the key history and its undo, the candidates, the
// private user database; and the traditional-Chinese keyboard on top of it:
// its four pages, a syllable typed, chosen and taken back, the lazily filled
// candidate bar, caps, the click sounds.

#include "KeyRecorder.h"
#include "TestSupport.h"

#include "Keyboard/Code/zhuyininputcontrol.h"
#include "Keyboard/Code/zhuyinkeyboard.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <sys/stat.h>

using Tessel::ZhuyinInputControl;
using Tessel::ZhuyinKeyboard;
using tqtest::KeyRecorder;

namespace {

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

const QString BA = u("\u516B");         // 八
const QString BO_B = u("\u3105");       // ㄅ
const QString BO_A = u("\u311A");       // ㄚ

// Feeds a key script: ' ' is a Space, '@' the key code 0, anything else
// that character's code.
void feed(ZhuyinInputControl& c, const QString& keys)
{
    for (QChar k : keys) {
        if (k == QLatin1Char(' '))
            c.handleSpace();
        else if (k == QLatin1Char('@'))
            c.handleKey(0);
        else
            c.handleKey(k.toLatin1());
    }
}

QVector<int> codes(const QString& keys)
{
    QVector<int> out;
    for (QChar k : keys)
        out << (k == QLatin1Char(' ') || k == QLatin1Char('@') ? 0 : int(k.toLatin1()));
    return out;
}

bool isIdeograph(QChar c)
{
    return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF;
}

QStringList items(const QListWidget* bar)
{
    QStringList out;
    for (int i = 0; i < bar->count(); ++i)
        out << bar->item(i)->text();
    return out;
}

QImage picture(const QIcon& icon)
{
    return icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A keyboard at the size the dispatcher gives it, bound to a shown field.
struct Fixture
{
    QWidget window;
    KeyRecorder* edit = nullptr;
    ZhuyinKeyboard kb;

    Fixture()
    {
        auto* layout = new QVBoxLayout(&window);
        edit = new KeyRecorder(&window);
        layout->addWidget(edit);
        window.setGeometry(0, 0, 800, 200);
        window.show();
        kb.setGeometry(0, 800, 800, 480);
        kb.setTargetLineEdit(edit);
        kb.show();
    }

    QPushButton* key(int index) const { return kb.inputButtons().at(index); }
    // The key that shows this caption now.
    QPushButton* showing(const QString& caption) const
    {
        for (QPushButton* b : kb.inputButtons())
            if (b->text() == caption)
                return b;
        qWarning("no key shows %s", qPrintable(caption));
        return nullptr;
    }
    void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    void type(const QString& captions)
    {
        for (QChar c : captions)
            click(showing(QString(c)));
    }
    QString label() const { return kb.bufferLabel()->text(); }
    QStringList bar() const { return items(kb.candidateList()); }
};

QStringList captions(const ZhuyinKeyboard& kb)
{
    QStringList out;
    for (QPushButton* b : kb.inputButtons())
        out << b->text();
    return out;
}

QStringList split(const QString& s)
{
    return s.split(QLatin1Char(' '));
}

} // namespace

class TestZhuyin : public QObject
{
    Q_OBJECT

private slots:
    // --- the input control ------------------------------------------------

    // The user phrases go to a database file in a folder of their own below
    // the system root, private to the program.
    void userDatabasePrivate_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new folder") << false;
        QTest::newRow("open folder left from before") << true;
    }
    void userDatabasePrivate()
    {
        QFETCH(bool, existing);
        tqtest::TestRoot root;
        const QString folder = root.sysPath(QStringLiteral("/tmp/chewing_user"));
        if (existing) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
        }
        ZhuyinInputControl c;
        QVERIFY(c.isValid());
        QCOMPARE(ZhuyinInputControl::userDatabase(), folder + QStringLiteral("/chewing.sqlite3"));
        QVERIFY(QFileInfo(folder + QStringLiteral("/chewing.sqlite3")).isFile());
        struct stat st;
        QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0700);
    }

    // A link (or anything but a file) in the database's place is refused:
    // no context, and nothing is written where the link points.
    void userDatabaseRefused_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("folder is a link") << "folder";
        QTest::newRow("database is a link") << "file";
        QTest::newRow("database is a folder") << "dir";
    }
    void userDatabaseRefused()
    {
        QFETCH(QString, what);
        tqtest::TestRoot root;
        const QString folder = root.sysPath(QStringLiteral("/tmp/chewing_user"));
        const QString elsewhere = root.path(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(QDir().mkpath(root.sysPath(QStringLiteral("/tmp"))));
        if (what == QLatin1String("folder")) {
            QVERIFY(QFile::link(elsewhere, folder));
        } else {
            QVERIFY(QDir().mkpath(folder));
            const QString db = folder + QStringLiteral("/chewing.sqlite3");
            if (what == QLatin1String("file"))
                QVERIFY(QFile::link(elsewhere + QStringLiteral("/victim"), db));
            else
                QVERIFY(QDir().mkpath(db));
        }
        ZhuyinInputControl c;
        QVERIFY(!c.isValid());
        QVERIFY(QDir(elsewhere).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

        // Without a context everything answers empty.
        QVERIFY(!c.handleKey('1'));
        c.handleSpace();
        QVERIFY(c.keyHistory().isEmpty());
        QVERIFY(c.getBuffer().isEmpty());
        QVERIFY(c.getCommitString().isEmpty());
        QCOMPARE(c.candidateCount(), 0);
        QVERIFY(c.getCandidates(0, 15).isEmpty());
        QVERIFY(!c.hasCandidates());
        QVERIFY(!c.isComposing());
        QVERIFY(c.isBufferEmpty());
        QVERIFY(!c.undoLastKey());
    }

    // Keys 1 8 Space are ㄅㄚ in the first tone: 八 comes first.
    void baFromOneEightSpace()
    {
        ZhuyinInputControl c;
        QVERIFY(c.isValid());
        feed(c, QStringLiteral("18"));
        QCOMPARE(c.getBuffer(), BO_B + BO_A);
        QVERIFY(c.isComposing());
        QVERIFY(!c.hasCandidates());
        c.handleSpace();
        QCOMPARE(c.getBuffer(), BA);
        QVERIFY(!c.isComposing());
        QCOMPARE(c.keyHistory(), QVector<int>({ 49, 56, 0 }));
        c.handleEnter();
        QCOMPARE(c.getCommitString(), BA);

        ZhuyinInputControl listed;
        feed(listed, QStringLiteral("18 "));
        listed.openCandidates();
        QVERIFY(listed.hasCandidates());
        QCOMPARE(listed.getCandidates(0, 1), QStringList{ BA });
    }

    // The undo resets libchewing and feeds the other keys again.
    void undoLastKey_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("historyAfter");
        QTest::addColumn<QString>("bufferAfter");
        QTest::newRow("1 8 Space") << "18 " << "18" << BO_B + BO_A;
        QTest::newRow("one key") << "1" << "" << "";
        QTest::newRow("key 0 replays as Space") << "18@4" << "18 " << BA;
        QTest::newRow("tone key") << "183" << "18" << BO_B + BO_A;
    }
    void undoLastKey()
    {
        QFETCH(QString, keys);
        QFETCH(QString, historyAfter);
        QFETCH(QString, bufferAfter);
        ZhuyinInputControl c;
        feed(c, keys);
        QCOMPARE(c.keyHistory(), codes(keys));
        QVERIFY(c.undoLastKey());
        QCOMPARE(c.keyHistory(), codes(historyAfter));
        QCOMPARE(c.getBuffer(), bufferAfter);
        QCOMPARE(c.isBufferEmpty(), bufferAfter.isEmpty());
    }

    void undoWithoutHistory()
    {
        ZhuyinInputControl c;
        QVERIFY(!c.undoLastKey());
        // Enter hands 把 over and leaves ㄅ pending, with no keys to take back.
        feed(c, QStringLiteral("1831"));
        c.handleEnter();
        QVERIFY(!c.getCommitString().isEmpty());
        QCOMPARE(c.getBuffer(), BO_B);
        QVERIFY(!c.undoLastKey());
        QCOMPARE(c.getBuffer(), BO_B);
    }

    // Committed text is never typed again by an undo, and Backspace takes
    // its key out of the history.
    void undoNeverRetypesCommitted()
    {
        ZhuyinInputControl c;
        feed(c, QStringLiteral("18 "));
        c.handleEnter();
        QCOMPARE(c.getCommitString(), BA);
        QVERIFY(c.keyHistory().isEmpty());
        feed(c, QStringLiteral("18"));
        QVERIFY(c.undoLastKey());
        QCOMPARE(c.getBuffer(), BO_B);
        QVERIFY(c.getCommitString().isEmpty());
        QCOMPARE(c.keyHistory(), codes(QStringLiteral("1")));

        c.reset();
        feed(c, QStringLiteral("18"));
        c.handleBackspace();
        QCOMPARE(c.getBuffer(), BO_B);
        QCOMPARE(c.keyHistory(), codes(QStringLiteral("1")));
        QVERIFY(c.undoLastKey());
        QVERIFY(c.isBufferEmpty());
        QVERIFY(c.getBuffer().isEmpty());
    }

    // A reset empties what libchewing reports at once.
    void resetEmpties()
    {
        ZhuyinInputControl c;
        feed(c, QStringLiteral("18 "));
        c.openCandidates();
        QVERIFY(c.hasCandidates());
        c.reset();
        QVERIFY(c.getBuffer().isEmpty());
        QVERIFY(c.isBufferEmpty());
        QVERIFY(!c.hasCandidates());
        QVERIFY(c.keyHistory().isEmpty());
    }

    // Candidates by absolute index: empty for a count below 1, a negative
    // first index or a first index past the end; cut at the total.
    void candidates_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<bool>("backFromTotal"); // first counts back from the total
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("expected");
        QTest::newRow("count 0") << 0 << false << 0 << 0;
        QTest::newRow("count -1") << 0 << false << -1 << 0;
        QTest::newRow("first -1") << -1 << false << 5 << 0;
        QTest::newRow("first at total") << 0 << true << 5 << 0;
        QTest::newRow("runs past total") << 2 << true << 5 << 2;
        QTest::newRow("first page") << 0 << false << 15 << 15;
    }
    void candidates()
    {
        QFETCH(int, first);
        QFETCH(bool, backFromTotal);
        QFETCH(int, count);
        QFETCH(int, expected);
        ZhuyinInputControl c;
        feed(c, QStringLiteral("18 "));
        c.openCandidates();
        const int total = c.candidateCount();
        QVERIFY2(total > 15, qPrintable(QString::number(total)));
        if (backFromTotal)
            first = total - first;
        const QStringList got = c.getCandidates(first, count);
        QCOMPARE(got.size(), expected);
        for (const QString& s : got)
            QVERIFY(!s.isEmpty());
    }

    // Candidates open only on converted text with nothing pending.
    void openCandidatesOnlyOnConvertedText()
    {
        ZhuyinInputControl c;
        c.openCandidates();
        QVERIFY(!c.hasCandidates());
        feed(c, QStringLiteral("1"));
        c.openCandidates();
        QVERIFY(!c.hasCandidates());
        feed(c, QStringLiteral("8 "));
        c.openCandidates();
        QVERIFY(c.hasCandidates());
    }

    // Converted characters first, then the syllable being typed.
    void bufferIsPreeditThenBopomofo()
    {
        ZhuyinInputControl c;
        feed(c, QStringLiteral("18 u41"));
        const QString buffer = c.getBuffer();
        QCOMPARE(buffer.size(), 3);
        QVERIFY(isIdeograph(buffer.at(0)));
        QVERIFY(isIdeograph(buffer.at(1)));
        QCOMPARE(buffer.mid(2), BO_B);
    }

    // --- the keyboard -----------------------------------------------------

    void windowSettings()
    {
        ZhuyinKeyboard kb;
        QCOMPARE(kb.objectName(), QStringLiteral("ZhuyinKeyboard"));
        const Qt::WindowFlags flags = kb.windowFlags();
        QVERIFY(flags.testFlag(Qt::Tool));
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(kb.testAttribute(Qt::WA_TranslucentBackground));
        QCOMPARE(kb.focusPolicy(), Qt::NoFocus);
        QCOMPARE(kb.layoutDirection(), Qt::LeftToRight);
        QCOMPARE(kb.inputButtons().size(), 41);
        for (QPushButton* b : kb.findChildren<QPushButton*>()) {
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
            QVERIFY(!b->autoRepeat());
        }
    }

    // The four pages, key by key, and the command keys on each.
    void pages_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("symbolKey");
        QTest::addColumn<QString>("languageKey");
        QTest::newRow("Bopomofo") << ""
                                  << u("ㄅ ㄉ ˇ ˋ ㄓ ˊ ˙ ㄚ ㄞ ㄢ ㄦ ㄆ ㄊ ㄍ ㄐ ㄔ ㄗ ㄧ ㄛ ㄟ ㄣ "
                                       "ㄇ ㄋ ㄎ ㄑ ㄕ ㄘ ㄨ ㄜ ㄠ ㄤ ㄈ ㄌ ㄏ ㄒ ㄖ ㄙ ㄩ ㄝ ㄡ ㄥ")
                                  << "?123" << "En";
        QTest::newRow("English") << "language"
                                 << "1 2 3 4 5 6 7 8 9 0 - q w e r t y u i o p a s d f g h j k l ; "
                                    "z x c v b n m , . /"
                                 << "?123" << u("\u6CE8");
        QTest::newRow("symbols") << "symbol"
                                 << "1 2 3 4 5 6 7 8 9 0 - ' \" + = # % && * ( ) @ ! ? : ; _ | [ ] { "
                                    "} < > / \\ $ ~ , . ^"
                                 << "abc" << "En";
        QTest::newRow("more symbols")
            << "symbol caps"
            << u("1 2 3 4 5 6 7 8 9 0 % ? < > / \u00A6 ^ \u02C7 \u2039 \u203A \u00AB "
                 "\u00BB \u00A1 \u00BF \uFE4F \uFE4B \u00AF \uFE4D \uFE49 \u03BE \u20AC "
                 "\uFFE5 \u00A3 \uFFE1 \u03B8 \u03C8 \u03B1 \u03BE \u2103 \u2109 \u00B1")
            << "abc" << "En";
    }
    void pages()
    {
        QFETCH(QString, route);
        QFETCH(QString, keys);
        QFETCH(QString, symbolKey);
        QFETCH(QString, languageKey);
        Fixture f;
        for (const QString& step : route.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (step == QLatin1String("language"))
                f.click(f.kb.languageButton());
            else if (step == QLatin1String("symbol"))
                f.click(f.kb.symbolButton());
            else
                f.click(f.kb.capsButton());
        }
        QCOMPARE(captions(f.kb), split(keys));
        QCOMPARE(f.kb.symbolButton()->text(), symbolKey);
        QCOMPARE(f.kb.languageButton()->text(), languageKey);
        QCOMPARE(f.kb.spaceButton()->text(), QStringLiteral("Space"));
        QCOMPARE(f.kb.enterButton()->text(), QStringLiteral("Enter"));
    }

    // ㄅ ㄚ then Space: the label shows the syllable, the bar its
    // characters once there are any; Space again types the first.
    void typeBa()
    {
        Fixture f;
        f.type(BO_B + BO_A);
        QCOMPARE(f.label(), BO_B + BO_A);
        QVERIFY(f.bar().isEmpty());
        QVERIFY(f.edit->text().isEmpty());
        f.click(f.kb.spaceButton());
        QCOMPARE(f.label(), BA);
        QVERIFY(f.bar().size() > 0 && f.bar().size() <= 15);
        QCOMPARE(f.bar().first(), BA);
        f.click(f.kb.spaceButton());
        QCOMPARE(f.edit->text(), BA);
        QVERIFY(f.label().isEmpty());
        QVERIFY(f.bar().isEmpty());
    }

    // With candidates listed: Enter types the first and hides; a Bopomofo
    // key types it and starts a new syllable; a tap types the tapped one.
    void commitWays_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("labelAfter");
        QTest::addColumn<bool>("visibleAfter");
        QTest::newRow("Enter") << "enter" << "" << false;
        QTest::newRow("next key") << "key" << BO_B << true;
        QTest::newRow("tap") << "tap" << "" << true;
    }
    void commitWays()
    {
        QFETCH(QString, how);
        QFETCH(QString, labelAfter);
        QFETCH(bool, visibleAfter);
        Fixture f;
        f.type(BO_B + BO_A);
        f.click(f.kb.spaceButton());
        QVERIFY(f.bar().size() > 2);
        QString expected = BA;
        if (how == QLatin1String("enter")) {
            f.click(f.kb.enterButton());
        } else if (how == QLatin1String("key")) {
            f.type(BO_B);
        } else {
            QListWidget* bar = f.kb.candidateList();
            QListWidgetItem* third = bar->item(2);
            expected = third->text();
            QTest::mouseClick(bar->viewport(), Qt::LeftButton, Qt::NoModifier, bar->visualItemRect(third).center());
        }
        QCOMPARE(f.edit->text(), expected);
        QCOMPARE(f.label(), labelAfter);
        QVERIFY(f.bar().isEmpty());
        QCOMPARE(f.kb.isVisible(), visibleAfter);
        QCOMPARE(f.edit->presses(), 0);
    }

    // Backspace takes the syllable back a key at a time, then edits the field.
    void backspaceSteps()
    {
        Fixture f;
        f.edit->setText(QStringLiteral("x"));
        f.type(BO_B + BO_A);
        f.click(f.kb.spaceButton());
        QVERIFY(!f.bar().isEmpty());
        f.click(f.kb.backspaceButton());
        QCOMPARE(f.label(), BO_B + BO_A);
        QVERIFY(f.bar().isEmpty());
        f.click(f.kb.backspaceButton());
        QCOMPARE(f.label(), BO_B);
        f.click(f.kb.backspaceButton());
        QVERIFY(f.label().isEmpty());
        QCOMPARE(f.edit->presses(), 0);
        QCOMPARE(f.edit->text(), QStringLiteral("x"));
        f.click(f.kb.backspaceButton());
        QCOMPARE(f.edit->presses(), 1);
        QCOMPARE(f.edit->records.first().key, int(Qt::Key_Backspace));
        QVERIFY(f.edit->text().isEmpty());
    }

    // Enter with nothing composed only hides; nothing reaches the field.
    void enterOnEmptyHides()
    {
        Fixture f;
        f.click(f.kb.enterButton());
        QVERIFY(!f.kb.isVisible());
        QCOMPARE(f.edit->presses(), 0);
        QVERIFY(f.edit->text().isEmpty());
    }

    // ㄧˋ has hundreds of characters: the bar holds 15 at first and grows
    // by 15 as the user scrolls to its end, never more.
    void candidateBarFilledLazily()
    {
        Fixture f;
        f.type(u("ㄧˋ"));
        const int total = f.kb.inputControl()->candidateCount();
        QVERIFY2(total > 45, qPrintable(QString::number(total)));
        QCOMPARE(f.kb.candidateTotal(), total);
        QCOMPARE(f.bar().size(), 15);
        QScrollBar* sb = f.kb.candidateList()->horizontalScrollBar();
        QCOMPARE(sb->value(), 0);
        // Each scroll to the end, once the bar has laid out what it holds,
        // adds exactly one batch.
        for (int expected : { 30, 45 }) {
            QVERIFY(tqtest::waitUntil([&] { return sb->maximum() > sb->value(); }, 10000));
            sb->setValue(sb->maximum());
            QCOMPARE(f.bar().size(), expected);
            QVERIFY(f.kb.nextCandidate() < total);
        }
        // A scroll that stays far from the end adds nothing.
        QVERIFY(tqtest::waitUntil([&] { return sb->maximum() > sb->value(); }, 10000));
        sb->setValue(0);
        sb->setValue(10);
        QCOMPARE(f.bar().size(), 45);
        // The bar lists libchewing's candidates in its order.
        QCOMPARE(f.bar().mid(0, 15), f.kb.inputControl()->getCandidates(0, 15));
    }

    // ㄅㄚ has a few dozen characters: once all are examined, scrolling
    // adds nothing more.
    void candidateBarEnds()
    {
        Fixture f;
        f.type(BO_B + BO_A);
        f.click(f.kb.spaceButton());
        const int total = f.kb.inputControl()->candidateCount();
        QVERIFY2(total > 15 && total <= 30, qPrintable(QString::number(total)));
        QCOMPARE(f.bar().size(), 15);
        QScrollBar* sb = f.kb.candidateList()->horizontalScrollBar();
        QVERIFY(tqtest::waitUntil([&] { return sb->maximum() > 0; }, 10000));
        sb->setValue(sb->maximum());
        QCOMPARE(f.kb.nextCandidate(), total);
        const int listed = f.bar().size();
        QVERIFY(listed > 15 && listed <= total);
        QVERIFY(tqtest::waitUntil([&] { return sb->maximum() > sb->value(); }, 10000));
        sb->setValue(sb->maximum());
        QCOMPARE(f.bar().size(), listed);
    }

    // Caps: capitals on the English page; the symbol pages type exactly
    // what their keys show.
    void capsAndSymbols()
    {
        Fixture f;
        QVERIFY(!f.kb.capsButton()->isEnabled());
        f.click(f.kb.languageButton());
        QCOMPARE(f.kb.capsButton()->text(), QStringLiteral("ABC"));
        f.click(f.kb.capsButton());
        QCOMPARE(f.kb.capsButton()->text(), QStringLiteral("abc"));
        QCOMPARE(f.key(11)->text(), QStringLiteral("Q"));
        f.click(f.key(11));
        QCOMPARE(f.edit->text(), QStringLiteral("Q"));

        f.click(f.kb.symbolButton());
        f.click(f.kb.capsButton());
        QCOMPARE(f.key(36)->text(), u("\u03B1"));
        f.click(f.key(36));
        QCOMPARE(f.edit->text(), QStringLiteral("Q") + u("\u03B1"));
        // Back through the symbol key: English with caps as before.
        f.click(f.kb.symbolButton());
        QVERIFY(f.kb.englishMode());
        QVERIFY(f.kb.capsOn());
        QCOMPARE(f.key(11)->text(), QStringLiteral("Q"));
    }

    // The first symbol page: one ampersand typed; the caps key turns into
    // the more and back keys.
    void firstSymbolPage()
    {
        Fixture f;
        f.click(f.kb.symbolButton());
        QCOMPARE(f.key(17)->text(), QStringLiteral("&&"));
        f.click(f.key(17));
        QCOMPARE(f.edit->text(), QStringLiteral("&"));
        QVERIFY(f.kb.capsButton()->isEnabled());
        QVERIFY(f.kb.capsButton()->text().isEmpty());
        QCOMPARE(picture(f.kb.capsButton()->icon()), picture(QIcon(QStringLiteral(":/Image/more.png"))));
        f.click(f.kb.capsButton());
        QCOMPARE(picture(f.kb.capsButton()->icon()), picture(QIcon(QStringLiteral(":/Image/back.png"))));
        QVERIFY(!f.kb.languageButton()->isEnabled());
    }

    // The page type the dispatcher sets: symbols from English with caps,
    // then letters again: Bopomofo with caps off. A composition goes.
    void setKeyboardType()
    {
        Fixture f;
        f.type(BO_B);
        f.kb.setKeyboardType(ZhuyinKeyboard::KbNormal);
        QCOMPARE(f.label(), BO_B); // same type: the syllable stays
        f.kb.setKeyboardType(ZhuyinKeyboard::KbSymbol);
        QVERIFY(f.label().isEmpty());
        QVERIFY(f.kb.inputControl()->isBufferEmpty());

        f.kb.setKeyboardType(ZhuyinKeyboard::KbNormal);
        f.click(f.kb.languageButton());
        f.click(f.kb.capsButton());
        f.kb.setKeyboardType(ZhuyinKeyboard::KbSymbol);
        QCOMPARE(f.key(11)->text(), QStringLiteral("'"));
        f.kb.setKeyboardType(ZhuyinKeyboard::KbNormal);
        QVERIFY(!f.kb.englishMode());
        QVERIFY(!f.kb.capsOn());
        QCOMPARE(f.key(0)->text(), BO_B);
    }

    // Text goes straight in: quick taps all arrive; unbound, nothing does.
    void insertsDirectly()
    {
        Fixture f;
        f.click(f.kb.languageButton());
        f.type(QStringLiteral("abc"));
        f.click(f.kb.spaceButton());
        QCOMPARE(f.edit->text(), QStringLiteral("abc "));
        QCOMPARE(f.edit->presses(), 0);

        f.kb.clearTargetLineEdit();
        f.type(QStringLiteral("d"));
        f.click(f.kb.spaceButton());
        QCOMPARE(f.edit->text(), QStringLiteral("abc "));
        // Bound but gone: Backspace goes nowhere either.
        f.click(f.kb.backspaceButton());
        QCOMPARE(f.edit->presses(), 0);
    }

    // A field that turns read-only, disabled or hidden while the keyboard
    // is open takes nothing, whichever way the text comes (QLineEdit::insert
    // itself would take it); a syllable is used up all the same. Writable
    // again, it takes the keys.
    void unwritableFieldTakesNothing_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("read-only") << "read-only";
        QTest::newRow("disabled") << "disabled";
        QTest::newRow("hidden") << "hidden";
    }
    void unwritableFieldTakesNothing()
    {
        QFETCH(QString, state);
        Fixture f;
        f.edit->setText(QStringLiteral("x"));
        const auto writable = [&](bool on) {
            if (state == QLatin1String("read-only"))
                f.edit->setReadOnly(!on);
            else if (state == QLatin1String("disabled"))
                f.edit->setEnabled(on);
            else
                f.edit->setVisible(on);
        };
        writable(false);

        // A syllable committed by Space, by the next Bopomofo key and by a tap.
        f.type(BO_B + BO_A);
        f.click(f.kb.spaceButton());
        QVERIFY(!f.bar().isEmpty());
        f.click(f.kb.spaceButton());
        QVERIFY(f.label().isEmpty());
        QVERIFY(f.bar().isEmpty());
        f.type(BO_B + BO_A);
        f.click(f.kb.spaceButton());
        f.type(BO_B);
        QCOMPARE(f.label(), BO_B);
        f.type(BO_A);
        f.click(f.kb.spaceButton());
        QListWidget* bar = f.kb.candidateList();
        QVERIFY(bar->count() > 1);
        QTest::mouseClick(bar->viewport(), Qt::LeftButton, Qt::NoModifier, bar->visualItemRect(bar->item(1)).center());
        QVERIFY(f.label().isEmpty());
        QVERIFY(f.bar().isEmpty());
        // Space outside a composition, an English letter, a symbol.
        f.click(f.kb.spaceButton());
        f.click(f.kb.languageButton());
        f.click(f.key(11));
        f.click(f.kb.symbolButton());
        f.click(f.key(0));
        QCOMPARE(f.edit->text(), QStringLiteral("x"));
        QCOMPARE(f.edit->presses(), 0);

        writable(true);
        f.click(f.key(0));
        f.click(f.kb.spaceButton());
        QCOMPARE(f.edit->text(), QStringLiteral("x1 "));
    }

    // Every handled press clicks; the caps key on the Bopomofo page does not.
    void clickSounds()
    {
        Fixture f;
        QSignalSpy clicks(SpeakerVoiceSingleton::getInstance(), &SpeakerVoiceSingleton::sigRequested);
        f.type(BO_B + BO_A);
        f.click(f.kb.spaceButton());
        f.click(f.kb.capsButton());
        QCOMPARE(clicks.size(), 3);
        f.click(f.kb.backspaceButton());
        f.click(f.kb.symbolButton());
        f.click(f.kb.capsButton());
        f.click(f.kb.enterButton());
        QCOMPARE(clicks.size(), 7);
        for (const QList<QVariant>& args : clicks) {
            QCOMPARE(args.at(0).toInt(), 5);
            QCOMPARE(args.at(1).toInt(), 0);
        }
    }
};

TQ_TEST_MAIN(TestZhuyin)
#include "tst_zhuyin.moc"
