#pragma once

#include <QVariant>
#include <QWidget>

class QLabel;
class QPushButton;

// Base of every page of the main window's page stack.
//
// A page never shows another page itself: it emits sigSwithPage with the
// number of the page it wants and a parameter; the main window stores the
// parameter in the target's pageParam and makes the target current.
//
// The base also gives pages the standard look of their fields and hooks line
// edits to the on-screen keyboard and date fields to the shared date picker.
class BaseWidget : public QWidget
{
    Q_OBJECT

public:
    // The fixed page numbers. The numbers in between have no page; the main
    // window ignores a switch to them.
    enum WidgetPage
    {
        InsertCardPage = 0,
        CardInfoCheckPage = 1,
        InputPidPage = 2,
        HeatingPage = 3,
        SettingPage = 4,
        ResultPage = 5,
        AddAntiBloodPage = 6,
        AddSamplePage = 7,
        AddFibPage = 8,
        TestingPage = 9,
        TestResultPage = 10,
        TestErrorPage = 11,
        TestErrorDetailPage = 12,
        QueryPage = 13,
        ResultCheckPage = 14,
        WiredNetworkPage = 15,
        WirelessNetworkPage = 16,
        PlexaSettingPage = 17,
        AdvancedMaintenancePasswordPage = 18,
        DailyMaintenancePage = 19,
        ExportPage = 20,
        QCResultPage = 21,
        QCQueryPage = 22,
        QCqueryResultsPage = 23,
        QCInputInformationPage = 24,
        SelfCheckResultPage = 26,
        SelfCheckingPage = 27,
        SelfCheckFaultPage = 28,
        AdvancedMaintenancePage = 29,
        CloudServerSettingPage = 30,
        HospitalInformationPage = 31,
        SystemSettingPage = 32,
        PersonalisePage = 33,
        AboutInformationPage = 34,
        QCTestInsertCardPage = 36,
        QCHeatingPage = 37,
        QCAddSamplePage = 38,
        QCTestingPage = 39,
        QCTestResultPage = 40,
        SelfCheckInsertCardPage = 41,
        QueryDetailsPage = 43,
        QCResultDetailPage = 44,
        VersionInformationPage = 45,
        RNDPage = 48,
        DebugPage = 49,
        AreaConfigPage = 51,
        McuParamPage = 52,
        HeatTestPage = 53,
        ScreenCaliPage = 54,
        ProductionMainPage = 55,
        QCCardInfoCheckPage = 56,
        QCTestErrorPage = 57,
        WifiConfigPage = 58,
        ListSettingPage = 59,
    };
    Q_ENUM(WidgetPage)

    explicit BaseWidget(QWidget* parent = nullptr);

    // The parameter of the latest switch to this page; invalid until the
    // first one. Written by the main window just before the page shows.
    QVariant pageParam;

    void applyTechnicalLayoutDirection();
    void initKbEvent();
    void initComboBoxStyle();
    void initCheckBoxSelectStyle();
    void initCheckBoxSwitchStyle();
    void applySwitchCheckBoxStyle();
    void initRadioButtonStyle();
    void buttonUpIconStyle(QPushButton* button, QString icon);
    void omitLabelText(QLabel* label);

    static QString lineEditStyle();
    static QString comboBoxStyle();
    static QString tickBoxStyle();
    static QString switchStyle(const QString& offImage, const QString& onImage);
    static QString radioButtonStyle();
    static QString menuButtonStyle(const QString& icon);

signals:
    void sigSwithPage(int page, QVariant param);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
