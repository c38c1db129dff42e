#pragma once

#include "Widget/basewidget.h"

class IconButton;
class QLabel;
class QPushButton;

// The widgets of the daily maintenance page, built in code.
class Ui_DailyMaintenanceWidget
{
public:
    QLabel* label = nullptr;
    QPushButton* pushButton_upgrade = nullptr;
    QPushButton* pushButton_export = nullptr;
    QPushButton* pushButton_qc = nullptr;
    QPushButton* pushButton_cali = nullptr;
    IconButton* pushButton_back = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi();
};

// Page 19: the daily maintenance menu (upgrade, export, QC results,
// self-check), reached from the settings menu. Upgrade opens the version
// page only when a USB stick is found.
class DailyMaintenanceWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit DailyMaintenanceWidget(QWidget* parent = nullptr);
    ~DailyMaintenanceWidget() override;

    const Ui_DailyMaintenanceWidget& form() const { return *ui; }

private slots:
    void on_pushButton_upgrade_clicked();
    void on_pushButton_export_clicked();
    void on_pushButton_qc_clicked();
    void on_pushButton_cali_clicked();
    void on_pushButton_back_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void initFace();

    Ui_DailyMaintenanceWidget* ui = nullptr;
};
