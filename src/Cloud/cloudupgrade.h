#pragma once

#include <QString>

// Upgrade packages delivered by the cloud library: the offer check before
// the download, and the check and staging of a downloaded package in the
// upgrade staging folder for the night-time restart. Texts in errorInfo are
// the reasons the library receives.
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
