// Log archives for the cloud: what is packed (and under which names), which
// requests are refused, the archive kept for a repeated request, tar
// failures and time-outs, and the deletion after the upload. The archives
// are made and read back by the real tar, through the stand-in tools.

#include "FakeTools.h"
#include "TestSupport.h"

#include "Cloud/cloudlogupload.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "SingletonThreads/Cmd/ToolRunner.h"
#include "log/Log.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace {

using CloudLogUpload::Archive;

// The member names of a gzip tar, as stored (read by the real tar).
QStringList members(const QString& archive)
{
    const ToolRun run = runTool(QStringLiteral("tar"), {QStringLiteral("-tzf"), archive}, 30000);
    if (!run.succeeded())
        return {QStringLiteral("<tar -t failed: %1>").arg(QString::fromUtf8(run.error))};
    return QString::fromUtf8(run.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The content of one member, extracted by the real tar to standard output.
QByteArray memberContent(const QString& archive, const QString& member)
{
    return runTool(QStringLiteral("tar"), {QStringLiteral("-xzOPf"), archive, QStringLiteral("--"), member}, 30000)
        .output;
}

} // namespace

class TestCloudLogUpload : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<tqtest::TestRoot> m_root;

    QString app(const QString& rel) const { return m_root->path(rel); }

    void setSerial(const QString& sn)
    {
        tqtest::writeIni(QStringLiteral("DeviceOption"), {QStringLiteral("SNcode")}, {sn},
                             AppPaths::settingsFile());
    }

private slots:
    void init()
    {
        m_root = std::make_unique<tqtest::TestRoot>();
        spdlog_init();
        // The folders the cloud page makes.
        QDir().mkpath(app("CloudLog"));
        QDir().mkpath(app("LogTemp"));
        QVERIFY(tqtest::writeFile(app("logs/20240101/20240101_080000/main.txt"), "main log\n"));
        QVERIFY(tqtest::writeFile(app("logs/20240101/20240101_080000/cloud.txt"), "cloud log\n"));
        QVERIFY(tqtest::writeFile(app("csvFile/2024/ABC_1.csv"), "raw 1\n"));
        setSerial(QStringLiteral("SN123"));
        tqtest::ToolCalls::clear();
    }
    void cleanup()
    {
        CloudLogUpload::setPackLimitMs(1800000);
        spdlog_deinit();
        m_root.reset();
    }

    // A folder of the log root is packed whole, under absolute names, into
    // "SN-FILEID.tar.gz" in the cloud log folder; the members follow "--".
    void packsARequestedLogFolderWithAbsoluteNames()
    {
        Archive archive;
        const QString day = app("logs/20240101");
        QVERIFY(CloudLogUpload::getLogFile(QStringLiteral("F-01_x"), {day}, archive));
        QCOMPARE(archive.fileName, QStringLiteral("SN123-F-01_x.tar.gz"));
        QCOMPARE(archive.folder, app("CloudLog") + QLatin1Char('/'));
        const QString tarPath = archive.folder + archive.fileName;
        const QStringList names = members(tarPath);
        QVERIFY2(names.contains(day + QStringLiteral("/20240101_080000/main.txt")), qPrintable(names.join('\n')));
        QVERIFY(names.contains(day + QStringLiteral("/20240101_080000/cloud.txt")));
        for (const QString& n : names)
            QVERIFY2(n.startsWith(QLatin1Char('/')), qPrintable(n));
        QCOMPARE(memberContent(tarPath, day + QStringLiteral("/20240101_080000/main.txt")), QByteArray("main log\n"));

        const QList<QStringList> tarCalls = tqtest::ToolCalls::of(QStringLiteral("tar"));
        QVERIFY(!tarCalls.isEmpty());
        QCOMPARE(tarCalls.first(), QStringList({QStringLiteral("-czvPf"), tarPath, QStringLiteral("--"), day}));
    }

    // Without a serial number the name begins with the hyphen.
    void anEmptySerialNumberLeavesTheHyphen()
    {
        setSerial(QString());
        Archive archive;
        QVERIFY(CloudLogUpload::getLogFile(QStringLiteral("77"), {app("logs/20240101")}, archive));
        QCOMPARE(archive.fileName, QStringLiteral("-77.tar.gz"));
        QVERIFY(QFile::exists(app("CloudLog/-77.tar.gz")));
    }

    // A missing path of the log root, and an empty request, pack the empty
    // placeholder folder; the archive is made and reported.
    void aMissingPathPacksThePlaceholder_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("missing log folder") << QStringList{QStringLiteral("logs/20991231")};
        QTest::newRow("missing raw-data file") << QStringList{QStringLiteral("csvFile/NOPE_9.csv")};
        QTest::newRow("missing raw-data folder") << QStringList{QStringLiteral("csvFile/nofolder")};
        QTest::newRow("no paths") << QStringList{};
    }
    void aMissingPathPacksThePlaceholder()
    {
        QFETCH(QStringList, paths);
        QStringList absolute;
        for (const QString& p : paths)
            absolute.append(app(p));
        Archive archive;
        QVERIFY(CloudLogUpload::getLogFile(QStringLiteral("ID"), absolute, archive));
        const QStringList names = members(app("CloudLog/SN123-ID.tar.gz"));
        QCOMPARE(names, QStringList{app("LogTemp") + QLatin1Char('/')});
    }

    // A raw-data request by file name finds the file in any subfolder, by
    // its name without ".csv" as a prefix.
    void aRawDataRequestFindsTheFileByPrefix()
    {
        Archive archive;
        QVERIFY(CloudLogUpload::getLogFile(QStringLiteral("R1"), {app("csvFile/ABC_1.csv")}, archive));
        QCOMPARE(members(app("CloudLog/SN123-R1.tar.gz")), QStringList{app("csvFile/2024/ABC_1.csv")});

        QVERIFY(tqtest::writeFile(app("csvFile/ABC_1x.csv"), "other\n"));
        QVERIFY(CloudLogUpload::getLogFile(QStringLiteral("R2"), {app("csvFile/2024/ABC_1.csv")}, archive));
        const QStringList names = members(app("CloudLog/SN123-R2.tar.gz"));
        QCOMPARE(names.size(), 1);
        QVERIFY(names.first().startsWith(app("csvFile/")));
        QVERIFY(names.first().contains(QLatin1String("ABC_1")));
    }

    // Only the log and raw-data folders may leave the instrument: a path
    // outside them (also by "..", a link or a relative name) refuses the
    // whole request before tar runs, and no archive is made.
    void pathsOutsideTheLogFoldersAreRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("settings file") << QStringLiteral("@initFile/init.ini");
        QTest::newRow("dot-dot out of logs") << QStringLiteral("@logs/../Database/TQ310.db");
        QTest::newRow("dot-dot missing target") << QStringLiteral("@logs/../Database/none.db");
        QTest::newRow("link out of logs") << QStringLiteral("@logs/link");
        QTest::newRow("csv text elsewhere") << QStringLiteral("/etc@csvFile/../../shadow");
        QTest::newRow("system file") << QStringLiteral("/etc/passwd");
        QTest::newRow("relative") << QStringLiteral("logs/20240101");
        QTest::newRow("tar option") << QStringLiteral("--checkpoint-action=exec=sh");
        QTest::newRow("root folder") << QStringLiteral("@");
    }
    void pathsOutsideTheLogFoldersAreRefused()
    {
        QFETCH(QString, path);
        QVERIFY(tqtest::writeFile(app("Database/TQ310.db"), "db"));
        QVERIFY(QFile::link(app("Database"), app("logs/link")));
        path.replace(QLatin1Char('@'), m_root->root() + QLatin1Char('/'));
        Archive archive{QStringLiteral("keep"), QStringLiteral("keep/")};
        QVERIFY(!CloudLogUpload::getLogFile(QStringLiteral("H"), {app("logs/20240101"), path}, archive));
        QCOMPARE(archive.fileName, QStringLiteral("keep"));
        QCOMPARE(archive.folder, QStringLiteral("keep/"));
        QVERIFY(!QFile::exists(app("CloudLog/SN123-H.tar.gz")));
        QVERIFY(tqtest::ToolCalls::of(QStringLiteral("tar")).isEmpty());
    }

    // The file id becomes part of a path: only letters, digits, "_" and "-".
    void fileIdsOfOtherCharactersAreRefused_data()
    {
        QTest::addColumn<QString>("fileId");
        QTest::newRow("empty") << QString();
        QTest::newRow("dot-dot") << QStringLiteral("../../x");
        QTest::newRow("slash") << QStringLiteral("a/b");
        QTest::newRow("blank") << QStringLiteral("a b");
        QTest::newRow("semicolon") << QStringLiteral("a;reboot");
        QTest::newRow("dot") << QStringLiteral("a.b");
        QTest::newRow("non-ascii") << QStringLiteral("ä1");
        QTest::newRow("trailing line feed") << QStringLiteral("a1\n");
        QTest::newRow("line feed inside") << QStringLiteral("a1\nb2");
    }
    void fileIdsOfOtherCharactersAreRefused()
    {
        QFETCH(QString, fileId);
        Archive archive;
        QVERIFY(!CloudLogUpload::getLogFile(fileId, {app("logs/20240101")}, archive));
        QVERIFY(archive.fileName.isEmpty());
        QVERIFY(tqtest::ToolCalls::of(QStringLiteral("tar")).isEmpty());
        QCOMPARE(QDir(app("CloudLog")).entryList(QDir::Files), QStringList());
    }

    // A second request for the same file id before the deletion gets the
    // first archive, without packing again.
    void aRepeatedRequestGetsTheFirstArchive()
    {
        Archive first;
        QVERIFY(CloudLogUpload::getLogFile(QStringLiteral("SAME"), {app("logs/20240101")}, first));
        tqtest::ToolCalls::clear();
        Archive second;
        QVERIFY(CloudLogUpload::getLogFile(QStringLiteral("SAME"), {app("csvFile/ABC_1.csv")}, second));
        QCOMPARE(second.fileName, first.fileName);
        QCOMPARE(second.folder, first.folder);
        QVERIFY(tqtest::ToolCalls::of(QStringLiteral("tar")).isEmpty());
        QVERIFY(members(first.folder + first.fileName).first().startsWith(app("logs/20240101")));
    }

    // A tar that fails or outlasts the limit is a failure, and leaves no
    // archive that a later request would hand out.
    void aFailedTarIsAFailure_data()
    {
        QTest::addColumn<QByteArray>("exitCode");
        QTest::addColumn<QByteArray>("stderrText");
        QTest::newRow("exit 2") << QByteArray("2") << QByteArray("tar: Exiting with failure status due to previous errors");
        QTest::newRow("changed, no archive") << QByteArray("1") << QByteArray("tar: x: file changed as we read it");
    }
    void aFailedTarIsAFailure()
    {
        QFETCH(QByteArray, exitCode);
        QFETCH(QByteArray, stderrText);
        {
            tqtest::FakeToolEnv env;
            env.set("TQ310_FAKE_TAR_EXIT", exitCode);
            env.set("TQ310_FAKE_TAR_STDERR", stderrText);
            Archive archive;
            QVERIFY(!CloudLogUpload::getLogFile(QStringLiteral("FAIL"), {app("logs/20240101")}, archive));
            QVERIFY(archive.fileName.isEmpty());
        }
        QVERIFY(!QFile::exists(app("CloudLog/SN123-FAIL.tar.gz")));
        QVERIFY(tqtest::logText(QStringLiteral("cloud")).contains(QLatin1String("tar failed")));
        // The next request packs afresh.
        Archive archive;
        QVERIFY(CloudLogUpload::getLogFile(QStringLiteral("FAIL"), {app("logs/20240101")}, archive));
        QVERIFY(!members(app("CloudLog/SN123-FAIL.tar.gz")).isEmpty());
    }

    // A tar that made an archive and still ended with an error: only the
    // warning that a file changed while it was packed (the program writes
    // its logs meanwhile) leaves a usable archive.
    void theExitStatusOfTarDecides_data()
    {
        QTest::addColumn<QByteArray>("exitCode");
        QTest::addColumn<QByteArray>("stderrText");
        QTest::addColumn<bool>("ok");
        QTest::newRow("exit 2") << QByteArray("2")
                                << QByteArray("tar: /x: Cannot open\ntar: Exiting with failure status due to previous errors")
                                << false;
        QTest::newRow("exit 1, other error") << QByteArray("1") << QByteArray("tar: write error") << false;
        QTest::newRow("exit 1, file changed") << QByteArray("1") << QByteArray("tar: /x: file changed as we read it")
                                              << true;
    }
    void theExitStatusOfTarDecides()
    {
        QFETCH(QByteArray, exitCode);
        QFETCH(QByteArray, stderrText);
        QFETCH(bool, ok);
        // A tar of its own that writes the archive (its second argument) and
        // then ends as told.
        const QString bin = app("tarbin");
        QVERIFY(tqtest::writeFile(bin + "/tar", "#!/bin/sh\nprintf archive > \"$2\"\nprintf '" + stderrText
                                                     + "\\n' >&2\nexit " + exitCode + "\n"));
        QVERIFY(QFile::setPermissions(bin + "/tar", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        tqtest::FakeToolEnv env;
        env.set("PATH", bin.toLocal8Bit() + ':' + qgetenv("PATH"));
        Archive archive;
        QCOMPARE(CloudLogUpload::getLogFile(QStringLiteral("ST"), {app("logs/20240101")}, archive), ok);
        QCOMPARE(QFile::exists(app("CloudLog/SN123-ST.tar.gz")), ok);
        QCOMPARE(archive.fileName, ok ? QStringLiteral("SN123-ST.tar.gz") : QString());
    }

    void aTarOutlastingTheLimitIsAFailure()
    {
        CloudLogUpload::setPackLimitMs(1000);
        tqtest::FakeToolEnv env;
        env.set("TQ310_FAKE_TAR_SLEEP", "3");
        Archive archive;
        QVERIFY(!CloudLogUpload::getLogFile(QStringLiteral("SLOW"), {app("logs/20240101")}, archive));
        QVERIFY(archive.fileName.isEmpty());
        QVERIFY(!QFile::exists(app("CloudLog/SN123-SLOW.tar.gz")));
    }

    void noTarIsAFailure()
    {
        const QString empty = app("emptybin");
        QVERIFY(QDir().mkpath(empty));
        tqtest::FakeToolEnv env;
        env.set("PATH", empty.toLocal8Bit());
        Archive archive;
        QVERIFY(!CloudLogUpload::getLogFile(QStringLiteral("NT"), {app("logs/20240101")}, archive));
        QVERIFY(archive.fileName.isEmpty());
        QVERIFY(tqtest::logText(QStringLiteral("cloud")).contains(QLatin1String("tar not exist")));
    }

    // The library hands back folder and name of an uploaded archive; only a
    // file inside the cloud log folder is deleted.
    void deleteRemovesOnlyArchivesOfTheCloudLogFolder()
    {
        Archive archive;
        QVERIFY(CloudLogUpload::getLogFile(QStringLiteral("DEL"), {app("logs/20240101")}, archive));
        const QString tarPath = archive.folder + archive.fileName;
        QVERIFY(QFile::exists(tarPath));
        CloudLogUpload::deleteLogFile(archive.folder, archive.fileName);
        QVERIFY(!QFile::exists(tarPath));
        CloudLogUpload::deleteLogFile(archive.folder, archive.fileName);
        QVERIFY(tqtest::logText(QStringLiteral("cloud")).contains(QLatin1String("log file not exist")));

        // Outside, by "..", and through a linked folder: nothing goes.
        QVERIFY(tqtest::writeFile(app("keep.txt"), "k"));
        QVERIFY(tqtest::writeFile(app("other/keep2.txt"), "k"));
        QVERIFY(QFile::link(app("other"), app("CloudLog/linked")));
        CloudLogUpload::deleteLogFile(app("CloudLog/"), QStringLiteral("../keep.txt"));
        CloudLogUpload::deleteLogFile(app(""), QStringLiteral("keep.txt"));
        CloudLogUpload::deleteLogFile(app("CloudLog/"), QStringLiteral("linked/keep2.txt"));
        CloudLogUpload::deleteLogFile(QString(), app("keep.txt"));
        QVERIFY(QFile::exists(app("keep.txt")));
        QVERIFY(QFile::exists(app("other/keep2.txt")));
    }
};

TQ_TEST_MAIN(TestCloudLogUpload)
#include "tst_cloudlogupload.moc"
