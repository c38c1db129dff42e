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

void ResultWidget::getAllPage()
{
    qx::QxSqlQuery query(QString::fromLatin1(kVisible));
    query.bind(QStringLiteral(":bVisible"), true);
    long count = 0;
    qx::dao::count<TestReport>(count, query);
    setPageCount(count);
    setBtnEnable1(count > 0);
}

QList<QSharedPointer<TestReport>> ResultWidget::getPageResults(int page)
{
    const QString text = QString::fromLatin1(kVisible)
                         + QStringLiteral(" ORDER BY testEndDT DESC LIMIT %1 OFFSET %2").arg(kRowsPerPage).arg(page * kRowsPerPage);
    qx::QxSqlQuery query(text);
    query.bind(QStringLiteral(":bVisible"), true);
    LOG_INFO("main", QStringLiteral("query:") + text);
    QList<QSharedPointer<TestReport>> reports;
    const QSqlError e = qx::dao::fetch_by_query(query, reports);
    if (e.type() != QSqlError::NoError)
        LOG_INFO("sql", QStringLiteral("daoError:") + e.text());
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
