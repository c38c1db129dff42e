#pragma once

#include "SingletonThreads/wifi/wifiinfo.h"
#include "Widget/basewidget.h"

#include <QList>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

class AddNetworkDialog;
class IconButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QMovie;
class WirelessNetworkDetailDialog;
class WirelessNetworkReport;

// The form of the Wi-Fi settings page, built in code.
class Ui_WirelessNetworkWidget
{
public:
    static constexpr int kRows = 6;

    QLabel* label_title = nullptr;
    QLabel* label_networkType = nullptr;
    QComboBox* comboBox_networkType = nullptr;
    QCheckBox* checkBox_wifi = nullptr;
    QCheckBox* checkBox_auto = nullptr;
    IconButton* pushButton_refresh = nullptr;
    QLabel* label_available = nullptr;
    QFrame* frame_2 = nullptr;
    QWidget* rows[kRows] = {};
    QHBoxLayout* rowLayouts[kRows] = {};
    QLabel* label_edgeLeft[kRows] = {};
    QLabel* label_wifiIcon[kRows] = {};
    QLabel* label_wifiName[kRows] = {};
    QLabel* label_connectMsg[kRows] = {};
    QLabel* label_edgeRight[kRows] = {};
    IconButton* pushButton_Previous = nullptr;
    QLabel* label_Page = nullptr;
    IconButton* pushButton_Next = nullptr;
    IconButton* pushButton_back = nullptr;
    IconButton* pushButton_detail = nullptr;
    IconButton* pushButton_addNetwork = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi();
};

// Page 16: the Wi-Fi card and scanning on or off, automatic joining, the
// visible networks six to a page, joining one by a press on its row, the
// card's address details, and the hand-over to the wired page. Connected to
// the Wi-Fi service from construction on, it records every successful join
// (whoever started it) in the saved networks, hidden or not.
class WirelessNetworkWidget : public BaseWidget
{
    Q_OBJECT

public:
    struct WifiTableRow
    {
        QLabel* name = nullptr;
        QLabel* icon = nullptr;
        QLabel* status = nullptr;
    };

    explicit WirelessNetworkWidget(QWidget* parent = nullptr);
    ~WirelessNetworkWidget() override;

    // The picture of a list row for a signal level in dBm.
    static int signalLevel(int signal);
    static QString signalIconPath(int signal, bool encrypted);
    // The name as a row shows it (the saved mark first under right to left).
    static QString displayName(const WifiInfo& info, bool rightToLeft);
    // The message cell's text for the joined network.
    static QString connectedText();
    // A scan list cut into pages of the list's rows, strongest first as the
    // service delivers it; the entry named connectingSsid (if any) marked as
    // being joined.
    static QList<QList<WifiInfo>> pagesOf(const QList<WifiInfo>& infoList, const QString& connectingSsid);
    // Marks exactly the entries named ssid as being joined; an empty name
    // clears every mark.
    static void markConnecting(QList<QList<WifiInfo>>& pages, const QString& ssid);
    // "page/pages", empty without pages.
    static QString pageLabel(int currentPage, int pageCount);
    // The looks of a list row's cells: icon, name and message cells in the
    // given text colour, and the two end cells (the first row's round the
    // table's top corners, mirrored under right to left).
    static QString rowCellSheet(const QString& textColor, const QString& background = QStringLiteral("#F5F5F5"));
    static QString rowEdgeSheet(int row, bool leftCell, bool rightToLeft,
                                const QString& background = QStringLiteral("#F5F5F5"));

    const Ui_WirelessNetworkWidget& form() const { return *ui; }
    AddNetworkDialog* connectDlg() const;
    AddNetworkDialog* addDlg() const;
    WirelessNetworkDetailDialog* detailDlg() const;
    int shownPage() const { return currentPage; }
    int pageCount() const { return pageList.size(); }
    bool isPressPending() const { return pressPending; }
    QString connectingName() const { return connectingSsid; }

public slots:
    void slotFinishScan(const QList<WifiInfo>& infoList);
    void slotFinishConnect(WifiInfo info);
    void slotWifiStatus(bool ok);

private slots:
    void on_checkBox_wifi_toggled(bool checked);
    void on_checkBox_auto_toggled(bool checked);
    void on_comboBox_networkType_currentIndexChanged(int index);
    void on_pushButton_back_clicked();
    void on_pushButton_detail_clicked();
    void on_pushButton_addNetwork_clicked();
    void on_pushButton_Previous_clicked();
    void on_pushButton_Next_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initFace();
    void initButtons();
    void wifiInit();
    void checkBoxWifiSwitch(bool on);
    void resetWifiState();
    void updateAllPagesList();
    void showPageWifiInfo();
    void setOneRowWifi(int row, const WifiInfo& info);
    void clearOneLineWifi(int row);
    void setPageInfo();
    void setPageButtonStatus();
    void setGreyOfTable();
    void setOneLineBackgroundRed(int row, bool red);
    void updateWifiNameAlignment();
    void allRowInstallEventFilter();
    void pressOneLine(int row);
    bool queryByWifiName(QString ssid, QList<QSharedPointer<WirelessNetworkReport>>& rows);
    void saveConnectedWifi(const WifiInfo& info);
    void connectListed(const WifiInfo& entry, const QString& password);
    void openConnectDialog(const QString& ssid);

    Ui_WirelessNetworkWidget* ui = nullptr;
    // Children of the window, not of the page, but the page's own: they go
    // with it (unless the window took them first).
    QPointer<AddNetworkDialog> connectDialog;
    QPointer<AddNetworkDialog> addDialog;
    QPointer<WirelessNetworkDetailDialog> detailDialog;
    int currentPage = 0;
    QList<WifiTableRow> rowList;
    QList<QList<WifiInfo>> pageList;
    QMovie* loadingMovie = nullptr;
    // The network a row press is joining; empty when none.
    QString connectingSsid;
    // A row press asked for a join and its result is to be told.
    bool pressPending = false;
};
