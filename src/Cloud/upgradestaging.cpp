#include "Cloud/cloudupgrade.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Util/file/TQFileInterface.h"
#include "log/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>

namespace {

// True while a staging runs anywhere in the process (USB dialog or cloud).
std::atomic<bool> g_stagingBusy{false};

// Beside Upgrade/, on the same file system, so the swap is two renames
// (folders: rename(2) does not replace a folder that holds files, so the old
// one is kept aside until commit or put back).
QString freshPath() { return AppPaths::appPath(QStringLiteral("Upgrade.new")); }
QString oldPath() { return AppPaths::appPath(QStringLiteral("Upgrade.old")); }

bool exists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Whatever sits at path goes: a folder with its tree, a file or a link.
bool removePath(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    if (exists(path))
        return QFile::remove(path);
    return true;
}

// A run that ended inside swapIn() or before commit() leaves the old
// contents beside the staging folder: put back when the staging folder is
// gone, else dropped (the staging folder is whole either way).
void recoverCrashedRun()
{
    const QString staging = UpgradeStaging::stagingFolder();
    const QString old = oldPath();
    if (exists(old)) {
        if (!exists(staging)) {
            LOG_INFO("main", QStringLiteral("staging: old contents put back"));
            QDir().rename(old, staging);
        } else {
            removePath(old);
        }
    }
    removePath(freshPath());
}

} // namespace

UpgradeStaging::UpgradeStaging() : m_held(!g_stagingBusy.exchange(true))
{
    if (!m_held)
        LOG_INFO("main", QStringLiteral("staging: another staging runs"));
}

UpgradeStaging::~UpgradeStaging()
{
    if (!m_held)
        return;
    if (m_swapped && !m_committed)
        rollback();
    if (!m_fresh.isEmpty() && !m_swapped)
        removePath(m_fresh);
    g_stagingBusy = false;
}

QString UpgradeStaging::stagingFolder() { return AppPaths::appPath(QStringLiteral("Upgrade")); }

bool UpgradeStaging::scriptOwesNothing()
{
    m_owed = DevVersion::installOwed();
    if (m_owed == DevVersion::InstallOwed::Nothing)
        return true;
    LOG_INFO("main", QStringLiteral("staging refused: %1 stands, the start script still owes that install")
                         .arg(DevVersion::installMark()));
    return false;
}

QString UpgradeStaging::freshFolder()
{
    if (!m_held || m_swapped || !scriptOwesNothing())
        return QString();
    recoverCrashedRun();
    const QString fresh = freshPath();
    if (exists(fresh) || !QDir().mkpath(fresh)) {
        LOG_INFO("main", QStringLiteral("staging: cannot make ") + fresh);
        return QString();
    }
    m_fresh = fresh;
    return m_fresh;
}

bool UpgradeStaging::filesMatch(const QString& folder)
{
    QByteArray app;
    QByteArray mcu;
    if (!TQFileInterface::readMd5File(folder + QStringLiteral("/MD5"), app, mcu))
        return false;
    return !app.isEmpty() && !mcu.isEmpty() && TQFileInterface::getFileMd5(folder + QStringLiteral("/TQ310")) == app
           && TQFileInterface::getFileMd5(folder + QStringLiteral("/TQ310_MCU.bin")) == mcu;
}

bool UpgradeStaging::swapIn()
{
    if (!m_held || m_swapped || m_fresh.isEmpty() || !scriptOwesNothing())
        return false;
    const QString staging = stagingFolder();
    const QString old = oldPath();
    if (!removePath(old)) {
        LOG_INFO("main", QStringLiteral("staging: cannot remove ") + old);
        return false;
    }
    QDir dir;
    m_hadOld = exists(staging);
    if (m_hadOld && !dir.rename(staging, old)) {
        LOG_INFO("main", QStringLiteral("rename staging folder failed"));
        return false;
    }
    if (!dir.rename(m_fresh, staging)) {
        LOG_INFO("main", QStringLiteral("rename new staging folder failed"));
        if (m_hadOld && !dir.rename(old, staging))
            LOG_INFO("main", QStringLiteral("restore staging folder failed"));
        return false;
    }
    m_swapped = true;
    m_fresh.clear();
    Config::sync();
    return true;
}

void UpgradeStaging::commit()
{
    if (!m_swapped || m_committed)
        return;
    m_committed = true;
    removePath(oldPath());
    // The package brings its own regional packages in its rootfs; the
    // start-up import must not pick a waiting old one.
    if (QFileInfo(stagingFolder() + QStringLiteral("/rootfs")).isDir()) {
        QDir area(AppPaths::appPath(QStringLiteral("AreaConfig")));
        if (area.exists() && !area.removeRecursively())
            LOG_INFO("main", QStringLiteral("removeRecursively AreaConfig failed"));
    }
    Config::sync();
}

void UpgradeStaging::rollback()
{
    if (!m_swapped || m_committed)
        return;
    m_swapped = false;
    const QString staging = stagingFolder();
    removePath(staging);
    if (m_hadOld && !QDir().rename(oldPath(), staging))
        LOG_INFO("main", QStringLiteral("restore staging folder failed"));
    Config::sync();
}
