// Shots of the USB upgrade's version page: with the package's versions and
// the serial number shown, as it shows before a package is found, as it
// shows while the start script still owes an install or can no longer
// finish one, the search
// dialog and the reboot question after a staging.

#include "shotregistry.h"

#include "Config/AppPaths.h"
#include "Widget/Dialog/informationdialog.h"
#include "Widget/Dialog/processbardialog.h"
#include "Widget/Setting/versioninformationwidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

namespace {

QString tr0(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

VersionInformationWidget* versionPage(QWidget* host)
{
    auto* page = new VersionInformationWidget(host);
    page->setGeometry(0, 0, 800, 1064);
    return page;
}

} // namespace

TQ_SHOT(versionpage_found)
{
    VersionInformationWidget* page = versionPage(host);
    // After the showing, which clears the rows: what a found package leaves.
    QTimer::singleShot(0, page, [page] {
        const Ui_VersionInformationWidget& ui = page->form();
        ui.label_version->setText(QStringLiteral("V3.0.15"));
        ui.label_MCUversion->setText(QStringLiteral("V1.2"));
        ui.label_SN->setText(QStringLiteral("600001234567"));
        for (QLabel* caption : {ui.label_appV, ui.label_mcuV, ui.label_dsn})
            caption->show();
    });
    return page;
}

TQ_SHOT(versionpage_searching)
{
    return versionPage(host);
}

// The start script's mark of renames under way, without its staging, in
// the shot's own root while the page shows.
TQ_SHOT(versionpage_unfinished_install)
{
    const QString mark = AppPaths::appPath(QStringLiteral("AutoStart.renaming"));
    QFile(mark).open(QIODevice::WriteOnly);
    VersionInformationWidget* page = versionPage(host);
    QTimer::singleShot(0, page, [mark] { QFile::remove(mark); });
    return page;
}

// The mark with its staging: an install the next start puts back, until
// which nothing can be staged.
TQ_SHOT(versionpage_install_owed)
{
    const QString mark = AppPaths::appPath(QStringLiteral("AutoStart.renaming"));
    const QString tag = AppPaths::appPath(QStringLiteral("Upgrade/rootfs/.tq310walk"));
    QDir().mkpath(QFileInfo(tag).path());
    QFile(mark).open(QIODevice::WriteOnly);
    QFile(tag).open(QIODevice::WriteOnly);
    VersionInformationWidget* page = versionPage(host);
    QTimer::singleShot(0, page, [mark, tag] {
        QFile::remove(mark);
        QFile::remove(tag);
    });
    return page;
}

TQ_SHOT(versionpage_search_dialog)
{
    auto* dlg = new ProcessBarDialog(host);
    dlg->setTitle(QCoreApplication::translate("VersionInformationWidget", "正在查找升级包,请稍候..."));
    QTimer::singleShot(0, dlg, [dlg] { dlg->setBarValue(12.0f); });
    return dlg;
}

TQ_SHOT(versionpage_unpack_dialog)
{
    auto* dlg = new ProcessBarDialog(host);
    dlg->setTitle(QCoreApplication::translate("VersionInformationWidget", "正在解压升级包,请稍候..."));
    QTimer::singleShot(0, dlg, [dlg] { dlg->setBarValue(100.0f); });
    return dlg;
}

TQ_SHOT(versionpage_reboot_question)
{
    auto* dlg = new InformationDialog(host);
    dlg->setBtnText(tr0("确定"), tr0("取消"));
    dlg->setInfo(tr0("升级成功，请点击确定按钮重启仪器"));
    return dlg;
}
