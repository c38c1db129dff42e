/*
 * Splits the ";"-separated columns of a stored report into parallel lists and prepares single
 * numbers for sending. ReportEntries::of fills the lists without checking them, so linesUp has to
 * hold before they are indexed by sub-item. The free functions keep non-finite floats out of what
 * is sent.
 */
#include "Util/result/reportentries.h"

#include "Database/ReferenceRangeTable.h"
#include "Database/TestReport.h"
#include "Util/result/resultinterface.h"

#include <cmath>

namespace {

QStringList entries(const QString& column)
{
    // Skipping empty parts moves later entries down: "a;;b" gives two entries, with b at index 1.
    return column.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

} // namespace

ReportEntries ReportEntries::of(const TestReport& report)
{
    ReportEntries e;
    e.subItemText = report.subItemName;
    e.subItemText.remove(QLatin1Char(' '));
    e.subItems = entries(e.subItemText);
    e.results = entries(report.testResult);
    e.ranges = entries(report.referenceRange);
    e.sliders = entries(report.sliderValue);
    return e;
}

bool ReportEntries::linesUp() const
{
    // Only a list shorter than the sub-items fails; surplus entries are allowed.
    const int n = subItems.size();
    return results.size() >= n && ranges.size() >= n && sliders.size() >= n;
}

QStringList ReportEntries::sizeLines() const
{
    return {QStringLiteral("subResultList size:%1").arg(results.size()),
            QStringLiteral("subRRList size:%1").arg(ranges.size()),
            QStringLiteral("TaggingList size:%1").arg(sliders.size()),
            QStringLiteral("subItemList size:%1").arg(subItems.size())};
}

float sentNumber(float v)
{
    return std::isfinite(v) ? v : 0.0f;
}

bool sentLimits(const QString& subItem, const QString& species, float& lower, float& upper)
{
    ResultInterface* results = ResultInterface::getInstance();
    QSharedPointer<ReferenceRangeTable> row;
    if (!results->getReference(row, subItem, species) || !row)
        return false;
    const float lo = results->valueConverToShow(subItem, row->lowwerLimit);
    const float hi = results->valueConverToShow(subItem, row->upperLimit);
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return false;
    // Written only after both limits pass, so the caller's values stay untouched on false.
    lower = lo;
    upper = hi;
    return true;
}
