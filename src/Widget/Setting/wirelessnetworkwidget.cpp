/*
 * Runs the Wi-Fi settings page: the switch, the paged list of networks, joining one of them and
 * the details of the connection. A worker behind WirelessNetworkSingleton scans and joins; its
 * results come back through slotFinishScan, slotFinishConnect and slotWifiStatus. The scan results
 * are cut into pageList, from which the rows are drawn. A press on a row goes from eventFilter
 * through pressOneLine to connectListed, which disables the page until slotFinishConnect enables
 * it again. connectingSsid names the network being joined, and pressPending tells whether a user
 * still waits for the answer.
 */
#include "Widget/Setting/wirelessnetworkwidget.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/WirelessNetworkReport.h"
#include "Database/qx/QxOrm.h"
#include "SingletonThreads/wifi/wirelessnetworksingleton.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/Network/wlannetcard.h"
#include "Widget/Dialog/addnetworkdialog.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Dialog/wirelessnetworkdetaildialog.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "log/Log.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPixmap>
#include <QSqlError>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// These names are the stored form of the user's choices; a changed name makes the page fall back
// to the default as if nothing had been saved.
const QString kWifiGroup = QStringLiteral("WIFI");
const QString kSwitchKey = QStringLiteral("wifi_sw");
const QString kAutoKey = QStringLiteral("wifi_auto");
const QString kNetworkGroup = QStringLiteral("Network");
const QString kNetworkPageKey = QStringLiteral("NetworkPage");
// The list starts at y 330 and the paging buttons at 836, so kRows times this height must stay
// within 506 pixels.
constexpr int kRowHeight = 80;
constexpr int kEdgeWidth = 40;

// Reads the stored switch, not the box on the page; the two differ after a lost write. Without a
// stored value it counts as off.
bool switchSaved()
{
    return Config::readIniPara(kWifiGroup, kSwitchKey, false, AppPaths::settingsFile());
}

WirelessNetworkThread* wifiWorker()
{
    return WirelessNetworkSingleton::getInstance()->worker();
}

} // namespace

// Object names are used by other code here: initFace finds the rows and their labels by them, and
// connectSlotsByName binds the slots of the buttons and boxes. Rename a widget only together with
// those places.
void Ui_WirelessNetworkWidget::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("WirelessNetworkWidget"));
    page->resize(800, 1064);
    page->setStyleSheet(QStringLiteral("QLabel {\nfont-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;\n"
                                       "background-color: transparent;\n}"));

    label_title = new QLabel(page);
    label_title->setObjectName(QStringLiteral("label_title"));
    label_title->setGeometry(40, 32, 720, 50);
    label_title->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    label_title->setAlignment(Qt::AlignCenter);

    label_networkType = new QLabel(page);
    label_networkType->setObjectName(QStringLiteral("label_networkType"));
    label_networkType->setGeometry(40, 112, 200, 64);
    comboBox_networkType = new QComboBox(page);
    comboBox_networkType->setObjectName(QStringLiteral("comboBox_networkType"));
    comboBox_networkType->setGeometry(250, 112, 320, 64);
    // Two empty items keep the places that retranslateUi fills by index, 0 for wired and 1 for
    // wireless. The first one added becomes current, which has no effect yet because no slot is
    // bound at this point.
    comboBox_networkType->addItem(QString());
    comboBox_networkType->addItem(QString());

    checkBox_wifi = new QCheckBox(page);
    checkBox_wifi->setObjectName(QStringLiteral("checkBox_wifi"));
    checkBox_wifi->setGeometry(40, 200, 300, 64);
    checkBox_auto = new QCheckBox(page);
    checkBox_auto->setObjectName(QStringLiteral("checkBox_auto"));
    checkBox_auto->setGeometry(380, 200, 300, 64);
    pushButton_refresh = new IconButton(page);
    pushButton_refresh->setObjectName(QStringLiteral("pushButton_refresh"));
    pushButton_refresh->setGeometry(700, 202, 60, 60);

    label_available = new QLabel(page);
    label_available->setObjectName(QStringLiteral("label_available"));
    label_available->setGeometry(40, 284, 720, 40);

    frame_2 = new QFrame(page);
    frame_2->setObjectName(QStringLiteral("frame_2"));
    frame_2->setGeometry(40, 330, 720, kRows * kRowHeight);
    // The arrays count from 0 and the object names from 1, so rows[0] is called Row1.
    for (int i = 0; i < kRows; ++i) {
        const QString n = QString::number(i + 1);
        QWidget* row = new QWidget(frame_2);
        row->setObjectName(QStringLiteral("Row") + n);
        row->setGeometry(0, i * kRowHeight, 720, kRowHeight);
        row->setAttribute(Qt::WA_StyledBackground, true);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        label_edgeLeft[i] = new QLabel(row);
        label_edgeLeft[i]->setObjectName(QStringLiteral("label_edgeLeft_") + n);
        label_edgeLeft[i]->setFixedWidth(kEdgeWidth);
        label_wifiIcon[i] = new QLabel(row);
        label_wifiIcon[i]->setObjectName(QStringLiteral("label_wifiIcon_") + n);
        label_wifiIcon[i]->setFixedWidth(40);
        label_wifiIcon[i]->setAlignment(Qt::AlignCenter);
        label_wifiName[i] = new QLabel(row);
        label_wifiName[i]->setObjectName(QStringLiteral("label_wifiName_") + n);
        label_wifiName[i]->setFixedWidth(420);
        label_wifiName[i]->setContentsMargins(16, 0, 16, 0);
        label_connectMsg[i] = new QLabel(row);
        label_connectMsg[i]->setObjectName(QStringLiteral("label_connectMsg_") + n);
        label_edgeRight[i] = new QLabel(row);
        label_edgeRight[i]->setObjectName(QStringLiteral("label_edgeRight_") + n);
        label_edgeRight[i]->setFixedWidth(kEdgeWidth);
        for (QLabel* l : {label_edgeLeft[i], label_wifiIcon[i], label_wifiName[i], label_connectMsg[i], label_edgeRight[i]})
            l->setFixedHeight(kRowHeight);
        layout->addWidget(label_edgeLeft[i]);
        layout->addWidget(label_wifiIcon[i]);
        layout->addWidget(label_wifiName[i]);
        // The one cell that stretches: 720 less 40, 40, 420 and 40 leaves it 180 pixels.
        layout->addWidget(label_connectMsg[i], 1);
        layout->addWidget(label_edgeRight[i]);
        rows[i] = row;
        rowLayouts[i] = layout;
    }

    pushButton_Previous = new IconButton(page);
    pushButton_Previous->setObjectName(QStringLiteral("pushButton_Previous"));
    pushButton_Previous->setGeometry(40, 836, 120, 56);
    // Both paging buttons stay off until setPageButtonStatus finds pages to turn.
    pushButton_Previous->setEnabled(false);
    label_Page = new QLabel(page);
    label_Page->setObjectName(QStringLiteral("label_Page"));
    label_Page->setGeometry(160, 836, 480, 56);
    label_Page->setAlignment(Qt::AlignCenter);
    pushButton_Next = new IconButton(page);
    pushButton_Next->setObjectName(QStringLiteral("pushButton_Next"));
    pushButton_Next->setGeometry(640, 836, 120, 56);
    pushButton_Next->setEnabled(false);

    pushButton_back = new IconButton(page);
    pushButton_back->setObjectName(QStringLiteral("pushButton_back"));
    pushButton_back->setGeometry(40, 940, 224, 64);
    pushButton_detail = new IconButton(page);
    pushButton_detail->setObjectName(QStringLiteral("pushButton_detail"));
    pushButton_detail->setGeometry(288, 940, 224, 64);
    pushButton_addNetwork = new IconButton(page);
    pushButton_addNetwork->setObjectName(QStringLiteral("pushButton_addNetwork"));
    pushButton_addNetwork->setGeometry(536, 940, 224, 64);

    // Last, because it writes into the widgets created above.
    retranslateUi();
}

// Covers the labels, the boxes and the combo box. The captions of the buttons are set in
// initButtons, so a language change has to call both.
void Ui_WirelessNetworkWidget::retranslateUi()
{
    label_title->setText(QCoreApplication::translate("WirelessNetworkWidget", "网络设置"));
    label_networkType->setText(QCoreApplication::translate("WirelessNetworkWidget", "网络方式"));
    comboBox_networkType->setItemText(0, QCoreApplication::translate("WirelessNetworkWidget", "有线"));
    comboBox_networkType->setItemText(1, QCoreApplication::translate("WirelessNetworkWidget", "无线"));
    checkBox_wifi->setText(QCoreApplication::translate("WirelessNetworkWidget", "Wi-Fi开关"));
    checkBox_auto->setText(QCoreApplication::translate("WirelessNetworkWidget", "自动连接"));
    label_available->setText(QCoreApplication::translate("WirelessNetworkWidget", "可用网络"));
}

WirelessNetworkWidget::WirelessNetworkWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_WirelessNetworkWidget)
{
    ui->setupUi(this);
    WirelessNetworkSingleton* service = WirelessNetworkSingleton::getInstance();
    connect(service, &WirelessNetworkSingleton::sigFinishScan, this, &WirelessNetworkWidget::slotFinishScan);
    connect(service, &WirelessNetworkSingleton::sigFinishConnect, this, &WirelessNetworkWidget::slotFinishConnect);
    connect(service, &WirelessNetworkSingleton::sigWifiStatus, this, &WirelessNetworkWidget::slotWifiStatus);
    // Needs the names given in setupUi and comes before initFace, so the changes initFace makes to
    // the boxes already run through the same slots as a user's choice.
    QMetaObject::connectSlotsByName(this);

    initFace();
    initComboBoxStyle();
    initCheckBoxSwitchStyle();
    initRadioButtonStyle();
    allRowInstallEventFilter();

    loadingMovie = new QMovie(QStringLiteral(":/Icon/Boot/loading.gif"), QByteArray(), this);
    loadingMovie->setScaledSize(QSize(32, 32));
    // The animation is needed only while the page is on screen: showEvent starts it and hideEvent
    // stops it.
    loadingMovie->stop();
    // Over the whole window, not only the page area.
    QWidget* host = parentWidget() ? parentWidget() : this;
    // The dialogs become children of the host, so they are neither hidden nor deleted along with
    // this page; hideEvent and the destructor see to that.
    connectDialog = new AddNetworkDialog(host, AddNetworkDialog::ConnectType);
    addDialog = new AddNetworkDialog(host, AddNetworkDialog::AddType);
    detailDialog = new WirelessNetworkDetailDialog(host);
    connectDialog->hide();
    addDialog->hide();
    detailDialog->hide();
    // Giving up the join drops the press: a later automatic result is not
    // told as its answer.
    connect(connectDialog, &AddNetworkDialog::sigCancelled, this, [this] { pressPending = false; });
    connect(addDialog, &AddNetworkDialog::sigCancelled, this, [this] { pressPending = false; });
}

WirelessNetworkWidget::~WirelessNetworkWidget()
{
    // The dialogs belong to the host in the Qt tree, so destroying the page would otherwise leave
    // them behind. Deleting a null pointer does nothing.
    delete connectDialog.data();
    delete addDialog.data();
    delete detailDialog.data();
    delete ui;
}

AddNetworkDialog* WirelessNetworkWidget::connectDlg() const
{
    return connectDialog.data();
}

AddNetworkDialog* WirelessNetworkWidget::addDlg() const
{
    return addDialog.data();
}

WirelessNetworkDetailDialog* WirelessNetworkWidget::detailDlg() const
{
    return detailDialog.data();
}

// Collects the labels of each row into rowList, resets the table and, if the stored kind of
// network is wireless, brings up the Wi-Fi side. With wired stored, the card is left alone until
// the page is shown.
void WirelessNetworkWidget::initFace()
{
    ui->pushButton_refresh->hide();
    initButtons();

    rowList.clear();
    for (int i = 1; i <= Ui_WirelessNetworkWidget::kRows; ++i) {
        QWidget* row = ui->frame_2->findChild<QWidget*>(QStringLiteral("Row%1").arg(i));
        WifiTableRow r;
        if (row) {
            // Labels are told apart by a part of their name; the two edge labels match none of
            // them and are passed over, as they carry no text.
            for (QLabel* l : row->findChildren<QLabel*>()) {
                const QString name = l->objectName();
                if (name.contains(QLatin1String("wifiName")))
                    r.name = l;
                else if (name.contains(QLatin1String("wifiIcon")))
                    r.icon = l;
                else if (name.contains(QLatin1String("connectMsg")))
                    r.status = l;
            }
        }
        // Appended whether or not the row was found, so that position i in the list stays row i on
        // the screen.
        rowList.append(r);
    }
    updateWifiNameAlignment();
    currentPage = 0;
    setGreyOfTable();

    // The default of 1 means that an instrument without a stored choice starts as wireless.
    if (Config::readIniPara(kNetworkGroup, kNetworkPageKey, 1, AppPaths::settingsFile()) == 1) {
        // Runs the slot of the combo box, which ignores index 1; the set-up is done by the call
        // that follows.
        ui->comboBox_networkType->setCurrentIndex(1);
        wifiInit();
    }
}

// Called at the start and again after a language change, since setIconAndQss takes the caption
// together with the icons. The paging buttons carry no caption.
void WirelessNetworkWidget::initButtons()
{
    ui->pushButton_back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"),
                                       QCoreApplication::translate("QObject", "返回"));
    ui->pushButton_detail->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_details_normal.png"),
                                         QStringLiteral(":/Icon/Common/Button/pushButton_details_click.png"),
                                         QStringLiteral(":/Icon/Common/Button/pushButton_details_grey.png"),
                                         QCoreApplication::translate("QObject", "详细信息"));
    ui->pushButton_addNetwork->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_add_normal.png"),
                                             QStringLiteral(":/Icon/Common/Button/pushButton_add_click.png"),
                                             QStringLiteral(":/Icon/Common/Button/pushButton_add_grey.png"),
                                             QCoreApplication::translate("QObject", "添加网络"));
    ui->pushButton_Previous->setIconAndQss(QStringLiteral(":/Icon/Common/Paging/page_left_normal.png"),
                                           QStringLiteral(":/Icon/Common/Paging/page_left_click.png"),
                                           QStringLiteral(":/Icon/Common/Paging/page_left_grey.png"), QString());
    ui->pushButton_Next->setIconAndQss(QStringLiteral(":/Icon/Common/Paging/page_right_normal.png"),
                                       QStringLiteral(":/Icon/Common/Paging/page_right_click.png"),
                                       QStringLiteral(":/Icon/Common/Paging/page_right_grey.png"), QString());
}

// Brings the card, the boxes, the list and the scan into line with the stored switch, starting
// from an empty list.
void WirelessNetworkWidget::wifiInit()
{
    LOG_INFO("main", QStringLiteral("wifiInit"));
    resetWifiState();
    const bool on = switchSaved();
    WLANNetCard::getInstance()->setWlanStatus(on);
    // The toggled slot runs only if the box changes. A new box is unchecked, so a stored "on" runs
    // it and a stored "off" does not; the calls around this line do the work for the case without
    // a change.
    ui->checkBox_wifi->setChecked(on);
    checkBoxWifiSwitch(on);
    if (!on) {
        wifiWorker()->stopScan();
        return;
    }
    wifiWorker()->startScan();
    // Set only with Wi-Fi on. If the box changes, its slot writes the same value back to the
    // settings.
    ui->checkBox_auto->setChecked(Config::readIniPara(kWifiGroup, kAutoKey, false, AppPaths::settingsFile()));
}

// Sets what the user can reach in each state. Switching on shows the auto-connect box but does not
// enable it; on_checkBox_wifi_toggled does that.
void WirelessNetworkWidget::checkBoxWifiSwitch(bool on)
{
    if (on) {
        ui->checkBox_auto->show();
        ui->pushButton_addNetwork->setEnabled(true);
        return;
    }
    // If the box was checked, this runs on_checkBox_auto_toggled, so switching Wi-Fi off also
    // stores auto-connect as off.
    ui->checkBox_auto->setChecked(false);
    ui->checkBox_auto->setEnabled(false);
    ui->pushButton_addNetwork->setEnabled(false);
    setGreyOfTable();
}

// Forgets the current network and the list. pageList must be empty before showPageWifiInfo runs,
// as that is what makes it blank the rows and turn the paging off.
void WirelessNetworkWidget::resetWifiState()
{
    LOG_INFO("main", QStringLiteral("resetWifiState"));
    WirelessNetworkSingleton::getInstance()->resetCurrentWifi();
    currentPage = 0;
    pageList.clear();
    setGreyOfTable();
    showPageWifiInfo();
    // Stays off until a join succeeds or the service reports a connection.
    ui->pushButton_detail->setEnabled(false);
}

void WirelessNetworkWidget::on_checkBox_wifi_toggled(bool checked)
{
    LOG_INFO("main", QStringLiteral("wifi switch status:%1").arg(checked ? 1 : 0));
    // No join counts as running after the switch has moved, so the next list must not mark a row
    // as busy.
    connectingSsid.clear();
    // The card follows the box at once; a lost write leaves the stored
    // switch (the status band's, the next show's) as it was.
    (void)Config::writeIniPara(kWifiGroup, {kSwitchKey}, {checked ? QStringLiteral("1") : QStringLiteral("0")},
                               AppPaths::settingsFile());
    checkBoxWifiSwitch(checked);
    ui->checkBox_auto->setEnabled(checked);
    WLANNetCard::getInstance()->setWlanStatus(checked);
    if (checked) {
        wifiWorker()->startScan();
    } else {
        // The scan is stopped before the list is emptied. A result that is already on its way is
        // dropped by slotFinishScan, because the box is unchecked by then.
        wifiWorker()->stopScan();
        resetWifiState();
    }
}

void WirelessNetworkWidget::on_checkBox_auto_toggled(bool checked)
{
    LOG_INFO("main", QStringLiteral("wifi auto status:%1").arg(checked ? 1 : 0));
    // A lost write leaves auto-connect on the stored choice, which the box
    // shows again at the next show.
    (void)Config::writeIniPara(kWifiGroup, {kAutoKey}, {checked ? QStringLiteral("1") : QStringLiteral("0")},
                               AppPaths::settingsFile());
}

// Only a change to wired has work to do here; index 1 is set by the page itself when it brings up
// the Wi-Fi side.
void WirelessNetworkWidget::on_comboBox_networkType_currentIndexChanged(int index)
{
    LOG_INFO("main", QStringLiteral("switch network:%1").arg(index));
    if (index != 0)
        return;
    // Scan and list are ended before the page switches, so nothing goes on filling a page that is
    // no longer shown.
    wifiWorker()->stopScan();
    resetWifiState();
    emit sigSwithPage(WiredNetworkPage, QVariant());
    // The page goes on at once; the setting and the card follow, in order.
    const QString ini = AppPaths::settingsFile();
    // The lambda holds a copy of the path and no pointer to the page, so it does not depend on how
    // long the page lives. The choice is written before the card goes off.
    QtConcurrent::run([ini] {
        // A lost write leaves the stored kind of network (the menu's, the
        // status band's, the next start's) as it was.
        (void)Config::writeIniPara(kNetworkGroup, {kNetworkPageKey}, {0}, ini);
        WLANNetCard::getInstance()->setWlanStatus(false);
    });
}

// Takes the new list unless Wi-Fi was switched off meanwhile; a late result would otherwise fill
// the table again.
void WirelessNetworkWidget::slotFinishScan(const QList<WifiInfo>& infoList)
{
    if (!ui->checkBox_wifi->isChecked())
        return;
    // The name of the running join is passed along because the new entries do not know of it;
    // without it the busy mark would vanish at the next scan.
    pageList = pagesOf(infoList, connectingSsid);
    setGreyOfTable();
    showPageWifiInfo();
}

// Draws the current page into the rows and blanks the rows it does not fill, so nothing of an
// earlier, longer page stays behind. The page label and the paging buttons are brought up to date
// with it.
void WirelessNetworkWidget::showPageWifiInfo()
{
    if (pageList.isEmpty()) {
        for (int i = 0; i < rowList.size(); ++i)
            clearOneLineWifi(i);
    } else {
        // A new scan can bring fewer pages: at index 2 with two pages left, the view goes back to
        // the first.
        if (currentPage >= pageList.size())
            currentPage = 0;
        const QList<WifiInfo>& page = pageList.at(currentPage);
        for (int i = 0; i < rowList.size(); ++i) {
            if (i < page.size())
                setOneRowWifi(i, page.at(i));
            else
                clearOneLineWifi(i);
        }
    }
    setPageButtonStatus();
}

// Each limit belongs to the stronger level: -151 gives 0, -150 gives 1, -100 gives 3 and -70 gives
// 4. The results 0 to 4 are part of the icon file names.
int WirelessNetworkWidget::signalLevel(int signal)
{
    if (signal < -150)
        return 0;
    if (signal < -120)
        return 1;
    if (signal < -100)
        return 2;
    if (signal < -70)
        return 3;
    return 4;
}

// An encrypted network at -65 gives wifi-true-4.png, an open one at -110 gives wifi-2.png.
QString WirelessNetworkWidget::signalIconPath(int signal, bool encrypted)
{
    return QStringLiteral(":/Icon/Setting/Network/wifi%1-%2.png")
        .arg(encrypted ? QStringLiteral("-true") : QString())
        .arg(signalLevel(signal));
}

// Changes the name only under right to left, for a connected entry that ends in a bracketed part.
// The search for the bracket starts at index 1, so a name that is nothing but one bracketed part
// is not split into a mark and an empty name.
QString WirelessNetworkWidget::displayName(const WifiInfo& info, bool rightToLeft)
{
    const QString& name = info.ssid;
    if (!rightToLeft || !info.connected || name.indexOf(QLatin1Char('('), 1) < 0 || !name.endsWith(QLatin1Char(')')))
        return name;
    // The saved mark first, the name kept as one left-to-right run.
    const int open = name.lastIndexOf(QLatin1Char('('));
    // "Home(x)" is put together as "(x)" followed by "Home". U+202A opens a left-to-right run and
    // U+202C closes it; the U+200E between the parts keeps the bracket from taking its direction
    // from its surroundings. The last bracket is the one moved, so earlier ones stay in the name.
    return QChar(0x202A) + name.mid(open) + QChar(0x200E) + name.left(open) + QChar(0x202C);
}

// Fills one row from an entry. The connected text, the busy animation and an empty cell exclude
// each other, and connected wins if both flags are set.
void WirelessNetworkWidget::setOneRowWifi(int row, const WifiInfo& info)
{
    if (row < 0 || row >= rowList.size())
        return;
    const WifiTableRow& r = rowList.at(row);
    r.icon->setPixmap(QPixmap(signalIconPath(info.signal, info.encrypted)));
    r.name->setText(displayName(info, LayoutDirectionHelper::IsRightToLeft()));
    r.name->setAlignment((LayoutDirectionHelper::IsRightToLeft() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (info.connected) {
        r.status->setText(connectedText());
        // Sets the dark colour here because the row may have been styled before it held this text,
        // when setOneLineBackgroundRed would have chosen red.
        r.status->setStyleSheet(rowCellSheet(QStringLiteral("#4D4D4D")));
        return;
    }
    // Also takes away an animation left by the entry shown here before. A row that is busy now
    // gets the page's one shared animation again.
    r.status->clear();
    if (info.connecting)
        r.status->setMovie(loadingMovie);
}

void WirelessNetworkWidget::clearOneLineWifi(int row)
{
    if (row < 0 || row >= rowList.size())
        return;
    const WifiTableRow& r = rowList.at(row);
    r.name->clear();
    r.icon->clear();
    r.status->clear();
}

void WirelessNetworkWidget::setPageInfo()
{
    ui->label_Page->setText(pageLabel(currentPage, pageList.size()));
}

void WirelessNetworkWidget::setPageButtonStatus()
{
    setPageInfo();
    // Asks the stored switch and not the box, so with "off" stored the paging stays disabled
    // whatever the list holds.
    if (!switchSaved()) {
        ui->pushButton_Previous->setEnabled(false);
        ui->pushButton_Next->setEnabled(false);
        return;
    }
    // With three pages, index 0 allows only Next, 1 allows both and 2 only Previous. With an empty
    // list the upper limit is -1, so both are off.
    ui->pushButton_Previous->setEnabled(currentPage > 0);
    ui->pushButton_Next->setEnabled(currentPage < pageList.size() - 1);
}

void WirelessNetworkWidget::on_pushButton_Previous_clicked()
{
    if (currentPage <= 0)
        return;
    --currentPage;
    setGreyOfTable();
    showPageWifiInfo();
}

void WirelessNetworkWidget::on_pushButton_Next_clicked()
{
    // The size is signed, so an empty list gives the limit -1 and returns here instead of counting
    // up.
    if (currentPage >= pageList.size() - 1)
        return;
    ++currentPage;
    setGreyOfTable();
    showPageWifiInfo();
}

// Gives all rows the plain background. Texts are not touched, which is why callers that changed
// the list also call showPageWifiInfo.
void WirelessNetworkWidget::setGreyOfTable()
{
    for (int i = 0; i < Ui_WirelessNetworkWidget::kRows; ++i)
        setOneLineBackgroundRed(i, false);
}

// `red` marks a row in the pressed colour; the page itself only uses the
// plain look.
void WirelessNetworkWidget::setOneLineBackgroundRed(int row, bool red)
{
    if (row < 0 || row >= Ui_WirelessNetworkWidget::kRows)
        return;
    const QString background = red ? QStringLiteral("#FAECEB") : QStringLiteral("#F5F5F5");
    const bool rtl = LayoutDirectionHelper::IsRightToLeft();
    ui->label_edgeLeft[row]->setStyleSheet(rowEdgeSheet(row, true, rtl, background));
    ui->label_edgeRight[row]->setStyleSheet(rowEdgeSheet(row, false, rtl, background));
    const QString cell = rowCellSheet(QStringLiteral("#4D4D4D"), background);
    ui->label_wifiIcon[row]->setStyleSheet(cell);
    ui->label_wifiName[row]->setStyleSheet(cell);
    // The colour depends on the text the cell holds at this moment: dark for the connected mark,
    // red for other contents.
    ui->label_connectMsg[row]->setStyleSheet(rowCellSheet(
        ui->label_connectMsg[row]->text() == connectedText() ? QStringLiteral("#4D4D4D") : QStringLiteral("#C93732"),
        background));
}

// Serves as a state as well as a text: pressOneLine and setOneLineBackgroundRed recognise a
// connected row by comparing its label with it. Whatever writes the mark must take it from here.
QString WirelessNetworkWidget::connectedText()
{
    return QCoreApplication::translate("QObject", "已连接");
}

// Cuts the list into pages of kRows entries and keeps the order of the scan. If kRows were 5, 12
// networks would give pages of 5, 5 and 2. An empty list gives no page at all, which
// showPageWifiInfo and pageLabel rely on.
QList<QList<WifiInfo>> WirelessNetworkWidget::pagesOf(const QList<WifiInfo>& infoList, const QString& connectingSsid)
{
    QList<QList<WifiInfo>> pages;
    QList<WifiInfo> page;
    for (const WifiInfo& entry : infoList) {
        WifiInfo copy = entry;
        // The test for an empty name matters: without it, an entry without a name would count as
        // being joined whenever no join runs.
        if (!connectingSsid.isEmpty() && connectingSsid == copy.ssid)
            copy.connecting = true;
        page.append(copy);
        if (page.size() == Ui_WirelessNetworkWidget::kRows) {
            pages.append(page);
            page.clear();
        }
    }
    // Keeps the last, partly filled page; when the count divides evenly there is none, and no
    // blank page is added.
    if (!page.isEmpty())
        pages.append(page);
    return pages;
}

// Writes the flag on all entries, true or false, so one call moves the mark to another network and
// an empty name clears it everywhere. Entries that share a name are marked together.
void WirelessNetworkWidget::markConnecting(QList<QList<WifiInfo>>& pages, const QString& ssid)
{
    for (QList<WifiInfo>& page : pages)
        for (WifiInfo& entry : page)
            entry.connecting = !ssid.isEmpty() && entry.ssid == ssid;
}

// The index counts from 0 and the label from 1: index 0 of 3 pages reads 1/3.
QString WirelessNetworkWidget::pageLabel(int currentPage, int pageCount)
{
    return pageCount == 0 ? QString() : QStringLiteral("%1/%2").arg(currentPage + 1).arg(pageCount);
}

// The background fills %1 and the text colour %2, the reverse of the parameter order.
QString WirelessNetworkWidget::rowCellSheet(const QString& textColor, const QString& background)
{
    return QStringLiteral("background: %1;border: none;border-radius: 0px;border-bottom: 1px solid #CCCCCC;"
                          "font-size: 24px;font-weight: 400;color: %2;")
        .arg(background, textColor);
}

// Only the first row has a rounded corner, at the top on its outer side. For the left cell, true
// != false puts it on the left in left to right, and true != true puts it on the right in right to
// left; the right cell gets the opposite corner each time.
QString WirelessNetworkWidget::rowEdgeSheet(int row, bool leftCell, bool rightToLeft, const QString& background)
{
    QString sheet = QStringLiteral("background: %1;border: none;").arg(background);
    if (row == 0) {
        // Under right to left the left cell of the layout stands on the right.
        const bool onLeft = leftCell != rightToLeft;
        sheet += onLeft ? QStringLiteral("border-top-left-radius: 20px;") : QStringLiteral("border-top-right-radius: 20px;");
    }
    return sheet;
}

void WirelessNetworkWidget::updateWifiNameAlignment()
{
    const bool rtl = LayoutDirectionHelper::IsRightToLeft();
    // The switches come after their captions in the reading direction.
    for (QCheckBox* box : {ui->checkBox_wifi, ui->checkBox_auto})
        box->setLayoutDirection(rtl ? Qt::LeftToRight : Qt::RightToLeft);
    for (int i = 0; i < Ui_WirelessNetworkWidget::kRows; ++i) {
        // The row keeps its own direction; its layout decides the order of
        // the cells, so network names are never mirrored themselves.
        ui->rows[i]->setLayoutDirection(Qt::LeftToRight);
        ui->label_wifiName[i]->setLayoutDirection(Qt::LeftToRight);
        // Turns the order of the cells round: under right to left the icon stands to the right of
        // the name and the status at the far left.
        ui->rowLayouts[i]->setDirection(rtl ? QBoxLayout::RightToLeft : QBoxLayout::LeftToRight);
        ui->label_wifiName[i]->setAlignment((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        // Under right to left the status is the leftmost text cell, so it is set against its left
        // side; otherwise it is centred in its cell.
        ui->label_connectMsg[i]->setAlignment(rtl ? (Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter)
                                                  : Qt::Alignment(Qt::AlignCenter));
    }
}

// The rows are plain widgets without a click signal, so the page listens to their events. A press
// on one of the labels gets there too, as a QLabel with plain text passes it on to its parent.
void WirelessNetworkWidget::allRowInstallEventFilter()
{
    for (QWidget* row : ui->rows)
        row->installEventFilter(this);
}

bool WirelessNetworkWidget::eventFilter(QObject* watched, QEvent* event)
{
    // While a join runs the page is disabled and presses go nowhere.
    if (isEnabled() && event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < Ui_WirelessNetworkWidget::kRows; ++i)
            if (watched == ui->rows[i]) {
                pressOneLine(i);
                break;
            }
    }
    // The event is not swallowed, so the row still handles the press in the usual way.
    return QObject::eventFilter(watched, event);
}

// Decides how to join the pressed network: an open one at once, a known one with its stored
// password, and the rest through the password dialog. Presses on a blank or connected row, or with
// Wi-Fi off, do nothing.
void WirelessNetworkWidget::pressOneLine(int row)
{
    LOG_INFO("main", QStringLiteral("pressOneLine"));
    if (!ui->checkBox_wifi->isChecked() || row < 0 || row >= rowList.size()) {
        LOG_INFO("main", QStringLiteral("Out range"));
        return;
    }
    const WifiTableRow& r = rowList.at(row);
    if (r.status->text() == connectedText() || r.name->text().isEmpty()) {
        LOG_INFO("main", QStringLiteral("Wifi is connected"));
        return;
    }
    // The checks above look at the labels, this one at the list behind them; it keeps at() below
    // within its range.
    if (currentPage >= pageList.size() || row >= pageList.at(currentPage).size()) {
        LOG_INFO("main", QStringLiteral("Out range"));
        return;
    }
    // Set after all the checks, so a press that is ignored does not make a later automatic result
    // look like its answer.
    pressPending = true;
    // A copy, because a later scan replaces pageList as a whole.
    const WifiInfo entry = pageList.at(currentPage).at(row);
    LOG_INFO("main", QStringLiteral("muna connect wifi:") + entry.ssid);

    if (!entry.encrypted) {
        LOG_INFO("main", QStringLiteral("!bNeedPW"));
        connectListed(entry, QString());
        return;
    }
    QList<QSharedPointer<WirelessNetworkReport>> saved;
    // A failed query counts like a network that was never saved and leads to the password dialog.
    if (queryByWifiName(entry.ssid, saved) && !saved.isEmpty()) {
        LOG_INFO("main", QStringLiteral("Wifi is exist"));
        QString password;
        if (saved.first()->clearPassword(password)) {
            connectListed(entry, password);
            return;
        }
        // Stored under another key: as good as not saved.
        LOG_INFO("sql", QStringLiteral("saved wifi password unreadable: ") + entry.ssid);
    }
    openConnectDialog(entry.ssid);
}

// Asks for the password of one network. No join runs yet, so connectingSsid is emptied first.
// show() returns at once, so the mouse press that led here is finished before the user types.
void WirelessNetworkWidget::openConnectDialog(const QString& ssid)
{
    connectingSsid.clear();
    connectDialog->init();
    connectDialog->setPWEnable(true);
    connectDialog->setSSID(ssid);
    setGreyOfTable();
    showPageWifiInfo();
    connectDialog->show();
    connectDialog->raise();
}

// Marks the row, hands the request to the worker and locks the page. slotFinishConnect is what
// unlocks it, so each request started here must be answered by sigFinishConnect.
void WirelessNetworkWidget::connectListed(const WifiInfo& entry, const QString& password)
{
    connectingSsid = entry.ssid;
    // Marks the entries already held; lists that arrive during the join are marked by pagesOf.
    updateAllPagesList();
    setGreyOfTable();
    WifiInfo request;
    request.ssid = entry.ssid;
    request.password = password;
    request.signal = -150;
    request.connected = false;
    request.connecting = false;
    request.encrypted = entry.encrypted;
    wifiWorker()->startConnect(request);
    showPageWifiInfo();
    // eventFilter ignores presses while the page is disabled, so no second join can be started
    // from the rows meanwhile.
    setEnabled(false);
}

void WirelessNetworkWidget::updateAllPagesList()
{
    LOG_INFO("main", QStringLiteral("WirelessNetworkWidget::updateAllPagesList"));
    // Going on with an empty name would clear the marks instead of leaving them as they are.
    if (connectingSsid.isEmpty())
        return;
    markConnecting(pageList, connectingSsid);
}

// Ends a join, whether it was pressed or automatic. A success is stored in both cases, but a
// message appears only if a press still waits for it.
void WirelessNetworkWidget::slotFinishConnect(WifiInfo info)
{
    // Stands before all the returns below; otherwise a result that is dropped would leave the page
    // locked.
    setEnabled(true);
    connectingSsid.clear();
    LOG_INFO("main", QStringLiteral("wifi widget finish connect:") + info.ssid + QLatin1Char(' ') + info.failReason);
    // The attempt is over: no row stays busy until the next list.
    markConnecting(pageList, QString());
    showPageWifiInfo();

    // Wired may have been chosen, or the box unchecked, while the join ran. The card is then
    // switched off again, and the result is neither stored nor told.
    if (Config::readIniPara(kNetworkGroup, kNetworkPageKey, 1, AppPaths::settingsFile()) == 0
        || !ui->checkBox_wifi->isChecked()) {
        WLANNetCard::getInstance()->setWlanStatus(false);
        pressPending = false;
        return;
    }
    if (info.connected) {
        // Stored before the check of pressPending, so networks joined automatically also get a new
        // connect time.
        saveConnectedWifi(info);
        ui->pushButton_detail->setEnabled(true);
        WirelessNetworkSingleton::getInstance()->refreshWifiList();
    }
    if (!pressPending)
        return;
    // Cleared before the check for open dialogs, so a press is used up by one result even if no
    // message is shown for it.
    pressPending = false;
    // No message comes up for a hidden page or on top of an open password dialog.
    if (!isVisible() || connectDialog->isVisible() || addDialog->isVisible())
        return;

    DialogSingleton* dlg = DialogSingleton::getInstance();
    if (info.connected) {
        dlg->showOkDlg(QCoreApplication::translate("QObject", "连接成功"), BaseDialog::OkType, true, true);
    } else if (info.failReason == QLatin1String("INCORRECT") && info.encrypted) {
        setGreyOfTable();
        showPageWifiInfo();
        // Only a wrong password for an encrypted network asks again, with the name filled in and
        // the reason shown. The other failures end in the plain box below, as a new password would
        // not help there.
        connectDialog->init();
        connectDialog->setPWEnable(true);
        connectDialog->setSSID(info.ssid);
        connectDialog->setFailText(1, QCoreApplication::translate("QObject", "Wi-Fi密码错误，请重新输入"));
        connectDialog->exec();
    } else {
        dlg->showOkDlg(QCoreApplication::translate("QObject", "连接失败,Wi-Fi无法连接"), BaseDialog::WarningType, true,
                       true);
    }
}

// Returns false with no rows when the query fails, and true when it ran, even if nothing matched;
// callers have to look at both. The name is bound as a value, so quotes in it do not alter the
// statement.
bool WirelessNetworkWidget::queryByWifiName(QString ssid, QList<QSharedPointer<WirelessNetworkReport>>& rows)
{
    LOG_INFO("main", QStringLiteral("Search wifi ") + ssid);
    rows.clear();
    qx::QxSqlQuery query(QStringLiteral("WHERE WirelessNetworkReport.networkName = :ssid"));
    query.bind(QStringLiteral(":ssid"), ssid);
    const QSqlError error = qx::dao::fetch_by_query(query, rows);
    if (error.isValid()) {
        LOG_INFO("sql", QStringLiteral("Search wifi failed: ") + error.text());
        rows.clear();
        return false;
    }
    return true;
}

// Stores the joined network with its password and the time, updating the known record if there is
// one.
void WirelessNetworkWidget::saveConnectedWifi(const WifiInfo& info)
{
    LOG_INFO("main", QStringLiteral("saveConnectedWifi:") + info.ssid);
    QList<QSharedPointer<WirelessNetworkReport>> rows;
    // The result is not needed: after a failure rows is empty, and the network is handled like a
    // new one.
    queryByWifiName(info.ssid, rows);
    WirelessNetworkReport record;
    // Starting from the stored record keeps the fields that are not set here, since the whole
    // record is saved.
    if (!rows.isEmpty())
        record = *rows.first();
    else
        record.networkName = info.ssid;
    // Only the protected form is ever stored.
    if (info.password.isEmpty()) {
        // An open network has no password, so one stored earlier under the same name is removed.
        record.password.clear();
    } else if (!record.setClearPassword(info.password)) {
        LOG_INFO("sql", QStringLiteral("wifi password not stored: no data key"));
        // The network and its time are still saved, only without a password.
        record.password.clear();
    }
    record.connectTime = QDateTime::currentDateTime();
    const QSqlError error = qx::dao::save(record);
    if (error.isValid())
        LOG_INFO("sql", QStringLiteral("saveConnectedWifi failed: ") + error.text());
}

// The detail button follows the connection, and the list is refreshed in both cases because the
// connected mark may have moved. on_pushButton_detail_clicked calls this too when it finds the
// connection gone.
void WirelessNetworkWidget::slotWifiStatus(bool ok)
{
    ui->pushButton_detail->setEnabled(ok);
    WirelessNetworkSingleton::getInstance()->refreshWifiList();
}

void WirelessNetworkWidget::on_pushButton_detail_clicked()
{
    QString ip;
    QString mask;
    QString gateway;
    QString mac;
    WLANNetCard::getInstance()->getWlanInfo(ip, mask, gateway, mac);
    LOG_INFO("main", QStringLiteral("wifi detail ip:%1").arg(ip));
    LOG_INFO("main", QStringLiteral("wifi detail mask:%1").arg(mask));
    LOG_INFO("main", QStringLiteral("wifi detail gw:%1").arg(gateway));
    // Only when both are missing does the connection count as lost; an address without a gateway
    // still opens the details.
    if (ip.isEmpty() && gateway.isEmpty()) {
        slotWifiStatus(false);
        DialogSingleton::getInstance()->showOkDlg(QCoreApplication::translate("QObject", "Wi-Fi已断开,请重新连接"),
                                                  BaseDialog::WarningType, true, true);
        return;
    }
    detailDialog->setWirelessNetworkDetail({ip, mask, gateway});
}

void WirelessNetworkWidget::on_pushButton_addNetwork_clicked()
{
    addDialog->init();
    addDialog->exec();
}

void WirelessNetworkWidget::on_pushButton_back_clicked()
{
    emit sigSwithPage(SettingPage, QVariant());
}

void WirelessNetworkWidget::showEvent(QShowEvent* event)
{
    // The box stands at wired if that was the stored choice when the page was built, or if the
    // page was left through it. The Wi-Fi side is then brought up anew; otherwise the list of the
    // last showing stays.
    if (ui->comboBox_networkType->currentIndex() != 1) {
        ui->comboBox_networkType->setCurrentIndex(1);
        wifiInit();
    }
    if (loadingMovie)
        loadingMovie->start();
    BaseWidget::showEvent(event);
}

// Puts the rows back to the plain look, closes the dialogs and stops the animation, which nobody
// sees while the page is hidden.
void WirelessNetworkWidget::hideEvent(QHideEvent* event)
{
    setGreyOfTable();
    // The dialogs are children of the host and would stay on screen without the page. The pointers
    // are checked because the host may already have deleted them.
    for (QDialog* dlg : {static_cast<QDialog*>(connectDialog), static_cast<QDialog*>(addDialog),
                         static_cast<QDialog*>(detailDialog)})
        if (dlg)
            dlg->hide();
    if (loadingMovie)
        loadingMovie->stop();
    BaseWidget::hideEvent(event);
}

void WirelessNetworkWidget::changeEvent(QEvent* event)
{
    BaseWidget::changeEvent(event);
    if (!ui)
        return;
    if (event->type() == QEvent::LayoutDirectionChange) {
        // Direction decides the order of the cells, the rounded corner of the first row and the
        // form of the connected name, so the layout, the styles and the texts are all done again.
        updateWifiNameAlignment();
        setGreyOfTable();
        showPageWifiInfo();
    } else if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi();
        // Needed besides retranslateUi, as the button captions are set there.
        initButtons();
    }
}
