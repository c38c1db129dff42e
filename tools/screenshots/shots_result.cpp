// Shots of the test result page: a four-item coagulation result inside the
// limits, one with a result above its limit (the page after the warning and
// the warning dialog itself), and a blood-typing result.

#include "shotdata.h"
#include "shotregistry.h"

#include "Database/Database.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Util/Language/multilanguage.h"
#include "Widget/Detect/resultwarningdlg.h"
#include "Widget/Detect/testresultwidget.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlQuery>
#include <QTimer>

namespace {

// Shows the result page for reports that are first written to the database. storedReports()
// inserts them and returns their ids in a fixed order: in range, beyond the limit, blood typing.
// pageFor() hands one id to a new page, shows it and runs an event loop for 300 ms, closing a
// warning dialog on the way. The dialog shot needs no report and builds the dialog by itself.
const QDateTime kAt(QDate(2026, 3, 2), QTime(9, 41, 5), Qt::UTC);

// Results and sliders hold four entries split by semicolons, in the order of subItemName and
// referenceRange set below. A caller must keep that order and count.
QSharedPointer<TestReport> coagulation(const QString& results, const QString& sliders)
{
    auto r = QSharedPointer<TestReport>::create();
    r->pid = "TQ20260302-0041";
    r->animalType = "Dog";
    r->sampleType = shots::uiText("QObject", "抗凝全血");
    r->animalName = "Lucky";
    r->itemName = "aPTT/PT/FIB/TT";
    r->itemShortName = shots::uiText("QObject", "凝血四项");
    r->Lot = "1041DA0302";
    r->testEndDT = kAt;
    r->testCardType = 1;
    r->subItemName = "aPTT;PT;FIB;TT";
    r->testResult = results;
    r->referenceRange = "12.0~20.0;6.0~9.0;1.50~4.00;10.0~20.0";
    r->sliderValue = sliders;
    r->isValid = true;
    return r;
}

// The three reports, stored once per language of a run.
QList<long> storedReports()
{
    // Kept between calls, so the shots of one language share a single set of rows.
    static QList<long> ids;
    static int language = -1;
    if (shots::stillStored(ids, language))
        return ids;
    ids.clear();
    language = MultiLanguage::getInstance()->m_curLan;
    sqlInit(QStringLiteral("TQ310.db"));
    QSqlQuery wipe(qx::QxSqlDatabase::getDatabase());
    // The review shots store their reports in this table as well, so their rows go too. That is
    // why cached ids pass through stillStored() before they are used again.
    wipe.exec(QStringLiteral("DELETE FROM TestReport"));
    QList<QSharedPointer<TestReport>> reports;
    reports << coagulation("15.0s;7.5s;2.50g/L;12.0s", "45.83;44.44;46.66;36.66");
    // PT is ">100.0s" against a range of 6.0~9.0, and its slider entry is -1.00 in place of a
    // position. The other three entries are the same as in the report before.
    auto high = coagulation("15.0s;>100.0s;2.50g/L;12.0s", "45.83;-1.00;46.66;36.66");
    high->isExpired = true;
    reports << high;
    auto blood = QSharedPointer<TestReport>::create();
    blood->pid = "TQ20260302-0042";
    blood->animalType = "Cat";
    blood->sampleType = shots::uiText("QObject", "抗凝全血");
    blood->animalName = "Mimi";
    blood->itemName = "BloodType";
    blood->itemShortName = shots::uiText("CardInfoCheckWidget", "血型检测");
    blood->Lot = "2012345678";
    blood->testEndDT = kAt;
    blood->testCardType = 2;
    blood->subItemName = "BloodType";
    blood->testResult = shots::uiText("QObject", "A型");
    blood->isValid = true;
    reports << blood;
    for (const auto& r : reports) {
        qx::dao::insert(r);
        // Follows the order of the list, which the shots rely on when they call at(0), at(1) and
        // at(2).
        ids << r->id;
    }
    return ids;
}

// The page shown for a report, once its deferred fill has run; a warning
// dialog that comes up is closed with OK.
TestResultWidget* pageFor(QWidget* host, long id)
{
    auto* page = new TestResultWidget(host);
    page->setGeometry(0, 0, 800, 1064);
    page->pageParam = int(id);
    host->show();
    // Must be running before page->show(), as the dialog may come up during the show or later in
    // the wait. It checks every 20 ms, also inside an event loop that a modal dialog runs itself,
    // and stops when this function returns and destroys it.
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, page, [page] {
        if (page->warningDlg()->isVisible())
            page->warningDlg()->form().pushButton_OK->click();
    });
    presser.start(20);
    page->show();
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    return page;
}

} // namespace

TQ_SHOT(result_coagulation_in_range)
{
    return pageFor(host, storedReports().at(0));
}

TQ_SHOT(result_coagulation_beyond_limit)
{
    return pageFor(host, storedReports().at(1));
}

TQ_SHOT(result_warning_dialog)
{
    auto* dlg = new ResultWarningDlg(host);
    // Covers the full 1280 height, where the result page takes 1064.
    dlg->setGeometry(0, 0, 800, 1280);
    dlg->show();
    return dlg;
}

TQ_SHOT(result_blood_typing)
{
    return pageFor(host, storedReports().at(2));
}
