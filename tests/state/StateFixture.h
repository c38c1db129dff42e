#pragma once

// Helpers of the test-state, result and fault tests.

#include "Config/AppPaths.h"
#include "Database/ReferenceRangeTable.h"
#include "Database/qx/QxOrm.h"
#include "TestDatabase.h"
#include "TestSupport.h"

#include <QDirIterator>
#include <QString>

namespace statetest {

using tqtest::logText;

using tqtest::addRange;

// The ranges the tests use: every sub-item for dogs and cats, none for horses.
inline bool addStandardRanges()
{
    bool ok = true;
    for (const char* animal : {"Dog", "Cat"}) {
        ok = ok && addRange("aPTT", animal, 12.0f, 20.0f, 10.0f, 150.0f, 1, "s");
        ok = ok && addRange("PT", animal, 6.0f, 9.0f, 5.0f, 100.0f, 1, "s");
        ok = ok && addRange("FIB", animal, 1.5f, 4.0f, 0.5f, 8.0f, 2, "g/L");
        ok = ok && addRange("TT", animal, 10.0f, 20.0f, 5.0f, 80.0f, 1, "s");
        ok = ok && addRange("ACT", animal, 60.0f, 120.0f, 50.0f, 600.0f, 0, "s");
    }
    return ok;
}

} // namespace statetest
