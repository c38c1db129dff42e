// Shots of the first-start wizard's Wi-Fi page: a clinic's list of seven
// networks (the joined one first, an open one being joined), switched off,
// and the password dialog over it after a refused password.

#include "shotregistry.h"

#include "SingletonThreads/wifi/wirelessnetworksingleton.h"
#include "Widget/Dialog/addnetworkdialog.h"
#include "Widget/Setting/Start/startnetworkwiget.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

namespace {

// Lets the event loop run for ms milliseconds, so that what the calls before it queued is done
// when it returns.
void settle(int ms)
{
    QEventLoop loop;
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

QList<WifiInfo> clinicNetworks()
{
    // The position in this list is the row number pressRow() takes, counted from 0: row 1 is the
    // open guest network, row 2 the secured laboratory one.
    return {network(QStringLiteral("VetClinic-Staff") + QCoreApplication::translate("QObject", "(已保存)"), -48, true,
                    true),
            network(QStringLiteral("VetClinic-Guest"), -55, false),
            network(QStringLiteral("Lab_Analyzers_5G"), -67, true),
            network(QStringLiteral("DIRECT-7F-LaserJet Pro"), -74, true),
            network(QStringLiteral("Bakery Corner"), -88, true),
            network(QStringLiteral("FreeCityWiFi"), -109, false),
            network(QStringLiteral("Dr.Müller Praxis"), -152, true)};
}

// A press on a list row, as the operator's finger gives it; the join it
// starts never reaches the supplicant.
void pressRow(StartNetworkWiget* page, int row)
{
    // The worker's own signal is cut from its own slot, so the signal may still be sent but starts
    // nothing. Nothing here connects the two again, and a second call simply finds nothing to cut.
    WirelessNetworkThread* worker = WirelessNetworkSingleton::getInstance()->worker();
    QObject::disconnect(worker, &WirelessNetworkThread::sigStartConnect, worker,
                        &WirelessNetworkThread::slotStartConnect);
    // The row is not checked against the number of rows; the caller must pass one that exists.
    QWidget* target = page->form().rows[row];
    // Only a press is sent, with no release after it. sendEvent() delivers it before returning and
    // does not take it over, so the event can live on the stack.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 40), target->mapToGlobal(QPoint(100, 40)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

// Unlike the settings page's shots, this one stores no settings: the two boxes are checked on the
// page itself once it is shown, and the list follows them. With on false the page stays as it
// first shows.
StartNetworkWiget* wizardWifiPage(QWidget* host, bool on)
{
    auto* page = new StartNetworkWiget(host);
    page->setGeometry(0, 0, 800, 1280);
    host->show();
    page->show();
    if (on) {
        page->form().checkBox_wifi->setChecked(true);
        page->form().checkBox_auto->setChecked(true);
        page->slotFinishScan(clinicNetworks());
    }
    settle(100);
    return page;
}

} // namespace

TQ_SHOT(wizard_wifi)
{
    StartNetworkWiget* page = wizardWifiPage(host, true);
    // An open network, so the join needs no password.
    pressRow(page, 1);
    settle(100);
    return page;
}

TQ_SHOT(wizard_wifi_off)
{
    return wizardWifiPage(host, false);
}

TQ_SHOT(wizard_wifi_password)
{
    StartNetworkWiget* page = wizardWifiPage(host, true);
    // A secured network. The shot calls neither init() nor show() on the dialog and leaves its
    // opening to this press, so the press must come before the fields are filled.
    pressRow(page, 2);
    AddNetworkDialog* dlg = page->passwordDlg();
    dlg->form().lineEdit_password->setText(QStringLiteral("wrongpass"));
    dlg->setFailText(1, QCoreApplication::translate("QObject", "Wi-Fi密码错误，请重新输入"));
    settle(50);
    return host;
}
