#pragma once

#include "Global/devversion.h"
#include "Widget/basewidget.h"

class IconButton;
class QGridLayout;
class QLabel;

// The form of the version page, built in code.
class Ui_VersionInformationWidget
{
public:
    QLabel* label = nullptr;
    IconButton* pushButton_back = nullptr;
    IconButton* pushButton_upgrade = nullptr;
    QWidget* layoutWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label_appV = nullptr;
    QLabel* label_version = nullptr;
    QLabel* label_mcuV = nullptr;
    QLabel* label_MCUversion = nullptr;
    QLabel* label_dsn = nullptr;
    QLabel* label_SN = nullptr;
    // Shown while the start script still owes an install.
    QLabel* label_unfinishedInstall = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// Page 45: the software upgrade from a USB stick. Each time it shows it
// looks for the newest package for this instrument's region on the stick,
// copies it into DiskUpgrade/, checks its version, unpacks it and shows the
// versions it holds with the serial number; Upgrade stages it
// (UpgradingDialog) and offers the reboot that applies it. Every refusal
// returns to the daily maintenance page with a message. While the start
// script still owes an install, the page says so and Upgrade is disabled.
class VersionInformationWidget : public BaseWidget
{
    Q_OBJECT

public:
    // The page's own waits; tests shorten them.
    struct Timings
    {
        int searchMs = 30000;      // the search's limit (the ring's automatic progress)
        int afterSearchMs = 1000;  // the full ring before unpacking
        int hideMs = 1000;         // the full ring before the dialog goes
        int pollMs = 100;          // the looks at the search
    };
    static void setTimings(const Timings& timings);
    static Timings timings();

    explicit VersionInformationWidget(QWidget* parent = nullptr);
    ~VersionInformationWidget() override;

    const Ui_VersionInformationWidget& form() const { return *ui; }
    // The unpacked package of the last successful search; empty otherwise.
    QString diskUpgradePath() const { return m_diskUpgradePath; }
    // A search runs (from the showing until its last wait has ended).
    bool searching() const { return m_searching; }

    // The package on the stick to use: of the "Kelvra_*.zip" files directly
    // in the stick's folder that fit this instrument, the newest version
    // (of equal versions, the path first in case-sensitive order); empty
    // when there is none. Runs on a pool thread.
    static QString findUpgrageZip();

    // The text that tells of an install the start script can no longer
    // finish (DevVersion::cannotFinish); start-up shows it too.
    static QString unfinishedInstallText();
    // What the page says of an install the script still owes: the text
    // above, or that the last upgrade is not finished yet; empty for none.
    static QString installOwedText(DevVersion::InstallOwed owed);

public slots:
    void showUgradeVersion();

private slots:
    void on_pushButton_back_clicked();
    void on_pushButton_upgrade_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // One pass of the search for the showing `run`; false when the page was
    // left (or shown anew) during one of its waits and it stopped.
    bool searchOnce(int run);
    // The page still shows as it did when the pass began.
    bool stillShown(int run) const;
    QString copyUpgradeFile(const QString& stickZip);
    void showDlg();
    void hideDlg();
    // Message, then the daily maintenance page, unless the page was left
    // meanwhile.
    void refuse(int run, const QString& message);
    void showVersion(QString appVersion, QString mcuVersion);
    void updateTechnicalLabelAlignment();
    // Shows or hides the line on an unfinished install, as the disk is now,
    // and enables Upgrade only when the script owes nothing.
    void updateUnfinishedInstall();

    Ui_VersionInformationWidget* ui = nullptr;
    QString m_diskUpgradePath;
    // Counts the showings and hidings, so a pass can tell it is stale.
    int m_run = 0;
    bool m_searching = false;
};
