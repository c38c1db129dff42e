// Shots of the file work: the daily maintenance and export pages, the
// import choice, the export and import progress overlays at work and full,
// and the messages each run ends with.

#include "shotregistry.h"

#include "Widget/Dialog/basedialog.h"
#include "Widget/Dialog/exportingdialog.h"
#include "Widget/Dialog/importingdialog.h"
#include "Widget/Dialog/importselectdialog.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/Setting/dailymaintenancewidget.h"
#include "Widget/Setting/exportwidget.h"
#include "Widget/Review/datelineedit.h"
#include "Util/Language/multilanguage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

namespace {

QString tr0(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

template <class Page>
Page* page(QWidget* host)
{
    auto* p = new Page(host);
    p->setGeometry(0, 0, 800, 1064);
    return p;
}

// A thread that never reports: the overlay stays as the shot sets it.
FileWorker silent()
{
    FileWorker w;
    w.object = nullptr;
    w.start = [] {};
    return w;
}

// After the showing, which sets the ring to 0 %.
ExportingDialog* exporting(QWidget* host, int range, int step)
{
    auto* dlg = new ExportingDialog(host);
    dlg->setWorker(silent());
    QTimer::singleShot(0, dlg, [dlg, range, step] {
        dlg->slotBarRange(range);
        if (step > range)
            dlg->setCircleProgressBar(100);
        else
            dlg->slotExporting(step);
    });
    return dlg;
}

ImportingDialog* importing(QWidget* host, int range, int step)
{
    auto* dlg = new ImportingDialog(host);
    dlg->setWorkers(silent(), silent());
    QTimer::singleShot(0, dlg, [dlg, range, step] {
        dlg->slotBarRange(range);
        if (step > range)
            dlg->setCircleProgressBar(100);
        else
            dlg->slotExporting(step);
    });
    return dlg;
}

OKInformationDialog* message(QWidget* host, const QString& text, BaseDialog::DlgType type, bool button)
{
    auto* dlg = new OKInformationDialog(host);
    dlg->setInfo(text);
    dlg->setIconType(type);
    dlg->setBtnVisible(button);
    return dlg;
}

} // namespace

TQ_SHOT(daily_maintenance)
{
    return page<DailyMaintenanceWidget>(host);
}

TQ_SHOT(export_page)
{
    return page<ExportWidget>(host);
}

// Two kinds ticked and a range picked; the hint of an empty choice shown
// as it would be after a first press.
TQ_SHOT(export_page_filled)
{
    auto* p = page<ExportWidget>(host);
    QTimer::singleShot(0, p, [p] {
        const QString fmt = MultiLanguage::getInstance()->m_dateFormat;
        p->form().checkBox_testData->setChecked(true);
        p->form().checkBox_testResult->setChecked(true);
        p->form().lineEdit_startTime->setText(QDate(2026, 1, 5).toString(fmt));
        p->form().lineEdit_endTime->setText(QDate(2026, 3, 31).toString(fmt));
    });
    return p;
}

TQ_SHOT(export_page_nothing_chosen)
{
    auto* p = page<ExportWidget>(host);
    QTimer::singleShot(0, p, [p] { p->form().labelProject_warning->show(); });
    return p;
}

TQ_SHOT(import_select)
{
    return new ImportSelectDialog(host);
}

TQ_SHOT(import_select_codes)
{
    auto* dlg = new ImportSelectDialog(host);
    dlg->form().radioButton_code->setChecked(true);
    return dlg;
}

TQ_SHOT(exporting_at_work)
{
    return exporting(host, 4, 3);
}

TQ_SHOT(exporting_full)
{
    return exporting(host, 4, 5);
}

TQ_SHOT(importing_at_work)
{
    return importing(host, 4, 2);
}

TQ_SHOT(importing_full)
{
    return importing(host, 4, 5);
}

TQ_SHOT(export_end_success)
{
    return message(host, tr0("导出数据成功"), BaseDialog::OkType, true);
}

TQ_SHOT(export_end_failure)
{
    return message(host, tr0("数据导出失败"), BaseDialog::WarningType, true);
}

TQ_SHOT(export_end_no_data)
{
    return message(host, tr0("无可用数据"), BaseDialog::WarningType, true);
}

TQ_SHOT(export_refused_dates)
{
    return message(host, tr0("开始时间不能大于结束时间"), BaseDialog::WarningType, true);
}

TQ_SHOT(export_refused_space)
{
    return message(host, tr0("U盘容量不足"), BaseDialog::WarningType, true);
}

TQ_SHOT(export_refused_no_stick)
{
    return message(host, tr0("找不到U盘,请检查U盘!"), BaseDialog::WarningType, true);
}

// The import's messages come from its threads; a success has no button,
// the instrument restarts.
TQ_SHOT(import_end_success)
{
    return message(host, tr0("导入成功,仪器即将重启"), BaseDialog::OkType, false);
}

TQ_SHOT(import_end_failure)
{
    return message(host, tr0("导入失败"), BaseDialog::WarningType, true);
}

TQ_SHOT(import_end_writer_busy)
{
    return message(host, tr0("数据库正忙,导入失败,请稍后重试"), BaseDialog::WarningType, true);
}
