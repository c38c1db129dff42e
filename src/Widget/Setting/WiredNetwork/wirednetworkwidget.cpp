/*
 * Builds the wired network page and carries the operator's choices between its fields, the
 * settings file and the WiredNetCard controller. The stored method decides which radio button
 * showEvent checks; the toggled handlers then start DHCP or hand the stored manual address to the
 * card, and showNetInfo reads back what the card has. DHCP ends later, through slotDhcpEnd. OK
 * runs saveChoice, which stores the automatic method, or checks, applies and stores a manual
 * address. The handlers are bound by object name after setupUi, so the state set there starts
 * nothing on the card.
 */
#include "Widget/Setting/WiredNetwork/wirednetworkwidget.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Keyboard/Code/globalkeyboard.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Util/Network/networkinterface.h"
#include "Util/Network/wirednetcard.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/ipwidget.h"
#include "Widget/RedefineWidget/RedefWidget/warninglabel.h"
#include "Widget/Setting/WiredNetwork/wirednetworkdetaildialog.h"
#include "log/Log.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>

#include <cstdio>

namespace {

const QString kEthernet = QStringLiteral("Ethernet");
const QString kMethodKey = QStringLiteral("ipMethodType");
// A label's own sheet wins over the page-wide QLabel rule from setupUi, so the warnings come out
// in 18px red instead of its 24px grey.
const char* const kWarningSheet = "font-size: 18px;\nfont-weight: 400;\ncolor: #BE3731;";

QString ini() { return AppPaths::settingsFile(); }

// 0 is the automatic method, also when the key is missing; the callers take any other value as
// manual. saveChoice writes the 0, saveIpToIni the 1.
int storedMethod() { return Config::readIniPara(kEthernet, kMethodKey, 0, ini()); }

// The entry's address; an entry left wholly empty gives an empty text (no
// gateway), not the bare dots.
QString entryText(const IpWidget* entry)
{
    // Only the exact text "..." becomes empty. A half-filled entry goes on as typed, and for the
    // address and the mask saveChoice then puts it to isIPValid.
    const QString ip = entry->getIp();
    return ip == QLatin1String("...") ? QString() : ip;
}

void logLine(const QString& line)
{
    // The temporary byte array lives to the end of the statement, so its pointer holds for the
    // whole call. The flush sends the line out at once even where stdout is buffered in blocks, as
    // when it goes to a file or a pipe.
    std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
    LOG_INFO("main", line);
}

// The alignment set here holds until the constructor calls updateLayoutDirection. The text comes
// from retranslateUi, and showEvent hides the label until saveChoice finds its field invalid.
QLabel* addWarning(QWidget* page, const char* name, const QRect& geometry)
{
    auto* label = new QLabel(page);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setStyleSheet(QString::fromLatin1(kWarningSheet));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// The entries share x, width and height, so they line up in one column. The address rows step by
// 96: 353, 449, 545. The first entry is 58 high and ends at 411, so its warning line fits from 412
// to 444, above the next row.
IpWidget* addEntry(QWidget* page, const char* name, int y)
{
    auto* entry = new IpWidget(page);
    entry->setObjectName(QString::fromLatin1(name));
    entry->setGeometry(271, y, 491, 58);
    return entry;
}

} // namespace

// Places the widgets at fixed positions and names them. The names matter: connectSlotsByName pairs
// a slot such as on_pushButton_OK_clicked with the child of that object name, so changing a name
// here cuts its handler off with no compile error.
void Ui_WiredNetworkWidget::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("WiredNetworkWidget"));
    page->resize(800, 1064);
    page->setStyleSheet(QStringLiteral("QLabel {\nfont-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;\n"
                                       "background-color: transparent;\n}"));

    label_8 = new QLabel(page);
    label_8->setObjectName(QStringLiteral("label_8"));
    label_8->setGeometry(51, 22, 701, 56);
    label_8->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    label_8->setAlignment(Qt::AlignCenter);

    label_type = new QLabel(page);
    label_type->setObjectName(QStringLiteral("label_type"));
    label_type->setGeometry(40, 110, 190, 36);
    comboBox_networkType = new QComboBox(page);
    comboBox_networkType->setObjectName(QStringLiteral("comboBox_networkType"));
    comboBox_networkType->setGeometry(240, 100, 500, 56);
    // Two blank items, because setItemText in retranslateUi needs items that exist. Their
    // positions carry meaning: initFace and the combo's handler take 0 as wired and 1 as wireless.
    comboBox_networkType->addItem(QString());
    comboBox_networkType->addItem(QString());

    label_5 = new QLabel(page);
    label_5->setObjectName(QStringLiteral("label_5"));
    label_5->setGeometry(40, 177, 718, 90);
    label_5->setStyleSheet(QStringLiteral("font-size: 18px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    label_5->setWordWrap(true);

    radioButton_AutoIP = new QRadioButton(page);
    radioButton_AutoIP->setObjectName(QStringLiteral("radioButton_AutoIP"));
    radioButton_AutoIP->setGeometry(40, 280, 340, 48);
    radioButton_UseIP = new QRadioButton(page);
    radioButton_UseIP->setObjectName(QStringLiteral("radioButton_UseIP"));
    radioButton_UseIP->setGeometry(420, 280, 340, 48);
    buttonGroup = new QButtonGroup(page);
    buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    buttonGroup->setExclusive(true);
    buttonGroup->addButton(radioButton_AutoIP);
    buttonGroup->addButton(radioButton_UseIP);
    // Done before the slots are connected, so the toggled handler does not run and no DHCP starts.
    // On a first show with method 0 stored, showEvent's setChecked(true) therefore changes nothing
    // and runs no handler either.
    radioButton_AutoIP->setChecked(true);

    label_IP_point = new WarningLabel(page);
    label_IP_point->setObjectName(QStringLiteral("label_IP_point"));
    label_IP_point->setGeometry(40, 353, 220, 58);
    widget_ip = addEntry(page, "widget_ip", 353);
    labelIP_warning = addWarning(page, "labelIP_warning", QRect(270, 412, 491, 32));

    label_Port_point = new WarningLabel(page);
    label_Port_point->setObjectName(QStringLiteral("label_Port_point"));
    label_Port_point->setGeometry(40, 449, 220, 58);
    widget_mask = addEntry(page, "widget_mask", 449);
    labelNetmask_warning = addWarning(page, "labelNetmask_warning", QRect(274, 512, 487, 32));

    label_4 = new QLabel(page);
    label_4->setObjectName(QStringLiteral("label_4"));
    label_4->setGeometry(40, 545, 220, 58);
    widget_gw = addEntry(page, "widget_gw", 545);

    // The name-server choice has its own button group, so it does not disturb the automatic or
    // manual choice above. saveChoice does not read this block.
    widget_dnsType = new QWidget(page);
    widget_dnsType->setObjectName(QStringLiteral("widget_dnsType"));
    widget_dnsType->setGeometry(35, 649, 730, 48);
    auto* dnsRow = new QHBoxLayout(widget_dnsType);
    dnsRow->setContentsMargins(0, 0, 0, 0);
    radioButton_AutoDNS = new QRadioButton(widget_dnsType);
    radioButton_AutoDNS->setObjectName(QStringLiteral("radioButton_AutoDNS"));
    dnsRow->addWidget(radioButton_AutoDNS);
    radioButton_UseDNS = new QRadioButton(widget_dnsType);
    radioButton_UseDNS->setObjectName(QStringLiteral("radioButton_UseDNS"));
    dnsRow->addWidget(radioButton_UseDNS);
    buttonGroup_dns = new QButtonGroup(page);
    buttonGroup_dns->setObjectName(QStringLiteral("buttonGroup_dns"));
    buttonGroup_dns->addButton(radioButton_AutoDNS);
    buttonGroup_dns->addButton(radioButton_UseDNS);
    radioButton_AutoDNS->setChecked(true);
    label_dns1 = new QLabel(page);
    label_dns1->setObjectName(QStringLiteral("label_dns1"));
    label_dns1->setGeometry(40, 721, 220, 58);
    widget_dns1 = addEntry(page, "widget_dns1", 721);
    label_dns2 = new QLabel(page);
    label_dns2->setObjectName(QStringLiteral("label_dns2"));
    label_dns2->setGeometry(40, 817, 220, 58);
    widget_dns2 = addEntry(page, "widget_dns2", 817);

    pushButton_back = new IconButton(page);
    pushButton_back->setObjectName(QStringLiteral("pushButton_back"));
    pushButton_back->setGeometry(32, 940, 224, 64);
    pushButton_detail = new IconButton(page);
    pushButton_detail->setObjectName(QStringLiteral("pushButton_detail"));
    pushButton_detail->setGeometry(288, 940, 224, 64);
    pushButton_OK = new IconButton(page);
    pushButton_OK->setObjectName(QStringLiteral("pushButton_OK"));
    pushButton_OK->setGeometry(544, 940, 224, 64);

    // Comes last, as it writes to the widgets and the combo items created above.
    retranslateUi();
}

// Puts the save caption on pushButton_OK whatever the method, so a call while the manual method is
// chosen needs setOkCaption(false) after it.
void Ui_WiredNetworkWidget::retranslateUi()
{
    label_8->setText(QCoreApplication::translate("WiredNetworkWidget", "网络设置"));
    label_type->setText(QCoreApplication::translate("WiredNetworkWidget", "网络方式"));
    comboBox_networkType->setItemText(0, QCoreApplication::translate("WiredNetworkWidget", "有线"));
    comboBox_networkType->setItemText(1, QCoreApplication::translate("WiredNetworkWidget", "无线"));
    label_5->setText(QCoreApplication::translate(
        "WiredNetworkWidget",
        "如果网络支持此设置，则可以获取自动指派的IP设置，否则，您需要从网络系统管理员处获得适当的IP地址"));
    radioButton_AutoIP->setText(QCoreApplication::translate("WiredNetworkWidget", "自动"));
    radioButton_UseIP->setText(QCoreApplication::translate("WiredNetworkWidget", "手动"));
    label_IP_point->setText(QCoreApplication::translate("WiredNetworkWidget", "IP地址"));
    labelIP_warning->setText(QCoreApplication::translate("WiredNetworkWidget", "请输入IP地址"));
    label_Port_point->setText(QCoreApplication::translate("WiredNetworkWidget", "子网掩码"));
    labelNetmask_warning->setText(QCoreApplication::translate("WiredNetworkWidget", "请输入子网掩码"));
    label_4->setText(QCoreApplication::translate("WiredNetworkWidget", "默认网关"));
    radioButton_AutoDNS->setText(QCoreApplication::translate("WiredNetworkWidget", "自动获得DNS服务器地址"));
    radioButton_UseDNS->setText(QCoreApplication::translate("WiredNetworkWidget", "使用下面的DNS服务器地址"));
    label_dns1->setText(QCoreApplication::translate("WiredNetworkWidget", "首选DNS服务器"));
    label_dns2->setText(QCoreApplication::translate("WiredNetworkWidget", "备用DNS服务器"));
    pushButton_back->setText(QCoreApplication::translate("WiredNetworkWidget", "返回"));
    pushButton_detail->setText(QCoreApplication::translate("WiredNetworkWidget", "详细信息"));
    pushButton_OK->setText(QCoreApplication::translate("WiredNetworkWidget", "保存"));
}

// The order matters: setupUi makes the named widgets, connectSlotsByName binds the handlers, and
// initFace then sets the combo with its signals blocked. The radio buttons stay at automatic here
// even when the manual method is stored; the first showEvent switches them and so runs the manual
// handler.
WiredNetworkWidget::WiredNetworkWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_WiredNetworkWidget)
{
    ui->setupUi(this);
    QMetaObject::connectSlotsByName(this);
    initFace();
    initRadioButtonStyle();
    initComboBoxStyle();
    hideDNSMessage();
    initKbEvent();
    initNetworkAndRadioButton();
    updateLayoutDirection();
    // A child of this page's parent, not of the page, so that it can cover more than the page. It
    // does not vanish with the page by itself; hideEvent sees to that.
    m_detailDialog = new WiredNetworkDetailDialog(parentWidget());
    m_detailDialog->hide();
    connect(WiredNetCard::getInstance(), &WiredNetCard::sigDhcpEnd, this, &WiredNetworkWidget::slotDhcpEnd);
    connect(ui->widget_ip, &IpWidget::sigIpChange, this, &WiredNetworkWidget::slotIpChange);
    connect(ui->widget_mask, &IpWidget::sigIpChange, this, &WiredNetworkWidget::slotMaskChange);
}

// Frees only the struct of pointers; the widgets belong to the page's object tree and Qt deletes
// them.
WiredNetworkWidget::~WiredNetworkWidget()
{
    delete ui;
}

void WiredNetworkWidget::initFace()
{
    ui->pushButton_back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"),
                                       QCoreApplication::translate("QObject", "返回"));
    ui->pushButton_detail->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_details_normal.png"),
                                         QStringLiteral(":/Icon/Common/Button/pushButton_details_click.png"),
                                         QStringLiteral(":/Icon/Common/Button/pushButton_details_grey.png"),
                                         QCoreApplication::translate("QObject", "详细信息"));
    ui->pushButton_OK->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_OK_normal.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_OK_click.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_OK_grey.png"),
                                     QCoreApplication::translate("QObject", "保存"));
    // Without focus of its own the button leaves the focus in the field being typed in, which
    // on_pushButton_OK_clicked then finds through focusWidget().
    ui->pushButton_OK->setFocusPolicy(Qt::NoFocus);
    // Only the operator's choice switches networks: showing the stored
    // type while the page is built takes no card down.
    const int type = Config::readIniPara(QStringLiteral("Network"), QStringLiteral("NetworkPage"), 1, ini());
    // The handler is already connected here, and index 1 would run it. The blocker lives to the
    // end of the function and so covers the call below. A missing entry reads as 1, wireless;
    // showEvent later puts the combo back to 0.
    const QSignalBlocker blocker(ui->comboBox_networkType);
    ui->comboBox_networkType->setCurrentIndex(type == 1 ? 1 : 0);
}

// Sets only the state of the entries; the radio buttons wait for showEvent.
void WiredNetworkWidget::initNetworkAndRadioButton()
{
    setIpWidgetEnable(storedMethod() != 0);
}

// The name-server captions and entries sit directly on the page, not in widget_dnsType, so hiding
// that container does not cover them.
void WiredNetworkWidget::hideDNSMessage()
{
    ui->widget_dnsType->hide();
    ui->radioButton_AutoDNS->hide();
    ui->radioButton_UseDNS->hide();
    ui->label_dns1->hide();
    ui->widget_dns1->hide();
    ui->label_dns2->hide();
    ui->widget_dns2->hide();
}

void WiredNetworkWidget::clearIpText()
{
    ui->widget_ip->clear();
    ui->widget_mask->clear();
    ui->widget_gw->clear();
}

// The gateway's caption gets no showWarning call: saveChoice insists on an address and a mask,
// while the gateway may stay empty.
void WiredNetworkWidget::setIpWidgetEnable(bool enable)
{
    ui->label_IP_point->showWarning(enable);
    ui->label_Port_point->showWarning(enable);
    ui->widget_ip->setEnabled(enable);
    ui->widget_mask->setEnabled(enable);
    ui->widget_gw->setEnabled(enable);
}

// With the automatic method DHCP is started by choosing it, so OK only has to save. With the
// manual method OK also applies the typed address to the card, hence the connect caption.
void WiredNetworkWidget::setOkCaption(bool automatic)
{
    ui->pushButton_OK->setText(automatic ? QCoreApplication::translate("QObject", "保存")
                                         : QCoreApplication::translate("QObject", "连接"));
}

// Brings the page back to the stored method and the card's present address each time it appears,
// so a choice left unsaved on the last visit is not shown again. The base class gets the event
// last, when the fields are set.
void WiredNetworkWidget::showEvent(QShowEvent* event)
{
    clearIpText();
    ui->labelIP_warning->hide();
    ui->labelNetmask_warning->hide();

    // Checking a button that was not checked runs its handler, as a tap does.
    if (storedMethod() == 0) {
        setOkCaption(true);
        ui->radioButton_AutoIP->setChecked(true);
        // Showing details needs an address. This state lasts until showNetInfo sets the button by
        // what the card reports; after startDhcp below, that is when slotDhcpEnd comes with
        // success.
        ui->pushButton_detail->setEnabled(false);
    } else {
        setOkCaption(false);
        ui->radioButton_UseIP->setChecked(true);
        ui->pushButton_detail->setEnabled(true);
    }

    // The combo still stands at 1 after the operator left for the wireless page. Back at 0,
    // picking wireless is a change again and emits the signal; the handler itself does nothing but
    // log for 0.
    if (ui->comboBox_networkType->currentIndex() != 0)
        ui->comboBox_networkType->setCurrentIndex(0);

    WiredNetCard* card = WiredNetCard::getInstance();
    // The card is down, for one, after the wireless choice in the combo's handler. It has to be up
    // before DHCP can run or its address can be read.
    if (!card->getWiredStatus()) {
        card->setWiredStatus(true);
        if (ui->radioButton_AutoIP->isChecked()) {
            clearIpText();
            card->startDhcp(); // the address shows when DHCP ends
        } else {
            showNetInfo();
        }
    } else {
        showNetInfo();
    }

    // Where WifiEnable is false the combo is locked on wired; a missing entry leaves it usable.
    ui->comboBox_networkType->setEnabled(
        Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("WifiEnable"), true, ini()));
    BaseWidget::showEvent(event);
}

void WiredNetworkWidget::hideEvent(QHideEvent* event)
{
    // Also ends its modal run.
    m_detailDialog->hide();
    BaseWidget::hideEvent(event);
}

void WiredNetworkWidget::changeEvent(QEvent* event)
{
    BaseWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        updateLayoutDirection();
}

// The warning lines start under the start of their entry (the entries stay
// left to right), the captions follow the language.
void WiredNetworkWidget::updateLayoutDirection()
{
    // Qt mirrors AlignLeft and AlignRight in a right-to-left widget. AlignAbsolute stops that, so
    // the side chosen here is the side on screen and is not turned round twice.
    const Qt::Alignment side = LayoutDirectionHelper::IsRightToLeft() ? Qt::AlignRight : Qt::AlignLeft;
    for (QLabel* warning : {ui->labelIP_warning, ui->labelNetmask_warning})
        warning->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | side);
    for (WarningLabel* caption : {ui->label_IP_point, ui->label_Port_point}) {
        caption->setLayoutDirection(QApplication::layoutDirection());
        caption->refreshLayout();
    }
}

// Clears first, so that a card without a valid address leaves empty fields instead of old ones.
// The address alone decides: when it is valid, mask and gateway are shown as reported and the
// details button opens.
void WiredNetworkWidget::showNetInfo()
{
    clearIpText();
    QString ip, mask, gw, mac;
    WiredNetCard::getInstance()->getWiredInfo(ip, mask, gw, mac);
    logLine(QStringLiteral("ip:%1").arg(ip));
    logLine(QStringLiteral("mask:%1").arg(mask));
    logLine(QStringLiteral("gw:%1").arg(gw));
    if (NetWorkInterface::isIPValid(ip)) {
        ui->widget_ip->setIp(ip);
        ui->widget_mask->setIp(mask);
        ui->widget_gw->setIp(gw);
        ui->pushButton_detail->setEnabled(true);
    } else {
        ui->pushButton_detail->setEnabled(false);
    }
}

void WiredNetworkWidget::showManuIpInfo()
{
    const QString ip = Config::readIniPara(kEthernet, QStringLiteral("ip"), QString(), ini());
    const QString mask = Config::readIniPara(kEthernet, QStringLiteral("mask"), QString(), ini());
    const QString gw = Config::readIniPara(kEthernet, QStringLiteral("gw"), QString(), ini());
    // The controller checks the values before it touches the card, so a
    // manual choice without a stored address keeps the working one.
    WiredNetCard::getInstance()->setWiredInfo(ip, mask, gw);
    // Shows what the card reports, not the values just read from the file, so after a refusal the
    // entries hold the address still in use.
    showNetInfo();
}

bool WiredNetworkWidget::saveIpToIni(QString ip, QString mask, QString gw)
{
    // With the manual method, in one write: the next start applies them
    // together, so a new address never meets the old mask.
    return Config::writeIniPara(kEthernet,
                                {kMethodKey, QStringLiteral("ip"), QStringLiteral("mask"), QStringLiteral("gw")},
                                {1, ip, mask, gw}, ini());
}

// Choosing wireless takes the wired card down, stores 1 as the kind of network and asks for the
// page change last, when the work here is done. Index 0 needs nothing, since showEvent brings the
// card up.
void WiredNetworkWidget::on_comboBox_networkType_currentIndexChanged(int index)
{
    LOG_INFO("main", QStringLiteral("switch network:%1").arg(index));
    if (index != 1)
        return;
    WiredNetCard::getInstance()->setWiredStatus(false);
    // A lost write leaves the stored kind of network (the menu's, the
    // status band's, the next start's) as it was.
    (void)Config::writeIniPara(QStringLiteral("Network"), {QStringLiteral("NetworkPage")}, {1}, ini());
    emit sigSwithPage(WirelessNetworkPage, QVariant());
}

// In an exclusive pair one tap toggles both buttons, so this also runs when automatic is left;
// only the checked side acts. The entries stay empty until slotDhcpEnd fills them.
void WiredNetworkWidget::on_radioButton_AutoIP_toggled(bool checked)
{
    LOG_INFO("main", QStringLiteral("wirenet auto status:%1").arg(checked ? 1 : 0));
    if (!checked)
        return;
    setOkCaption(true);
    ui->labelIP_warning->hide();
    ui->labelNetmask_warning->hide();
    // Until this run ends: a static address would be refused meanwhile.
    ui->radioButton_UseIP->setEnabled(false);
    setIpWidgetEnable(false);
    WiredNetCard::getInstance()->startDhcp();
    clearIpText();
}

// Puts the stored address on the card at once, before OK is pressed. OK later applies whatever the
// entries hold by then.
void WiredNetworkWidget::on_radioButton_UseIP_toggled(bool checked)
{
    LOG_INFO("main", QStringLiteral("wirenet muna status:%1").arg(checked ? 1 : 0));
    if (!checked)
        return;
    setOkCaption(false);
    ui->labelIP_warning->hide();
    ui->labelNetmask_warning->hide();
    setIpWidgetEnable(true);
    showManuIpInfo();
}

// The manual button opens again after a failed run too, or the operator would be stuck on
// automatic. The entries are filled only while automatic is still chosen, so a late end does not
// overwrite a manual address.
void WiredNetworkWidget::slotDhcpEnd(bool ok)
{
    LOG_INFO("main", QStringLiteral("slotDhcpEnd"));
    ui->radioButton_UseIP->setEnabled(true);
    if (ui->radioButton_AutoIP->isChecked() && ok)
        showNetInfo();
}

// Only takes the warning away, as soon as the address becomes valid; warnings are raised by
// saveChoice, not during typing.
void WiredNetworkWidget::slotIpChange(QString ip)
{
    if (NetWorkInterface::isIPValid(ip))
        ui->labelIP_warning->hide();
}

void WiredNetworkWidget::slotMaskChange(QString mask)
{
    if (NetWorkInterface::isIPValid(mask))
        ui->labelNetmask_warning->hide();
}

// Ends in one of three ways: a success text, a failure text with *ok false, or an empty text when
// the operator declined or a warning line already tells what is missing.
QString WiredNetworkWidget::saveChoice(bool* ok)
{
    *ok = true;
    const QString file = ini();
    if (ui->radioButton_AutoIP->isChecked()) {
        // The question comes up only when no valid address is shown; declining it leaves the
        // stored method alone.
        if (!NetWorkInterface::isIPValid(ui->widget_ip->getIp())
            && !DialogSingleton::getInstance()->showInfoDlg(
                QCoreApplication::translate("QObject", "未获取到IP地址，是否保存"),
                QCoreApplication::translate("QObject", "确定"), QCoreApplication::translate("QObject", "取消")))
            return QString();
        // Writes the method alone. The stored manual address stays in the file, where
        // showManuIpInfo finds it when manual is chosen again.
        if (!Config::writeIniPara(kEthernet, {kMethodKey}, {0}, file)) {
            *ok = false;
            return QCoreApplication::translate("QObject", "保存失败");
        }
        return QCoreApplication::translate("QObject", "保存成功");
    }

    const QString ip = entryText(ui->widget_ip);
    const QString mask = entryText(ui->widget_mask);
    const QString gw = entryText(ui->widget_gw);
    LOG_INFO("main", QStringLiteral("ip:") + ip);
    LOG_INFO("main", QStringLiteral("mask:") + mask);
    LOG_INFO("main", QStringLiteral("gw:") + gw);
    const bool ipOk = NetWorkInterface::isIPValid(ip);
    const bool maskOk = NetWorkInterface::isIPValid(mask);
    // Both lines are set before the return, so two bad fields are marked in one go.
    ui->labelIP_warning->setVisible(!ipOk);
    ui->labelNetmask_warning->setVisible(!maskOk);
    if (!ipOk || !maskOk)
        return QString();
    // The card comes before the file: an address the controller refuses is never stored for the
    // next start. If the write below fails, the card already has the new address while the file
    // keeps the old.
    if (!WiredNetCard::getInstance()->setWiredInfo(ip, mask, gw)) {
        *ok = false;
        return QCoreApplication::translate("QObject", "网络参数设置失败");
    }
    if (!saveIpToIni(ip, mask, gw)) {
        *ok = false;
        return QCoreApplication::translate("QObject", "保存失败");
    }
    return QCoreApplication::translate("QObject", "保存成功");
}

void WiredNetworkWidget::on_pushButton_OK_clicked()
{
    // The field being typed in gets its focus and selection back after the
    // message box.
    QPointer<QLineEdit> edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // Read before saveChoice, as its dialogs can take the focus. The QPointer turns null if the
    // field is deleted meanwhile, and the check further down then skips it.
    const int cursor = edit ? edit->cursorPosition() : -1;
    const int selStart = edit ? edit->selectionStart() : -1;
    const int selLength = edit ? edit->selectedText().length() : 0;
    // Off until the end of the handler, so a second tap during a dialog does not start another
    // save.
    ui->pushButton_OK->setEnabled(false);

    bool ok = true;
    const QString message = saveChoice(&ok);
    if (!message.isEmpty()) {
        GlobalKeyboard::GetInstance()->hidekb();
        DialogSingleton::getInstance()->showOkDlg(message, ok ? BaseDialog::OkType : BaseDialog::WarningType, true,
                                                  true);
    }

    // A field that kept its focus is left untouched. If it is gone, disabled or hidden, the
    // entries just drop their input focus.
    if (edit && edit->isEnabled() && edit->isVisible()) {
        if (!edit->hasFocus()) {
            ui->widget_ip->ClearInputFocus();
            ui->widget_mask->ClearInputFocus();
            ui->widget_gw->ClearInputFocus();
            edit->setFocus(Qt::OtherFocusReason);
            // A selection from 0 of length 3 is set again as it was. With nothing selected,
            // selStart is -1, so the cursor returns to its old position, after deselect clears
            // whatever gaining the focus may have selected.
            if (selStart >= 0 && selLength > 0) {
                edit->setSelection(selStart, selLength);
            } else if (cursor >= 0) {
                edit->deselect();
                edit->setCursorPosition(cursor);
            }
        }
    } else {
        ui->widget_ip->ClearInputFocus();
        ui->widget_mask->ClearInputFocus();
        ui->widget_gw->ClearInputFocus();
    }
    ui->pushButton_OK->setEnabled(true);
}

// The DHCP row follows the radio button now checked, which may not be saved yet; the other four
// rows come fresh from the card.
void WiredNetworkWidget::on_pushButton_detail_clicked()
{
    QString ip, mask, gw, mac;
    WiredNetCard::getInstance()->getWiredInfo(ip, mask, gw, mac);
    const QString dhcp = ui->radioButton_AutoIP->isChecked() ? QCoreApplication::translate("QObject", "是")
                                                             : QCoreApplication::translate("QObject", "否");
    // The order is that of the table rows, not of getWiredInfo, and all five are needed, as a
    // shorter list changes nothing. exec() returns on OK or when hideEvent hides the dialog.
    m_detailDialog->setTableMessage({dhcp, mac, ip, mask, gw});
    m_detailDialog->exec();
}

// Stores nothing; the next showEvent goes back to the stored method.
void WiredNetworkWidget::on_pushButton_back_clicked()
{
    emit sigSwithPage(SettingPage, QVariant());
}
