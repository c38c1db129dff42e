#pragma once

#include "Widget/basewidget.h"

#include <QSharedPointer>
#include <QStringList>

class IconButton;
class ItemWidget;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSlider;
class QVBoxLayout;
class TableFrame;
class TestReport;

// The widgets of the detail view, built in code.
class Ui_TestResultDetailWidget
{
public:
    QLabel* label_11 = nullptr;
    QWidget* layoutWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QList<QLabel*> captions; // column 0 of the information panel, top to bottom
    ItemWidget* widget_item = nullptr;
    QLabel* label_sampleType = nullptr;
    QLabel* label_sampleNum = nullptr;
    QLabel* label_animalName = nullptr;
    QLabel* label_animalType = nullptr;
    QLabel* label_reagentLotNumber = nullptr;
    QLabel* label_detectTime = nullptr;
    TableFrame* table_result = nullptr;

    QFrame* bloodTypeResultPanel = nullptr;
    QHBoxLayout* bloodTypeResultLayout = nullptr;
    QVBoxLayout* bloodTypeValueLayout = nullptr;
    QLabel* label_bloodTypeTitle = nullptr;
    QLabel* label_bloodTypeIcon = nullptr;
    QFrame* bloodTypeColumnSeparator = nullptr;
    QVBoxLayout* bloodTypeDetailsLayout = nullptr;
    QVBoxLayout* bloodTypeAnalysisRowLayout = nullptr;
    QFrame* bloodTypeDetailsSeparator = nullptr;
    QVBoxLayout* bloodTypeSignificanceRowLayout = nullptr;
    QLabel* label_bloodTypeExplanationTitle = nullptr;
    QLabel* label_bloodTypeExplanation = nullptr;
    QLabel* label_bloodTypeSignificanceTitle = nullptr;
    QLabel* label_bloodTypeSignificance = nullptr;

    QWidget* bloodTypeDisclaimerPanel = nullptr;
    QHBoxLayout* bloodTypeDisclaimerLayout = nullptr;
    QLabel* label_bloodTypeDisclaimerIcon = nullptr;
    QLabel* label_bloodTypeDisclaimer = nullptr;

    QFrame* frame_result_warning = nullptr;
    QLabel* label_Tips = nullptr;
    QLabel* label_Tips_2 = nullptr;

    IconButton* pushButton_Finish = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// The detail view of one stored patient result: an information panel, then
// the result rows with reference range and position slider (coagulation) or
// the blood-typing panel, a frame for results beyond the measuring range and
// one button. The derived page decides what the button does and whether the
// out-of-range frame shows.
class TestResultDetailWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit TestResultDetailWidget(QWidget* parent = nullptr);
    ~TestResultDetailWidget() override;

    void initBtn1();
    void initBtn2();
    void showTestInfo(QSharedPointer<TestReport> report);
    void showTableInfo(QSharedPointer<TestReport> report);
    void clearTable();
    void setWarnningVisable(bool visible);
    void setSliderValue(QSlider* slider, float position);
    void updateInfoTextAlignment();
    void initFace();

    // Called by showTableInfo for a coagulation report with its result texts
    // as stored, before the rows are filled.
    virtual void showWarnningDlg(QStringList results) = 0;

    const Ui_TestResultDetailWidget& form() const { return *ui; }
    QLabel* verdictLabel() const { return bloodTypeValueLabel; }

public slots:
    virtual void on_pushButton_Finish_clicked() = 0;

protected:
    void changeEvent(QEvent* event) override;

    Ui_TestResultDetailWidget* ui = nullptr;
    QLabel* bloodTypeValueLabel = nullptr;

private:
    // The header over the result bars: a word over each band.
    void initBandHeader(QLabel* cell);
};
