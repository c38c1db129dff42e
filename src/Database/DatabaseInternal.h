#pragma once

#include "Database/qx/QxClass.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

// Shared by the source files of the database module only.

// Whether the installed UI language is English; known is false while no
// check has been set.
bool dbIsEnLanguage(bool& known);

// The pause of the column pass, table drops and the factory-reset clearing.
void dbPauseNow();

// A name (of a table or column, possibly from a file from outside) quoted
// for a statement: whatever it holds, it stays one name.
QString dbQuoted(QString name);

// A class with a table of its own (not a service class of the ORM).
bool dbIsRecordClass(const qx::IxClass* cls);

// Creates the program's tables (every record class) and indexes on db, a
// new database; why it could not, or empty.
QString createProgramTables(QSqlDatabase& db);

// A column of an older schema that a version step still reads (the step
// of version `step` reads TestReport.cardType): a copied file older than
// that step keeps it, so the step gives what it would have given on the file.
struct StepColumn
{
    const char* table;
    const char* column;
    const char* type;
    int step;
};
const QList<StepColumn>& columnsStepsRead();

// Why the file cannot be read as a database: opened read-only with nothing
// of its own allowed to run, its pages must check, then schemaCheck (if
// any) on that connection; empty when it can.
QString readOnlyDatabaseProblem(const QString& file, const std::function<QString(QSqlDatabase)>& schemaCheck);
