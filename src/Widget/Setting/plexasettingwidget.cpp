/*
 * Lays out the hub settings page and carries the connection values between its controls, the
 * settings file and the running link. The constructor builds the controls, wires the slots by
 * object name and then starts the link from the file. Each show loads the saved mode again, while
 * OK checks a manual address, writes the file and only then hands the values to the link. The two
 * radio handlers switch the address fields between typed entry and a disabled view of the hub in
 * use. Handlers can set bIsModified when code fills the fields, so showEvent clears it after
 * loading.
 */
#include "Widget/Setting/plexasettingwidget.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Plexa/Thread/plexathreadctrl.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/ipwidget.h"
#include "Widget/RedefineWidget/RedefWidget/warninglabel.h"
#include "log/Log.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegExp>
#include <QRegExpValidator>
#include <QSignalBlocker>

namespace {

// The group and key names are shared by the start-up, load and save code, so what OK writes is
// what the next show and the next start read.
const QString kGroup = QStringLiteral("Plexa");
const QString kAutoKey = QStringLiteral("bIsAuto");
const QString kIpKey = QStringLiteral("ServerIP");
const QString kPortKey = QStringLiteral("ServerPort");
const QString kInvalidKey = QStringLiteral("bIsUploadInvalid");

// One for the whole program: the link's reports are not handled twice at once.
bool s_connectBusy = false;

// The ports the hub listens on.
bool isHubPort(int port)
{
    // Both ends are exclusive: 5000 is refused, 5001 is the first port accepted and 65535 the
    // last, which matches the range printed beside the field.
    return port > 5000 && port < 65536;
}

} // namespace

// The object names are part of the wiring: connectSlotsByName pairs pushButton_OK with
// on_pushButton_OK_clicked, so renaming a control here without its slot leaves the control without
// effect.
void Ui_PlexaSettingWidget::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("PlexaSettingWidget"));
    page->resize(800, 1064);
    // This rule reaches all labels below the page; the title sets its own sheet further down,
    // which wins over the page's and makes it larger.
    page->setStyleSheet(QStringLiteral("QLabel {\nfont-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;\n"
                                       "background-color: transparent;\n}"));

    label = new QLabel(page);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(40, 32, 721, 50);
    label->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    label->setAlignment(Qt::AlignCenter);

    methodWidget = new QWidget(page);
    methodWidget->setObjectName(QStringLiteral("methodWidget"));
    methodWidget->setGeometry(40, 240, 721, 64);
    horizontalLayout = new QHBoxLayout(methodWidget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout->setSpacing(40);
    label_5 = new QLabel(methodWidget);
    label_5->setObjectName(QStringLiteral("label_5"));
    horizontalLayout->addWidget(label_5);
    // One parent: the two exclude each other.
    radioButton_Auto = new QRadioButton(methodWidget);
    radioButton_Auto->setObjectName(QStringLiteral("radioButton_Auto"));
    horizontalLayout->addWidget(radioButton_Auto);
    radioButton_Manual = new QRadioButton(methodWidget);
    radioButton_Manual->setObjectName(QStringLiteral("radioButton_Manual"));
    horizontalLayout->addWidget(radioButton_Manual);
    // The stretch takes the spare width, so the caption and the two choices stay together at the
    // start of the row.
    horizontalLayout->addStretch(1);

    // The address and port controls come from the base class and have to exist before
    // retranslateUi, which writes to them without a null check.
    setupAddressRows(page, 340);

    checkBox_invalidResult = new QCheckBox(page);
    checkBox_invalidResult->setObjectName(QStringLiteral("checkBox_invalidResult"));
    checkBox_invalidResult->setGeometry(40, 600, 721, 64);

    pushButton_back = new IconButton(page);
    pushButton_back->setObjectName(QStringLiteral("pushButton_back"));
    // The two buttons form a centred pair: they cover 120 to 360 and 440 to 680 of the 800 wide
    // page, which leaves 120 free on either side.
    pushButton_back->setGeometry(120, 940, 240, 64);
    pushButton_OK = new IconButton(page);
    pushButton_OK->setObjectName(QStringLiteral("pushButton_OK"));
    pushButton_OK->setGeometry(440, 940, 240, 64);

    retranslateUi();
}

// The captions of Back and OK are not set here but in initFace, together with their icons and
// under the translation context "QObject".
void Ui_PlexaSettingWidget::retranslateUi()
{
    label->setText(QCoreApplication::translate("PlexaSettingWidget", "Plexa设置"));
    label_5->setText(QCoreApplication::translate("PlexaSettingWidget", "连接方式"));
    radioButton_Auto->setText(QCoreApplication::translate("PlexaSettingWidget", "自动"));
    radioButton_Manual->setText(QCoreApplication::translate("PlexaSettingWidget", "手动"));
    label_IP_point->setText(QCoreApplication::translate("PlexaSettingWidget", "IP地址"));
    labelIP_warning->setText(QCoreApplication::translate("PlexaSettingWidget", "请输入IP地址"));
    label_Port_point->setText(QCoreApplication::translate("PlexaSettingWidget", "端口"));
    label_4->setText(QCoreApplication::translate("PlexaSettingWidget", "(5001~65535)"));
    labelPort_warning->setText(QCoreApplication::translate("PlexaSettingWidget", "请输入端口"));
    checkBox_invalidResult->setText(QCoreApplication::translate("PlexaSettingWidget", "无效数据上传Plexa"));
}

// The order matters: the slots can only be wired once the named controls exist, and the link
// starts last because selecting the saved mode runs a toggle handler that works on the finished
// page.
PlexaSettingWidget::PlexaSettingWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_PlexaSettingWidget)
{
    ui->setupUi(this);
    QMetaObject::connectSlotsByName(this);
    initKbEvent();
    initFace();
    initCheckBoxSwitchStyle();
    initRadioButtonStyle();
    updateLayoutDirection();
    initPlexaThread();
}

// The link is stopped while the page is still whole. Deleting ui frees only the form object; the
// controls are Qt children of the page and go with it.
PlexaSettingWidget::~PlexaSettingWidget()
{
    PlexaThreadCtrl::getInstance()->stopThread();
    delete ui;
}

void PlexaSettingWidget::initFace()
{
    // The validator keeps out everything but digits and knows no range: 70000 can be typed and is
    // only tested against isHubPort when OK is pressed.
    ui->lineEdit_port->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$")), this));
    ui->pushButton_back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"),
                                       QCoreApplication::translate("QObject", "返回"));
    ui->pushButton_OK->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_OK_normal.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_OK_click.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_OK_grey.png"),
                                     QCoreApplication::translate("QObject", "确定"));
}

void PlexaSettingWidget::initPlexaThread()
{
    PlexaThreadCtrl* ctrl = PlexaThreadCtrl::getInstance();
    // Both reports are connected before the link starts, so that a hub found at once is not
    // missed.
    connect(ctrl, &PlexaThreadCtrl::sigTcpConnected, this, &PlexaSettingWidget::slotTcpConnected);
    connect(ctrl, &PlexaThreadCtrl::sigUploadResultEnd, this, &PlexaSettingWidget::slotUploadResultEnd);
    startPlexaThread();
}

// Selects the saved mode on the page first and starts the link afterwards with the same values. In
// automatic mode the toggle handler therefore asks the worker for its hub before startThread has
// been called.
void PlexaSettingWidget::startPlexaThread()
{
    LOG_INFO("plexa", QStringLiteral("startPlexaThread"));
    const QString ini = AppPaths::settingsFile();
    const QString sn = Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("SNcode"), QString(), ini);
    LOG_INFO("plexa", QStringLiteral("SNCode = ") + sn);
    LoginInfo loginInfo;
    loginInfo.snCode = sn;
    // Taken once: the start-up date for the whole run.
    loginInfo.loginDate = QDate::currentDate();
    loginInfo.reserved = QString(20, QLatin1Char('0'));

    // A missing mode counts as automatic, as in the other reads of this key, so the page and the
    // link agree even with an empty settings file.
    const bool bIsAuto = Config::readIniPara(kGroup, kAutoKey, true, ini);
    const QString ip = Config::readIniPara(kGroup, kIpKey, QString(), ini);
    const QString port = Config::readIniPara(kGroup, kPortKey, QString(), ini);
    // The address and port go in with one arg call, which replaces both markers in a single pass;
    // a percent sign in the stored address is not taken for a marker.
    LOG_INFO("plexa", QStringLiteral("Plexa Server type:%1 ip:%2 Port:%3").arg(bIsAuto ? 1 : 0).arg(ip, port));
    // Neither is selected yet, so this runs the matching toggle handler.
    if (bIsAuto)
        ui->radioButton_Auto->setChecked(true);
    else
        ui->radioButton_Manual->setChecked(true);
    PlexaThreadCtrl::getInstance()->startThread(loginInfo, bIsAuto, ip, ServerAddressRows::portNumber(port));
}

void PlexaSettingWidget::showTypeIpPort()
{
    const QString ini = AppPaths::settingsFile();
    if (Config::readIniPara(kGroup, kAutoKey, true, ini)) {
        ui->radioButton_Auto->setChecked(true);
    } else {
        // The fields are filled here as well as in the Manual handler because that handler does
        // not run when Manual is already selected. Without this, text typed and abandoned on an
        // earlier visit would still be there.
        ui->widget_ip->setIp(Config::readIniPara(kGroup, kIpKey, QString(), ini));
        ui->lineEdit_port->setText(Config::readIniPara(kGroup, kPortKey, QString(), ini));
        ui->radioButton_Manual->setChecked(true);
    }
    // Blocked so that loading the tick does not run the toggled handler, which would count it as
    // an edit.
    const QSignalBlocker blocker(ui->checkBox_invalidResult);
    ui->checkBox_invalidResult->setChecked(Config::readIniPara(kGroup, kInvalidKey, false, ini));
}

// Takes the address from the file, not from what was typed before: switching to Automatic and back
// to Manual drops unsaved address edits.
void PlexaSettingWidget::showManuInfo()
{
    const QString ini = AppPaths::settingsFile();
    ui->widget_ip->setIp(Config::readIniPara(kGroup, kIpKey, QString(), ini));
    ui->lineEdit_port->setText(Config::readIniPara(kGroup, kPortKey, QString(), ini));
}

void PlexaSettingWidget::showPoint(bool b)
{
    ui->label_IP_point->showWarning(b);
    ui->label_Port_point->showWarning(b);
}

// The caption marks and the fields change together, because OK checks the address and port only in
// manual mode.
void PlexaSettingWidget::setIpAndPortEnable(bool b)
{
    showPoint(b);
    ui->widget_ip->setEnabled(b);
    ui->lineEdit_port->setEnabled(b);
}

void PlexaSettingWidget::setOKbtnText(bool b)
{
    Q_UNUSED(b)
    ui->pushButton_OK->setText(QCoreApplication::translate("QObject", "确定"));
}

void PlexaSettingWidget::clearIpAndPort()
{
    ui->widget_ip->clear();
    ui->lineEdit_port->clear();
}

// The format must hold %1 for the address and %2 for the port. The worker fills both variables by
// reference, and an empty address means there is no hub to show, so the fields are left as they
// are.
void PlexaSettingWidget::showConnectedHub(const char* logFormat)
{
    QString ip;
    int port = 0;
    PlexaThreadCtrl::getInstance()->worker.getTcpInfo(ip, port);
    LOG_INFO("plexa", QString::fromLatin1(logFormat).arg(ip).arg(port));
    if (ip.isEmpty())
        return;
    ui->widget_ip->setIp(ip);
    ui->lineEdit_port->setText(QString::number(port));
}

// Loading comes first, since the fields' state depends on the selected mode. That state is set
// explicitly because no toggle handler runs when the mode has not changed, and the flag is cleared
// last because filling the port field sets it.
void PlexaSettingWidget::showEvent(QShowEvent* event)
{
    showTypeIpPort();
    setIpAndPortEnable(!ui->radioButton_Auto->isChecked());
    bIsModified = false;
    BaseWidget::showEvent(event);
}

void PlexaSettingWidget::hideEvent(QHideEvent* event)
{
    bIsModified = false;
    BaseWidget::hideEvent(event);
}

void PlexaSettingWidget::changeEvent(QEvent* event)
{
    BaseWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        updateLayoutDirection();
}

void PlexaSettingWidget::updateLayoutDirection()
{
    // The warning lines start under the start of their field.
    ui->alignAddressRows();
}

// Saves in three steps: check, write, reconnect. Each early return leaves bIsModified alone, so
// Back still asks about the edits after a refused or failed save.
void PlexaSettingWidget::on_pushButton_OK_clicked()
{
    DialogSingleton* dlg = DialogSingleton::getInstance();
    if (ui->radioButton_Manual->isChecked()) {
        QString message;
        // False ends the save without a box from here; true with a message is still a refusal and
        // shows that message. Only true with an empty message goes on. Automatic mode skips the
        // check, so empty fields do not block it.
        if (!ui->checkAddressRows(&isHubPort, &message))
            return;
        if (!message.isEmpty()) {
            dlg->showOkDlg(message, BaseDialog::WarningType, true, true);
            return;
        }
    }

    // The values are written for either mode. They must be listed in the same order as the keys,
    // since the write call takes keys and values as two separate lists.
    const bool bIsAuto = ui->radioButton_Auto->isChecked();
    const QString ip = ui->widget_ip->getIp();
    const QString portText = ui->lineEdit_port->text();
    LOG_INFO("plexa", QStringLiteral("Save plexa:type:%1 ip:%2 port:%3").arg(bIsAuto ? 1 : 0).arg(ip, portText));
    const bool bUploadInvalid = ui->checkBox_invalidResult->isChecked();
    // The group's other keys (the link's scrambling byte) stay as they are.
    if (!Config::writeIniPara(kGroup, {kAutoKey, kIpKey, kPortKey, kInvalidKey},
                              {bIsAuto, ip, portText, bUploadInvalid}, AppPaths::settingsFile())) {
        // The link keeps its connection and the edits stay unsaved.
        LOG_INFO("plexa", QStringLiteral("Save plexa failed"));
        dlg->showOkDlg(QCoreApplication::translate("QObject", "保存失败"), BaseDialog::WarningType, true, true);
        return;
    }
    // Reached only after the file was written, so the link does not run on settings that a restart
    // would lose.
    PlexaThreadCtrl::getInstance()->resetTcpInfo(bIsAuto, ip, ServerAddressRows::portNumber(portText));
    bIsModified = false;
    dlg->showOkDlg(QCoreApplication::translate("QObject", "设置成功"), BaseDialog::OkType, true, true);
    ui->widget_ip->ClearInputFocus();
    ui->lineEdit_port->clearFocus();
}

// Changing the mode fires toggled on both buttons, once with true and once with false. Each
// handler acts only on true, so a switch is handled once.
void PlexaSettingWidget::on_radioButton_Auto_toggled(bool checked)
{
    if (!checked)
        return;
    bIsModified = true;
    ui->labelIP_warning->hide();
    ui->labelPort_warning->hide();
    setOKbtnText(true);
    setIpAndPortEnable(false);
    // Cleared before the hub is asked for: showConnectedHub writes nothing without a hub, and a
    // manual address would otherwise stay in the disabled fields.
    clearIpAndPort();
    showConnectedHub("auto connect ip:%1 port:%2");
}

void PlexaSettingWidget::on_radioButton_Manual_toggled(bool checked)
{
    if (!checked)
        return;
    bIsModified = true;
    ui->labelIP_warning->hide();
    ui->labelPort_warning->hide();
    setIpAndPortEnable(true);
    showPoint(true);
    showManuInfo();
}

// Runs for text set by code as well as for typing. An empty text keeps the warning, since there is
// still no port.
void PlexaSettingWidget::on_lineEdit_port_textChanged(const QString& text)
{
    bIsModified = true;
    if (!text.isEmpty())
        ui->labelPort_warning->hide();
}

void PlexaSettingWidget::on_pushButton_back_clicked()
{
    // The question is asked only when the flag is set. Confirming leaves without writing anything;
    // cancelling stays on the page with the edits in place.
    if (bIsModified
        && !DialogSingleton::getInstance()->showInfoDlg(QCoreApplication::translate("QObject", "确认不保存？"),
                                                        QCoreApplication::translate("QObject", "确定"),
                                                        QCoreApplication::translate("QObject", "取消")))
        return;
    emit sigSwithPage(SettingPage, QVariant());
}

void PlexaSettingWidget::on_checkBox_invalidResult_toggled(bool checked)
{
    Q_UNUSED(checked)
    bIsModified = true;
}

// A report that arrives while another is being handled is dropped, not queued. The flag is
// released only at the end, so a return added in between would shut out all later reports.
void PlexaSettingWidget::slotTcpConnected(bool bConnected)
{
    if (s_connectBusy) {
        LOG_INFO("plexa", QStringLiteral("slotTcpConnected is busy"));
        return;
    }
    s_connectBusy = true;
    if (!bConnected) {
        LOG_INFO("plexa", QStringLiteral("slotTcpConnected disonnected"));
    } else {
        LOG_INFO("plexa", QStringLiteral("slotTcpConnected connected"));
        // The saved mode, not the one chosen on the page.
        const bool bIsAuto = Config::readIniPara(kGroup, kAutoKey, true, AppPaths::settingsFile());
        LOG_INFO("plexa", QStringLiteral("slotTcpConnected cType:%1").arg(bIsAuto ? 1 : 0));
        if (bIsAuto)
            showConnectedHub("slotTcpConnected ip:%1 port:%2");
    }
    s_connectBusy = false;
}

// The outcome of an upload only goes to the log; nothing on the page changes.
void PlexaSettingWidget::slotUploadResultEnd(bool bSuccess)
{
    LOG_INFO("plexa", bSuccess ? QStringLiteral("slotUploadResultEnd ok") : QStringLiteral("slotUploadResultEnd failed"));
}
