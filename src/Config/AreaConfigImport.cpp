/*
 * Finds a regional configuration package, unpacks it and installs its boot pictures and settings.
 * importAreaConfig() is the start-up entry: it makes sure a configuration type is stored, then
 * calls importAreaConfigPackage(), which runs findConfigFile(), unzipFile() and
 * applyAreaConfigPackage() in turn. The stored ConfigType links these steps, since it selects the
 * package and is replaced by the record's own type at the end. Settings are written last, so a
 * failure in an earlier step leaves the old configuration in force.
 */
#include "Config/AreaConfig.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "SingletonThreads/Cmd/ToolRunner.h"
#include "Util/file/PackageUnzip.h"
#include "Util/file/TQFileInterface.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>

namespace {

// Both the target folder of the pictures and the mount point of the boot partition. The trailing
// slash lets importLogo() append a file name directly.
QString logoDir() { return AppPaths::appPath(QStringLiteral("logo/")); }

// The package's name becomes a folder name and a tool argument: only plain
// names are accepted.
bool isPackageName(const QString& fileName)
{
    // "AreaConfig_001-6000-02.zip" passes and a name with a space or a slash does not. The pattern
    // alone would let "AreaConfig..zip" through, hence the separate test for "..".
    static const QRegularExpression form(QStringLiteral("^AreaConfig[A-Za-z0-9._-]*\\.[zZ][iI][pP]$"));
    return form.match(fileName).hasMatch() && !fileName.contains(QLatin1String(".."));
}

// The instrument's screen.
const int kScreenWidth = 800;
const int kScreenHeight = 1280;

// Each byte is made unsigned before it is shifted, otherwise one of 0x80 or more would spread its
// sign over the higher bytes. 20 03 00 00 gives 800 and FF FF FF FF gives -1. The caller must make
// sure that at + 3 lies inside b.
qint32 readLe32(const QByteArray& b, int at)
{
    return qint32(quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
                  | quint32(quint8(b[at + 3])) << 24);
}

// A BMP file header with an info header whose picture fits on the screen
// (a negative height is a top-down picture).
bool isScreenBitmap(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // 26 bytes are the 14-byte file header and the first 12 of the info header, enough for both
    // layouts below: the 32-bit height ends at offset 22 + 4 = 26.
    const QByteArray head = f.read(26);
    if (head.size() < 26 || !head.startsWith("BM"))
        return false;
    const qint32 infoSize = readLe32(head, 14);
    qint64 width = 0;
    qint64 height = 0;
    // The 12-byte header holds width and height as unsigned 16-bit numbers; headers from 40 bytes
    // on hold them as signed 32-bit ones. Sizes in between are refused.
    if (infoSize == 12) {
        width = quint8(head[18]) | quint8(head[19]) << 8;
        height = quint8(head[20]) | quint8(head[21]) << 8;
    } else if (infoSize >= 40) {
        width = readLe32(head, 18);
        // Widened before qAbs, because the lowest 32-bit value has no positive counterpart in 32
        // bits. A height of -1280 counts as 1280 and fits.
        height = qAbs(qint64(readLe32(head, 22)));
    } else {
        return false;
    }
    // A negative width is refused here, as only the height may carry a sign.
    return width > 0 && height > 0 && width <= kScreenWidth && height <= kScreenHeight;
}

// True when the tool exited with 0 within 30000 ms.
bool toolSucceeds(const QString& program, const QStringList& args)
{
    return runTool(program, args, 30000).succeeded();
}

} // namespace

// Takes the first listed package that carries the stored configuration type and has an acceptable
// name. packagePath is set only on success.
bool findConfigFile(const QString& folder, QString& packagePath, QString& error)
{
    const QStringList fileList =
        TQFileInterface::findFile(folder, QStringLiteral("AreaConfig"), QStringLiteral("*.zip"), false);
    if (fileList.isEmpty()) {
        LOG_INFO("main", QStringLiteral("fileList.isEmpty()"));
        error = QCoreApplication::translate("AreaConfig", "未找到区域配置文件");
        return false;
    }
    // Without a type no package can be told to belong to this instrument, so the search stops
    // instead of taking any zip.
    const QString configType =
        Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("ConfigType"), QString(), AppPaths::settingsFile());
    if (configType.isEmpty()) {
        LOG_INFO("main", QStringLiteral("ConfigType is empty"));
        error = QCoreApplication::translate("AreaConfig", "仪器配置编号为空");
        return false;
    }
    for (const QString& path : fileList) {
        if (!path.contains(configType))
            continue;
        if (!isPackageName(QFileInfo(path).fileName())) {
            LOG_INFO("main", QStringLiteral("package name refused: ") + QFileInfo(path).fileName());
            // Goes on searching, so one badly named file does not hide a usable package further
            // down the list.
            continue;
        }
        packagePath = path;
        return true;
    }
    error = QCoreApplication::translate("AreaConfig", "未找到区域配置文件");
    return false;
}

bool unzipFile(const QString& destDir, const QString& packagePath, QString& unzipPath, QString& error)
{
    // The reason shown for an empty folder is a missing USB stick.
    if (destDir.isEmpty()) {
        LOG_INFO("main", QStringLiteral("destDir.isEmpty()"));
        error = QCoreApplication::translate("AreaConfig", "找不到U盘,请检查U盘!");
        return false;
    }
    LOG_INFO("main", QStringLiteral("unzipFile:") + packagePath);
    // Only the last suffix is cut: "AreaConfig.v2.zip" gives "AreaConfig.v2". The top folder in
    // the archive must have this same name, and importAreaConfig() derives it the same way when it
    // cleans up.
    const QString baseName = QFileInfo(packagePath).completeBaseName();
    // Bounded by what a regional package can hold (and, on the instrument,
    // by the room left for the database); only its top folder is kept.
    if (!isPackageName(QFileInfo(packagePath).fileName())
        || PackageUnzip::unpackFolder(packagePath, destDir, baseName, PackageUnzip::Kind::AreaConfig, 120000)
               != PackageUnzip::Result::Unpacked) {
        LOG_INFO("main", QStringLiteral("unzip %1 -d %2 failed").arg(packagePath, destDir));
        error = QCoreApplication::translate("AreaConfig", "解压区域配置文件失败");
        return false;
    }
    unzipPath = destDir + QLatin1Char('/') + baseName;
    LOG_INFO("main", QStringLiteral("destDir %1").arg(destDir));
    LOG_INFO("main", QStringLiteral("baseName %1").arg(baseName));
    LOG_INFO("main", QStringLiteral("unzipPath %1").arg(unzipPath));
    return true;
}

bool importLogo(const QString& unzipPath, QString& error)
{
    const QStringList picFiles =
        TQFileInterface::findFile(unzipPath, QStringLiteral("bootlogo"), QStringLiteral("*.bmp"), false);
    // Pictures are optional: a package without one succeeds here and keeps the installed picture.
    if (picFiles.isEmpty()) {
        LOG_INFO("main", QStringLiteral("picFiles.isEmpty()"));
        return true;
    }
    const QString src = picFiles.first();
    // The picture keeps its own file name, so it replaces an old one only when the names are
    // equal.
    const QString dst = logoDir() + QFileInfo(src).fileName();
    // The boot partition is FAT: the picture keeps what permissions it can.
    const FileReplace::Result copied = TQFileInterface::copyFileChecked(src, dst, nullptr, isScreenBitmap);
    if (!copied.ok()) {
        if (copied.failure == FileReplace::Failure::Check)
            LOG_INFO("main", QStringLiteral("logo refused: %1").arg(src));
        else
            LOG_INFO("main", QStringLiteral("Failed to copy %1 to %2: %3").arg(src, dst, copied.text()));
        error = QCoreApplication::translate("AreaConfig", "复制logo文件失败");
        return false;
    }
    return true;
}

// Writes into the logo folder without mounting anything. importKlLogo() uses the same importLogo()
// with the boot partition mounted there, so the same picture reaches two places.
bool importSwLogo(const QString& unzipPath, QString& error) { return importLogo(unzipPath, error); }

bool importKlLogo(const QString& unzipPath, QString& error)
{
    // Without a picture there is nothing to write, so the boot partition
    // stays unmounted.
    if (TQFileInterface::findFile(unzipPath, QStringLiteral("bootlogo"), QStringLiteral("*.bmp"), false).isEmpty()) {
        LOG_INFO("main", QStringLiteral("picFiles.isEmpty()"));
        return true;
    }
    const QString device = AppPaths::sysPath(QStringLiteral("/dev/mmcblk0p2"));
    // A failed mount would put the boot logo into the root file system.
    if (!toolSucceeds(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("vfat"), device, logoDir()})) {
        LOG_INFO("main", QStringLiteral("mount %1 on %2 failed").arg(device, logoDir()));
        error = QCoreApplication::translate("AreaConfig", "复制logo文件失败");
        return false;
    }
    // The result is kept rather than returned at once, so that the partition is unmounted after a
    // failed copy too. A failed umount is only logged and does not change the result.
    const bool ok = importLogo(unzipPath, error);
    if (!toolSucceeds(QStringLiteral("umount"), {logoDir()}))
        LOG_INFO("main", QStringLiteral("umount %1 failed").arg(logoDir()));
    return ok;
}

bool applyAreaConfigPackage(const QString& unzipPath, AreaConfig& record, QString& error, bool* unusable)
{
    if (unusable)
        *unusable = false;
    // Read into a local record, so the caller's one changes only after every step has succeeded.
    AreaConfig read;
    if (!parseConfig(unzipPath, read, error)) {
        LOG_INFO("main", QStringLiteral("parseConfig failed"));
        return false;
    }
    // Checked before a picture is installed: such a record would only be
    // refused by the settings write after both pictures were replaced.
    if (!areaConfigStorable(read)) {
        LOG_INFO("main", QStringLiteral("record texts cannot be stored: ") + unzipPath);
        error = QCoreApplication::translate("AreaConfig", "区域配置包含无法保存的字符");
        if (unusable)
            *unusable = true;
        return false;
    }
    // This copy has to come before importKlLogo(), which covers the folder with the boot partition
    // while it works. Pictures installed by now are not taken back when a later step fails.
    if (!importSwLogo(unzipPath, error)) {
        LOG_INFO("main", QStringLiteral("importSwLogo failed"));
        return false;
    }
    if (!importKlLogo(unzipPath, error)) {
        LOG_INFO("main", QStringLiteral("importKlLogo failed"));
        return false;
    }
    // On success this also replaces the stored ConfigType, so the next package is searched by the
    // type given in this record.
    if (!saveConfigToIni(read)) {
        LOG_INFO("main", QStringLiteral("saveConfigToIni failed"));
        error = QCoreApplication::translate("QObject", "保存失败");
        return false;
    }
    record = read;
    return true;
}

bool importAreaConfigPackage(const QString& folder, AreaConfig& record, QString& error, QString* unusable)
{
    QString package;
    if (!findConfigFile(folder, package, error)) {
        LOG_INFO("main", QStringLiteral("findConfigFile failed"));
        return false;
    }
    QString unzipPath;
    // The package is unpacked beside itself, so the folder has to be writable, also when it is on
    // a USB stick.
    if (!unzipFile(folder, package, unzipPath, error)) {
        LOG_INFO("main", QStringLiteral("unzipFile failed"));
        return false;
    }
    bool never = false;
    if (!applyAreaConfigPackage(unzipPath, record, error, &never)) {
        // Only a record the settings cannot hold is reported as unusable. After other failures,
        // such as a failed mount or copy, the path stays empty and the package can be tried again.
        if (never && unusable)
            *unusable = package;
        return false;
    }
    return true;
}

bool importAreaConfig()
{
    LOG_INFO("main", QStringLiteral("importAreaConfig"));
    const QString ini = AppPaths::settingsFile();
    QString configType = Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("ConfigType"), QString(), ini);
    // Only an instrument without a type derives one from its serial number: "6301234" gives
    // "001-6000-03", and the package path must then contain that text. An unknown serial number
    // ends the import before any search.
    if (configType.isEmpty()) {
        const QString sn = Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("SNcode"), QString(), ini);
        configType = GetAreaConfigIdBySn(sn);
        if (configType.isEmpty()) {
            LOG_INFO("main", QStringLiteral("Unable to initialize ConfigType by SN:") + sn);
            return false;
        }
        // The search below reads it again: a lost write ends the import
        // there ("ConfigType is empty").
        (void)Config::writeIniPara(QStringLiteral("AreaConfig"), {QStringLiteral("ConfigType")}, {configType}, ini);
    }
    const QString folder = AppPaths::appPath(QStringLiteral("AreaConfig"));
    AreaConfig record;
    QString error;
    QString unusable;
    if (!importAreaConfigPackage(folder, record, error, &unusable)) {
        if (!unusable.isEmpty()) {
            // It would fail the same way at every start.
            const QString unpacked = QDir(folder).filePath(QFileInfo(unusable).completeBaseName());
            // The package goes first, and the unpacked folder is removed only once that has
            // worked. The outcome is logged, but the import still counts as failed.
            if (QFile::remove(unusable) && QDir(unpacked).removeRecursively())
                LOG_INFO("main", QStringLiteral("package removed, it cannot be imported: ") + unusable);
            else
                LOG_INFO("main", QStringLiteral("cannot remove the package that cannot be imported: ") + unusable);
        }
        return false;
    }
    // The whole folder is removed, with the package and what was unpacked. True is returned only
    // when it is gone: a package left behind would be found and applied again at the next start,
    // and the restart would repeat. When the removal fails, the settings and pictures are already
    // the new ones although the result is false.
    if (!QDir(folder).removeRecursively()) {
        LOG_INFO("main", QStringLiteral("removeRecursively failed"));
        return false;
    }
    LOG_INFO("main", QStringLiteral("importAreaConfigs ok"));
    return true;
}
