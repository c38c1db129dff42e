// Shots of the advanced maintenance menu in its basic and extended modes,
// the questions and the progress of its reset, and the screen calibration
// page.

#include "shotregistry.h"

#include "Widget/Dialog/informationdialog.h"
#include "Widget/Dialog/processbardialog.h"
#include "Widget/Setting/accesslevel.h"
#include "Widget/Setting/advancedmaintenancewidget.h"
#include "Widget/Setting/screencaliwidget.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

QString tr0(const char* text) { return QCoreApplication::translate("QObject", text); }

// The mode is taken when the page shows, with the level held then.
AdvancedMaintenanceWidget* menu(QWidget* host, int param, AccessLevel::Level level)
{
    AccessLevel::grant(level);
    auto* p = new AdvancedMaintenanceWidget(host);
    p->setGeometry(0, 0, 800, 1064);
    p->pageParam = param;
    return p;
}

InformationDialog* question(QWidget* host, const QString& text)
{
    auto* dlg = new InformationDialog(host);
    dlg->setBtnText(tr0("确定"), tr0("取消"));
    dlg->setInfo(text);
    return dlg;
}

} // namespace

TQ_SHOT(advmaint_basic)
{
    return menu(host, 0, AccessLevel::Basic);
}

TQ_SHOT(advmaint_extended)
{
    return menu(host, 1, AccessLevel::Extended);
}

TQ_SHOT(advmaint_reset_question)
{
    return question(host, tr0("仪器所有数据将被清除，是否继续？"));
}

TQ_SHOT(advmaint_reset_progress)
{
    auto* dlg = new ProcessBarDialog(host);
    dlg->setTitle(tr0("仪器正在恢复出厂设备，请稍侯..."));
    QTimer::singleShot(0, dlg, [dlg] { dlg->setBarValue(42.0f); });
    return dlg;
}

TQ_SHOT(advmaint_calibration_question)
{
    return question(host, tr0("确定需要屏幕校准"));
}

TQ_SHOT(advmaint_import_data_question)
{
    return question(host, tr0("导入成功后会覆盖原有数据，是否继续?"));
}

TQ_SHOT(advmaint_import_codes_question)
{
    return question(host, tr0("导入成功后会覆盖原有定标，是否继续?"));
}

TQ_SHOT(screen_cali_page)
{
    auto* p = new ScreenCaliWidget(host);
    p->setGeometry(0, 0, 800, 1064);
    return p;
}

TQ_SHOT(screen_cali_question)
{
    return question(host, tr0("确定需要屏幕校准？"));
}
