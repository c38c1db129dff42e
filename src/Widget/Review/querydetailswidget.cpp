/*
 * Loads one stored report by the id in the page parameter and fills the inherited detail view with
 * it, shortly after the page is shown. Hiding the page empties the table again.
 */
#include "Widget/Review/querydetailswidget.h"

#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"

#include <QTimer>

QueryDetailsWidget::QueryDetailsWidget(QWidget* parent) : TestResultDetailWidget(parent)
{
    setObjectName(QStringLiteral("QueryDetailsWidget"));
    initBtn2();
}

void QueryDetailsWidget::showEvent(QShowEvent* event)
{
    // Runs later from the event loop, so the base class gets the show event first.
    QTimer::singleShot(10, this, &QueryDetailsWidget::slotSetTestResult);
    TestResultDetailWidget::showEvent(event);
}

void QueryDetailsWidget::hideEvent(QHideEvent* event)
{
    clearTable();
    TestResultDetailWidget::hideEvent(event);
}

void QueryDetailsWidget::slotSetTestResult()
{
    const QVariantList param = pageParam.toList();
    if (param.size() < 2)
        return;
    auto report = QSharedPointer<TestReport>::create();
    report->id = param.at(1).toInt();
    // A record deleted meanwhile, or a failing read, leaves the empty report.
    qx::dao::fetch_by_id(report);
    showTestInfo(report);
    showTableInfo(report);
}

void QueryDetailsWidget::showWarnningDlg(QStringList results)
{
    bool beyondRange = false;
    // One result such as ">120" is enough to turn the warning on; an empty list turns it off.
    for (const QString& r : results) {
        if (r.contains(QLatin1Char('>')) || r.contains(QLatin1Char('<'))) {
            beyondRange = true;
            break;
        }
    }
    setWarnningVisable(beyondRange);
}

void QueryDetailsWidget::on_pushButton_Finish_clicked()
{
    const QVariantList param = pageParam.toList();
    if (param.size() < 2)
        return;
    // Origin 0 goes back to ResultPage. For the query results page, the invalid QVariant means
    // keeping its conditions and place.
    if (param.at(0).toInt() == 0)
        emit sigSwithPage(ResultPage, 1);
    else
        emit sigSwithPage(ResultCheckPage, QVariant());
}
