// An install of a staged upgrade by the start script that meets a full
// disk, a refused copy or a power cut: it never leaves a damaged program,
// the old program never flashes the new firmware, and a later start
// finishes the install.

#include "AutoStartFixture.h"
#include "FakeTools.h"

#include "ElecBox/elecuart.h"

#include <QFileInfo>

using autostart::md5;
using autostart::program;

namespace {

// A staged program large enough for a copy to be cut short.
QByteArray bigProgram()
{
    return program("new") + "# " + QByteArray(64 * 1024, 'x') + "\n";
}

const QByteArray kFirmware = "firmware";

} // namespace

class TestAutoStartInstall : public QObject, protected autostart::Tree
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(setUp()); }
    void cleanup() { tearDown(); }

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
        QList<QStringList> steps;
        for (const QStringList& call : tqtest::ToolCalls::all()) {
            static const QStringList changing{"cp", "mv", "rm", "chmod", "mkdir", "ln", "touch", "sync"};
            if (changing.contains(call.first()))
                steps.append(call);
        }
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

private:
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
