// Shots of the cloud service test page (page 30): the production server
// with a good 4G signal, and a test server after a passed reachability test.

#include "shotregistry.h"
#include "FixtureIni.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Widget/Setting/cloudserversettingwidget.h"

#if __has_include(<HttpCommonLibStandIn.h>)
#include <HttpCommonLibStandIn.h>
#define CLOUD_SHOT_SET_SIGNAL(value) HttpCommonStandIn::setSignalValue(value)
#else
#define CLOUD_SHOT_SET_SIGNAL(value) Q_UNUSED(value)
#endif

#include <QEventLoop>
#include <QTimer>

namespace {

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

CloudServerSettingWidget* cloudPage(QWidget* host, int type, int signal, const char* pingResult)
{
    const QString ini = AppPaths::settingsFile();
    tqtest::writeIni("CloudService", {"ServiceType", "TestServiceIp", "TestServicePort"},
                         {type, "192.168.10.25", "8443"}, ini);
    tqtest::writeIni("AreaConfig", {"ServerAddr", "WifiEnable"}, {"203.0.113.10:9000", true}, ini);
    auto* page = new CloudServerSettingWidget(host);
    // The shot does not start the cloud business.
    if (QTimer* t = page->findChild<QTimer*>("initLibTimer"))
        t->stop();
    page->setGeometry(0, 0, 800, 1064);
    host->show();
    page->show();
    CLOUD_SHOT_SET_SIGNAL(signal);
    QMetaObject::invokeMethod(page, "signalOnTimeOut");
    if (pingResult)
        QMetaObject::invokeMethod(page, "slotPingEnd", Q_ARG(bool, QByteArray(pingResult) == "passed"));
    settle(100);
    return page;
}

} // namespace

TQ_SHOT(cloud_server_settings)
{
    return cloudPage(host, 1, 18, nullptr);
}

TQ_SHOT(cloud_server_settings_test_server)
{
    return cloudPage(host, 2, 27, "passed");
}

TQ_SHOT(cloud_server_settings_ping_failed)
{
    return cloudPage(host, 1, 0, "failed");
}
