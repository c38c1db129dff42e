#pragma once

#include <QList>
#include <QListWidget>
#include <QMap>
#include <QPair>
#include <QString>

namespace Tessel {

// The candidate bar of the pinyin keyboard: the typed pinyin followed by up
// to 60 dictionary words starting with it, in one scrolling row. The
// dictionary is read once per process, on the thread pool, from the moment
// the first bar is built: that bar opens at once and offers only the typed
// text until the words are there, then refills itself.
class ChineseWidget : public QListWidget
{
    Q_OBJECT

public:
    using Dictionary = QMap<QString, QList<QPair<QString, QString>>>;

    explicit ChineseWidget(QWidget* parent = nullptr);

    void setText(const QString& text);
    void addOneItem(const QString& text);
    void loadGoogleChineseLib();

    const Dictionary& dictionary() const { return m_dictionary; }

    // Starts reading the dictionary in the background unless it is read or
    // being read. Bars built before it is done get it when it is.
    static void loadDictionaryInBackground();
    // The reading is over (also when it failed: it is not tried again).
    static bool dictionaryLoaded();
    // Reads and indexes a dictionary file; safe on any thread.
    static Dictionary readDictionary(const QString& path);

    // The resource the dictionary is read from; tests point it at a small
    // file of their own before the first bar is built.
    static void setDictionaryPath(const QString& path);
    static QString dictionaryPath();
    // Forgets the process-wide copy so the next bar reads the file again
    // (tests only).
    static void resetDictionaryCache();

signals:
    void pressedChanged(int code, QString text);

private slots:
    void onItemClicked(QListWidgetItem* item);
    void takeLoadedDictionary();

private:
    Dictionary m_dictionary;
    // What the bar was last filled for, to fill it again once the words come.
    QString m_text;
    // Counts refills, so a tap handler that refilled the bar is not undone.
    quint64 m_fillCount = 0;
};

} // namespace Tessel
