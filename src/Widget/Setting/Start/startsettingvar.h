#pragma once

#include <QString>

// What the operator chose in the first-start wizard. The wizard rebuilds its
// Wi-Fi and date pages on every step forward from the language page, so this
// record, not the pages, carries the choices until the date page writes them
// all out. GUI thread only. The pass phrase lives here in memory only and is
// never logged.
class StartSettingVar
{
public:
    static StartSettingVar* GetInstance();

    int curLan = -1;            // LanguageType
    bool bWifiPageDone = false; // the Wi-Fi page's Next was accepted once
    bool bWifiSw = false;
    bool bWifiAuto = false;
    QString ssid;               // the network joined on the Wi-Fi page
    QString password;
    bool bTimeSync = false;
    QString timeZoneId;         // IANA id
    QString dateFmt;            // "yyyy/MM/dd" or "dd/MM/yyyy"
};
