/*
 * Lists the visible stored reports and gives the four buttons their actions, while the base class
 * counts, pages and draws the rows. Showing the page schedules a fill and hiding it empties the
 * table.
 */
#include "Widget/Review/resultwidget.h"

#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "log/Log.h"

#include <QTimer>

namespace {

const char* const kVisible = "WHERE visible = :bVisible";

} // namespace

ResultWidget::ResultWidget(QWidget* parent) : ResultTableWidget(parent)
{
    setObjectName(QStringLiteral("ResultWidget"));
}

bool ResultWidget::recordSet(qx::QxSqlQuery& set)
{
    set = qx::QxSqlQuery(QString::fromLatin1(kVisible));
    set.bind(QStringLiteral(":bVisible"), true);
    return true;
}

// Only the first button, delete, follows whether there are rows; the others are not touched here.
void ResultWidget::enableActions(bool any)
{
    setBtnEnable1(any);
}

void ResultWidget::on_pushButton_btn1_clicked()
{
    deleteSelected();
}

void ResultWidget::on_pushButton_btn2_clicked()
{
    emit sigSwithPage(QueryPage, QVariant());
}

void ResultWidget::on_pushButton_btn3_clicked()
{
    openSelectedDetails(0);
}

void ResultWidget::on_pushButton_btn4_clicked()
{
    uploadSelected();
}

void ResultWidget::showEvent(QShowEvent* event)
{
    initBtn1();
    // The detail pages come back with 1 and keep the place; any other
    // arrival starts at the top.
    if (!pageParam.isValid() || pageParam.toInt() == 0) {
        m_curRow = 0;
        m_curPage = 0;
    }
    // The fill runs from the event loop about 10 ms later, so it sees the row and page chosen
    // above.
    QTimer::singleShot(10, this, &ResultWidget::slotShowTableInfo);
    ResultTableWidget::showEvent(event);
}

void ResultWidget::hideEvent(QHideEvent* event)
{
    clearTable();
    ResultTableWidget::hideEvent(event);
}
