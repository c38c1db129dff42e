// Shots of the Wi-Fi settings page with a clinic's list of networks (the
// joined one first, secured and open ones, two pages), switched off, and
// its dialogs: joining a listed network after a refused password, adding a
// network while it connects, and the card's address details.

#include "shotregistry.h"
#include "FixtureIni.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "SingletonThreads/wifi/wirelessnetworksingleton.h"
#include "Widget/Dialog/addnetworkdialog.h"
#include "Widget/Dialog/wirelessnetworkdetaildialog.h"
#include "Widget/RedefineWidget/RedefWidget/elidedlineedit.h"
#include "Widget/RedefineWidget/RedefWidget/iconbutton.h"
#include "Widget/Setting/wirelessnetworkwidget.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

namespace {

// Runs a nested event loop for ms milliseconds, so that queued signals, timers and paint events
// are handled before the caller goes on.
void settle(int ms)
{
    QEventLoop loop;
    // Armed before exec(), which blocks until quit() is called; the timer itself fires only once
    // the loop is running.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

WifiInfo network(const QString& ssid, int signal, bool encrypted, bool connected = false)
{
    WifiInfo info;
    info.ssid = ssid;
    info.signal = signal;
    info.encrypted = encrypted;
    info.connected = connected;
    return info;
}

// What the service publishes in a small clinic: the joined network first
// with its saved mark, then by signal.
QList<WifiInfo> clinicNetworks()
{
    // The saved mark is part of the name itself, not a field of its own. Nothing here sorts the
    // rows, so they are written in order, the signal falling from -48 to -152.
    return {network(QStringLiteral("VetClinic-Staff") + QCoreApplication::translate("QObject", "(已保存)"), -48, true,
                    true),
            network(QStringLiteral("VetClinic-Guest"), -55, false),
            network(QStringLiteral("Lab_Analyzers_5G"), -67, true),
            network(QStringLiteral("DIRECT-7F-LaserJet Pro"), -74, true),
            network(QStringLiteral("Bakery Corner"), -88, true),
            network(QStringLiteral("FreeCityWiFi"), -109, false),
            network(QStringLiteral("Apartment 4B"), -126, true),
            network(QStringLiteral("Dr.Müller Praxis"), -152, true)};
}

// The settings are stored before the page is built, so that it finds them whether it reads them on
// construction or on showing. With on false, both Wi-Fi switches are stored as "0" and no list is
// handed over.
WirelessNetworkWidget* wifiPage(QWidget* host, bool on)
{
    const QString ini = AppPaths::settingsFile();
    tqtest::writeIni("Network", {"NetworkPage"}, {1}, ini);
    tqtest::writeIni("WIFI", {"wifi_sw", "wifi_auto"}, {on ? "1" : "0", on ? "1" : "0"}, ini);
    auto* page = new WirelessNetworkWidget(host);
    page->setGeometry(0, 0, 800, 1064);
    // A child widget becomes visible only together with its parent, so the host is shown as well.
    host->show();
    page->show();
    // The list goes straight into the slot, without a scan, and after the showing, so nothing done
    // on showing can replace it.
    if (on)
        page->slotFinishScan(clinicNetworks());
    settle(100);
    return page;
}

} // namespace

TQ_SHOT(wifi_settings)
{
    return wifiPage(host, true);
}

TQ_SHOT(wifi_settings_off)
{
    return wifiPage(host, false);
}

TQ_SHOT(wifi_join_dialog)
{
    WirelessNetworkWidget* page = wifiPage(host, true);
    AddNetworkDialog* dlg = page->connectDlg();
    // Comes before the fields are filled, so that nothing it resets can wipe them.
    dlg->init();
    dlg->setPWEnable(true);
    dlg->setSSID(QStringLiteral("Lab_Analyzers_5G"));
    dlg->form().lineEdit_password->setText(QStringLiteral("wrongpass"));
    dlg->setFailText(1, QCoreApplication::translate("QObject", "Wi-Fi密码错误，请重新输入"));
    dlg->show();
    settle(50);
    // The host is returned rather than the dialog, so that the page around it belongs to the shot
    // too.
    return host;
}

TQ_SHOT(wifi_join_dialog_empty)
{
    WirelessNetworkWidget* page = wifiPage(host, true);
    AddNetworkDialog* dlg = page->connectDlg();
    dlg->init();
    dlg->setPWEnable(true);
    dlg->setSSID(QStringLiteral("A very long network name of the practice next door"));
    dlg->show();
    // click() runs the connected slots at once, here with no password set by the shot; on a
    // disabled button it would do nothing.
    dlg->form().pushButton_connect->click();
    settle(50);
    return host;
}

TQ_SHOT(wifi_add_dialog)
{
    WirelessNetworkWidget* page = wifiPage(host, true);
    AddNetworkDialog* dlg = page->addDlg();
    dlg->init();
    dlg->show();
    dlg->form().lineEdit_name->setText(QStringLiteral("Hidden-Surgery"));
    // The progress message takes the same way as an error, with 0 where the refused password
    // passes 1.
    dlg->setFailText(0, QCoreApplication::translate("AddNetworkDialog", "正在连接中..."));
    settle(50);
    return host;
}

TQ_SHOT(wifi_detail_dialog)
{
    WirelessNetworkWidget* page = wifiPage(host, true);
    // The order is address, netmask, gateway.
    page->detailDlg()->setWirelessNetworkDetail(
        {QStringLiteral("192.168.1.37"), QStringLiteral("255.255.255.0"), QStringLiteral("192.168.1.254")});
    settle(50);
    return host;
}
