// An install of a staged upgrade by the start script that meets a full
// disk, a refused copy or a power cut: it never leaves a damaged program,
// the old program never flashes the new firmware, and a later start
// finishes the install.

#include "AutoStartFixture.h"
#include "FakeTools.h"
#include "FileSizeLimit.h"

#include "TestKeys.h"

#include "TestDatabase.h"

#include "Cloud/cloudupgrade.h"
#include "Config/AppPaths.h"
#include "Database/Database.h"
#include "ElecBox/elecuart.h"
#include "Global/devversion.h"
#include "Util/file/TQFileInterface.h"
#include "Widget/Setting/versioninformationwidget.h"

#include <QFileInfo>
#include <QMap>

#include <sys/stat.h>

using autostart::md5;
using autostart::program;

namespace {

// A staged program large enough for a copy to be cut short.
QByteArray bigProgram()
{
    return program("new") + "# " + QByteArray(64 * 1024, 'x') + "\n";
}

const QByteArray kFirmware = "firmware";

// Content of its own for each file of a tree, large enough to be cut.
QByteArray treeContent(const QString& name, int size = 8 * 1024)
{
    QByteArray c = name.toUtf8() + '\n';
    // Each block the sum of the one before: as cheap for a large file as
    // for a small one.
    while (c.size() < size)
        c += md5(c.right(32));
    return c.left(size);
}

// A staged tree over the system: a library that replaces one, one new
// beside it, a link to it, folders that are not there yet (the top one of a
// mode of its own) and a hidden file below the top.
const char* const kTreeFiles[] = {"usr/lib/libold.so", "usr/lib/libnew.so", "usr/share/tq310/fonts/a.ttf",
                                  "etc/.profile"};
const char kTreeLink[] = "usr/lib/liblink.so";
// Large enough for the file-size limit below to cut it.
constexpr int kLibrarySize = 256 * 1024;
// The library of the system before the upgrade, which the tree replaces.
const QByteArray kOldLibrary = "old library";

// The file calls of the walk that renames an upgrade of the tree of
// kTreeFiles and the program in and removes the names that keep the old
// files, and the removals among them (syncs left out: a cut just before
// one leaves what a cut just after the call before it leaves).
constexpr int kWalkCalls = 23;
constexpr int kCleanRemovals = 8;
// A call of that walk in the renames, at the program's rename (every file of
// the tree went in before it), and one in the clean.
constexpr int kRenamingCall = 11;
constexpr int kCleaningCall = 15;
// The file calls of the start that puts that install back after a cut at
// kRenamingCall and a factory reset, up to the removal of the staged tree
// (syncs left out).
constexpr int kPutBackCalls = 10;

// Each entry below a folder by its relative path: its type, permissions
// and content (a link's own text).
QMap<QString, QString> snapshot(const QString& folder)
{
    QMap<QString, QString> all;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(folder).relativeFilePath(path);
        struct stat st;
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
            all.insert(rel, "unreadable");
            continue;
        }
        const QString mode = QString::number(st.st_mode & 07777, 8);
        if (S_ISLNK(st.st_mode)) {
            char target[4096];
            const ssize_t n = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
            all.insert(rel, "link " + QString::fromUtf8(target, int(qMax<ssize_t>(n, 0))));
        } else if (S_ISDIR(st.st_mode)) {
            all.insert(rel, "folder " + mode);
        } else {
            all.insert(rel, "file " + mode + " " + QString::fromLatin1(md5(tqtest::readFile(path))));
        }
    }
    return all;
}

// Each difference of two snapshots, one a line.
QString differences(const QMap<QString, QString>& got, const QMap<QString, QString>& want)
{
    QStringList lines;
    for (auto it = want.cbegin(); it != want.cend(); ++it) {
        if (got.value(it.key()) != it.value())
            lines << it.key() + ": " + (got.contains(it.key()) ? got.value(it.key()) : "missing") + ", not "
                         + it.value();
    }
    for (auto it = got.cbegin(); it != got.cend(); ++it) {
        if (!want.contains(it.key()))
            lines << it.key() + ": left over (" + it.value() + ")";
    }
    return lines.join('\n');
}

} // namespace

class TestAutoStartInstall : public QObject, protected autostart::Tree
{
    Q_OBJECT

private slots:
    // The instrument's start runs under this umask: the modes of what a
    // copy creates follow from it. The database's pauses between its
    // batches are no part of what these tests hold.
    void initTestCase()
    {
        ::umask(022);
        setDbPauseMs(0);
    }
    void init() { QVERIFY(setUp()); }
    void cleanup() { tearDown(); }

    // The tree goes over the system as a copy over each file would put it,
    // with no other name left behind.
    void treeIsInstalledBesideItsTargets()
    {
        QVERIFY(stageTree());
        const QMap<QString, QString> want = installedTree();
        QVERIFY(run());
        QVERIFY2(differences(systemFiles(), want).isEmpty(), qPrintable(differences(systemFiles(), want)));
        // The replaced library keeps its own mode, the new folder the one
        // it has in the tree.
        QCOMPARE(systemFiles().value("usr/lib/libold.so").section(' ', 1, 1), QString("750"));
        QCOMPARE(systemFiles().value("usr/share").section(' ', 1, 1), QString("700"));
        QCOMPARE(systemFiles().value(kTreeLink), QString("link libnew.so"));
        QCOMPARE(tqtest::readFile(m_root->path("TQ310")), program("new"));
        QCOMPARE(started(), QByteArray("new\n"));
        QVERIFY(!QFile::exists(m_root->path("Upgrade/rootfs")));
    }

    // A copy of the tree that fails at any one of its entries leaves every
    // file of the system as it was and nothing beside it; the upgrade stays
    // staged.
    void failedTreeCopyLeavesEveryTargetAsItWas_data()
    {
        faultColumns();
        for (const char* file : kTreeFiles) {
            const QByteArray source = QByteArray("rootfs/") + file;
            QTest::addRow("%s cut, full disk", file) << QByteArray("cp") << source << QByteArray("4096")
                                                     << QByteArray() << qint64(0);
            QTest::addRow("%s cut short without an error", file)
                << QByteArray("cp") << source << QByteArray("4096") << QByteArray("0") << qint64(0);
        }
    }
    void failedTreeCopyLeavesEveryTargetAsItWas() { failedTreeInstallLeavesEveryTargetAsItWas(false); }

    // The same for the other entries of the tree, and for a file-size limit.
    void refusedTreeCopyLeavesEveryTargetAsItWas_data()
    {
        faultColumns();
        QTest::addRow("%s refused", kTreeLink) << QByteArray("cp") << QByteArray("rootfs/") + kTreeLink
                                               << QByteArray() << QByteArray("1") << qint64(0);
        QTest::newRow("new folder refused") << QByteArray("mkdir") << QByteArray("share") << QByteArray()
                                            << QByteArray("1") << qint64(0);
        // As on the instrument that kept half a library.
        QTest::newRow("file-size limit") << QByteArray() << QByteArray() << QByteArray() << QByteArray()
                                         << qint64(kLibrarySize / 2);
    }
    void refusedTreeCopyLeavesEveryTargetAsItWas() { failedTreeInstallLeavesEveryTargetAsItWas(false); }

    // A rename that fails puts back what the renames before it put in
    // place; the next start installs the whole upgrade.
    void failedTreeRenamePutsBackWhatWentIn_data()
    {
        faultColumns();
        for (const char* target : {"/usr/share", "/usr/lib/libold.so", "/usr/lib/libnew.so", "/usr/lib/liblink.so",
                                   "/etc/.profile", "/TQ310.new"}) {
            QTest::addRow("rename to %s refused", target)
                << QByteArray("mv") << QByteArray(target) << QByteArray() << QByteArray("1") << qint64(0);
        }
    }
    void failedTreeRenamePutsBackWhatWentIn() { failedTreeInstallLeavesEveryTargetAsItWas(true); }

    // A power cut in the renames of an install, then a start whose copy of
    // the tree meets a full disk: the old files are kept only under their
    // hidden names, so they go back before the tree is copied again. Every
    // target is as before the upgrade and the upgrade stays staged; the
    // next start installs all of it.
    void cutRenameThenFailedRetryPutsTheOldTreeBack_data()
    {
        faultColumns();
        QTest::addColumn<QByteArray>("cutBefore");
        QTest::addColumn<QByteArray>("refusedFirst"); // a start before, whose mv fails for this target
        const auto row = [](const char* tag, const char* target, const char* refused) {
            QTest::newRow(tag) << QByteArray("cp") << QByteArray("rootfs/usr/lib/libold.so") << QByteArray("4096")
                               << QByteArray() << qint64(0) << QByteArray(target) << QByteArray(refused);
        };
        // Each row by the target of the rename that the cut comes before.
        for (const char* target : {"/etc/.profile", "/usr/lib/liblink.so", "/usr/lib/libnew.so", "/usr/lib/libold.so",
                                   "/usr/share", "/TQ310"})
            row(target, target, "");
        // A file that cannot be put back keeps its old copy: that start
        // installs nothing, a later one puts it back.
        row("/TQ310, libold.so not put back at first", "/TQ310", "/usr/lib/libold.so");
    }
    void cutRenameThenFailedRetryPutsTheOldTreeBack()
    {
        QFETCH(QByteArray, cutBefore);
        QFETCH(QByteArray, refusedFirst);
        failedTreeInstallLeavesEveryTargetAsItWas(true, cutBefore, refusedFirst);
    }

    // A sum that md5sum could not compute, or a check file that its reader
    // (wc, tr) could not read, says nothing about the staged program: the
    // upgrade stays staged for the next start and the old program starts
    // without its firmware. Only a sum read from the check file that
    // differs from a computed one removes it.
    void checksumThatCannotBeComputedKeepsTheUpgrade_data()
    {
        QTest::addColumn<QByteArray>("tool"); // that fails; empty: none
        QTest::addColumn<QByteArray>("exit");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<bool>("rightSum"); // in the check file
        QTest::addColumn<bool>("kept");
        const QByteArray md5sum = "md5sum";
        QTest::newRow("md5sum fails") << md5sum << QByteArray("1") << QByteArray() << true << true;
        QTest::newRow("md5sum fails after printing a sum")
            << md5sum << QByteArray("1") << md5(program("new")) + "  -" << true << true;
        QTest::newRow("md5sum prints nothing") << md5sum << QByteArray("0") << QByteArray() << true << true;
        QTest::newRow("md5sum prints no sum")
            << md5sum << QByteArray("0") << QByteArray("md5sum: read error") << true << true;
        QTest::newRow("md5sum prints a cut sum")
            << md5sum << QByteArray("0") << QByteArray("0123abcd  -") << true << true;
        QTest::newRow("md5sum fails, the check file wrong too")
            << md5sum << QByteArray("1") << QByteArray() << false << true;
        // Each tool of the check file's reader in turn.
        const QByteArray wc = "wc";
        const QByteArray tr = "tr";
        QTest::newRow("wc fails") << wc << QByteArray("1") << QByteArray() << true << true;
        QTest::newRow("wc fails after printing a count") << wc << QByteArray("1") << QByteArray("100") << true << true;
        QTest::newRow("wc prints nothing") << wc << QByteArray("0") << QByteArray() << true << true;
        QTest::newRow("wc prints no count") << wc << QByteArray("0") << QByteArray("wc: read error") << true << true;
        QTest::newRow("wc fails, the check file wrong too") << wc << QByteArray("1") << QByteArray() << false << true;
        QTest::newRow("tr fails") << tr << QByteArray("1") << QByteArray() << true << true;
        QTest::newRow("tr fails after printing a part")
            << tr << QByteArray("1") << QByteArray("VERSION=3.0.15") << true << true;
        QTest::newRow("tr fails, the check file wrong too") << tr << QByteArray("1") << QByteArray() << false << true;
        QTest::newRow("wrong sum in the check file") << QByteArray() << QByteArray() << QByteArray() << false << false;
    }
    void checksumThatCannotBeComputedKeepsTheUpgrade()
    {
        QFETCH(QByteArray, tool);
        QFETCH(QByteArray, exit);
        QFETCH(QByteArray, output);
        QFETCH(bool, rightSum);
        QFETCH(bool, kept);
        const QByteArray fresh = program("new");
        QVERIFY(stage(fresh));
        if (!rightSum)
            QVERIFY(tqtest::writeFile(m_root->path("Upgrade/MD5"), "TQ310_MD5=" + md5("another program") + "\n"));
        const QMap<QString, QString> before = systemFiles();
        {
            tqtest::FakeToolEnv fault;
            const QByteArray prefix = "TQ310_FAKE_" + tool.toUpper() + "_";
            if (!exit.isEmpty())
                fault.set(prefix + "EXIT", exit);
            if (!output.isEmpty())
                fault.set(prefix + "STDOUT", output);
            QVERIFY(run());
        }
        QCOMPARE(tqtest::readFile(m_root->path("TQ310")), program("old"));
        QCOMPARE(started(), QByteArray("old\n"));
        QVERIFY2(differences(systemFiles(), before).isEmpty(), qPrintable(differences(systemFiles(), before)));
        QVERIFY(!ElecUart().isUpgradeMcu());
        const QStringList left = QDir(m_root->path("Upgrade"))
                                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        if (!kept) {
            QVERIFY(m_output.contains("TQ310 file error"));
            QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
            return;
        }
        QVERIFY(!m_output.contains("TQ310 file error"));
        QCOMPARE(left, QStringList({"MD5", "TQ310", "TQ310_MCU.bin.held", "rootfs"}));
        QCOMPARE(tqtest::readFile(m_root->path("Upgrade/TQ310")), fresh);

        // The next start, with working tools, installs all of it.
        QVERIFY(QFile::remove(m_root->path("started")));
        if (!rightSum)
            QVERIFY(stage(fresh));
        QVERIFY(run());
        QVERIFY2(upgradeIsWhole(fresh).isEmpty(), qPrintable(upgradeIsWhole(fresh)));
        QCOMPARE(started(), QByteArray("new\n"));
    }

    // A service program is copied to a temporary name, checked and renamed:
    // a copy that fails leaves the installed program as it was.
    void serviceStickCopyThatFailsKeepsTheProgram_data()
    {
        QTest::addColumn<QByteArray>("cut");
        QTest::addColumn<QByteArray>("exit");
        QTest::newRow("full disk") << QByteArray("16384") << QByteArray();
        QTest::newRow("cut short without an error") << QByteArray("16384") << QByteArray("0");
        QTest::newRow("refused") << QByteArray() << QByteArray("1");
    }
    void serviceStickCopyThatFailsKeepsTheProgram()
    {
        QFETCH(QByteArray, cut);
        QFETCH(QByteArray, exit);
        const QByteArray usb = bigProgram();
        QVERIFY(tqtest::writeFile(m_root->sysPath("/mnt/usb/sda1/TQ310Admin/TQ310"), usb));
        QVERIFY(tqtest::writeFile(m_root->sysPath("/mnt/usb/sda1/TQ310Admin/MD5"), "TQ310_MD5=" + md5(usb) + "\n"));
        {
            tqtest::FakeToolEnv fault;
            fault.set("TQ310_FAKE_CP_ONLY", "TQ310.new");
            if (!cut.isEmpty())
                fault.set("TQ310_FAKE_CP_CUT", cut);
            if (!exit.isEmpty())
                fault.set("TQ310_FAKE_CP_EXIT", exit);
            QVERIFY(run());
        }
        QCOMPARE(tqtest::readFile(m_root->path("TQ310")), program("old"));
        QVERIFY(!QFile::exists(m_root->path("TQ310.new")));
        QCOMPARE(started(), QByteArray("old\n"));
        QCOMPARE(tqtest::readFile(m_root->sysPath("/mnt/usb/sda1/TQ310Admin/TQ310")), usb);

        // The next start, with room on the disk, installs it.
        QVERIFY(QFile::remove(m_root->path("started")));
        QVERIFY(run());
        QCOMPARE(tqtest::readFile(m_root->path("TQ310")), usb);
        QCOMPARE(started(), QByteArray("new\n"));
    }

    // A staged upgrade that cannot be installed whole stays staged, the old
    // program starts, and the firmware waits where the program's firmware
    // update does not find it; the next start installs all of it.
    void failedInstallKeepsTheUpgradeStaged_data()
    {
        QTest::addColumn<QByteArray>("tool");
        QTest::addColumn<QByteArray>("only"); // the calls that fail: an argument holds this
        QTest::addColumn<QByteArray>("cut");
        QTest::addColumn<QByteArray>("exit");
        QTest::newRow("full disk") << QByteArray("cp") << QByteArray("TQ310.new") << QByteArray("16384")
                                   << QByteArray();
        QTest::newRow("copy cut short without an error")
            << QByteArray("cp") << QByteArray("TQ310.new") << QByteArray("16384") << QByteArray("0");
        QTest::newRow("refused copy") << QByteArray("cp") << QByteArray("TQ310.new") << QByteArray()
                                      << QByteArray("1");
        QTest::newRow("refused copy of the tree")
            << QByteArray("cp") << QByteArray("/rootfs/usr") << QByteArray() << QByteArray("1");
        QTest::newRow("copy of the tree ends in an error")
            << QByteArray("cp") << QByteArray("/rootfs/usr") << QByteArray("0") << QByteArray();
        QTest::newRow("refused rename") << QByteArray("mv") << QByteArray("TQ310.new") << QByteArray()
                                        << QByteArray("1");
    }
    void failedInstallKeepsTheUpgradeStaged()
    {
        QFETCH(QByteArray, tool);
        QFETCH(QByteArray, only);
        QFETCH(QByteArray, cut);
        QFETCH(QByteArray, exit);
        const QByteArray fresh = bigProgram();
        QVERIFY(stage(fresh));
        {
            tqtest::FakeToolEnv fault;
            const QByteArray prefix = "TQ310_FAKE_" + tool.toUpper() + "_";
            fault.set(prefix + "ONLY", only);
            if (!cut.isEmpty())
                fault.set(prefix + "CUT", cut);
            if (!exit.isEmpty())
                fault.set(prefix + "EXIT", exit);
            QVERIFY(run());
        }
        QVERIFY(m_output.contains("Upgrade TQ310 failed"));
        QVERIFY(!m_output.contains("delete TQ310"));
        QCOMPARE(tqtest::readFile(m_root->path("TQ310")), program("old"));
        QVERIFY(!QFile::exists(m_root->path("TQ310.new")));
        QCOMPARE(started(), QByteArray("old\n"));
        QCOMPARE(tqtest::readFile(m_root->path("Upgrade/TQ310")), fresh);
        QVERIFY(QFile::exists(m_root->path("Upgrade/rootfs/usr/lib/libnew.so")));
        QVERIFY(QFile::exists(m_root->path("Upgrade/MD5")));
        // The old program does not flash the new firmware.
        QVERIFY(!QFile::exists(m_root->path("Upgrade/TQ310_MCU.bin")));
        QVERIFY(!ElecUart().isUpgradeMcu());

        // The next start, without the fault, installs all of it.
        QVERIFY(QFile::remove(m_root->path("started")));
        QVERIFY(run());
        QVERIFY2(upgradeIsWhole(fresh).isEmpty(), qPrintable(upgradeIsWhole(fresh)));
        QCOMPARE(started(), QByteArray("new\n"));
    }

    // Firmware that cannot be set aside does not hold the install up: with
    // the program installed, it belongs where it is.
    void firmwareThatStaysInPlaceDoesNotStopTheInstall()
    {
        const QByteArray fresh = bigProgram();
        QVERIFY(stage(fresh));
        {
            tqtest::FakeToolEnv fault;
            fault.set("TQ310_FAKE_MV_ONLY", "TQ310_MCU.bin.held");
            fault.set("TQ310_FAKE_MV_EXIT", "1");
            QVERIFY(run());
        }
        QVERIFY2(upgradeIsWhole(fresh).isEmpty(), qPrintable(upgradeIsWhole(fresh)));
    }

    // A power cut at any point of an install, and the next start: the end
    // state is always the whole upgrade. The state at a cut is rebuilt from
    // the file operations of an uncut run: either every one before the cut
    // reached the disk, or (as a file system may keep them in any order up
    // to a sync) only those up to the last sync and the deletes after it.
    void cutAtAnyStepIsFinishedAtTheNextStart()
    {
        const QByteArray fresh = bigProgram();
        QVERIFY(stage(fresh));
        QVERIFY(run());
        QVERIFY2(upgradeIsWhole(fresh).isEmpty(), qPrintable(upgradeIsWhole(fresh)));
        const QList<QStringList> steps = fileSteps();
        QVERIFY(steps.size() > 5);

        // The operations that reach the disk at a cut before step cut (the
        // syncs themselves change nothing).
        const auto kept = [&](int cut, bool unsyncedDeletesOnly) {
            int lastSync = -1;
            for (int i = 0; i < cut; ++i)
                if (steps.at(i).first() == "sync")
                    lastSync = i;
            QList<QStringList> ops;
            for (int i = 0; i < cut; ++i) {
                const QString tool = steps.at(i).first();
                if (tool != "sync" && (!unsyncedDeletesOnly || i < lastSync || tool == "rm"))
                    ops.append(steps.at(i));
            }
            return ops;
        };
        QList<QList<QStringList>> tried;
        for (int cut = 0; cut < steps.size(); ++cut) {
            for (int s = 0; s < 2; ++s) {
                const QList<QStringList> ops = kept(cut, s == 1);
                // Each state once: a cut just before a sync leaves what one
                // just after it leaves, and with no delete since the last
                // sync both readings are one.
                if (tried.contains(ops))
                    continue;
                tried.append(ops);
                const QString where = QStringLiteral("cut before step %1 (%2), %3")
                                          .arg(cut)
                                          .arg(steps.at(cut).join(' '))
                                          .arg(s == 0 ? "all before it kept" : "deletes after the last sync kept");
                QVERIFY2(resetTree(), qPrintable(where));
                QVERIFY2(stage(fresh), qPrintable(where));
                QVERIFY2(replay(ops), qPrintable(where));
                tqtest::ToolCalls::clear();
                QVERIFY2(run(), qPrintable(where));
                const QString fault = upgradeIsWhole(fresh);
                QVERIFY2(fault.isEmpty(), qPrintable(where + ": " + fault));
                QVERIFY2(started() == "new\n", qPrintable(where + ": started " + started()));
            }
        }
    }

    // A power cut before any one call of the walk, of an upgrade whose
    // program is new and of one that carries the installed program (a
    // root file system only), then a start whose copy of the tree meets a
    // full disk, with a start from a service stick between them in some
    // rows: the system is all old or all new, never a mix; what the tree
    // replaces is kept until the new tree is whole; the next start installs
    // all of it.
    void cutWalkThenFailedRetryEndsAllOldOrAllNew_data()
    {
        QTest::addColumn<bool>("sameProgram");
        QTest::addColumn<bool>("stick");
        QTest::addColumn<int>("call");
        for (int call = 0; call < kWalkCalls; ++call) {
            QTest::addRow("same program, call %d", call) << true << false << call;
            QTest::addRow("new program, call %d", call) << false << false << call;
        }
        // In the renames, at the program's rename and in the clean.
        for (int call : {4, 11, 15})
            QTest::addRow("new program, service stick, call %d", call) << false << true << call;
    }
    void cutWalkThenFailedRetryEndsAllOldOrAllNew()
    {
        QFETCH(bool, sameProgram);
        QFETCH(bool, stick);
        QFETCH(int, call);
        const QByteArray fresh = program(sameProgram ? "old" : "new");
        QVERIFY(stageTree(fresh));
        const QMap<QString, QString> before = systemFiles();
        const QMap<QString, QString> want = installedTree();
        QVERIFY(run());
        const QList<QStringList> steps = fileSteps();
        const QList<int> walk = walkCalls(steps);
        QVERIFY2(call < walk.size(), "the walk has fewer calls");
        const QString where = "cut before " + steps.at(walk.at(call)).join(' ');
        QVERIFY(resetTree());
        QVERIFY(stageTree(fresh));
        QVERIFY(replay(steps.mid(0, walk.at(call))));
        QVERIFY2(oldFilesKept(want, fresh).isEmpty(), qPrintable(where + ": " + oldFilesKept(want, fresh)));
        QVERIFY2(cutIsReadRight().isEmpty(), qPrintable(where + ": " + cutIsReadRight()));

        QByteArray running = fresh;
        if (stick) {
            running = program("usb");
            const QString usb = m_root->sysPath("/mnt/usb/sda1/TQ310Admin");
            QVERIFY(tqtest::writeFile(usb + "/TQ310", running));
            QVERIFY(tqtest::writeFile(usb + "/MD5", "TQ310_MD5=" + md5(running) + "\n"));
            QVERIFY(run());
            QVERIFY(QDir(m_root->sysPath("/mnt")).removeRecursively());
            QVERIFY2(started() == "usb\n", qPrintable(where + ": " + m_output));
            QVERIFY(QFile::remove(m_root->path("started")));
        }
        {
            tqtest::FakeToolEnv fault;
            fault.set("TQ310_FAKE_CP_ONLY", "rootfs/usr/lib/libold.so");
            fault.set("TQ310_FAKE_CP_CUT", "4096");
            QVERIFY(run());
        }
        QVERIFY2(m_output.contains("Upgrade TQ310 failed"), qPrintable(where + ": " + m_output));
        const QMap<QString, QString> now = systemFiles();
        const bool allOld = now == before;
        QVERIFY2(allOld || now == want, qPrintable(where + ", neither old nor new:\n" + differences(now, want)));
        if (!stick && allOld)
            running = program("old");
        QVERIFY2(tqtest::readFile(m_root->path("TQ310")) == running, qPrintable(where + ": another program"));
        QVERIFY2(besideTheProgram().isEmpty(), qPrintable(where + ": " + besideTheProgram().join(' ')));

        // The next start, with room on the disk, installs all of it.
        QVERIFY(QFile::remove(m_root->path("started")));
        QVERIFY(run());
        QVERIFY2(differences(systemFiles(), want).isEmpty(), qPrintable(where + ":\n" + differences(systemFiles(), want)));
        QVERIFY2(upgradeIsInstalled(fresh).isEmpty(), qPrintable(where + ": " + upgradeIsInstalled(fresh)));
        // Every row is a call of the walk, and every call has its row.
        QCOMPARE(walk.size(), kWalkCalls);
    }

    // A power cut in the renames of an install and a factory reset, which
    // keeps only the staged tree, for the put-back; then a start that puts
    // the install back, cut before each of its calls up to the removal of
    // the tree, or whose removal of the tree is refused. At each cut the
    // program tells no install that cannot be finished and stages nothing
    // while the mark stands; the next start leaves the system and the
    // program as before the upgrade, no journal, and no tree without its
    // program.
    void putBackAfterResetLeavesNoTree_data()
    {
        QTest::addColumn<int>("call"); // the cut comes before it; -1: no cut, the tree's removal refused
        for (int call = 0; call < kPutBackCalls; ++call)
            QTest::addRow("cut before call %d", call) << call;
        QTest::newRow("removal of the tree refused") << -1;
    }
    void putBackAfterResetLeavesNoTree()
    {
        QFETCH(int, call);
        const QString mark = m_root->path("AutoStart.renaming");
        const QString tree = m_root->path("Upgrade/rootfs");
        QVERIFY(stageTree());
        const QMap<QString, QString> before = systemFiles();
        QVERIFY(run());
        const QList<QStringList> install = fileSteps();
        const QList<int> walk = walkCalls(install);
        QCOMPARE(walk.size(), kWalkCalls);
        const auto cutAndReset = [&] {
            return resetTree() && stageTree() && replay(install.mid(0, walk.at(kRenamingCall))) && factoryReset()
                   && QFileInfo::exists(mark) && QFileInfo(tree).isDir()
                   && !QFileInfo::exists(m_root->path("Upgrade/TQ310"));
        };
        QVERIFY(cutAndReset());
        QString where = "removal of the tree refused";
        if (call < 0) {
            tqtest::FakeToolEnv refused;
            QVERIFY(refuseCall(refused, "rm", {"-rf", tree}));
            QVERIFY(run());
            QVERIFY2(m_output.contains("delete rootfs failed"), qPrintable(m_output));
            QVERIFY(QFileInfo(tree).isDir());
        } else {
            tqtest::ToolCalls::clear();
            QVERIFY(run());
            QList<QStringList> putBack;
            for (const QStringList& step : fileSteps()) {
                if (step.first() != "sync")
                    putBack.append(step);
                if (step.last() == tree)
                    break;
            }
            QVERIFY2(!putBack.isEmpty() && putBack.last().last() == tree, qPrintable(m_output));
            // Every row is a call of that start, and every call has its row.
            QCOMPARE(putBack.size(), kPutBackCalls);
            where = "cut before " + putBack.at(call).join(' ');
            QVERIFY(cutAndReset());
            QVERIFY(replay(putBack.mid(0, call)));
        }
        QVERIFY2(cutIsReadRight().isEmpty(), qPrintable(where + ": " + cutIsReadRight()));

        QFile::remove(m_root->path("started"));
        QVERIFY(run());
        QVERIFY2(differences(systemFiles(), before).isEmpty(),
                 qPrintable(where + ":\n" + differences(systemFiles(), before)));
        QVERIFY2(tqtest::readFile(m_root->path("TQ310")) == program("old"), qPrintable(where));
        QVERIFY2(started() == "old\n", qPrintable(where + ": " + m_output));
        QVERIFY2(!QFileInfo::exists(mark) && !QFileInfo::exists(m_root->path("AutoStart.refused")), qPrintable(where));
        QVERIFY2(!QFileInfo::exists(tree), qPrintable(where + ": " + m_output));
        QVERIFY2(besideTheProgram().isEmpty(), qPrintable(where + ": " + besideTheProgram().join(' ')));
        QVERIFY2(DevVersion::installOwed() == DevVersion::InstallOwed::Nothing, qPrintable(where));
    }

    // A removal of the clean that is refused leaves the upgrade installed
    // and the names that keep the old files to the next start, which
    // removes them; a later upgrade whose copy meets a full disk then leaves
    // this one as it is, and never puts back what it replaced.
    void refusedCleanIsFinishedNeverPutBack_data()
    {
        QTest::addColumn<int>("removal");
        for (int removal = 0; removal < kCleanRemovals; ++removal)
            QTest::addRow("removal %d refused", removal) << removal;
    }
    void refusedCleanIsFinishedNeverPutBack()
    {
        QFETCH(int, removal);
        const QByteArray fresh = program("new");
        QVERIFY(stageTree(fresh));
        const QMap<QString, QString> want = installedTree();
        QVERIFY(run());
        const QList<QStringList> steps = fileSteps();
        QList<QStringList> removals;
        for (int i : walkCalls(steps))
            if (steps.at(i).first() == "rm")
                removals.append(steps.at(i));
        QVERIFY2(removal < removals.size(), "the clean has fewer removals");
        const QString where = "refused " + removals.at(removal).join(' ');
        QVERIFY(resetTree());
        QVERIFY(stageTree(fresh));
        {
            tqtest::FakeToolEnv refused;
            refused.set("TQ310_FAKE_RM_ONLY", removals.at(removal).last().toUtf8());
            refused.set("TQ310_FAKE_RM_EXIT", "1");
            QVERIFY(run());
        }
        QMap<QString, QString> now = systemFiles();
        for (const QString& key : now.keys())
            if (key.contains(".tq310"))
                now.remove(key);
        QVERIFY2(differences(now, want).isEmpty(), qPrintable(where + ":\n" + differences(now, want)));
        QVERIFY2(tqtest::readFile(m_root->path("TQ310")) == fresh, qPrintable(where));
        QCOMPARE(started(), QByteArray("new\n"));

        QVERIFY(QFile::remove(m_root->path("started")));
        QVERIFY(run());
        QVERIFY2(differences(systemFiles(), want).isEmpty(), qPrintable(where + ":\n" + differences(systemFiles(), want)));
        QVERIFY2(upgradeIsInstalled(fresh).isEmpty(), qPrintable(where + ": " + upgradeIsInstalled(fresh)));

        // A later upgrade of the same files whose copy fails.
        QVERIFY(stageTree(program("later"), "later"));
        {
            tqtest::FakeToolEnv fault;
            fault.set("TQ310_FAKE_CP_ONLY", "rootfs/usr/lib/libold.so");
            fault.set("TQ310_FAKE_CP_CUT", "4096");
            QVERIFY(run());
        }
        QVERIFY2(m_output.contains("Upgrade TQ310 failed"), qPrintable(where + ": " + m_output));
        QVERIFY2(differences(systemFiles(), want).isEmpty(), qPrintable(where + ":\n" + differences(systemFiles(), want)));
        QVERIFY2(tqtest::readFile(m_root->path("TQ310")) == fresh, qPrintable(where));
        QCOMPARE(walkCalls(steps).size(), kWalkCalls);
        QCOMPARE(removals.size(), kCleanRemovals);
    }

    // A journal whose staging has gone (the program staged another upgrade
    // after a start that could not finish the walk): renames under way are
    // left as they are, the old files kept under their hidden names, and
    // nothing is installed over them; a clean is given up, and the next
    // upgrade over those names removes what it left.
    void journalWithoutItsStaging_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<QString>("mark");
        QTest::newRow("renames under way") << 4 << "AutoStart.renaming";
        QTest::newRow("clean under way") << 15 << "AutoStart.cleaning";
    }
    void journalWithoutItsStaging()
    {
        QFETCH(int, call);
        QFETCH(QString, mark);
        const QByteArray fresh = program("new");
        QVERIFY(stageTree(fresh));
        const QMap<QString, QString> want = installedTree();
        QVERIFY(run());
        const QList<QStringList> steps = fileSteps();
        const QList<int> walk = walkCalls(steps);
        QVERIFY(call < walk.size());
        QVERIFY(resetTree());
        QVERIFY(stageTree(fresh));
        QVERIFY(replay(steps.mid(0, walk.at(call))));
        QVERIFY(QFileInfo::exists(m_root->path(mark)));
        QVERIFY(QDir(m_root->path("Upgrade")).removeRecursively());
        const QMap<QString, QString> cut = systemFiles();
        const QByteArray running = tqtest::readFile(m_root->path("TQ310"));

        QVERIFY(run());
        const bool renaming = mark == QLatin1String("AutoStart.renaming");
        QCOMPARE(QFileInfo::exists(m_root->path(mark)), renaming);
        QVERIFY2(differences(systemFiles(), cut).isEmpty(), qPrintable(differences(systemFiles(), cut)));
        QCOMPARE(tqtest::readFile(m_root->path("TQ310")), running);

        // A later upgrade of the same files.
        const QByteArray later = program("later");
        QVERIFY(stageTree(later, "later"));
        // What the given-up clean left is no part of the upgraded system.
        QMap<QString, QString> laterTree = installedTree();
        for (const QString& key : laterTree.keys())
            if (key.contains(".tq310"))
                laterTree.remove(key);
        QVERIFY(QFile::remove(m_root->path("started")));
        QVERIFY(run());
        if (renaming) {
            QVERIFY2(m_output.contains("Upgrade TQ310 failed"), qPrintable(m_output));
            QVERIFY2(differences(systemFiles(), cut).isEmpty(), qPrintable(differences(systemFiles(), cut)));
            QVERIFY2(oldFilesKept(want, fresh).isEmpty(), qPrintable(oldFilesKept(want, fresh)));
            QVERIFY(QFileInfo::exists(m_root->path(mark)));
        } else {
            QVERIFY2(differences(systemFiles(), laterTree).isEmpty(),
                     qPrintable(differences(systemFiles(), laterTree)));
            QVERIFY2(upgradeIsInstalled(later).isEmpty(), qPrintable(upgradeIsInstalled(later)));
        }
    }

    // A power cut in the renames (or the clean) of an install, starts whose
    // put-back is refused, then the staging replaced by another upgrade or
    // a factory reset: the program names an install the script can no
    // longer finish exactly when the script refuses every install, the
    // service stick's too: its mark without its staging, or a put-back the
    // script recorded as refused. A start of the program itself on that
    // state tells it before its first window, on the normal road and on the
    // first-start wizard's after a reset, in the instrument's language;
    // without it (a clean install, a service stick, a reset over a mark
    // with its staging), no box.
    void installTheScriptCannotFinishIsTold_data()
    {
        QTest::addColumn<int>("call");            // of the walk, a power cut came before it; -1: a whole install
        QTest::addColumn<bool>("putBackRefused"); // at every start, the put-back of libold.so is refused
        QTest::addColumn<QString>("staging");     // then: "kept", "restaged" (another upgrade), "reset" (the real one)
        QTest::addColumn<QString>("road");        // the program's start: "normal", "first start"; empty: none
        QTest::addColumn<int>("language");        // the instrument's (DeviceOption CurLan)
        QTest::addColumn<bool>("told");
        const int renaming = kRenamingCall;
        const int cleaning = kCleaningCall;
        QTest::newRow("clean install") << -1 << false << "kept" << "normal" << 0 << false;
        QTest::newRow("clean install, reset") << -1 << false << "reset" << "first start" << 0 << false;
        QTest::newRow("renames cut, staging kept") << renaming << false << "kept" << "" << 0 << false;
        QTest::newRow("renames cut, reset") << renaming << false << "reset" << "first start" << 0 << false;
        QTest::newRow("renames cut, put-back refused") << renaming << true << "kept" << "normal" << 0 << true;
        QTest::newRow("renames cut, put-back refused, another upgrade staged")
            << renaming << true << "restaged" << "normal" << 0 << true;
        QTest::newRow("renames cut, put-back refused, reset")
            << renaming << true << "reset" << "first start" << 0 << true;
        QTest::newRow("renames cut, put-back refused, reset, English")
            << renaming << true << "reset" << "first start" << 1 << true;
        QTest::newRow("renames cut, another upgrade staged") << renaming << false << "restaged" << "" << 0 << true;
        QTest::newRow("clean cut, another upgrade staged") << cleaning << false << "restaged" << "" << 0 << false;
    }
    void installTheScriptCannotFinishIsTold()
    {
        QFETCH(int, call);
        QFETCH(bool, putBackRefused);
        QFETCH(QString, staging);
        QFETCH(QString, road);
        QFETCH(int, language);
        QFETCH(bool, told);
        const QString mark = m_root->path("AutoStart.renaming");
        const QString refusal = m_root->path("AutoStart.refused");
        tqtest::writeIni("DeviceOption", {"CurLan"}, {language}, AppPaths::settingsFile());
        QVERIFY(stageTree());
        QVERIFY(run());
        if (call < 0) {
            QVERIFY2(upgradeIsInstalled(program("new")).isEmpty(), qPrintable(upgradeIsInstalled(program("new"))));
        } else {
            const QList<QStringList> steps = fileSteps();
            const QList<int> walk = walkCalls(steps);
            QCOMPARE(walk.size(), kWalkCalls);
            QVERIFY(resetTree());
            tqtest::writeIni("DeviceOption", {"CurLan"}, {language}, AppPaths::settingsFile());
            QVERIFY(stageTree());
            QVERIFY(replay(steps.mid(0, walk.at(call))));
            QVERIFY(QFileInfo::exists(call == kCleaningCall ? m_root->path("AutoStart.cleaning") : mark));
        }
        // A start of the script, the put-back refused when the row says so.
        const auto start = [&] {
            tqtest::FakeToolEnv refused;
            if (putBackRefused) {
                refused.set("TQ310_FAKE_MV_ONLY", m_root->sysPath("/usr/lib/libold.so").toUtf8());
                refused.set("TQ310_FAKE_MV_EXIT", "1");
            }
            QFile::remove(m_root->path("started"));
            return run();
        };
        if (putBackRefused) {
            QVERIFY(start());
            QVERIFY2(m_output.contains("put back rootfs failed"), qPrintable(m_output));
            QVERIFY(QFileInfo::exists(mark));
            // The script's own record, for the program.
            QVERIFY(QFileInfo::exists(refusal));
        }
        if (staging == QLatin1String("restaged")) {
            QVERIFY(QDir(m_root->path("Upgrade")).removeRecursively() && QDir().mkpath(m_root->path("Upgrade")));
            QVERIFY(stage(program("later")));
        } else if (staging == QLatin1String("reset")) {
            QVERIFY(factoryReset());
        }

        // What the program reads of the script's journal.
        QCOMPARE(DevVersion::unfinishedInstallMark(), told ? mark : QString());

        if (!road.isEmpty()) {
            if (staging != QLatin1String("reset") && road == QLatin1String("first start"))
                tqtest::writeIni("DeviceOption", {"Reset"}, {true}, AppPaths::settingsFile());
            startTheProgram(road == QLatin1String("first start"));
            if (QTest::currentTestFailed())
                return;
            const QString log = tqtest::logText("main");
            const QString line = "upgrade cannot be finished: " + mark;
            QCOMPARE(log.contains(line), told);
            const QString driver = driverNotes();
            const QString shown = QStringLiteral("shown OKInformationDialog: ")
                                  + (language == 1 ? QStringLiteral("The last upgrade could not be finished. No "
                                                                    "further upgrade can be installed. Please "
                                                                    "contact customer service.")
                                                   : QStringLiteral("上次升级未能完成，后续升级无法安装，请联系客服"));
            QVERIFY2(driver.contains(shown) == told, qPrintable(driver));
            // No other box on these roads.
            QVERIFY2(driver.count(QStringLiteral("shown OKInformationDialog")) == (told ? 1 : 0), qPrintable(driver));
            if (told) {
                // Taken in, by the driver's OK, before the first window was built.
                const int takenIn = log.indexOf("upgrade cannot be finished: taken in");
                QVERIFY(log.indexOf(line) < takenIn);
                const int window = log.indexOf(road == QLatin1String("first start") ? "Select lan:" : "m_barRange");
                QVERIFY2(takenIn >= 0 && takenIn < window, qPrintable(log));
            }
        }

        // What the script does at the next start, the put-back refused
        // again: a service stick's program goes in unless the script
        // refuses every install.
        const QByteArray usb = program("usb");
        QVERIFY(tqtest::writeFile(m_root->sysPath("/mnt/usb/sda1/TQ310Admin/TQ310"), usb));
        QVERIFY(tqtest::writeFile(m_root->sysPath("/mnt/usb/sda1/TQ310Admin/MD5"), "TQ310_MD5=" + md5(usb) + "\n"));
        QVERIFY(start());
        QVERIFY2((tqtest::readFile(m_root->path("TQ310")) != usb) == told, qPrintable(m_output));
        // And the program reads it as the script left it.
        QCOMPARE(DevVersion::unfinishedInstallMark(), told ? mark : QString());
        // After a reset the staged tree is kept for a put-back alone: it
        // stays while the put-back is refused and goes with the start that
        // makes it.
        const QString tree = m_root->path("Upgrade/rootfs");
        if (staging == QLatin1String("reset"))
            QVERIFY2(QFileInfo::exists(tree) == putBackRefused, qPrintable(m_output));
        // A start whose put-back is taken ends the record with the mark; a
        // tree whose program is staged beside it stays for its install.
        if (putBackRefused && staging != QLatin1String("restaged")) {
            putBackRefused = false;
            QVERIFY(start());
            QVERIFY2(!QFileInfo::exists(mark) && !QFileInfo::exists(refusal), qPrintable(m_output));
            QCOMPARE(tqtest::readFile(m_root->path("TQ310")), usb);
            QCOMPARE(DevVersion::installOwed(), DevVersion::InstallOwed::Nothing);
            QVERIFY2(QFileInfo::exists(tree) == (staging == QLatin1String("kept")), qPrintable(m_output));
        }
    }

    // An install whose renames fail and whose put-back is refused at the
    // same start: the script records the refusal before it starts the
    // program, so that start already names an install that can no longer
    // be finished, not only the next one, and the service stick's program
    // is refused as every install is. On a root file system gone read-only
    // the record cannot go beside the program: it goes to the system's
    // tmpfs, where the program reads it too. A start whose put-back is
    // taken ends the record with the mark and installs the upgrade.
    void putBackRefusedInAFailedInstallIsToldAtOnce_data()
    {
        QTest::addColumn<bool>("rootReadOnly");
        QTest::newRow("record beside the program") << false;
        QTest::newRow("root read-only, record in tmp") << true;
    }
    void putBackRefusedInAFailedInstallIsToldAtOnce()
    {
        QFETCH(bool, rootReadOnly);
        const QString mark = m_root->path("AutoStart.renaming");
        const QString beside = m_root->path("AutoStart.refused");
        const QString inTmp = m_root->sysPath("/tmp/AutoStart.refused");
        QVERIFY(QDir().mkpath(m_root->sysPath("/tmp")));
        const QByteArray fresh = program("new");
        QVERIFY(stageTree(fresh));
        const QMap<QString, QString> want = installedTree();
        // The faults: the old program cannot be kept aside once the tree is
        // in, so the install fails; the put-back of the library the tree
        // replaced is refused; on a read-only root the record beside the
        // program is refused too.
        const auto start = [&](bool faults) {
            tqtest::FakeToolEnv fault;
            if (faults) {
                fault.set("TQ310_FAKE_LN_ONLY", m_root->path("TQ310.old").toUtf8());
                fault.set("TQ310_FAKE_LN_EXIT", "1");
                fault.set("TQ310_FAKE_MV_ONLY", m_root->sysPath("/usr/lib/.libold.so.tq310old").toUtf8());
                fault.set("TQ310_FAKE_MV_EXIT", "1");
                if (rootReadOnly) {
                    fault.set("TQ310_FAKE_TOUCH_ONLY", beside.toUtf8());
                    fault.set("TQ310_FAKE_TOUCH_EXIT", "1");
                }
            }
            QFile::remove(m_root->path("started"));
            return run();
        };
        const QString cannotFinish = QStringLiteral("上次升级未能完成，后续升级无法安装，请联系客服");
        QVERIFY(start(true));
        QVERIFY2(m_output.contains("install rootfs failed") && m_output.contains("put back rootfs failed"),
                 qPrintable(m_output));
        QVERIFY(QFileInfo::exists(mark));
        QCOMPARE(QFileInfo::exists(beside), !rootReadOnly);
        QCOMPARE(QFileInfo::exists(inTmp), rootReadOnly);
        QCOMPARE(started(), QByteArray("old\n"));
        // What the program this start started reads and tells.
        QCOMPARE(DevVersion::unfinishedInstallMark(), mark);
        QCOMPARE(VersionInformationWidget::installOwedText(DevVersion::installOwed()), cannotFinish);

        // The next start, the same faults, a service stick plugged in.
        const QByteArray usb = program("usb");
        QVERIFY(tqtest::writeFile(m_root->sysPath("/mnt/usb/sda1/TQ310Admin/TQ310"), usb));
        QVERIFY(tqtest::writeFile(m_root->sysPath("/mnt/usb/sda1/TQ310Admin/MD5"), "TQ310_MD5=" + md5(usb) + "\n"));
        QVERIFY(start(true));
        QCOMPARE(tqtest::readFile(m_root->path("TQ310")), program("old"));
        QCOMPARE(started(), QByteArray("old\n"));
        QCOMPARE(VersionInformationWidget::installOwedText(DevVersion::installOwed()), cannotFinish);
        QVERIFY(QDir(m_root->sysPath("/mnt")).removeRecursively());

        QVERIFY(start(false));
        QVERIFY2(!QFileInfo::exists(mark) && !QFileInfo::exists(beside) && !QFileInfo::exists(inTmp),
                 qPrintable(m_output));
        QCOMPARE(DevVersion::installOwed(), DevVersion::InstallOwed::Nothing);
        QVERIFY2(differences(systemFiles(), want).isEmpty(), qPrintable(differences(systemFiles(), want)));
        QVERIFY2(upgradeIsInstalled(fresh).isEmpty(), qPrintable(upgradeIsInstalled(fresh)));
        QCOMPARE(started(), QByteArray("new\n"));
    }

    // A start stopped while its box shows: the operator took nothing in,
    // and the main log does not say so.
    void boxOfAStoppedStartIsNotTakenIn()
    {
        QVERIFY(tqtest::writeFile(m_root->path("AutoStart.renaming"), QByteArray()));
        QVERIFY(QFileInfo(tqtest::programFile()).isExecutable());
        QVERIFY(tqtest::provisionTestKeys());
        QProcess program;
        QVERIFY(tqtest::startDrivenProgram(program, QStringLiteral(TQ310_APPDRIVER_LIB), "wait OKInformationDialog\n"));
        const bool shown = tqtest::waitUntil(
            [&] {
                return program.state() != QProcess::Running
                       || driverNotes().contains(QStringLiteral("shown OKInformationDialog"));
            },
            60000);
        const bool running = program.state() == QProcess::Running;
        program.terminate();
        const bool ended = program.waitForFinished(30000);
        if (!ended) {
            program.kill();
            program.waitForFinished(10000);
        }
        const QString log = tqtest::logText("main");
        QVERIFY2(shown && running && ended, qPrintable(log));
        QVERIFY2(log.contains("upgrade cannot be finished: not taken in"), qPrintable(log));
        QVERIFY2(!log.contains("upgrade cannot be finished: taken in"), qPrintable(log));
        QVERIFY2(!log.contains("m_barRange"), qPrintable(log));
    }

private:
    // Starts the program as built in the tree, a driver taking in the first
    // message box it shows, until it reaches the boot screen or the
    // first-start wizard (or ends), then stops it.
    void startTheProgram(bool firstStart)
    {
        QVERIFY(QFileInfo(tqtest::programFile()).isExecutable());
        QVERIFY(tqtest::provisionTestKeys());
        QProcess program;
        QVERIFY(tqtest::startDrivenProgram(program, QStringLiteral(TQ310_APPDRIVER_LIB),
                                           "wait OKInformationDialog\nclick pushButton_OK\n"));
        const auto reached = [&] {
            if (program.state() != QProcess::Running)
                return true;
            const QString log = tqtest::logText("main");
            if (!firstStart)
                return log.contains("m_barRange");
            return log.contains("Select lan:") && tqtest::waitsInItsEventLoop(program.processId());
        };
        const bool there = tqtest::waitUntil(reached, 60000);
        const bool running = program.state() == QProcess::Running;
        program.kill();
        program.waitForFinished(10000);
        QVERIFY2(there && running, qPrintable(tqtest::logText("main")));
    }
    // What the driver noted in this tree.
    QString driverNotes() const
    {
        QString notes;
        for (const QFileInfo& f : QDir(m_root->sysPath("/tmp")).entryInfoList({"appdriver.*.log"}, QDir::Files))
            notes += QString::fromUtf8(tqtest::readFile(f.filePath()));
        return notes;
    }
    // The program's factory reset, on a database of the tree's own.
    bool factoryReset()
    {
        tqtest::TestDatabase db;
        sqlInit(QStringLiteral("TQ310.db"));
        return TQFileInterface::deviceFormatting(TQFileInterface::AfterReset::Reboot);
    }
    void faultColumns()
    {
        QTest::addColumn<QByteArray>("tool");
        QTest::addColumn<QByteArray>("only"); // the calls that fail: an argument holds this
        QTest::addColumn<QByteArray>("cut");
        QTest::addColumn<QByteArray>("exit");
        QTest::addColumn<qint64>("sizeLimit"); // the largest file any tool may write; 0: none
    }
    // cutBeforeRenameTo, when given: the start with the fault comes after a
    // power cut just before the install renames its copy to that target
    // ("/TQ310": the program, else a path of the system), and after a start
    // whose mv fails for refusedFirst, when given.
    void failedTreeInstallLeavesEveryTargetAsItWas(bool thenTheNextStart, const QByteArray& cutBeforeRenameTo = {},
                                                   const QByteArray& refusedFirst = {})
    {
        QFETCH(QByteArray, tool);
        QFETCH(QByteArray, only);
        QFETCH(QByteArray, cut);
        QFETCH(QByteArray, exit);
        QFETCH(qint64, sizeLimit);
        QVERIFY(stageTree());
        const QMap<QString, QString> before = systemFiles();
        const QMap<QString, QString> staged = snapshot(m_root->path("Upgrade"));
        const QMap<QString, QString> want = installedTree();
        if (!cutBeforeRenameTo.isEmpty()) {
            // Every file step of an uncut install before that rename.
            QVERIFY(run());
            const QList<QStringList> steps = fileSteps();
            const QString target = cutBeforeRenameTo == "/TQ310" ? m_root->path("TQ310")
                                                                 : m_root->sysPath(cutBeforeRenameTo);
            int renamed = 0;
            while (renamed < steps.size() && !(steps.at(renamed).first() == "mv" && steps.at(renamed).last() == target))
                ++renamed;
            QVERIFY2(renamed < steps.size(), "the install renames nothing to the target");
            QVERIFY(resetTree());
            QVERIFY(stageTree());
            QVERIFY(replay(steps.mid(0, renamed)));
        }
        if (!refusedFirst.isEmpty()) {
            {
                tqtest::FakeToolEnv refused;
                refused.set("TQ310_FAKE_MV_ONLY", m_root->sysPath(refusedFirst).toUtf8());
                refused.set("TQ310_FAKE_MV_EXIT", "1");
                QVERIFY(run());
            }
            QVERIFY2(m_output.contains("Upgrade TQ310 failed"), qPrintable(m_output));
            QCOMPARE(started(), QByteArray("old\n"));
            QVERIFY(QFile::remove(m_root->path("started")));
        }
        {
            tqtest::FakeToolEnv fault;
            if (!tool.isEmpty()) {
                const QByteArray prefix = "TQ310_FAKE_" + tool.toUpper() + "_";
                fault.set(prefix + "ONLY", only);
                if (!cut.isEmpty())
                    fault.set(prefix + "CUT", cut);
                if (!exit.isEmpty())
                    fault.set(prefix + "EXIT", exit);
            }
            std::unique_ptr<tqtest::FileSizeLimit> limit;
            if (sizeLimit > 0)
                limit = std::make_unique<tqtest::FileSizeLimit>(sizeLimit);
            QVERIFY(run());
        }
        QVERIFY2(m_output.contains("Upgrade TQ310 failed"), qPrintable(m_output));
        QVERIFY2(differences(systemFiles(), before).isEmpty(), qPrintable(differences(systemFiles(), before)));
        QCOMPARE(tqtest::readFile(m_root->path("TQ310")), program("old"));
        QVERIFY(!QFile::exists(m_root->path("TQ310.new")));
        QCOMPARE(started(), QByteArray("old\n"));
        // Kept whole, the firmware aside.
        QMap<QString, QString> held = staged;
        held.insert("TQ310_MCU.bin.held", held.take("TQ310_MCU.bin"));
        const QMap<QString, QString> stagedNow = snapshot(m_root->path("Upgrade"));
        QVERIFY2(differences(stagedNow, held).isEmpty(), qPrintable(differences(stagedNow, held)));
        QVERIFY(!ElecUart().isUpgradeMcu());
        if (!thenTheNextStart)
            return;

        // The next start, without the fault, installs all of it.
        QVERIFY(QFile::remove(m_root->path("started")));
        QVERIFY(run());
        QVERIFY2(differences(systemFiles(), want).isEmpty(), qPrintable(differences(systemFiles(), want)));
        QCOMPARE(started(), QByteArray("new\n"));
    }
    // The system's files, less what the script writes at every start.
    QMap<QString, QString> systemFiles() const
    {
        QMap<QString, QString> all = snapshot(m_root->sysroot());
        for (const QString& key : all.keys())
            if (key == "proc" || key.startsWith("proc/"))
                all.remove(key);
        return all;
    }
    // The upgrade with the tree of kTreeFiles, over a system that holds an
    // older library of another mode. A generation stages a later upgrade of
    // the same files over what is installed.
    bool stageTree(const QByteArray& fresh = program("new"), const QString& generation = QString())
    {
        bool ok = !generation.isEmpty()
                  || (tqtest::writeFile(m_root->sysPath("/usr/lib/libold.so"), kOldLibrary)
                      && QFile::setPermissions(m_root->sysPath("/usr/lib/libold.so"),
                                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                   | QFile::ReadGroup | QFile::ExeGroup));
        ok = ok && tqtest::writeFile(m_root->path("Upgrade/TQ310"), fresh)
             && tqtest::writeFile(m_root->path("Upgrade/TQ310_MCU.bin"), kFirmware)
             && tqtest::writeFile(m_root->path("Upgrade/MD5"), "TQ310_MD5=" + md5(fresh) + "\n");
        for (const char* file : kTreeFiles) {
            const QString name = QString::fromLatin1(file);
            ok = ok
                 && tqtest::writeFile(m_root->path("Upgrade/rootfs/" + name),
                                      treeContent(name + generation, name.endsWith("libold.so") ? kLibrarySize : 8 * 1024));
        }
        return ok && QFile::link("libnew.so", m_root->path("Upgrade/rootfs/") + kTreeLink)
               && QFile::setPermissions(m_root->path("Upgrade/rootfs/usr/share"),
                                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The system as the staged tree is to leave it: each entry of the tree
    // as a copy of it over the system makes it (a file it replaces keeps
    // its mode, a folder that is there stays as it is).
    QMap<QString, QString> installedTree() const
    {
        QMap<QString, QString> want = systemFiles();
        const QMap<QString, QString> tree = snapshot(m_root->path("Upgrade/rootfs"));
        for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
            const QString was = want.value(it.key());
            if (was.startsWith("folder "))
                continue;
            if (was.startsWith("file ") && it.value().startsWith("file "))
                want.insert(it.key(), "file " + was.section(' ', 1, 1) + " " + it.value().section(' ', 2));
            else
                want.insert(it.key(), it.value());
        }
        return want;
    }
    // A staged upgrade as the staging leaves it: program, firmware, check
    // file and a tree.
    bool stage(const QByteArray& fresh)
    {
        return tqtest::writeFile(m_root->path("Upgrade/TQ310"), fresh)
               && tqtest::writeFile(m_root->path("Upgrade/TQ310_MCU.bin"), kFirmware)
               && tqtest::writeFile(m_root->path("Upgrade/rootfs/usr/lib/libnew.so"), "lib")
               && tqtest::writeFile(m_root->path("Upgrade/rootfs/etc/new.conf"), "conf")
               && tqtest::writeFile(m_root->path("Upgrade/MD5"), "VERSION=3.0.15\nTQ310_MD5=" + md5(fresh)
                                                                      + "\nTQ310_MCU_MD5=" + md5(kFirmware) + "\n");
    }
    // What is wrong with the installed upgrade; empty when it is whole.
    QString upgradeIsWhole(const QByteArray& fresh) const
    {
        if (tqtest::readFile(m_root->path("TQ310")) != fresh)
            return "the installed program is not the new one";
        if (tqtest::readFile(m_root->sysPath("/usr/lib/libnew.so")) != "lib"
            || tqtest::readFile(m_root->sysPath("/etc/new.conf")) != "conf")
            return "the tree is not installed";
        const QStringList left = QDir(m_root->path("Upgrade"))
                                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        if (left != QStringList({"MD5", "TQ310_MCU.bin"}))
            return "the staging folder holds " + left.join(' ');
        if (tqtest::readFile(m_root->path("Upgrade/TQ310_MCU.bin")) != kFirmware)
            return "the firmware is damaged";
        if (!ElecUart().isUpgradeMcu())
            return "the firmware update would not flash the firmware";
        if (QFileInfo::exists(m_root->path("TQ310.new")))
            return "the copy is left";
        return QString();
    }
    // The calls of the last runs that change files, in order.
    static QList<QStringList> fileSteps()
    {
        static const QStringList changing{"cp", "mv", "rm", "chmod", "mkdir", "ln", "touch", "sync"};
        QList<QStringList> steps;
        for (const QStringList& call : tqtest::ToolCalls::all())
            if (changing.contains(call.first()))
                steps.append(call);
        return steps;
    }
    // The indexes of the walk's calls in the file steps of an install:
    // from the first sync after the last copy of the tree up to the
    // removal of the staged tree, the syncs left out.
    QList<int> walkCalls(const QList<QStringList>& steps) const
    {
        int put = 0;
        while (put < steps.size() && !(steps.at(put).first() == "mv" && steps.at(put).at(1).endsWith(".tq310new")))
            ++put;
        int from = put;
        while (from > 0 && steps.at(from - 1).first() != "cp")
            --from;
        while (from < put && steps.at(from).first() != "sync")
            ++from;
        QList<int> walk;
        const QString staged = m_root->path("Upgrade/rootfs");
        for (int i = from; i < steps.size() && steps.at(i).last() != staged; ++i)
            if (steps.at(i).first() != "sync")
                walk.append(i);
        return walk;
    }
    // What a cut lost of the files that the install replaces: each is kept
    // in place or under another name beside it until the new tree is whole
    // and the new program in.
    QString oldFilesKept(const QMap<QString, QString>& want, const QByteArray& fresh) const
    {
        QMap<QString, QString> now = systemFiles();
        for (const QString& key : now.keys())
            if (key.contains(".tq310"))
                now.remove(key);
        if (now == want && tqtest::readFile(m_root->path("TQ310")) == fresh)
            return QString();
        const QString lib = m_root->sysPath("/usr/lib");
        if (!contentBeside(lib, "libold.so", kOldLibrary))
            return "the old library is lost";
        if (!contentBeside(m_root->root(), "TQ310", program("old")))
            return "the old program is lost";
        return QString();
    }
    // True when a file of folder whose name holds name has that content.
    static bool contentBeside(const QString& folder, const QString& name, const QByteArray& content)
    {
        const QStringList all = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& file : all)
            if (file.contains(name) && tqtest::readFile(folder + "/" + file) == content)
                return true;
        return false;
    }
    // What is wrong with the program's reading of a cut that the script
    // finishes: it tells no install that cannot be finished, and it stages
    // nothing while the mark of renames under way stands, only then.
    QString cutIsReadRight() const
    {
        if (!DevVersion::unfinishedInstallMark().isEmpty())
            return "the program tells an install that cannot be finished";
        const bool markStands = QFileInfo::exists(m_root->path("AutoStart.renaming"));
        UpgradeStaging staging;
        if (staging.freshFolder().isEmpty() != markStands)
            return markStands ? "the program stages over the install owed" : "the program stages nothing";
        return QString();
    }
    // What lies beside the installed program under a name of its own.
    QStringList besideTheProgram() const
    {
        return QDir(m_root->root()).entryList({"TQ310.*", ".TQ310*"}, QDir::AllEntries | QDir::Hidden | QDir::System);
    }
    // What is wrong with an installed upgrade of the tree; empty when the
    // program is in, the staging gone and nothing left beside the program.
    QString upgradeIsInstalled(const QByteArray& fresh) const
    {
        if (tqtest::readFile(m_root->path("TQ310")) != fresh)
            return "the installed program is not the staged one";
        const QStringList left = QDir(m_root->path("Upgrade"))
                                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        if (left != QStringList({"MD5", "TQ310_MCU.bin"}))
            return "the staging folder holds " + left.join(' ');
        if (!besideTheProgram().isEmpty())
            return "beside the program: " + besideTheProgram().join(' ');
        return QString();
    }
    // Runs recorded calls again, in order, through the same tools. A call
    // that fails now is one that could not have been made.
    static bool replay(const QList<QStringList>& calls)
    {
        for (const QStringList& call : calls) {
            QProcess p;
            p.start(call.first(), call.mid(1));
            if (!p.waitForFinished(30000))
                return false;
        }
        return true;
    }
};

TQ_TEST_MAIN(TestAutoStartInstall)
#include "tst_autostartinstall.moc"
