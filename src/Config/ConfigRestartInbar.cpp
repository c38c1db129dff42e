// The restart with visible progress uses the shared progress dialog, so it
// is built with the UI (tq_ui), not with the rest of Config.

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Dialog/processbardialog.h"

#include <QCoreApplication>
#include <QProcess>

void Config::restartInbar()
{
    sync();
    auto* dialog = qobject_cast<ProcessBarDialog*>(DialogSingleton::getInstance()->getDialog(DialogSingleton::ProcessBarDlg));
    if (dialog) {
        dialog->setTitle(QObject::tr("仪器重启中，请稍侯..."));
        dialog->startBarAuto(4000);
        dialog->show();
    }
    QProcess::startDetached(AppPaths::appPath(QStringLiteral("AutoStart.sh")), QStringList());
    msSleep(3500);
    if (dialog)
        dialog->modifyIndex(1.0f);
    msSleep(500);
    QProcess::execute(QStringLiteral("dd"), {QStringLiteral("if=/dev/zero"),
                                             QStringLiteral("of=") + AppPaths::sysPath(QStringLiteral("/dev/fb0"))});
    QCoreApplication::quit();
}
