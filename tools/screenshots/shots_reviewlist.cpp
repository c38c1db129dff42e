// Shots of the review list (first and second page of a realistic mix) and of
// the query results after a search.

#include "shotdata.h"
#include "shotregistry.h"

#include "ReviewReports.h"

#include "Database/Database.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Util/Language/multilanguage.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Review/resultcheckwidget.h"
#include "Widget/Review/resultwidget.h"

#include <QEventLoop>
#include <QSqlQuery>
#include <QTimer>

namespace {

const QDateTime kNewest(QDate(2026, 3, 2), QTime(16, 20, 41));

// Fourteen results, stored once per language of a run: coagulation with one,
// two and four sub-items, blood typing verdicts, errors and an expired card.
void storeReports()
{
    static QList<long> ids;
    static int language = -1;
    if (shots::stillStored(ids, language))
        return;
    ids.clear();
    language = MultiLanguage::getInstance()->m_curLan;
    sqlInit(QStringLiteral("TQ310.db"));
    QSqlQuery wipe(qx::QxSqlDatabase::getDatabase());
    wipe.exec(QStringLiteral("DELETE FROM TestReport"));
    QList<QSharedPointer<TestReport>> reports = tqtest::reviewMix(14, kNewest);
    for (const auto& r : reports)
        shots::inUiLanguage(*r);
    reports[1]->isExpired = true;
    reports[0]->pid = QStringLiteral("TQ20260302-0041");
    reports[2]->testResult = QStringLiteral("14.8s;>100.0s");
    reports[8]->testResult = shots::uiText("QObject", "A型");
    reports[9]->testResult = shots::errorText("E015");
    for (const auto& r : reports) {
        qx::dao::insert(r);
        ids << r->id;
    }
}

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

template <class Page>
Page* shown(QWidget* host, const QVariant& param)
{
    storeReports();
    auto* page = new Page(host);
    page->setGeometry(0, 0, 800, 1064);
    page->pageParam = param;
    host->show();
    page->show();
    settle(200);
    return page;
}

} // namespace

TQ_SHOT(review_list)
{
    return shown<ResultWidget>(host, QVariant());
}

TQ_SHOT(review_list_second_page)
{
    auto* page = shown<ResultWidget>(host, QVariant());
    page->form().pushButton_Next->click();
    settle(100);
    return page;
}

TQ_SHOT(review_query_results)
{
    return shown<ResultCheckWidget>(host, QStringList{QStringLiteral("Dog"), QStringLiteral("R00"), QString(),
                                                      QString(), QString()});
}
