/*
 * Supplies the paged QC table of the base class with its data and adds four buttons around it. The
 * row count and the page query share one filter, so the number of pages fits the rows that can be
 * fetched. Each showing decides whether to keep or reset the position, then lets a timer load the
 * table. Except for delete, whose handler is inherited, the buttons only switch to another page.
 */
#include "Widget/QC/qcresultwidget.h"

#include "Database/QCReport.h"
#include "Database/qx/QxOrm.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

namespace {

// NULL counts as listed: rows from before the column was filled.
const char* const kListed = "WHERE visible = :bVisible OR visible is null";

// Builds a resource path: "QC", "qualityControlTest" and "click" give
// ":/Icon/QC/pushButton_qualityControlTest_click.png". The folder may itself contain a slash, as
// "Common/Button" does.
QString icon(const char* folder, const char* name, const char* state)
{
    return QStringLiteral(":/Icon/%1/pushButton_%2_%3.png")
        .arg(QLatin1String(folder), QLatin1String(name), QLatin1String(state));
}

void setButton(IconButton* b, const char* folder, const char* name, const QString& caption)
{
    b->setIconAndQss(icon(folder, name, "normal"), icon(folder, name, "click"), icon(folder, name, "grey"),
                     caption);
}

} // namespace

// The buttons are created first because initFace, called at the end, sets icons and captions
// through these pointers.
QCResultWidget::QCResultWidget(QWidget* parent) : QCReportTableWidget(parent)
{
    setObjectName(QStringLiteral("QCResultWidget"));
    pushButton_back = ui->addButton("pushButton_back");
    pushButton_delete = ui->addButton("pushButton_delete");
    pushButton_query = ui->addButton("pushButton_query");
    pushButton_qualityControlTest = ui->addButton("pushButton_qualityControlTest");
    connect(pushButton_back, &QPushButton::clicked, this, &QCResultWidget::on_pushButton_back_clicked);
    connect(pushButton_delete, &QPushButton::clicked, this, &QCResultWidget::on_pushButton_delete_clicked);
    connect(pushButton_query, &QPushButton::clicked, this, &QCResultWidget::on_pushButton_query_clicked);
    connect(pushButton_qualityControlTest, &QPushButton::clicked, this,
            &QCResultWidget::on_pushButton_qualityControlTest_clicked);
    ui->label->setText(QCoreApplication::translate("QCResultWidget", "质控"));
    initFace();
}

// Runs the base class's own initFace first, then dresses the four buttons added here.
void QCResultWidget::initFace()
{
    QCReportTableWidget::initFace();
    setButton(pushButton_back, "Common/Button", "back", QCoreApplication::translate("QObject", "返回"));
    setButton(pushButton_delete, "Common/Button", "delete", QCoreApplication::translate("QObject", "删除"));
    setButton(pushButton_query, "Common/Button", "query", QCoreApplication::translate("QObject", "查询"));
    setButton(pushButton_qualityControlTest, "QC", "qualityControlTest",
              QCoreApplication::translate("QObject", "质控测试"));
}

void QCResultWidget::getAllPage()
{
    qx::QxSqlQuery query(QString::fromLatin1(kListed));
    query.bind(QStringLiteral(":bVisible"), true);
    long count = 0;
    // A failed count is treated as an empty list, whatever the call left in the variable.
    if (qx::dao::count<QCReport>(count, query).type() != QSqlError::NoError)
        count = 0;
    // The value passed is the number of matching rows, not a number of pages.
    setPageCount(count);
}

// Pages count from 0: page 0 skips nothing, page 2 skips two times kRowsPerPage rows. The sort has
// to stay in the query, since LIMIT and OFFSET pick stable pages only from ordered rows. The
// filter is an OR without brackets, so a further AND condition would need brackets around it.
QList<QSharedPointer<QCReport>> QCResultWidget::getPageResults(int page)
{
    const QString text = QString::fromLatin1(kListed)
                         + QStringLiteral(" ORDER BY qualityControlDetectTime DESC LIMIT %1 OFFSET %2")
                               .arg(kRowsPerPage)
                               .arg(page * kRowsPerPage);
    qx::QxSqlQuery query(text);
    query.bind(QStringLiteral(":bVisible"), true);
    LOG_INFO("main", QStringLiteral("query:") + text);
    QList<QSharedPointer<QCReport>> reports;
    const QSqlError e = qx::dao::fetch_by_query(query, reports);
    if (e.type() != QSqlError::NoError) {
        LOG_INFO("sql", QStringLiteral("daoError:") + e.text());
        // Drops rows read before the error, so the caller gets either a whole page or an empty
        // list.
        reports.clear();
    }
    return reports;
}

void QCResultWidget::on_pushButton_back_clicked()
{
    emit sigSwithPage(DailyMaintenancePage, QVariant());
}

void QCResultWidget::on_pushButton_query_clicked()
{
    emit sigSwithPage(QCQueryPage, QVariant());
}

void QCResultWidget::on_pushButton_qualityControlTest_clicked()
{
    emit sigSwithPage(QCTestInsertCardPage, QVariant());
}

void QCResultWidget::showEvent(QShowEvent* event)
{
    // The detail pages come back with 1 and keep the place; any other
    // arrival starts at the top.
    if (!pageParam.isValid() || pageParam.toInt() == 0) {
        // Both are reset before the timer below fires, so the deferred load already sees the new
        // position.
        m_selectedRow = 0;
        m_currentPage = 0;
    }
    QTimer::singleShot(10, this, &QCResultWidget::slotShowTableInfo);
    QCReportTableWidget::showEvent(event);
}
