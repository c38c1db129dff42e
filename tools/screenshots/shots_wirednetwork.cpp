// Shots of the wired network page: the automatic method with the card's
// address, the manual method with the warning lines of a half-typed
// address, and the details dialog.

#include "shotregistry.h"
#include "FixtureIni.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Widget/RedefineWidget/RedefWidget/ipwidget.h"
#include "Widget/Setting/WiredNetwork/wirednetworkdetaildialog.h"
#include "Widget/Setting/WiredNetwork/wirednetworkwidget.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The stand-in "ifconfig" lists "eth0" up with a link while the page shows,
// so showing it starts no DHCP run.
WiredNetworkWidget* wiredPage(QWidget* host, int method)
{
    const QString ini = AppPaths::settingsFile();
    tqtest::writeIni("Ethernet", {"ipMethodType", "ip", "mask", "gw"},
                         {method, "192.168.1.20", "255.255.255.0", "192.168.1.254"}, ini);
    tqtest::writeIni("Network", {"NetworkPage"}, {0}, ini);
    qputenv("TQ310_FAKE_IFCONFIG_STDOUT",
            "eth0      Link encap:Ethernet  HWaddr 02:00:00:12:34:56\n"
            "          inet addr:192.168.1.20  Bcast:192.168.1.255  Mask:255.255.255.0\n"
            "          UP BROADCAST RUNNING MULTICAST  MTU:1500  Metric:1");
    auto* page = new WiredNetworkWidget(host);
    page->setGeometry(0, 0, 800, 1064);
    host->show();
    page->show();
    qunsetenv("TQ310_FAKE_IFCONFIG_STDOUT");
    // What the card reports on the instrument.
    page->form().widget_ip->setIp("192.168.1.20");
    page->form().widget_mask->setIp("255.255.255.0");
    page->form().widget_gw->setIp("192.168.1.254");
    settle(100);
    return page;
}

} // namespace

TQ_SHOT(wired_network_auto)
{
    return wiredPage(host, 0);
}

TQ_SHOT(wired_network_manual_warnings)
{
    WiredNetworkWidget* page = wiredPage(host, 1);
    page->form().widget_ip->clear();
    page->form().widget_ip->octet(1)->setText("192");
    page->form().widget_ip->octet(2)->setText("168");
    page->form().widget_mask->clear();
    page->form().labelIP_warning->show();
    page->form().labelNetmask_warning->show();
    settle(50);
    return page;
}

TQ_SHOT(wired_network_details)
{
    WiredNetworkWidget* page = wiredPage(host, 0);
    WiredNetworkDetailDialog* dlg = page->detailDialog();
    dlg->setTableMessage({QCoreApplication::translate("QObject", "是"), "02:00:00:12:34:56", "192.168.1.20",
                          "255.255.255.0", "192.168.1.254"});
    dlg->setGeometry(0, 0, 800, 1280);
    dlg->show();
    settle(100);
    return dlg;
}
