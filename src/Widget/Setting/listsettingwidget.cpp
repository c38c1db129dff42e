/*
 * Lets the user edit the address and port of the LIS server and stores them in the settings file.
 * Each show reloads both fields from the file; OK checks them, writes them and then has the link
 * drop its connection. One flag, bIsModified, ties the steps together: edits set it, loading and a
 * successful save clear it, and Back asks for confirmation while it is set. The constructor also
 * starts the link thread and subscribes to its connection reports, which are only logged.
 */
#include "Widget/Setting/listsettingwidget.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Lis/listhread.h"
#include "Util/Network/networkinterface.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/RedefineWidget/RedefWidget/ipwidget.h"
#include "Widget/RedefineWidget/RedefWidget/warninglabel.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegExp>
#include <QRegExpValidator>
#include <QSignalBlocker>

namespace {

// Loading and saving share these names, so both always address the same entries. Renaming one
// leaves values already stored under the old name unread.
const QString kGroup = QStringLiteral("Lis");
const QString kIpKey = QStringLiteral("ServerIP");
const QString kPortKey = QStringLiteral("ServerPort");

// One for the whole program: the link's reports are not handled twice at once.
bool s_connectBusy = false;

} // namespace

void Ui_ListSettingWidget::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("ListSettingWidget"));
    page->resize(800, 1064);
    // Applies to the labels inside the page; the title sets its own sheet below to get 32 pixels
    // instead of 24.
    page->setStyleSheet(QStringLiteral("QLabel {\nfont-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;\n"
                                       "background-color: transparent;\n}"));

    label = new QLabel(page);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(40, 32, 721, 50);
    label->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    label->setAlignment(Qt::AlignCenter);

    // Has to come before retranslateUi, which writes to the inherited address and port labels.
    setupAddressRows(page, 360);

    pushButton_back = new IconButton(page);
    pushButton_back->setObjectName(QStringLiteral("pushButton_back"));
    pushButton_back->setGeometry(120, 940, 240, 64);
    pushButton_OK = new IconButton(page);
    pushButton_OK->setObjectName(QStringLiteral("pushButton_OK"));
    pushButton_OK->setGeometry(440, 940, 240, 64);

    retranslateUi();
}

void Ui_ListSettingWidget::retranslateUi()
{
    label->setText(QCoreApplication::translate("ListSettingWidget", "LIS设置"));
    label_IP_point->setText(QCoreApplication::translate("ListSettingWidget", "IP地址"));
    labelIP_warning->setText(QCoreApplication::translate("ListSettingWidget", "请输入IP地址"));
    label_Port_point->setText(QCoreApplication::translate("ListSettingWidget", "端口"));
    // The ports the link accepts.
    label_4->setText(QCoreApplication::translate("ListSettingWidget", "(1~65534)"));
    labelPort_warning->setText(QCoreApplication::translate("ListSettingWidget", "请输入端口"));
}

ListSettingWidget::ListSettingWidget(QWidget* parent) : BaseWidget(parent), ui(new Ui_ListSettingWidget)
{
    ui->setupUi(this);
    initKbEvent();
    // Admits digits only while typing, so a letter is refused but 70000 is accepted; the range is
    // checked when OK is pressed. The page owns the validator.
    ui->lineEdit_port->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$")), this));
    ui->pushButton_back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"),
                                       QCoreApplication::translate("QObject", "返回"));
    ui->pushButton_OK->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_OK_normal.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_OK_click.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_OK_grey.png"),
                                     QCoreApplication::translate("QObject", "确定"));
    // Called once by hand, because changeEvent reacts only to later changes of direction.
    updateLayoutDirection();
    QMetaObject::connectSlotsByName(this);
    // The new address is ignored: a change report by itself counts as an edit. The port field gets
    // the same effect from the slot bound by name above.
    connect(ui->widget_ip, &IpWidget::sigIpChange, this, [this](const QString&) { bIsModified = true; });

    LisThread::getInstance()->start();
    // With Qt's default connection type the slot runs in the page's thread, even when the link
    // emits from its own.
    connect(LisThread::getInstance(), &LisThread::sigConnect, this, &ListSettingWidget::slotConnect);
}

ListSettingWidget::~ListSettingWidget()
{
    delete ui;
}

void ListSettingWidget::showIpWarning(bool visible)
{
    ui->labelIP_warning->setVisible(visible);
}

void ListSettingWidget::showPortWarning(bool visible)
{
    ui->labelPort_warning->setVisible(visible);
}

void ListSettingWidget::showEvent(QShowEvent* event)
{
    // Edits left unsaved on an earlier visit are dropped here, since both fields are filled from
    // the file again.
    bIsModified = false;
    ui->label_IP_point->showWarning(true);
    ui->label_Port_point->showWarning(true);
    const QString ini = AppPaths::settingsFile();
    const QString ip = Config::readIniPara(kGroup, kIpKey, QString(), ini);
    const QString port = Config::readIniPara(kGroup, kPortKey, QString(), ini);
    {
        // Loading is no edit.
        const QSignalBlocker ipBlocker(ui->widget_ip);
        // Without the blockers setText would reach on_lineEdit_port_textChanged and set
        // bIsModified, and Back would then ask about a page nobody has edited. They also cover the
        // base class's show handling and are released at the end of this block.
        const QSignalBlocker portBlocker(ui->lineEdit_port);
        ui->widget_ip->setIp(ip);
        ui->lineEdit_port->setText(port);
        showIpWarning(false);
        showPortWarning(false);
        BaseWidget::showEvent(event);
    }
}

void ListSettingWidget::changeEvent(QEvent* event)
{
    BaseWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        updateLayoutDirection();
}

void ListSettingWidget::updateLayoutDirection()
{
    // The warning lines start under the start of their field.
    ui->alignAddressRows();
}

// The check has three outcomes: false ends the save without a dialog here, true with a message
// shows that message, and true with an empty message goes on to write. The port rule is passed in
// as a function.
void ListSettingWidget::on_pushButton_OK_clicked()
{
    const QString portText = ui->lineEdit_port->text();
    LOG_INFO("main", QStringLiteral("Lis:port:%1").arg(portText));
    QString message;
    // The same ports as the link connects to.
    if (!ui->checkAddressRows(&NetWorkInterface::isPortValid, &message))
        return;
    DialogSingleton* dlg = DialogSingleton::getInstance();
    if (!message.isEmpty()) {
        dlg->showOkDlg(message, BaseDialog::WarningType, true, true);
        ui->lineEdit_port->clearFocus();
        return;
    }

    const QString ip = ui->widget_ip->getIp();
    LOG_INFO("main", QStringLiteral("Save lis:ip:%1 port:%2").arg(ip, portText));
    // Keys and values are paired by position, so the two lists must keep the same order.
    // Everything after this depends on the write having succeeded: the link is disturbed only once
    // the new address is in the file.
    if (!Config::writeIniPara(kGroup, {kIpKey, kPortKey}, {ip, portText}, AppPaths::settingsFile())) {
        // The link keeps its connection and the edits stay unsaved.
        LOG_INFO("main", QStringLiteral("Save lis failed"));
        dlg->showOkDlg(QCoreApplication::translate("QObject", "保存失败"), BaseDialog::WarningType, true, true);
        return;
    }
    LisThread::getInstance()->disconnect();
    bIsModified = false;
    dlg->showOkDlg(QCoreApplication::translate("QObject", "设置成功"), BaseDialog::OkType, true, true);
    ui->widget_ip->ClearInputFocus();
    ui->lineEdit_port->clearFocus();
}

void ListSettingWidget::on_pushButton_back_clicked()
{
    // The dialog opens only if there are unsaved edits, because && stops at a false flag.
    // Declining it keeps the user on the page; confirming leaves without writing.
    if (bIsModified
        && !DialogSingleton::getInstance()->showInfoDlg(QCoreApplication::translate("QObject", "确认不保存？"),
                                                        QCoreApplication::translate("QObject", "确定"),
                                                        QCoreApplication::translate("QObject", "取消")))
        return;
    emit sigSwithPage(SettingPage, QVariant());
}

// Counts changes, not differences: typing 104, then 1045, then 104 again still leaves the page
// marked as edited.
void ListSettingWidget::on_lineEdit_port_textChanged(const QString& text)
{
    Q_UNUSED(text)
    bIsModified = true;
}

void ListSettingWidget::slotConnect(bool bConnected)
{
    // A call that arrives while another is in progress is logged and dropped, not queued. The flag
    // is a plain bool, so this relies on the calls coming in one thread.
    if (s_connectBusy) {
        LOG_INFO("main", QStringLiteral("slotConnect is busy"));
        return;
    }
    s_connectBusy = true;
    LOG_INFO("main", bConnected ? QStringLiteral("Lis connected") : QStringLiteral("Lis disonnected"));
    s_connectBusy = false;
}
