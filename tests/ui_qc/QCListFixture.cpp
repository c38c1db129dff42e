/*
 * Drives a QC list page through its form for the tests. Rows are read or tapped only after
 * showPage() has returned true, because the other helpers take the table as it stands.
 */
#include "QCListFixture.h"

#include "TestSupport.h"

#include "Database/QCReport.h"
#include "Database/qx/QxOrm.h"
#include "Widget/QC/qcreporttablewidget.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/tableframe.h"

#include <QLabel>

namespace qclist {

long store(const QSharedPointer<QCReport>& r)
{
    // -1 marks a failed insert, so callers check for an id above 0.
    return qx::dao::insert(r).type() == QSqlError::NoError ? r->id : -1;
}

bool showPage(QCReportTableWidget* page, const QVariant& param)
{
    // show() does nothing on a visible page, so without this no new fill would start.
    page->hide();
    QLabel* indicator = page->form().label_Page;
    // An empty list leaves the indicator blank, so the marker must be non-empty text.
    indicator->setText(QStringLiteral("?"));
    page->pageParam = param;
    page->show();
    // The fill runs 10 ms after the show and always rewrites the indicator.
    return QTest::qWaitFor([indicator] { return indicator->text() != QLatin1String("?"); }, 5000);
}

QString cellText(QCReportTableWidget* page, int row, int col)
{
    const QList<QLabel*> cells = page->form().table_qc->getTableRow(row);
    return cells.size() > col ? cells.at(col)->text() : QStringLiteral("?");
}

QList<long> shownIds(QCReportTableWidget* page)
{
    QList<long> ids;
    TableFrame* t = page->form().table_qc;
    for (int r = 0; r < t->filledRows; ++r)
        ids << t->getTableCell(r, 0)->property("id").toInt();
    return ids;
}

int selectedRow(QCReportTableWidget* page)
{
    const TableFrame* t = page->form().table_qc;
    // Grid rows include the header: with one header row, grid row 3 is data row 2.
    return t->selectedGridRow() < 0 ? -1 : t->selectedGridRow() - t->headerRows();
}

void tapCell(QCReportTableWidget* page, int row, int col)
{
    QTest::mouseClick(page->form().table_qc->getTableCell(row, col), Qt::LeftButton);
}

IconButton* detailButton(QCReportTableWidget* page, int row)
{
    QLabel* cell = page->form().table_qc->getTableCell(row, 4);
    return cell ? cell->findChild<IconButton*>() : nullptr;
}

} // namespace qclist
