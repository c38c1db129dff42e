#pragma once

// Builds small zip archives (stored, no compression) for tests of the
// package handling, without any archiving tool.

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

} // namespace tqtest
