#pragma once

#include <QString>
#include <QStringList>

class TestReport;

// The multi-value columns of a coagulation report as lists, entry i of each
// belonging to sub-item i, the way the links read them: blanks removed from
// the sub-item names and empty parts between ";" skipped in every column.
struct ReportEntries
{
    QString subItemText; // the sub-item column without blanks
    QStringList subItems;
    QStringList results;
    QStringList ranges;
    QStringList sliders;

    static ReportEntries of(const TestReport& report);

    // Every list holds an entry for each sub-item.
    bool linesUp() const;
    // The four list sizes as the links log a report that does not line up.
    QStringList sizeLines() const;
};

// A slider position as a link sends it: one that is no finite number (a
// stored "nan" or "inf") goes as 0. JSON cannot hold it, and the hub's
// whole record would be lost with it.
float sentNumber(float v);

// The measuring limits of the sub-item's reference row for the species, in
// the unit shown, as a link sends them. False when there is no row or a
// limit is no finite number (a stored "nan", or 1e300 read as a float): the
// link then sends what it sends without a row.
bool sentLimits(const QString& subItem, const QString& species, float& lower, float& upper);
