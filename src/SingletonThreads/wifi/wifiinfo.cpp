/*
 * A function-local static runs both meta-type registrations on the first call; later calls do
 * nothing.
 */
#include "SingletonThreads/wifi/wifiinfo.h"

void registerWifiInfoMetaTypes()
{
    static const bool done = [] {
        qRegisterMetaType<WifiInfo>("WifiInfo");
        qRegisterMetaType<QList<WifiInfo>>("QList<WifiInfo>");
        return true;
    }();
    Q_UNUSED(done);
}
