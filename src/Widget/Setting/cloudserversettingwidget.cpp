/*
 * Lets the operator choose between the cloud server and a test server, watch the 4G signal and
 * ping over three kinds of connection. The constructor builds the form, reads the stored server,
 * creates the working folders and starts a one-shot timer that later hands the address to the
 * cloud library. Each show loads the settings again and starts the signal polling, which hiding
 * stops. A ping locks the page until the ping thread reports its end. Saving writes the choice to
 * the settings file; the library keeps the server read at start, so the operator is asked to
 * restart.
 */
#include "Widget/Setting/cloudserversettingwidget.h"

#include <HttpCommonLib.h>
#include "Cloud/cloudsingleton.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "SingletonThreads/Ping/pingthread.h"
#include "Util/Language/layoutdirectionhelper.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/ipwidget.h"
#include "log/Log.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QRadioButton>
#include <QRegExp>
#include <QRegExpValidator>
#include <QShowEvent>
#include <QTimer>

namespace {

const QString kCloud = QStringLiteral("CloudService");
// Shared by setupUi and resetPingStatusDisplay, so the status label returns to the place where it
// was built.
const QRect kPingStatusRect(380, 383, 150, 56);
const QString kPassedStyle =
    QStringLiteral("font-size: 24px;font-weight: 400;color: #24B230;line-height: 33px;");
const QString kFailedStyle =
    QStringLiteral("font-size: 24px;font-weight: 400;color: #BE3731;line-height: 33px;");

QString ini() { return AppPaths::settingsFile(); }

// Keeps a technical caption left-to-right inside right-to-left text.
QString keepTechnicalTextLeftToRight(const QString& text)
{
    // U+202A opens a left-to-right run and U+202C closes it. Without the pair, the brackets in a
    // caption such as Ping(4G) could land on the wrong side in a right-to-left interface. The two
    // marks must stay balanced.
    return QChar(0x202A) + text + QChar(0x202C);
}

// The page owns the label. The object name is set here so that no label is left without one.
QLabel* newLabel(QWidget* page, const char* name, const QRect& rect)
{
    auto* label = new QLabel(page);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(rect);
    return label;
}

} // namespace

// Builds the form with fixed positions, except for the ping buttons, which sit in a layout so that
// one of them can be hidden without leaving a gap.
void Ui_CloudServerSettingWidget::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("CloudServerSettingWidget"));
    page->resize(800, 1064);
    page->setStyleSheet(QStringLiteral("QLabel {\nfont-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;\n"
                                       "background-color: transparent;\n}"));

    label_title = newLabel(page, "label_title", QRect(40, 32, 721, 50));
    label_title->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    label_title->setAlignment(Qt::AlignCenter);

    radioButton_enableCloudServer = new QRadioButton(page);
    radioButton_enableCloudServer->setObjectName(QStringLiteral("radioButton_enableCloudServer"));
    radioButton_enableCloudServer->setGeometry(60, 180, 300, 56);
    radioButton_enableTestCloudServer = new QRadioButton(page);
    radioButton_enableTestCloudServer->setObjectName(QStringLiteral("radioButton_enableTestCloudServer"));
    radioButton_enableTestCloudServer->setGeometry(380, 180, 380, 56);
    // Exclusive, so checking one server unchecks the other and both radio buttons send toggled.
    buttonGroup = new QButtonGroup(page);
    buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    buttonGroup->setExclusive(true);
    buttonGroup->addButton(radioButton_enableCloudServer);
    buttonGroup->addButton(radioButton_enableTestCloudServer);
    // Done before the slots are connected, so this first choice does not run the toggled handler.
    radioButton_enableCloudServer->setChecked(true);

    label_signal = newLabel(page, "label_signal", QRect(60, 293, 300, 56));
    label_signalValue = newLabel(page, "label_signalValue", QRect(380, 293, 56, 56));

    label_ping = newLabel(page, "label_ping", QRect(60, 383, 300, 56));
    label_pingStatus = newLabel(page, "label_pingStatus", kPingStatusRect);
    label_pingStatus->setFrameShape(QFrame::Box);

    label_ipAddr = newLabel(page, "label_ipAddr", QRect(60, 474, 200, 58));
    widget_ip = new IpWidget(page);
    widget_ip->setObjectName(QStringLiteral("widget_ip"));
    widget_ip->setGeometry(267, 474, 463, 58);

    label_port = newLabel(page, "label_port", QRect(60, 567, 200, 56));
    lineEdit_port = new QLineEdit(page);
    lineEdit_port->setObjectName(QStringLiteral("lineEdit_port"));
    lineEdit_port->setGeometry(267, 567, 142, 56);
    lineEdit_port->setStyleSheet(QStringLiteral("border: 1px solid #CCCCCC;border-radius: 10px;background: #F5F5F5;"));

    widget_pingButtons = new QWidget(page);
    widget_pingButtons->setObjectName(QStringLiteral("widget_pingButtons"));
    widget_pingButtons->setGeometry(0, 800, 800, 110);
    horizontalLayout_ping = new QHBoxLayout(widget_pingButtons);
    horizontalLayout_ping->setObjectName(QStringLiteral("horizontalLayout_ping"));
    // The margins and spacing fit three buttons exactly: 800 - 2 * 32 leaves 736, which is 3 * 224
    // plus 2 * 32. In height, 110 - 2 * 23 leaves the 64 of a button.
    horizontalLayout_ping->setContentsMargins(32, 23, 32, 23);
    horizontalLayout_ping->setSpacing(32);
    // Walks over the addresses of the three members, so each new button is stored in the form
    // itself and the order in the list is the order on screen.
    for (IconButton** b : {&pushButton_Ping_4G, &pushButton_Ping_WiFi, &pushButton_Ping_Wired}) {
        *b = new IconButton(widget_pingButtons);
        (*b)->setFixedSize(224, 64);
        horizontalLayout_ping->addWidget(*b);
    }
    // The names are what connectSlotsByName uses to link the buttons to their click slots, so each
    // must match its slot.
    pushButton_Ping_4G->setObjectName(QStringLiteral("pushButton_Ping_4G"));
    pushButton_Ping_WiFi->setObjectName(QStringLiteral("pushButton_Ping_WiFi"));
    pushButton_Ping_Wired->setObjectName(QStringLiteral("pushButton_Ping_Wired"));

    pushButton_back = new IconButton(page);
    pushButton_back->setObjectName(QStringLiteral("pushButton_back"));
    pushButton_back->setGeometry(32, 940, 224, 64);
    pushButton_OK = new IconButton(page);
    pushButton_OK->setObjectName(QStringLiteral("pushButton_OK"));
    pushButton_OK->setGeometry(544, 940, 224, 64);

    retranslateUi();
}

// Covers the labels and radio buttons. The icon buttons get their captions in initFace, together
// with their pictures.
void Ui_CloudServerSettingWidget::retranslateUi()
{
    label_title->setText(QCoreApplication::translate("CloudServerSettingWidget", "云服务测试"));
    radioButton_enableCloudServer->setText(QCoreApplication::translate("CloudServerSettingWidget", "启用云服务器"));
    radioButton_enableTestCloudServer->setText(
        QCoreApplication::translate("CloudServerSettingWidget", "启用测试服务器"));
    label_signal->setText(QCoreApplication::translate("CloudServerSettingWidget", "信号强度"));
    label_ping->setText(QCoreApplication::translate("CloudServerSettingWidget", "Ping状态"));
    label_ipAddr->setText(QCoreApplication::translate("CloudServerSettingWidget", "IP地址"));
    label_port->setText(QCoreApplication::translate("CloudServerSettingWidget", "端口"));
}

CloudServerSettingWidget::CloudServerSettingWidget(QWidget* parent)
    : BaseWidget(parent), ui(new Ui_CloudServerSettingWidget)
{
    ui->setupUi(this);
    // Needs the object names from setupUi. From here on, changes to the radio buttons and the port
    // field reach their slots.
    QMetaObject::connectSlotsByName(this);
    initKbEvent();
    initRadioButtonStyle();
    initFace();
    // Comes after initFace, which creates the movie that the ping slots use, so the movie exists
    // before the ping signal is connected.
    initCloudServer();
}

// Frees the struct of pointers only; the widgets, timers, movie and validator are children of the
// page and go with it.
CloudServerSettingWidget::~CloudServerSettingWidget() { delete ui; }

void CloudServerSettingWidget::initFace()
{
    // Lets only digits be typed. The upper limit is kept by the textChanged slot and the full
    // range is checked on saving.
    ui->lineEdit_port->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$")), this));
    ui->label_signalValue->setAlignment(Qt::AlignCenter);
    // Shows the picture for no signal until the first reading comes in.
    ui->label_signalValue->setPixmap(QPixmap(signalPicture(0)));
    resetPingStatusDisplay();
    ui->pushButton_back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"),
                                       QCoreApplication::translate("QObject", "返回"));
    ui->pushButton_OK->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_OK_normal.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_OK_click.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_OK_grey.png"),
                                     QCoreApplication::translate("QObject", "保存"));
    const QString normal = QStringLiteral(":/Icon/Setting/Network/pushButton_ping_normal.png");
    const QString click = QStringLiteral(":/Icon/Setting/Network/pushButton_ping_click.png");
    const QString grey = QStringLiteral(":/Icon/Setting/Network/pushButton_ping_grey.png");
    ui->pushButton_Ping_4G->setIconAndQss(normal, click, grey, keepTechnicalTextLeftToRight(
                                              QCoreApplication::translate("QObject", "Ping(4G)")));
    ui->pushButton_Ping_WiFi->setIconAndQss(normal, click, grey, keepTechnicalTextLeftToRight(
                                                QCoreApplication::translate("QObject", "Ping(Wi-Fi)")));
    ui->pushButton_Ping_Wired->setIconAndQss(normal, click, grey, keepTechnicalTextLeftToRight(
                                                 QCoreApplication::translate("QObject", "Ping(Ｗired)")));
    // One movie serves all pings: startPing starts it and slotPingEnd stops it.
    m_movie = new QMovie(QStringLiteral(":/Icon/Boot/loading.gif"), QByteArray(), this);
}

void CloudServerSettingWidget::initCloudServer()
{
    initCloudIniParam();
    // Remembers the server type found at start. m_serverType is read again on each show and may
    // have changed by the time slotInit4GLib runs.
    m_libServerType = m_serverType;
    initCloudDir();
    // Queued, so the slot runs from the event loop of the page's own thread, where widgets may be
    // touched, whichever thread sends the signal.
    connect(PingThread::getInstance(), &PingThread::sigPingEnd, this, &CloudServerSettingWidget::slotPingEnd,
            Qt::QueuedConnection);
    // Only set up here; showEvent starts it and hideEvent stops it, so the signal is polled every
    // five seconds while the page is shown.
    m_signalTimer = new QTimer(this);
    m_signalTimer->setInterval(5000);
    connect(m_signalTimer, &QTimer::timeout, this, &CloudServerSettingWidget::signalOnTimeOut);
    m_initLibTimer = new QTimer(this);
    m_initLibTimer->setObjectName(QStringLiteral("initLibTimer"));
    m_initLibTimer->setSingleShot(true);
    m_initLibTimer->setInterval(10000);
    connect(m_initLibTimer, &QTimer::timeout, this, &CloudServerSettingWidget::slotInit4GLib);
    // Started at construction, so the library gets its address ten seconds later even if the page
    // is never opened.
    m_initLibTimer->start();
}

// Reads the server type and the address that belongs to it. Type 2 is the test server, with IP and
// port under separate keys; another type takes the cloud address from the AreaConfig section as
// one text. If that text is malformed, the cloud address members keep their former values.
void CloudServerSettingWidget::initCloudIniParam()
{
    m_serverType = Config::readIniPara(kCloud, QStringLiteral("ServiceType"), 1, ini());
    const QString logLine = QStringLiteral("serverType:%1;serverIp:%2;serverPort:%3");
    if (m_serverType == 2) {
        m_testIp = Config::readIniPara(kCloud, QStringLiteral("TestServiceIp"), QString(), ini());
        m_testPort = Config::readIniPara(kCloud, QStringLiteral("TestServicePort"), QString(), ini());
        // The type is filled in first, then IP and port in a single step, so a percent sign inside
        // the IP cannot be taken for a placeholder.
        LOG_INFO("cloud", logLine.arg(m_serverType).arg(m_testIp, m_testPort));
        return;
    }
    const QString info = Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("ServerAddr"), QString(), ini());
    LOG_INFO("cloud", QStringLiteral("info:") + info);
    if (!info.contains(QLatin1Char(':'))) {
        LOG_INFO("cloud", QStringLiteral("info not contains :"));
        return;
    }
    const QStringList parts = info.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    // Exactly one colon is accepted: "host:5001" splits into host and 5001, while "a:b:c" gives
    // three parts and is refused.
    if (parts.size() != 2) {
        LOG_INFO("cloud", QStringLiteral("infoList.size() != 2"));
        return;
    }
    m_cloudIp = parts.at(0);
    m_cloudPort = parts.at(1);
    LOG_INFO("cloud", logLine.arg(m_serverType).arg(m_cloudIp, m_cloudPort));
}

void CloudServerSettingWidget::initCloudDir()
{
    struct Folder
    {
        QString path;
        // The line logged when the folder is not there.
        const char* missing;
    };
    const QList<Folder> folders{
        {AppPaths::appPath(QStringLiteral("CloudUpgrade/")), "cloud upgrade dir not exist"},
        {AppPaths::appPath(QStringLiteral("CloudQRCode/")), "cloud qrcode dir not exist"},
        {AppPaths::appPath(QStringLiteral("CloudLog/")), "cloud log dir not exist"},
        {AppPaths::appPath(QStringLiteral("LogTemp/")), "cloud log temp dir not exist"},
        {AppPaths::appPath(QStringLiteral("config")), "cloud config dir not exist"},
    };
    for (const Folder& f : folders) {
        if (QDir(f.path).exists())
            continue;
        LOG_INFO("cloud", QString::fromLatin1(f.missing));
        // mkdir creates the last level only, so the parent folder must already exist.
        QDir().mkdir(f.path);
    }
    const QString quectel = AppPaths::sysPath(QStringLiteral("/opt/quectel"));
    if (!QDir(quectel).exists()) {
        LOG_INFO("cloud", QStringLiteral("cloud quectel dir not exist"));
        // The folder is made before the link. Since the target is then a directory, ln puts the
        // link inside it under the program's own name. The link is made only along with the
        // folder; an existing folder is left as it is.
        QDir().mkdir(quectel);
        // The 4G connection manager is looked for there.
        Config::runCmdInThread({{QStringLiteral("ln"), QStringLiteral("-s"), QStringLiteral("--"),
                                 AppPaths::sysPath(QStringLiteral("/usr/bin/quectel-CM")), quectel}},
                               3000);
    }
}

// Goes by the type remembered at start. If the operator saves the test server and reopens the page
// within the first ten seconds, m_serverType becomes 2, but the library still gets the cloud
// address it was started with.
void CloudServerSettingWidget::slotInit4GLib()
{
    if (m_libServerType == 2)
        CloudSingleton::getInstance()->initYum(2, m_testIp, m_testPort);
    else
        CloudSingleton::getInstance()->initYum(2, m_cloudIp, m_cloudPort);
}

// The address and port rows matter only for the test server; the cloud address is not edited on
// this page.
void CloudServerSettingWidget::showAddressRows(bool show)
{
    ui->label_ipAddr->setVisible(show);
    ui->widget_ip->setVisible(show);
    ui->label_port->setVisible(show);
    ui->lineEdit_port->setVisible(show);
}

void CloudServerSettingWidget::initCloudWidget()
{
    // Reading again throws away choices that were made earlier but not saved.
    initCloudIniParam();
    if (m_serverType == 2)
        ui->radioButton_enableTestCloudServer->setChecked(true);
    else
        ui->radioButton_enableCloudServer->setChecked(true);
    // Filling the port field fires its textChanged slot when the text differs, which marks the
    // page as modified; showEvent clears that mark afterwards.
    ui->widget_ip->setIp(m_testIp);
    ui->lineEdit_port->setText(m_testPort);
    // Called directly because setChecked on a button that is already checked sends no toggled
    // signal, and the rows would then keep their former state.
    showAddressRows(!ui->radioButton_enableCloudServer->isChecked());
}

void CloudServerSettingWidget::showEvent(QShowEvent* event)
{
    initCloudWidget();
    startRead4gSignal();
    m_signalTimer->start();
    // Must follow initCloudWidget, whose changes to the radio buttons and the port set the flag.
    // Set earlier, Back would ask about unsaved changes the operator never made.
    m_bIsModified = false;
    // Follows the same WifiEnable setting that the area configuration page shows, with true as the
    // fallback.
    ui->pushButton_Ping_WiFi->setVisible(
        Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("WifiEnable"), true, ini()));
    BaseWidget::showEvent(event);
}

void CloudServerSettingWidget::hideEvent(QHideEvent* event)
{
    // Undoes what showEvent started, so neither the timer nor the signal reading goes on behind a
    // hidden page.
    m_signalTimer->stop();
    stopRead4gSignal();
    BaseWidget::hideEvent(event);
}

// Turns a signal value into 0 to 5 bars: 1 to 4 gives one, 5 to 9 two, 10 to 15 three, 16 to 21
// four and 22 to 31 five. Values outside 1 to 31 count as no signal, so 99 gives 0. The tests run
// upward, so each needs only its upper limit: 12 fails at 9 and stops at 15 with three bars.
int CloudServerSettingWidget::signalBars(int value)
{
    if (value <= 0 || value > 31)
        return 0;
    if (value <= 4)
        return 1;
    if (value <= 9)
        return 2;
    if (value <= 15)
        return 3;
    if (value <= 21)
        return 4;
    return 5;
}

// The bar count is part of the resource name, so 3 loads the picture ending in signal_3. It must
// be a number signalBars can return.
QString CloudServerSettingWidget::signalPicture(int bars)
{
    return QStringLiteral(":/Icon/Setting/Network/cloudDownloadTest_signal_%1.png").arg(bars);
}

void CloudServerSettingWidget::signalOnTimeOut() { update4gStatus(); }

void CloudServerSettingWidget::update4gStatus()
{
    const int value = getSignalValue();
    LOG_INFO("cloud", QStringLiteral("signal_4g:%1").arg(value));
    ui->label_signalValue->setPixmap(QPixmap(signalPicture(signalBars(value))));
}

void CloudServerSettingWidget::on_radioButton_enableCloudServer_toggled(bool checked)
{
    // A change of server sends two signals, one from the button going off and one from the button
    // going on. Only the latter acts.
    if (!checked)
        return;
    m_bIsModified = true;
    // An earlier ping result is removed when the choice changes, so it is not read as belonging to
    // the new server.
    ui->label_pingStatus->clear();
    showAddressRows(false);
}

void CloudServerSettingWidget::on_radioButton_enableTestCloudServer_toggled(bool checked)
{
    if (!checked)
        return;
    m_bIsModified = true;
    ui->label_pingStatus->clear();
    showAddressRows(true);
}

// Keeps the port at 65535 or below while it is typed. The lower limit is left to the save, since
// the first digits of a valid port are always below it.
void CloudServerSettingWidget::on_lineEdit_port_textChanged(const QString& text)
{
    m_bIsModified = true;
    bool ok = false;
    // Read as 64 bits, so a number somewhat too large is still compared properly. Setting the
    // shortened text calls this slot again, and digits drop off until the rest fits: 655360
    // becomes 65536, then 6553. Empty text is left alone so the field can be cleared.
    const qlonglong port = text.toLongLong(&ok);
    // A digit too many (or a number too long to read) is taken back.
    if (!text.isEmpty() && (!ok || port > 65535))
        ui->lineEdit_port->setText(text.left(text.size() - 1));
}

// Brings the status label back to one size, place and alignment, before the movie is shown and
// again before the result text.
void CloudServerSettingWidget::resetPingStatusDisplay()
{
    QLabel* label = ui->label_pingStatus;
    label->setFixedSize(kPingStatusRect.size());
    LayoutDirectionHelper::SetGeometry(this, label, kPingStatusRect);
    // AlignLeading follows the layout direction: left in left-to-right text, right in
    // right-to-left text.
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    label->setScaledContents(false);
}

// Shared by the three ping buttons, which differ only in the type they pass. The result comes back
// later through slotPingEnd.
void CloudServerSettingWidget::startPing(int type)
{
    // Disables the whole page, Back and Save included, so no second ping can be started and the
    // choice cannot change while one is running.
    setEnabled(false);
    resetPingStatusDisplay();
    ui->label_pingStatus->setMovie(m_movie);
    m_movie->start();
    PingThread::getInstance()->startPing(static_cast<PingThread::PingType>(type));
}

void CloudServerSettingWidget::on_pushButton_Ping_4G_clicked() { startPing(PingThread::Ping4G); }

void CloudServerSettingWidget::on_pushButton_Ping_WiFi_clicked() { startPing(PingThread::PingWifi); }

void CloudServerSettingWidget::on_pushButton_Ping_Wired_clicked() { startPing(PingThread::PingWired); }

// Ends what startPing began: stops the movie, shows the result in green or red and unlocks the
// page.
void CloudServerSettingWidget::slotPingEnd(bool ok)
{
    LOG_INFO("cloud", QStringLiteral("slotPingEnd"));
    resetPingStatusDisplay();
    m_movie->stop();
    // Setting a text also takes the movie off the label.
    ui->label_pingStatus->setText(ok ? QCoreApplication::translate("QObject", "成功")
                                     : QCoreApplication::translate("QObject", "失败"));
    ui->label_pingStatus->setStyleSheet(ok ? kPassedStyle : kFailedStyle);
    setEnabled(true);
}

void CloudServerSettingWidget::on_pushButton_OK_clicked()
{
    DialogSingleton* dlg = DialogSingleton::getInstance();
    const bool bIsTest = ui->radioButton_enableTestCloudServer->isChecked();
    const int type = bIsTest ? 2 : 1;
    const QString ip = ui->widget_ip->getIp();
    const QString portText = ui->lineEdit_port->text();
    // Only the test server has an address to check. Both checks run before anything is shown, so
    // the operator sees both problems in one box.
    if (bIsTest) {
        QStringList messages;
        // Empty parts are dropped before counting, so an address with a blank field gives fewer
        // than four parts and is refused.
        if (ip.split(QLatin1Char('.'), Qt::SkipEmptyParts).size() != 4)
            messages << QCoreApplication::translate("QObject", "IP地址不合法");
        // Empty text reads as 0 and so falls below the lower limit. 5000 is refused, 5001
        // accepted.
        const int port = portText.toInt();
        if (port < 5001 || port > 65535)
            messages << QCoreApplication::translate("QObject", "端口超出5001~65535的范围");
        if (!messages.isEmpty()) {
            dlg->showOkDlg(messages.join(QLatin1Char('\n')), BaseDialog::WarningType, true, true);
            return;
        }
    }
    LOG_INFO("cloud", QStringLiteral("Save cloud type:%1 ip:%2 port:%3").arg(type).arg(ip, portText));
    // Choosing the cloud server keeps the stored test server for later.
    QStringList keys{QStringLiteral("ServiceType")};
    // keys and values are matched by position and must grow together.
    QList<QVariant> values{type};
    if (bIsTest) {
        keys << QStringLiteral("TestServiceIp") << QStringLiteral("TestServicePort");
        values << ip << portText;
    }
    // On failure the modified flag stays set, so Back still asks before leaving.
    if (!Config::writeIniPara(kCloud, keys, values, ini())) {
        LOG_INFO("cloud", QStringLiteral("Save cloud failed"));
        dlg->showOkDlg(QCoreApplication::translate("QObject", "保存失败"), BaseDialog::WarningType, true, true);
        return;
    }
    dlg->showOkDlg(QCoreApplication::translate("QObject", "保存成功，请重启仪器"), BaseDialog::OkType, true, true);
    // Cleared only after a successful write, so Back then leaves without asking.
    m_bIsModified = false;
}

void CloudServerSettingWidget::on_pushButton_back_clicked()
{
    // The question appears only if something was changed, and declining it keeps the page open.
    // Nothing needs undoing on leaving, because the next show loads the stored values again.
    if (m_bIsModified
        && !DialogSingleton::getInstance()->showInfoDlg(QCoreApplication::translate("QObject", "确认不保存？"),
                                                        QCoreApplication::translate("QObject", "确定"),
                                                        QCoreApplication::translate("QObject", "取消")))
        return;
    emit sigSwithPage(AdvancedMaintenancePage, QVariant());
}
