/*
 * Turns the five search conditions into a database query for the inherited result table and
 * handles the page's four buttons. The conditions arrive through pageParam, are kept in
 * queryConditionList across visits, and leave as a query through recordSet(). showEvent() decides
 * between a new search and a return to the old one, then loads the table shortly afterwards.
 */
#include "Widget/Review/resultcheckwidget.h"

#include "Widget/Review/querymatch.h"

#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Util/Language/multilanguage.h"
#include "Util/result/resultinterface.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

using QueryMatch::containsPattern;
using QueryMatch::dayEdge;

ResultCheckWidget::ResultCheckWidget(QWidget* parent) : ResultTableWidget(parent)
{
    setObjectName(QStringLiteral("ResultCheckWidget"));
}

// Works in two passes, first the text and then the values; both test the same conditions, so that
// each placeholder gets its value. Sample 12 with only a start date gives visible = :bVisible AND
// pid LIKE :pid ESCAPE '\' AND testEndDT >= :startTime, with :pid bound to %12%.
qx::QxSqlQuery ResultCheckWidget::createQueryCondition(QString suffix)
{
    const ResultQueryConditions& c = queryConditionList;
    ResultInterface* ri = ResultInterface::getInstance();
    const QString species = ri->getAnimalTypeDb(c.value(ResultQuery::Species));
    const QString pid = c.value(ResultQuery::SampleId);
    const QString item = c.value(ResultQuery::Test);
    const QString start = c.value(ResultQuery::StartDate);
    const QString end = c.value(ResultQuery::EndDate);
    LOG_INFO("main", QStringLiteral("animalType:") + species);
    LOG_INFO("main", QStringLiteral("pid:") + pid);
    LOG_INFO("main", QStringLiteral("itemShortName:") + item);
    LOG_INFO("main", QStringLiteral("startTimeStr:") + start);
    LOG_INFO("main", QStringLiteral("endTimeStr:") + end);

    QString text = QStringLiteral("WHERE visible = :bVisible");
    QString shown;
    // Matches records that hold either the database form of the species or the form shown to the
    // user.
    if (!species.isEmpty()) {
        shown = ri->getAnimalTypeShow(species);
        LOG_INFO("main", QStringLiteral("animalTypeStr:") + shown);
        text += QStringLiteral(" AND ( animalType = :animalType OR animalType = :animalTypeStr )");
    }
    if (!pid.isEmpty())
        text += QStringLiteral(" AND pid LIKE :pid ESCAPE '\\'");
    // Blood typing is found by card type too: the stored test name is in
    // the language of the day it was saved.
    const bool bloodTyping = item == QCoreApplication::translate("QObject", "血型检测")
                             || item == QCoreApplication::translate("QueryWidget", "血型检测");
    // The comparison above covers two translation contexts, because the search form takes its
    // entry text from the QueryWidget one.
    if (!item.isEmpty()) {
        text += bloodTyping
                    ? QStringLiteral(" AND ( testCardType = :bloodCardType OR itemShortName LIKE :itemShortName ESCAPE '\\' )")
                    : QStringLiteral(" AND itemShortName LIKE :itemShortName ESCAPE '\\'");
    }
    if (!start.isEmpty() && !end.isEmpty())
        text += QStringLiteral(" AND testEndDT >= :startTime AND  testEndDT <= :endTime");
    else if (!start.isEmpty())
        text += QStringLiteral(" AND testEndDT >= :startTime");
    else if (!end.isEmpty())
        text += QStringLiteral(" AND testEndDT <= :endTime");
    // The suffix is joined on as it is, so it must bring its own leading space.
    text += suffix;

    qx::QxSqlQuery query(text);
    query.bind(QStringLiteral(":bVisible"), true);
    if (!species.isEmpty()) {
        query.bind(QStringLiteral(":animalType"), species);
        query.bind(QStringLiteral(":animalTypeStr"), shown);
    }
    // A sample ID of A_1 is bound as %A\_1%, so the underscore matches only itself.
    if (!pid.isEmpty())
        query.bind(QStringLiteral(":pid"), containsPattern(pid));
    if (!item.isEmpty()) {
        // The text has this placeholder only for blood typing, so the value is bound under the
        // same test.
        if (bloodTyping)
            query.bind(QStringLiteral(":bloodCardType"), 2);
        query.bind(QStringLiteral(":itemShortName"), containsPattern(item));
    }
    if (!start.isEmpty()) {
        // Both bounds are inclusive: the same start and end date covers that day from 00:00:00.000
        // to 23:59:59.999.
        const QDateTime from = dayEdge(start, QTime(0, 0, 0, 0));
        LOG_INFO("main", QStringLiteral("startTime:") + from.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        query.bind(QStringLiteral(":startTime"), from);
    }
    if (!end.isEmpty()) {
        // Times are stored with milliseconds: the day ends at its last one.
        const QDateTime to = dayEdge(end, QTime(23, 59, 59, 999));
        LOG_INFO("main", QStringLiteral("endTime:") + to.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        query.bind(QStringLiteral(":endTime"), to);
    }
    return query;
}

bool ResultCheckWidget::recordSet(qx::QxSqlQuery& set)
{
    // An incomplete list leaves set untouched; showEvent() applies the same test before loading.
    if (queryConditionList.size() != ResultQuery::Count)
        return false;
    set = createQueryCondition(QString());
    return true;
}

void ResultCheckWidget::enableActions(bool any)
{
    // Back stays usable.
    setBtnEnable2(any);
}

void ResultCheckWidget::on_pushButton_btn1_clicked()
{
    LOG_INFO("main", QStringLiteral("ResultCheckWidget back to query page"));
    emit sigSwithPage(QueryPage, QVariant());
}

void ResultCheckWidget::on_pushButton_btn2_clicked()
{
    deleteSelected();
}

void ResultCheckWidget::on_pushButton_btn3_clicked()
{
    // QueryDetailsWidget returns to this page for an origin other than 0.
    openSelectedDetails(1);
}

void ResultCheckWidget::on_pushButton_btn4_clicked()
{
    uploadSelected();
}

void ResultCheckWidget::showEvent(QShowEvent* event)
{
    initBtn2();
    // A new search brings its conditions; the detail pages come back with
    // none and keep the place.
    if (pageParam.isValid()) {
        // Reset before newRecordSet(), since the old row and page belong to the previous search.
        m_curRow = 0;
        m_curPage = 0;
        queryConditionList = pageParam.toStringList();
        newRecordSet();
    }
    if (queryConditionList.size() == ResultQuery::Count)
        QTimer::singleShot(10, this, &ResultCheckWidget::slotShowTableInfo);
    else
        LOG_INFO("main", QStringLiteral("queryConditionList error"));
    ResultTableWidget::showEvent(event);
}

void ResultCheckWidget::hideEvent(QHideEvent* event)
{
    // Only the table is emptied; queryConditionList stays for the return from the details.
    clearTable();
    ResultTableWidget::hideEvent(event);
}
