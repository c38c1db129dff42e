// The factory reset of files and settings.

#include "Util/file/TQFileInterface.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "log/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// "main" also goes to standard output.
void logMain(const QString& text) { LOG_INFO("main", text); }

// What "rm -rf folder/*" removes: every entry whose name does not begin
// with a dot, subfolders whole; a link goes as a link. The folder stays.
void emptyFolder(const QString& folder)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QFileInfo& fi : entries) {
        bool ok;
        if (fi.isDir() && !fi.isSymLink())
            ok = QDir(fi.filePath()).removeRecursively();
        else
            ok = QFile::remove(fi.filePath());
        if (!ok)
            logMain(QStringLiteral("deviceFormatting cannot remove ") + fi.filePath());
    }
}

} // namespace

void TQFileInterface::deviceFormatting()
{
    logMain(QStringLiteral("TQFileInterface::deviceFormatting"));
    for (const char* file : {"initFile/hospitalInformation.ini", "initFile/hospitalInformation-reset.ini",
                             "initFile/init-reset.ini"}) {
        const QString path = AppPaths::appPath(QString::fromLatin1(file));
        if (QFileInfo::exists(path) && !QFile::remove(path))
            logMain(QStringLiteral("deviceFormatting cannot remove ") + path);
    }
    QStringList folders;
    for (const char* folder : {"qcCsvFile", "csvFile", "selfCheckFile", "IMG", "logs", "httplog", "CloudUpgrade",
                               "Upgrade", "DiskUpgrade", "CloudQRCode", "Dump", "BloodTypeImages"})
        folders << AppPaths::appPath(QString::fromLatin1(folder));
    folders.insert(6, AppPaths::sysPath(QStringLiteral("/opt/http_upgrade")));
    for (const QString& folder : folders)
        emptyFolder(folder);

    const QString ini = AppPaths::settingsFile();
    Config::removeIniGroup(ini, {QStringLiteral("DeviceOption"), QStringLiteral("CloudService"),
                                 QStringLiteral("AreaConfig")});
    Config::writeIniPara(QStringLiteral("CloudService"), {QStringLiteral("ServiceType")}, {QVariant(1)}, ini);
    Config::writeIniPara(QStringLiteral("DeviceOption"), {QStringLiteral("Reset")}, {QVariant(true)}, ini);
    deleteAllTable();
}
