#include "Cloud/cloudlogupload.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Util/file/TQFileInterface.h"
#include "log/Log.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStandardPaths>

#include <atomic>

namespace CloudLogUpload {

namespace {

std::atomic<int> g_packLimitMs{1800000};

// One packing run at a time: a second request for the same file id must
// find the finished archive, never a half-written one.
QMutex g_packMutex;

QString cloudLogFolder() { return AppPaths::appPath(QStringLiteral("CloudLog/")); }
QString placeholder() { return AppPaths::appPath(QStringLiteral("LogTemp")); }
QString csvRoot() { return AppPaths::appPath(QStringLiteral("csvFile")); }

bool isInside(const QString& path, const QString& root)
{
    return !root.isEmpty() && (path == root || path.startsWith(root + QLatin1Char('/')));
}

// The folders whose files may leave the instrument, as written and with
// every link resolved.
QStringList allowedRoots()
{
    QStringList roots;
    for (const QString& r : {AppPaths::logRoot(), csvRoot()}) {
        roots.append(QDir::cleanPath(r));
        const QString canonical = QFileInfo(r).canonicalFilePath();
        if (!canonical.isEmpty())
            roots.append(canonical);
    }
    return roots;
}

bool insideAny(const QString& path, const QStringList& roots)
{
    for (const QString& r : roots)
        if (isInside(path, r))
            return true;
    return false;
}

// The member tar packs for one requested path: the placeholder for a
// missing one. False when the path lies outside the allowed folders.
bool memberFor(const QString& requested, const QStringList& roots, QString& member)
{
    if (!requested.startsWith(QLatin1Char('/')) || !insideAny(QDir::cleanPath(requested), roots))
        return false;
    QString candidate = requested;
    if (requested.contains(csvRoot())) {
        QString last = requested.section(QLatin1Char('/'), -1);
        if (last.contains(QLatin1String(".csv"))) {
            last.remove(QStringLiteral(".csv"));
            const QStringList found = TQFileInterface::findFile(csvRoot(), last, QStringLiteral("*.csv"), true);
            candidate = found.isEmpty() ? QString() : found.first();
        }
    }
    if (candidate.isEmpty() || !QFileInfo::exists(candidate)) {
        member = placeholder();
        return true;
    }
    // Packed under its real name, so a link cannot lead out of the folders.
    member = QFileInfo(candidate).canonicalFilePath();
    return insideAny(member, roots);
}

} // namespace

void setPackLimitMs(int ms) { g_packLimitMs = ms; }

bool getLogFile(const QString& fileId, const QStringList& paths, Archive& archive)
{
    LOG_INFO("cloud", QStringLiteral("getLogFile m_fileID:") + fileId);
    // Anchored at both ends: "$" alone would let a final line feed through.
    static const QRegularExpression idChars(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]+")));
    if (!idChars.match(fileId).hasMatch()) {
        LOG_INFO("cloud", QStringLiteral("file id refused:") + fileId);
        return false;
    }
    const QString sn =
        Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("SNcode"), "", AppPaths::settingsFile());
    const QString name = QStringLiteral("%1-%2.tar.gz").arg(sn, fileId);
    const QString folder = cloudLogFolder();
    const QString path = folder + name;
    LOG_INFO("cloud", QStringLiteral("tarFileName:") + name);
    LOG_INFO("cloud", QStringLiteral("tarPath:") + path);

    QMutexLocker lock(&g_packMutex);
    if (QFileInfo::exists(path)) {
        LOG_INFO("cloud", path + QStringLiteral(" is exists"));
        archive = {name, folder};
        return true;
    }

    const QStringList roots = allowedRoots();
    QStringList members;
    for (const QString& requested : paths) {
        LOG_INFO("cloud", QStringLiteral("pathStr:") + requested);
        QString member;
        if (!memberFor(requested, roots, member)) {
            LOG_INFO("cloud", QStringLiteral("log path refused:") + requested);
            return false;
        }
        members.append(member);
    }
    // tar makes no archive of nothing; an empty request gets the empty
    // placeholder, as a missing path does.
    if (members.isEmpty())
        members.append(placeholder());
    LOG_INFO("cloud", QStringLiteral("logPath:") + members.join(QLatin1Char(' ')) + QLatin1Char(' '));

    const QString tar = QStandardPaths::findExecutable(QStringLiteral("tar"));
    if (tar.isEmpty()) {
        LOG_INFO("cloud", QStringLiteral("tar not exist"));
        return false;
    }
    // Members follow "--": no requested name can become an option.
    const QStringList tarArgs = QStringList{QStringLiteral("-czvPf"), path, QStringLiteral("--")} + members;
    LOG_INFO("cloud", QStringLiteral("cmd:") + tar + QLatin1Char(' ') + tarArgs.join(QLatin1Char(' ')));
    const int limit = g_packLimitMs;
    QElapsedTimer clock;
    clock.start();
    Config::runCmdInThread({{QStringLiteral("chmod"), QStringLiteral("+x"), QStringLiteral("--"), tar}}, limit);
    const int left = limit - int(clock.elapsed());
    QString output;
    bool packed = left > 0 && Config::runCmdInThread({QStringList{tar} + tarArgs}, left, true, &output);
    // The program keeps writing its logs while they are packed; GNU tar
    // then ends with status 1 after a complete archive. Any other failure
    // ends with its "Exiting with failure status" line.
    if (!packed && left > 0 && clock.elapsed() < limit && output.contains(QLatin1String("file changed as we read it"))
        && !output.contains(QLatin1String("Exiting with failure status"))) {
        LOG_INFO("cloud", QStringLiteral("files changed while packing"));
        packed = true;
    }
    packed = packed && QFileInfo(path).isFile();
    if (!packed) {
        LOG_INFO("cloud", QStringLiteral("tar failed"));
        // A broken archive must not be handed out on the next request.
        QFile::remove(path);
        return false;
    }
    LOG_INFO("cloud", QStringLiteral("Log file size:%1").arg(QFileInfo(path).size()));
    archive = {name, folder};
    return true;
}

void deleteLogFile(const QString& folder, const QString& name)
{
    LOG_INFO("cloud", QStringLiteral("deleteLogFile logFilePath:") + folder);
    LOG_INFO("cloud", QStringLiteral("deleteLogFile logFileName:") + name);
    const QString path = QDir::cleanPath(folder + name);
    const QFileInfo info(path);
    const QString logFolder = QFileInfo(cloudLogFolder()).canonicalFilePath();
    // The folder holding the file, links resolved, must be the cloud log
    // folder or below it.
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (!isInside(path, QDir::cleanPath(cloudLogFolder())) || !isInside(parent, logFolder) || !info.isFile()
        || !QFile::remove(path)) {
        LOG_INFO("cloud", QStringLiteral("log file not exist"));
    }
}

} // namespace CloudLogUpload
