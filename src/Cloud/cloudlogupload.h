#pragma once

#include <QString>
#include <QStringList>

// Log archives the cloud asks for: the requested log and raw-data files
// packed into "<serial number>-<file id>.tar.gz" in the cloud log folder,
// which the cloud library uploads and then has deleted. Runs on the
// library's threads; one packing run at a time.
namespace CloudLogUpload {

// The archive to upload: its file name and its folder (with the trailing
// "/").
struct Archive
{
    QString fileName;
    QString folder;
};

// Packs the requested paths (absolute; files or folders) and fills archive;
// false, with archive untouched, when no archive could be made: a file id
// of other characters than A-Z, a-z, 0-9, "_" and "-", a path outside the
// log and raw-data folders, no tar, or tar failing or outlasting the time
// limit. A missing path is packed as the empty placeholder folder. An
// archive already made for the file id is handed back as it is.
bool getLogFile(const QString& fileId, const QStringList& paths, Archive& archive);

// Deletes folder + name when it is a file inside the cloud log folder.
void deleteLogFile(const QString& folder, const QString& name);

// The time limit of one packing run (1800000 ms; tests shorten it).
void setPackLimitMs(int ms);

} // namespace CloudLogUpload
