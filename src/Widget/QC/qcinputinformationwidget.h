#pragma once

#include "Widget/basewidget.h"

#include <QList>
#include <QString>

class IconButton;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRegExpValidator;
class QVBoxLayout;
class QWidget;
class WarningLabel;

// The form of the QC settings page, built in code.
class Ui_QCInputInformationWidget
{
public:
    // One item's limits: name, lower and upper field each over its warning,
    // and the unit.
    struct LimitRow
    {
        QString item;      // the row's sub-item as the card names it
        QString minKey;    // keys of group QC
        QString maxKey;
        QWidget* widget = nullptr;
        QHBoxLayout* box = nullptr;
        WarningLabel* name = nullptr;
        QWidget* lowerBox = nullptr;
        QLineEdit* lower = nullptr;
        QLabel* lowerWarning = nullptr;
        QWidget* upperBox = nullptr;
        QLineEdit* upper = nullptr;
        QLabel* upperWarning = nullptr;
        QLabel* unit = nullptr;
    };

    QLabel* label_title = nullptr;
    QWidget* layoutWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    WarningLabel* label_imput_pw_3 = nullptr;
    QLineEdit* lineEdit_qcLotNumber = nullptr;
    QLabel* labelLot_warning = nullptr;
    QLabel* label_14 = nullptr;
    QLabel* label_cardLotNumber = nullptr;
    QLabel* label_qcLevel = nullptr;
    QComboBox* comboBox_qcLevel = nullptr;
    QWidget* widget_head = nullptr;
    QLabel* label_12 = nullptr;
    QLabel* label_13 = nullptr;
    QWidget* widget_ranges = nullptr;
    QVBoxLayout* rangesLayout = nullptr;
    // aPTT, PT, FIB, TT, ACT.
    QList<LimitRow> rows;
    QLabel* label_fib_unit = nullptr;
    IconButton* pushButton_cancel = nullptr;
    IconButton* pushButton_OK = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi();
    const LimitRow* row(const QString& item) const;
};

// Page 24: lot and level of the QC material and the QC limits of every item
// the card measures. Showing the page starts the card heater; OK checks the
// entries, keeps the limits for the next run and goes on to heating.
// Leaving without a run (cancel, card pulled) ends the heating.
class QCInputInformationWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit QCInputInformationWidget(QWidget* parent = nullptr);
    ~QCInputInformationWidget() override;

    // Eight digits of a real calendar date, "L", then 1 or 2.
    bool checkQcLot(const QString& lot) const;
    bool checkQcLotLevel(const QString& lot, int level) const;

    const Ui_QCInputInformationWidget& form() const { return *ui; }

public slots:
    void slotPullCard();

private slots:
    void on_pushButton_OK_clicked();
    void on_pushButton_cancel_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void initFace();
    void hideAllWarningLabel();
    void readFromIni();
    void saveToIni();
    void updateInputLayout();
    void updateRangeLayout();
    void showRows();

    Ui_QCInputInformationWidget* ui = nullptr;
    QRegExpValidator* m_fibValidator = nullptr;
};
