/*
 * Simulates a USB stick with a folder, an empty device-node file and made-up sizes. The sizes go
 * into one process-wide registry under a lock, and a probe installed in TQFileInterface answers
 * from it, falling back to the real file system. The constructor plugs the stick in, setSizes()
 * changes its figures, and pull(), which the destructor also calls, takes it all away. When the
 * last registry entry goes, the probe is removed.
 */
#include "FakeStick.h"

#include "Config/AppPaths.h"
#include "Util/file/TQFileInterface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>

#include <functional>
#include <sys/statvfs.h>

namespace tqtest {

namespace {

// A negative size means not simulated: the probe then reports the file system's own figure.
struct Sizes
{
    qint64 total = -1;
    qint64 free = -1;
};

// Sizes by stick folder, for every stick alive in the process; the probe
// answers for paths inside a registered folder and reads the file system
// for all others.
QMutex& registryLock()
{
    static QMutex lock;
    return lock;
}

QMap<QString, Sizes>& registry()
{
    static QMap<QString, Sizes> map;
    return map;
}

bool sizesFor(const QString& path, Sizes& out)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QMutexLocker locker(&registryLock());
    for (auto it = registry().cbegin(); it != registry().cend(); ++it) {
        // The added slash keeps a stick in a folder sda1 from answering for paths under sda10.
        if (clean == it.key() || clean.startsWith(it.key() + QLatin1Char('/'))) {
            out = it.value();
            return true;
        }
    }
    return false;
}

// What the program would read without a probe.
qint64 realSize(const QString& path, bool total)
{
    struct statvfs st;
    if (::statvfs(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return qint64(total ? st.f_blocks : st.f_bfree) * qint64(st.f_frsize);
}

void installProbe()
{
    TQFileInterface::FileSystemProbe p;
    p.totalSize = [](const QString& path) -> qint64 {
        Sizes s;
        if (sizesFor(path, s) && s.total >= 0)
            return s.total;
        return realSize(path, true);
    };
    p.freeSize = [](const QString& path) -> qint64 {
        Sizes s;
        if (sizesFor(path, s) && s.free >= 0)
            return s.free;
        return realSize(path, false);
    };
    TQFileInterface::setFileSystemProbe(p);
}

} // namespace

FakeStick::FakeStick(const QString& node, qint64 totalBytes, qint64 freeBytes)
    : m_node(node)
    , m_folder(AppPaths::sysPath(QStringLiteral("/mnt/usb/") + node))
    , m_devNode(AppPaths::sysPath(QStringLiteral("/dev/") + node))
{
    QDir().mkpath(m_folder);
    QDir().mkpath(QFileInfo(m_devNode).absolutePath());
    QFile dev(m_devNode);
    dev.open(QIODevice::WriteOnly);
    dev.close();
    setSizes(totalBytes, freeBytes);
}

FakeStick::~FakeStick()
{
    pull();
}

QString FakeStick::path() const
{
    return m_folder + QLatin1Char('/');
}

QString FakeStick::file(const QString& relative) const
{
    return path() + relative;
}

QString FakeStick::deviceNode() const
{
    return m_devNode;
}

void FakeStick::setSizes(qint64 totalBytes, qint64 freeBytes)
{
    // The key is built exactly as sizesFor() builds its path, or lookups would miss.
    const QString key = QDir::cleanPath(QFileInfo(m_folder).absoluteFilePath());
    QMutexLocker locker(&registryLock());
    if (totalBytes < 0 && freeBytes < 0)
        registry().remove(key);
    else
        registry().insert(key, Sizes{totalBytes, freeBytes});
    const bool any = !registry().isEmpty();
    // Released before the probe is changed, so that no outside code runs under this non-recursive
    // lock, which the probe's own functions take.
    locker.unlock();
    if (any)
        installProbe();
    else
        TQFileInterface::setFileSystemProbe({});
}

// May run more than once, as it does when the destructor follows an explicit pull: removing what
// is already gone changes nothing.
void FakeStick::pull()
{
    setSizes(-1, -1);
    QDir(m_folder).removeRecursively();
    QFile::remove(m_devNode);
}

bool FakeStick::present() const
{
    return QFileInfo(m_folder).isDir() && QFileInfo::exists(m_devNode);
}

} // namespace tqtest
