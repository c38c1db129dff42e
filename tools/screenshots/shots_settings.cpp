// Shots of the LIS settings page: a saved server, and the warning lines of
// the two mandatory fields under a half-typed address. Shots of the data-hub
// settings page in both modes.

#include "shotregistry.h"
#include "FixtureIni.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Widget/RedefineWidget/RedefWidget/ipwidget.h"
#include "Widget/Setting/listsettingwidget.h"
#include "Widget/Setting/plexasettingwidget.h"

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
    tqtest::writeIni("Lis", {"ServerIP", "ServerPort"}, {ip, port}, ini);
    tqtest::writeIni("AreaConfig", {"LisEn"}, {false}, ini);
    auto* page = new ListSettingWidget(host);
    tqtest::writeIni("AreaConfig", {"LisEn"}, {true}, ini);
    page->setGeometry(0, 0, 800, 1064);
    host->show();
    page->show();
    settle(100);
    return page;
}

// The page starts the hub link; the shots keep it off.
PlexaSettingWidget* plexaPage(QWidget* host, bool bIsAuto, const QString& ip, const QString& port)
{
    const QString ini = AppPaths::settingsFile();
    tqtest::writeIni("Plexa", {"bIsAuto", "ServerIP", "ServerPort", "bIsUploadInvalid"},
                         {bIsAuto, ip, port, true}, ini);
    tqtest::writeIni("AreaConfig", {"PlexaEn"}, {false}, ini);
    auto* page = new PlexaSettingWidget(host);
    tqtest::writeIni("AreaConfig", {"PlexaEn"}, {true}, ini);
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

TQ_SHOT(plexa_settings_manual)
{
    return plexaPage(host, false, "192.168.1.120", "6001");
}

TQ_SHOT(plexa_settings_auto)
{
    return plexaPage(host, true, QString(), QString());
}
