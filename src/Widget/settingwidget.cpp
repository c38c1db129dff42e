/*
 * Builds a menu of picture buttons and turns each touch into a request for another page. The
 * constructor calls initFace, which reads the two area switches and adds the buttons in reading
 * order, with a pair of file-wide counters giving the next grid cell. Each button's clicked signal
 * goes to its own slot, and the slot emits sigSwithPage with a page number and an empty parameter.
 * Two slots decide something first: the network button picks its page from the settings at the
 * moment of the touch, and shutdown waits for a confirmed question.
 */
#include "Widget/settingwidget.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Widget/Dialog/dialogsingleton.h"

#include <QGridLayout>
#include <QPushButton>

namespace {

// Grid position of the next button. Every menu starts its grid at the top
// left, so a second menu (a test, a rebuilt page) gets the same grid.
int s_row = 0;
// Runs from 0 to 2. Both counters are shared by all menus of the process, so menus have to be
// built one after another, each starting with the reset in initFace.
int s_column = 0;

} // namespace

SettingWidget::SettingWidget(QWidget* parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("SettingWidget"));
    resize(800, 1064);
    setWindowTitle(tr("Form"));
    // The buttons have no object names, so connecting slots by name would
    // find nothing; they are connected one by one in initFace.
    initFace();
}

// The button is made without a parent; it gets one when gridAddWidget puts it into the layout of
// the page. A button that is never added would have no owner.
QPushButton* SettingWidget::createPushButton(const QString& text, const QString& icon)
{
    auto* button = new QPushButton();
    button->setText(text);
    button->setFixedSize(234, 312);
    buttonUpIconStyle(button, icon);
    return button;
}

void SettingWidget::gridAddWidget(QGridLayout* layout, QPushButton* button)
{
    if (layout)
        layout->addWidget(button, s_row, s_column);
    // Counts on after column 2 into the next row: the third button gets row 0, column 2 and the
    // fourth row 1, column 0. The position advances even when no layout was given.
    if (++s_column > 2) {
        s_column = 0;
        ++s_row;
    }
}

void SettingWidget::initFace()
{
    s_row = 0;
    s_column = 0;
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);

    const QString ini = AppPaths::settingsFile();
    const bool plexa = Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("PlexaEn"), true, ini);
    const bool lis = Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("LisEn"), true, ini);

    // One call creates, connects and places a button, so the order of the calls below is the order
    // on the screen. A skipped Plexa or LIS button leaves no gap, as the next one takes its cell:
    // nine buttons fill three rows, seven leave one in the third.
    auto add = [&](const QString& text, const char* icon, void (SettingWidget::*slot)()) {
        QPushButton* b = createPushButton(text, QString::fromLatin1(icon));
        connect(b, &QAbstractButton::clicked, this, slot);
        gridAddWidget(grid, b);
    };
    add(tr("网络设置"), ":/Icon/Setting/Setting_networkSetting.png", &SettingWidget::on_pushButton_networkSetting_clicked);
    if (plexa)
        add(tr("Plexa设置"), ":/Icon/Setting/Setting_PlexaSetting.png", &SettingWidget::on_pushButton_PlexaSetting_clicked);
    if (lis)
        add(tr("LIS设置"), ":/Icon/LIS/lis.png", &SettingWidget::on_pushButton_Lis_clicked);
    add(tr("日常维护"), ":/Icon/Setting/Setting_dailyMaintenance.png",
        &SettingWidget::on_pushButton_dailyMaintenance_clicked);
    add(tr("高级维护"), ":/Icon/Setting/Setting_advancedMaintenance.png",
        &SettingWidget::on_pushButton_advancedMaintenance_clicked);
    add(tr("系统设置"), ":/Icon/Setting/Setting_systemSetting.png", &SettingWidget::on_pushButton_systemSetting_clicked);
    add(tr("个性化"), ":/Icon/Setting/Setting_personalise.png", &SettingWidget::on_pushButton_personalise_clicked);
    add(tr("关于信息"), ":/Icon/Setting/Setting_aboutInformation.png",
        &SettingWidget::on_pushButton_aboutInformation_clicked);
    add(tr("关机"), ":/Icon/Setting/Setting_shutdown.png", &SettingWidget::on_pushButton_shutdown_clicked);
}

int SettingWidget::networkTargetPage()
{
    const QString ini = AppPaths::settingsFile();
    const int kind = Config::readIniPara(QStringLiteral("Network"), QStringLiteral("NetworkPage"), 1, ini);
    const bool wifi = Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("WifiEnable"), true, ini);
    // Both conditions must hold: with kind 1 but Wi-Fi switched off the wired page opens, as it
    // does for any other kind.
    return (kind == 1 && wifi) ? WirelessNetworkPage : WiredNetworkPage;
}

void SettingWidget::on_pushButton_networkSetting_clicked()
{
    emit sigSwithPage(networkTargetPage(), QVariant());
}

void SettingWidget::on_pushButton_PlexaSetting_clicked()
{
    emit sigSwithPage(PlexaSettingPage, QVariant());
}

void SettingWidget::on_pushButton_Lis_clicked()
{
    emit sigSwithPage(ListSettingPage, QVariant());
}

void SettingWidget::on_pushButton_dailyMaintenance_clicked()
{
    emit sigSwithPage(DailyMaintenancePage, QVariant());
}

void SettingWidget::on_pushButton_advancedMaintenance_clicked()
{
    // Opens the password page, not the maintenance page itself, so the menu gives no direct way
    // past the question.
    emit sigSwithPage(AdvancedMaintenancePasswordPage, QVariant());
}

void SettingWidget::on_pushButton_systemSetting_clicked()
{
    emit sigSwithPage(SystemSettingPage, QVariant());
}

void SettingWidget::on_pushButton_personalise_clicked()
{
    emit sigSwithPage(PersonalisePage, QVariant());
}

void SettingWidget::on_pushButton_aboutInformation_clicked()
{
    emit sigSwithPage(AboutInformationPage, QVariant());
}

void SettingWidget::on_pushButton_shutdown_clicked()
{
    // The question is answered before anything happens; only a true result reaches shutDown.
    if (DialogSingleton::getInstance()->showInfoDlg(tr("确定要关机？"), tr("确定"), tr("取消")))
        Config::shutDown();
}

void SettingWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
}

void SettingWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
}
