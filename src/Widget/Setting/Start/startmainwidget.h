#pragma once

#include <QWidget>

class QHBoxLayout;
class QScrollArea;
class QStackedWidget;
class StartDtSettingWidget;
class StartLanSetting;
class StartNetworkWiget;

// The form of the first-start window, built in code.
class Ui_StartMainWidget
{
public:
    QHBoxLayout* horizontalLayout = nullptr;
    QScrollArea* keyboardScrollArea = nullptr;
    QStackedWidget* stackedWidget = nullptr;

    void setupUi(QWidget* window);
    void retranslateUi(QWidget* window);
};

// The first-start window: shown by start-up instead of the boot screen while
// the instrument is reset. It holds the wizard's pages in one stack (language,
// Wi-Fi where the region allows it, date and time), moves between them on the
// pages' sigPageSw, hosts the on-screen keyboard and parents the shared
// message boxes. It saves nothing itself: the date page writes the choices
// and restarts the program.
class StartMainWidget : public QWidget
{
    Q_OBJECT

public:
    explicit StartMainWidget(QWidget* parent = nullptr);
    ~StartMainWidget() override;

    const Ui_StartMainWidget& form() const { return *ui; }
    StartLanSetting* languagePage() const { return lanPage; }
    StartNetworkWiget* networkPage() const { return wifiPage; }
    StartDtSettingWidget* datePage() const { return dtPage; }

private:
    void initStackWidget();
    // Builds fresh Wi-Fi and date pages behind the language page.
    void createOtherWidget();
    void onLanPageSw(int page);
    void onWifiPageSw(int page);
    void onDtPageSw(int page);

    Ui_StartMainWidget* ui = nullptr;
    StartLanSetting* lanPage = nullptr;
    StartNetworkWiget* wifiPage = nullptr;
    StartDtSettingWidget* dtPage = nullptr;
    // WifiEnable as read at the last build of the later pages.
    bool m_wifiEnabled = true;
};
