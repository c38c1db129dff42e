#pragma once

#include <QString>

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

    // The version of a script's second line ("#V1.0.10" gives 1.0.10);
    // empty when the line is not of that form.
    static QString scriptVersion(const QByteArray& script);
    // Compares dotted versions numerically: <0, 0 or >0.
    static int compareVersions(const QString& a, const QString& b);

private:
    DevVersion();
};
