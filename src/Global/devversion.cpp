#include "Global/devversion.h"

#include "devversion_config.h"
#include "Config/AppPaths.h"
#include "Util/file/FileReplace.h"
#include "log/Log.h"

#include <QFile>
#include <QFileInfo>

DevVersion* DevVersion::getInstance()
{
    static DevVersion instance;
    return &instance;
}

DevVersion::DevVersion() : m_appVersion(QStringLiteral("V" TQ310_APP_VERSION)) {}

QString DevVersion::scriptVersion(const QByteArray& script)
{
    const QList<QByteArray> lines = script.split('\n');
    if (lines.size() < 2)
        return QString();
    const QByteArray line = lines.at(1).trimmed();
    if (!line.startsWith("#V"))
        return QString();
    return QString::fromLatin1(line.mid(2));
}

int DevVersion::compareVersions(const QString& a, const QString& b)
{
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    for (int i = 0; i < qMax(pa.size(), pb.size()); ++i) {
        const int x = i < pa.size() ? pa.at(i).toInt() : 0;
        const int y = i < pb.size() ? pb.at(i).toInt() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

namespace {

// Lines of a text; a line feed at the end closes the last line rather than
// opening another.
int lineCount(const QByteArray& text)
{
    return text.count('\n') + (text.endsWith('\n') ? 0 : 1);
}

} // namespace

bool DevVersion::upgradeShellFile(const QString& name, const QString& installed)
{
    LOG_INFO("main", QStringLiteral("Shell File ") + name + QLatin1Char(' ') + installed);
    QFile builtIn(QStringLiteral(":/Resource/Shell/") + name);
    if (!builtIn.open(QIODevice::ReadOnly)) {
        LOG_INFO("main", QStringLiteral("Open new shell file failed"));
        return false;
    }
    const QByteArray newScript = builtIn.readAll();
    QByteArray oldScript;
    QFile current(installed);
    if (current.open(QIODevice::ReadOnly))
        oldScript = current.readAll();
    current.close();

    // A script of fewer than three lines has no version worth comparing.
    if (lineCount(newScript) >= 3 && lineCount(oldScript) >= 3) {
        const QString newVersion = scriptVersion(newScript);
        const QString oldVersion = scriptVersion(oldScript);
        LOG_INFO("main", QStringLiteral("oldVer:") + oldVersion);
        LOG_INFO("main", QStringLiteral("newVer:") + newVersion);
        if (compareVersions(newVersion, oldVersion) <= 0)
            return false;
    }

    LOG_INFO("main", QStringLiteral("Upgrade shell file ") + installed);
    // Runnable the moment it takes the old script's place.
    FileReplace::Options options;
    options.permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                          | QFile::ReadOther | QFile::ExeOther;
    options.syncFileSystem = false;
    if (!FileReplace::replace(installed, newScript, options).ok()) {
        LOG_INFO("main", QStringLiteral("open old shell file failed"));
        return false;
    }
    return true;
}

QString DevVersion::installMark()
{
    return AppPaths::appPath(QStringLiteral("AutoStart.renaming"));
}

DevVersion::InstallOwed DevVersion::installOwed()
{
    // The script's RENAMING and WALK_TAG, tested as it tests them: the mark
    // by -e, the tag by -f (both follow a link). REFUSED is the script's own
    // record of a put-back it could not make; it means something only
    // beside the mark it was written for. A root file system gone read-only
    // keeps it from its place beside the program, and the script writes it
    // to the system's tmpfs (REFUSED_RUN) instead.
    if (!QFileInfo::exists(installMark()))
        return InstallOwed::Nothing;
    if (!QFileInfo(AppPaths::appPath(QStringLiteral("Upgrade/rootfs/.tq310walk"))).isFile())
        return InstallOwed::StagingGone;
    if (QFileInfo::exists(AppPaths::appPath(QStringLiteral("AutoStart.refused")))
        || QFileInfo::exists(AppPaths::sysPath(QStringLiteral("/tmp/AutoStart.refused"))))
        return InstallOwed::PutBackRefused;
    return InstallOwed::PutBack;
}

QString DevVersion::unfinishedInstallMark()
{
    return cannotFinish(installOwed()) ? installMark() : QString();
}
