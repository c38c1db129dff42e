#pragma once

#include "Global/devversion.h"

#include <QString>

// Upgrade packages delivered by the cloud library: the offer check before
// the download, and the check and staging of a downloaded package in the
// upgrade staging folder for the night-time restart. Texts in errorInfo are
// the reasons the library receives.
// The one way the staging folder Upgrade/ is written, by the USB upgrade
// dialog and by the cloud alike: one staging at a time in the process; the
// new contents are put together in a fresh folder beside it and swapped in
// by renames only after every check passed, so Upgrade/ always holds one
// whole package (the old one until the new one is complete). Nothing is
// staged while the start script still owes an install (its mark of renames
// under way stands): the tree it needs to put that install back is in
// Upgrade/.
class UpgradeStaging
{
public:
    // Tries the process-wide staging lock; held() tells whether it was won.
    UpgradeStaging();
    // Releases the lock. A fresh folder that was not swapped in is removed;
    // after swapIn() without commit() the old contents are put back.
    ~UpgradeStaging();
    UpgradeStaging(const UpgradeStaging&) = delete;
    UpgradeStaging& operator=(const UpgradeStaging&) = delete;

    bool held() const { return m_held; }

    // The staging folder (AppPaths "Upgrade").
    static QString stagingFolder();
    // An empty fresh folder to put the new contents together in; empty
    // when it cannot be made, the lock is not held or the script owes an
    // install (owed()).
    QString freshFolder();
    // The folder's TQ310 and TQ310_MCU.bin match its MD5 file, as the
    // start script and the main-board link will compare them.
    static bool filesMatch(const QString& folder);
    // Puts the fresh folder in the place of the staging folder; the old
    // contents wait beside it until commit() or rollback(). False, with
    // nothing renamed, while the script owes an install.
    bool swapIn();
    // What the start script owed when freshFolder() or swapIn() refused
    // for it; Nothing when neither did.
    DevVersion::InstallOwed owed() const { return m_owed; }
    // The new contents stay: the old ones go, and when the new ones carry a
    // rootfs the instrument's waiting regional packages go too (the
    // package brings its own).
    void commit();
    // After swapIn(): puts the old contents back.
    void rollback();

private:
    bool m_held = false;
    bool m_swapped = false;
    bool m_committed = false;
    // The staging folder existed before swapIn() (its contents wait as the
    // old folder).
    bool m_hadOld = false;
    DevVersion::InstallOwed m_owed = DevVersion::InstallOwed::Nothing;
    QString m_fresh;

    // False, with owed() set, while the script's mark stands.
    bool scriptOwesNothing();
};

namespace CloudUpgrade {

// The type of a finished download task that succeeded.
constexpr int kTaskSucceeded = 3;

// True when the offered package is wanted; errorInfo is set only on false.
bool setUpdateFileDownloadState(const QString& packageName, QString& errorInfo);

// The download task has ended: checks the package again and stages it on
// the global thread pool while the caller waits (its events keep running).
// True when staged now or before; errorInfo is always replaced.
bool notifyUpgradeTaskOver(const QString& filePath, int type, QString& errorInfo);

// The staging itself: unpack into the work folder, check region, parts and
// checksums, then replace the staging folder's contents as a whole and
// record the package in the settings. On any failure the staging folder and
// the settings stay as they were. One staging at a time in the process.
bool handleCloudUpgradeFile(const QString& filePath, QString& errorInfo);

} // namespace CloudUpgrade
