#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QWidget;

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
    // ignored; a key without a value is not written), all or none: the keys
    // go into a copy of the file, which is read back whole (every earlier key
    // and every new value) and only then renamed over the file, and the file
    // system is flushed. True only then; on any failure the file is byte for
    // byte what it was and every read gives the earlier values. A file the
    // settings library cannot parse (a damaged tail) is rewritten from the
    // keys it can read, logged, and the write succeeds when that new file
    // reads back whole. One lock keeps two threads' writes from losing each
    // other's keys. A value the file cannot hold as it is (settingsCanHold)
    // is refused: false, nothing written, the key logged. A caller that does
    // not act on a failure says why where it calls.
    //
    // FileOnly flushes the new file and its folder instead of the whole file
    // system, which makes this one file as durable at a fraction of the
    // time: for a write on the GUI thread while a test runs or its pages
    // follow, where the flush of all storage would stall the screen.
    enum class IniFlush
    {
        FileSystem,
        FileOnly,
    };
    [[nodiscard]] static bool writeIniPara(const QString& group, const QStringList& keys,
                                           const QList<QVariant>& values, const QString& file,
                                           IniFlush flush = IniFlush::FileSystem);

    // Whether the settings file keeps a text as it is. The settings library
    // drops every character beyond U+FFFF when it writes (each half of its
    // UTF-16 pair), and a U+FEFF at the start of a value or after an
    // escape; a U+FEFF is refused wherever it stands, as no setting needs
    // one.
    static bool settingsCanHold(const QString& text);

    // The keys of one group in a write of several groups.
    struct IniGroup
    {
        QString group;
        QStringList keys;
        QList<QVariant> values;
    };
    // writeIniPara over several groups in one write: every key of every
    // group stored, or none of them. For a page whose one save spans groups.
    [[nodiscard]] static bool writeIniGroups(const QList<IniGroup>& groups, const QString& file,
                                             IniFlush flush = IniFlush::FileSystem);

    // Empties every top-level group whose name is not in keepGroups (exact,
    // case-sensitive comparison), by the same road as writeIniPara and with
    // its result.
    [[nodiscard]] static bool removeIniGroup(const QString& file, const QStringList& keepGroups);

    // A test's seam into the one settings write: asked after each part of a
    // write (the copy made, the keys written into it, read back, moved in);
    // true ends the write there as a power cut would, and it returns false.
    enum class IniWritePart
    {
        CopyMade,
        KeysWritten,
        ReadBack,
        MovedIn,
    };
    struct IniWrite
    {
        IniWritePart part;
        QString file;
        QString group;    // empty for removeIniGroup; the groups joined by ',' for several
        QStringList keys; // the keys of the call, of every group
    };
    static void setIniWriteDiePoint(const std::function<bool(const IniWrite&)>& point);

    // Flushes the file system ("sync").
    static void sync();

    // Pauses for ms milliseconds while the calling thread keeps handling its
    // events (timers, queued signals, painting), so handlers may run in the
    // middle of the caller's operation. In a worker, a quit of its thread
    // ends the pause early.
    static void msSleep(unsigned int ms);
    // True when flag is set now or becomes set (by a handler running during
    // the pauses) within limitMs, checked every 100 ms.
    static bool waitUntilFlag(bool& flag, int limitMs);

    // Commands and copies on a worker thread, waited for in steps of 100 ms
    // while the caller's events keep running. A command is a program followed
    // by its arguments (no shell). In time means the worker was seen ended
    // after fewer than limitMs / 100 pauses; after a time-out the worker is
    // stopped and the caller keeps handling events until it has ended.
    //
    // True when the commands ended in time; with requireSuccess, also only
    // when every command started and exited with 0. output, when given,
    // receives what the commands printed.
    static bool runCmdInThread(const QList<QStringList>& cmds, int limitMs, bool requireSuccess = false,
                               QString* output = nullptr);
    // Unpacking commands: true when they ended in time and every one exited
    // with 0.
    static bool upzipInThread(const QList<QStringList>& cmds, int limitMs);
    // True when the copy ended in time and every pair was copied. After a
    // time-out the pair in progress leaves no destination, and none appears
    // later.
    static bool copyInThread(const QStringList& src, const QStringList& dst, int limitMs);
    // True when the kernel module list mentions name.
    static bool isModExist(const QString& name);
    // Kills every process of that name (at most five rounds); true when none
    // is listed any more.
    static bool killProcess(const QString& name);
    // How killProcess delivers its signal; nullptr puts back kill(2). Tests
    // record the signals here, so none reaches a process of the machine.
    using SignalSender = void (*)(qint64 pid, int signal);
    static void setSignalSender(SignalSender sender);

    // Clocks: "date -s" (and "hwclock --utc --systohc" for the hardware
    // clock); true when the tools ended within 1000 ms and succeeded.
    static bool saveTimeToRtc(const QDateTime& dt);
    static bool saveTimeToLinux(const QDateTime& dt);
    // Back-light brightness for a level (0 to 99 on the settings scale).
    static void setLightToLinux(int level);
    // The driver value for a level: level + 10, held within 10 to 100.
    static unsigned long backlightValue(int level);
    // How setLightToLinux hands the driver value over; nullptr puts back the
    // display driver. Tests record the values here.
    using BacklightSender = void (*)(unsigned long value);
    static void setBacklightSender(BacklightSender sender);
    static void forceCloseBL();
    static void reboot();
    // Up to three "poweroff" 10 s apart, the back-light off first; once one
    // succeeds the application quits (its orderly stop), when all three fail
    // it returns and the program runs on.
    static void shutDown();
    // The pause between power-off attempts of shutDown (default 10000 ms;
    // TQ310_SHUTDOWN_PAUSE_MS, up to 10000, wins).
    static void setShutDownRetryPause(int ms);
    // Starts the start script detached and quits the application.
    static void restartApp();
    // The same with visible progress, then the screen blanked.
    static void restartInbar();
    // The progress restartInbar shows. The UI hands in its progress dialog;
    // without one the restart runs unseen.
    struct RestartProgress
    {
        std::function<void(int runMs)> show; // a bar that runs by itself over runMs
        std::function<void()> fill;          // the bar to full
    };
    static void setRestartProgress(const RestartProgress& progress);
    // The default time zone of a UI language code.
    static QString getTimeZoneFromLan(int lan);

    // The proposed sample ID (empty when IDs are entered by hand).
    static QString pidAutoNumber(QString pid, int type);
    // The ID after pid: its last four characters counted up, wrapping to 0000.
    static QString pidSuccessor(const QString& pid);
    // Number of CJK unified ideographs (U+4E00 to U+9FA5).
    static int chineseTextCount(QString text);
    static QString retainDigits(const QString& text);
    static QString retainChars(const QString& text);
    // Removes the widget's layout; the widgets it held stay children.
    static void breakLayout(QWidget* widget);

private:
    Config() = default;
};
