// Shots of the access-code page: as it opens, with the red hint of an empty
// entry, with a code typed, and the box of a wrong code.

#include "shotregistry.h"

#include "Widget/Dialog/basedialog.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/Setting/advancedmaintenancepasswordwidget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

AdvancedMaintenancePasswordWidget* codePage(QWidget* host)
{
    auto* p = new AdvancedMaintenancePasswordWidget(host);
    p->setGeometry(0, 0, 800, 1064);
    return p;
}

} // namespace

TQ_SHOT(access_code_page)
{
    return codePage(host);
}

// After OK on an empty entry.
TQ_SHOT(access_code_page_empty_hint)
{
    auto* p = codePage(host);
    QTimer::singleShot(0, p, [p] { p->form().label_warning->show(); });
    return p;
}

TQ_SHOT(access_code_page_typed)
{
    auto* p = codePage(host);
    QTimer::singleShot(0, p, [p] { p->form().lineEdit_pasword->setText(QStringLiteral("kob358")); });
    return p;
}

TQ_SHOT(access_code_wrong)
{
    auto* dlg = new OKInformationDialog(host);
    dlg->setInfo(QCoreApplication::translate("QObject", "输入密码错误"));
    dlg->setIconType(BaseDialog::WarningType);
    dlg->setBtnVisible(true);
    return dlg;
}
