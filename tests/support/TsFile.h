#pragma once

// The messages of a Qt translation source (.ts), as the translation checks
// read them.

#include <QList>
#include <QString>

namespace tqtest {

struct TsMessage
{
    QString context;
    QString source;
    QString translation; // with the text of numerus forms, if any
    QString type;        // empty when finished; "unfinished", "vanished", "obsolete"
};

// Every message of the file, in file order; false (with the reason) when the
// file cannot be read or is no well-formed XML.
bool readTsFile(const QString& path, QList<TsMessage>* messages, QString* error);

} // namespace tqtest
