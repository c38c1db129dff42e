#pragma once

#include "Widget/basewidget.h"

class AdvancedMaintenanceWidget;
class IconButton;
class QTabWidget;

class Ui_ProductionMain
{
public:
    QTabWidget* tabWidget = nullptr;
    IconButton* pushButton_goBack = nullptr;
    QWidget* cornerWidget = nullptr;
    IconButton* pushButton_left = nullptr;
    IconButton* pushButton_right = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// Page 55: the production menu. Nine tabs hold the production and R&D pages,
// built once with the menu; two arrows step through them and Back returns
// to the settings menu. Only the advanced maintenance tab's page requests
// reach the main window. Left-to-right in every language.
class ProductionMain : public BaseWidget
{
    Q_OBJECT

public:
    explicit ProductionMain(QWidget* parent = nullptr);
    ~ProductionMain() override;

    const Ui_ProductionMain& form() const { return *ui; }

private slots:
    void on_pushButton_goBack_clicked();
    void onLeftClicked(bool checked);
    void onRightClicked(bool checked);
    void on_tabWidget_currentChanged(int index);

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui_ProductionMain* ui;
};
