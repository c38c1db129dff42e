#pragma once

// What the fuzz targets share: their assertion (a failed check aborts, so
// libFuzzer keeps the input that broke it; the line tells which check), the
// application object, a throw-away settings root and the look of an MD5 sum.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

inline void fuzzCheckAt(bool ok, int line)
{
    if (!ok) {
        fprintf(stderr, "check at line %d\n", line);
        abort();
    }
}
#define check(x) fuzzCheckAt((x), __LINE__)

// The target's one application object, made at its first input: the code
// under test wants one, and libFuzzer's arguments are none of its business.
inline void fuzzApplication(const char* name)
{
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(name), nullptr};
    static QCoreApplication app(argc, argv);
}

// Points TQ310_ROOT at a folder of its own for the run, whose settings file
// holds ini.
inline void fuzzSettingsRoot(const QByteArray& ini)
{
    static QTemporaryDir root;
    check(root.isValid());
    qputenv("TQ310_ROOT", root.path().toUtf8());
    check(QDir().mkpath(root.filePath(QStringLiteral("initFile"))));
    QFile f(root.filePath(QStringLiteral("initFile/init.ini")));
    check(f.open(QIODevice::WriteOnly) && f.write(ini) == ini.size());
}

// Points TQ310_ROOT and TQ310_SYSROOT into a folder of the run's own (in
// memory where it can be) with a settings folder, and sends standard output,
// where the program logs, to /dev/null: its lines would cost most of a run.
inline void fuzzProgramRoot(const QString& name)
{
    static QTemporaryDir root(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                  ? QStringLiteral("/dev/shm/") + name + QStringLiteral("-XXXXXX")
                                  : QDir::tempPath() + QLatin1Char('/') + name + QStringLiteral("-XXXXXX"));
    check(root.isValid());
    qputenv("TQ310_ROOT", root.filePath(QStringLiteral("app")).toUtf8());
    qputenv("TQ310_SYSROOT", root.filePath(QStringLiteral("sys")).toUtf8());
    check(QDir().mkpath(root.filePath(QStringLiteral("app/initFile"))));
    const int devnull = open("/dev/null", O_WRONLY);
    check(devnull >= 0 && dup2(devnull, 1) == 1);
}

// 32 lower-case hex digits: an MD5 sum as the files write it.
inline bool isMd5Text(const QByteArray& s)
{
    if (s.size() != 32)
        return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}
