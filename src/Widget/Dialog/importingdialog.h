#pragma once

#include "Widget/Dialog/fileprogressdialog.h"
#include "Widget/Dialog/fileworkers.h"

#include <QString>

// The import progress overlay. The owner sets m_importType (0 data import,
// 1 card-code install) and runs it with exec: the show event starts the
// chosen thread, its range and steps fill the ring, and its one message
// ends the run. A failure is shown with the warning icon and an OK button;
// a success is shown without a button and the instrument reboots.
class ImportingDialog : public FileProgressDialog
{
    Q_OBJECT

public:
    explicit ImportingDialog(QWidget* parent = nullptr);
    ~ImportingDialog() override;

    // Follows other threads from now on (the import threads by default).
    void setWorkers(const FileWorker& dataImport, const FileWorker& codeInstall);

    int m_importType = 0;

public slots:
    void setCircleProgressBar(float value);
    void slotExporting(int index);
    void slotBarRange(int range);
    void slotImportMsg(int type, QString msg);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void follow(const FileWorker& worker);

    FileWorker m_dataImport;
    FileWorker m_codeInstall;
};
