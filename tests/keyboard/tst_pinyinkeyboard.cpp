// The pinyin dictionary and its candidate bar, on the generated dictionary
// and on small files of the test's own, and the simplified-Chinese keyboard:
// English and Chinese input, caps, the symbol page, the language key, the
// candidate taps and the key clicks.

#include "KeyRecorder.h"
#include "TestSupport.h"

#include "Keyboard/Code/chinesewidget.h"
#include "Keyboard/Code/chnkeyboard.h"
#include "Keyboard/Code/keybutton.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "Util/Language/languagetype.h"
#include "Util/Language/multilanguage.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Tessel::ChineseWidget;
using Tessel::ChnKeyboard;
using Tessel::KeyButton;
using tqtest::KeyRecord;
using tqtest::KeyRecorder;

namespace {

// The name with ":/" is a Qt resource path, so this dictionary is compiled into the test program
// and needs no file on disk. useProgramDictionary() compares it with the bar's current path to see
// whether an earlier test has switched dictionaries.
const QString kResource = QStringLiteral(":/GoogleChineseLib/rawdict_utf16_65105_freq_sort.txt");

// The bytes of the literal must be UTF-8, which means this source file has to be saved as UTF-8
// for the Chinese texts to compare equal.
QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Both ends of the range count. It looks at one UTF-16 unit, so half of a surrogate pair, at
// 0xD800 or above, is refused and a word using one fails the format test.
bool isIdeograph(QChar c)
{
    return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5;
}

// List index and bar row are the same number here, which lets a test look a word up in this list
// and then tap that row. Row 0 is the typed text when the bar was filled through setText().
QStringList entries(const QListWidget* bar)
{
    QStringList out;
    for (int i = 0; i < bar->count(); ++i)
        out << bar->item(i)->text();
    return out;
}

// Dictionary text as the program stores it: UTF-16LE with a mark, LF ends.
QByteArray utf16File(const QString& text)
{
    QByteArray out("\xFF\xFE", 2);
    for (QChar c : text) {
        // Low byte first, whatever the byte order of the machine: 你 is U+4F60 and is stored as 60
        // 4F.
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

// The reading started as the first bar starts it, and waited for: the bars
// built afterwards hold the whole dictionary at once.
bool dictionaryRead()
{
    ChineseWidget::loadDictionaryInBackground();
    // Loaded means that the reading is over, not that words were found: a path with no file behind
    // it also ends up loaded, with an empty dictionary. Callers check the result, so a reading
    // that does not finish in 20 s fails the test.
    return tqtest::waitUntil([] { return ChineseWidget::dictionaryLoaded(); }, 20000);
}

// The generated dictionary, read once for the tests that need it.
bool useProgramDictionary()
{
    // The path and the cache belong to the whole process. When the path is already the resource
    // the cache is kept, so a run of tests on the big dictionary does not parse it again each
    // time.
    if (ChineseWidget::dictionaryPath() != kResource) {
        ChineseWidget::setDictionaryPath(kResource);
        ChineseWidget::resetDictionaryCache();
    }
    return dictionaryRead();
}

bool useDictionaryFile(const QString& path)
{
    // The path is set before the cache is dropped and the reading is started last, so the new
    // reading finds the new path. The reset is unconditional, unlike the one for the program's
    // dictionary.
    ChineseWidget::setDictionaryPath(path);
    ChineseWidget::resetDictionaryCache();
    return dictionaryRead();
}

// A dictionary file that is a pipe: its reader waits until the test lets
// the words through (or 20 s have passed), as a slow start-up would keep it.
class HeldDictionary
{
public:
    // The thread is started in the body and not in the initialiser list, because the mutex, the
    // condition variable and the flag it uses are declared after m_writer and exist only by then.
    // The words are captured by value: the caller passes a temporary that is gone while the thread
    // still needs them.
    HeldDictionary(const QString& path, const QByteArray& words) : m_path(QFile::encodeName(path))
    {
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        if (m_made)
            m_writer = std::thread([this, words] { write(words); });
    }
    ~HeldDictionary()
    {
        if (!m_made)
            return;
        // The order matters: release first, so that the writer does not sit out its 20 s, then
        // give it a reader, then join. Without a reader a writer still blocked in open() would
        // hang the join.
        release();
        // A writer nobody read from yet: a reader of our own lets it finish.
        const int reader = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK);
        // A std::thread destroyed while joinable ends the program, so the join cannot be left out.
        // Our reader stays open until the join is done, since writing to a pipe that has no reader
        // raises SIGPIPE.
        m_writer.join();
        if (reader >= 0)
            ::close(reader);
    }
    bool made() const { return m_made; }
    void release()
    {
        // The flag changes under the mutex, so the writer cannot test it, find it false and then
        // miss the notification before it goes to sleep. Calling this twice does no harm; the
        // destructor does so after a test has released the words itself.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_wake.notify_all();
    }

private:
    void write(const QByteArray& words)
    {
        // Runs on the writer thread. Opening a pipe for writing blocks until somebody opens it for
        // reading, so the wait below starts once the dictionary's reader has arrived, and that
        // reader then finds no data yet.
        const int fd = ::open(m_path.constData(), O_WRONLY);
        if (fd < 0)
            return;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // With the predicate a release that came before the wait returns at once, and a
            // spurious wake-up goes back to sleep. The result is not looked at: after 20 s the
            // words are written anyway.
            m_wake.wait_for(lock, std::chrono::seconds(20), [this] { return m_released; });
        }
        for (qsizetype done = 0; done < words.size();) {
            // A pipe may take fewer bytes than offered, so the loop goes on from what has been
            // written. An error or a zero result ends it, and the reader then gets a shortened
            // text.
            const ssize_t n = ::write(fd, words.constData() + done, size_t(words.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        ::close(fd);
    }

    QByteArray m_path;
    bool m_made = false;
    std::thread m_writer;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_released = false;
};

// A keyboard of the size the instrument gives it, bound to a shown edit.
struct Fixture
{
    // Members are destroyed in reverse order: the keyboard goes first, then the window, which owns
    // the edit as its child. The edit made here therefore still exists while the keyboard is taken
    // down.
    QWidget window;
    KeyRecorder* edit;
    ChnKeyboard kb;
    // With the generated dictionary read, or with whatever the test set up.
    explicit Fixture(bool programDictionary = true)
    {
        if (programDictionary)
            useProgramDictionary();
        // Set for each fixture because the interface language is shared by the whole process and
        // some tests switch it to EN, where the language key does not start Chinese input.
        MultiLanguage::getInstance()->m_curLan = CHN;
        edit = new KeyRecorder(&window);
        edit->setGeometry(10, 10, 400, 60);
        window.setGeometry(0, 0, 800, 150);
        window.show();
        // On the test screen (800 x 600): the bar's kinetic scroller hands a
        // held-back press on to the widget under that screen point.
        kb.setGeometry(0, 200, 800, 400);
        kb.setTargetLineEdit(edit);
        kb.show();
    }

    // The key whose current face has this text (letters, digits, symbols)
    // or, for function keys, this key code.
    KeyButton* key(const QString& value) const
    {
        for (KeyButton* b : kb.findChildren<KeyButton*>()) {
            // The value is what the key types on its current page, not what it shows: the
            // ampersand key has the value "&" and the text "&&". The answer changes with page and
            // caps, so "q" finds nothing while the key stands at "Q".
            if (b->mode().value == value)
                return b;
        }
        return nullptr;
    }
    KeyButton* key(int code) const
    {
        // Finds keys by Qt key code, which also works for keys that have an icon and no text. The
        // result is null when no key has the code on the page now shown.
        for (KeyButton* b : kb.findChildren<KeyButton*>()) {
            if (b->mode().key == code)
                return b;
        }
        return nullptr;
    }
    // The same button carries Key_Q on the letter page and Key_1 on the symbol page, so trying
    // both codes finds it on either page. Tests read its text to see which page and which case are
    // on.
    KeyButton* firstKey() const { return key(Qt::Key_Q) ? key(Qt::Key_Q) : key(Qt::Key_1); }

    // A tap after the previous key's 100 ms are over.
    bool tap(KeyButton* button)
    {
        // A missing key gives false rather than a crash, so the QVERIFY around the call reports it
        // at the test's own line.
        if (!button)
            return false;
        // The wait comes before the click, not after it, so the guard started by this tap may
        // still be active on return. Tests that need it over before a candidate tap wait for it
        // themselves, and tests of the guard itself click without tap().
        if (!tqtest::waitUntil([&] { return !kb.keyGuardActive(); }, 10000))
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    bool tap(const QString& value) { return tap(key(value)); }
    bool tap(int code) { return tap(key(code)); }
    bool type(const QString& letters)
    {
        // Stops at the first letter without a key on the current page. The letters must match the
        // current faces: with caps on, "ni" fails at its first letter because that key stands at
        // "N".
        for (QChar c : letters) {
            if (!tap(QString(c)))
                return false;
        }
        return true;
    }
    bool toChinese()
    {
        // The language key is a toggle, so this must be called in English mode and on the letter
        // page. In Chinese mode it would switch back to English and return false; on the symbol
        // page the key is disabled.
        return tap(Qt::Key_Context1) && kb.chineseMode();
    }
    // Taps the bar's entry at that row.
    void tapCandidate(int row)
    {
        // A failed QVERIFY in this helper returns from the helper and not from the test, which
        // runs on with the failure recorded. The guard is not waited for here.
        ChineseWidget* bar = kb.candidateList();
        QListWidgetItem* item = bar->item(row);
        QVERIFY(item);
        // The row may lie outside the visible part of the bar, so it is scrolled in first.
        // visualItemRect() gives viewport coordinates, which is why the click goes to the viewport
        // and not to the bar.
        bar->scrollToItem(item);
        QTest::mouseClick(bar->viewport(), Qt::LeftButton, Qt::NoModifier, bar->visualItemRect(item).center());
    }
    int row(const QString& text) const
    {
        // Gives -1 when the word is not offered and 0 when it equals the typed text, so callers
        // ask for a row above 0.
        return entries(kb.candidateList()).indexOf(text);
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared, each once per row of its _data
// slot if it has one. The dictionary and the interface language outlive a test, so each test sets
// up the dictionary it needs, directly or through the Fixture, and may not count on what the one
// before it left.
class TestPinyinKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // The dictionary the program carries.
    void resourceFormat();
    void singleSyllableGivesSingleCharacters();
    void wordsFor_data();
    void wordsFor();
    void atMostSixtyWords_data();
    void atMostSixtyWords();
    void noKeyOnlyTheTypedText_data();
    void noKeyOnlyTheTypedText();
    void entryWidths_data();
    void entryWidths();
    void tapHandsOverTheEntry();

    // Small dictionaries.
    void smallDictionaryExactly();
    void secondBarSharesTheDictionary();
    void missingFileNotRetried();
    void openedBeforeTheDictionaryIsRead_data();
    void openedBeforeTheDictionaryIsRead();

    // The keyboard.
    void windowAndNames();
    void keyIconsAndSizes();
    void englishCapsAndSymbols();
    void englishFunctionKeysSendEmptyText();
    void capsIgnored_data();
    void capsIgnored();
    void capsOffWhenChineseStarts();
    void languageKeyOnlyInChineseUi();
    void chinesePinyinAndCandidate();
    void chineseDigitsAndSymbols();
    void spaceAndEnterWithPendingPinyin();
    void englishKeyDropsPendingPinyin();
    void droppedCandidateKeepsPinyin();
    void languageKeyDisabledOnSymbolPage();
    void everyKeyClicks();
    void typesNiHao();

    void cleanupTestCase();
};

void TestPinyinKeyboard::initTestCase()
{
    MultiLanguage::getInstance()->m_curLan = CHN;
}

void TestPinyinKeyboard::cleanupTestCase()
{
    // The small-dictionary tests leave the path on files in temporary directories that are gone by
    // now. After a full run the keyboard tests have already switched back and this changes
    // nothing; it matters when only some tests are run.
    useProgramDictionary();
}

void TestPinyinKeyboard::resourceFormat()
{
    QFile file(kResource);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray raw = file.readAll();
    QVERIFY(raw.startsWith("\xFF\xFE"));
    // The two mark bytes are skipped and the rest is counted in 16-bit units. Without a mark
    // fromUtf16() takes the units in the machine's own byte order, which fits this little-endian
    // file on a little-endian host.
    const QString text = QString::fromUtf16(reinterpret_cast<const ushort*>(raw.constData() + 2), (raw.size() - 2) / 2);
    QVERIFY(!text.contains(QLatin1Char('\r')));
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(lines.size() > 60000);
    int lastLength = 1;
    QChar lastLetter = QLatin1Char('a');
    for (const QString& line : lines) {
        // Empty parts are kept on purpose: a doubled blank gives an empty field, and the field
        // count below then no longer fits. The program's own file is held to a stricter form than
        // the reader needs.
        const QStringList f = line.split(QLatin1Char(' '));
        QVERIFY2(f.size() >= 4, qPrintable(line));
        const QString word = f.at(0);
        QVERIFY2(word.size() >= 1 && word.size() <= 4, qPrintable(line));
        QVERIFY2(std::all_of(word.begin(), word.end(), isIdeograph), qPrintable(line));
        // Three fields come before the syllables, and there is one syllable per character. A line
        // such as "你好 7.25 0 ni hao" has 5 fields, and 5 - 3 = 2 matches the two characters.
        QCOMPARE(f.size() - 3, word.size());
        bool ok = false;
        f.at(1).toDouble(&ok);
        QVERIFY2(ok && f.at(1).contains(QLatin1Char('.')), qPrintable(line));
        QCOMPARE(f.at(2), QStringLiteral("0"));
        // Runs by length, and within a run by first letter.
        QVERIFY2(word.size() >= lastLength, qPrintable(line));
        const QChar letter = f.at(3).at(0);
        // The letters start again at a with each longer word length, so a one-character word under
        // z may be followed by a two-character word under a. Starting from a also rejects a first
        // letter that sorts before it, such as a capital.
        if (word.size() > lastLength)
            lastLetter = QLatin1Char('a');
        QVERIFY2(letter >= lastLetter, qPrintable(line));
        lastLength = word.size();
        lastLetter = letter;
    }
    QVERIFY(QFile::exists(QStringLiteral(":/GoogleChineseLib/NOTICE")));
}

void TestPinyinKeyboard::singleSyllableGivesSingleCharacters()
{
    QVERIFY(useProgramDictionary());
    ChineseWidget bar;
    bar.setText(QStringLiteral("ni"));
    const QStringList got = entries(&bar);
    // The typed text plus the limit of sixty words.
    QCOMPARE(got.size(), 61);
    QCOMPARE(got.first(), QStringLiteral("ni"));
    for (int i = 1; i < got.size(); ++i) {
        QCOMPARE(got.at(i).size(), 1);
        QVERIFY(isIdeograph(got.at(i).at(0)));
    }
    // The most used come first.
    QCOMPARE(got.at(1), u("你"));
    // 年 is nian and 您 is nin: they are offered because the typed text need only be the start of a
    // spelling.
    QVERIFY(got.contains(u("年")));
    QVERIFY(got.contains(u("您")));
}

void TestPinyinKeyboard::wordsFor_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("offered");
    // The initials are the first letter of each syllable, not the whole initial sound: 中国 is zhong
    // guo and is found under zg, not under zhg.
    QTest::newRow("zg initials") << "zg" << QStringList{ u("这个"), u("中国") };
    QTest::newRow("nh initials") << "nh" << QStringList{ u("你好") };
    QTest::newRow("nihao full") << "nihao" << QStringList{ u("你好") };
    QTest::newRow("zhongguo full") << "zhongguo" << QStringList{ u("中国") };
}

void TestPinyinKeyboard::wordsFor()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, offered);
    QVERIFY(useProgramDictionary());
    ChineseWidget bar;
    bar.setText(typed);
    const QStringList got = entries(&bar);
    QCOMPARE(got.first(), typed);
    for (const QString& word : offered)
        QVERIFY2(got.contains(word), qPrintable(word));
}

void TestPinyinKeyboard::atMostSixtyWords_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("z") << "z";
    QTest::newRow("s") << "s";
    QTest::newRow("zh") << "zh";
    QTest::newRow("a") << "a";
}

void TestPinyinKeyboard::atMostSixtyWords()
{
    QFETCH(QString, typed);
    QVERIFY(useProgramDictionary());
    ChineseWidget bar;
    bar.setText(typed);
    // Exactly 61 shows that the limit was both reached and kept, so a row added to the data needs
    // an input with at least sixty matches.
    QCOMPARE(bar.count(), 61);
    // Refilling replaces, it does not add.
    bar.setText(typed);
    QCOMPARE(bar.count(), 61);
}

void TestPinyinKeyboard::noKeyOnlyTheTypedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << "";
    QTest::newRow("digit") << "1";
    QTest::newRow("upper case") << "N";
    QTest::newRow("symbol") << "?";
    // This row takes another way than the capital, the digit and the symbol: words are grouped by
    // first letter and the group n exists, but no spelling in it starts with ni1.
    QTest::newRow("no such pinyin") << "ni1";
    QTest::newRow("no word under i") << "i";
}

void TestPinyinKeyboard::noKeyOnlyTheTypedText()
{
    QFETCH(QString, typed);
    QVERIFY(useProgramDictionary());
    ChineseWidget bar;
    // The bar is filled first, so words left over from an earlier text would show up in the
    // comparison. The empty row expects one entry with empty text, not an empty bar.
    bar.setText(QStringLiteral("ni"));
    bar.setText(typed);
    QCOMPARE(entries(&bar), QStringList{ typed });
}

void TestPinyinKeyboard::entryWidths_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    // The widths follow from the first character. Text that starts with an ideograph takes 18 plus
    // 27 per character, so 你好 is 18 + 54 = 72; other text takes 18 plus 18 per character, so "ni"
    // is 18 + 36 = 54. The mixed "1中" starts with a digit and is 54 as well.
    QTest::newRow("ni") << "ni" << 54;
    QTest::newRow("empty") << "" << 18;
    QTest::newRow("one letter") << "z" << 36;
    QTest::newRow("one character") << u("中") << 45;
    QTest::newRow("two characters") << u("你好") << 72;
    QTest::newRow("four characters") << u("自知之明") << 126;
    QTest::newRow("digit first") << u("1中") << 54;
}

void TestPinyinKeyboard::entryWidths()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QVERIFY(useProgramDictionary());
    ChineseWidget bar;
    bar.addOneItem(text);
    QCOMPARE(bar.count(), 1);
    QCOMPARE(bar.item(0)->sizeHint(), QSize(width, 50));
    QCOMPARE(bar.item(0)->font().pointSize(), 18);
}

void TestPinyinKeyboard::tapHandsOverTheEntry()
{
    QVERIFY(useProgramDictionary());
    ChineseWidget bar;
    bar.resize(780, 60);
    bar.show();
    bar.setText(QStringLiteral("nihao"));
    const int row = entries(&bar).indexOf(u("你好"));
    // Fails both for a missing word, which gives -1, and for row 0, the typed text.
    QVERIFY(row > 0);
    QSignalSpy taps(&bar, &ChineseWidget::pressedChanged);
    QSignalSpy clicks(SpeakerVoiceSingleton::getInstance(), &SpeakerVoiceSingleton::sigRequested);
    bar.scrollToItem(bar.item(row));
    QTest::mouseClick(bar.viewport(), Qt::LeftButton, Qt::NoModifier, bar.visualItemRect(bar.item(row)).center());
    QCOMPARE(taps.count(), 1);
    QCOMPARE(taps.at(0).at(0).toInt(), -1);
    QCOMPARE(taps.at(0).at(1).toString(), u("你好"));
    // After a tap the bar looks as it does after setText() with an empty string: one entry without
    // text.
    QCOMPARE(entries(&bar), QStringList{ QString() });
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0), (QList<QVariant>{ 5, 0 }));

    // The empty entry left behind hands over the empty text.
    QTest::mouseClick(bar.viewport(), Qt::LeftButton, Qt::NoModifier, bar.visualItemRect(bar.item(0)).center());
    QCOMPARE(taps.count(), 2);
    QCOMPARE(taps.at(1).at(1).toString(), QString());
}

void TestPinyinKeyboard::smallDictionaryExactly()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dict.txt"));
    // The lines cover the reader's cases: a blank line and a word without pinyin (坏) are skipped,
    // a third field other than 0 (你) does not matter, extra blanks and tabs (你们) are tolerated,
    // and the last line needs no line end.
    const QString text = u("啊 10.5 0 a\n"
                           "阿姨 3.0 0 a yi\n"
                           "\n"
                           "你 9.0 1 ni\n"
                           "坏 8.0 0\n"
                           "你好 7.25 0 ni hao\n"
                           "  你们\t 6.0  0   ni  men  \n"
                           "你好吗 5.0 0 ni hao ma");
    QVERIFY(tqtest::writeFile(path, utf16File(text)));
    QVERIFY(useDictionaryFile(path));
    ChineseWidget bar;
    const ChineseWidget::Dictionary& d = bar.dictionary();
    QCOMPARE(d.keys(), (QStringList{ QStringLiteral("a"), QStringLiteral("n") }));
    using Pairs = QList<QPair<QString, QString>>;
    // A word of one syllable is stored under one spelling, a longer one under two, the initials
    // and then the full pinyin: 阿姨 gives ay and ayi. The order of the pairs is the order of the
    // file, and the bar offers words in that order.
    QCOMPARE(d.value(QStringLiteral("a")),
             (Pairs{ { "a", u("啊") }, { "ay", u("阿姨") }, { "ayi", u("阿姨") } }));
    QCOMPARE(d.value(QStringLiteral("n")),
             (Pairs{ { "ni", u("你") },
                     { "nh", u("你好") }, { "nihao", u("你好") },
                     { "nm", u("你们") }, { "nimen", u("你们") },
                     { "nhm", u("你好吗") }, { "nihaoma", u("你好吗") } }));

    // Initials and full pinyin both match: the word is offered twice.
    bar.setText(QStringLiteral("n"));
    QCOMPARE(entries(&bar), (QStringList{ "n", u("你"), u("你好"), u("你好"), u("你们"), u("你们"), u("你好吗"), u("你好吗") }));
    // Here each word matches once: nh starts the initials nh and nhm, but not nihao or nihaoma.
    bar.setText(QStringLiteral("nh"));
    QCOMPARE(entries(&bar), (QStringList{ "nh", u("你好"), u("你好吗") }));
    bar.setText(QStringLiteral("nihao"));
    QCOMPARE(entries(&bar), (QStringList{ "nihao", u("你好"), u("你好吗") }));
    // Matching is on the start, case-sensitive.
    bar.setText(QStringLiteral("hao"));
    QCOMPARE(entries(&bar), QStringList{ "hao" });
    bar.setText(QStringLiteral("nI"));
    QCOMPARE(entries(&bar), QStringList{ "nI" });
}

void TestPinyinKeyboard::secondBarSharesTheDictionary()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dict.txt"));
    QVERIFY(tqtest::writeFile(path, utf16File(u("你 9.0 0 ni\n"))));
    QVERIFY(useDictionaryFile(path));
    ChineseWidget first;
    // Another word list in its place: a second bar does not read it.
    QVERIFY(tqtest::writeFile(path, utf16File(u("好 9.0 0 hao\n"))));
    ChineseWidget second;
    second.setText(QStringLiteral("ni"));
    QCOMPARE(entries(&second), (QStringList{ "ni", u("你") }));
    // With the file gone, a bar that read for itself would have no words at all, so equal contents
    // show that the third bar uses what is already in memory.
    QVERIFY(QFile::remove(path));
    ChineseWidget third;
    QCOMPARE(third.dictionary(), first.dictionary());
}

void TestPinyinKeyboard::missingFileNotRetried()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("absent.txt"));
    // The reading of an absent file must also come to an end and count as loaded; otherwise this
    // would wait out its 20 s and fail.
    QVERIFY(useDictionaryFile(path));
    ChineseWidget first;
    first.setText(QStringLiteral("ni"));
    QCOMPARE(entries(&first), QStringList{ "ni" });
    QVERIFY(first.dictionary().isEmpty());

    // The file appears later: the process keeps what it had.
    QVERIFY(tqtest::writeFile(path, utf16File(u("你 9.0 0 ni\n"))));
    // No resetDictionaryCache() comes between the two bars, so the empty result stands even though
    // the path now leads to a proper file.
    ChineseWidget second;
    second.setText(QStringLiteral("ni"));
    QCOMPARE(entries(&second), QStringList{ "ni" });
}

// A keyboard opened while the dictionary is still being read works at once:
// English keys type, a typed pinyin is offered as itself. The words come
// when the reading is done, for the pinyin then pending; a pinyin dropped
// meanwhile (the keyboard bound to another field) gets none.
void TestPinyinKeyboard::openedBeforeTheDictionaryIsRead_data()
{
    QTest::addColumn<bool>("dropped");
    QTest::newRow("pinyin pending") << false;
    QTest::newRow("pinyin dropped") << true;
}

void TestPinyinKeyboard::openedBeforeTheDictionaryIsRead()
{
    QFETCH(bool, dropped);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("held.txt"));
    // Declared after the directory and before the keyboard: on the way out the keyboard goes
    // first, then the writer is joined, and the directory holding the pipe is removed last.
    HeldDictionary held(path, utf16File(u("你 9.0 0 ni\n年 8.0 0 nian\n好 7.0 0 hao\n")));
    QVERIFY(held.made());
    ChineseWidget::setDictionaryPath(path);
    ChineseWidget::resetDictionaryCache();

    // Without the program's dictionary, which would replace the path and wait for a full reading.
    // Nothing in this test starts the reading by hand; the keyboard's own bar has to do it.
    Fixture f(false);
    QVERIFY(f.kb.isVisible());
    QVERIFY(!ChineseWidget::dictionaryLoaded());
    QVERIFY(f.tap(QStringLiteral("q")));
    QCOMPARE(f.edit->text(), QStringLiteral("q"));
    QVERIFY(f.toChinese());
    QVERIFY(f.type(QStringLiteral("ni")));
    QCOMPARE(entries(f.kb.candidateList()), QStringList{ "ni" });
    // Declared after the fixture, so it is destroyed earlier and leaves the window's list of
    // children before the window deletes what is in it.
    KeyRecorder other(&f.window);
    other.setGeometry(10, 80, 400, 60);
    other.show();
    if (dropped) {
        f.kb.setTargetLineEdit(&other);
        QVERIFY(f.kb.pinyinBuffer().isEmpty());
    }
    // Confirms that the pipe still holds the words back, so whatever the bar offers from here on
    // comes from the release below.
    QVERIFY(!ChineseWidget::dictionaryLoaded());

    held.release();
    QVERIFY(tqtest::waitUntil([] { return ChineseWidget::dictionaryLoaded(); }, 20000));
    if (dropped) {
        // The end of the reading must not bring back the dropped pinyin: the bar keeps its one
        // empty entry until something is typed again.
        QCOMPARE(entries(f.kb.candidateList()), QStringList{ QString() });
        QVERIFY(f.type(QStringLiteral("ni")));
    }
    // 年 is offered because nian starts with ni; 好 is not. Row 1, tapped below, is therefore 你.
    QCOMPARE(entries(f.kb.candidateList()), (QStringList{ "ni", u("你"), u("年") }));
    QVERIFY(tqtest::waitUntil([&] { return !f.kb.keyGuardActive(); }, 10000));
    f.tapCandidate(1);
    if (dropped) {
        QCOMPARE(other.text(), u("你"));
        QCOMPARE(f.edit->text(), QStringLiteral("q"));
    } else {
        QCOMPARE(f.edit->text(), u("q你"));
    }

    // Read once: a keyboard built now has the words at once.
    ChnKeyboard second;
    second.candidateList()->setText(QStringLiteral("ha"));
    QCOMPARE(entries(second.candidateList()), (QStringList{ "ha", u("好") }));
}

void TestPinyinKeyboard::windowAndNames()
{
    Fixture f;
    const Qt::WindowFlags flags = f.kb.windowFlags();
    // Qt::Tool is made of several bits that other window types share, so the type is masked out
    // and compared whole instead of tested as a flag.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    // The keyboard and its keys must not take the focus, or tapping a key would take it away from
    // the line edit being typed into.
    QVERIFY(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(f.kb.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(f.kb.focusPolicy(), Qt::NoFocus);
    QCOMPARE(f.kb.objectName(), QStringLiteral("ChnKeyBoard"));
    QCOMPARE(f.kb.candidateList()->objectName(), QStringLiteral("Keyboard_chineseBar"));
    QCOMPARE(f.kb.candidateList()->parentWidget(), static_cast<QWidget*>(&f.kb));
    QCOMPARE(f.kb.findChildren<KeyButton*>().size(), 33);
    for (KeyButton* b : f.kb.findChildren<KeyButton*>())
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    QVERIFY(f.kb.lettersPage());
    QVERIFY(!f.kb.chineseMode());
    QVERIFY(!f.kb.capsLock());
    QVERIFY(f.kb.pinyinBuffer().isEmpty());
    QCOMPARE(f.key(Qt::Key_Context1)->text(), QStringLiteral("En"));
    QCOMPARE(f.key(Qt::Key_Mode_switch)->text(), QStringLiteral("?123"));
}

void TestPinyinKeyboard::keyIconsAndSizes()
{
    const QStringList names{ "enter", "space", "backspace", "caplock", "back", "more" };
    for (const QString& name : names) {
        const QImage image(QStringLiteral(":/Image/%1.png").arg(name));
        QVERIFY2(!image.isNull(), qPrintable(name));
        QVERIFY2(image.pixelColor(image.width() / 2, image.height() / 2).alpha() >= 0, qPrintable(name));
    }

    Fixture f;
    QCOMPARE(f.kb.size(), QSize(800, 400));
    for (KeyButton* b : f.kb.findChildren<KeyButton*>())
        QCOMPARE(b->iconSize(), QSize(48, 53));
    for (int code : { int(Qt::Key_Enter), int(Qt::Key_Space), int(Qt::Key_Backspace), int(Qt::Key_CapsLock) }) {
        QVERIFY(f.key(code));
        QVERIFY2(!f.key(code)->icon().isNull(), qPrintable(QString::number(code, 16)));
        QCOMPARE(f.key(code)->text(), QString());
    }
    QVERIFY(f.key(QStringLiteral("q"))->icon().isNull());

    // Resizing again keeps one switch per key.
    f.kb.resize(700, 350);
    f.kb.resize(800, 400);
    // If a resize connected the key a second time, one tap would switch caps on and off again, and
    // the check below would find it off.
    QVERIFY(f.tap(Qt::Key_CapsLock));
    QVERIFY(f.kb.capsLock());
}

void TestPinyinKeyboard::englishCapsAndSymbols()
{
    Fixture f;
    QVERIFY(f.tap(QStringLiteral("q")));
    QCOMPARE(f.edit->text(), QStringLiteral("q"));
    QVERIFY(f.tap(Qt::Key_CapsLock));
    QVERIFY(f.kb.capsLock());
    QCOMPARE(f.firstKey()->text(), QStringLiteral("Q"));
    QVERIFY(f.tap(QStringLiteral("Q")));
    QCOMPARE(f.edit->text(), QStringLiteral("qQ"));
    QVERIFY(f.tap(Qt::Key_Mode_switch));
    QVERIFY(!f.kb.lettersPage());
    QCOMPARE(f.firstKey()->text(), QStringLiteral("1"));
    QVERIFY(f.tap(f.firstKey()));
    QCOMPARE(f.edit->text(), QStringLiteral("qQ1"));
    // In a Qt button text a single & marks a shortcut, so it is doubled to be shown. The key's
    // value stays a single &, which is what the edit receives.
    QCOMPARE(f.key(QStringLiteral("&"))->text(), QStringLiteral("&&"));
    QVERIFY(f.tap(QStringLiteral("&")));
    QCOMPARE(f.edit->text(), QStringLiteral("qQ1&"));
    QVERIFY(f.tap(Qt::Key_Mode_switch));
    QVERIFY(f.kb.lettersPage());
    // Caps is still on.
    QCOMPARE(f.firstKey()->text(), QStringLiteral("Q"));
    QVERIFY(f.tap(QStringLiteral("+")));
    QCOMPARE(f.edit->text(), QStringLiteral("qQ1&+"));
    QVERIFY(f.tap(Qt::Key_Backspace));
    QCOMPARE(f.edit->text(), QStringLiteral("qQ1&"));
    QVERIFY(f.tap(Qt::Key_Space));
    QCOMPARE(f.edit->text(), QStringLiteral("qQ1& "));
    QVERIFY(f.tap(Qt::Key_Enter));
    QTRY_VERIFY_WITH_TIMEOUT(!f.kb.isVisible(), 10000);
    // Enter does not unbind.
    QCOMPARE(f.kb.targetLineEdit(), static_cast<QLineEdit*>(f.edit));
}

void TestPinyinKeyboard::englishFunctionKeysSendEmptyText()
{
    Fixture f;
    // The page key comes twice so that the letter page is back before the caps and language keys
    // are tapped; on the symbol page the language key is disabled.
    for (int code : { int(Qt::Key_Mode_switch), int(Qt::Key_Mode_switch), int(Qt::Key_CapsLock), int(Qt::Key_Context1) }) {
        f.edit->records.clear();
        // In an English interface the language key does not change the mode, yet it still has to
        // send its two records like the others.
        if (code == Qt::Key_Context1)
            MultiLanguage::getInstance()->m_curLan = EN;
        QVERIFY(f.tap(code));
        QCOMPARE(f.edit->records.size(), 2);
        for (const KeyRecord& r : f.edit->records) {
            QCOMPARE(r.key, code);
            QCOMPARE(r.text, QString());
        }
    }
    MultiLanguage::getInstance()->m_curLan = CHN;
    QCOMPARE(f.edit->text(), QString());
    // They pass the bounce guard like any key: a letter right after the
    // caps key is dropped.
    QVERIFY(f.tap(Qt::Key_CapsLock));
    QTest::mouseClick(f.key(QStringLiteral("q")), Qt::LeftButton);
    QCOMPARE(f.edit->text(), QString());
    QVERIFY(f.tap(QStringLiteral("q")));
    QCOMPARE(f.edit->text(), QStringLiteral("q"));
}

void TestPinyinKeyboard::capsIgnored_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::newRow("Chinese mode") << true;
    QTest::newRow("symbol page") << false;
}

void TestPinyinKeyboard::capsIgnored()
{
    QFETCH(bool, chinese);
    Fixture f;
    if (chinese)
        QVERIFY(f.toChinese());
    else
        QVERIFY(f.tap(Qt::Key_Mode_switch));
    const QString before = f.firstKey()->text();
    QVERIFY(f.tap(Qt::Key_CapsLock));
    QVERIFY(!f.kb.capsLock());
    QCOMPARE(f.firstKey()->text(), before);
    if (!chinese) {
        // Back on the letter page the first key must be lower case: a caps tap on the symbol page
        // is not remembered for later either.
        QVERIFY(f.tap(Qt::Key_Mode_switch));
        QCOMPARE(f.firstKey()->text(), QStringLiteral("q"));
    }
}

void TestPinyinKeyboard::capsOffWhenChineseStarts()
{
    Fixture f;
    QVERIFY(f.tap(Qt::Key_CapsLock));
    QCOMPARE(f.firstKey()->text(), QStringLiteral("Q"));
    QVERIFY(f.toChinese());
    QVERIFY(!f.kb.capsLock());
    QCOMPARE(f.firstKey()->text(), QStringLiteral("q"));
    // A second key is checked so that a change of case which reaches just the first one does not
    // pass.
    QCOMPARE(f.key(QStringLiteral("m"))->text(), QStringLiteral("m"));
    QCOMPARE(f.key(Qt::Key_Context1)->text(), u("中"));
    // Back to English: lower case, "En".
    QVERIFY(f.tap(Qt::Key_Context1));
    QVERIFY(!f.kb.chineseMode());
    QCOMPARE(f.key(Qt::Key_Context1)->text(), QStringLiteral("En"));
    QCOMPARE(f.firstKey()->text(), QStringLiteral("q"));
}

void TestPinyinKeyboard::languageKeyOnlyInChineseUi()
{
    Fixture f;
    MultiLanguage::getInstance()->m_curLan = EN;
    QVERIFY(f.tap(Qt::Key_Context1));
    // Put back before the checks, because a failed check leaves the function at once and would
    // keep the language at EN.
    MultiLanguage::getInstance()->m_curLan = CHN;
    QVERIFY(!f.kb.chineseMode());
    QCOMPARE(f.key(Qt::Key_Context1)->text(), QStringLiteral("En"));
}

void TestPinyinKeyboard::chinesePinyinAndCandidate()
{
    Fixture f;
    QVERIFY(f.toChinese());
    // Forgets what the language key may have sent, so any record found later comes from the pinyin
    // keys or from Backspace.
    f.edit->records.clear();
    QVERIFY(f.type(QStringLiteral("ni")));
    QCOMPARE(f.kb.pinyinBuffer(), QStringLiteral("ni"));
    // Pinyin stays in the keyboard.
    QVERIFY(f.edit->records.isEmpty());
    QStringList bar = entries(f.kb.candidateList());
    QCOMPARE(bar.size(), 61);
    QCOMPARE(bar.first(), QStringLiteral("ni"));
    QCOMPARE(bar.at(1), u("你"));

    QVERIFY(f.tap(Qt::Key_Backspace));
    QCOMPARE(f.kb.pinyinBuffer(), QStringLiteral("n"));
    QCOMPARE(entries(f.kb.candidateList()).first(), QStringLiteral("n"));
    QVERIFY(f.edit->records.isEmpty());

    QVERIFY(f.type(QStringLiteral("i")));
    f.tapCandidate(1);
    QCOMPARE(f.edit->text(), u("你"));
    QVERIFY(f.kb.pinyinBuffer().isEmpty());
    QCOMPARE(entries(f.kb.candidateList()), QStringList{ QString() });

    // The first entry is the typed pinyin itself.
    QVERIFY(f.tap(QStringLiteral("a")));
    QVERIFY(tqtest::waitUntil([&] { return !f.kb.keyGuardActive(); }, 10000));
    f.tapCandidate(0);
    QCOMPARE(f.edit->text(), u("你a"));
    QVERIFY(f.kb.pinyinBuffer().isEmpty());

    // Backspace with nothing pending edits the line edit.
    QVERIFY(f.tap(Qt::Key_Backspace));
    QCOMPARE(f.edit->text(), u("你"));
}

void TestPinyinKeyboard::chineseDigitsAndSymbols()
{
    Fixture f;
    QVERIFY(f.toChinese());
    QVERIFY(f.tap(Qt::Key_Mode_switch));
    // With no pinyin pending a digit goes straight to the edit, even in Chinese mode. Further
    // down, with ni pending, the same key extends the pinyin to ni1 and the edit stays as it was.
    QVERIFY(f.tap(QStringLiteral("1")));
    QCOMPARE(f.edit->text(), QStringLiteral("1"));
    QVERIFY(f.kb.pinyinBuffer().isEmpty());
    QVERIFY(f.tap(Qt::Key_Mode_switch));

    QVERIFY(f.type(QStringLiteral("ni")));
    QVERIFY(f.tap(Qt::Key_Mode_switch));
    QCOMPARE(f.kb.pinyinBuffer(), QStringLiteral("ni"));
    QVERIFY(f.tap(QStringLiteral("1")));
    QCOMPARE(f.kb.pinyinBuffer(), QStringLiteral("ni1"));
    QCOMPARE(entries(f.kb.candidateList()), QStringList{ "ni1" });
    QCOMPARE(f.edit->text(), QStringLiteral("1"));
}

void TestPinyinKeyboard::spaceAndEnterWithPendingPinyin()
{
    Fixture f;
    QVERIFY(f.toChinese());
    QVERIFY(f.type(QStringLiteral("ni")));
    QVERIFY(f.tap(Qt::Key_Space));
    QCOMPARE(f.kb.pinyinBuffer(), QStringLiteral("ni "));
    QVERIFY(f.tap(Qt::Key_Enter));
    // Enter hides the keyboard without handing over the pinyin. Hiding also resets nothing: after
    // the next show the pinyin with its blank, the Chinese mode and the target are as before.
    QVERIFY(!f.kb.isVisible());
    QCOMPARE(f.edit->text(), QString());
    f.kb.show();
    QCOMPARE(f.kb.pinyinBuffer(), QStringLiteral("ni "));
    QVERIFY(f.kb.chineseMode());
    QCOMPARE(f.kb.targetLineEdit(), static_cast<QLineEdit*>(f.edit));
}

void TestPinyinKeyboard::englishKeyDropsPendingPinyin()
{
    Fixture f;
    QVERIFY(f.toChinese());
    QVERIFY(f.type(QStringLiteral("ni")));
    // The language key leaves the pinyin as it is.
    QVERIFY(f.tap(Qt::Key_Context1));
    QVERIFY(!f.kb.chineseMode());
    QCOMPARE(f.kb.pinyinBuffer(), QStringLiteral("ni"));
    // An English letter typed over pending pinyin drops the pinyin and does not send it. The n
    // typed later therefore starts afresh and gives n, not nin.
    QVERIFY(f.tap(QStringLiteral("a")));
    QCOMPARE(f.edit->text(), QStringLiteral("a"));
    QVERIFY(f.kb.pinyinBuffer().isEmpty());
    QVERIFY(f.toChinese());
    QVERIFY(f.type(QStringLiteral("n")));
    QCOMPARE(f.kb.pinyinBuffer(), QStringLiteral("n"));
}

void TestPinyinKeyboard::droppedCandidateKeepsPinyin()
{
    Fixture f;
    QVERIFY(f.toChinese());
    QVERIFY(f.type(QStringLiteral("ni")));
    QVERIFY(tqtest::waitUntil([&] { return !f.kb.keyGuardActive(); }, 10000));
    // No return to the event loop between the taps: the second comes
    // before the first one's 100 ms are over.
    f.tapCandidate(1);
    QCOMPARE(f.edit->text(), u("你"));
    // The letters are clicked directly because tap() would wait until the guard is over. In
    // Chinese mode they are expected to reach the pinyin all the same.
    QTest::mouseClick(f.key(QStringLiteral("n")), Qt::LeftButton);
    QTest::mouseClick(f.key(QStringLiteral("i")), Qt::LeftButton);
    QCOMPARE(f.kb.pinyinBuffer(), QStringLiteral("ni"));
    QVERIFY(f.kb.keyGuardActive());
    // The tap inside the guard is dropped as a whole: no text goes to the edit, and the pinyin is
    // not cleared as an accepted tap would clear it.
    f.tapCandidate(1);
    QCOMPARE(f.edit->text(), u("你"));
    QCOMPARE(f.kb.pinyinBuffer(), QStringLiteral("ni"));
    // Its words are still on offer, and the next tap goes through.
    QCOMPARE(entries(f.kb.candidateList()).first(), QStringLiteral("ni"));
    QCOMPARE(f.kb.candidateList()->count(), 61);
    f.tapCandidate(1);
    QCOMPARE(f.edit->text(), u("你你"));
    QVERIFY(f.kb.pinyinBuffer().isEmpty());
}

void TestPinyinKeyboard::languageKeyDisabledOnSymbolPage()
{
    Fixture f;
    // The pointer can be kept across the page changes because switching pages changes the faces of
    // the keys and not the buttons.
    KeyButton* language = f.key(Qt::Key_Context1);
    QVERIFY(language->isEnabled());
    QVERIFY(f.tap(Qt::Key_Mode_switch));
    QVERIFY(!language->isEnabled());
    QVERIFY(!f.kb.lettersPage());
    QVERIFY(f.tap(Qt::Key_Mode_switch));
    QVERIFY(language->isEnabled());
    QCOMPARE(language->text(), QStringLiteral("En"));
}

void TestPinyinKeyboard::everyKeyClicks()
{
    Fixture f;
    QSignalSpy clicks(SpeakerVoiceSingleton::getInstance(), &SpeakerVoiceSingleton::sigRequested);
    QVERIFY(f.tap(QStringLiteral("q")));
    QVERIFY(f.tap(Qt::Key_CapsLock));
    QVERIFY(f.tap(Qt::Key_Mode_switch));
    QVERIFY(f.tap(Qt::Key_Mode_switch));
    QVERIFY(f.toChinese());
    QVERIFY(f.type(QStringLiteral("ni")));
    QVERIFY(f.tap(Qt::Key_Backspace));
    QVERIFY(f.tap(Qt::Key_Space));
    // One request per tap: q, caps, the page key twice, the language key, n, i, Backspace and
    // Space make nine. Letters that go to the pinyin click like those that go to the edit.
    QCOMPARE(clicks.count(), 9);
    QCOMPARE(f.kb.pinyinBuffer(), QStringLiteral("n "));
    f.tapCandidate(0);
    QCOMPARE(clicks.count(), 10);
    for (const QList<QVariant>& c : clicks)
        QCOMPARE(c, (QList<QVariant>{ 5, 0 }));
}

void TestPinyinKeyboard::typesNiHao()
{
    Fixture f;
    QVERIFY(f.toChinese());
    QVERIFY(f.type(QStringLiteral("nihao")));
    // The row is looked up and not fixed, because the place of the word depends on the contents of
    // the dictionary.
    const int row = f.row(u("你好"));
    QVERIFY(row > 0);
    f.tapCandidate(row);
    QCOMPARE(f.edit->text(), u("你好"));
    QVERIFY(f.kb.pinyinBuffer().isEmpty());
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output
// has to be included here, after the class.
TQ_TEST_MAIN(TestPinyinKeyboard)
#include "tst_pinyinkeyboard.moc"
