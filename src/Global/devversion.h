#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The version record of the program and the installation of the start
// script carried in the resources.
class DevVersion
{
public:
    static DevVersion* getInstance();

    // The application version, e.g. "V3.0.14.13".
    QString m_appVersion;
    // The closed cloud library's own version text, set when the cloud
    // library is started; empty until then or with the cloud disabled.
    QString m_cloudLibVersion;
    // The running kernel's build number as decimal text, set by the boot
    // screen; empty until then or when it is unknown.
    QString m_kernelVersion;

    // Replaces the installed script by the built-in ":/Resource/Shell/" + name
    // when the built-in version line (line 2, "#V<version>") is newer, or
    // when either copy has fewer than 3 lines; true when it was replaced.
    bool upgradeShellFile(const QString& name, const QString& installed);

    // What the start script still owes of an install with a tree, read from
    // its own files (the paths and tests are the script's; its test checks
    // that both agree).
    enum class InstallOwed {
        // No mark of renames under way.
        Nothing,
        // The mark stands with its staging: the next start puts that install
        // back by itself. Until then nothing may be staged over Upgrade/.
        PutBack,
        // The mark stands, and the staged tree its walk belongs to is gone
        // (staged over or emptied by an older program, or by hand): the script
        // installs nothing, the service stick's program neither, until the
        // service has put the tree back.
        StagingGone,
        // The mark stands and the script recorded at a start that it could
        // not put that install back (a refused rename): as above, until a
        // start puts it back.
        PutBackRefused,
    };
    static InstallOwed installOwed();
    // True for the states in which no further install goes in.
    static bool cannotFinish(InstallOwed owed)
    {
        return owed == InstallOwed::StagingGone || owed == InstallOwed::PutBackRefused;
    }
    // True for the states whose put-back walks the staged tree (its walk's
    // tag is in it): that tree must stay while the mark does.
    static bool needsStagedTree(InstallOwed owed)
    {
        return owed == InstallOwed::PutBack || owed == InstallOwed::PutBackRefused;
    }
    // The script's mark of renames under way (AutoStart.renaming).
    static QString installMark();
    // The mark's path when the install cannot be finished (cannotFinish);
    // empty otherwise.
    static QString unfinishedInstallMark();

    // The version of a script's second line ("#V1.0.10" gives 1.0.10);
    // empty when the line is not of that form.
    static QString scriptVersion(const QByteArray& script);
    // Compares dotted versions numerically: <0, 0 or >0.
    static int compareVersions(const QString& a, const QString& b);

    // Upgrade packages ("Kelvra_..._V3.0.14.13.zip"): true when the main
    // version digit of the version field (the last "_" field, ".zip"
    // removed; its second character) is 3 or more. Older and newer releases
    // of that generation both pass.
    bool compare(const QString& packageName);
    // True when the unpacked package folder's rootfs/root/TQ310/AreaConfig
    // holds a regional package ("AreaConfig*.zip") for this instrument's
    // configuration id (or an "AreaConfigCh" one, which fits every
    // instrument). May store the configuration id in the settings.
    bool checkAreaConfig(const QString& packageDir);
    // True when one of the regional package names (paths or file names)
    // fits this instrument: kind "AreaConfig" with field 1 equal to the
    // configuration id, or any "AreaConfigCh" name. id returns the id used:
    // ConfigType, else the one the serial number gives, else an
    // "AreaConfigCh ... _999" name's field 1. Writes nothing.
    bool matchAreaConfig(const QStringList& names, QString& id) const;
    // True when the zip's listing ("unzip -l", nothing unpacked) shows a
    // regional package directly in <zip base name>/rootfs/root/TQ310/
    // AreaConfig that fits this instrument (matchAreaConfig). Blocks for up
    // to 8 s (an unzip that hangs is killed): call it off the GUI thread.
    bool IsUpgradePackageCompatible(const QString& zipPath) const;
    // The ".zip" file names an "unzip -l" listing shows directly in
    // topFolder + "/rootfs/root/TQ310/AreaConfig", read with the entries and
    // their sizes by PackageUnzip::listedEntries.
    static QStringList listedAreaPackages(const QByteArray& listing, const QString& topFolder);
    // Copies the package folder's rootfs tree to stagingDir + "/rootfs" for
    // the start script (a carried start script is dropped from it). The
    // instrument's regional folder stays until the upgrade is applied. True
    // when there is no rootfs or it was copied completely.
    bool upgradeRootfs(const QString& packageDir, const QString& stagingDir);

private:
    DevVersion();
};

// The version field of a package name: what follows the last "_" once
// every ".zip" is removed ("Kelvra_A_B_V3.2.zip" gives "V3.2").
QString getUpdateVersion(const QString& name);
// Newest first: true when a's version field is newer than b's, compared
// numerically field by field (V3.0.10 is newer than V3.0.9). For a stable
// sort; equal versions keep their order.
bool versionSort(const QString& a, const QString& b);
