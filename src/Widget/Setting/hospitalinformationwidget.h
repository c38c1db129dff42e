/*
 * Declares the clinic page and the form struct that holds its child widgets. The page creates the
 * form, lets setupUi fill it and keeps it until its destructor; outside code reaches the widgets
 * through form().
 */
#pragma once

#include "Widget/basewidget.h"

// Forward declarations are enough, since the form holds only pointers; code that uses a widget
// includes its header itself.
class IconButton;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The form of the clinic information page, built in code.
class Ui_HospitalInformationWidget
{
public:
    // These pointers are null until setupUi runs. They do not own the widgets, which belong to
    // their Qt parents.
    QLabel* label = nullptr;
    QWidget* layoutWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* lineEdit_hospitalName = nullptr;
    QLabel* label_3 = nullptr;
    QLineEdit* lineEdit_address = nullptr;
    QLabel* label_4 = nullptr;
    QLineEdit* lineEdit_telephoneNumber = nullptr;
    QLabel* label_5 = nullptr;
    QPushButton* pushButton_logo = nullptr;
    QLabel* label_6 = nullptr;
    QPushButton* pushButton_laboratoryDoctor = nullptr;
    QPushButton* pushButton_attendingDoctor = nullptr;
    QLabel* label_left = nullptr;
    QLabel* label_right = nullptr;
    QPushButton* pushButton_add = nullptr;
    QPushButton* pushButton_edit = nullptr;
    QPushButton* pushButton_delete = nullptr;
    QFrame* frame_2 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    // The header and row widgets each hold two of the labels below, left cell first: label_31 and
    // label_32 lie in Row3.
    QWidget* Head_2 = nullptr;
    QLabel* label_7 = nullptr;
    QLabel* label_8 = nullptr;
    QWidget* Row1 = nullptr;
    QWidget* Row2 = nullptr;
    QWidget* Row3 = nullptr;
    QWidget* Row4 = nullptr;
    QLabel* label_11 = nullptr;
    QLabel* label_12 = nullptr;
    QLabel* label_21 = nullptr;
    QLabel* label_22 = nullptr;
    QLabel* label_31 = nullptr;
    QLabel* label_32 = nullptr;
    QLabel* label_41 = nullptr;
    QLabel* label_42 = nullptr;
    IconButton* pushButton_Up = nullptr;
    IconButton* pushButton_Down = nullptr;
    QLabel* label_Page = nullptr;
    IconButton* pushButton_back = nullptr;
    IconButton* pushButton_OK = nullptr;

    // The header cells, then the row cells row by row.
    QList<QLabel*> tableLabels() const;

    void setupUi(QWidget* page);
    // May be called repeatedly after setupUi; it only replaces texts.
    void retranslateUi(QWidget* page);
};

// Page 31: the clinic's name, address, telephone, logo and physicians. A
// form only: it loads and stores nothing, and only Back acts.
class HospitalInformationWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit HospitalInformationWidget(QWidget* parent = nullptr);
    ~HospitalInformationWidget() override;

    // The const covers the pointers, not the widgets behind them, so a caller can still change a
    // widget. The reference is valid only while the page exists.
    const Ui_HospitalInformationWidget& form() const { return *ui; }

private slots:
    // Connected through its name, so it must match the button's object name.
    void on_pushButton_back_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    // Owned by the page and deleted in its destructor.
    Ui_HospitalInformationWidget* ui = nullptr;
};
