#include "Util/file/FileReplace.h"

#include "Config/Config.h"
#include "Util/file/DiePointSeam.h"
#include "log/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace FileReplace {

namespace {

const char* const kSuffixes[] = {".part", ".next", ".part.lock"};

QString systemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

Result failed(Failure failure, const QString& detail) { return Result{failure, detail}; }

DiePointSeamOf<const QString&, Step>& cutSeam()
{
    static DiePointSeamOf<const QString&, Step> seam;
    return seam;
}

// One replace of a file at a time in this process: the clearing of an
// earlier cut's leftovers must not take a running replace's file.
class TargetLocks
{
public:
    std::shared_ptr<QMutex> acquire(const QString& target)
    {
        QMutexLocker lock(&m_mutex);
        auto& slot = m_locks[target];
        if (!slot)
            slot = std::make_shared<QMutex>();
        return slot;
    }
    // Forgets a target nobody replaces now, so that the table does not grow
    // with every file ever replaced.
    void release(const QString& target, std::shared_ptr<QMutex>& held)
    {
        QMutexLocker lock(&m_mutex);
        held.reset();
        auto it = m_locks.find(target);
        if (it != m_locks.end() && it.value().use_count() == 1)
            m_locks.erase(it);
    }

private:
    QMutex m_mutex;
    QHash<QString, std::shared_ptr<QMutex>> m_locks;
};

TargetLocks& locks()
{
    static TargetLocks table;
    return table;
}

class HeldTarget
{
public:
    explicit HeldTarget(const QString& target) : m_target(target), m_mutex(locks().acquire(target))
    {
        m_mutex->lock();
    }
    ~HeldTarget()
    {
        m_mutex->unlock();
        locks().release(m_target, m_mutex);
    }
    HeldTarget(const HeldTarget&) = delete;
    HeldTarget& operator=(const HeldTarget&) = delete;

private:
    QString m_target;
    std::shared_ptr<QMutex> m_mutex;
};

// ".<name>.XXXXXX<suffix>" beside the target.
QString besideName(const QFileInfo& target, const QString& tag, const char* suffix)
{
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.') + tag
        + QLatin1String(suffix);
}

// Files an earlier replace left when it was cut off.
void clearLeftovers(const QFileInfo& target)
{
    const QString prefix = QStringLiteral(".") + target.fileName() + QLatin1Char('.');
    const QFileInfoList entries =
        QDir(target.absolutePath())
            .entryInfoList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : entries) {
        const QString name = fi.fileName();
        for (const char* suffix : kSuffixes) {
            const QString tail = QLatin1String(suffix);
            if (name.size() == prefix.size() + 6 + tail.size() && name.endsWith(tail)) {
                if (!QFile::remove(fi.filePath()))
                    LOG_INFO("main", QStringLiteral("FileReplace cannot remove the leftover ") + fi.filePath());
                break;
            }
        }
    }
}

// Creates an empty ".<name>.XXXXXX.part" that no other replace uses;
// permissions as a new file of this process would get them.
int createBeside(const QFileInfo& target, QString& tag, QString& path)
{
    static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tag.clear();
        for (int i = 0; i < 6; ++i)
            tag += QLatin1Char(kAlphabet[QRandomGenerator::global()->bounded(int(sizeof(kAlphabet) - 1))]);
        path = besideName(target, tag, ".part");
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool renameOver(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A reader that caches a file by its size and modification time (the
// settings library) must see the new file as changed even when it has the
// old one's size and was written within the same clock tick.
void laterThan(const QString& path, const QString& old)
{
    struct stat before;
    if (::stat(QFile::encodeName(old).constData(), &before) != 0)
        return;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    struct timespec least = before.st_mtim;
    least.tv_nsec += 1000000; // one millisecond, the readers' resolution
    if (least.tv_nsec >= 1000000000) {
        least.tv_nsec -= 1000000000;
        ++least.tv_sec;
    }
    const bool nowIsLater = now.tv_sec > least.tv_sec || (now.tv_sec == least.tv_sec && now.tv_nsec >= least.tv_nsec);
    const struct timespec times[2] = {{0, UTIME_OMIT}, nowIsLater ? now : least};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

bool syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

Result replaceImpl(const QString& targetPath, const std::function<Result(int fd, const QString& beside)>& fill,
                   const Options& options)
{
    // A link stays a link: the file it leads to is replaced, in its own
    // folder, as a write through the link would change it.
    const QFileInfo given(targetPath);
    QString path = given.absoluteFilePath();
    if (given.isSymLink()) {
        path = given.canonicalFilePath();
        if (path.isEmpty())
            return failed(Failure::Link, given.absoluteFilePath() + QStringLiteral(": a link that leads nowhere"));
    }
    const QFileInfo target(path);
    HeldTarget held(target.absoluteFilePath());
    clearLeftovers(target);

    QString tag;
    QString part;
    const int fd = createBeside(target, tag, part);
    if (fd < 0)
        return failed(Failure::Create, part + QStringLiteral(": ") + systemReason());
    const QString next = besideName(target, tag, ".next");
    QString current = part;
    bool cut = false;
    auto cutAt = [&](Step step) {
        return cut = (options.cut && options.cut(step)) || cutSeam().reached(target.absoluteFilePath(), step);
    };
    // A cut leaves its file as a power cut would; everything else clears it.
    auto drop = [&](Result result) {
        if (!cut)
            QFile::remove(current);
        return result;
    };

    // Nobody but the owner reads the content before its own permissions
    // are set (a key in it).
    struct stat created;
    if (::fstat(fd, &created) != 0
        || (::fchmod(fd, created.st_mode & S_IRWXU) != 0 && options.permissionsRequired)) {
        const Result result = failed(Failure::Permissions, part + QStringLiteral(": ") + systemReason());
        ::close(fd);
        return drop(result);
    }
    Result written = fill(fd, part);
    ::close(fd);
    if (!written.ok())
        return drop(written);
    if (!syncFile(part))
        return drop(failed(Failure::Flush, part + QStringLiteral(": ") + systemReason()));
    // The replaced file's mode bits as they are: QFile::permissions() tells
    // what this process may do (root may write a read-only file).
    struct stat replaced;
    bool permissionsSet = true;
    if (options.permissions)
        permissionsSet = QFile::setPermissions(part, *options.permissions);
    else if (::stat(QFile::encodeName(target.absoluteFilePath()).constData(), &replaced) == 0)
        permissionsSet = ::chmod(QFile::encodeName(part).constData(), replaced.st_mode & 07777) == 0;
    else
        permissionsSet = ::chmod(QFile::encodeName(part).constData(), created.st_mode & 07777) == 0;
    if (!permissionsSet && options.permissionsRequired)
        return drop(failed(Failure::Permissions, part + QStringLiteral(": permissions not set")));
    if (cutAt(Step::Written))
        return failed(Failure::Cut, part);

    if (options.check) {
        if (!renameOver(part, next))
            return drop(failed(Failure::Rename, next + QStringLiteral(": ") + systemReason()));
        current = next;
        if (!options.check(next))
            return drop(failed(Failure::Check, next));
        if (cutAt(Step::Checked))
            return failed(Failure::Cut, next);
    }

    laterThan(current, target.absoluteFilePath());
    if (!renameOver(current, target.absoluteFilePath()))
        return drop(failed(Failure::Rename, target.absoluteFilePath() + QStringLiteral(": ") + systemReason()));
    if (cutAt(Step::MovedIn))
        return failed(Failure::Cut, target.absoluteFilePath());
    bool flushAll = options.syncFileSystem;
    if (!flushAll && options.syncFolder && !syncFile(target.absolutePath())) {
        const QString reason = systemReason();
        LOG_INFO("main", QStringLiteral("FileReplace cannot flush the folder %1 (%2), the file system is flushed")
                             .arg(target.absolutePath(), reason));
        flushAll = true;
    }
    if (flushAll)
        Config::sync();
    return {};
}

} // namespace

void setCutPoint(const std::function<bool(const QString& target, Step step)>& point)
{
    cutSeam().set(point);
}

QString Result::text() const
{
    static const char* const names[] = {"done",          "cannot create",      "not written",
                                        "not flushed",   "permissions not set", "does not read back",
                                        "cannot rename", "cut",                "dangling link"};
    return QString::fromLatin1(names[int(failure)]) + QStringLiteral(": ") + detail;
}

Result replace(const QString& target, const QByteArray& bytes, const Options& options)
{
    return replace(
        target, [&bytes](QFile& out) { return out.write(bytes) == bytes.size(); }, options);
}

Result replace(const QString& target, const std::function<bool(QFile& beside)>& fill, const Options& options)
{
    return replaceImpl(
        target,
        [&](int fd, const QString& beside) -> Result {
            QFile out;
            if (!out.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
                return failed(Failure::Create, beside + QStringLiteral(": ") + out.errorString());
            if (!fill(out) || !out.flush() || out.error() != QFileDevice::NoError)
                return failed(Failure::Write, beside + QStringLiteral(": ") + out.errorString());
            return {};
        },
        options);
}

Result replaceAt(const QString& target, const std::function<bool(const QString& beside)>& fill, const Options& options)
{
    return replaceImpl(
        target,
        [&](int, const QString& beside) -> Result {
            if (!fill(beside))
                return failed(Failure::Write, beside);
            return {};
        },
        options);
}

} // namespace FileReplace
