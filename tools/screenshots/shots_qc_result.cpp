// Shots of the QC settings page (a four-item card with the last limits
// offered again), the QC result page of a four-item run with one item out
// of its QC range, and the QC result detail page of a stored two-item run.

#include "shotdata.h"
#include "shotregistry.h"
#include "FixtureIni.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "Database/QCReport.h"
#include "Database/qx/QxOrm.h"
#include "Global/testvarsingleton.h"
#include "Util/Language/multilanguage.h"
#include "Widget/QC/qcinputinformationwidget.h"
#include "Widget/QC/qcresultdetailwidget.h"
#include "Widget/QC/qctestresultwidget.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTimer>

namespace {

// Puts QC pages on a host widget with fixed data and lets them settle before handing them back.
// The settings page is fed through the settings ini file and the qcVar of TestVarSingleton, both
// filled before the page is built. The result pages are fed through the database:
// storedQCReports() inserts two reports and returns their ids, and a page gets one of these as
// pageParam before it shows. After show(), settle() runs an event loop for a fixed time, so that
// timers and queued work of the page can finish.
const QDateTime kAt(QDate(2026, 3, 2), QTime(9, 41, 5), Qt::UTC);

// The four text lists are split by semicolons and run in parallel: entry n of each belongs to the
// same sub-item. The overall result is true when the verdicts hold no '0', so "1;1;0;1" gives
// false and "1;1" gives true; an empty list would also give true.
QSharedPointer<QCReport> qcReport(const QString& project, const QString& subItems, const QString& results,
                                  const QString& ranges, const QString& verdicts)
{
    auto r = QSharedPointer<QCReport>::create();
    r->qualityControlDetectProject = project;
    r->qualityControlLotNumber = "20260115L1";
    r->qualityControlLevel = 1;
    r->qualityControlCardLotNumber = "1044DA0302";
    r->qualityControlDetectTime = kAt;
    r->subItemName = subItems;
    r->detectResult = results;
    r->referenceRange = ranges;
    r->QCResult = verdicts;
    r->qualityControlDetectExperimentResult = !verdicts.contains('0');
    r->visible = true;
    return r;
}

// Two QC runs, stored once per language of a run.
QList<long> storedQCReports()
{
    // Both statics outlive the call, so a second shot in the same language reuses the rows instead
    // of inserting them again.
    static QList<long> ids;
    static int language = -1;
    if (shots::stillStored(ids, language, "QCReport"))
        return ids;
    ids.clear();
    language = MultiLanguage::getInstance()->m_curLan;
    sqlInit(QStringLiteral("TQ310.db"));
    qx::dao::create_table<QCReport>();
    QSqlQuery wipe(qx::QxSqlDatabase::getDatabase());
    // Clears rows of an earlier language. It has to follow create_table, as the DELETE needs the
    // table.
    wipe.exec(QStringLiteral("DELETE FROM QCReport"));
    // In the four-item run FIB is the one out of range: 4.35 lies above 2.00~4.00, hence the 0 in
    // third place. The shots pick the reports by position, 0 for four items and 1 for two.
    const QList<QSharedPointer<QCReport>> reports{
        qcReport(QStringLiteral("aPTT/PT/FIB/TT ") + QCoreApplication::translate("QObject", "凝血四项"),
                 "aPTT;PT;FIB;TT", "32.4s;13.1s;4.35g/L;17.9s",
                 "25.0~40.0;10.0~15.0;2.00~4.00;15.0~21.0", "1;1;0;1"),
        qcReport(QStringLiteral("aPTT/PT ") + QCoreApplication::translate("QObject", "凝血二项"), "aPTT;PT", "31.8s;12.6s", "25.0~40.0;10.0~15.0", "1;1")};
    for (const auto& r : reports) {
        qx::dao::insert(r);
        // The id is read after the insert, which fills in the key of the new row.
        ids << r->id;
    }
    return ids;
}

// Blocks the caller for about ms milliseconds while events, timers and paints are still handled.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QCInputInformationWidget* qcSettings(QWidget* host, const char* project, const char* item)
{
    // Keys and values pair up by position, so both lists must keep the same order and length.
    tqtest::writeIni("QC", {"APTTMin", "APTTMax", "PTMin", "PTMax", "FibMin", "FibMax", "TTMin", "TTMax"},
                         {"25.0", "40.0", "10.0", "15.0", "2.00", "4.00", "15.0", "21.0"}, AppPaths::settingsFile());
    QCTestVar& qc = TestVarSingleton::getInstance()->qcVar;
    // Comes before the assignments, so that init() cannot undo them.
    qc.init();
    qc.qcProject = QString::fromLatin1(project);
    // translate() reads the item as UTF-8, so it may be Chinese, while the project goes through
    // fromLatin1() and must stay plain Latin text.
    qc.qcItemName = QCoreApplication::translate("QObject", item);
    qc.cardLot = "1044DA0302";
    qc.qcLotNumber = "20260115L1";
    auto* page = new QCInputInformationWidget(host);
    page->setGeometry(0, 0, 800, 1064);
    host->show();
    page->show();
    settle(100);
    return page;
}

// Every limit warning the page can show, each under its empty field (the
// page shows them one at a time, as the operator saves).
QWidget* withLimitWarnings(QCInputInformationWidget* page)
{
    for (const auto& row : page->form().rows) {
        // Rows that the page has hidden keep their warnings hidden too.
        if (row.widget->isHidden())
            continue;
        row.lower->clear();
        row.upper->clear();
        row.lowerWarning->show();
        row.upperWarning->show();
    }
    settle(50);
    return page;
}

} // namespace

TQ_SHOT(qc_settings)
{
    return qcSettings(host, "aPTT/PT/FIB/TT", "凝血四项");
}

TQ_SHOT(qc_settings_limits_missing)
{
    return withLimitWarnings(qcSettings(host, "aPTT/PT/FIB/TT", "凝血四项"));
}

TQ_SHOT(qc_settings_act_limits_missing)
{
    return withLimitWarnings(qcSettings(host, "ACT", "ACT"));
}

TQ_SHOT(qc_result)
{
    auto* page = new QCTestResultWidget(host);
    page->setGeometry(0, 0, 800, 1064);
    page->pageParam = int(storedQCReports().at(0));
    host->show();
    page->show();
    settle(300);
    return page;
}

TQ_SHOT(qc_result_detail)
{
    auto* page = new QCResultDetailWidget(host);
    page->setGeometry(0, 0, 800, 1064);
    // The detail page takes a list with the id in second place, unlike the result page, which
    // takes the bare id.
    page->pageParam = QVariantList{0, int(storedQCReports().at(1))};
    host->show();
    page->show();
    settle(300);
    return page;
}
