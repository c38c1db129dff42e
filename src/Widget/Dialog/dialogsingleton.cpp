/*
 * Keeps the shared dialogs in a map keyed by DialogType and passes requests on to them. init()
 * fills the map and gives Config the callbacks that drive the progress dialog during a restart.
 * The show methods first check that no shared dialog is visible, then look theirs up, fill it in
 * and open it.
 */
#include "Widget/Dialog/dialogsingleton.h"

#include "Config/Config.h"
#include "Widget/Dialog/informationdialog.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/Dialog/processbardialog.h"
#include "log/Log.h"

DialogSingleton* DialogSingleton::getInstance()
{
    static DialogSingleton instance;
    return &instance;
}

void DialogSingleton::init(QWidget* parent)
{
    for (auto it = m_dialogs.begin(); it != m_dialogs.end(); ++it) {
        // data() is null for a dialog already destroyed with its parent, and deleting null does
        // nothing.
        delete it.value().data();
        it.value() = nullptr;
    }
    m_dialogs.clear();

    BaseDialog* info = new InformationDialog(parent);
    info->hide();
    m_dialogs.insert(InfoDlg, info);

    BaseDialog* ok = new OKInformationDialog(parent);
    ok->hide();
    m_dialogs.insert(OkDlg, ok);

    BaseDialog* bar = new ProcessBarDialog(parent);
    bar->hide();
    m_dialogs.insert(ProcessBarDlg, bar);

    // A restart with progress shows this dialog (looked up at the time, as
    // a later init replaces it).
    Config::RestartProgress progress;
    // The captured this is the static instance, so the callback can outlast the dialogs of one
    // init().
    progress.show = [this](int runMs) {
        if (auto* dialog = qobject_cast<ProcessBarDialog*>(getDialog(ProcessBarDlg))) {
            dialog->setTitle(QObject::tr("仪器重启中，请稍侯..."));
            dialog->startBarAuto(runMs);
            dialog->show();
        }
    };
    progress.fill = [this] {
        if (auto* dialog = qobject_cast<ProcessBarDialog*>(getDialog(ProcessBarDlg)))
            dialog->modifyIndex(1.0f);
    };
    Config::setRestartProgress(progress);
}

BaseDialog* DialogSingleton::getDialog(DialogSingleton::DialogType type) const
{
    // A missing key yields an empty QPointer, so the result is null before init() as well as after
    // the dialog's destruction.
    return m_dialogs.value(type).data();
}

bool DialogSingleton::isOtherDlgShow() const
{
    for (BaseDialog* dlg : m_dialogs)
        if (dlg && dlg->isVisible())
            return true;
    return false;
}

bool DialogSingleton::showInfoDlg(QString info, QString okText, QString cancelText)
{
    if (isOtherDlgShow()) {
        LOG_INFO("main", QStringLiteral("isOtherDlgShow"));
        return false;
    }
    InformationDialog* dlg = qobject_cast<InformationDialog*>(getDialog(InfoDlg));
    if (!dlg) {
        LOG_INFO("main", QStringLiteral("infoDlg == NULL"));
        return false;
    }
    // Texts are set first, because exec() returns only once the box has closed.
    dlg->setBtnText(okText, cancelText);
    dlg->setInfo(info);
    dlg->exec();
    return dlg->answer();
}

// With modal false the box is still up after the return and keeps further requests out until it
// hides.
void DialogSingleton::showOkDlg(QString info, BaseDialog::DlgType type, bool btnVisible, bool modal)
{
    if (isOtherDlgShow()) {
        LOG_INFO("main", QStringLiteral("isOtherDlgShow"));
        return;
    }
    OKInformationDialog* dlg = qobject_cast<OKInformationDialog*>(getDialog(OkDlg));
    if (!dlg) {
        LOG_INFO("main", QStringLiteral("okDlg == NULL"));
        return;
    }
    dlg->setBtnVisible(btnVisible);
    dlg->setInfo(info);
    dlg->setIconType(type);
    if (modal)
        dlg->exec();
    else
        dlg->show();
}

// Hiding a dialog that runs in exec() ends its event loop, so a caller blocked in showInfoDlg gets
// control back.
void DialogSingleton::hideDlg()
{
    for (BaseDialog* dlg : m_dialogs)
        if (dlg)
            dlg->hide();
}
