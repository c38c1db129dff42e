#pragma once

// Stands in front of the C library's file calls in the test program that
// links it (library tq_filecalls): a call on a path a rule names is refused
// with an error, as a storage or a file system refuses it (root removes any
// file, so a test cannot make one that stays by its permissions), and the
// calls on watched paths are recorded in order. Without rules and watches
// every call goes straight on.

#include <QString>
#include <QStringList>

#include <cerrno>

namespace tqtest::FileCalls {

enum class Call
{
    Unlink, // a file's removal (QFile::remove)
    Rmdir,  // a folder's removal
    Fsync,  // a file's flush to storage; its path is the descriptor's
    Rename, // the path is the one renamed from
    Opendir, // a folder opened to be listed
    Readdir, // a folder's next entry read; its path is the open folder's
};

// Refuses the next `times` calls (-1: every one) whose path contains
// `pathPart`, with `error`.
void refuse(Call call, const QString& pathPart, int times = -1, int error = EACCES);
// The same for the calls on `path` itself (a folder, not the files in it).
void refuseAt(Call call, const QString& path, int times = -1, int error = EACCES);
// Records every call whose path (for a rename, either) contains `pathPart`
// as "fsync <path>", "rename <from> <to>", "unlink <path>", "rmdir <path>";
// listings are not recorded.
void watch(const QString& pathPart);
QStringList recorded();
// The number of calls refused since the last clear.
int refusedCount();
// No rules, no watches, nothing recorded.
void clear();

} // namespace tqtest::FileCalls
