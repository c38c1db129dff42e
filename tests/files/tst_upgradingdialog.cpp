// The staging dialog of a USB upgrade: the size rules of the program and the
// firmware, the ring's steps over both copies, what lands in Upgrade/ (and
// what never does), the refusals and their messages, that a refused or
// failed run leaves an earlier staged package byte for byte, and that the
// dialog and the cloud never stage at once.

#include "FakeTools.h"
#include "ProgramApplication.h"
#include "TestSupport.h"
#include "UpgradePackages.h"

#include "Cloud/cloudupgrade.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Config/WorkerThread.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/Dialog/upgradingdialog.h"
#include "log/Log.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFuture>
#include <QScopeGuard>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <memory>

namespace {

constexpr qint64 kAppFrame = 524288;
constexpr qint64 kMcuFrame = 1024;
const QString kFit = QStringLiteral("AreaConfig_001-6000-00_1.zip");

using tqtest::filesBelow;

// Content of a given size that tells packages apart by tag.
QByteArray filler(qint64 size, char tag)
{
    QByteArray data(int(size), tag);
    for (int i = 0; i < data.size(); i += 4096)
        data[i] = char(i / 4096);
    return data;
}

OKInformationDialog* okBox()
{
    return qobject_cast<OKInformationDialog*>(DialogSingleton::getInstance()->getDialog(DialogSingleton::OkDlg));
}

struct Package
{
    qint64 appSize = 60 * kAppFrame;
    qint64 mcuSize = 60 * kMcuFrame;
    char tag = 'A';
    QString area = kFit;
    bool rootfs = true;
    QString mcuName = QStringLiteral("TQ310_MCU_V1.2.bin");
    bool badSum = false;
    bool carriesScript = false;
};

} // namespace

class TestUpgradingDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<tqtest::TestRoot> m_root;
    std::unique_ptr<QWidget> m_host;
    // What the last run showed.
    QStringList m_messages;
    QList<float> m_ring;

    QString app(const QString& rel) const { return m_root->path(rel); }

    // An unpacked package folder as the version page leaves it.
    QString makePackage(const QString& name, const Package& p)
    {
        const QString dir = app("DiskUpgrade/") + name;
        const QByteArray program = filler(p.appSize, p.tag);
        const QByteArray firmware = filler(p.mcuSize, char(p.tag + 1));
        bool ok = tqtest::writeFile(dir + "/TQ310_APP_V3", program)
                  && tqtest::writeFile(dir + "/" + p.mcuName, firmware)
                  && tqtest::writeFile(dir + "/MD5", "TQ310_MD5=" + tqtest::md5Hex(program) + "\nTQ310_MCU_MD5="
                                                         + tqtest::md5Hex(p.badSum ? "other" : firmware) + "\n");
        if (p.rootfs) {
            ok = ok && tqtest::writeFile(dir + "/rootfs/root/TQ310/AreaConfig/" + p.area, "regional")
                 && tqtest::writeFile(dir + "/rootfs/etc/" + QChar::fromLatin1(p.tag), QByteArray(1, p.tag));
            if (p.carriesScript)
                ok = ok && tqtest::writeFile(dir + "/rootfs/root/TQ310/AutoStart.sh", "#!/bin/sh\n#V9.9.9\n");
        }
        if (!ok)
            qWarning() << "cannot write" << dir;
        return dir;
    }

    // Runs the dialog modally on a package folder; every message box it
    // raises is read and answered. True for a successful run.
    bool run(const QString& folder, const std::function<void(UpgradingDialog&, int)>& onFrame = {})
    {
        m_messages.clear();
        m_ring.clear();
        UpgradingDialog dlg(m_host.get());
        dlg.m_upgradePath = folder;
        connect(&dlg, &UpgradingDialog::barValueShown, &dlg, [&](float v) {
            m_ring.append(v);
            if (onFrame)
                onFrame(dlg, m_ring.size());
        });
        QTimer poll;
        poll.setInterval(5);
        connect(&poll, &QTimer::timeout, [this] {
            OKInformationDialog* ok = okBox();
            if (!ok || !ok->isVisible())
                return;
            m_messages.append(ok->message());
            for (QAbstractButton* b : ok->findChildren<QAbstractButton*>())
                if (b->isVisible()) {
                    b->click();
                    return;
                }
        });
        poll.start();
        dlg.exec();
        // A message box comes before the modal run returns.
        poll.stop();
        m_lastFrames = {dlg.appFrames(), dlg.mcuFrames()};
        return dlg.succeeded();
    }
    QPair<int, int> m_lastFrames;

    // Stages package A; its staged tree.
    QMap<QString, QByteArray> stageFirst()
    {
        Package a;
        a.tag = 'A';
        if (!run(makePackage("Kelvra_V3.0.0", a)))
            qWarning() << "first staging failed" << m_messages;
        return filesBelow(app("Upgrade"));
    }

    void setCloudRecord(bool staged, const QString& name)
    {
        tqtest::writeIni(QStringLiteral("CloudService"), {QStringLiteral("isUpgradeOk"), QStringLiteral("ZipName")},
                             {staged, name}, AppPaths::settingsFile());
    }
    QVariant cloud(const QString& key)
    {
        return Config::readIniPara(QStringLiteral("CloudService"), key, QVariant(), AppPaths::settingsFile());
    }

private slots:
    void initTestCase()
    {
        m_host = std::make_unique<QWidget>();
        m_host->resize(800, 1280);
        DialogSingleton::getInstance()->init(m_host.get());
        m_host->show();
        UpgradingDialog::Timings t;
        t.startMs = 0;
        t.framePauseMs = 0;
        t.endMs = 0;
        UpgradingDialog::setTimings(t);
    }
    void init()
    {
        m_root = std::make_unique<tqtest::TestRoot>();
        spdlog_init();
        tqtest::writeIni(QStringLiteral("AreaConfig"), {QStringLiteral("ConfigType")},
                             {QStringLiteral("001-6000-00")}, AppPaths::settingsFile());
        QVERIFY(tqtest::writeFile(app("AreaConfig/AreaConfig_001-6000-00_0.zip"), "waiting regional"));
        tqtest::ToolCalls::clear();
    }
    void cleanup()
    {
        DialogSingleton::getInstance()->hideDlg();
        spdlog_deinit();
        m_root.reset();
    }

    // At least 60 frames each: 512 KiB frames of the program, 1 KiB of the
    // firmware, a last partial frame counted, an exact multiple not.
    void frameRules_data()
    {
        QTest::addColumn<qint64>("appSize");
        QTest::addColumn<qint64>("mcuSize");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("appFrames");
        QTest::addColumn<int>("mcuFrames");
        QTest::newRow("program 59 frames") << 59 * kAppFrame << qint64(60417) << false << 59 << 0;
        QTest::newRow("program one byte more") << 59 * kAppFrame + 1 << qint64(60417) << true << 60 << 60;
        QTest::newRow("program exact 60 frames") << 60 * kAppFrame << 60 * kMcuFrame << true << 60 << 60;
        QTest::newRow("firmware 60416") << 59 * kAppFrame + 1 << qint64(60416) << false << 60 << 59;
        QTest::newRow("firmware 61 frames") << 60 * kAppFrame << 60 * kMcuFrame + 1 << true << 60 << 61;
    }
    void frameRules()
    {
        QFETCH(qint64, appSize);
        QFETCH(qint64, mcuSize);
        QFETCH(bool, accepted);
        QFETCH(int, appFrames);
        QFETCH(int, mcuFrames);
        Package p;
        p.appSize = appSize;
        p.mcuSize = mcuSize;
        QCOMPARE(run(makePackage("Kelvra_V3.1.0", p)), accepted);
        QCOMPARE(m_lastFrames.first, appFrames);
        QCOMPARE(m_lastFrames.second, mcuFrames);
        if (accepted) {
            QVERIFY(m_messages.isEmpty());
            QCOMPARE(m_ring.size(), appFrames + mcuFrames);
        } else {
            QCOMPARE(m_messages, QStringList({"升级包错误"}));
            QVERIFY(m_ring.isEmpty());
            QVERIFY(filesBelow(app("Upgrade")).isEmpty());
        }
    }

    // 78 + 120 frames: the ring steps once per frame over both copies.
    void ringStepsOverBothFiles()
    {
        Package p;
        p.appSize = 77 * kAppFrame + 1;
        p.mcuSize = 119 * kMcuFrame + 1;
        QVERIFY(run(makePackage("Kelvra_V3.1.0", p)));
        QCOMPARE(m_ring.size(), 198);
        QCOMPARE(m_ring.first(), 1.0f / 198 * 100);
        QCOMPARE(m_ring.at(77), 78.0f / 198 * 100);
        QCOMPARE(m_ring.last(), 100.0f);
        for (int i = 1; i < m_ring.size(); ++i)
            QVERIFY(m_ring.at(i) > m_ring.at(i - 1));
    }

    // What the start script and the main-board link will read: the program
    // and firmware under their fixed names, the checksum file, the rootfs
    // without a carried start script. The settings no longer name a cloud
    // package, and the waiting regional folder goes.
    void stagesThePackage()
    {
        setCloudRecord(true, QStringLiteral("Kelvra_V3.0.9.zip"));
        Package p;
        p.tag = 'B';
        p.carriesScript = true;
        const QString folder = makePackage("Kelvra_V3.1.0", p);
        QVERIFY(run(folder));
        QVERIFY(m_messages.isEmpty());
        const QMap<QString, QByteArray> staged = filesBelow(app("Upgrade"));
        QCOMPARE(staged.keys(), QStringList({"MD5", "TQ310", "TQ310_MCU.bin", "rootfs/etc/B",
                                             "rootfs/root/TQ310/AreaConfig/" + kFit}));
        QCOMPARE(staged.value("TQ310"), tqtest::readFile(folder + "/TQ310_APP_V3"));
        QCOMPARE(staged.value("TQ310_MCU.bin"), tqtest::readFile(folder + "/TQ310_MCU_V1.2.bin"));
        QCOMPARE(staged.value("MD5"), tqtest::readFile(folder + "/MD5"));
        QCOMPARE(cloud("isUpgradeOk").toBool(), false);
        QCOMPARE(cloud("ZipName").toString(), QString());
        QVERIFY(!QFileInfo::exists(app("AreaConfig")));
        QVERIFY(!QFileInfo::exists(app("Upgrade.new")));
        QVERIFY(!QFileInfo::exists(app("Upgrade.old")));
        // A second package replaces the first as a whole.
        p.tag = 'C';
        p.carriesScript = false;
        QVERIFY(run(makePackage("Kelvra_V3.2.0", p)));
        const QMap<QString, QByteArray> second = filesBelow(app("Upgrade"));
        QVERIFY(second.contains("rootfs/etc/C"));
        QVERIFY(!second.contains("rootfs/etc/B"));
    }

    // Refusals and failures: their message, and an earlier staged package
    // stays byte for byte with its settings and the waiting regional folder.
    void aRefusedPackageKeepsTheStagedOne_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("firmware .hex") << "hex" << "未发现升级文件";
        QTest::newRow("program only in a subfolder") << "subfolder" << "未发现升级文件";
        QTest::newRow("other region") << "region" << "升级包错误";
        QTest::newRow("no rootfs, so no regional package") << "norootfs" << "升级包错误";
        QTest::newRow("bad MD5") << "md5" << "升级包错误";
        QTest::newRow("program too small") << "small" << "升级包错误";
        QTest::newRow("rootfs copy fails") << "rootfs" << "升级失败,请重试";
        QTest::newRow("settings cannot be written") << "settings" << "升级失败,请重试";
        QTest::newRow("program copy damaged") << "readback" << "升级失败,请重试";
        QTest::newRow("staged program damaged after its check") << "final" << "升级失败,请重试";
    }
    void aRefusedPackageKeepsTheStagedOne()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        const QMap<QString, QByteArray> before = stageFirst();
        QVERIFY(before.contains("TQ310"));
        setCloudRecord(true, QStringLiteral("Kelvra_V3.0.9.zip"));
        QVERIFY(tqtest::writeFile(app("AreaConfig/AreaConfig_001-6000-00_0.zip"), "waiting regional"));

        Package p;
        p.tag = 'B';
        if (fault == "hex")
            p.mcuName = QStringLiteral("TQ310_MCU_V1.2.hex");
        if (fault == "region")
            p.area = QStringLiteral("AreaConfig_001-6000-01_1.zip");
        if (fault == "norootfs")
            p.rootfs = false;
        if (fault == "md5")
            p.badSum = true;
        if (fault == "small")
            p.appSize = 59 * kAppFrame;
        const QString folder = makePackage("Kelvra_V3.1.0", p);
        if (fault == "subfolder")
            QVERIFY(QDir().rename(folder + "/TQ310_APP_V3", folder + "/rootfs/TQ310_APP_V3"));
        int socketFd = -1;
        if (fault == "rootfs") {
            // A socket cannot be opened for reading, not even by root.
            const QByteArray path = QFile::encodeName(folder + "/rootfs/etc/socket");
            sockaddr_un addr {};
            QVERIFY(size_t(path.size()) < sizeof(addr.sun_path));
            addr.sun_family = AF_UNIX;
            memcpy(addr.sun_path, path.constData(), size_t(path.size()));
            socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            QVERIFY(socketFd >= 0);
            QCOMPARE(::bind(socketFd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
        }
        const QByteArray settings = tqtest::readFile(AppPaths::settingsFile());
        bool ok = false;
        if (fault == "settings") {
            // The regional check reads the settings first; once both files
            // are copied they are made unwritable for the record written last.
            ok = run(folder, [&](UpgradingDialog&, int frame) {
                if (frame == 120) {
                    QFile::remove(AppPaths::settingsFile());
                    QDir().mkpath(AppPaths::settingsFile());
                }
            });
            QVERIFY(QDir().rmdir(AppPaths::settingsFile()));
            QVERIFY(tqtest::writeFile(AppPaths::settingsFile(), settings));
        } else if (fault == "readback" || fault == "final") {
            // A sync that damages the fresh program once: right after it was
            // written, or once the checksum file is there too.
            const QByteArray when = fault == "readback" ? "[ -f \"$d/TQ310\" ] && [ ! -e \"$d/TQ310_MCU.bin\" ]"
                                                        : "[ -f \"$d/MD5\" ]";
            const QString bin = app("syncbin");
            QVERIFY(tqtest::writeFile(bin + "/sync", "#!/bin/sh\nd=\"$TQ310_ROOT\"/Upgrade.new\nif " + when
                                                         + " && [ ! -e \"$d/.damaged\" ]; then\n"
                                                           "  printf x >> \"$d/TQ310\"; : > \"$d/.damaged\"\n"
                                                           "fi\nexit 0\n"));
            QVERIFY(QFile::setPermissions(bin + "/sync", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            tqtest::FakeToolEnv env;
            env.set("PATH", bin.toLocal8Bit() + ':' + qgetenv("PATH"));
            ok = run(folder);
        } else {
            ok = run(folder);
        }
        if (socketFd >= 0)
            ::close(socketFd);
        QVERIFY(!ok);
        QCOMPARE(m_messages, QStringList({message}));
        QCOMPARE(filesBelow(app("Upgrade")), before);
        QVERIFY(!QFileInfo::exists(app("Upgrade.new")));
        QVERIFY(!QFileInfo::exists(app("Upgrade.old")));
        QCOMPARE(tqtest::readFile(app("AreaConfig/AreaConfig_001-6000-00_0.zip")), QByteArray("waiting regional"));
        QCOMPARE(cloud("isUpgradeOk").toBool(), true);
        QCOMPARE(cloud("ZipName").toString(), QStringLiteral("Kelvra_V3.0.9.zip"));
        // The lock is free again.
        p = Package();
        p.tag = 'C';
        QVERIFY(run(makePackage("Kelvra_V3.2.0", p)));
        QVERIFY(filesBelow(app("Upgrade")).contains("rootfs/etc/C"));
    }

    // Hidden while it copies (the caller went away): the run ends as a
    // failure, without a message, and Upgrade/ is as it was.
    void hiddenDuringTheRun()
    {
        const QMap<QString, QByteArray> before = stageFirst();
        Package p;
        p.tag = 'B';
        const bool ok = run(makePackage("Kelvra_V3.1.0", p), [](UpgradingDialog& dlg, int frame) {
            if (frame == 3)
                dlg.hide();
        });
        QVERIFY(!ok);
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(m_ring.size(), 3);
        QCOMPARE(filesBelow(app("Upgrade")), before);
        QVERIFY(!QFileInfo::exists(app("Upgrade.new")));
        p.tag = 'C';
        QVERIFY(run(makePackage("Kelvra_V3.2.0", p)));
    }

    // A TERM while the staged program file is flushed (a flush that does
    // not end by itself) is taken at once, the flush still under way: the
    // staging then fails and leaves what was staged before. Runs in a
    // process of its own: the program's stop is not taken back.
    void aSignalDuringTheFlushIsTakenAtOnce()
    {
        auto* program = qobject_cast<TQApplication*>(QCoreApplication::instance());
        QVERIFY(program);
        const QMap<QString, QByteArray> before = stageFirst();
        QVERIFY(program->stopOnSignals());
        const QString hold = m_root->path("hold.sync");
        QVERIFY(tqtest::writeFile(hold, "held"));
        tqtest::FakeToolEnv env;
        env.set("TQ310_FAKE_SYNC_HOLD", hold.toUtf8());
        tqtest::ToolCalls::clear();
        // From a thread of its own: the dialog's thread may be the one held.
        std::atomic<bool> signalled {false};
        std::atomic<bool> takenWhileHeld {false};
        const std::unique_ptr<WorkerThread> sender = WorkerThread::create(QStringLiteral("sender"), [&] {
            const auto flushing = [] { return !tqtest::ToolCalls::of("sync").isEmpty(); };
            const auto taken = [] { return tqtest::logText("main").contains(QStringLiteral("signal %1, stopping").arg(SIGTERM)); };
            if (!tqtest::holdUntil(flushing, 60000))
                return;
            signalled = ::kill(::getpid(), SIGTERM) == 0;
            takenWhileHeld = tqtest::holdUntil(taken, 20000) && QFileInfo::exists(hold);
            QFile::remove(hold);
        });
        sender->start();
        Package p;
        p.tag = 'B';
        const bool ok = run(makePackage("Kelvra_V3.1.0", p));
        QVERIFY(sender->wait(90000));
        QVERIFY(signalled);
        QVERIFY(takenWhileHeld);
        QCOMPARE(program->stopSignal(), int(SIGTERM));
        QVERIFY(!ok);
        QCOMPARE(filesBelow(app("Upgrade")), before);
        QVERIFY(!QFileInfo::exists(app("Upgrade.new")));
    }

    // A flush that fails is a staging that failed: what was staged before
    // stays the staged package.
    void aFailedFlushFailsTheStaging()
    {
        const QMap<QString, QByteArray> before = stageFirst();
        tqtest::FakeToolEnv env;
        env.set("TQ310_FAKE_SYNC_EXIT", "1");
        Package p;
        p.tag = 'B';
        QVERIFY(!run(makePackage("Kelvra_V3.1.0", p)));
        QCOMPARE(filesBelow(app("Upgrade")), before);
        QVERIFY(!QFileInfo::exists(app("Upgrade.new")));
    }

    // A cloud staging while the dialog copies is refused at once, and the
    // dialog stages its whole package.
    void cloudWhileTheDialogStages()
    {
        const QString name = QStringLiteral("Kelvra_V3.3.0.zip");
        const QString zip = app("download/") + name;
        QVERIFY(tqtest::writeZip(zip, tqtest::upgradeEntries(name, "Z")));
        Package p;
        p.tag = 'B';
        bool cloudOk = true;
        QString cloudError;
        QVERIFY(run(makePackage("Kelvra_V3.1.0", p), [&](UpgradingDialog&, int frame) {
            if (frame == 2)
                cloudOk = CloudUpgrade::handleCloudUpgradeFile(zip, cloudError);
        }));
        QVERIFY(!cloudOk);
        QCOMPARE(cloudError, QStringLiteral("The upgrade is in progress"));
        const QMap<QString, QByteArray> staged = filesBelow(app("Upgrade"));
        QVERIFY(staged.contains("rootfs/etc/B"));
        QVERIFY(!staged.contains("rootfs/etc/Z"));
        QVERIFY(UpgradeStaging::filesMatch(app("Upgrade")));
    }

    // The dialog while the cloud stages: refused with its message, and the
    // cloud stages its whole package.
    void dialogWhileTheCloudStages()
    {
        const QString name = QStringLiteral("Kelvra_V3.3.0.zip");
        const QString zip = app("download/") + name;
        QVERIFY(tqtest::writeZip(zip, tqtest::upgradeEntries(name, "Z")));
        Package p;
        p.tag = 'B';
        const QString folder = makePackage("Kelvra_V3.1.0", p);
        QVERIFY(QDir().mkpath(app("CloudUpgrade")));
        tqtest::FakeToolEnv env;
        env.set("TQ310_FAKE_CP_SLEEP", "1");
        QString cloudError;
        QFuture<bool> cloudRun =
            QtConcurrent::run([&] { return CloudUpgrade::handleCloudUpgradeFile(zip, cloudError); });
        // Its locals must outlive it, also when a check below fails.
        auto waitForCloud = qScopeGuard([&] { cloudRun.waitForFinished(); });
        QTRY_VERIFY_WITH_TIMEOUT(!tqtest::ToolCalls::of("cp").isEmpty(), 10000);
        QVERIFY(!run(folder));
        QCOMPARE(m_messages, QStringList({"升级失败,请重试"}));
        cloudRun.waitForFinished();
        QVERIFY2(cloudRun.result(), qPrintable(cloudError));
        const QMap<QString, QByteArray> staged = filesBelow(app("Upgrade"));
        QCOMPARE(staged.value("TQ310"), QByteArray("program Z"));
        QVERIFY(!staged.contains("rootfs/etc/B"));
        QVERIFY(UpgradeStaging::filesMatch(app("Upgrade")));
    }

    // Leftovers of a run that stopped half-way are cleared before the next.
    void leftoversOfACrashedRun()
    {
        const QMap<QString, QByteArray> before = stageFirst();
        // Stopped between the two renames: the old contents wait beside a
        // missing staging folder, a fresh one half built.
        QVERIFY(QDir().rename(app("Upgrade"), app("Upgrade.old")));
        QVERIFY(tqtest::writeFile(app("Upgrade.new/TQ310"), "half"));
        {
            UpgradeStaging staging;
            QVERIFY(staging.held());
            const QString fresh = staging.freshFolder();
            QVERIFY(!fresh.isEmpty());
            QVERIFY(QDir(fresh).isEmpty());
            QCOMPARE(filesBelow(app("Upgrade")), before);
        }
        QVERIFY(!QFileInfo::exists(app("Upgrade.new")));
        // A second staging object while one lives gets no lock.
        UpgradeStaging first;
        UpgradeStaging second;
        QVERIFY(first.held());
        QVERIFY(!second.held());
        QVERIFY(second.freshFolder().isEmpty());
    }

    void texts()
    {
        UpgradingDialog dlg(m_host.get());
        QString title;
        QTimer::singleShot(0, &dlg, [&] {
            title = dlg.title();
            dlg.hide();
        });
        dlg.m_upgradePath = app("nowhere");
        dlg.exec();
        QCOMPARE(title, QStringLiteral("正在升级，请稍侯..."));
    }
};

TQ_TEST_MAIN_PROGRAM_APP(TestUpgradingDialog)
#include "tst_upgradingdialog.moc"
