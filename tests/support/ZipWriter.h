#pragma once

// Builds small zip archives for tests of the package handling, without any
// archiving tool: stored entries, and deflated entries of zero bytes that
// inflate far beyond their packed size.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace tqtest {

// Entries are (name inside the archive, content); a name ending in "/" is a
// folder entry; an entry named in links is a symbolic link whose content is
// its target.
QByteArray makeZip(const QList<QPair<QString, QByteArray>>& entries, const QStringList& links = {});

// Writes makeZip(entries, links) to path; false when it could not be written.
bool writeZip(const QString& path, const QList<QPair<QString, QByteArray>>& entries,
              const QStringList& links = {});

// An entry of size zero bytes, deflated: a MiB packs into about a kB. The
// archive declares `declared` bytes for it (its true size when negative),
// as a crafted archive can understate what an entry inflates to. Sizes
// stay below 4 GiB.
struct InflatingEntry
{
    QString name;
    qint64 size = 0;
    qint64 declared = -1;
};

// The stored entries first, then the inflating ones.
QByteArray makeInflatingZip(const QList<QPair<QString, QByteArray>>& entries, const QList<InflatingEntry>& inflating);
bool writeInflatingZip(const QString& path, const QList<QPair<QString, QByteArray>>& entries,
                       const QList<InflatingEntry>& inflating);

} // namespace tqtest
