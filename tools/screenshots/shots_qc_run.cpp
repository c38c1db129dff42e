// Shots of a QC run: the QC insert-card page, the QC card check, heating,
// adding the QC material and the QC testing page counting.

#include "shotregistry.h"

#include "Global/testvarsingleton.h"
#include "Widget/QC/qcaddsamplewidget.h"
#include "Widget/QC/qccardinfocheckwidget.h"
#include "Widget/QC/qcheatingwidget.h"
#include "Widget/QC/qctestingwidget.h"
#include "Widget/QC/qctestinsertcardwidget.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

void qcRun()
{
    TestVarSingleton* state = TestVarSingleton::getInstance();
    state->testMode = 1;
    QCTestVar& q = state->qcVar;
    q.init();
    q.qcProject = QStringLiteral("aPTT/PT/FIB/TT");
    q.qcItemName = QCoreApplication::translate("QObject", "凝血四项");
    q.qcLotNumber = QStringLiteral("20260701L1");
    q.qcLevel = 1;
    q.cardLot = QStringLiteral("1051FC1012");
}

template <class Page> Page* pageOn(QWidget* host)
{
    auto* page = new Page(host);
    page->setGeometry(0, 0, 800, 1064);
    host->show();
    page->show();
    return page;
}

// Keeps a page from starting its work when it shows.
class NoShowEvent : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Show; }
};

} // namespace

TQ_SHOT(qc_insert_card)
{
    return pageOn<QCTestInsertCardWidget>(host);
}

TQ_SHOT(qc_card_check)
{
    qcRun();
    auto* page = new QCCardInfoCheckWidget(host);
    page->setGeometry(0, 0, 800, 1064);
    page->installEventFilter(new NoShowEvent(page));
    return page;
}

TQ_SHOT(qc_heating)
{
    qcRun();
    return pageOn<QCHeatingWidget>(host);
}

TQ_SHOT(qc_add_material)
{
    qcRun();
    return pageOn<QCAddSampleWidget>(host);
}

TQ_SHOT(qc_testing_running)
{
    qcRun();
    auto* page = new QCTestingWidget(host);
    page->setGeometry(0, 0, 800, 1064);
    page->installEventFilter(new NoShowEvent(page));
    host->show();
    page->show();
    page->setCircleProgressBar(128); // of 360 s
    return page;
}
