/*
 * Shows the stored Wi-Fi choice as two exclusive radio buttons and writes a new one to the
 * settings file. The constructor builds the form first and connects the slots afterwards, and
 * showEvent loads the stored value whenever the page appears. A tap sets m_changed, which Back
 * consults before leaving and OK clears after a successful save. That save also starts
 * m_restartTimer, whose timeout restarts the program.
 */
#include "Widget/Setting/WifiConfig/wificonfigwigdet.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "log/Log.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// Shared by the read and the write, so both address the same entry.
const QString kAreaGroup = QStringLiteral("AreaConfig");
const QString kWifiEnableKey = QStringLiteral("WifiEnable");

// Asks Config on each call and keeps no copy here, so showStoredValue follows whatever the last
// save wrote.
bool storedWifiEnable()
{
    return Config::readIniPara(kAreaGroup, kWifiEnableKey, true, AppPaths::settingsFile());
}

} // namespace

void Ui_WifiConfigWigdet::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("WifiConfigWigdet"));
    page->resize(800, 1064);
    page->setStyleSheet(QStringLiteral("QLabel {\nfont-size: 24px;\nfont-weight: 400;\ncolor: #4D4D4D;\n"
                                       "background-color: transparent;\n}"));

    label = new QLabel(page);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(10, 90, 761, 51);
    // A widget's own sheet wins over its parent's, so this title gets 32px rather than the page's
    // 24px.
    label->setStyleSheet(QStringLiteral("font-size: 32px;\nfont-weight: 400;\ncolor: #4D4D4D;"));
    label->setAlignment(Qt::AlignCenter);

    radioButton_enable = new QRadioButton(page);
    radioButton_enable->setObjectName(QStringLiteral("radioButton_enable"));
    radioButton_enable->setGeometry(270, 220, 410, 40);
    radioButton_disable = new QRadioButton(page);
    radioButton_disable->setObjectName(QStringLiteral("radioButton_disable"));
    radioButton_disable->setGeometry(270, 300, 410, 40);
    // The group is exclusive: checking one button unchecks the other, which is why the code only
    // ever checks the wanted one.
    buttonGroup = new QButtonGroup(page);
    buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    buttonGroup->setExclusive(true);
    buttonGroup->addButton(radioButton_enable);
    buttonGroup->addButton(radioButton_disable);
    // Checked before the constructor connects the slots, so this starting state does not count as
    // a change.
    radioButton_disable->setChecked(true);

    pushButton_back = new IconButton(page);
    pushButton_back->setObjectName(QStringLiteral("pushButton_back"));
    pushButton_back->setGeometry(32, 940, 224, 64);
    pushButton_OK = new IconButton(page);
    pushButton_OK->setObjectName(QStringLiteral("pushButton_OK"));
    pushButton_OK->setGeometry(544, 940, 224, 64);

    retranslateUi();
}

void Ui_WifiConfigWigdet::retranslateUi()
{
    label->setText(QCoreApplication::translate("WifiConfigWigdet", "启用/隐藏Wi-Fi功能"));
    radioButton_enable->setText(QCoreApplication::translate("WifiConfigWigdet", "启用"));
    radioButton_disable->setText(QCoreApplication::translate("WifiConfigWigdet", "隐藏"));
    pushButton_back->setText(QCoreApplication::translate("WifiConfigWigdet", "返回"));
    pushButton_OK->setText(QCoreApplication::translate("WifiConfigWigdet", "确定"));
}

WifiConfigWigdet::WifiConfigWigdet(QWidget* parent) : BaseWidget(parent), ui(new Ui_WifiConfigWigdet)
{
    ui->setupUi(this);
    // Matches slots such as on_pushButton_OK_clicked to children by object name, so it must follow
    // setupUi, and renaming a widget without its slot silently drops the connection.
    QMetaObject::connectSlotsByName(this);
    m_restartTimer.setSingleShot(true);
    m_restartTimer.setInterval(2000);
    // The timer is a member of the page, so destroying the page during the pause also cancels the
    // restart.
    connect(&m_restartTimer, &QTimer::timeout, this, [] { Config::restartApp(); });
    initUI();
}

WifiConfigWigdet::~WifiConfigWigdet()
{
    // Frees only the struct of pointers; the widgets are children of the page and go with it.
    delete ui;
}

void WifiConfigWigdet::initUI()
{
    initRadioButtonStyle();
    ui->pushButton_back->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_back_normal.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_click.png"),
                                       QStringLiteral(":/Icon/Common/Button/pushButton_back_grey.png"),
                                       QCoreApplication::translate("QObject", "返回"));
    ui->pushButton_OK->setIconAndQss(QStringLiteral(":/Icon/Common/Button/pushButton_OK_normal.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_OK_click.png"),
                                     QStringLiteral(":/Icon/Common/Button/pushButton_OK_grey.png"),
                                     QCoreApplication::translate("QObject", "保存"));
}

// The page's own selection of the stored value is no change of the
// operator's: it leaves the mark as it is, so Back asks only after a tap.
void WifiConfigWigdet::showStoredValue()
{
    // Both buttons need blocking: if the form stands on disable and the stored value is true,
    // enable goes on and disable goes off, and either signal would set m_changed. The group
    // unchecks the other button without relying on these signals.
    const QSignalBlocker enable(ui->radioButton_enable);
    const QSignalBlocker disable(ui->radioButton_disable);
    if (storedWifiEnable())
        ui->radioButton_enable->setChecked(true);
    else
        ui->radioButton_disable->setChecked(true);
}

void WifiConfigWigdet::showEvent(QShowEvent* event)
{
    // A choice left unsaved on an earlier visit is gone with it.
    showStoredValue();
    // Cleared here because showStoredValue leaves the mark alone, and it may still be set from the
    // earlier visit.
    m_changed = false;
    BaseWidget::showEvent(event);
}

// Tapping the button that is already checked emits nothing. Going from enable to disable and back
// to enable still leaves m_changed set, since the mark records taps and does not compare with the
// stored value.
void WifiConfigWigdet::on_radioButton_enable_toggled(bool checked)
{
    Q_UNUSED(checked)
    m_changed = true;
}

// One tap on the other choice runs both toggled slots, with opposite values of checked; the value
// does not matter, only that something moved.
void WifiConfigWigdet::on_radioButton_disable_toggled(bool checked)
{
    Q_UNUSED(checked)
    m_changed = true;
}

// Does not look at m_changed, so OK saves and restarts even when the choice is the same as before.
void WifiConfigWigdet::on_pushButton_OK_clicked()
{
    // Reading one button is enough, since the group keeps exactly one of the two checked.
    const bool enable = ui->radioButton_enable->isChecked();
    LOG_INFO("main", QStringLiteral("WifiEnable:%1").arg(enable ? 1 : 0));
    const QString ini = AppPaths::settingsFile();
    // After the restart the network settings open on the wired page.
    const bool saved = Config::writeIniPara(kAreaGroup, {kWifiEnableKey}, {enable}, ini)
                       && Config::writeIniPara(QStringLiteral("Network"), {QStringLiteral("NetworkPage")}, {0}, ini);
    if (!saved) {
        // A restart would bring back the old choice; the operator may retry.
        LOG_INFO("main", QStringLiteral("WifiEnable not saved"));
        DialogSingleton::getInstance()->showOkDlg(QCoreApplication::translate("QObject", "保存失败"),
                                                  BaseDialog::WarningType, true, true);
        // Leaves m_changed and the selection as they are, so Back still asks about the choice that
        // was not saved.
        return;
    }
    // Started before the message is shown: should that call block until the dialog closes, a start
    // placed after it would never be reached.
    m_restartTimer.start();
    m_changed = false;
    // Modal and without a button: it stays up until the restart.
    DialogSingleton::getInstance()->showOkDlg(QCoreApplication::translate("QObject", "保存成功,仪器将自动重启"),
                                              BaseDialog::OkType, false, true);
}

void WifiConfigWigdet::on_pushButton_back_clicked()
{
    if (m_changed) {
        // Cancel keeps the unsaved choice, and with it the question for the
        // next Back.
        if (!DialogSingleton::getInstance()->showInfoDlg(QCoreApplication::translate("QObject", "确认不保存？"),
                                                         QCoreApplication::translate("QObject", "确定"),
                                                         QCoreApplication::translate("QObject", "取消")))
            return;
        m_changed = false;
        // Puts the buttons back to the stored value, so the discarded choice does not stay
        // selected on the form.
        showStoredValue();
    }
    // Reached when nothing was changed, or after the operator agreed to drop the change; the empty
    // QVariant passes no data along.
    emit sigSwithPage(AdvancedMaintenancePage, QVariant());
}
