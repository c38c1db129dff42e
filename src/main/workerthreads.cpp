#include "main/startup.h"

#include "Analyse/Sample/samplealgothread.h"
#include "Cloud/cloudsingleton.h"
#include "Config/WorkerThread.h"
#include "Database/Database.h"
#include "ElecBox/electhreadctrl.h"
#include "LedBox/ledthreadctrl.h"
#include "Lis/listhread.h"
#include "Plexa/Thread/plexathreadctrl.h"
#include "SingletonThreads/Camera/qrcodesingleton.h"
#include "SingletonThreads/Card/checkcardthread.h"
#include "SingletonThreads/Copy/ImportFileThread.h"
#include "SingletonThreads/Ping/pingthread.h"
#include "SingletonThreads/SelfCheck/selfcheckthread.h"
#include "SingletonThreads/StatusBar/statusbarthread.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "SingletonThreads/wifi/wirelessnetworksingleton.h"
#include "Util/Network/wirednetcard.h"
#include "log/Log.h"

#include <QThreadPool>

namespace {

// Longer than any run a worker ends by itself (the card self-check streams
// for 25 s); a thread still running after it is logged and left.
constexpr unsigned long kStopLimitMs = 30000;

void ended(bool inTime, const char* worker)
{
    if (!inTime)
        LOG_INFO("main", QStringLiteral("%1 thread did not end in time").arg(QLatin1String(worker)));
}

} // namespace

void stopWorkerThreads()
{
    // Every worker is asked before any is waited for (an import or a copy
    // stops at its next file while the services stop in their order).
    WorkerThread::askAll();
    // Only the services made so far. Those that use the main board's frames
    // or the camera go before the board links; the status bar before the
    // network services it asks; sound and the pool's tasks last.
    if (QRCodeSingleton::created())
        ended(QRCodeSingleton::getInstance()->stopCameraThread(kStopLimitMs), "camera");
    if (CheckCardThread::created()) {
        CheckCardThread::getInstance()->stopCheck();
        ended(CheckCardThread::getInstance()->wait(kStopLimitMs), "card check");
    }
    if (SampleAlgoThread::created()) {
        SampleAlgoThread::getInstance()->stopThread();
        ended(SampleAlgoThread::getInstance()->wait(kStopLimitMs), "algorithm");
    }
    if (SelfCheckThread::created())
        ended(SelfCheckThread::getInstance()->wait(kStopLimitMs), "self-check");
    if (ImportFileThread::created())
        ended(ImportFileThread::getInstance()->wait(kStopLimitMs), "import");
    // The boot screen has stopped the main-board link already as it went.
    if (ElecThreadCtrl::created() && ElecThreadCtrl::getInstance()->isRunning())
        ended(ElecThreadCtrl::getInstance()->stopThread(kStopLimitMs), "main board link");
    if (LedThreadCtrl::created() && LedThreadCtrl::getInstance()->isRunning())
        ended(LedThreadCtrl::getInstance()->stopThread(kStopLimitMs), "LED board link");
    if (StatusBarThread::created())
        ended(StatusBarThread::getInstance()->stopThread(kStopLimitMs), "status bar");
    if (LisThread::created())
        ended(LisThread::getInstance()->stopThread(kStopLimitMs), "LIS");
    if (PlexaThreadCtrl::created() && PlexaThreadCtrl::getInstance()->workerThread.isRunning())
        ended(PlexaThreadCtrl::getInstance()->stopThread(kStopLimitMs), "data hub");
    if (CloudSingleton::created())
        ended(CloudSingleton::getInstance()->stopThread(kStopLimitMs), "housekeeping");
    if (WirelessNetworkSingleton::created())
        ended(WirelessNetworkSingleton::getInstance()->stopThread(kStopLimitMs), "Wi-Fi");
    if (WiredNetCard::created())
        ended(WiredNetCard::getInstance()->wait(kStopLimitMs), "wired card");
    if (PingThread::created())
        ended(PingThread::getInstance()->wait(kStopLimitMs), "ping");
    // After every writer of reports and marks: the marks they queued are
    // written; a prune still running stops at its next batch and is resumed
    // by the next start's first store.
    ended(stopDbWriter(kStopLimitMs), "database writer");
    if (SpeakerVoiceSingleton::created())
        SpeakerVoiceSingleton::getInstance()->stopThread(int(kStopLimitMs));
    ended(QThreadPool::globalInstance()->waitForDone(int(kStopLimitMs)), "pool");
    // Every other thread still running (an export, a card-code install, a
    // copy, any thread made since): each one is listed where it is made.
    ended(WorkerThread::stopAll(kStopLimitMs), "other");
    LOG_INFO("main", QStringLiteral("worker threads stopped"));
}
