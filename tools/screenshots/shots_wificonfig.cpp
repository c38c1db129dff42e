// Shots of the Wi-Fi function page with either choice stored.

#include "shotregistry.h"
#include "FixtureIni.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Widget/Setting/WifiConfig/wificonfigwigdet.h"

#include <QEventLoop>
#include <QTimer>

namespace {

// Stores the choice before the page is built, so that the page can find it, and shows the host
// along with the page.
QWidget* wifiConfigPage(QWidget* host, bool enabled)
{
    tqtest::writeIni("AreaConfig", {"WifiEnable"}, {enabled}, AppPaths::settingsFile());
    auto* page = new WifiConfigWigdet(host);
    page->setGeometry(0, 0, 800, 1064);
    host->show();
    page->show();
    // Gives events still pending after the showing 100 ms to be handled before the shot.
    QEventLoop loop;
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
    return page;
}

} // namespace

TQ_SHOT(wifi_config_enabled)
{
    return wifiConfigPage(host, true);
}

TQ_SHOT(wifi_config_hidden)
{
    return wifiConfigPage(host, false);
}
