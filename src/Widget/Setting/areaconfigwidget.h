#pragma once

#include "Widget/basewidget.h"

struct AreaConfig;
class IconButton;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class SelectLanWidget;

// The form of the regional configuration page, built in code.
class Ui_AreaConfigWidget
{
public:
    QLabel* label = nullptr;
    QWidget* layoutWidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout[11] = {};
    QLabel* label_2 = nullptr;
    QLineEdit* lineEdit_id = nullptr;
    QLabel* label_3 = nullptr;
    QComboBox* comboBox_area = nullptr;
    QLabel* label_4 = nullptr;
    QCheckBox* checkBox_sync_time_en = nullptr;
    QLabel* label_5 = nullptr;
    QCheckBox* checkBox_wifi_en = nullptr;
    QLabel* label_10 = nullptr;
    QCheckBox* checkBox_plexa_en = nullptr;
    QLabel* label_11 = nullptr;
    QCheckBox* checkBox_lis_en = nullptr;
    QLabel* label_6 = nullptr;
    QCheckBox* checkBox_cloud_en = nullptr;
    QLabel* label_7 = nullptr;
    QCheckBox* checkBox_ota_en = nullptr;
    QLabel* label_8 = nullptr;
    QCheckBox* checkBox_timing_udate_en = nullptr;
    QLabel* label_9 = nullptr;
    QCheckBox* checkBox_upload_result_en = nullptr;
    QLabel* label_12 = nullptr;
    QCheckBox* checkBox_varnel_en = nullptr;
    SelectLanWidget* widget_lan = nullptr;
    IconButton* pushButton_back = nullptr;
    IconButton* pushButton_import = nullptr;

    // The eight feature switches in the order of the record's fields.
    QList<QCheckBox*> switches() const;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// Page 51: the regional configuration the settings file holds, shown
// read-only, and the import of a new configuration package from a USB
// stick, which stores it and reboots the instrument.
class AreaConfigWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit AreaConfigWidget(QWidget* parent = nullptr);
    ~AreaConfigWidget() override;

    void initUI();
    void showConfig(const AreaConfig& config);

    const Ui_AreaConfigWidget& form() const { return *ui; }

private slots:
    void on_pushButton_import_clicked();
    void on_pushButton_back_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void import();

    Ui_AreaConfigWidget* ui = nullptr;
};
