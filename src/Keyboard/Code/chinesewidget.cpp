/*
 * Offers dictionary words for typed pinyin and reports the one that is tapped. The first bar
 * starts a read on the thread pool; when it ends, the watcher's own handler fills the process-wide
 * cache and the waiting bars then copy it and refill. setText looks up the list for the first
 * letter and keeps the entries that start with the whole text. A tap emits pressedChanged and then
 * empties the bar, unless the receiver has refilled it meanwhile.
 */
#include "Keyboard/Code/chinesewidget.h"

#include "SingletonThreads/sound/speakervoicesingleton.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QFont>
#include <QFutureWatcher>
#include <QScroller>
#include <QStringView>
#include <QTextCodec>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace Tessel {

namespace {

const QString kDefaultDictionary = QStringLiteral(":/GoogleChineseLib/rawdict_utf16_65105_freq_sort.txt");

const QString kBarSheet = QStringLiteral(
    "QListWidget { outline: none; border:1px solid #00000000; color: black; }"
    "        "
    "QListWidget::Item { width: 50px; height: 50px; }"
    "        "
    "QListWidget::Item:hover { background: #BE3731; color: white; }"
    "        "
    "QListWidget::item:selected { background: #BE3731; color: black; }"
    "        "
    "QListWidget::item:selected:!active { background: #00000000; color: black; }");

// The typed text and at most this many words.
constexpr int kMaxWords = 60;

// Read once per process; every bar holds a shared copy. Written only on the
// GUI thread, when the reading in the background is over.
ChineseWidget::Dictionary g_chineseDataCache;
bool g_chineseDataLoaded = false;
QString g_dictionaryPath = kDefaultDictionary;
// The reading under way, null when none runs.
QFutureWatcher<ChineseWidget::Dictionary>* g_loading = nullptr;

// Used only to choose the item width: characters in this range are drawn wider than Latin letters.
bool isCjkIdeograph(QChar c)
{
    return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5;
}

// The fields of one line, split at runs of white space.
int splitFields(QStringView line, QStringView* fields, int maxFields)
{
    int n = 0;
    int i = 0;
    const int size = line.size();
    while (i < size && n < maxFields) {
        while (i < size && line.at(i).isSpace())
            ++i;
        // Without this check, white space at the end of a line would produce an empty field, and
        // readDictionary takes the first character of each syllable field. A carriage return
        // counts as white space too, so both line-end styles work.
        if (i >= size)
            break;
        const int start = i;
        while (i < size && !line.at(i).isSpace())
            ++i;
        fields[n++] = line.mid(start, i - start);
    }
    return n;
}

} // namespace

ChineseWidget::ChineseWidget(QWidget* parent) : QListWidget(parent)
{
    if (g_chineseDataLoaded) {
        m_dictionary = g_chineseDataCache;
    } else {
        loadDictionaryInBackground();
        // g_loading cannot be null here, since the call above either found a reading under way or
        // started one. The watcher reports through the event loop, so a reading that ends before
        // this connect is still announced to this bar.
        connect(g_loading, &QFutureWatcherBase::finished, this, &ChineseWidget::takeLoadedDictionary);
    }

    setFocusPolicy(Qt::NoFocus);
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Dragging with the left button scrolls the row, which has no scroll bars to pull.
    QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);
    setStyleSheet(kBarSheet);
    connect(this, &QListWidget::itemClicked, this, &ChineseWidget::onItemClicked);
}

void ChineseWidget::setDictionaryPath(const QString& path)
{
    // An empty path brings back the default. The path is read when a reading starts, so a change
    // does not affect one already running.
    g_dictionaryPath = path.isEmpty() ? kDefaultDictionary : path;
}

QString ChineseWidget::dictionaryPath()
{
    return g_dictionaryPath;
}

void ChineseWidget::resetDictionaryCache()
{
    // A reading still under way is let go: its words are not taken.
    delete g_loading;
    g_loading = nullptr;
    // Bars that already took the words keep them, because their copy is separated from the cache
    // when it is cleared.
    g_chineseDataCache.clear();
    g_chineseDataLoaded = false;
}

void ChineseWidget::loadDictionaryInBackground()
{
    if (g_chineseDataLoaded || g_loading)
        return;
    g_loading = new QFutureWatcher<Dictionary>(qApp);
    // Connected before any bar's: the cache is filled before the bars take it.
    QObject::connect(g_loading, &QFutureWatcherBase::finished, g_loading, [] {
        g_chineseDataCache = g_loading->result();
        // Also after a failed read: it is not tried again.
        g_chineseDataLoaded = true;
        // Deleted later because this runs inside the watcher's own signal, and the slots of the
        // waiting bars are still to be called by it.
        g_loading->deleteLater();
        g_loading = nullptr;
    });
    // Set last, after the handler is connected. The path is copied into the job, so the worker
    // thread does not touch the global string.
    g_loading->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), &ChineseWidget::readDictionary,
                                           g_dictionaryPath));
}

bool ChineseWidget::dictionaryLoaded()
{
    return g_chineseDataLoaded;
}

void ChineseWidget::takeLoadedDictionary()
{
    m_dictionary = g_chineseDataCache;
    if (!m_text.isEmpty())
        setText(m_text);
}

void ChineseWidget::setText(const QString& text)
{
    ++m_fillCount;
    m_text = text;
    clear();
    addOneItem(text);

    // The dictionary is keyed by one letter: for "ni" the list under "n" is scanned for entries
    // starting with "ni".
    const auto list = m_dictionary.constFind(text.left(1));
    if (text.isEmpty() || list == m_dictionary.constEnd())
        return;
    for (const auto& pair : *list) {
        if (!pair.first.startsWith(text))
            continue;
        // The typed text is an item too, so the loop stops at 61 items, which is 60 words.
        if (count() > kMaxWords)
            break;
        addOneItem(pair.second);
    }
}

void ChineseWidget::addOneItem(const QString& text)
{
    auto* item = new QListWidgetItem(text);
    QFont font;
    font.setPointSize(18);
    font.setWeight(QFont::Normal);
    item->setFont(font);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Only the first character decides the width per character, 27 or 18, plus 18 for the edges.
    // Two ideographs give 18 + 54 = 72, while the typed "ni" gives 18 + 36 = 54.
    const int length = text.size();
    const int width = (!text.isEmpty() && isCjkIdeograph(text.at(0))) ? int(18 + 1.5 * 18 * length)
                                                                      : 18 + 18 * length;
    item->setSizeHint(QSize(width, 50));
    addItem(item);
}

// Reads on the calling thread and replaces only this bar's words; neither the shared cache nor the
// items shown change.
void ChineseWidget::loadGoogleChineseLib()
{
    m_dictionary = readDictionary(g_dictionaryPath);
}

ChineseWidget::Dictionary ChineseWidget::readDictionary(const QString& path)
{
    Dictionary dictionary;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "Open pinyin file failed!" << file.fileName();
        return dictionary;
    }
    const QByteArray raw = file.readAll();
    file.close();
    // The byte-order mark tells the byte order.
    const QString text = QTextCodec::codecForName("UTF-16")->toUnicode(raw);

    // The list of the key met last: lines come grouped by first letter.
    QString lastKey;
    // The pointer stays valid while other keys are added, because a QMap does not move its values
    // on insertion.
    QList<QPair<QString, QString>>* list = nullptr;

    constexpr int kMaxFields = 64;
    // The fields are views into text and copy nothing, so text must outlive them. Fields past the
    // 64th are ignored.
    QStringView fields[kMaxFields];
    const QStringView all(text);
    int pos = 0;
    while (pos < all.size()) {
        int end = text.indexOf(QLatin1Char('\n'), pos);
        if (end < 0)
            end = all.size();
        const QStringView line = all.mid(pos, end - pos);
        pos = end + 1;

        const int n = splitFields(line, fields, kMaxFields);
        // Field 0 is the word and the syllables begin at field 3, so a line with fewer than four
        // fields has no pinyin to index. Fields 1 and 2 are not used.
        if (n < 4)
            continue;
        const QString word = fields[0].toString();
        QString full;
        QString initials;
        full.reserve(line.size());
        for (int i = 3; i < n; ++i) {
            full.append(fields[i]);
            initials.append(fields[i].at(0));
        }
        const QString key = full.left(1);
        if (!list || key != lastKey) {
            list = &dictionary[key];
            lastKey = key;
        }
        // With syllables "ni" and "hao" the word is stored twice under "n", as "nh" and as
        // "nihao", so it can be found by initials or in full. For a single syllable the initial is
        // already a prefix of the full spelling and gets no entry.
        if (n > 4)
            list->append(qMakePair(initials, word));
        list->append(qMakePair(full, word));
    }
    return dictionary;
}

void ChineseWidget::onItemClicked(QListWidgetItem* item)
{
    SpeakerVoiceSingleton::getInstance()->playSound(5, 0);
    // The text and the fill count are taken before the signal, because a receiver that calls
    // setText clears the list and deletes the item.
    const QString text = item ? item->text() : QString();
    const quint64 fill = m_fillCount;
    emit pressedChanged(-1, text);
    if (fill == m_fillCount)
        setText(QString());
}

} // namespace Tessel
