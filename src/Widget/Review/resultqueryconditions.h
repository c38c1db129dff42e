#pragma once

#include <QStringList>

// The conditions the query page hands the query results page, as the page
// parameter: exactly five texts, in this order. An empty text puts no limit.
//   0 species key ("Cat", "Dog", "Horse", "Other")
//   1 sample ID as typed
//   2 test, as the query page's list shows it (translated)
//   3 start date and 4 end date, in the language's date format
using ResultQueryConditions = QStringList;

namespace ResultQuery {
enum Index { Species = 0, SampleId = 1, Test = 2, StartDate = 3, EndDate = 4, Count = 5 };
}
