#pragma once

#include "Widget/basewidget.h"

class IconButton;
class QGridLayout;
class QLabel;

// The form of the About page, built in code.
class Ui_AboutInformationWidget
{
public:
    QLabel* label = nullptr;
    QWidget* layoutWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_7 = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_deviceType = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* label_version = nullptr;
    QLabel* label_4g = nullptr;
    QLabel* label_4G_version = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* label_MCUversion = nullptr;
    QLabel* label_12 = nullptr;
    QLabel* label_SN = nullptr;
    IconButton* pushButton_back = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);

    // Every caption and value label of the grid, row by row.
    QList<QLabel*> gridLabels() const;
};

// Page 34: the instrument's name and brand, the application, library and
// control-board firmware versions and the serial number as a barcode. It
// changes nothing; every show reads the versions afresh.
class AboutInformationWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit AboutInformationWidget(QWidget* parent = nullptr);
    ~AboutInformationWidget() override;

    const Ui_AboutInformationWidget& form() const { return *ui; }

    void showVersion();
    void applyLayoutDirection();

private slots:
    void on_pushButton_back_clicked();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Ui_AboutInformationWidget* ui = nullptr;
};
