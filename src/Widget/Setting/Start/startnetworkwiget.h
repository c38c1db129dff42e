#pragma once

#include "SingletonThreads/wifi/wifiinfo.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class AddNetworkDialog;
class IconButton;
class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QMovie;

// The form of the wizard's Wi-Fi page, built in code.
class Ui_StartNetworkWiget
{
public:
    static constexpr int kRows = 6;

    QLabel* label = nullptr;
    QCheckBox* checkBox_wifi = nullptr;
    QCheckBox* checkBox_auto = nullptr;
    IconButton* pushButton_refresh = nullptr;
    QLabel* label_5 = nullptr;
    QFrame* frame_2 = nullptr;
    QWidget* rows[kRows] = {};
    QHBoxLayout* rowLayouts[kRows] = {};
    QLabel* label_left[kRows] = {};
    QLabel* label_wifiIcon[kRows] = {};
    QLabel* label_wifiName[kRows] = {};
    QLabel* label_connectMsg[kRows] = {};
    QLabel* label_right[kRows] = {};
    IconButton* pushButton_Previous = nullptr;
    QLabel* label_Page = nullptr;
    IconButton* pushButton_Next = nullptr;
    IconButton* pushButton_back = nullptr;
    IconButton* pushButton_next = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// The first-start wizard's Wi-Fi page: the card on or off, automatic
// joining, the visible networks six to a page and joining one, at once when
// it is open, through the password dialog when it is secured. Next records
// the outcome in StartSettingVar; the page itself writes only "wifi_auto".
// It talks to the wizard window only through sigPageSw.
class StartNetworkWiget : public QWidget
{
    Q_OBJECT

public:
    struct WifiTableRow
    {
        QLabel* name = nullptr;
        QLabel* icon = nullptr;
        QLabel* connectMsg = nullptr;
    };

    explicit StartNetworkWiget(QWidget* parent = nullptr);
    ~StartNetworkWiget() override;

    const Ui_StartNetworkWiget& form() const { return *ui; }
    AddNetworkDialog* passwordDlg() const;
    QMovie* loadingAnimation() const { return loadingMovie; }
    int shownPage() const { return currentPage; }
    int pageCount() const { return pageList.size(); }
    QString connectingName() const { return connectingSsid; }
    bool isChanged() const { return changed; }

signals:
    // 0 back to the language page, 1 on to the date page.
    void sigPageSw(int page);

public slots:
    void slotFinishScan(const QList<WifiInfo>& infoList);
    void slotFinishConnect(WifiInfo info);
    void slotWifiStatus(bool flag);

private slots:
    void on_checkBox_wifi_toggled(bool checked);
    void on_checkBox_wifi_stateChanged(int state);
    void on_checkBox_auto_stateChanged(int state);
    void on_checkBox_auto_toggled(bool checked);
    void on_pushButton_back_clicked();
    void on_pushButton_next_clicked();
    void on_pushButton_Previous_clicked();
    void on_pushButton_Next_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initFace();
    void wifiInit();
    void resetWifiState();
    void updateAllPagesList();
    void showPageWifiInfo();
    void setOneRowWifi(int row, const WifiInfo& info);
    void clearOneLineWifi(int row);
    void setPageInfo();
    void setPageButtonStatus();
    void checkBoxWifiSwitch(bool on);
    void setGreyOfTable();
    void updateSwitchStyle();
    void updateWifiNameAlignment();
    void allRowInstallEventFilter();
    void pressOneLine(int row);
    void preparePasswordDialog(const QString& ssid);

    Ui_StartNetworkWiget* ui = nullptr;
    // A child of the window so that it covers the whole screen, but the
    // page's own: it goes with the page, so a rebuilt page has one dialog
    // and one answer to each result.
    QPointer<AddNetworkDialog> passwordDialog;
    int currentPage = 0;
    QList<WifiTableRow> rowList;
    QList<QList<WifiInfo>> pageList;
    QMovie* loadingMovie = nullptr;
    // The open network this page is joining; empty when none.
    QString connectingSsid;
    // A check box changed since the page was shown.
    bool changed = false;
};
