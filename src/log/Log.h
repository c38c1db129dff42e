#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// Named rotating log files under <app>/logs/<yyyyMMdd>/<yyyyMMdd_hhmmss>/.
//
// The one log statement of the program:
//     LOG_INFO("main", QString("opened %1").arg(path));
// writes "[file.cpp:42] message" at information level to the named logger
// ("main", "elec", "sql", "cloud", "plexa", "led", "algo", "mcu"). Statements
// to "main" also print the bare message to standard output. A logger that is
// not registered (before set-up, after teardown, unknown name) is skipped.

namespace tqlog {

// The file name of a __FILE__ path, folders removed, extension kept.
constexpr const char* baseName(const char* path)
{
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\')
            base = p + 1;
    return base;
}

void write(const char* logger, const char* file, int line, const QString& message);

// The statement that handed a message to a log operation which only passes
// the text on (the algorithm's log call through its interface): that
// operation writes the line under this location instead of its own.
struct CallerLocation
{
    const char* file = nullptr;
    int line = 0;
};
// The innermost location set on this thread; file is null outside a scope.
CallerLocation callerLocation();
class CallerScope
{
public:
    CallerScope(const char* file, int line);
    ~CallerScope();
    CallerScope(const CallerScope&) = delete;
    CallerScope& operator=(const CallerScope&) = delete;
private:
    CallerLocation m_previous;
};
// Writes under the caller's location when one is set, else under file:line.
void writeAtCaller(const char* logger, const char* file, int line, const QString& message);

// The names of the loggers, in the order they are created.
const char* const* loggerNames();
int loggerCount();

constexpr qint64 kMaxFileSize = 5242880;   // one log file
constexpr int kMaxRotatedFiles = 4;        // rotated files kept per logger
constexpr qint64 kLogRootLimit = 524288000; // 500 MiB below the log root
constexpr int kMaxLogAgeDays = 180;

// Pruning of the log root against a size limit, as of the given day: day
// folders at least kMaxLogAgeDays old go first; while the tree is still over
// the limit, the oldest day folders other than today's go too. Folders whose
// name is not a "yyyyMMdd" date are never removed.
void pruneLogFolders(const QString& logRoot, qint64 limitBytes, const QDate& today);

} // namespace tqlog

#define LOG_INFO(logger, message) \
    ::tqlog::write((logger), ::tqlog::baseName(__FILE__), __LINE__, (message))

// Runs a call of a passing-on log operation with this statement as its
// location: LOG_AT_CALL_SITE(api->algoLog(text)).
#define LOG_AT_CALL_SITE(call)                                                          \
    do {                                                                                \
        const ::tqlog::CallerScope tqlogCallerScope_(::tqlog::baseName(__FILE__), __LINE__); \
        call;                                                                           \
    } while (0)

// The passing-on operation itself writes with this.
#define LOG_INFO_AT_CALLER(logger, message) \
    ::tqlog::writeAtCaller((logger), ::tqlog::baseName(__FILE__), __LINE__, (message))

// Sets up the eight loggers in a new run folder, routes Qt's messages into
// "main" and prunes old log folders.
void spdlog_init();
// Drops every registered logger; files close when their last user lets go.
void spdlog_deinit();
// Creates and registers the rotating logger `name` writing "<dir>/<name>.txt".
void createLogger(const QString& dir, const QString& name);
// Qt's message handler: standard output and the "main" logger.
void qDebugHandler(QtMsgType type, const QMessageLogContext& context, const QString& text);
// Prunes the log root at 500 MiB (see tqlog::pruneLogFolders).
void del_older_log();
