// tq310-appdriver: a library preloaded (LD_PRELOAD) into the program that
// taps its buttons and combo boxes as an operator does, for the tests that
// run the program whole and for trying a road on the desktop.
//
// Once the application object exists it looks every 100 ms for the file
// $TQ310_SYSROOT/tmp/appdriver.cmd. The first copy of the program to find
// it takes it (renamed to appdriver.cmd.<pid>, so a restarted copy does not
// play it again) and plays its lines in order:
//   wait <class>            until a visible widget of that class shows; the
//                           texts of its visible labels are noted ("shown
//                           <class>: <text> | <text>")
//   click <name or text>    the visible, enabled button of that object name or
//                           text; while a modal box is up, only within the box
//   select <name> <text>    the item of that text in the visible combo box of
//                           that object name
//   quit                    ends the application's event loop, as every road
//                           that ends the program does
// A wait gives up after 120 s, a tap after 30 s. Each line is written to
// $TQ310_SYSROOT/tmp/appdriver.<pid>.log as it is played ("play <line>"), a
// line given up as "timed out <line>". A tap that opens a modal box returns
// only once the box has gone: the next lines are played meanwhile.
//
// As the application object is made, the log gets "start others:" and the
// process ids of the other copies of the program of this run (same name,
// same TQ310_ROOT) still running then: a restarted copy that starts while
// the one it replaces still runs shows it there.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace {

// A boot takes about half a minute before the main window shows.
constexpr int kWaitLimitMs = 120000;
constexpr int kTapLimitMs = 30000;

QString sysPath(const QString& path)
{
    return qEnvironmentVariable("TQ310_SYSROOT") + path;
}

void note(const QString& text)
{
    QFile log(sysPath(QStringLiteral("/tmp/appdriver.%1.log").arg(QCoreApplication::applicationPid())));
    if (log.open(QIODevice::Append))
        log.write(QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss.zzz ")).toUtf8() + text.toUtf8()
                  + '\n');
}

class Driver : public QObject
{
public:
    Driver() : QObject(QCoreApplication::instance())
    {
        connect(&m_timer, &QTimer::timeout, this, &Driver::tick);
        m_timer.start(100);
    }

private:
    void tick()
    {
        if (m_lines.isEmpty() && !take())
            return;
        if (m_next >= m_lines.size()) {
            m_timer.stop();
            return;
        }
        const QString line = m_lines.at(m_next);
        if (!m_stepClock.isValid())
            m_stepClock.start();
        const int blank = line.indexOf(QLatin1Char(' '));
        const QString verb = line.left(blank);
        const QString rest = blank < 0 ? QString() : line.mid(blank + 1);
        std::function<void()> act;
        if (verb == QLatin1String("wait")) {
            if (QWidget* shown = visibleOfClass(rest)) {
                note(QStringLiteral("shown ") + rest + QStringLiteral(": ") + labelTexts(shown));
                act = [] {};
            }
        } else if (verb == QLatin1String("click")) {
            if (QAbstractButton* b = button(rest))
                act = [b] { b->click(); };
        } else if (verb == QLatin1String("select")) {
            const int gap = rest.indexOf(QLatin1Char(' '));
            QComboBox* box = combo(rest.left(gap));
            const int index = box ? box->findText(rest.mid(gap + 1)) : -1;
            if (index >= 0)
                act = [box, index] { box->setCurrentIndex(index); };
        } else if (verb == QLatin1String("quit")) {
            act = [] { QCoreApplication::quit(); };
        }
        if (!act) {
            if (m_stepClock.elapsed() > (verb == QLatin1String("wait") ? kWaitLimitMs : kTapLimitMs)) {
                note(QStringLiteral("timed out ") + line);
                m_timer.stop();
            }
            return;
        }
        ++m_next;
        m_stepClock.invalidate();
        note(QStringLiteral("play ") + line);
        // Apart from this tick: a tap that opens a modal box returns only
        // when the box goes, and the ticks that play the next lines come
        // from the box's loop, which they could not while this one runs.
        QTimer::singleShot(0, this, std::move(act));
    }

    bool take()
    {
        const QString file = sysPath(QStringLiteral("/tmp/appdriver.cmd"));
        const QString mine = file + QLatin1Char('.') + QString::number(QCoreApplication::applicationPid());
        if (!QFile::exists(file) || !QFile::rename(file, mine))
            return false;
        QFile f(mine);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& l : f.readAll().split('\n')) {
            const QString line = QString::fromUtf8(l).trimmed();
            if (!line.isEmpty())
                m_lines.append(line);
        }
        return !m_lines.isEmpty();
    }

    static bool reachable(const QWidget* w)
    {
        if (!w->isVisible())
            return false;
        const QWidget* modal = QApplication::activeModalWidget();
        return !modal || modal == w || modal->isAncestorOf(w);
    }

    static QWidget* visibleOfClass(const QString& name)
    {
        for (QWidget* w : QApplication::allWidgets())
            if (w->isVisible() && w->inherits(name.toLatin1().constData()))
                return w;
        return nullptr;
    }

    // The texts of the visible labels below w, in the order they were made.
    static QString labelTexts(const QWidget* w)
    {
        QStringList texts;
        for (const QLabel* l : w->findChildren<QLabel*>())
            if (l->isVisible() && !l->text().isEmpty())
                texts.append(l->text());
        return texts.join(QStringLiteral(" | "));
    }

    static QAbstractButton* button(const QString& nameOrText)
    {
        for (QWidget* w : QApplication::allWidgets()) {
            auto* b = qobject_cast<QAbstractButton*>(w);
            if (b && reachable(b) && b->isEnabled() && (b->objectName() == nameOrText || b->text() == nameOrText))
                return b;
        }
        return nullptr;
    }

    static QComboBox* combo(const QString& name)
    {
        for (QWidget* w : QApplication::allWidgets()) {
            auto* c = qobject_cast<QComboBox*>(w);
            if (c && reachable(c) && c->isEnabled() && c->objectName() == name)
                return c;
        }
        return nullptr;
    }

    QTimer m_timer;
    QStringList m_lines;
    int m_next = 0;
    QElapsedTimer m_stepClock;
};

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The other running processes of this program's name with this TQ310_ROOT.
QStringList otherCopies()
{
    const QString self = QString::number(QCoreApplication::applicationPid());
    const QByteArray name = readAll(QStringLiteral("/proc/self/comm")).trimmed();
    const QByteArray root = "TQ310_ROOT=" + qgetenv("TQ310_ROOT");
    QStringList found;
    for (const QFileInfo& d : QDir(QStringLiteral("/proc")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        d.fileName().toLongLong(&number);
        if (!number || d.fileName() == self)
            continue;
        if (readAll(d.filePath() + QStringLiteral("/comm")).trimmed() != name
            || !readAll(d.filePath() + QStringLiteral("/environ")).split('\0').contains(root))
            continue;
        // A zombie has ended.
        const QByteArray stat = readAll(d.filePath() + QStringLiteral("/stat"));
        if (stat.mid(stat.lastIndexOf(')') + 2, 1) != "Z")
            found.append(d.fileName());
    }
    return found;
}

void startDriver()
{
    // Only in a program with widgets and a system root: the simulators a
    // desktop run starts get the same preload.
    if (qEnvironmentVariableIsEmpty("TQ310_SYSROOT") || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    note(QStringLiteral("start others:") + otherCopies().join(QLatin1Char(' ')));
    new Driver;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)
