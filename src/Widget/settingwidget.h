#pragma once

#include "Widget/basewidget.h"

class QGridLayout;
class QPushButton;

// The settings menu (page 4): a grid of large picture buttons, three per
// row, each opening a settings page; the last one powers the instrument off
// after a question. The Plexa and LIS buttons exist only when the regional
// configuration enables their link (read once, when the page is built).
class SettingWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit SettingWidget(QWidget* parent = nullptr);

    // The page a touch on the network button opens now: the wireless page
    // when [Network] NetworkPage is 1 and [AreaConfig] WifiEnable is set,
    // the wired page otherwise.
    static int networkTargetPage();

private slots:
    void on_pushButton_networkSetting_clicked();
    void on_pushButton_PlexaSetting_clicked();
    void on_pushButton_Lis_clicked();
    void on_pushButton_dailyMaintenance_clicked();
    void on_pushButton_advancedMaintenance_clicked();
    void on_pushButton_systemSetting_clicked();
    void on_pushButton_personalise_clicked();
    void on_pushButton_aboutInformation_clicked();
    void on_pushButton_shutdown_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void initFace();
    QPushButton* createPushButton(const QString& text, const QString& icon);
    void gridAddWidget(QGridLayout* layout, QPushButton* button);
};
