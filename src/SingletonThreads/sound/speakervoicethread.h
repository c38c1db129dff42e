#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>

#include <atomic>

class QSoundEffect;

// The prompt-sound worker: lives in the sound thread, waits for the sound
// card, loads one effect per prompt and plays queued requests one after the
// other, each cutting off the one still sounding.
class SpeakerVoiceThread : public QObject
{
    Q_OBJECT

public:
    enum SoundType { Beep = 0, Error = 1, FaultWarning = 2, Information = 3, AddSample = 4, Keyboard = 5, RemoveCard = 6 };

    explicit SpeakerVoiceThread(QObject* parent = nullptr);
    ~SpeakerVoiceThread() override;

    // Never blocks: dropped until the sound card has been found.
    void playSound(SoundType type, int value);
    bool isReady() const { return m_ready.load(); }

    // Ends the device check and the worker's loop (any thread).
    void requestStop();

    // The mixer volume of a request: 0 or less means nothing plays; a value
    // above 100 is logged by the player and played at 100. For unknown types
    // with value 0, typeOk is set false.
    static int mixerVolume(int type, int value, bool* typeOk = nullptr);
    // The prompt file of a type for simplified Chinese or any other language.
    static QString soundFile(SoundType type, bool simplifiedChinese);

    // Pause between two looks for the sound card (default 500 ms).
    void setDeviceCheckInterval(int ms) { m_checkIntervalMs = ms; }

signals:
    void sigPlaySound(int type, int value);

public slots:
    void startThread();
    void finishThread();
    void slotPlaySound(int type, int value);

private:
    bool checkSoundDevice();
    void initSound();
    void setVolume(int volume);
    void runCmdList(const QStringList& programs, const QList<QStringList>& arguments);

    std::atomic<bool> m_ready{false};
    std::atomic<bool> m_stop{false};
    int m_checkIntervalMs = 500;
    QMap<SoundType, QSoundEffect*> m_effects;
};
