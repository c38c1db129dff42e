// Shots of the QC home page with its list of stored QC runs, the QC query
// page with its conditions filled in, and the QC query results.

#include "shotdata.h"
#include "shotregistry.h"

#include "QCReports.h"

#include "Database/Database.h"
#include "Database/QCReport.h"
#include "Database/qx/QxOrm.h"
#include "Util/Language/multilanguage.h"
#include "Widget/QC/qcqueryresultswidget.h"
#include "Widget/QC/qcquerywidget.h"
#include "Widget/QC/qcresultwidget.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Review/datelineedit.h"

#include <QComboBox>
#include <QEventLoop>
#include <QSqlQuery>
#include <QTimer>

namespace {

const QDateTime kNewest(QDate(2026, 3, 2), QTime(16, 20, 41));

// Fourteen QC runs, stored once per language of a run: panels of one, two
// and four items, passed and failed, and runs that ended in an error.
void storeRuns()
{
    static QList<long> ids;
    static int language = -1;
    if (shots::stillStored(ids, language, "QCReport"))
        return;
    ids.clear();
    language = MultiLanguage::getInstance()->m_curLan;
    sqlInit(QStringLiteral("TQ310.db"));
    QSqlQuery wipe(qx::QxSqlDatabase::getDatabase());
    wipe.exec(QStringLiteral("DELETE FROM QCReport"));
    QList<QSharedPointer<QCReport>> runs = tqtest::qcMix(14, kNewest);
    // Level-1 lots as the QC settings page takes them: a date and the level.
    for (int i = 0; i < runs.size(); ++i) {
        shots::inUiLanguage(*runs[i]);
        runs[i]->qualityControlLotNumber = i < 6 ? QStringLiteral("20260115L1") : QStringLiteral("20251120L1");
        runs[i]->qualityControlCode = runs[i]->qualityControlLotNumber;
    }
    runs[7]->detectResult = shots::errorText("E015");
    // A run stored before the short name was kept.
    runs[4]->qualityControlDetectProjectShortName.clear();
    for (const auto& r : runs) {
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
    storeRuns();
    auto* page = new Page(host);
    page->setGeometry(0, 0, 800, 1064);
    page->pageParam = param;
    host->show();
    page->show();
    settle(200);
    return page;
}

} // namespace

TQ_SHOT(qc_home)
{
    return shown<QCResultWidget>(host, QVariant());
}

TQ_SHOT(qc_home_second_page)
{
    auto* page = shown<QCResultWidget>(host, QVariant());
    page->form().pushButton_Next->click();
    settle(100);
    return page;
}

TQ_SHOT(qc_query)
{
    auto* page = shown<QCQueryWidget>(host, QVariant());
    page->form().comboBox_qualityControlProject->setCurrentIndex(3);
    // Dates in the UI language's format, as the date picker writes them.
    const QString format = MultiLanguage::getInstance()->m_dateFormat;
    page->form().lineEdit_startTime->setText(kNewest.date().addDays(-1).toString(format));
    page->form().lineEdit_endTime->setText(kNewest.date().toString(format));
    return page;
}

TQ_SHOT(qc_query_results)
{
    const QString day = kNewest.date().toString(MultiLanguage::getInstance()->m_dateFormat);
    return shown<QCqueryResultsWidget>(host, QStringList{QString(), day, day});
}
