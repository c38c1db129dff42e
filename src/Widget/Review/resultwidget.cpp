#include "Widget/Review/resultwidget.h"

#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "log/Log.h"

#include <QTimer>

#include <algorithm>

namespace {

const char* const kVisible = "WHERE visible = :bVisible";

} // namespace

ResultWidget::ResultWidget(QWidget* parent) : ResultTableWidget(parent)
{
    setObjectName(QStringLiteral("ResultWidget"));
}

void ResultWidget::getAllPage()
{
    qx::QxSqlQuery query(QString::fromLatin1(kVisible));
    query.bind(QStringLiteral(":bVisible"), true);
    long count = 0;
    qx::dao::count<TestReport>(count, query);
    m_recordCount = count;
    setPageCount(count);
    setBtnEnable1(count > 0);
}

QList<QSharedPointer<TestReport>> ResultWidget::getPageResults(int page)
{
    // The database steps over every row before the offset: past the middle
    // of the list the page is read from the oldest end and turned round (the
    // last page of 100,000 imported reports would step over 99,990). Reports
    // of the same end time go by key, so both ends agree on their order.
    const long first = long(page) * kRowsPerPage;
    const long fromOldest = m_recordCount - first - kRowsPerPage;
    const bool turned = first < m_recordCount && fromOldest < first;
    const QString text = turned
        ? QString::fromLatin1(kVisible)
              + QStringLiteral(" ORDER BY testEndDT, id DESC LIMIT %1 OFFSET %2")
                    .arg(qMin<long>(kRowsPerPage, m_recordCount - first))
                    .arg(qMax<long>(0, fromOldest))
        : QString::fromLatin1(kVisible)
              + QStringLiteral(" ORDER BY testEndDT DESC, id LIMIT %1 OFFSET %2").arg(kRowsPerPage).arg(first);
    qx::QxSqlQuery query(text);
    query.bind(QStringLiteral(":bVisible"), true);
    LOG_INFO("main", QStringLiteral("query:") + text);
    QList<QSharedPointer<TestReport>> reports;
    const QSqlError e = qx::dao::fetch_by_query(query, reports);
    if (e.type() != QSqlError::NoError)
        LOG_INFO("sql", QStringLiteral("daoError:") + e.text());
    if (turned)
        std::reverse(reports.begin(), reports.end());
    return reports;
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
    QTimer::singleShot(10, this, &ResultWidget::slotShowTableInfo);
    ResultTableWidget::showEvent(event);
}

void ResultWidget::hideEvent(QHideEvent* event)
{
    clearTable();
    ResultTableWidget::hideEvent(event);
}
