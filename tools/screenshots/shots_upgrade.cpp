// Shots of the upgrade staging: the dialog at work and the messages a run
// ends with.

#include "shotregistry.h"

#include "Widget/Dialog/basedialog.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/Dialog/upgradingdialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>

namespace {

OKInformationDialog* endMessage(QWidget* host, const char* text)
{
    auto* dlg = new OKInformationDialog(host);
    dlg->setInfo(QCoreApplication::translate("QObject", text));
    dlg->setIconType(BaseDialog::WarningType);
    dlg->setBtnVisible(true);
    return dlg;
}

} // namespace

// Shown, the dialog would start staging; it is drawn without being shown,
// with the title and the ring as the run sets them.
TQ_SHOT(upgrading_at_work)
{
    UpgradingDialog dlg(host);
    dlg.setGeometry(0, 0, 800, 1280);
    dlg.setTitle(QCoreApplication::translate("QObject", "正在升级，请稍侯..."));
    dlg.setBarValue(40);
    dlg.ensurePolished();
    const QPixmap picture = dlg.grab();
    auto* label = new QLabel(host);
    label->setGeometry(0, 0, 800, 1280);
    label->setPixmap(picture);
    return label;
}

TQ_SHOT(upgrading_end_failed)
{
    return endMessage(host, "升级失败,请重试");
}

TQ_SHOT(upgrading_end_package_error)
{
    return endMessage(host, "升级包错误");
}

TQ_SHOT(upgrading_end_file_not_found)
{
    return endMessage(host, "未发现升级文件");
}
