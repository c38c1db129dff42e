#pragma once

#include "Widget/basewidget.h"

class IconButton;
class ImportSelectDialog;
class ImportingDialog;
class QGridLayout;
class QLabel;
class QPushButton;

// The form of the advanced maintenance page, built in code.
class Ui_AdvancedMaintenanceWidget
{
public:
    QLabel* label = nullptr;
    QWidget* gridLayoutWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QPushButton* pushButton_cloudServerTest = nullptr;
    QPushButton* pushButton_resetFactorySetting = nullptr;
    QPushButton* pushButton_screen_cali = nullptr;
    QPushButton* pushButton_import = nullptr;
    QPushButton* pushButton_mcu_param = nullptr;
    QPushButton* pushButton_heat_test = nullptr;
    QPushButton* pushButton_personal_config = nullptr;
    IconButton* pushButton_back = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi();
};

// Page 29: the service engineer's menu behind the access codes: cloud test,
// factory reset, touch-screen calibration, import from a USB stick and, in
// the extended mode, the board parameters, the heating test and the
// regional configuration. The page parameter (0 basic, else extended) sets
// the mode; an empty parameter keeps it. The extended tiles show only while
// the level held by the program is extended or higher, whatever the
// parameter said. The production menu builds its own instance as a tab,
// which gets no parameter and shows every tile.
class AdvancedMaintenanceWidget : public BaseWidget
{
    Q_OBJECT

public:
    enum Placement
    {
        MainWindowPage, // page 29, mode from the parameter and the level
        ProductionTab,  // a tab of the production menu: every tile
    };

    explicit AdvancedMaintenanceWidget(QWidget* parent = nullptr, Placement placement = MainWindowPage);
    ~AdvancedMaintenanceWidget() override;

    const Ui_AdvancedMaintenanceWidget& form() const { return *ui; }
    int mode() const { return m_mode; }
    bool importing() const { return m_importing; }
    ImportingDialog* importingDialog() const { return m_importingDialog; }
    ImportSelectDialog* importSelectDialog() const { return m_importSelectDialog; }

    static void setButtonIconStyle(QPushButton* button, const QString& icon);

private slots:
    void on_pushButton_back_clicked();
    void on_pushButton_cloudServerTest_clicked();
    void on_pushButton_resetFactorySetting_clicked();
    void on_pushButton_screen_cali_clicked();
    void on_pushButton_import_clicked();
    void on_pushButton_mcu_param_clicked();
    void on_pushButton_heat_test_clicked();
    void on_pushButton_personal_config_clicked();
    void logImportEnd(int type, QString msg);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void initFace();
    bool extendedShown() const;
    void runImport();

    Ui_AdvancedMaintenanceWidget* ui = nullptr;
    const Placement m_placement;
    int m_mode = 0;
    bool m_importing = false;
    ImportingDialog* m_importingDialog = nullptr;
    ImportSelectDialog* m_importSelectDialog = nullptr;
};
