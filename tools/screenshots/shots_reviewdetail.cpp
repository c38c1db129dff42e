// Shots of the review detail pages: the result details of a coagulation
// report with a result beyond the measuring range and of a blood-typing
// report, the error detail of a failed test, and the query page filled in.

#include "shotdata.h"
#include "shotregistry.h"

#include "Database/Database.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Util/Language/multilanguage.h"
#include "Widget/Review/querydetailswidget.h"
#include "Widget/Review/querywidget.h"
#include "Widget/Review/datelineedit.h"
#include "Widget/Review/testerrorresultdetail.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTimer>

namespace {

// Feeds the review detail pages from three stored reports and fills in the query page by hand.
// storedReports() returns the ids in the order coagulation, blood typing, failed test, and the
// shots pick them by that position. A detail page gets its id through pageParam before it shows,
// then settle() lets its pending work run. The query shot uses no stored report: it writes into
// the form after show() and starts no search.
const QDateTime kAt(QDate(2026, 3, 4), QTime(15, 12, 48), Qt::UTC);

// Stored once per language of a run: a four-item panel with PT beyond its
// upper limit, a blood-typing result and a failed test.
QList<long> storedReports()
{
    // Shared by the three detail shots, which thus insert the reports once per language as long as
    // stillStored() accepts the ids.
    static QList<long> ids;
    static int language = -1;
    if (shots::stillStored(ids, language))
        return ids;
    ids.clear();
    language = MultiLanguage::getInstance()->m_curLan;
    sqlInit(QStringLiteral("TQ310.db"));
    QSqlQuery wipe(qx::QxSqlDatabase::getDatabase());
    // Empties the whole table, including rows that the result page and review list shots have put
    // there.
    wipe.exec(QStringLiteral("DELETE FROM TestReport"));

    auto coag = QSharedPointer<TestReport>::create();
    coag->pid = "TQ20260304-0017";
    coag->animalType = "Dog";
    coag->sampleType = shots::uiText("QObject", "抗凝全血");
    coag->animalName = "Bella";
    coag->itemName = "aPTT/PT/FIB/TT";
    coag->itemShortName = shots::uiText("QObject", "凝血四项");
    coag->Lot = "1041DA0302";
    coag->testEndDT = kAt;
    coag->testCardType = 1;
    coag->subItemName = "aPTT;PT;FIB;TT";
    // The second entry of each list belongs to PT: ">100.0s" lies beyond 6.0~9.0, so its slider
    // value is -1.00 and not a position.
    coag->testResult = "14.2s;>100.0s;2.85g/L;16.4s";
    coag->referenceRange = "12.0~20.0;6.0~9.0;1.50~4.00;10.0~20.0";
    coag->sliderValue = "42.08;-1.00;51.33;54.66";
    coag->isValid = true;
    coag->visible = true;

    auto blood = QSharedPointer<TestReport>::create();
    blood->pid = "TQ20260304-0018";
    blood->animalType = "Cat";
    blood->sampleType = shots::uiText("QObject", "抗凝全血");
    blood->animalName = "Mimi";
    blood->itemName = "BloodType";
    blood->itemShortName = shots::uiText("CardInfoCheckWidget", "血型检测");
    blood->Lot = "2012345678";
    // The reports are 15 minutes apart, at 15:12:48, 15:27:48 and 15:42:48, so an order by end
    // time is well defined.
    blood->testEndDT = kAt.addSecs(900);
    blood->testCardType = 2;
    blood->subItemName = "BloodType";
    blood->testResult = shots::uiText("QObject", "B型");
    blood->isValid = true;
    blood->visible = true;

    auto failed = QSharedPointer<TestReport>::create();
    failed->pid = "TQ20260304-0019";
    failed->animalType = "Dog";
    failed->itemName = "aPTT/PT";
    failed->itemShortName = shots::uiText("QObject", "凝血二项");
    failed->testEndDT = kAt.addSecs(1800);
    failed->subItemName = "aPTT;PT";
    // A failed test keeps its error text where the others keep results. Range, slider, lot and
    // sample type are not set here and stay at their defaults.
    failed->testResult = shots::errorText("E014");
    failed->isError = true;
    failed->visible = true;

    // The braces copy the shared pointers, not the reports, so the id that insert() sets can be
    // read through the same pointer on the next line.
    for (const auto& r : {coag, blood, failed}) {
        qx::dao::insert(r);
        ids << r->id;
    }
    return ids;
}

// Waits with a running event loop; a plain sleep would hold up the timers and paints that the page
// needs.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QWidget* detailsFor(QWidget* host, long id)
{
    auto* page = new QueryDetailsWidget(host);
    page->setGeometry(0, 0, 800, 1064);
    // The list carries the report id in second place, behind a 0. It is set before show(), so it
    // is there for work that showing the page starts.
    page->pageParam = QVariantList{0, int(id)};
    host->show();
    page->show();
    settle(200);
    return page;
}

} // namespace

TQ_SHOT(review_details_coagulation_beyond_range)
{
    return detailsFor(host, storedReports().at(0));
}

TQ_SHOT(review_details_blood_typing)
{
    return detailsFor(host, storedReports().at(1));
}

TQ_SHOT(review_error_detail)
{
    auto* page = new TestErrorDetailWidget(host);
    page->setGeometry(0, 0, 800, 1064);
    // Position 2 is the failed test; the page takes the same kind of list as the other details.
    page->pageParam = QVariantList{0, int(storedReports().at(2))};
    host->show();
    page->show();
    settle(50);
    return page;
}

TQ_SHOT(review_query_filled_in)
{
    auto* page = new QueryWidget(host);
    page->setGeometry(0, 0, 800, 1064);
    host->show();
    page->show();
    // The form opens blank: fill it once it shows.
    const Ui_QueryWidget& f = page->form();
    // Selects by position, so the picture depends on the order of the entries in the combo box.
    f.comboBox_animalType->setCurrentIndex(2);
    f.lineEdit_sampleNumber->setText("TQ20260304");
    f.comboBox_detectType->setCurrentIndex(3);
    // The dates are written in the date format of the current language, so the fields read as they
    // would in that language.
    const QString format = MultiLanguage::getInstance()->m_dateFormat;
    f.lineEdit_startTime->setText(QDate(2026, 3, 1).toString(format));
    f.lineEdit_endTime->setText(QDate(2026, 3, 4).toString(format));
    settle(50);
    return page;
}
