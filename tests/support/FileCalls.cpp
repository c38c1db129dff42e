#include "FileCalls.h"

#include <QByteArray>
#include <QVector>

#include <cstdio>
#include <cstring>
#include <mutex>

#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>

namespace tqtest::FileCalls {

namespace {

struct Rule
{
    Call call;
    QByteArray part;
    int times;
    int error;
    bool whole; // the path is the part, not just contains it
};

struct State
{
    std::mutex mutex;
    QVector<Rule> rules;
    QVector<QByteArray> watched;
    QStringList record;
    int refused = 0;
};

State& state()
{
    static State s;
    return s;
}

const char* name(Call call)
{
    switch (call) {
    case Call::Unlink:
        return "unlink";
    case Call::Rmdir:
        return "rmdir";
    case Call::Fsync:
        return "fsync";
    case Call::Rename:
        return "rename";
    case Call::Opendir:
        return "opendir";
    case Call::Readdir:
        return "readdir";
    }
    return "?";
}

// Records the call when watched; 0 to go on, or the errno to refuse with.
int decide(Call call, const char* path, const char* to = nullptr)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.rules.isEmpty() && s.watched.isEmpty())
        return 0;
    // Listings are refused by rule only: every listing of a watched folder
    // would crowd the record of its changes.
    static const QVector<QByteArray> none;
    const bool listing = call == Call::Opendir || call == Call::Readdir;
    for (const QByteArray& part : listing ? none : qAsConst(s.watched)) {
        if (std::strstr(path, part.constData()) || (to && std::strstr(to, part.constData()))) {
            QString line = QString::fromLatin1(name(call)) + QLatin1Char(' ') + QString::fromLocal8Bit(path);
            if (to)
                line += QLatin1Char(' ') + QString::fromLocal8Bit(to);
            s.record.append(line);
            break;
        }
    }
    for (Rule& rule : s.rules) {
        if (rule.call != call || rule.times == 0
            || (rule.whole ? rule.part != path : !std::strstr(path, rule.part.constData())))
            continue;
        if (rule.times > 0)
            --rule.times;
        ++s.refused;
        return rule.error;
    }
    return 0;
}

template <typename F>
F real(const char* symbol)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, symbol));
}

// The path of an open descriptor, as the system names it (links resolved).
void pathOf(int fd, char* path, size_t size)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, path, size - 1);
    path[n > 0 ? n : 0] = '\0';
}

} // namespace

void refuse(Call call, const QString& pathPart, int times, int error)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().rules.append({call, pathPart.toLocal8Bit(), times, error, false});
}

void refuseAt(Call call, const QString& path, int times, int error)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().rules.append({call, path.toLocal8Bit(), times, error, true});
}

void watch(const QString& pathPart)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().watched.append(pathPart.toLocal8Bit());
}

QStringList recorded()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().record;
}

int refusedCount()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().refused;
}

void clear()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().rules.clear();
    state().watched.clear();
    state().record.clear();
    state().refused = 0;
}

} // namespace tqtest::FileCalls

using tqtest::FileCalls::Call;

extern "C" int unlink(const char* path) noexcept
{
    static const auto next = tqtest::FileCalls::real<int (*)(const char*)>("unlink");
    if (const int error = tqtest::FileCalls::decide(Call::Unlink, path)) {
        errno = error;
        return -1;
    }
    return next(path);
}

extern "C" int rmdir(const char* path) noexcept
{
    static const auto next = tqtest::FileCalls::real<int (*)(const char*)>("rmdir");
    if (const int error = tqtest::FileCalls::decide(Call::Rmdir, path)) {
        errno = error;
        return -1;
    }
    return next(path);
}

extern "C" int rename(const char* from, const char* to) noexcept
{
    static const auto next = tqtest::FileCalls::real<int (*)(const char*, const char*)>("rename");
    if (const int error = tqtest::FileCalls::decide(Call::Rename, from, to)) {
        errno = error;
        return -1;
    }
    return next(from, to);
}

extern "C" int fsync(int fd)
{
    static const auto next = tqtest::FileCalls::real<int (*)(int)>("fsync");
    char path[4096];
    tqtest::FileCalls::pathOf(fd, path, sizeof path);
    if (const int error = tqtest::FileCalls::decide(Call::Fsync, path)) {
        errno = error;
        return -1;
    }
    return next(fd);
}

extern "C" DIR* opendir(const char* path)
{
    static const auto next = tqtest::FileCalls::real<DIR* (*)(const char*)>("opendir");
    if (const int error = tqtest::FileCalls::decide(Call::Opendir, path)) {
        errno = error;
        return nullptr;
    }
    return next(path);
}

namespace {

// A refused read ends the listing as the system's does: no entry, errno set.
template <typename Entry>
Entry* readEntry(DIR* dir, Entry* (*next)(DIR*))
{
    char path[4096];
    tqtest::FileCalls::pathOf(::dirfd(dir), path, sizeof path);
    if (const int error = tqtest::FileCalls::decide(Call::Readdir, path)) {
        errno = error;
        return nullptr;
    }
    return next(dir);
}

} // namespace

extern "C" struct dirent* readdir(DIR* dir)
{
    static const auto next = tqtest::FileCalls::real<struct dirent* (*)(DIR*)>("readdir");
    return readEntry(dir, next);
}

extern "C" struct dirent64* readdir64(DIR* dir)
{
    static const auto next = tqtest::FileCalls::real<struct dirent64* (*)(DIR*)>("readdir64");
    return readEntry(dir, next);
}
