/*
 * Routes log text to a fixed set of named spdlog loggers, each with its own rotating file in a
 * folder per program run. spdlog_init creates the folder and loggers, takes over Qt's messages and
 * then prunes old day folders. Writers look their logger up by name on each call, so text sent
 * before set-up or after spdlog_deinit never reaches a file, though "main" text still goes to
 * stdout. A per-thread caller location lets helpers log under the place that called them.
 */
#include "log/Log.h"

#include "Config/AppPaths.h"
#include "Util/file/TQFileInterface.h"

#include <QDate>
#include <QDateTime>
#include <QDir>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace {

// spdlog_init makes one logger and one file per entry. Writing to a name that is not registered is
// silently dropped, so a new logger must be added here.
const char* const kLoggerNames[] = {"main", "elec", "sql", "cloud", "plexa", "led", "algo", "mcu"};

void printLine(const QString& text)
{
    // Written by length as UTF-8, so percent signs in the text are not read as a format. The flush
    // makes the line visible at once, even if the process dies next.
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void writeToLogger(const char* logger, const char* file, int line, const QString& message)
{
    // get() takes the registry lock and hands out a shared reference, so a
    // concurrent teardown cannot pull the logger away mid-write.
    std::shared_ptr<spdlog::logger> l = spdlog::get(logger);
    // Null before set-up, after teardown or when createLogger failed; the message is then dropped.
    if (!l)
        return;
    const QByteArray text = message.toUtf8();
    // The message is an argument, not part of the format, so braces in it stay plain text.
    l->info("[{}:{}] {}", file, line, std::string(text.constData(), size_t(text.size())));
}

// A day folder's date; invalid for a name that is not "yyyyMMdd".
QDate dayFolderDate(const QString& name)
{
    // The whole name must match: "20240131" gives a date, while a run folder's "20240131_145012"
    // fails at the added time and gives an invalid one.
    return QDateTime::fromString(name + QStringLiteral("_00:00:00"),
                                 QStringLiteral("yyyyMMdd_hh:mm:ss"))
        .date();
}

bool removeFolder(const QString& path)
{
    // For a link only the link itself goes; removing recursively through it would empty the folder
    // it points to. On false, part of the content may already be gone.
    QFileInfo info(path);
    if (info.isSymLink())
        return QFile::remove(path);
    return QDir(path).removeRecursively();
}

} // namespace

namespace tqlog {

const char* const* loggerNames() { return kLoggerNames; }
int loggerCount() { return int(sizeof(kLoggerNames) / sizeof(kLoggerNames[0])); }

void write(const char* logger, const char* file, int line, const QString& message)
{
    // Printed before the lookup, so it appears even without a logger. The other loggers write to
    // their files only.
    if (std::strcmp(logger, "main") == 0)
        printLine(message);
    writeToLogger(logger, file, line, message);
}

namespace {
// One per thread, so a scope opened in one thread does not change the location logged by another.
// A null file means that no location is set.
thread_local CallerLocation t_caller;
} // namespace

CallerLocation callerLocation() { return t_caller; }

CallerScope::CallerScope(const char* file, int line)
    : m_previous(t_caller)
{
    // The replaced location returns in the destructor, so nested scopes unwind in order. Only the
    // pointer is kept; the file name must outlive the scope.
    t_caller = CallerLocation{file, line};
}

CallerScope::~CallerScope() { t_caller = m_previous; }

void writeAtCaller(const char* logger, const char* file, int line, const QString& message)
{
    // An open scope wins over the location passed in, which serves as the fallback.
    const CallerLocation at = t_caller;
    if (at.file)
        write(logger, at.file, at.line, message);
    else
        write(logger, file, line, message);
}

void pruneLogFolders(const QString& logRoot, qint64 limitBytes, const QDate& today)
{
    qint64 total = TQFileInterface::getDirFileSize(logRoot);
    LOG_INFO("main", QStringLiteral("del_older_log totalSize:%1 MB; limitSize:%2 MB")
                         .arg(total / 1048576)
                         .arg(limitBytes / 1048576));
    // Below the limit nothing is deleted, however old it is.
    if (total < limitBytes)
        return;

    QStringList folders;
    TQFileInterface::getAllFolder(logRoot, folders);

    struct DayFolder { QString path; QDate date; };
    QList<DayFolder> kept;
    bool removedAny = false;
    for (const QString& path : qAsConst(folders)) {
        const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        const QDate date = dayFolderDate(name);
        // A name that is no date counts as 0 days. A folder dated tomorrow, say after the clock
        // was set back, gives -1 and is not old by age.
        const qint64 days = date.isValid() ? date.daysTo(today) : 0;
        if (days >= kMaxLogAgeDays) {
            LOG_INFO("main", QStringLiteral("log dir:%1 days:%2").arg(name).arg(days));
            if (removeFolder(path))
                removedAny = true;
            else
                LOG_INFO("main", QStringLiteral("Can not del dir:") + path);
        } else if (date.isValid() && date != today) {
            // Candidates for the size pass. Today's folder stays out because the running loggers
            // have their files open there; undated folders stay out too.
            kept.append({path, date});
        }
    }

    // Nothing old enough may still leave the tree over its limit; unbounded
    // logs would fill the storage and then settings writes would fail.
    if (removedAny)
        total = TQFileInterface::getDirFileSize(logRoot);
    std::sort(kept.begin(), kept.end(),
              [](const DayFolder& a, const DayFolder& b) { return a.date < b.date; });
    // Oldest first, until the total is below the limit. With a limit of 100 MB, a total of 130 and
    // folders of 20, 15 and 30, the first two go (110, then 95) and the third stays.
    for (const DayFolder& f : qAsConst(kept)) {
        if (total < limitBytes)
            break;
        // Measured before removal, as it cannot be afterwards. A failed removal leaves the total
        // unchanged, so the next folder is tried.
        const qint64 size = TQFileInterface::getDirFileSize(f.path);
        LOG_INFO("main", QStringLiteral("log dir over size limit:%1 size:%2 MB")
                             .arg(f.path)
                             .arg(size / 1048576));
        if (removeFolder(f.path))
            total -= size;
        else
            LOG_INFO("main", QStringLiteral("Can not del dir:") + f.path);
    }
}

} // namespace tqlog

void createLogger(const QString& dir, const QString& name)
{
    const std::string file = QStringLiteral("%1/%2.txt").arg(dir, name).toStdString();
    try {
        // The _mt sink locks, so several threads may share the logger. At its size limit the file
        // is rotated, and the oldest one beyond the count is lost.
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            file, size_t(tqlog::kMaxFileSize), size_t(tqlog::kMaxRotatedFiles));
        auto logger = std::make_shared<spdlog::logger>(name.toStdString(), sink);
        logger->set_level(spdlog::level::debug);
        // Debug is also the lowest level let through, so each accepted message is flushed at once
        // and survives a crash.
        logger->flush_on(spdlog::level::debug);
        spdlog::register_logger(logger);
    } catch (const spdlog::spdlog_ex& e) {
        // A missing logger is tolerated by every log statement.
        std::fprintf(stderr, "createLogger %s failed: %s\n", file.c_str(), e.what());
    }
}

void qDebugHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    Q_UNUSED(context)
    QString formed;
    // writeToLogger records everything at info level, so this prefix is the only sign of severity
    // in the file.
    switch (type) {
    case QtDebugMsg: formed = text; break;
    case QtWarningMsg: formed = QStringLiteral("Warning: %1").arg(text); break;
    case QtCriticalMsg: formed = QStringLiteral("Critical: %1").arg(text); break;
    case QtFatalMsg: formed = QStringLiteral("Fatal: %1").arg(text); break;
    case QtInfoMsg: formed = QStringLiteral("Info: %1").arg(text); break;
    default: return;
    }
    printLine(formed);
    // Qt's context is not used: these lines carry this function's location, not that of the qDebug
    // call.
    writeToLogger("main", tqlog::baseName(__FILE__), __LINE__, formed);
}

void spdlog_init()
{
    // Read once, so the day and run folder names agree even at midnight. The day name has the form
    // dayFolderDate parses.
    const QDateTime now = QDateTime::currentDateTime();
    const QString runFolder = AppPaths::logRoot() + QLatin1Char('/')
                              + now.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('/')
                              + now.toString(QStringLiteral("yyyyMMdd_hhmmss"));
    QDir().mkpath(runFolder);
    for (int i = 0; i < tqlog::loggerCount(); ++i) {
        const char* name = tqlog::loggerNames()[i];
        // A second set-up without teardown would be refused by the registry.
        if (spdlog::get(name))
            spdlog::drop(name);
        createLogger(runFolder, QString::fromLatin1(name));
    }
    // Follows the loop because it sets the pattern on loggers already registered.
    spdlog::set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%L] [thread %t] %v", spdlog::pattern_time_type::local);
    qInstallMessageHandler(qDebugHandler);
    LOG_INFO("main", QStringLiteral("TQ310 start"));
    del_older_log();
}

// Qt's message handler stays installed; its later messages reach stdout only.
void spdlog_deinit() { spdlog::drop_all(); }

void del_older_log()
{
    tqlog::pruneLogFolders(AppPaths::logRoot(), tqlog::kLogRootLimit, QDate::currentDate());
}
