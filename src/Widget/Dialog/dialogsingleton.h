#pragma once

#include "Widget/Dialog/basedialog.h"

#include <QMap>
#include <QPointer>
#include <QString>

class QWidget;

// The process-wide message-box service: one question box, one message box
// and one progress dialog, created for the window that hosts the UI. At most
// one of them is visible at a time; a request that comes while one is
// visible is dropped and logged. GUI thread only.
class DialogSingleton
{
public:
    enum DialogType
    {
        InfoDlg = 0,
        OkDlg = 1,
        ProcessBarDlg = 2,
    };

    static DialogSingleton* getInstance();

    // Replaces the shared dialogs by new ones with the given parent.
    void init(QWidget* parent);
    BaseDialog* getDialog(DialogSingleton::DialogType type) const;
    bool isOtherDlgShow() const;

    // Blocks until the box hides; true only when OK was pressed. False at
    // once when another shared dialog is visible or before init.
    bool showInfoDlg(QString info, QString okText, QString cancelText);
    // modal: block until the box hides; otherwise return at once.
    void showOkDlg(QString info, BaseDialog::DlgType type, bool btnVisible, bool modal);
    void hideDlg();

private:
    DialogSingleton() = default;
    ~DialogSingleton() = default;
    DialogSingleton(const DialogSingleton&) = delete;
    DialogSingleton& operator=(const DialogSingleton&) = delete;

    // Guarded: the dialogs belong to their parent window, which may go first
    // (the first-start wizard window is destroyed before the main window).
    QMap<DialogType, QPointer<BaseDialog>> m_dialogs;
};
