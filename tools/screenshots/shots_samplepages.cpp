// Shots of the sample pages of a patient test: the sample entry with a
// coagulation card and with a blood-typing dog card, the heating page, the
// three add-sample pages with their guides, and the E017 and E011 boxes.

#include "shotregistry.h"

#include "Global/testvarsingleton.h"
#include "Widget/Detect/addantibloodwidget.h"
#include "Widget/Detect/addfibwidget.h"
#include "Widget/Detect/addsamplewidget.h"
#include "Widget/Detect/heatingwidget.h"
#include "Widget/Detect/inputpidwidget.h"
#include "Widget/Dialog/okinformationdialog.h"

#include <QCoreApplication>
#include <QStackedWidget>

namespace {

// Prepares the test state shared through TestVarSingleton, then builds a sample page on top of it.
// The two setup functions replace the whole sampleVar, so they must run before the page is made
// and before a shot changes single fields. pageOn() creates and shows the page, and some shots
// then turn its guide to the second step. The two timeout boxes use no test state and show a
// warning dialog with a fixed text.
void coagulationTest()
{
    SampleTestVar& v = TestVarSingleton::getInstance()->sampleVar;
    v = SampleTestVar();
    v.pid = QStringLiteral("0042");
    v.itemName = QStringLiteral("aPTT/PT/FIB/TT");
    v.sampleType = QCoreApplication::translate("QObject", "抗凝全血");
    v.cardType = 1;
    v.cardLot = QStringLiteral("1041DA0302");
    v.animalName = QStringLiteral("Lucky");
    v.animalAge = QStringLiteral("3") + QCoreApplication::translate("InputPidWidget", "岁");
    v.animalType = ANIMAL_DOG;
}

void bloodTypingDogTest()
{
    SampleTestVar& v = TestVarSingleton::getInstance()->sampleVar;
    // A fresh value drops what an earlier shot left behind, such as the animal age and type of the
    // coagulation test, which are not set again here.
    v = SampleTestVar();
    v.pid = QStringLiteral("0043");
    v.itemName = QCoreApplication::translate("CardInfoCheckWidget", "血型检测");
    v.sampleType = QCoreApplication::translate("QObject", "抗凝全血");
    v.cardType = 2;
    // Marks the card as one for dogs; animalType stays at its default.
    v.cardInfo.bloodTypeProject = BloodProjectDog;
    v.cardLot = QStringLiteral("2012345678");
    v.animalName = QStringLiteral("Rex");
}

template <class Page> Page* pageOn(QWidget* host)
{
    auto* page = new Page(host);
    // Fixes the width at 800 but keeps the height that the page has from its own constructor.
    page->setGeometry(0, 0, 800, page->height());
    host->show(); // the page's show handling now, not when the tool shows the host
    page->show();
    return page;
}

QWidget* box(QWidget* host, const QString& text)
{
    auto* dlg = new OKInformationDialog(host);
    dlg->setGeometry(0, 0, 800, 1280);
    dlg->setIconType(BaseDialog::WarningType);
    dlg->setInfo(text);
    // show() returns at once; exec() would wait here for someone to press OK.
    dlg->show();
    return dlg;
}

} // namespace

TQ_SHOT(sample_entry_coagulation)
{
    coagulationTest();
    return pageOn<InputPidWidget>(host);
}

TQ_SHOT(sample_entry_bloodtyping_dog)
{
    bloodTypingDogTest();
    return pageOn<InputPidWidget>(host);
}

TQ_SHOT(sample_heating)
{
    coagulationTest();
    return pageOn<HeatingWidget>(host);
}

TQ_SHOT(sample_add_antiblood)
{
    coagulationTest();
    return pageOn<AddAntiBloodWidget>(host);
}

TQ_SHOT(sample_add_bloodtyping_dilution)
{
    bloodTypingDogTest();
    // The same page class as in the coagulation shot before; the test state set above is what
    // differs.
    return pageOn<AddAntiBloodWidget>(host);
}

TQ_SHOT(sample_add_bloodtyping_addition)
{
    bloodTypingDogTest();
    auto* page = pageOn<AddAntiBloodWidget>(host);
    // Index 1 is the second step of the guide. The lookup goes by object name and its result is
    // used unchecked, so a renamed stack would crash the shot.
    page->findChild<QStackedWidget*>(QStringLiteral("stackedWidget_bloodGuide"))->setCurrentIndex(1);
    return page;
}

TQ_SHOT(sample_add_fresh)
{
    coagulationTest();
    return pageOn<AddSampleWidget>(host);
}

TQ_SHOT(sample_add_fib_dilution)
{
    coagulationTest();
    // Follows coagulationTest(), which would set the four-item name again, and precedes the
    // building of the page.
    TestVarSingleton::getInstance()->sampleVar.itemName = QStringLiteral("FIB");
    return pageOn<AddFibWidget>(host);
}

TQ_SHOT(sample_add_fib_addition)
{
    coagulationTest();
    TestVarSingleton::getInstance()->sampleVar.itemName = QStringLiteral("FIB");
    auto* page = pageOn<AddFibWidget>(host);
    // Done after pageOn(), so that showing the page cannot set the guide back to its first step.
    page->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->setCurrentIndex(1);
    return page;
}

TQ_SHOT(sample_heating_timeout_e017)
{
    // The error code stays outside translate(), as the lookup needs the exact source text and its
    // context; without a match the Chinese text is shown as it stands.
    return box(host, QStringLiteral("E017:") + QCoreApplication::translate("HeatingWidget", "加热超时，请拔卡重试或联系客服"));
}

TQ_SHOT(sample_add_timeout_e011)
{
    return box(host, QStringLiteral("E011:") +
                         QCoreApplication::translate("AddSampleWidget", "加样超时，请拔卡重试或更换检测卡"));
}
