#pragma once

#include <QtGlobal>

// The number of the database file under the program's name. It changes each
// time another file is put there while the program runs (an import, and its
// putting back of the old file when it fails: DatabaseReplacement). A job
// planned on the database (a prune, a sent mark) carries the number of its
// time and does nothing once the number has changed: the keys and the cut it
// planned belong to a file that is no longer there.
qint64 databaseEpoch();
