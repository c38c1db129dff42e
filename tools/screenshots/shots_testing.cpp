// Shots of the end of a run: the testing page counting a coagulation run,
// the test-error page with a code and with a blood-typing description, and
// the QC error page after a pulled card.

#include "shotregistry.h"

#include "Database/Database.h"
#include "Global/testvarsingleton.h"
#include "Widget/Detect/testingwidget.h"
#include "Widget/QC/qctesterrorwidget.h"
#include "Widget/testerrorwidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVariantMap>

namespace {

// The error pages store what they show: give them a database.
void database()
{
    static bool done = false;
    if (!done) {
        done = true;
        sqlInit(QStringLiteral("TQ310.db"));
    }
}

template <class Page> Page* pageOn(QWidget* host)
{
    auto* page = new Page(host);
    page->setGeometry(0, 0, 800, 1064);
    return page;
}

void patientTest(int cardType)
{
    TestVarSingleton* state = TestVarSingleton::getInstance();
    state->testMode = 0;
    SampleTestVar& s = state->sampleVar;
    s.init();
    s.pid = QStringLiteral("P0042");
    s.cardType = cardType;
    s.itemName = cardType == 2 ? QCoreApplication::translate("CardInfoCheckWidget", "血型检测")
                              : QStringLiteral("aPTT/PT/FIB/TT");
    s.testStartDT = QDateTime(QDate(2026, 3, 2), QTime(9, 41, 5));
}

// Keeps the testing page from starting a run of its own when it shows.
class NoShowEvent : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Show; }
};

} // namespace

TQ_SHOT(testing_running)
{
    patientTest(1);
    auto* page = pageOn<TestingWidget>(host);
    page->installEventFilter(new NoShowEvent(page));
    page->setCircleProgressBar(128); // of 360 s
    return page;
}

TQ_SHOT(test_error_code)
{
    database();
    patientTest(1);
    auto* page = pageOn<TestErrorWidget>(host);
    page->pageParam = QStringLiteral("E006");
    return page;
}

TQ_SHOT(test_error_description)
{
    database();
    patientTest(2);
    auto* page = pageOn<TestErrorWidget>(host);
    QVariantMap param;
    param.insert(QStringLiteral("description"), QCoreApplication::translate("BloodTypeAlgoThread", "血型检测拍照失败"));
    page->pageParam = param;
    return page;
}

TQ_SHOT(qc_test_error_pulled)
{
    database();
    TestVarSingleton* state = TestVarSingleton::getInstance();
    state->testMode = 1;
    state->qcVar.init();
    state->qcVar.qcProject = QStringLiteral("aPTT/PT/FIB/TT");
    state->qcVar.qcItemName = QCoreApplication::translate("QObject", "凝血四项");
    auto* page = pageOn<QCTestErrorWidget>(host);
    page->pageParam = QStringLiteral("E015");
    return page;
}
