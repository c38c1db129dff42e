#pragma once

#include "Database/qx/QxClass.h"

// Shared by the source files of the database module only.

// Whether the installed UI language is English; known is false while no
// check has been set.
bool dbIsEnLanguage(bool& known);

// The pause of the column pass, table drops and the factory-reset clearing.
void dbPauseNow();

// A class with a table of its own (not a service class of the ORM).
bool dbIsRecordClass(const qx::IxClass* cls);
