#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

struct ChewingContext;

namespace Tessel {

// The thin layer between the Bopomofo keyboard and libchewing: one context
// with the program's data, fed with the keyboard's keys, read back for the
// pre-edit, the pending Bopomofo, the commit string and the candidates. It
// keeps the keys fed since the last reset so that the last one can be taken
// back (reset, then feed the others again). Without a context every call
// does nothing and every query answers empty.
class ZhuyinInputControl : public QObject
{
    Q_OBJECT

public:
    // How a Space is written in the key history.
    static constexpr int SPACE_KEY_MARKER = 0;

    explicit ZhuyinInputControl(QObject* parent = nullptr);
    ~ZhuyinInputControl() override;

    bool init();
    bool isValid() const;

    bool handleKey(int key);
    void handleSpace();
    void handleBackspace();
    void handleEnter();
    void handleEscape();

    QString getBuffer() const;
    QString getCommitString() const;
    int candidateCount() const;
    QStringList getCandidates(int first, int count) const;
    void openCandidates();
    bool hasCandidates() const;
    bool isBufferEmpty() const;
    bool isComposing() const;

    void reset();
    bool undoLastKey();

    // The keys fed since the last reset, oldest first.
    QVector<int> keyHistory() const { return m_keyHistory; }

    // The folder of the user phrases and the database file inside it.
    static QString userFolder();
    static QString userDatabase();
    // The libchewing data folder the context is opened with.
    static QString systemDataFolder();

private:
    void resetContext();
    void forgetCommitted();

    ChewingContext* m_context = nullptr;
    QVector<int> m_keyHistory;
};

} // namespace Tessel
