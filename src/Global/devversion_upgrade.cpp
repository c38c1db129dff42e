/*
 * Decides whether an upgrade package suits this instrument and stages its root file tree. The
 * version digit in the package name is tested by compare. The regional match is made either on an
 * unpacked folder by checkAreaConfig, or on a zip listing, where IsUpgradePackageCompatible passes
 * the names found by listedAreaPackages to matchAreaConfig. Both routes start from the
 * configuration id in the settings file, but only the unpacked one may write it.
 */
#include "Global/devversion.h"

#include "Config/AppPaths.h"
#include "Config/AreaConfig.h"
#include "Config/Config.h"
#include "Util/file/PackageUnzip.h"
#include "Util/file/TQFileInterface.h"
#include "log/Log.h"
#include "log/LogText.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kAreaGroup = QStringLiteral("AreaConfig");

// A name without an underscore comes back whole, since split then yields a single element; last()
// therefore has an element even for an empty name.
QString versionField(const QString& name)
{
    QString s = name;
    s.remove(QStringLiteral(".zip"));
    return s.split(QLatin1Char('_')).last();
}

} // namespace

bool DevVersion::compare(const QString& packageName)
{
    LOG_INFO("cloud", QStringLiteral("Compare curVer:%1 upgradeName:%2").arg(m_appVersion, packageName));
    const QString ver = versionField(packageName);
    const QString mainVer = ver.left(2);
    LOG_INFO("cloud", QStringLiteral("updateVer:%1").arg(ver));
    LOG_INFO("cloud", QStringLiteral("updateMainVer:%1").arg(mainVer));
    LOG_INFO("cloud", QStringLiteral("curVer:%1").arg(m_appVersion));
    LOG_INFO("cloud", QStringLiteral("curMainVer:%1").arg(m_appVersion.left(2)));
    const int digit = mainVer.size() == 2 && mainVer.at(1).isDigit() && mainVer.at(1).unicode() < 128
                          ? mainVer.at(1).unicode() - '0'
                          : 0;
    if (digit > 2) {
        LOG_INFO("cloud", QStringLiteral("upgrade version:") + packageName);
        return true;
    }
    LOG_INFO("cloud", QStringLiteral("lower version:") + packageName);
    return false;
}

bool DevVersion::checkAreaConfig(const QString& packageDir)
{
    const QString settings = AppPaths::settingsFile();
    QString id = Config::readIniPara(kAreaGroup, QStringLiteral("ConfigType"), "", settings);
    const QString sn = Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("SNcode"), "", settings);
    // A stored id takes precedence; the serial number is consulted only when there is none.
    if (id.isEmpty() && !sn.isEmpty()) {
        const QString derived = GetAreaConfigIdBySn(sn);
        if (derived.isEmpty())
            LOG_INFO("cloud", QStringLiteral("sn:") + sn);
        else
            // Read back below: a lost write matches as an empty id.
            (void)Config::writeIniPara(kAreaGroup, {QStringLiteral("ConfigType")}, {derived}, settings);
    } else {
        LOG_INFO("cloud", QStringLiteral("id:") + id + QStringLiteral(" sn:") + sn);
    }
    const QString folder = packageDir + QStringLiteral("/rootfs/root/TQ310/AreaConfig");
    const QStringList files = TQFileInterface::findFile(folder, QStringLiteral("AreaConfig"), QStringLiteral("*.zip"), false);
    if (files.isEmpty()) {
        LOG_INFO("cloud", QStringLiteral("fileList.isEmpty()"));
        return false;
    }
    // Read again because the branch above may just have stored an id derived from the serial
    // number, while the local variable is still empty.
    id = Config::readIniPara(kAreaGroup, QStringLiteral("ConfigType"), "", settings);
    for (const QString& path : files) {
        const QString name = QFileInfo(path).fileName();
        LOG_INFO("cloud", QStringLiteral("fileName:") + name);
        const bool anyInstrument = name.startsWith(QLatin1String("AreaConfigCh"), Qt::CaseInsensitive);
        // The emptiness test is needed because contains() is true for an empty string, so without
        // an id every regional name would match.
        if (!anyInstrument && !(!id.isEmpty() && name.contains(id))) {
            LOG_INFO("cloud", QStringLiteral("id isEmpty:") + id);
            continue;
        }
        if (!anyInstrument)
            return true;
        QString bare = name;
        bare.remove(QStringLiteral(".zip"));
        // "AreaConfigCh_12_999.zip" splits into AreaConfigCh, 12 and 999, so 12 becomes the stored
        // id. With another third field, or fewer than three fields, the package is still accepted
        // and the id stays.
        const QStringList fields = bare.split(QLatin1Char('_'));
        if (fields.size() < 3)
            LOG_INFO("cloud", QStringLiteral("nameList.size() < 3 size:%1").arg(fields.size()));
        else if (fields.at(2) == QLatin1String("999")) {
            // The package hands this instrument another configuration id.
            LOG_INFO("cloud", QStringLiteral("ConfigType %1 replaced by %2 of %3").arg(id, fields.at(1), name));
            // The package fits either way; a lost write keeps the old id.
            (void)Config::writeIniPara(kAreaGroup, {QStringLiteral("ConfigType")}, {fields.at(1)}, settings);
        }
        else
            LOG_INFO("cloud", QStringLiteral("nameList.at(2) != 999 at(2):") + fields.at(2));
        return true;
    }
    return false;
}

bool DevVersion::upgradeRootfs(const QString& packageDir, const QString& stagingDir)
{
    LOG_INFO("cloud", QStringLiteral("upgradeRootfs ") + packageDir);
    const QString source = packageDir + QStringLiteral("/rootfs/");
    if (!QFileInfo(source).isDir())
        return true;
    const QString staged = stagingDir + QStringLiteral("/rootfs");
    LOG_INFO("cloud", QStringLiteral("upgrade rootfs file:") + source);
    // The result is held back rather than returned at once, so that a start script is also removed
    // from a copy that failed halfway.
    const bool copied = Config::copyInThread({source}, {staged}, 30000);
    // Only the program itself installs a start script; the copy over "/"
    // must never replace it.
    const QString script = staged + QStringLiteral("/root/TQ310/AutoStart.sh");
    if (QFileInfo::exists(script)) {
        LOG_INFO("cloud", QStringLiteral("del shell file:%1").arg(script));
        QFile::remove(script);
        Config::sync();
    }
    if (!copied)
        LOG_INFO("cloud", QStringLiteral("upgrade rootfs copy failed"));
    return copied;
}

QString getUpdateVersion(const QString& name)
{
    const QString ver = versionField(name);
    qDebug() << "bName" << name;
    qDebug() << "ver" << ver;
    return ver;
}

bool versionSort(const QString& a, const QString& b)
{
    // Cutting the path to its file name first keeps an underscore in a folder name from being
    // taken for the start of the version field.
    QString va = versionField(a.section(QLatin1Char('/'), -1));
    QString vb = versionField(b.section(QLatin1Char('/'), -1));
    // compareVersions converts each field with toInt, which gives 0 for "V3"; with the letter left
    // in, the main versions would all compare equal.
    va.remove(QLatin1Char('V'));
    vb.remove(QLatin1Char('V'));
    qDebug() << "ver1" << va << "ver2" << vb;
    return DevVersion::compareVersions(va, vb) > 0;
}

// Names are tried in order and the first fit ends the search. The caller's id is overwritten in
// any case, also when the result is false.
bool DevVersion::matchAreaConfig(const QStringList& names, QString& id) const
{
    const QString settings = AppPaths::settingsFile();
    id = Config::readIniPara(kAreaGroup, QStringLiteral("ConfigType"), "", settings);
    if (id.isEmpty())
        id = GetAreaConfigIdBySn(
            Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("SNcode"), "", settings));
    for (const QString& path : names) {
        // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole name.
        const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        const bool anyInstrument = name.startsWith(QLatin1String("AreaConfigCh"), Qt::CaseInsensitive);
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        const QStringList fields = (dot < 0 ? name : name.left(dot)).split(QLatin1Char('_'));
        const QString field1 = fields.size() < 2 ? QString() : fields.at(1);
        // An empty id must not match: a bare "AreaConfig.zip" has an empty field1, which would
        // otherwise equal it.
        if (!anyInstrument && fields.at(0) == kAreaGroup && !id.isEmpty() && field1 == id)
            return true;
        if (anyInstrument) {
            // A 999 name replaces id whatever it held before; other names of this kind leave it as
            // it was.
            if (fields.size() >= 3 && fields.at(2) == QLatin1String("999"))
                id = field1;
            return true;
        }
    }
    return false;
}

bool DevVersion::IsUpgradePackageCompatible(const QString& zipPath) const
{
    const ToolRun listing = PackageUnzip::list(zipPath);
    // The exit code is looked at only for a run that started, ended in time and did not overflow.
    if (!listing.started || listing.timedOut || listing.overflowed) {
        LOG_INFO("main", QStringLiteral("Upgrade package listing failed: %1").arg(zipPath));
        return false;
    }
    if (listing.exitCode != 0) {
        LOG_INFO("main", QStringLiteral("Upgrade package listing error: %1 %2")
                             .arg(zipPath, tqlog::shortText(QString::fromLocal8Bit(listing.error))));
        return false;
    }
    // completeBaseName drops only the last suffix, so the dots of the version survive:
    // "Kelvra_A_V3.2.zip" gives "Kelvra_A_V3.2", the top folder expected in the listing.
    const QStringList listed = listedAreaPackages(listing.output, QFileInfo(zipPath).completeBaseName());
    QString id;
    // Only the verdict is wanted here; the id is discarded. An empty list gives false.
    return matchAreaConfig(listed, id);
}

QStringList DevVersion::listedAreaPackages(const QByteArray& listing, const QString& topFolder)
{
    const QString folder = topFolder + QStringLiteral("/rootfs") + QStringLiteral("/root/TQ310/") + kAreaGroup;
    QStringList names;
    for (const PackageUnzip::ListedEntry& entry : PackageUnzip::listedEntries(listing)) {
        // Normalises forms such as "./a//b" to "a/b", since the folder is compared as plain text
        // below.
        const QString path = QDir::cleanPath(entry.name);
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        // The comparison is exact, so files in deeper subfolders are left out, as are entries
        // without a folder.
        if (slash < 0 || path.left(slash) != folder)
            continue;
        const QString name = path.mid(slash + 1);
        if (name.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
            names.append(name);
    }
    return names;
}
