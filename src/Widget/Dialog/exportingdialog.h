#pragma once

#include "Widget/Dialog/fileprogressdialog.h"
#include "Widget/Dialog/fileworkers.h"

#include <QString>

// The export progress overlay. Run with exec by the export page after it
// has filled the export thread: the show event starts the thread, the
// thread's range and steps fill the ring, and its end (or a range of 0)
// hides the dialog, which ends exec. The page then shows m_resultMsg with
// the success icon when m_bSuccess is set.
class ExportingDialog : public FileProgressDialog
{
    Q_OBJECT

public:
    explicit ExportingDialog(QWidget* parent = nullptr);
    ~ExportingDialog() override;

    // Follows another thread from now on (the export thread by default).
    void setWorker(const FileWorker& worker);
    // Hands the thread what the next run exports; only while none runs.
    void setChoice(const ExportChoice& choice);
    // From the show that started the thread until its range 0 or its end,
    // also when the dialog was hidden meanwhile (the run goes on behind).
    bool runInProgress() const { return m_runInProgress; }

    QString m_resultMsg;
    bool m_bSuccess = false;

signals:
    // The run that the last show started has ended.
    void sigRunEnded();

public slots:
    void closeFaceSlot();
    void setCircleProgressBar(float value);
    void slotExporting(int index);
    void slotBarRange(int range);
    void slotExportEnd(int type);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();

    void endRun();

    FileWorker m_worker;
    bool m_runInProgress = false;
};
