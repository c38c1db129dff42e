#pragma once

#include "SingletonThreads/sound/speakervoicethread.h"

#include <QObject>
#include <QThread>

#include "Config/WorkerThread.h"

// The process-wide prompt-sound service: the sound thread and its worker.
class SpeakerVoiceSingleton : public QObject
{
    Q_OBJECT

public:
    static SpeakerVoiceSingleton* getInstance();
    // Whether getInstance() has made it yet (asking makes nothing).
    static bool created();
    ~SpeakerVoiceSingleton() override;

    // Starts the worker once; it then waits for the sound card by itself.
    void startThread();
    // Ends the worker, also while it still waits for a sound card; waits at
    // most stopLimitMs for the thread.
    void stopThread(int stopLimitMs = 5000);
    void playSound(SpeakerVoiceThread::SoundType type, int value);
    void playSound(int type, int value) { playSound(SpeakerVoiceThread::SoundType(type), value); }

signals:
    // Every request, heard or not (the sound card may be missing): what the
    // program asked for, for tests.
    void sigRequested(int type, int value);

public:

    SpeakerVoiceThread* worker() { return &m_worker; }
    QThread* thread() { return &m_thread; }

private:
    SpeakerVoiceSingleton();

    WorkerThread m_thread{QStringLiteral("sound")};
    SpeakerVoiceThread m_worker;
};
