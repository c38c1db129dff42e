#pragma once

// What the QC list tests share: storing QC runs, showing a list page and
// waiting for its deferred fill, and reading its rows.

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

class IconButton;
class QCReport;
class QCReportTableWidget;

namespace qclist {

long store(const QSharedPointer<QCReport>& r);

// Shows the page with the parameter and waits until its table is filled.
bool showPage(QCReportTableWidget* page, const QVariant& param);

QString cellText(QCReportTableWidget* page, int row, int col);
// The report ids of the filled rows, top to bottom (from column 0).
QList<long> shownIds(QCReportTableWidget* page);
// The selected data row, -1 for none.
int selectedRow(QCReportTableWidget* page);
void tapCell(QCReportTableWidget* page, int row, int col);
// The detail button of a row; null when the row has none.
IconButton* detailButton(QCReportTableWidget* page, int row);

} // namespace qclist
