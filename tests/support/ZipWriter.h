#pragma once

// Builds small zip archives (stored, no compression) for tests of the
// package handling, without any archiving tool.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace tqtest {

// Entries are (name inside the archive, content); a name ending in "/" is a
// folder entry.
QByteArray makeZip(const QList<QPair<QString, QByteArray>>& entries);

// Writes makeZip(entries) to path; false when it could not be written.
bool writeZip(const QString& path, const QList<QPair<QString, QByteArray>>& entries);

} // namespace tqtest
