/*
 * Lists the Wi-Fi networks in a paged table and joins the one pressed. Scan results arrive in
 * slotFinishScan and become pageList, and showPageWifiInfo writes the current page into the rows.
 * A press comes through eventFilter to pressOneLine, which opens the password dialog or starts
 * joining an open network at once; the outcome returns in slotFinishConnect, which stores a joined
 * network in StartSettingVar. connectingSsid names the open network being joined. Next records the
 * switch states for the wizard and is refused while Wi-Fi is on and no network has been joined.
 */
#include "Widget/Setting/Start/startnetworkwiget.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "SingletonThreads/wifi/wirelessnetworksingleton.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/Network/wlannetcard.h"
#include "Widget/Dialog/addnetworkdialog.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Setting/Start/startsettingvar.h"
#include "Widget/Setting/wirelessnetworkwidget.h"
#include "Widget/basewidget.h"
#include "log/Log.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPixmap>

namespace {

const QString kWifiGroup = QStringLiteral("WIFI");
const QString kAutoKey = QStringLiteral("wifi_auto");
constexpr int kRowHeight = 80;

WirelessNetworkThread* wifiWorker()
{
    return WirelessNetworkSingleton::getInstance()->worker();
}

void writeAuto(bool on)
{
    // The wizard's last page stores the choice again and checks that write.
    (void)Config::writeIniPara(kWifiGroup, {kAutoKey}, {on}, AppPaths::settingsFile());
}

// The name passed in matters beyond styling: connectSlotsByName uses it to bind the box to the
// page's on_checkBox_... slots.
QCheckBox* switchBox(QWidget* page, const char* name, const QRect& geometry)
{
    auto* box = new QCheckBox(page);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    box->setMinimumSize(90, 40);
    box->setMaximumSize(900, 40);
    return box;
}

} // namespace

void Ui_StartNetworkWiget::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("StartNetworkWiget"));
    page->resize(800, 1280);

    label = new QLabel(page);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(10, 30, 781, 71);
    label->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    label->setAlignment(Qt::AlignCenter);

    checkBox_wifi = switchBox(page, "checkBox_wifi", QRect(30, 260, 361, 40));
    checkBox_auto = switchBox(page, "checkBox_auto", QRect(400, 260, 371, 40));
    // Stays off until the Wi-Fi switch is turned on; on_checkBox_wifi_toggled enables it.
    checkBox_auto->setEnabled(false);

    label_5 = new QLabel(page);
    label_5->setObjectName(QStringLiteral("label_5"));
    label_5->setGeometry(38, 375, 371, 40);
    label_5->setStyleSheet(QStringLiteral("font-size: 24px;\ncolor: #4D4D4D;"));

    pushButton_refresh = new IconButton(page);
    pushButton_refresh->setObjectName(QStringLiteral("pushButton_refresh"));
    pushButton_refresh->setGeometry(710, 370, 48, 48);

    frame_2 = new QFrame(page);
    frame_2->setObjectName(QStringLiteral("frame_2"));
    frame_2->setGeometry(38, 451, 720, 480);
    frame_2->setFixedSize(720, 480);
    frame_2->setStyleSheet(QStringLiteral("border: 1px solid #FFFFFF;"));
    frame_2->setFrameShape(QFrame::StyledPanel);
    frame_2->setFrameShadow(QFrame::Raised);
    // Row names count from 1 while the arrays count from 0: index 2 is Row3, placed at y = 2 * 80
    // = 160. The frame's 480 pixels hold 480 / 80 = 6 such rows. initFace finds the rows and cells
    // again by these names.
    for (int i = 0; i < kRows; ++i) {
        const QString n = QString::number(i + 1);
        QWidget* row = new QWidget(frame_2);
        row->setObjectName(QStringLiteral("Row") + n);
        row->setGeometry(0, i * kRowHeight, 720, kRowHeight);
        row->setFixedSize(720, kRowHeight);
        auto* layout = new QHBoxLayout(row);
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        // A width of 0 leaves the cell's width to the layout. The fixed cells take 40 + 40 + 420 +
        // 40 = 540 of the row's 720 pixels, so the message cell, the only one with a stretch, gets
        // the remaining 180.
        auto cell = [row, &n](const char* name, int width) {
            auto* l = new QLabel(row);
            l->setObjectName(QLatin1String(name) + n);
            l->setFixedHeight(kRowHeight);
            if (width > 0)
                l->setFixedWidth(width);
            return l;
        };
        label_left[i] = cell("label_left_", 40);
        label_wifiIcon[i] = cell("label_wifiIcon_", 40);
        label_wifiIcon[i]->setAlignment(Qt::AlignCenter);
        label_wifiName[i] = cell("label_wifiName_", 420);
        // Keeps the name off the icon and the message.
        label_wifiName[i]->setContentsMargins(16, 0, 16, 0);
        label_connectMsg[i] = cell("label_connectMsg_", 0);
        label_right[i] = cell("label_right_", 40);
        layout->addWidget(label_left[i]);
        layout->addWidget(label_wifiIcon[i]);
        layout->addWidget(label_wifiName[i]);
        layout->addWidget(label_connectMsg[i], 1);
        layout->addWidget(label_right[i]);
        rows[i] = row;
        rowLayouts[i] = layout;
    }

    pushButton_Previous = new IconButton(page);
    pushButton_Previous->setObjectName(QStringLiteral("pushButton_Previous"));
    pushButton_Previous->setGeometry(38, 931, 120, 56);
    pushButton_Previous->setFixedSize(120, 56);
    pushButton_Previous->setEnabled(false);
    label_Page = new QLabel(page);
    label_Page->setObjectName(QStringLiteral("label_Page"));
    label_Page->setGeometry(160, 930, 480, 56);
    label_Page->setFixedSize(480, 56);
    label_Page->setStyleSheet(QStringLiteral("font-size: 20px;\ncolor: #4D4D4D;"));
    label_Page->setAlignment(Qt::AlignCenter);
    // Not to be confused with pushButton_next below: this one turns the pages of the table, the
    // lower-case one leaves for the next wizard step. Their slots differ by that one letter too.
    pushButton_Next = new IconButton(page);
    pushButton_Next->setObjectName(QStringLiteral("pushButton_Next"));
    pushButton_Next->setGeometry(638, 931, 120, 56);
    pushButton_Next->setFixedSize(120, 56);
    pushButton_Next->setEnabled(false);

    pushButton_back = new IconButton(page);
    pushButton_back->setObjectName(QStringLiteral("pushButton_back"));
    pushButton_back->setGeometry(100, 1140, 224, 64);
    pushButton_next = new IconButton(page);
    pushButton_next->setObjectName(QStringLiteral("pushButton_next"));
    pushButton_next->setGeometry(480, 1140, 224, 64);

    retranslateUi(page);
}

void Ui_StartNetworkWiget::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QCoreApplication::translate("StartNetworkWiget", "Form"));
    label->setText(QCoreApplication::translate("StartNetworkWiget", "连接网络"));
    checkBox_wifi->setText(QCoreApplication::translate("StartNetworkWiget", "Wi-Fi开关"));
    checkBox_auto->setText(QCoreApplication::translate("StartNetworkWiget", "自动连接"));
    label_5->setText(QCoreApplication::translate("StartNetworkWiget", "可用网络"));
}

StartNetworkWiget::StartNetworkWiget(QWidget* parent) : QWidget(parent), ui(new Ui_StartNetworkWiget)
{
    // The form comes first: the slots connected below, connectSlotsByName and changeEvent all work
    // on its widgets.
    ui->setupUi(this);
    LayoutDirectionHelper::Install(this);
    // Connected before the password dialog connects itself, so a result
    // reaches the page while the dialog still shows and the page leaves the
    // answer to it.
    WirelessNetworkSingleton* service = WirelessNetworkSingleton::getInstance();
    connect(service, &WirelessNetworkSingleton::sigFinishScan, this, &StartNetworkWiget::slotFinishScan);
    connect(service, &WirelessNetworkSingleton::sigFinishConnect, this, &StartNetworkWiget::slotFinishConnect);
    connect(service, &WirelessNetworkSingleton::sigWifiStatus, this, &StartNetworkWiget::slotWifiStatus);
    QMetaObject::connectSlotsByName(this);

    // One movie serves the whole table; setOneRowWifi gives it to the row being joined.
    loadingMovie = new QMovie(QStringLiteral(":/Icon/Boot/loading.gif"), QByteArray(), this);
    loadingMovie->setScaledSize(QSize(32, 32));
    loadingMovie->stop();
    initFace();
    allRowInstallEventFilter();

    // The dialog is a child of the page's parent where there is one, not of the page, so the page
    // has to hide and delete it itself.
    passwordDialog = new AddNetworkDialog(parentWidget() ? parentWidget() : this, AddNetworkDialog::ConnectType);
    passwordDialog->hide();
}

StartNetworkWiget::~StartNetworkWiget()
{
    // Deleted by hand, since a dialog owned by the parent window would otherwise outlive the page
    // it serves.
    delete passwordDialog.data();
    delete ui;
    ui = nullptr;
}

AddNetworkDialog* StartNetworkWiget::passwordDlg() const
{
    return passwordDialog.data();
}

// Sets the icons, then collects the row labels, and only then calls wifiInit: that call ends in
// showPageWifiInfo, which walks rowList and would have no rows to write to before the loop has
// filled it.
void StartNetworkWiget::initFace()
{
    updateSwitchStyle();
    ui->pushButton_refresh->hide();
    ui->pushButton_Previous->setIconAndQss(QStringLiteral(":/Icon/Common/Paging/page_left_normal.png"),
                                           QStringLiteral(":/Icon/Common/Paging/page_left_click.png"),
                                           QStringLiteral(":/Icon/Common/Paging/page_left_grey.png"), QString());
    ui->pushButton_Next->setIconAndQss(QStringLiteral(":/Icon/Common/Paging/page_right_normal.png"),
                                       QStringLiteral(":/Icon/Common/Paging/page_right_click.png"),
                                       QStringLiteral(":/Icon/Common/Paging/page_right_grey.png"), QString());
    ui->pushButton_back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"),
                                       QCoreApplication::translate("QObject", "返回"));
    ui->pushButton_next->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_next_normal.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_next_click.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_next_grey.png"),
                                       QCoreApplication::translate("QObject", "下一步"));

    rowList.clear();
    for (int i = 1; i <= Ui_StartNetworkWiget::kRows; ++i) {
        WifiTableRow r;
        if (QWidget* row = ui->frame_2->findChild<QWidget*>(QStringLiteral("Row%1").arg(i))) {
            // The cells are told apart by a part of their object name, so a name changed in
            // setupUi has to be changed here as well. The two edge cells match none of the tests
            // and are left to setGreyOfTable.
            for (QLabel* l : row->findChildren<QLabel*>()) {
                const QString name = l->objectName();
                if (name.contains(QLatin1String("wifiName")))
                    r.name = l;
                else if (name.contains(QLatin1String("wifiIcon")))
                    r.icon = l;
                else if (name.contains(QLatin1String("connectMsg")))
                    r.connectMsg = l;
            }
        }
        rowList.append(r);
    }

    updateWifiNameAlignment();
    currentPage = 0;
    setGreyOfTable();
    wifiInit();
}

void StartNetworkWiget::updateSwitchStyle()
{
    const bool rtl = LayoutDirectionHelper::IsRightToLeft();
    const QString sheet = BaseWidget::switchStyle(
        rtl ? QStringLiteral(":/Icon/Common/Control/switch-off_rtl.png") : QStringLiteral(":/Icon/Common/Control/switch-off.png"),
        rtl ? QStringLiteral(":/Icon/Common/Control/switch-on_rtl.png") : QStringLiteral(":/Icon/Common/Control/switch-on.png"));
    ui->checkBox_wifi->setStyleSheet(sheet);
    ui->checkBox_auto->setStyleSheet(sheet);
}

// Brings the network card, the scan and the table into line with the Wi-Fi switch. The switch is
// unchecked in a newly built page, so the call from the constructor turns the card off and stops
// scanning. showEvent repeats it until Next has been accepted once.
void StartNetworkWiget::wifiInit()
{
    LOG_INFO("main", QStringLiteral("wifiInit"));
    resetWifiState();
    const bool on = ui->checkBox_wifi->isChecked();
    WLANNetCard::getInstance()->setWlanStatus(on);
    checkBoxWifiSwitch(on);
    if (on) {
        wifiWorker()->startScan();
        // Written here because the box sends no toggled signal when its state has not changed.
        writeAuto(ui->checkBox_auto->isChecked());
    } else {
        wifiWorker()->stopScan();
    }
}

void StartNetworkWiget::resetWifiState()
{
    LOG_INFO("main", QStringLiteral("resetWifiState"));
    // Under the service's lock: the worker may be reading the record.
    WirelessNetworkSingleton::getInstance()->resetCurrentWifi();
    currentPage = 0;
    pageList.clear();
    setGreyOfTable();
    // With pageList just emptied, this clears the rows and disables both paging buttons.
    showPageWifiInfo();
}

// Turning on only shows the automatic box; enabling it is left to on_checkBox_wifi_toggled.
// Turning off clears and disables it.
void StartNetworkWiget::checkBoxWifiSwitch(bool on)
{
    if (on) {
        ui->checkBox_auto->show();
        return;
    }
    // If the box was checked, this fires on_checkBox_auto_toggled, which stores the off state in
    // the settings file.
    ui->checkBox_auto->setChecked(false);
    ui->checkBox_auto->setEnabled(false);
    setGreyOfTable();
}

void StartNetworkWiget::on_checkBox_wifi_toggled(bool checked)
{
    LOG_INFO("main", QStringLiteral("wifi switch status:%1").arg(checked ? 1 : 0));
    // Switching either way forgets the network being joined, so the next scan result is not listed
    // with it as connecting.
    connectingSsid.clear();
    checkBoxWifiSwitch(checked);
    // Must follow checkBoxWifiSwitch, which does not enable the box when Wi-Fi goes on.
    ui->checkBox_auto->setEnabled(checked);
    WLANNetCard::getInstance()->setWlanStatus(checked);
    if (checked) {
        wifiWorker()->startScan();
    } else {
        wifiWorker()->stopScan();
        resetWifiState();
    }
}

void StartNetworkWiget::on_checkBox_wifi_stateChanged(int)
{
    // Makes Back ask before leaving; showEvent clears it, so it covers changes since the page last
    // appeared.
    changed = true;
}

void StartNetworkWiget::on_checkBox_auto_stateChanged(int)
{
    changed = true;
}

void StartNetworkWiget::on_checkBox_auto_toggled(bool checked)
{
    LOG_INFO("main", QStringLiteral("wifi auto status:%1").arg(checked ? 1 : 0));
    writeAuto(checked);
}

void StartNetworkWiget::slotFinishScan(const QList<WifiInfo>& infoList)
{
    // A scan may still end after the switch was turned off; its result must not refill the emptied
    // table.
    if (!ui->checkBox_wifi->isChecked())
        return;
    // The name being joined is passed along because the new list replaces the one that
    // updateAllPagesList marked.
    pageList = WirelessNetworkWidget::pagesOf(infoList, connectingSsid);
    setGreyOfTable();
    showPageWifiInfo();
}

// Marks the network being joined in the list already held, so the row can show it without waiting
// for the next scan.
void StartNetworkWiget::updateAllPagesList()
{
    LOG_INFO("main", QStringLiteral("StartNetworkWiget::updateAllPagesList"));
    if (connectingSsid.isEmpty())
        return;
    WirelessNetworkWidget::markConnecting(pageList, connectingSsid);
}

void StartNetworkWiget::showPageWifiInfo()
{
    if (pageList.isEmpty()) {
        for (int i = 0; i < rowList.size(); ++i)
            clearOneLineWifi(i);
    } else {
        // A new scan can return fewer pages than before. With currentPage 2 and two pages left, 2
        // >= 2 sends the table back to the first page instead of reading past the end.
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
    // Comes last because currentPage may have been corrected above, and the label and buttons
    // depend on it.
    setPageButtonStatus();
}

void StartNetworkWiget::setOneRowWifi(int row, const WifiInfo& info)
{
    if (row < 0 || row >= rowList.size())
        return;
    const WifiTableRow& r = rowList.at(row);
    r.icon->setPixmap(QPixmap(WirelessNetworkWidget::signalIconPath(info.signal, info.encrypted)));
    r.name->setText(WirelessNetworkWidget::displayName(info, LayoutDirectionHelper::IsRightToLeft()));
    if (info.connected) {
        // This text is also the row's connected mark: pressOneLine and setGreyOfTable compare the
        // label with connectedText(), so the row must be given exactly that string.
        r.connectMsg->setText(WirelessNetworkWidget::connectedText());
        // Callers colour the table before filling it, while the label still holds its old text, so
        // a connected row sets its own colour here.
        r.connectMsg->setStyleSheet(WirelessNetworkWidget::rowCellSheet(QStringLiteral("#4D4D4D")));
        return;
    }
    // Removes a connected text or a movie left by the network shown here before; the movie is set
    // again only for a row that is being joined.
    r.connectMsg->clear();
    if (info.connecting)
        r.connectMsg->setMovie(loadingMovie);
}

void StartNetworkWiget::clearOneLineWifi(int row)
{
    if (row < 0 || row >= rowList.size())
        return;
    const WifiTableRow& r = rowList.at(row);
    // The empty name also makes the row inert: pressOneLine ignores a row without one.
    r.name->clear();
    r.icon->clear();
    r.connectMsg->clear();
}

void StartNetworkWiget::setPageInfo()
{
    ui->label_Page->setText(WirelessNetworkWidget::pageLabel(currentPage, pageList.size()));
}

void StartNetworkWiget::setPageButtonStatus()
{
    setPageInfo();
    if (!ui->checkBox_wifi->isChecked()) {
        ui->pushButton_Previous->setEnabled(false);
        ui->pushButton_Next->setEnabled(false);
        return;
    }
    ui->pushButton_Previous->setEnabled(currentPage > 0);
    // The size is signed, so an empty list gives 0 < -1 and the button stays off. With three pages
    // it is on for currentPage 0 and 1 and off for 2.
    ui->pushButton_Next->setEnabled(currentPage < pageList.size() - 1);
}

void StartNetworkWiget::on_pushButton_Previous_clicked()
{
    if (currentPage <= 0)
        return;
    --currentPage;
    setGreyOfTable();
    showPageWifiInfo();
}

void StartNetworkWiget::on_pushButton_Next_clicked()
{
    if (currentPage >= pageList.size() - 1)
        return;
    ++currentPage;
    setGreyOfTable();
    showPageWifiInfo();
}

// Restyles the cells for the row position and reading direction. The message colour depends on the
// text the label holds at that moment, so a call made before showPageWifiInfo judges by the
// previous content.
void StartNetworkWiget::setGreyOfTable()
{
    const bool rtl = LayoutDirectionHelper::IsRightToLeft();
    for (int i = 0; i < Ui_StartNetworkWiget::kRows; ++i) {
        ui->label_left[i]->setStyleSheet(WirelessNetworkWidget::rowEdgeSheet(i, true, rtl));
        ui->label_right[i]->setStyleSheet(WirelessNetworkWidget::rowEdgeSheet(i, false, rtl));
        const QString cell = WirelessNetworkWidget::rowCellSheet(QStringLiteral("#4D4D4D"));
        ui->label_wifiIcon[i]->setStyleSheet(cell);
        ui->label_wifiName[i]->setStyleSheet(cell);
        const bool connectedRow = ui->label_connectMsg[i]->text() == WirelessNetworkWidget::connectedText();
        ui->label_connectMsg[i]->setStyleSheet(
            WirelessNetworkWidget::rowCellSheet(connectedRow ? QStringLiteral("#4D4D4D") : QStringLiteral("#C93732")));
    }
}

// Sets both directions out in full, because changeEvent calls this again and the page may go from
// right-to-left back to left-to-right.
void StartNetworkWiget::updateWifiNameAlignment()
{
    const bool rtl = LayoutDirectionHelper::IsRightToLeft();
    // On the reading side whatever the caption's own script.
    ui->label_5->setAlignment(rtl ? (Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter)
                                  : (Qt::AlignLeft | Qt::AlignVCenter));
    for (int i = 0; i < Ui_StartNetworkWiget::kRows; ++i) {
        // The row keeps its own direction and its layout orders the cells,
        // so network names are never mirrored themselves.
        ui->rows[i]->setLayoutDirection(Qt::LeftToRight);
        ui->rowLayouts[i]->setDirection(rtl ? QBoxLayout::RightToLeft : QBoxLayout::LeftToRight);
        ui->label_wifiName[i]->setLayoutDirection(Qt::LeftToRight);
        ui->label_wifiName[i]->setAlignment((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        ui->label_connectMsg[i]->setAlignment(rtl ? (Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter)
                                                  : Qt::Alignment(Qt::AlignCenter));
    }
}

// The rows are plain widgets without a click signal, so the page watches their events. A press on
// a label is not taken by the label and passes on to its row, where the filter sees it.
void StartNetworkWiget::allRowInstallEventFilter()
{
    for (QWidget* row : ui->rows)
        row->installEventFilter(this);
}

bool StartNetworkWiget::eventFilter(QObject* watched, QEvent* event)
{
    // While an open network is being joined the page is disabled.
    if (ui && isEnabled() && event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < Ui_StartNetworkWiget::kRows; ++i)
            if (watched == ui->rows[i]) {
                pressOneLine(i);
                break;
            }
    }
    // A handled press is passed on as well; the filter reacts to it without consuming it.
    return QWidget::eventFilter(watched, event);
}

// Starts joining the network shown in the given row, counted from 0 on the current page. Presses
// are ignored while Wi-Fi is off, on an empty row and on the network already connected.
void StartNetworkWiget::pressOneLine(int row)
{
    LOG_INFO("main", QStringLiteral("pressOneLine"));
    if (row < 0 || row >= rowList.size() || !ui->checkBox_wifi->isChecked()) {
        LOG_INFO("main", QStringLiteral("Out range"));
        return;
    }
    const WifiTableRow& r = rowList.at(row);
    if (r.connectMsg->text() == WirelessNetworkWidget::connectedText() || r.name->text().isEmpty()) {
        LOG_INFO("main", QStringLiteral("Wifi is connected"));
        return;
    }
    // The labels and pageList are separate, so the index is checked against the list too before it
    // is read.
    if (currentPage >= pageList.size() || row >= pageList.at(currentPage).size()) {
        LOG_INFO("main", QStringLiteral("Out range"));
        return;
    }
    // A copy, because the code below marks pageList again and the next scan result replaces it.
    const WifiInfo entry = pageList.at(currentPage).at(row);
    LOG_INFO("main", QStringLiteral("muna connect wifi:") + entry.ssid);

    if (entry.encrypted) {
        // The dialog makes the attempt with the typed password and tells its
        // outcome itself.
        connectingSsid.clear();
        preparePasswordDialog(entry.ssid);
        setGreyOfTable();
        showPageWifiInfo();
        // show() returns at once, so the page goes on receiving results; slotFinishConnect sees
        // the dialog visible and adds no message of its own.
        passwordDialog->show();
        passwordDialog->raise();
        return;
    }

    LOG_INFO("main", QStringLiteral("!bNeedPW"));
    // Must be set before updateAllPagesList, which does nothing while the name is empty.
    connectingSsid = entry.ssid;
    updateAllPagesList();
    setGreyOfTable();
    WifiInfo request;
    request.ssid = entry.ssid;
    request.signal = -150;
    request.connected = false;
    request.connecting = false;
    request.encrypted = false;
    wifiWorker()->startConnect(request);
    showPageWifiInfo();
    // Refuses further presses and buttons during the join. slotFinishConnect enables the page
    // again, whatever the outcome.
    setEnabled(false);
}

void StartNetworkWiget::preparePasswordDialog(const QString& ssid)
{
    passwordDialog->init();
    passwordDialog->setPWEnable(true);
    passwordDialog->setSSID(ssid);
}

// Ends a join started by this page or by the password dialog. The clean-up and the storing of a
// joined network come before the visibility test, so they also happen while the dialog shows or
// the page is hidden; only the messages depend on it.
void StartNetworkWiget::slotFinishConnect(WifiInfo info)
{
    // Name and outcome only: the record carries the passphrase too.
    LOG_INFO("main", QStringLiteral("wifi widget finish connect:") + info.ssid + QLatin1Char(' ') + info.failReason);
    // Stands ahead of the early returns, since pressOneLine disabled the page and it would
    // otherwise stay so.
    setEnabled(true);
    connectingSsid.clear();
    // The attempt is over: no row goes on showing it until the next list.
    WirelessNetworkWidget::markConnecting(pageList, QString());
    showPageWifiInfo();

    // Wi-Fi was switched off while the attempt ran, so a result arriving now is neither stored nor
    // reported.
    if (!ui->checkBox_wifi->isChecked())
        return;
    if (info.connected) {
        StartSettingVar* var = StartSettingVar::GetInstance();
        // Kept for the end of the wizard, and also what Next checks: an empty ssid means no
        // network has been joined.
        var->ssid = info.ssid;
        var->password = info.password;
        WirelessNetworkSingleton::getInstance()->refreshWifiList();
    }
    if (!isVisible() || (passwordDialog && passwordDialog->isVisible()))
        return;

    if (info.connected) {
        DialogSingleton::getInstance()->showOkDlg(QCoreApplication::translate("QObject", "连接成功"),
                                                  BaseDialog::OkType, true, true);
    } else if (info.failReason == QLatin1String("INCORRECT") && info.encrypted) {
        // The dialog is known to be closed here, so it is opened again for the same network with
        // the failure text in place.
        setGreyOfTable();
        showPageWifiInfo();
        preparePasswordDialog(info.ssid);
        passwordDialog->setFailText(1, QCoreApplication::translate("QObject", "Wi-Fi密码错误，请重新输入"));
        // exec() runs its own loop, so the next result can enter this slot again while the dialog
        // is up; that inner call returns at the visibility test and leaves the answer to the
        // dialog.
        passwordDialog->exec();
    } else {
        DialogSingleton::getInstance()->showOkDlg(QCoreApplication::translate("QObject", "连接失败,Wi-Fi无法连接"),
                                                  BaseDialog::WarningType, true, true);
    }
}

void StartNetworkWiget::slotWifiStatus(bool)
{
    // Lost or not, the list shows the link as the service now sees it.
    WirelessNetworkSingleton::getInstance()->refreshWifiList();
}

void StartNetworkWiget::on_pushButton_next_clicked()
{
    StartSettingVar* var = StartSettingVar::GetInstance();
    // With Wi-Fi off the wizard may go on without a network.
    if (ui->checkBox_wifi->isChecked() && var->ssid.isEmpty()) {
        DialogSingleton::getInstance()->showOkDlg(tr("先连接网络再进行下一步"), BaseDialog::WarningType, true, true);
        return;
    }
    // From now on showEvent skips wifiInit, so coming back from the date page keeps the list and
    // the connection. The flag lives in StartSettingVar and therefore outlasts this page, but a
    // newly built page still runs wifiInit from its constructor.
    var->bWifiPageDone = true;
    var->bWifiSw = ui->checkBox_wifi->isChecked();
    var->bWifiAuto = ui->checkBox_auto->isChecked();
    emit sigPageSw(1);
}

void StartNetworkWiget::on_pushButton_back_clicked()
{
    if (changed) {
        const QPointer<StartNetworkWiget> self(this);
        const bool leave = DialogSingleton::getInstance()->showInfoDlg(
            QCoreApplication::translate("QObject", "确认不保存？"), QCoreApplication::translate("QObject", "确定"),
            QCoreApplication::translate("QObject", "取消"));
        // The question ran its own loop: the window may have moved on.
        if (!leave || !self || !isVisible())
            return;
    }
    // Reached without a question when nothing changed. The main window builds a new Wi-Fi page
    // when the language page is left again, so the switch positions of this one are not carried
    // over.
    emit sigPageSw(0);
}

void StartNetworkWiget::showEvent(QShowEvent* event)
{
    if (!StartSettingVar::GetInstance()->bWifiPageDone)
        wifiInit();
    changed = false;
    // Also on later showings: a row may show it while a join runs.
    loadingMovie->start();
    QWidget::showEvent(event);
}

void StartNetworkWiget::hideEvent(QHideEvent* event)
{
    setGreyOfTable();
    // Hiding the page does not hide a dialog that belongs to the parent window, so it is closed
    // here.
    if (passwordDialog)
        passwordDialog->hide();
    loadingMovie->stop();
    QWidget::hideEvent(event);
}

void StartNetworkWiget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A direction change affects the alignment, the switch pictures, the row edges and the way
    // names are displayed, so the table is also filled again and not just restyled.
    if (ui && event->type() == QEvent::LayoutDirectionChange) {
        updateWifiNameAlignment();
        updateSwitchStyle();
        setGreyOfTable();
        showPageWifiInfo();
    }
}
