/*
 * Lists the stored QC reports that match the conditions handed over by the query page, one page of
 * rows at a time. showEvent takes over the conditions and starts the table refresh shortly after.
 * Counting and fetching both build their SQL in createQueryCondition, so the page count and the
 * rows rest on the same filter. The conditions stay in the object, which lets the list come back
 * unchanged after a detail page.
 */
#include "Widget/QC/qcqueryresultswidget.h"

#include "Database/QCReport.h"
#include "Database/qx/QxOrm.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Review/querymatch.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

namespace {

// "back" and "click" give ":/Icon/Common/Button/pushButton_back_click.png"; the file names in the
// resources must keep to this form.
QString buttonIcon(const char* name, const char* state)
{
    return QStringLiteral(":/Icon/Common/Button/pushButton_%1_%2.png").arg(QLatin1String(name), QLatin1String(state));
}

void setButton(IconButton* b, const char* name, const QString& caption)
{
    b->setIconAndQss(buttonIcon(name, "normal"), buttonIcon(name, "click"), buttonIcon(name, "grey"),
                     caption);
}

} // namespace

QCqueryResultsWidget::QCqueryResultsWidget(QWidget* parent) : QCReportTableWidget(parent)
{
    setObjectName(QStringLiteral("QCqueryResultsWidget"));
    // Both buttons must exist before initFace runs at the end, as it sets their icons and
    // captions.
    pushButton_back = ui->addButton("pushButton_back");
    pushButton_delete = ui->addButton("pushButton_delete");
    connect(pushButton_back, &QPushButton::clicked, this, &QCqueryResultsWidget::on_pushButton_back_clicked);
    connect(pushButton_delete, &QPushButton::clicked, this, &QCqueryResultsWidget::on_pushButton_delete_clicked);
    ui->label->setText(QCoreApplication::translate("QCqueryResultsWidget", "查询"));
    initFace();
}

void QCqueryResultsWidget::initFace()
{
    QCReportTableWidget::initFace();
    setButton(pushButton_back, "back", QCoreApplication::translate("QObject", "返回"));
    setButton(pushButton_delete, "delete", QCoreApplication::translate("QObject", "删除"));
}

// The conditions are taken by position: item, start day, end day. value() gives an empty string
// for a missing entry, and an empty one adds no filter. The suffix is joined on directly, so it
// must begin with a blank.
qx::QxSqlQuery QCqueryResultsWidget::createQueryCondition(QString suffix)
{
    const QString project = m_queryConditions.value(0);
    const QString start = m_queryConditions.value(1);
    const QString end = m_queryConditions.value(2);
    LOG_INFO("main", QStringLiteral("qualityControlDetectProject:") + project);
    LOG_INFO("main", QStringLiteral("startTimeStr:") + start);
    LOG_INFO("main", QStringLiteral("endTimeStr:") + end);

    // A record whose visible column is null counts as visible. The brackets keep the OR from
    // combining with the AND parts that follow.
    QString text = QStringLiteral("WHERE ( visible = :bVisible OR visible is null )");
    if (!project.isEmpty())
        text += QStringLiteral(" AND qualityControlDetectProject LIKE :qualityControlDetectProject ESCAPE '\\'");
    // Both bounds are inclusive, and either may be missing, which leaves that side open.
    if (!start.isEmpty() && !end.isEmpty())
        text += QStringLiteral(" AND qualityControlDetectTime >= :startTime AND  qualityControlDetectTime <= :endTime");
    else if (!start.isEmpty())
        text += QStringLiteral(" AND qualityControlDetectTime >= :startTime");
    else if (!end.isEmpty())
        text += QStringLiteral(" AND qualityControlDetectTime <= :endTime");
    text += suffix;
    LOG_INFO("main", QStringLiteral("sql:") + text);

    // Each bind below depends on the same test that put its placeholder into the text; a change to
    // one must be made to the other.
    qx::QxSqlQuery query(text);
    query.bind(QStringLiteral(":bVisible"), true);
    if (!project.isEmpty())
        query.bind(QStringLiteral(":qualityControlDetectProject"), QueryMatch::containsPattern(project));
    if (!start.isEmpty()) {
        // The start day counts from its first moment, so the same day as start and end covers that
        // whole day.
        const QDateTime from = QueryMatch::dayEdge(start, QTime(0, 0, 0, 0));
        LOG_INFO("main", QStringLiteral("startTime:") + from.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        query.bind(QStringLiteral(":startTime"), from);
    }
    if (!end.isEmpty()) {
        // Times are stored with milliseconds: the day ends at its last one.
        const QDateTime to = QueryMatch::dayEdge(end, QTime(23, 59, 59, 999));
        LOG_INFO("main", QStringLiteral("endTime:") + to.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        query.bind(QStringLiteral(":endTime"), to);
    }
    return query;
}

void QCqueryResultsWidget::getAllPage()
{
    long count = 0;
    // Without conditions no query is sent. A failed count is treated like an empty result.
    if (!hasConditions() || qx::dao::count<QCReport>(count, createQueryCondition(QString())).type() != QSqlError::NoError)
        count = 0;
    // The value passed is the number of matching reports, not of pages.
    setPageCount(count);
}

QList<QSharedPointer<QCReport>> QCqueryResultsWidget::getPageResults(int page)
{
    QList<QSharedPointer<QCReport>> reports;
    if (!hasConditions())
        return reports;
    // Pages count from 0: page 0 skips nothing, page 2 skips 2 * kRowsPerPage reports. The newest
    // come first.
    const qx::QxSqlQuery query = createQueryCondition(
        QStringLiteral(" ORDER BY qualityControlDetectTime DESC LIMIT %1 OFFSET %2").arg(kRowsPerPage).arg(page * kRowsPerPage));
    const QSqlError e = qx::dao::fetch_by_query(query, reports);
    if (e.type() != QSqlError::NoError) {
        LOG_INFO("sql", QStringLiteral("daoError:") + e.text());
        // Drops whatever was read before the error, so the caller gets a full page or an empty
        // list.
        reports.clear();
    }
    return reports;
}

void QCqueryResultsWidget::on_pushButton_back_clicked()
{
    emit sigSwithPage(QCQueryPage, QVariant());
}

void QCqueryResultsWidget::showEvent(QShowEvent* event)
{
    // From the query page come new conditions; the detail pages come back
    // with nothing and keep the conditions, the page and the row.
    const QStringList conditions = pageParam.toStringList();
    if (pageParam.isValid() && !conditions.isEmpty()) {
        // The old page and row belonged to another result and might not exist in the new one.
        m_currentPage = 0;
        m_selectedRow = 0;
        m_queryConditions = conditions;
    }
    // The refresh runs from the event loop 10 ms later, after this handler has finished. With this
    // as its context object, it is dropped if the page is destroyed first.
    if (hasConditions())
        QTimer::singleShot(10, this, &QCqueryResultsWidget::slotShowTableInfo);
    QCReportTableWidget::showEvent(event);
}
