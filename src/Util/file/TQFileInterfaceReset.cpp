// The factory reset of files and settings.

#include "Util/file/TQFileInterface.h"

#include "Config/AccessCodes.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "Global/devversion.h"
#include "Util/file/DiePointSeam.h"
#include "Util/file/FileReplace.h"
#include "log/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <dirent.h>

namespace {

const QString kDeviceGroup = QStringLiteral("DeviceOption");
// Set before the first removal, cleared after the last step.
const QString kPendingKey = QStringLiteral("ResetPending");
// A reset that ran to its end with paths left: how many stayed. It clears
// the pending mark in the same write, so no start redoes that reset and
// wipes what was stored after it; a whole reset clears it.
const QString kLeftKey = QStringLiteral("ResetLeft");
// The same reset left the database's old records: rows it could not delete,
// or copies of deleted ones that a reader kept in the log. No file or folder
// is left of them, so they are not counted among the paths.
const QString kRecordsLeftKey = QStringLiteral("ResetLeftRecords");
// Beyond it the count is shown as this; any count is a reset not done.
constexpr int kLeftShownMax = 999999;

// "main" also goes to standard output.
void logMain(const QString& text) { LOG_INFO("main", text); }

std::atomic<bool> g_resetRunning {false};

DiePointSeam& resetSeam()
{
    static DiePointSeam seam;
    return seam;
}

bool dieHere() { return resetSeam().reached(); }

// The names in folder that "*" matches (none beginning with a dot); false
// when the folder cannot be listed whole (opendir or readdir fails): what
// was read is still given. A folder that is not there holds nothing.
bool listFolder(const QString& folder, QStringList& names)
{
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) {
        const int error = errno;
        if (error == ENOENT)
            return true;
        logMain(QStringLiteral("deviceFormatting cannot list %1: %2")
                    .arg(folder, QString::fromLocal8Bit(std::strerror(error))));
        return false;
    }
    bool whole = true;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) {
            if (errno != 0) {
                logMain(QStringLiteral("deviceFormatting cannot list %1: %2")
                            .arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
                whole = false;
            }
            break;
        }
        if (entry->d_name[0] != '.')
            names << QFile::decodeName(entry->d_name);
    }
    ::closedir(dir);
    return whole;
}

// What "rm -rf folder/*" removes: every entry whose name does not begin
// with a dot, subfolders whole; a link goes as a link. The folder stays.
// Each entry that stays (a subfolder also when only part of it went) is
// logged and added to left; a folder that cannot be listed whole stays
// itself, whatever of it could be read still goes. An entry named keep
// stays, and is no path left.
void emptyFolder(const QString& folder, QStringList& left, const QString& keep = QString())
{
    QStringList names;
    const bool listed = listFolder(folder, names);
    names.sort();
    for (const QString& name : qAsConst(names)) {
        if (name == keep) {
            logMain(QStringLiteral("deviceFormatting keeps %1/%2").arg(folder, name));
            continue;
        }
        const QFileInfo fi(folder + QLatin1Char('/') + name);
        bool ok;
        if (fi.isDir() && !fi.isSymLink())
            ok = QDir(fi.filePath()).removeRecursively();
        else
            ok = QFile::remove(fi.filePath());
        if (!ok) {
            logMain(QStringLiteral("deviceFormatting cannot remove ") + fi.filePath());
            left << fi.filePath();
        }
    }
    if (!listed)
        left << folder;
}

// A file of the reset goes; through a link, the file the link leads to is
// emptied and the link stays, as every write through it reaches that file:
// the clinic page's next write goes where it went before. A link that leads
// nowhere holds nothing.
void removeFile(const QString& path, QStringList& left)
{
    const QFileInfo fi(path);
    bool ok = true;
    if (fi.isSymLink()) {
        if (!fi.canonicalFilePath().isEmpty()) {
            const FileReplace::Result emptied = FileReplace::replace(path, QByteArray());
            ok = emptied.ok();
            if (!ok)
                logMain(QStringLiteral("deviceFormatting: ") + emptied.text());
        }
    } else if (fi.exists()) {
        ok = QFile::remove(path);
    }
    if (!ok) {
        logMain(QStringLiteral("deviceFormatting cannot remove ") + path);
        left << path;
    }
}

} // namespace

void TQFileInterface::setResetDiePoint(const DiePoint& diePoint)
{
    resetSeam().set(diePoint);
}

bool TQFileInterface::resetRunning()
{
    return g_resetRunning.load();
}

void TQFileInterface::endRebootHold()
{
    qx::WriteTurn::openWrites();
    g_resetRunning = false;
}

bool TQFileInterface::resetPending()
{
    return Config::readIniPara(kDeviceGroup, kPendingKey, false, AppPaths::settingsFile());
}

int TQFileInterface::resetLeft()
{
    const int left = Config::readIniPara(kDeviceGroup, kLeftKey, 0, AppPaths::settingsFile());
    return left < 1 ? 0 : qMin(left, kLeftShownMax);
}

bool TQFileInterface::resetLeftRecords()
{
    return Config::readIniPara(kDeviceGroup, kRecordsLeftKey, false, AppPaths::settingsFile());
}

namespace {

// The reset ran to its end with paths or records left: what stays goes in
// and the pending mark out in one write, so the record is never half there.
// When it cannot be written the mark stays and the next start tries again.
void recordLeft(const QStringList& left, bool records)
{
    const int count = qMin(left.size(), kLeftShownMax);
    const QString what = QStringLiteral("%1 path(s)%2")
                             .arg(left.size())
                             .arg(records ? QStringLiteral(" and the database's old records") : QString());
    if (!Config::writeIniPara(kDeviceGroup, {kLeftKey, kRecordsLeftKey, kPendingKey},
                              {QVariant(count), QVariant(records), QVariant(false)}, AppPaths::settingsFile())) {
        logMain(QStringLiteral("deviceFormatting: %1 stay and this cannot be recorded, the next start redoes the "
                               "reset")
                    .arg(what));
        return;
    }
    logMain(QStringLiteral("deviceFormatting: %1 stay, recorded; the reset is not done again by itself").arg(what));
}

// The reset's last steps, in its turn at writing: the tables, then the marks
// that end it.
bool clearTablesAndMark(const QStringList& left)
{
    const QString ini = AppPaths::settingsFile();
    // The tables before the first-start mark: a start that sees Reset never
    // finds the old records.
    const bool recordsLeft = !deleteAllTable();
    if (recordsLeft)
        logMain(QStringLiteral("deviceFormatting: the database's old records stay"));
    if (dieHere())
        return false;
    // A reset that left data is no reset, and it ran to its end: it is
    // recorded, the page says it failed, and every start says so until a
    // reset runs whole. Redone by itself it would wipe what the operator
    // stores after it, at every start while the path stays.
    if (!left.isEmpty() || recordsLeft) {
        recordLeft(left, recordsLeft);
        return false;
    }
    // Without the first-start mark the reset is not done either; it ran to
    // its end all the same, and redone by a start it would wipe what was
    // stored after it: the settings file is the path that stays.
    if (!Config::writeIniPara(kDeviceGroup, {QStringLiteral("Reset")}, {QVariant(true)}, ini)) {
        logMain(QStringLiteral("deviceFormatting: Reset cannot be written"));
        recordLeft({ini}, false);
        return false;
    }
    if (dieHere())
        return false;
    // A whole reset ends the record of an earlier one that was not.
    if (!Config::writeIniPara(kDeviceGroup, {kPendingKey, kLeftKey, kRecordsLeftKey},
                              {QVariant(false), QVariant(0), QVariant(false)}, ini)) {
        logMain(QStringLiteral("deviceFormatting: the pending mark cannot be cleared, the next start redoes "
                               "the reset"));
        return false;
    }
    return true;
}

} // namespace

bool TQFileInterface::deviceFormatting(AfterReset after)
{
    logMain(QStringLiteral("TQFileInterface::deviceFormatting"));
    g_resetRunning = true;
    bool held = false;
    const auto ended = qScopeGuard([&held] {
        if (!held)
            g_resetRunning = false;
    });
    const QString ini = AppPaths::settingsFile();
    // The write syncs the file system: the mark is on disk before anything
    // goes, so a cut at any later point leaves a reset the next start redoes.
    if (!Config::writeIniPara(kDeviceGroup, {kPendingKey}, {QVariant(true)}, ini)) {
        logMain(QStringLiteral("deviceFormatting: the pending mark cannot be written, nothing removed"));
        return false;
    }
    if (dieHere())
        return false;

    // A path that stays, a refused settings step or tables that cannot be
    // emptied do not stop the later steps; they only keep the reset from
    // being marked done.
    QStringList left;
    for (const char* file : {"initFile/hospitalInformation.ini", "initFile/hospitalInformation-reset.ini",
                             "initFile/init-reset.ini"}) {
        removeFile(AppPaths::appPath(QString::fromLatin1(file)), left);
        if (dieHere())
            return false;
    }
    QStringList folders;
    for (const char* folder : {"qcCsvFile", "csvFile", "selfCheckFile", "IMG", "logs", "httplog", "CloudUpgrade",
                               "Upgrade", "DiskUpgrade", "CloudQRCode", "Dump", "BloodTypeImages"})
        folders << AppPaths::appPath(QString::fromLatin1(folder));
    folders.insert(6, AppPaths::sysPath(QStringLiteral("/opt/http_upgrade")));
    // While the start script's mark of renames under way stands, the staged
    // tree is what it puts that install back with (its walk's tag is in
    // it): the tree stays, the staged program and firmware go. A tree
    // without the tag is no mark's and goes with them.
    const QString staging = AppPaths::appPath(QStringLiteral("Upgrade"));
    const bool owed = DevVersion::needsStagedTree(DevVersion::installOwed());
    for (const QString& folder : folders) {
        emptyFolder(folder, left, owed && folder == staging ? QStringLiteral("rootfs") : QString());
        if (dieHere())
            return false;
    }

    // The access codes belong to the instrument like its identity: without
    // them no service page, the next reset included, would open again.
    if (!Config::removeIniGroup(ini, {kDeviceGroup, QStringLiteral("CloudService"), QStringLiteral("AreaConfig"),
                                      AccessCodes::group()})) {
        logMain(QStringLiteral("deviceFormatting: the settings groups cannot be removed"));
        left << ini;
    }
    if (dieHere())
        return false;
    // Without it the cloud link stays on the test server after the reset.
    if (!Config::writeIniPara(QStringLiteral("CloudService"), {QStringLiteral("ServiceType")}, {QVariant(1)}, ini)) {
        logMain(QStringLiteral("deviceFormatting: ServiceType cannot be written"));
        if (!left.contains(ini))
            left << ini;
    }
    if (dieHere())
        return false;
    // From the tables to the last mark, the reset's turn: a write waiting
    // for it goes in only when the reset failed or the program goes on.
    // Before the reboot it is refused, as every later one is: it would
    // stay in the first start's database.
    const qx::WriteTurn turn(qx::WriteTurn::Clearing);
    const bool whole = clearTablesAndMark(left);
    if (whole && after == AfterReset::Reboot) {
        qx::WriteTurn::closeWrites();
        held = true;
        logMain(QStringLiteral("deviceFormatting: whole, no writes and no pages until the reboot"));
    }
    return whole;
}
