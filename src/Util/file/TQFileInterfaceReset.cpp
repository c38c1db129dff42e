// The factory reset of files and settings.

#include "Util/file/TQFileInterface.h"

#include "Config/AccessCodes.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "Util/file/DiePointSeam.h"
#include "log/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kDeviceGroup = QStringLiteral("DeviceOption");
// Set before the first removal, cleared after the last step.
const QString kPendingKey = QStringLiteral("ResetPending");

// "main" also goes to standard output.
void logMain(const QString& text) { LOG_INFO("main", text); }

DiePointSeam& resetSeam()
{
    static DiePointSeam seam;
    return seam;
}

bool dieHere() { return resetSeam().reached(); }

// What "rm -rf folder/*" removes: every entry whose name does not begin
// with a dot, subfolders whole; a link goes as a link. The folder stays.
// Each entry that stays (a subfolder also when only part of it went) is
// logged and added to left.
void emptyFolder(const QString& folder, QStringList& left)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QFileInfo& fi : entries) {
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
}

} // namespace

void TQFileInterface::setResetDiePoint(const DiePoint& diePoint)
{
    resetSeam().set(diePoint);
}

bool TQFileInterface::resetPending()
{
    return Config::readIniPara(kDeviceGroup, kPendingKey, false, AppPaths::settingsFile());
}

bool TQFileInterface::deviceFormatting()
{
    logMain(QStringLiteral("TQFileInterface::deviceFormatting"));
    const QString ini = AppPaths::settingsFile();
    // The write syncs the file system: the mark is on disk before anything
    // goes, so a cut at any later point leaves a reset the next start redoes.
    if (!Config::writeIniPara(kDeviceGroup, {kPendingKey}, {QVariant(true)}, ini)) {
        logMain(QStringLiteral("deviceFormatting: the pending mark cannot be written, nothing removed"));
        return false;
    }
    if (dieHere())
        return false;

    // A path that stays does not stop the removals nor the settings and
    // table steps; it only keeps the reset from being marked done.
    QStringList left;
    for (const char* file : {"initFile/hospitalInformation.ini", "initFile/hospitalInformation-reset.ini",
                             "initFile/init-reset.ini"}) {
        const QString path = AppPaths::appPath(QString::fromLatin1(file));
        if (QFileInfo::exists(path) && !QFile::remove(path)) {
            logMain(QStringLiteral("deviceFormatting cannot remove ") + path);
            left << path;
        }
        if (dieHere())
            return false;
    }
    QStringList folders;
    for (const char* folder : {"qcCsvFile", "csvFile", "selfCheckFile", "IMG", "logs", "httplog", "CloudUpgrade",
                               "Upgrade", "DiskUpgrade", "CloudQRCode", "Dump", "BloodTypeImages"})
        folders << AppPaths::appPath(QString::fromLatin1(folder));
    folders.insert(6, AppPaths::sysPath(QStringLiteral("/opt/http_upgrade")));
    for (const QString& folder : folders) {
        emptyFolder(folder, left);
        if (dieHere())
            return false;
    }

    // From here on a refused settings write ends the reset with the mark
    // still set: the later steps would meet the same file, and the next
    // start does the whole reset again.
    // The access codes belong to the instrument like its identity: without
    // them no service page, the next reset included, would open again.
    if (!Config::removeIniGroup(ini, {kDeviceGroup, QStringLiteral("CloudService"), QStringLiteral("AreaConfig"),
                                      AccessCodes::group()})) {
        logMain(QStringLiteral("deviceFormatting: the settings groups cannot be removed, the next start redoes "
                               "the reset"));
        return false;
    }
    if (dieHere())
        return false;
    // Without it the cloud link stays on the test server after the reset.
    if (!Config::writeIniPara(QStringLiteral("CloudService"), {QStringLiteral("ServiceType")}, {QVariant(1)}, ini)) {
        logMain(QStringLiteral("deviceFormatting: ServiceType cannot be written, the next start redoes the reset"));
        return false;
    }
    if (dieHere())
        return false;
    // The tables before the first-start mark: a start that sees Reset never
    // finds the old records.
    if (!deleteAllTable()) {
        logMain(QStringLiteral("deviceFormatting: the tables cannot be emptied, the next start redoes the reset"));
        return false;
    }
    if (dieHere())
        return false;
    // A reset that left data is no reset: neither mark is touched, so the
    // next start tries the removals again.
    if (!left.isEmpty()) {
        logMain(QStringLiteral("deviceFormatting: %1 path(s) stay, the next start redoes the reset")
                    .arg(left.size()));
        return false;
    }
    // Without the first-start mark the next start would be an ordinary one:
    // the pending mark stays, and that start does the reset again.
    if (!Config::writeIniPara(kDeviceGroup, {QStringLiteral("Reset")}, {QVariant(true)}, ini)) {
        logMain(QStringLiteral("deviceFormatting: Reset cannot be written, the next start redoes the reset"));
        return false;
    }
    if (dieHere())
        return false;
    if (!Config::writeIniPara(kDeviceGroup, {kPendingKey}, {QVariant(false)}, ini)) {
        logMain(QStringLiteral("deviceFormatting: the pending mark cannot be cleared, the next start redoes "
                               "the reset"));
        return false;
    }
    return true;
}
