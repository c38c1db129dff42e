/*
 * Owns the sound thread and the worker living in it, and hands prompt requests to that worker.
 * Starting the thread makes its started() signal run the worker's startThread() there;
 * stopThread(), also called by the destructor, ends both.
 */
#include "SingletonThreads/sound/speakervoicesingleton.h"

#include "log/Log.h"

#include <atomic>

namespace {

// Statements to "main" also reach standard output.
void say(const char* text) { LOG_INFO("main", QString::fromLatin1(text)); }

// Set once the service exists: the exit stops only the services made.
std::atomic<bool> g_created{false};

} // namespace

SpeakerVoiceSingleton* SpeakerVoiceSingleton::getInstance()
{
    static SpeakerVoiceSingleton instance;
    g_created = true;
    return &instance;
}

bool SpeakerVoiceSingleton::created() { return g_created; }

SpeakerVoiceSingleton::SpeakerVoiceSingleton() : QObject(nullptr), m_worker(nullptr)
{
    connect(&m_thread, SIGNAL(started()), &m_worker, SLOT(startThread()));
    // Direct, so the players are deleted in the ending thread itself; its event loop is over and
    // could not serve a queued call.
    connect(&m_thread, &QThread::finished, &m_worker, &SpeakerVoiceThread::finishThread, Qt::DirectConnection);
    m_worker.moveToThread(&m_thread);
}

SpeakerVoiceSingleton::~SpeakerVoiceSingleton()
{
    stopThread();
}

void SpeakerVoiceSingleton::startThread()
{
    say("startThread");
    m_thread.start(QThread::InheritPriority);
}

void SpeakerVoiceSingleton::stopThread(int stopLimitMs)
{
    say("stopThread");
    // Needed before quit(): while the worker waits for a sound card, no event loop is running that
    // quit() could end.
    m_worker.requestStop();
    m_thread.quit();
    if (!m_thread.wait(unsigned(qMax(0, stopLimitMs))))
        LOG_INFO("main", QStringLiteral("sound thread did not end in time"));
}

void SpeakerVoiceSingleton::playSound(SpeakerVoiceThread::SoundType type, int value)
{
    emit sigRequested(int(type), value);
    m_worker.playSound(type, value);
}
