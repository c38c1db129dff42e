/*
 * Plays the prompt sounds in the sound thread. startThread() blocks until the sound card's device
 * nodes appear, then switches the mixer outputs on and loads one player per prompt. From then on
 * playSound() passes requests through a signal to slotPlaySound(), which works out the volume,
 * sets it with amixer and starts the player. The atomic m_ready opens the way for requests, and
 * the atomic m_stop cuts short the waits and tool runs.
 */
#include "SingletonThreads/sound/speakervoicethread.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "SingletonThreads/Cmd/ToolRunner.h"
#include "Util/Language/multilanguage.h"
#include "log/Log.h"

#include <QSoundEffect>
#include <QThread>
#include <QUrl>

namespace {

// Statements to "main" also reach standard output.
void say(const QString& text) { LOG_INFO("main", text); }

int settingVolume(const char* key)
{
    // Falls back to 50, which plays a beep at 50 but a key sound at 70 after mapped().
    return Config::readIniPara(QStringLiteral("SystemSetting"), QString::fromLatin1(key), 50,
                               AppPaths::settingsFile());
}

// Add-sample and key sounds never play below 43 once they are on.
int mapped(int s) { return int(40.0f + (float(s) / 100.0f) * 60.0f); }

} // namespace

SpeakerVoiceThread::SpeakerVoiceThread(QObject* parent) : QObject(parent)
{
    // The default connection type runs the slot directly when the signal is emitted in the
    // worker's own thread and queues it from any other, so callers do not wait for amixer.
    connect(this, SIGNAL(sigPlaySound(int,int)), this, SLOT(slotPlaySound(int,int)));
}

SpeakerVoiceThread::~SpeakerVoiceThread()
{
    // Finds nothing left to delete once finishThread() has emptied the map.
    qDeleteAll(m_effects);
    m_effects.clear();
}

void SpeakerVoiceThread::playSound(SoundType type, int value)
{
    if (!m_ready.load())
        return;
    emit sigPlaySound(int(type), value);
}

void SpeakerVoiceThread::requestStop()
{
    // Only sets the flag that the device check and tool runs poll; the event loop needs the
    // thread's quit(). The flag is never cleared, so a worker stopped once does not look for the
    // card again.
    m_stop = true;
}

QString SpeakerVoiceThread::soundFile(SoundType type, bool simplifiedChinese)
{
    const char* name = "";
    switch (type) {
    case Beep: name = "beep.wav"; break;
    case Error: name = "error.wav"; break;
    case FaultWarning: name = "faultWarning.WAV"; break;
    case Information: name = "information.wav"; break;
    // Only this prompt and RemoveCard have a file per language; any language but simplified
    // Chinese takes the _ES one.
    case AddSample: name = simplifiedChinese ? "AddSample.wav" : "AddSample_ES.wav"; break;
    case Keyboard: name = "Keyboard.wav"; break;
    case RemoveCard: name = simplifiedChinese ? "RemoveCard.wav" : "RemoveCard_ES.wav"; break;
    }
    return AppPaths::appPath(QStringLiteral("Sound/") + QString::fromLatin1(name));
}

int SpeakerVoiceThread::mixerVolume(int type, int value, bool* typeOk)
{
    if (typeOk)
        *typeOk = true;
    // A value other than 0 replaces the saved setting. A key sound with 9 gives 0 and stays
    // silent, 10 gives 46 and 100 gives 100; a beep's value is used unchanged. The type is not
    // checked here, so an unknown one is only noticed later, when slotPlaySound() finds no player.
    if (value != 0) {
        if (type == AddSample)
            return value <= 4 ? 0 : mapped(value);
        if (type == Keyboard)
            return value <= 9 ? 0 : mapped(value);
        return value;
    }
    switch (type) {
    case Beep:
    case Error:
    case FaultWarning:
    case Information:
    case RemoveCard:
        return settingVolume("VoiceValue");
    case AddSample: {
        const int s = settingVolume("AddVoiceValue");
        return s <= 4 ? 0 : mapped(s);
    }
    case Keyboard: {
        const int s = settingVolume("KbVoiceValue");
        return s <= 9 ? 0 : mapped(s);
    }
    default:
        if (typeOk)
            *typeOk = false;
        return 0;
    }
}

void SpeakerVoiceThread::startThread()
{
    say(QStringLiteral("SpeakerVoiceThread::startThread "));
    // Requests are then served by the thread's own event loop, which also
    // ends at once when quit() came before it started.
    if (checkSoundDevice())
        initSound();
}

void SpeakerVoiceThread::finishThread()
{
    say(QStringLiteral("SpeakerVoiceThread::finishThread "));
    // The players belong to the ending thread and to the running
    // application: left for the process's exit they crash in their destructor.
    qDeleteAll(m_effects);
    m_effects.clear();
}

bool SpeakerVoiceThread::checkSoundDevice()
{
    const QString dir = AppPaths::sysPath(QStringLiteral("/dev/snd"));
    while (!m_stop.load()) {
        // A stop request ends the wait for the tool at once.
        const ToolRun ls = runTool(QStringLiteral("ls"), {dir}, 30000, [this] { return m_stop.load(); });
        // A listing that timed out or was stopped counts as no card, since its text may be
        // incomplete.
        const QString text = ls.timedOut || ls.stopped ? QString() : QString::fromUtf8(ls.output);
        // Card 0 must show its control, playback and capture nodes; with one of them absent the
        // wait goes on.
        if (text.contains(QLatin1String("controlC0")) && text.contains(QLatin1String("pcmC0D0p"))
            && text.contains(QLatin1String("pcmC0D0c"))) {
            say(QStringLiteral("Check sound dev ok"));
            // Set before initSound() runs: requests made from other threads in the meantime stay
            // queued until startThread() returns and the event loop serves them.
            m_ready = true;
            return true;
        }
        // Short steps, so a stop request is seen at once.
        for (int waited = 0; waited < m_checkIntervalMs && !m_stop.load(); waited += 50)
            Config::msSleep(unsigned(qMin(50, m_checkIntervalMs - waited)));
    }
    return false;
}

void SpeakerVoiceThread::initSound()
{
    const QString amixer = QStringLiteral("amixer");
    runCmdList({amixer, amixer, amixer},
               {{QStringLiteral("cset"), QStringLiteral("numid=15,iface=MIXER,name='Phone Out Mixer LOMIX Switch'"),
                 QStringLiteral("on")},
                {QStringLiteral("cset"), QStringLiteral("numid=16,iface=MIXER,name='Phone Out Mixer ROMIX Switch'"),
                 QStringLiteral("on")},
                {QStringLiteral("cset"), QStringLiteral("numid=48,iface=MIXER,name='Phoneout Speaker Switch'"),
                 QStringLiteral("on")}});
    // The language is read once here; the loaded prompts keep it even if the setting changes
    // later.
    const bool chinese = MultiLanguage::getInstance()->isChnLanguage();
    // Relies on the enum values running without gaps from Beep to RemoveCard; a type added outside
    // that range gets no player.
    for (int t = Beep; t <= RemoveCard; ++t) {
        const QString path = soundFile(SoundType(t), chinese);
        // Made without a parent in the sound thread, so finishThread() has to delete it there.
        auto* effect = new QSoundEffect;
        effect->setSource(path.startsWith(QLatin1String("qrc:/")) ? QUrl(path) : QUrl::fromLocalFile(path));
        // For QSoundEffect 0 means play once, as 1 does.
        effect->setLoopCount(0);
        // The same for all players; the loudness of a request is set through the mixer.
        effect->setVolume(0.9);
        m_effects.insert(SoundType(t), effect);
    }
    say(QStringLiteral("Sound dev init end"));
}

void SpeakerVoiceThread::slotPlaySound(int type, int value)
{
    // Done before the checks, so even a request that turns out silent or invalid cuts off the
    // sound still playing.
    for (QSoundEffect* e : qAsConst(m_effects))
        e->stop();
    bool typeOk = true;
    int v = mixerVolume(type, value, &typeOk);
    if (!typeOk) {
        say(QStringLiteral("Sound type error:%1").arg(type));
        return;
    }
    if (v > 100) {
        say(QStringLiteral("Sound value error:%1").arg(v));
        v = 100;
    }
    if (v <= 0) {
        say(QStringLiteral("Sound value error:%1").arg(v));
        return;
    }
    // Before play(), so the prompt starts at its own level and not at that of the previous
    // request.
    setVolume(v);
    QSoundEffect* effect = m_effects.value(SoundType(type), nullptr);
    if (!effect) {
        say(QStringLiteral("soundEff is NULL"));
        return;
    }
    effect->play();
}

void SpeakerVoiceThread::setVolume(int volume)
{
    runCmdList({QStringLiteral("amixer")},
               {{QStringLiteral("cset"), QStringLiteral("numid=2,iface=MIXER,name='digital volume'"),
                 QString::number(volume)}});
}

void SpeakerVoiceThread::runCmdList(const QStringList& programs, const QList<QStringList>& arguments)
{
    // Program i runs with argument list i, so lists of different length run nothing at all.
    if (programs.size() != arguments.size()) {
        say(QStringLiteral("cmd args error"));
        return;
    }
    for (int i = 0; i < programs.size() && !m_stop.load(); ++i) {
        const ToolRun run = runTool(programs.at(i), arguments.at(i), 30000, [this] { return m_stop.load(); });
        // A timeout is logged and the next command still runs; after a stop request the loop
        // condition ends the list.
        if (run.timedOut || run.stopped)
            say(QStringLiteral("kill pro"));
    }
}
