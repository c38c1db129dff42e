// Shots of the calibration and check tabs: before a run, while a step runs,
// and after passed and failed steps (run through the pages' own steps with
// scripted drivers).

#include "shotregistry.h"

#include "Global/testvarsingleton.h"
#include "Util/Production/iparamcheck.h"
#include "Util/Production/iparamgeneration.h"
#include "Util/Production/productionstatus.h"
#include "Widget/Setting/Production/paramcaliwidget.h"
#include "Widget/Setting/Production/paramcheckwidget.h"
#include "Widget/Setting/Production/productionmain.h"
#include "Widget/Setting/Production/statusbutton.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

// Every step answers at once with the same outcome.
class ScriptedCali : public IParamGeneration
{
public:
    // The error text alone carries the scripted outcome: an empty text means passed, "超时" means
    // failed.
    explicit ScriptedCali(bool pass) : m_err(pass ? QString() : QStringLiteral("超时")) {}
    CaliResult startPressureCali(QList<float>& averages) override
    {
        // The same five averages are given for a pass and for a failure, so the two shots differ
        // only in what the page makes of the outcome.
        averages = {12.7f, -3.2f, 104.9f, 0.4f, -0.9f};
        return result();
    }
    CaliResult startNtcCali(float& difference) override
    {
        difference = 1.27f;
        return result();
    }
    CaliResult startLedCali(int, QList<QPair<int, int> >&) override { return result(); }
    CaliResult startPumpPeriodCali(QList<QPair<QPair<int, int>, float> >&) override { return result(); }

private:
    // Derives the outcome from the stored text, so that a passed result cannot carry a message and
    // a failed one cannot lack it.
    CaliResult result() const
    {
        return {m_err.isEmpty() ? CaliOutcome::Passed : CaliOutcome::Failed, m_err};
    }
    QString m_err;
};

// The checks return their readings and report a fault only through `err`, which is set on every
// call, so a text left there by an earlier check is overwritten with an empty one on a pass.
class ScriptedCheck : public IParamCheck
{
public:
    explicit ScriptedCheck(bool pass) : m_err(pass ? QString() : QStringLiteral("通道3超限")) {}
    QList<float> startPressureChk(PressureChkType, QString& err) override
    {
        err = m_err;
        // Only the third value depends on the outcome: 3.5 on a pass and 40.2 on a failure, to fit
        // the message, which names channel 3. The check type is ignored, so each pressure check
        // gets this same list.
        return {1.24f, -0.02f, m_err.isEmpty() ? 3.5f : 40.2f, -1.1f, 0.0f, 30.46f};
    }
    float startNtcChk(QString& err) override
    {
        err = m_err;
        return 37.4567f;
    }
    QList<QPair<int, int> > startLedChk(int, QString& err) override
    {
        err = m_err;
        return {};
    }
    QList<QPair<QPair<int, int>, float> > startPumpPeriodChk(QString& err) override
    {
        err = m_err;
        return {};
    }

private:
    QString m_err;
};

// A fresh record in the shot's own root.
void record(const ProductionStatus& s)
{
    // The folder of the status file has to exist before a file can be written into it; mkpath also
    // succeeds when it is already there.
    QDir().mkpath(QFileInfo(StatusSave::statusFile()).absolutePath());
    StatusSave::getInstance()->saveProStatus(s);
}

// The production menu with the page's tab current; the page's steps run
// once it shows.
template <class Page>
Page* inMenu(QWidget* host, const char* tab, ProductionMain** menu)
{
    *menu = new ProductionMain(host);
    (*menu)->setGeometry(0, 0, 800, 1064);
    // `tab` has to be the object name of a descendant of type Page. With another name or type
    // findChild gives null, and the callers use the result without testing it.
    auto* p = (*menu)->findChild<Page*>(QString::fromLatin1(tab));
    (*menu)->findChild<QTabWidget*>(QStringLiteral("tabWidget"))->setCurrentWidget(p);
    return p;
}

// Runs the pressure and NTC steps of the calibration page against the scripted driver, so the rows
// are filled by the page's own slots. The LED and pump rows stay as the empty record leaves them.
QWidget* caliAfter(QWidget* host, bool pass)
{
    // Stored before the menu is built, so results of an earlier shot do not carry over into this
    // one.
    record(ProductionStatus());
    ProductionMain* menu = nullptr;
    auto* p = inMenu<ParamCaliWidget>(host, "tab_cali", &menu);
    p->setParamGeneration(new ScriptedCali(pass));
    // A zero timer fires only when control is back in the event loop, after the shot function has
    // returned its widget. With `p` as context the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, p, [p] {
        TestVarSingleton::getInstance()->cardStatus = 0;
        p->slotPressureCali();
        TestVarSingleton::getInstance()->cardStatus = 1;
        p->slotNtcCali();
        // The singleton outlives the shot, so the value is put back to 0 for whatever is rendered
        // next.
        TestVarSingleton::getInstance()->cardStatus = 0;
    });
    return menu;
}

// Like caliAfter, but for the check page: two pressure checks with cardStatus 0, then the NTC
// check with 1.
QWidget* checkAfter(QWidget* host, bool pass)
{
    ProductionStatus s;
    // The check page starts from a record in which these four calibrations have passed, not from
    // an empty one.
    s.pressureCali = s.ntcCali = s.ledCali = s.pumpCali = StatusButton::BtnPass;
    record(s);
    ProductionMain* menu = nullptr;
    auto* p = inMenu<ParamCheckWidget>(host, "tab_check", &menu);
    p->setParamCheck(new ScriptedCheck(pass));
    QTimer::singleShot(0, p, [p] {
        TestVarSingleton::getInstance()->cardStatus = 0;
        p->slotPressureChk();
        p->slothTempPressureChk();
        TestVarSingleton::getInstance()->cardStatus = 1;
        p->slotNtcChk();
        TestVarSingleton::getInstance()->cardStatus = 0;
    });
    return menu;
}

} // namespace

// No step runs here: the tab shows what it makes of an empty record.
TQ_SHOT(production_cali_page)
{
    record(ProductionStatus());
    ProductionMain* menu = nullptr;
    inMenu<ParamCaliWidget>(host, "tab_cali", &menu);
    return menu;
}

// The LED calibration at work: the row as the step sets it.
TQ_SHOT(production_cali_page_running)
{
    record(ProductionStatus());
    ProductionMain* menu = nullptr;
    auto* p = inMenu<ParamCaliWidget>(host, "tab_cali", &menu);
    // The texts are written straight into the form and no driver is set, so no step really runs.
    // `menu` can be captured beside `p` because the page lives inside it and cannot outlast it.
    QTimer::singleShot(0, p, [p, menu] {
        p->form().label_status->setText(QStringLiteral("LED校准中,请稍候..."));
        p->form().widget_ledCali->setValue(QStringLiteral("校准中"));
        // Disabling the menu also disables its children, so the tabs and the page are drawn greyed
        // together.
        menu->setEnabled(false);
    });
    return menu;
}

TQ_SHOT(production_cali_page_passed)
{
    return caliAfter(host, true);
}

TQ_SHOT(production_cali_page_failed)
{
    return caliAfter(host, false);
}

TQ_SHOT(production_check_page)
{
    record(ProductionStatus());
    ProductionMain* menu = nullptr;
    inMenu<ParamCheckWidget>(host, "tab_check", &menu);
    return menu;
}

// The pump period check at work, set up by hand in the same way as the running calibration.
TQ_SHOT(production_check_page_running)
{
    record(ProductionStatus());
    ProductionMain* menu = nullptr;
    auto* p = inMenu<ParamCheckWidget>(host, "tab_check", &menu);
    QTimer::singleShot(0, p, [p, menu] {
        p->form().label_status->setText(QStringLiteral("泵周期检验中,正在检卡"));
        p->form().widget_pumpChk->setValue(QStringLiteral("检验中"));
        menu->setEnabled(false);
    });
    return menu;
}

TQ_SHOT(production_check_page_passed)
{
    return checkAfter(host, true);
}

TQ_SHOT(production_check_page_failed)
{
    return checkAfter(host, false);
}
