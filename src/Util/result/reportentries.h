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
