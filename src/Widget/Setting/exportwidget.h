#pragma once

#include "Widget/basewidget.h"

class DateLineEdit;
class ExportingDialog;
class IconButton;
class QCheckBox;
class QGridLayout;
class QLabel;
class WarningLabel;

// The form of the export page, built in code.
class Ui_ExportWidget
{
public:
    QLabel* label_3 = nullptr;
    WarningLabel* label_imput_pw_3 = nullptr;
    QLabel* labelProject_warning = nullptr;
    QWidget* layoutWidget1 = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QCheckBox* checkBox_testData = nullptr;
    QCheckBox* checkBox_qualityControlData = nullptr;
    QCheckBox* checkBox_selfCheckData = nullptr;
    QCheckBox* checkBox_database = nullptr;
    QCheckBox* checkBox_log = nullptr;
    QCheckBox* checkBox_testResult = nullptr;
    QWidget* layoutWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label = nullptr;
    DateLineEdit* lineEdit_startTime = nullptr;
    QLabel* label_2 = nullptr;
    DateLineEdit* lineEdit_endTime = nullptr;
    IconButton* pushButton_back = nullptr;
    IconButton* pushButton_OK = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// Page 20: export to a USB stick. The user ticks the kinds of data and may
// limit the dated kinds to a range; OK checks the dates, the stick, the
// choice and the free space, hands the request to the export thread and
// runs the export progress dialog, then shows how the export ended.
class ExportWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit ExportWidget(QWidget* parent = nullptr);
    ~ExportWidget() override;

    const Ui_ExportWidget& form() const { return *ui; }
    ExportingDialog* exportingDialog() const { return m_exportingDialog; }

private slots:
    void on_pushButton_back_clicked();
    void on_pushButton_OK_clicked();
    void on_checkBox_testData_toggled(bool checked);
    void on_checkBox_qualityControlData_toggled(bool checked);
    void on_checkBox_selfCheckData_toggled(bool checked);
    void on_checkBox_database_toggled(bool checked);
    void on_checkBox_log_toggled(bool checked);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void initFace();
    void initWidget();
    void startExport();

    Ui_ExportWidget* ui = nullptr;
    ExportingDialog* m_exportingDialog = nullptr;
    QString m_udiskPath;
    // The OK handler is running (its waits let other slots in).
    bool m_okRunning = false;
};
