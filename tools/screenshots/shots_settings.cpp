// Shots of the LIS settings page: a saved server, and the warning lines of
// the two mandatory fields under a half-typed address.

#include "shotregistry.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Widget/RedefineWidget/RedefWidget/ipwidget.h"
#include "Widget/Setting/listsettingwidget.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

namespace {

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The page starts the LIS link; the shots keep it from dialling the address
// shown.
ListSettingWidget* lisPage(QWidget* host, const QString& ip, const QString& port)
{
    const QString ini = AppPaths::settingsFile();
    Config::writeIniPara("Lis", {"ServerIP", "ServerPort"}, {ip, port}, ini);
    Config::writeIniPara("AreaConfig", {"LisEn"}, {false}, ini);
    auto* page = new ListSettingWidget(host);
    Config::writeIniPara("AreaConfig", {"LisEn"}, {true}, ini);
    page->setGeometry(0, 0, 800, 1064);
    host->show();
    page->show();
    settle(100);
    return page;
}

} // namespace

TQ_SHOT(lis_settings)
{
    return lisPage(host, "192.168.1.100", "5600");
}

TQ_SHOT(lis_settings_warnings)
{
    ListSettingWidget* page = lisPage(host, QString(), QString());
    page->form().widget_ip->octet(1)->setText("192");
    page->form().widget_ip->octet(2)->setText("168");
    page->showIpWarning(true);
    page->showPortWarning(true);
    settle(50);
    return page;
}
