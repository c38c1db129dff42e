// Prompt sounds: volume rules, dropped early requests, the device check and
// a stop that never hangs without a sound card.

#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "SingletonThreads/sound/speakervoicesingleton.h"
#include "SingletonThreads/sound/speakervoicethread.h"
#include "log/Log.h"

#include <QElapsedTimer>

namespace {

// Reads the first main.txt found at any depth below the log root, afresh on each call, so a test
// can poll it. With no such file the text is empty and a contains() check simply fails.
QString mainLog()
{
    QDirIterator it(AppPaths::logRoot(), {QStringLiteral("main.txt")}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? QString::fromUtf8(tqtest::readFile(it.next())) : QString();
}

// Keeps the level argument of each recorded amixer call that has exactly three arguments and names
// the digital volume control, in call order. Setup calls for other controls, such as the speaker
// switch, are left out.
QStringList volumesSet()
{
    QStringList v;
    for (const QStringList& call : tqtest::ToolCalls::of("amixer"))
        if (call.size() == 3 && call.at(1) == "numid=2,iface=MIXER,name='digital volume'")
            v.append(call.at(2));
    return v;
}

// Creates empty device files below the test root. QVERIFY returns from this helper only: after a
// failed write the calling test still runs on.
void makeSoundCard(const tqtest::TestRoot& root)
{
    for (const char* n : {"controlC0", "pcmC0D0p", "pcmC0D0c"})
        QVERIFY(tqtest::writeFile(root.sysPath(QString("/dev/snd/") + n), ""));
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and each data row, so settings, log
// and card files start anew every time.
class TestSound : public QObject
{
    Q_OBJECT

private slots:
    // The root exists before logging starts, and cleanup() ends logging before it drops the root.
    void init()
    {
        m_root = std::make_unique<tqtest::TestRoot>();
        spdlog_init();
    }
    void cleanup()
    {
        spdlog_deinit();
        m_root.reset();
    }

    // An empty key means no setting is stored; a value other than 0 is used in place of the
    // setting. Types 3 and 6 pass the number through. The rows for types 4 and 5 fit 40 + 0.6 ×
    // setting without the fraction: 5 gives 43, 99 gives 99 (from 99.4), 102 gives 101. Below 5
    // for type 4, or 10 for type 5, the result is 0.
    void volume_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("volume");
        QTest::newRow("information, default") << 3 << 0 << "" << 0 << 50;
        // A stored 0 means off and must not fall back to the default of 50.
        QTest::newRow("information, off") << 3 << 0 << "VoiceValue" << 0 << 0;
        QTest::newRow("remove card, setting") << 6 << 0 << "VoiceValue" << 77 << 77;
        QTest::newRow("add sample 4 is off") << 4 << 0 << "AddVoiceValue" << 4 << 0;
        QTest::newRow("add sample 5") << 4 << 0 << "AddVoiceValue" << 5 << 43;
        QTest::newRow("add sample 50") << 4 << 0 << "AddVoiceValue" << 50 << 70;
        QTest::newRow("key 9 is off") << 5 << 0 << "KbVoiceValue" << 9 << 0;
        QTest::newRow("key 10") << 5 << 0 << "KbVoiceValue" << 10 << 46;
        QTest::newRow("key 99") << 5 << 0 << "KbVoiceValue" << 99 << 99;
        QTest::newRow("key 100") << 5 << 0 << "KbVoiceValue" << 100 << 100;
        QTest::newRow("preview 101") << 3 << 101 << "" << 0 << 101;
        QTest::newRow("key preview 102") << 5 << 102 << "" << 0 << 101;
        QTest::newRow("add preview 4") << 4 << 4 << "" << 0 << 0;
    }
    void volume()
    {
        QFETCH(int, type);
        QFETCH(int, value);
        QFETCH(QString, key);
        QFETCH(int, setting);
        QFETCH(int, volume);
        if (!key.isEmpty())
            tqtest::writeIni("SystemSetting", {key}, {setting}, AppPaths::settingsFile());
        // Starts false, so the check below proves that the call set it.
        bool ok = false;
        QCOMPARE(SpeakerVoiceThread::mixerVolume(type, value, &ok), volume);
        QVERIFY(ok);
    }

    // The mixer level is capped at 100 while the log keeps the computed 101. An unknown type
    // without a value never reaches the mixer; with the value 30 it does.
    void playingSetsTheMixerFirst_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("volumes");
        QTest::addColumn<QString>("message");
        QTest::newRow("default") << 3 << 0 << QStringList{"50"} << "soundEff is NULL";
        QTest::newRow("above 100") << 3 << 101 << QStringList{"100"} << "Sound value error:101";
        QTest::newRow("key above 100") << 5 << 102 << QStringList{"100"} << "Sound value error:101";
        QTest::newRow("unknown type") << 7 << 0 << QStringList{} << "Sound type error:7";
        QTest::newRow("unknown type with value") << 7 << 30 << QStringList{"30"} << "soundEff is NULL";
    }
    void playingSetsTheMixerFirst()
    {
        QFETCH(int, type);
        QFETCH(int, value);
        QFETCH(QStringList, volumes);
        QFETCH(QString, message);
        // The slot runs directly in the test's thread and startThread() is never called, so
        // playable cases end at "soundEff is NULL", after the mixer call.
        SpeakerVoiceThread worker;
        worker.slotPlaySound(type, value);
        QCOMPARE(volumesSet(), volumes);
        QVERIFY(mainLog().contains(message));
    }

    void switchedOffPlaysNothing()
    {
        tqtest::writeIni("SystemSetting", {"VoiceValue"}, {0}, AppPaths::settingsFile());
        SpeakerVoiceThread worker;
        worker.slotPlaySound(SpeakerVoiceThread::Information, 0);
        QVERIFY(volumesSet().isEmpty());
        QVERIFY(mainLog().contains("Sound value error:0"));
    }

    // A false flag selects the _ES file, except for the fault warning, which keeps one name with
    // an upper-case extension.
    void filesFollowTheLanguage()
    {
        QCOMPARE(SpeakerVoiceThread::soundFile(SpeakerVoiceThread::AddSample, true), AppPaths::appPath("Sound/AddSample.wav"));
        QCOMPARE(SpeakerVoiceThread::soundFile(SpeakerVoiceThread::AddSample, false),
                 AppPaths::appPath("Sound/AddSample_ES.wav"));
        QCOMPARE(SpeakerVoiceThread::soundFile(SpeakerVoiceThread::RemoveCard, false),
                 AppPaths::appPath("Sound/RemoveCard_ES.wav"));
        QCOMPARE(SpeakerVoiceThread::soundFile(SpeakerVoiceThread::FaultWarning, false),
                 AppPaths::appPath("Sound/faultWarning.WAV"));
        QCOMPARE(SpeakerVoiceThread::soundFile(SpeakerVoiceThread::Keyboard, true), AppPaths::appPath("Sound/Keyboard.wav"));
    }

    void requestsBeforeTheCardAreDropped()
    {
        QThread thread;
        SpeakerVoiceThread worker;
        worker.setDeviceCheckInterval(50);
        connect(&thread, SIGNAL(started()), &worker, SLOT(startThread()));
        worker.moveToThread(&thread);
        worker.playSound(SpeakerVoiceThread::Information, 0); // before start
        thread.start();
        // Spans several 50 ms device checks, so the worker has looked for a card and found none.
        Config::msSleep(300); // no card listed yet
        worker.playSound(SpeakerVoiceThread::Information, 0);
        QVERIFY(!worker.isReady());
        makeSoundCard(*m_root);
        QTRY_VERIFY_WITH_TIMEOUT(worker.isReady(), 5000);
        // The amixer calls are counted only once the log shows that the setup has ended.
        QTRY_VERIFY_WITH_TIMEOUT(mainLog().contains("Sound dev init end"), 5000);
        QVERIFY(volumesSet().isEmpty());
        const QList<QStringList> init = tqtest::ToolCalls::of("amixer");
        QCOMPARE(init.size(), 3);
        QCOMPARE(init.at(2), QStringList({"cset", "numid=48,iface=MIXER,name='Phoneout Speaker Switch'", "on"}));

        worker.playSound(SpeakerVoiceThread::Keyboard, 0);
        // 70 is 40 + 0.6 × 50. A single entry also shows that the two early requests were not
        // replayed.
        QTRY_COMPARE_WITH_TIMEOUT(volumesSet(), QStringList({"70"}), 5000);

        worker.requestStop();
        thread.quit();
        // Both objects live on the stack, and destroying a QThread that still runs aborts the
        // program, so the thread must have ended here.
        QVERIFY(thread.wait(5000));
    }

    void stopWithoutSoundCardIsBounded()
    {
        SpeakerVoiceSingleton* s = SpeakerVoiceSingleton::getInstance();
        s->startThread();
        Config::msSleep(200);
        QElapsedTimer clock;
        clock.start();
        s->stopThread();
        // Checked without polling: stopThread() itself has to wait for the thread's end.
        QVERIFY(s->thread()->isFinished());
        QVERIFY(clock.elapsed() < 3000);
        QVERIFY(!s->worker()->isReady());
        QVERIFY(mainLog().contains("SpeakerVoiceThread::finishThread "));
    }

private:
    std::unique_ptr<tqtest::TestRoot> m_root;
};

TQ_TEST_MAIN(TestSound)
#include "tst_sound.moc"
