// The settings file: types, defaults, groups, UTF-8 and safe writes.

#include "TestSupport.h"
#include "DesktopIni.h"
#include "FakeTools.h"
#include "FileCalls.h"
#include "FileSizeLimit.h"

#include "Config/AppPaths.h"
#include "Config/AreaConfig.h"
#include "Config/Config.h"
#include "log/Log.h"

#include <QThread>
#include <QScopeGuard>

#include <atomic>
#include <cstring>
#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString ini() { return AppPaths::settingsFile(); }

void write1(const QString& group, const QString& key, const QVariant& value)
{
    tqtest::writeIni(group, {key}, {value}, ini());
}

// What the settings folder holds, hidden files too.
QStringList initFiles()
{
    return QDir(QFileInfo(ini()).absolutePath())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QString mainLog()
{
    QDirIterator it(AppPaths::logRoot(), {QStringLiteral("main.txt")}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? QString::fromUtf8(tqtest::readFile(it.next())) : QString();
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_root = std::make_unique<tqtest::TestRoot>(); QDir().mkpath(m_root->path("initFile")); }
    void cleanup() { spdlog_deinit(); m_root.reset(); }

    void absentKeyGivesDefaultAndWritesNothing()
    {
        QCOMPARE(Config::readIniPara("DeviceOption", "Reset", false, ini()), false);
        QCOMPARE(Config::readIniPara("DeviceOption", "Reset", true, ini()), true);
        QCOMPARE(Config::readIniPara("DeviceOption", "CurLan", 7, ini()), 7);
        QCOMPARE(Config::readIniPara("DeviceOption", "X", 2.5, ini()), 2.5);
        QCOMPARE(Config::readIniPara("DeviceOption", "SNcode", "none", ini()), QStringLiteral("none"));
        QVERIFY(!QFile::exists(ini()));

        write1("DeviceOption", "CurLan", 1);
        const QByteArray before = tqtest::readFile(ini());
        QCOMPARE(Config::readIniPara("DeviceOption", "Reset", false, ini()), false);
        QCOMPARE(tqtest::readFile(ini()), before);
    }

    void storedTextConverts_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("asBool");
        QTest::addColumn<int>("asInt");
        QTest::addColumn<double>("asDouble");
        QTest::newRow("letters") << QByteArray("abc") << true << 0 << 0.0;
        QTest::newRow("zero") << QByteArray("0") << false << 0 << 0.0;
        QTest::newRow("one") << QByteArray("1") << true << 1 << 1.0;
        QTest::newRow("false") << QByteArray("false") << false << 0 << 0.0;
        QTest::newRow("FALSE") << QByteArray("FALSE") << false << 0 << 0.0;
        QTest::newRow("true") << QByteArray("true") << true << 0 << 0.0;
        QTest::newRow("empty") << QByteArray("") << false << 0 << 0.0;
        QTest::newRow("decimal") << QByteArray("3.5") << true << 0 << 3.5;
        QTest::newRow("negative") << QByteArray("-12") << true << -12 << -12.0;
    }
    void storedTextConverts()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, asBool);
        QFETCH(int, asInt);
        QFETCH(double, asDouble);
        QVERIFY(tqtest::writeFile(ini(), "[G]\nk=" + text + "\n"));
        QCOMPARE(Config::readIniPara("G", "k", !asBool, ini()), asBool);
        QCOMPARE(Config::readIniPara("G", "k", 99, ini()), asInt);
        QCOMPARE(Config::readIniPara("G", "k", 99.0, ini()), asDouble);
        QCOMPARE(Config::readIniPara("G", "k", QVariant(), ini()).toString(), QString::fromUtf8(text));
    }

    void valuesRoundTripAsText()
    {
        tqtest::writeIni("SystemSetting", {"Flag", "Count", "Ratio", "Name"},
                             {true, 42, 0.25, QStringLiteral("诊所 Ünïcødé عربى")}, ini());
        QCOMPARE(Config::readIniPara("SystemSetting", "Flag", false, ini()), true);
        QCOMPARE(Config::readIniPara("SystemSetting", "Count", 0, ini()), 42);
        QCOMPARE(Config::readIniPara("SystemSetting", "Ratio", 0.0, ini()), 0.25);
        QCOMPARE(Config::readIniPara("SystemSetting", "Name", QString(), ini()),
                 QStringLiteral("诊所 Ünïcødé عربى"));
        const QByteArray raw = tqtest::readFile(ini());
        QVERIFY(raw.contains("Flag=true"));
        QVERIFY(raw.contains("Count=42"));
        // The file itself is UTF-8 text.
        QVERIFY(raw.contains(QStringLiteral("诊所").toUtf8()));
    }

    void groupAndKeyNamesAreCaseSensitive()
    {
        write1("DeviceOption", "Reset", true);
        QCOMPARE(Config::readIniPara("deviceoption", "Reset", false, ini()), false);
        QCOMPARE(Config::readIniPara("DeviceOption", "reset", false, ini()), false);
        QCOMPARE(Config::readIniPara("DeviceOption", "Reset", false, ini()), true);
    }

    void writeStoresOneValuePerKey()
    {
        tqtest::writeIni("G", {"k1", "k2"}, {"a", "b", "c"}, ini());
        QCOMPARE(Config::readIniPara("G", "k1", QString(), ini()), QStringLiteral("a"));
        QCOMPARE(Config::readIniPara("G", "k2", QString(), ini()), QStringLiteral("b"));
        QCOMPARE(QSettings(ini(), QSettings::IniFormat).allKeys().size(), 2);

        // A key without a value is not written.
        tqtest::writeIni("G", {"k3", "k4"}, {"x"}, ini());
        QCOMPARE(Config::readIniPara("G", "k3", QString(), ini()), QStringLiteral("x"));
        QCOMPARE(Config::readIniPara("G", "k4", "absent", ini()), QStringLiteral("absent"));
    }

    void everyWriteFlushesTheFileSystem()
    {
        spdlog_init();
        tqtest::ToolCalls::clear();
        tqtest::writeIni("G", {}, {}, ini());
        QCOMPARE(tqtest::ToolCalls::of("sync").size(), 1);
        const QString log = mainLog();
        QVERIFY(log.contains("sync start"));
        QVERIFY(log.contains("sync end"));
        QVERIFY(!QFile::exists(ini()));
    }

    // A write that flushes its file alone, for the GUI thread during a test:
    // the new file reaches storage before it is renamed in and the folder
    // after, which puts the rename on storage too, so the value outlasts a
    // power cut without the flush of all storage. A folder that refuses its
    // flush, or one that this write made (its own entry is not on storage
    // yet), has the whole file system flushed instead.
    void aWriteCanFlushItsFileAlone_data()
    {
        QTest::addColumn<QString>("folder"); // as the write finds it
        QTest::addColumn<int>("syncs");
        QTest::newRow("folder there") << "there" << 0;
        QTest::newRow("folder refuses its flush") << "refuses" << 1;
        QTest::newRow("folder made by the write") << "missing" << 1;
    }
    void aWriteCanFlushItsFileAlone()
    {
        QFETCH(QString, folder);
        QFETCH(int, syncs);
        const QString dir = QFileInfo(ini()).absolutePath();
        const QString flushed = QFileInfo(dir).canonicalFilePath(); // the folder as a flush names it
        if (folder == "missing")
            QVERIFY(QDir(dir).removeRecursively());
        else
            QVERIFY(tqtest::writeFile(ini(), "[Lis]\nServerIP=10.0.0.1\n"));
        tqtest::FileCalls::watch(dir);
        tqtest::FileCalls::watch(flushed);
        if (folder == "refuses")
            tqtest::FileCalls::refuseAt(tqtest::FileCalls::Call::Fsync, flushed, -1, EIO);
        const auto clear = qScopeGuard([] { tqtest::FileCalls::clear(); });
        tqtest::ToolCalls::clear();

        QVERIFY(Config::writeIniPara("Lis", {"ServerPort"}, {"4000"}, ini(), Config::IniFlush::FileOnly));
        QCOMPARE(tqtest::ToolCalls::of("sync").size(), syncs);
        QCOMPARE(Config::readIniPara("Lis", "ServerPort", QString(), ini()), QStringLiteral("4000"));
        if (folder != "missing")
            QCOMPARE(Config::readIniPara("Lis", "ServerIP", QString(), ini()), QStringLiteral("10.0.0.1"));
        if (folder == "refuses")
            QCOMPARE(tqtest::FileCalls::refusedCount(), 1);
        if (syncs == 0) {
            const QStringList calls = tqtest::FileCalls::recorded();
            const int fileFlushed = calls.indexOf(QRegularExpression("^fsync .*/\\.init\\.ini\\.\\w{6}\\.part$"));
            const int movedIn = calls.indexOf(QRegularExpression("^rename .*\\.next .*/init\\.ini$"));
            const int folderFlushed = calls.indexOf("fsync " + flushed);
            QVERIFY2(fileFlushed >= 0 && movedIn > fileFlushed && folderFlushed > movedIn, qPrintable(calls.join('\n')));
        }
    }

    void removeIniGroupKeepsTheKeptGroups()
    {
        const QString clinic = QStringLiteral("宠物诊所 Ünïcødé");
        QVERIFY(tqtest::writeFile(ini(), "[DeviceOption]\nSNcode=AB12\nClinic=" + clinic.toUtf8()
                                              + "\n[SystemSetting]\nLightValue=80\n"
                                                "[Personalise]\nFibUnit=1\n[AreaConfig]\nLanguage=1\n"
                                                "[deviceoption]\nx=1\n"));
        spdlog_init();
        QVERIFY(Config::removeIniGroup(ini(), {"DeviceOption", "CloudService", "AreaConfig"}));
        QSettings s(ini(), QSettings::IniFormat);
        s.setIniCodec("UTF-8"); // as every reader of the program
        QCOMPARE(s.childGroups(), (QStringList{"AreaConfig", "DeviceOption"}));
        QCOMPARE(Config::readIniPara("DeviceOption", "SNcode", QString(), ini()), QStringLiteral("AB12"));
        QCOMPARE(Config::readIniPara("AreaConfig", "Language", 0, ini()), 1);
        // The rewritten file still holds the kept text as UTF-8, not escaped
        // or re-encoded.
        QCOMPARE(Config::readIniPara("DeviceOption", "Clinic", QString(), ini()), clinic);
        QVERIFY(tqtest::readFile(ini()).contains("Clinic=" + clinic.toUtf8() + "\n"));
        QCOMPARE(mainLog().count("group:"), 5);
    }

    void removeIniGroupOnMissingFileChangesNothing()
    {
        QVERIFY(Config::removeIniGroup(ini(), {"DeviceOption"}));
        QVERIFY(!QFile::exists(ini()));
    }

    void clinicFileReadsLikeTheSettingsFile()
    {
        QVERIFY(tqtest::writeFile(AppPaths::hospitalInfoFile(),
                                  "[HospitalInformation]\nHospitalName=Happy Paws\n"));
        QCOMPARE(Config::readIniPara("HospitalInformation", "HospitalName", QString(), AppPaths::hospitalInfoFile()),
                 QStringLiteral("Happy Paws"));
    }

    // A nearly full storage, stood in by a file-size limit at every byte
    // from nothing to the whole new file: each write either says true and
    // the file is the whole new one, or says false and the file is the old
    // one byte for byte, with nothing left beside it, and the writing
    // process itself reads the old values. The keys are the FIB unit pair
    // (a unit stored without its factor shows every result 100 times off)
    // and a prefix that makes the file grow by some 40 bytes.
    void aWriteCutShortAtAnyByteIsWholeOrNothing()
    {
        const QByteArray old = tqtest::desktopIni();
        const QStringList keys{"FibUnit", "FibUnitCoef", "PidPrefix"};
        const QList<QVariant> values{"mg/dL", 100, "VETERINARY-CLINIC-OF-THE-NORTHERN-DISTRICT-EAST-"};
        QVERIFY(tqtest::writeFile(ini(), old));
        QVERIFY(Config::writeIniPara("Personalise", keys, values, ini()));
        const QByteArray whole = tqtest::readFile(ini());
        QVERIFY(whole.size() > old.size() + 40);
        QVERIFY(whole.contains("FibUnit=mg/dL\nFibUnitCoef=100\n"));
        QVERIFY(whole.contains("[WIFI]\nwifi_auto=1\nwifi_sw=1\n"));

        int stored = 0;
        for (qint64 limit = 0; limit <= whole.size(); ++limit) {
            QVERIFY(tqtest::writeFile(ini(), old));
            const int code = tqtest::exitCodeUnderFileSizeLimit(limit, [&] {
                if (Config::writeIniPara("Personalise", keys, values, ini()))
                    return 0;
                const bool oldValues = Config::readIniPara("Personalise", "FibUnit", QString(), ini()) == "g/L"
                    && Config::readIniPara("Personalise", "FibUnitCoef", 0, ini()) == 1
                    && Config::readIniPara("WIFI", "wifi_sw", QString(), ini()) == "1";
                return oldValues ? 1 : 2;
            });
            QVERIFY2(code == 0 || code == 1, qPrintable(QString::number(limit)));
            if (code == 0) {
                ++stored;
                QVERIFY2(tqtest::readFile(ini()) == whole, qPrintable(QString::number(limit)));
            } else {
                QVERIFY2(tqtest::readFile(ini()) == old, qPrintable(QString::number(limit)));
            }
            QVERIFY2(initFiles() == QStringList{"init.ini"}, qPrintable(initFiles().join(' ')));
        }
        // Only a limit that holds the whole new file lets it in; one byte
        // less leaves all but its last line end, which reads as every key.
        QCOMPARE(stored, 1);
    }

    // A write to a file whose tail a power cut filled with NUL bytes: the
    // file is rewritten from the keys that can be read, the write says true,
    // and so do the writes after it.
    void aDamagedFileIsRepairedByTheNextWrite()
    {
        spdlog_init();
        QVERIFY(tqtest::writeFile(ini(), "[AccessCode]\nBasic=pbkdf2-sha256$1$aa$bb\n\n[DeviceOption]\n"
                                         "SNcode=600001234567\n" + QByteArray(512, '\0')));
        QVERIFY(Config::writeIniPara("DeviceOption", {"ResetPending"}, {true}, ini()));
        QVERIFY(mainLog().contains("is damaged; it is rewritten from the 2 keys that can be read"));
        const QByteArray repaired = tqtest::readFile(ini());
        QVERIFY(!repaired.contains('\0'));
        QCOMPARE(Config::readIniPara("AccessCode", "Basic", QString(), ini()), QStringLiteral("pbkdf2-sha256$1$aa$bb"));
        QCOMPARE(Config::readIniPara("DeviceOption", "SNcode", QString(), ini()), QStringLiteral("600001234567"));
        QCOMPARE(Config::readIniPara("DeviceOption", "ResetPending", false, ini()), true);
        QVERIFY(Config::writeIniPara("DeviceOption", {"Reset"}, {true}, ini()));
        QVERIFY(Config::removeIniGroup(ini(), {"DeviceOption"}));
        QCOMPARE(tqtest::readFile(ini()), QByteArray("[DeviceOption]\nReset=true\nResetPending=true\n"
                                                     "SNcode=600001234567\n"));
    }

    // Two threads writing keys of their own at the same time: none is lost.
    void writesOfTwoThreadsKeepEachOthersKeys()
    {
        QVERIFY(tqtest::writeFile(ini(), tqtest::desktopIni()));
        auto writer = [](const QString& group) {
            return QThread::create([group] {
                for (int i = 0; i < 40; ++i)
                    if (!Config::writeIniPara(group, {QStringLiteral("k%1").arg(i)}, {i}, ini()))
                        return;
            });
        };
        std::unique_ptr<QThread> a(writer("ThreadA"));
        std::unique_ptr<QThread> b(writer("ThreadB"));
        a->start();
        b->start();
        QVERIFY(a->wait(60000));
        QVERIFY(b->wait(60000));
        QSettings s(ini(), QSettings::IniFormat);
        for (const char* group : {"ThreadA", "ThreadB"}) {
            s.beginGroup(QLatin1String(group));
            QCOMPARE(s.childKeys().size(), 40);
            s.endGroup();
        }
        QCOMPARE(Config::readIniPara("WIFI", "wifi_sw", QString(), ini()), QStringLiteral("1"));
    }

    // A settings file that is a link stays one: the write goes to the file
    // it leads to; a link that leads nowhere is a failed write.
    void aLinkedSettingsFileStaysLinked()
    {
        const QString real = m_root->path("persist/init.ini");
        QVERIFY(tqtest::writeFile(real, "[DeviceOption]\nSNcode=600001234567\n"));
        QVERIFY(QFile::link(real, ini()));
        QVERIFY(Config::writeIniPara("Lis", {"ServerIP"}, {"10.0.0.9"}, ini()));
        QCOMPARE(QFileInfo(ini()).symLinkTarget(), real);
        QCOMPARE(tqtest::readFile(real), QByteArray("[DeviceOption]\nSNcode=600001234567\n\n[Lis]\nServerIP=10.0.0.9\n"));
        QCOMPARE(initFiles(), QStringList{"init.ini"});

        QVERIFY(QFile::remove(real));
        QVERIFY(!Config::writeIniPara("Lis", {"ServerIP"}, {"10.0.0.10"}, ini()));
        QVERIFY(QFileInfo(ini()).isSymLink());
        QVERIFY(!QFileInfo::exists(real));
    }

    // One thread's write does not wait out another's flush of the file
    // system, and each returns only once its own flush is done: the flush
    // tool is held while the first write flushes.
    void aWriteDoesNotWaitForAnotherThreadsFlush()
    {
        QVERIFY(tqtest::writeFile(ini(), tqtest::desktopIni()));
        const QString hold = m_root->path("sync-held");
        QVERIFY(tqtest::writeFile(hold, "held"));
        tqtest::FakeToolEnv tools;
        tools.set("TQ310_FAKE_SYNC_HOLD", hold.toLocal8Bit());
        tqtest::ToolCalls::clear();
        std::atomic<int> aDone{-1};
        std::atomic<int> bDone{-1};
        std::unique_ptr<QThread> a(
            QThread::create([&aDone] { aDone = Config::writeIniPara("ThreadA", {"a"}, {1}, ini()); }));
        std::unique_ptr<QThread> b(
            QThread::create([&bDone] { bDone = Config::writeIniPara("ThreadB", {"b"}, {2}, ini()); }));
        const auto release = qScopeGuard([&] {
            QFile::remove(hold);
            a->wait(60000);
            b->wait(60000);
        });
        a->start();
        QTRY_COMPARE_WITH_TIMEOUT(tqtest::ToolCalls::of("sync").size(), 1, 20000);
        b->start();
        // The second write reaches the file and its own flush while the
        // first flush is still held.
        QTRY_COMPARE_WITH_TIMEOUT(tqtest::ToolCalls::of("sync").size(), 2, 20000);
        QVERIFY(tqtest::readFile(ini()).contains("[ThreadB]\nb=2\n"));
        QCOMPARE(aDone.load(), -1);
        QCOMPARE(bDone.load(), -1);
        QVERIFY(QFile::remove(hold));
        QVERIFY(a->wait(60000));
        QVERIFY(b->wait(60000));
        QCOMPARE(aDone.load(), 1);
        QCOMPARE(bDone.load(), 1);
        QCOMPARE(Config::readIniPara("ThreadA", "a", 0, ini()), 1);
        QCOMPARE(Config::readIniPara("ThreadB", "b", 0, ini()), 2);
    }

    // A file that cannot be written (a folder stands in its place): the
    // checked write says so, and no later read in this process sees the
    // value that never reached the file.
    void failedWriteKeepsThePreviousValues()
    {
        QVERIFY(Config::writeIniPara("Lis", {"ServerIP"}, {"10.0.0.1"}, ini()));
        QCOMPARE(Config::readIniPara("Lis", "ServerIP", QString(), ini()), QStringLiteral("10.0.0.1"));
        QVERIFY(QFile::remove(ini()));
        QVERIFY(QDir().mkdir(ini()));
        QVERIFY(!Config::writeIniPara("Lis", {"ServerIP", "ServerPort"}, {"10.0.0.2", "4000"}, ini()));
        QVERIFY(QDir().rmdir(ini()));
        QVERIFY(tqtest::writeFile(ini(), "[Lis]\nServerIP=10.0.0.1\n"));
        QCOMPARE(Config::readIniPara("Lis", "ServerIP", QString(), ini()), QStringLiteral("10.0.0.1"));
        QCOMPARE(Config::readIniPara("Lis", "ServerPort", QStringLiteral("<none>"), ini()), QStringLiteral("<none>"));
        // The next write stores only its own key.
        tqtest::writeIni("QC", {"PTMin"}, {"10"}, ini());
        QCOMPARE(tqtest::readFile(ini()), QByteArray("[Lis]\nServerIP=10.0.0.1\n\n[QC]\nPTMin=10\n"));
    }

    // A write over several groups is one write: cut at any part before it
    // is moved in, at a key of any group, the file is byte for byte as it
    // was; uncut, every key of every group is stored, in one flush.
    void writeOverGroupsIsWholeOrNone_data()
    {
        QTest::addColumn<int>("part"); // -1: not cut
        QTest::addColumn<QString>("key");
        QTest::newRow("not cut") << -1 << QString();
        const QList<QPair<Config::IniWritePart, const char*>> parts = {
            {Config::IniWritePart::CopyMade, "copy made"},
            {Config::IniWritePart::KeysWritten, "keys written"},
            {Config::IniWritePart::ReadBack, "read back"}};
        for (const auto& part : parts)
            for (const char* key : {"LightValue", "CurLan", "TimeZone"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(part.second, key))) << int(part.first)
                                                                                           << QString(key);
    }
    void writeOverGroupsIsWholeOrNone()
    {
        QFETCH(int, part);
        QFETCH(QString, key);
        tqtest::writeIni("DeviceOption", {"SNcode", "CurLan"}, {"TQ3100000001", 0}, ini());
        tqtest::writeIni("SystemSetting", {"LightValue", "VoiceValue"}, {40, 30}, ini());
        const QByteArray before = tqtest::readFile(ini());
        QList<Config::IniWrite> seen;
        Config::setIniWriteDiePoint([&seen, part, key](const Config::IniWrite& w) {
            seen << w;
            return int(w.part) == part && w.keys.contains(key);
        });
        const auto reset = qScopeGuard([] { Config::setIniWriteDiePoint({}); });
        tqtest::ToolCalls::clear();
        const bool ok = Config::writeIniGroups({{"SystemSetting", {"LightValue", "VoiceValue"}, {70, 30}},
                                                {"DeviceOption", {"CurLan"}, {1}},
                                                {"AreaConfig", {"TimeZone"}, {"Europe/London"}}},
                                               ini());
        Config::setIniWriteDiePoint({});
        const QStringList values = {Config::readIniPara("SystemSetting", "LightValue", QString(), ini()),
                                    Config::readIniPara("SystemSetting", "VoiceValue", QString(), ini()),
                                    Config::readIniPara("DeviceOption", "CurLan", QString(), ini()),
                                    Config::readIniPara("AreaConfig", "TimeZone", QString(), ini()),
                                    Config::readIniPara("DeviceOption", "SNcode", QString(), ini())};
        if (part < 0) {
            QVERIFY(ok);
            QCOMPARE(values, QStringList({"70", "30", "1", "Europe/London", "TQ3100000001"}));
            QCOMPARE(tqtest::ToolCalls::of("sync").size(), 1);
        } else {
            QVERIFY(!ok);
            QCOMPARE(tqtest::readFile(ini()), before);
            QCOMPARE(values, QStringList({"40", "30", "0", "", "TQ3100000001"}));
            QCOMPARE(tqtest::ToolCalls::of("sync").size(), 0);
        }
        // The seam is asked with every key of the write.
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.first().keys, QStringList({"LightValue", "VoiceValue", "CurLan", "TimeZone"}));
    }

    // A value with a character beyond U+FFFF (an outside edit, a bit
    // error) parses, but the library drops such characters when it writes:
    // the write goes on with the key as the library keeps it, the log names
    // the key, every other key stays, and so do the later writes and the
    // reset's removal of groups.
    void aValueTheLibraryCannotKeepDoesNotBlockWrites_data()
    {
        QTest::addColumn<QString>("group"); // of the value
        QTest::addColumn<QString>("key");
        QTest::newRow("another group") << "Lis" << "Name";
        QTest::newRow("the written group") << "DeviceOption" << "Clinic";
        QTest::newRow("an access code") << "AccessCode" << "Basic";
    }
    void aValueTheLibraryCannotKeepDoesNotBlockWrites()
    {
        QFETCH(QString, group);
        QFETCH(QString, key);
        spdlog_init();
        const QByteArray wide = "a\xf0\xa0\x80\x80z"; // U+20000 between a and z
        QByteArray file = tqtest::desktopIni();
        file += "\n[" + group.toUtf8() + "]\n" + key.toUtf8() + '=' + wide + '\n';
        QVERIFY(tqtest::writeFile(ini(), file));
        QSettings before(ini(), QSettings::IniFormat);
        before.setIniCodec("UTF-8");
        const QStringList keys = before.allKeys();
        QMap<QString, QVariant> kept;
        for (const QString& k : keys)
            kept.insert(k, before.value(k));
        QCOMPARE(before.value(group + '/' + key).toString(), QString::fromUtf8(wide));

        QVERIFY(Config::writeIniPara("DeviceOption", {"CurLan"}, {3}, ini()));
        QVERIFY(mainLog().contains(group + '/' + key + " holds characters the settings file cannot keep"));
        QCOMPARE(Config::readIniPara(group, key, QString(), ini()), QStringLiteral("az"));
        QCOMPARE(Config::readIniPara("DeviceOption", "CurLan", 0, ini()), 3);
        for (const QString& k : keys) {
            if (k == group + '/' + key || k == QLatin1String("DeviceOption/CurLan"))
                continue;
            const int slash = k.indexOf('/');
            QVERIFY2(Config::readIniPara(k.left(slash), k.mid(slash + 1), QVariant(), ini()) == kept.value(k),
                     qPrintable(k));
        }
        QVERIFY(Config::writeIniPara("DeviceOption", {"ResetPending"}, {true}, ini()));
        QVERIFY(Config::removeIniGroup(ini(), {"DeviceOption", "AccessCode"}));
        QCOMPARE(Config::readIniPara("DeviceOption", "ResetPending", false, ini()), true);
        QCOMPARE(Config::readIniPara("DeviceOption", "SNcode", QString(), ini()), kept.value("DeviceOption/SNcode").toString());
    }

    // A value written is stored as written or refused: a text the file
    // would keep changed (a character beyond U+FFFF, half of a pair, a
    // U+FEFF anywhere) makes the write false with the file byte for byte
    // as it was and the key in the log, and the regional record refuses
    // the same texts.
    void aValueIsStoredAsWrittenOrRefused_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("stored");
        const QString dog = QString::fromUtf8("x\xf0\x9f\x90\xb6y"); // U+1F436 between x and y
        QTest::newRow("clinic text") << QVariant(QStringLiteral("诊所 Ünïcødé عربى")) << true;
        QTest::newRow("U+FFFD and U+FFFF") << QVariant(QString::fromUtf8("a\xef\xbf\xbd" "b\xef\xbf\xbf")) << true;
        QTest::newRow("a leading @") << QVariant(QStringLiteral("@home")) << true;
        QTest::newRow("bytes beyond U+FFFF") << QVariant(QByteArray("a\xf0\xa0\x80\x80z")) << true;
        QTest::newRow("U+20000") << QVariant(QString::fromUtf8("a\xf0\xa0\x80\x80z")) << false;
        QTest::newRow("U+1F436") << QVariant(dog) << false;
        QTest::newRow("U+10FFFF last") << QVariant(QStringLiteral("ab") + QString::fromUcs4(U"\U0010FFFF")) << false;
        QTest::newRow("a lone high surrogate") << QVariant(QString(QChar(0xD83D))) << false;
        QTest::newRow("a lone low surrogate") << QVariant(QStringLiteral("a") + QChar(0xDC36)) << false;
        QTest::newRow("U+FEFF inside") << QVariant(QStringLiteral("a") + QChar(0xFEFF) + QStringLiteral("b")) << false;
        QTest::newRow("U+FEFF first") << QVariant(QChar(0xFEFF) + QStringLiteral("ab")) << false;
        QTest::newRow("U+FEFF after a tab") << QVariant(QStringLiteral("a\t") + QChar(0xFEFF)) << false;
        QTest::newRow("a list, one item beyond U+FFFF") << QVariant(QStringList{"a", dog}) << false;
    }
    void aValueIsStoredAsWrittenOrRefused()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, stored);
        spdlog_init();
        QVERIFY(tqtest::writeFile(ini(), tqtest::desktopIni()));
        const QByteArray before = tqtest::readFile(ini());
        tqtest::ToolCalls::clear();
        const bool ok = Config::writeIniGroups(
            {{"Lis", {"ServerPort"}, {"4000"}}, {"HospitalInformation", {"HospitalName"}, {value}}}, ini());
        QCOMPARE(ok, stored);
        if (stored) {
            QCOMPARE(Config::readIniPara("HospitalInformation", "HospitalName", QVariant(), ini()), value);
            QCOMPARE(Config::readIniPara("Lis", "ServerPort", QString(), ini()), QStringLiteral("4000"));
        } else {
            QCOMPARE(tqtest::readFile(ini()), before);
            QCOMPARE(initFiles(), QStringList{"init.ini"});
            QCOMPARE(tqtest::ToolCalls::of("sync").size(), 0);
            QVERIFY(mainLog().contains(
                "HospitalInformation: HospitalName holds characters the settings file cannot keep"));
        }
        // The regional record's texts go by the same rule.
        const QByteArray utf8 = value.toString().toUtf8();
        if (value.type() == QVariant::String && QString::fromUtf8(utf8) == value.toString()) {
            AreaConfig record{};
            const int n = qMin(utf8.size(), int(sizeof record.languages) - 1);
            std::memcpy(record.languages, utf8.constData(), size_t(n));
            QCOMPARE(areaConfigStorable(record), stored);
        }
    }

    // Lines the library reads but writes back otherwise block no write:
    // bytes beyond U+FFFF in the library's own form of bytes are written
    // back as they are; a group header without a name (its keys listed
    // but never found) is a damaged line, the file rewritten from the keys
    // that can be read. The reset's pending mark and its removal of groups
    // go through.
    void linesTheLibraryRewritesDoNotBlockWrites_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("bytes beyond U+FFFF") << QByteArray("[Lis]\nName=@ByteArray(a\\xf0\\xa0\\x80\\x80z)\n") << false;
        QTest::newRow("bytes in the access codes")
            << QByteArray("[AccessCode]\nBasic=@ByteArray(\\xf0\\x9f\\x90\\xb6)\n") << false;
        QTest::newRow("a leading @ as an outside edit left it") << QByteArray("[Lis]\nName=@home\n") << false;
        QTest::newRow("an empty header first") << QByteArray("[]\nx=1\n") << true;
        QTest::newRow("an empty header in the middle")
            << QByteArray("[Lis]\nName=a\n[]\nServerIP=1\n[QC]\nPTMin=10\n") << true;
        QTest::newRow("a blank header") << QByteArray("[ ]\nx=1\n") << true;
        QTest::newRow("a header of a slash") << QByteArray("[/]\nx=1\n") << true;
        QTest::newRow("a general key and an empty header") << QByteArray("x=0\n[]\nx=1\n") << true;
    }
    void linesTheLibraryRewritesDoNotBlockWrites()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, damaged);
        spdlog_init();
        QVERIFY(tqtest::writeFile(ini(), tqtest::desktopIni() + '\n' + text));
        QSettings before(ini(), QSettings::IniFormat);
        before.setIniCodec("UTF-8");
        QMap<QString, QVariant> kept; // each listed key as a reader finds it
        for (const QString& k : before.allKeys())
            kept.insert(k, before.value(k));
        kept.remove("DeviceOption/CurLan");

        QVERIFY(Config::writeIniPara("DeviceOption", {"CurLan"}, {3}, ini()));
        QCOMPARE(mainLog().contains("is damaged"), damaged);
        QVERIFY(Config::writeIniPara("DeviceOption", {"ResetPending"}, {true}, ini()));
        QSettings after(ini(), QSettings::IniFormat);
        after.setIniCodec("UTF-8");
        for (auto it = kept.cbegin(); it != kept.cend(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
        // Every key listed now is found, and none came in but the written.
        for (const QString& k : after.allKeys()) {
            QVERIFY2(after.value(k).isValid(), qPrintable(k));
            QVERIFY2(kept.contains(k) || k == "DeviceOption/CurLan" || k == "DeviceOption/ResetPending", qPrintable(k));
        }
        QCOMPARE(after.value("DeviceOption/CurLan"), QVariant("3"));
        // Bytes are written back as they were.
        if (text.contains("@ByteArray"))
            QVERIFY(tqtest::readFile(ini()).contains(text.mid(text.indexOf('\n') + 1)));

        QVERIFY(Config::removeIniGroup(ini(), {"DeviceOption", "AccessCode"}));
        QCOMPARE(Config::readIniPara("DeviceOption", "ResetPending", false, ini()), true);
        QCOMPARE(Config::readIniPara("Lis", "Name", QVariant(), ini()), QVariant());
        if (text.startsWith("[AccessCode]"))
            QCOMPARE(Config::readIniPara("AccessCode", "Basic", QVariant(), ini()),
                     QVariant(QByteArray("\xf0\x9f\x90\xb6")));
    }

private:
    std::unique_ptr<tqtest::TestRoot> m_root;
};

TQ_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
