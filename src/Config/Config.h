#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The program's static helper: settings file access (below), and the other
// core services that later grow here.
//
// Settings are read from the file at every call and never cached. Every
// caller passes the file itself, normally AppPaths::settingsFile() or
// AppPaths::hospitalInfoFile().
class Config
{
public:
    // A missing key (or file) gives the default; nothing is written.
    static bool readIniPara(const QString& group, const QString& key, bool defaultValue, const QString& file);
    static int readIniPara(const QString& group, const QString& key, int defaultValue, const QString& file);
    static double readIniPara(const QString& group, const QString& key, double defaultValue, const QString& file);
    static QString readIniPara(const QString& group, const QString& key, const QString& defaultValue,
                               const QString& file);
    // Without this overload a string literal default would pick the bool one.
    static QString readIniPara(const QString& group, const QString& key, const char* defaultValue,
                               const QString& file);
    static QVariant readIniPara(const QString& group, const QString& key, const QVariant& defaultValue,
                                const QString& file);

    // Stores keys[i] = values[i] for every key (values beyond the keys are
    // ignored; a key without a value is not written), syncing the file after
    // each key, then flushes the file system. The file is replaced
    // atomically, so an interrupted write leaves the previous file intact.
    static void writeIniPara(const QString& group, const QStringList& keys, const QList<QVariant>& values,
                             const QString& file);

    // Empties every top-level group whose name is not in keepGroups (exact,
    // case-sensitive comparison).
    static void removeIniGroup(const QString& file, const QStringList& keepGroups);

    // Flushes the file system ("sync").
    static void sync();

    // Pauses for ms milliseconds while the calling thread keeps handling its
    // events (timers, queued signals, painting), so handlers may run in the
    // middle of the caller's operation.
    static void msSleep(unsigned int ms);
    // True when flag is set now or becomes set (by a handler running during
    // the pauses) within limitMs, checked every 100 ms.
    static bool waitUntilFlag(bool& flag, int limitMs);

private:
    Config() = default;
};
