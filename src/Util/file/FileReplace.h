#pragma once

// The one way to replace a file: the new content is written into a file
// beside it, flushed to storage and checked, then renamed over the file in
// one step, and the file system flushed. A failure or a cut at any moment
// leaves the old file byte for byte, or the whole new one. A target that is
// a link keeps the link; the file it leads to is the one replaced.

#include <QFileDevice>
#include <QString>

#include <functional>
#include <optional>

class QFile;

namespace FileReplace {

enum class Failure
{
    None,
    Create,   // no file beside the target
    Write,    // the content did not reach the file beside (a full storage)
    Flush,    // flushing it to storage failed
    Permissions, // its permissions could not be set
    Check,    // it did not read back as meant
    Rename,   // it could not take the target's place
    Cut,      // a test's cut point ended it
    Link,     // the target is a link that leads nowhere
};

// Why a replace failed; ok() only when the new file is in place.
struct [[nodiscard]] Result
{
    Failure failure = Failure::None;
    QString detail; // the path and the system's reason, for the log

    bool ok() const { return failure == Failure::None; }
    explicit operator bool() const { return ok(); }
    // "why: detail", for a log line.
    QString text() const;
};

// The steps after which a cut point is asked.
enum class Step
{
    Written, // the content is beside the target, flushed
    Checked, // it read back as meant
    MovedIn, // it took the target's place
};

struct Options
{
    // The new file's permissions; unset: those of the file it replaces, or
    // the process's default for a new file.
    std::optional<QFileDevice::Permissions> permissions;
    // False for a file system that cannot hold permissions (a FAT stick or
    // boot partition): a refused chmod leaves what it gives and the replace
    // goes on. Until it is filled the file beside is its owner's only.
    bool permissionsRequired = true;
    // Reads the written file back before it goes in; false refuses it. It
    // is read under a second name that its writer never opened, so that a
    // library's cache of what it wrote cannot answer in place of the file.
    std::function<bool(const QString& written)> check;
    // After the rename the file system is flushed (Config::sync).
    bool syncFileSystem = true;
    // After the rename the target's folder is flushed, which puts the rename
    // itself on storage: with the new file flushed before it, the file is
    // there without the whole file system's flush. A folder that refuses it
    // has the whole file system flushed instead.
    bool syncFolder = false;
    // A test's seam: asked after each step; true ends the replace there as
    // a power cut would (what is beside the target stays until the next
    // replace of it clears it away).
    std::function<bool(Step)> cut;
};

// A test's seam for replaces it does not call itself (a page's): asked
// after each step of every replace, with its target, as Options::cut is.
// Unset in the program.
void setCutPoint(const std::function<bool(const QString& target, Step step)>& point);

// Replaces target with bytes.
Result replace(const QString& target, const QByteArray& bytes, const Options& options = {});
// Replaces target with what fill writes into the open file beside it; fill
// returns false for a failure of its own.
Result replace(const QString& target, const std::function<bool(QFile& beside)>& fill, const Options& options = {});
// The same for a writer that opens files by name (the settings library):
// fill gets the path of the file beside, which exists and is empty.
Result replaceAt(const QString& target, const std::function<bool(const QString& beside)>& fill,
                 const Options& options = {});

} // namespace FileReplace
