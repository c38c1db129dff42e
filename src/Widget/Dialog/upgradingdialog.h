#pragma once

#include "Global/devversion.h"
#include "Widget/Dialog/processbardialog.h"

#include <QString>

// The modal staging of an unpacked upgrade package: region, parts and
// checksums checked, the program and the firmware copied frame by frame
// while the ring advances and read back, the root file system and the
// checksum file added, then the new contents swapped into the staging
// folder (UpgradeStaging). Nothing is applied here: the start script and
// the main-board link do that at the next start. A refused or failed run
// leaves an earlier staged package as it was.
class UpgradeStaging;

class UpgradingDialog : public ProcessBarDialog
{
    Q_OBJECT

public:
    enum TipType
    {
        TipSuccess = 0,
        TipUpgradeFailed = 1,
        TipPackageError = 2,
        TipFileNotFound = 3,
        // The start script still owes an install: nothing was staged.
        TipInstallOwed = 4,
    };

    // The pauses of a run; tests shorten them.
    struct Timings
    {
        int startMs = 500;
        int framePauseMs = 50;
        int endMs = 200;
    };
    static void setTimings(const Timings& timings);
    static Timings timings();

    explicit UpgradingDialog(QWidget* parent = nullptr);
    ~UpgradingDialog() override;

    // The unpacked package folder; the caller sets it before exec().
    QString m_upgradePath;

    // The outcome of the last run: true only for TipSuccess.
    bool succeeded() const { return m_flag; }

    int appFrames() const { return m_appFileSize; }
    int mcuFrames() const { return m_mcuFileSize; }

signals:
    // Every percentage the ring shows while the files are copied.
    void barValueShown(float percent);

public slots:
    // The whole staging run; started 50 ms after the show.
    void upgradeAppAndMcu();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void closeDialog(TipType type);
    void upgradeFailed();
    // The staging refused or failed: its message says which.
    void stagingFailed();
    bool calcFileSize(const QString& filePath, int frameLen, int& frames);
    bool copyFileInBar(const QString& fromPath, const QString& toPath, int frameLen, int& startIndex);
    bool copyUpgradeFile(const QString& fromPath, const QString& toPath, int frameLen, int& startIndex);
    // A nested wait of the run; false when the dialog was hidden meanwhile,
    // which ends the run as a failure with Upgrade/ untouched.
    bool pause(int ms);
    bool stillShown();
    void endStaging();

    int m_appFileSize = 0;
    int m_mcuFileSize = 0;
    int m_totalFileSize = 0;
    // The staging of the running run (lock and fresh folder); null between runs.
    UpgradeStaging* m_staging = nullptr;
    // What the start script owed when the staging refused for it.
    DevVersion::InstallOwed m_owed = DevVersion::InstallOwed::Nothing;
};
