// The USB stick: finding its mount folder, its free space, the folders on
// it, removing files and folders, trimming folders, and walks over the
// stick that never leave it through a symbolic link.

#include "FakeStick.h"
#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Util/file/TQFileInterface.h"
#include "log/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <memory>

namespace {

constexpr qint64 kGB = 1000LL * 1000 * 1000;

QStringList namesOf(const QStringList& paths)
{
    QStringList names;
    for (const QString& p : paths)
        names.append(QFileInfo(p).fileName());
    names.sort();
    return names;
}

} // namespace

class TestUsbStick : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_root = std::make_unique<tqtest::TestRoot>();
        spdlog_init(); // logs below this root
        m_looks = 0;
        TQFileInterface::setUdiskLookObserver([this] { ++m_looks; });
    }
    void cleanup()
    {
        TQFileInterface::setUdiskLookObserver({});
        TQFileInterface::setFileSystemProbe({});
        m_root.reset();
    }

    // ---- finding the stick ----------------------------------------------

    // Looks = wait / 200, none below 200 ms; every look that finds nothing
    // pauses 200 ms before the next, or before giving up.
    void looksWithoutAStick_data()
    {
        QTest::addColumn<int>("wait");
        QTest::addColumn<int>("looks");
        QTest::newRow("150 ms") << 150 << 0;
        QTest::newRow("0 ms") << 0 << 0;
        QTest::newRow("negative") << -400 << 0;
        QTest::newRow("200 ms") << 200 << 1;
        QTest::newRow("399 ms") << 399 << 1;
        QTest::newRow("1000 ms") << 1000 << 5;
        QTest::newRow("2000 ms") << 2000 << 10;
    }
    void looksWithoutAStick()
    {
        QFETCH(int, wait);
        QFETCH(int, looks);
        // Folders and nodes that never make a stick are there to be seen.
        QVERIFY(QDir().mkpath(m_root->sysPath("/mnt/usb/sdb1")));
        QVERIFY(tqtest::writeFile(m_root->sysPath("/dev/sdc1"), ""));
        QElapsedTimer t;
        t.start();
        QCOMPARE(TQFileInterface::getUdiskPath(wait), QString());
        QCOMPARE(m_looks, looks);
        // The pauses are real waits: never shorter than 200 ms each.
        QVERIFY2(t.elapsed() >= qint64(looks) * 200, qPrintable(QString::number(t.elapsed())));
    }

    // A stick present: the first look finds it and there is no pause.
    void aStickEndsTheLooks()
    {
        tqtest::FakeStick usb;
        QCOMPARE(TQFileInterface::getUdiskPath(150), QString());
        QCOMPARE(m_looks, 0);
        QCOMPARE(TQFileInterface::getUdiskPath(200), usb.path());
        QCOMPARE(m_looks, 1);
        QCOMPARE(TQFileInterface::getUdiskPath(5000), m_root->sysPath("/mnt/usb/sda1/"));
        QCOMPARE(m_looks, 2);
    }

    // Each look lists afresh: a stick plugged in during the third pause is
    // found by the fourth look.
    void aStickPluggedInWhileLooking()
    {
        std::unique_ptr<tqtest::FakeStick> usb;
        TQFileInterface::setUdiskLookObserver([&] {
            if (++m_looks == 4)
                usb = std::make_unique<tqtest::FakeStick>(QStringLiteral("sdb1"));
        });
        QCOMPARE(TQFileInterface::getUdiskPath(2000), m_root->sysPath("/mnt/usb/sdb1/"));
        QCOMPARE(m_looks, 4);
    }

    // A folder counts only with a partition device node of its name: sd...
    // ending in a digit, in /dev.
    void whichFoldersCount_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("nodes");
        QTest::addColumn<QString>("found");
        QTest::newRow("folder and node") << QStringList{"sdb1"} << QStringList{"sdb1"} << "sdb1";
        QTest::newRow("leftover folder, node gone") << QStringList{"sdb1"} << QStringList{} << "";
        QTest::newRow("leftover folder beside a node of another name")
            << QStringList{"sdb1"} << QStringList{"sda1", "sdb"} << "";
        QTest::newRow("node without folder") << QStringList{} << QStringList{"sda1"} << "";
        QTest::newRow("no partition table") << QStringList{"sda"} << QStringList{"sda"} << "";
        QTest::newRow("not a disk node") << QStringList{"mmcblk0p1"} << QStringList{"mmcblk0p1"} << "";
        QTest::newRow("name case differs") << QStringList{"SDA1"} << QStringList{"sda1"} << "";
        QTest::newRow("leftover beside a real one") << QStringList{"sda1", "sdb1"} << QStringList{"sdb1"} << "sdb1";
        QTest::newRow("two-digit partition") << QStringList{"sdc12"} << QStringList{"sdc12"} << "sdc12";
    }
    void whichFoldersCount()
    {
        QFETCH(QStringList, folders);
        QFETCH(QStringList, nodes);
        QFETCH(QString, found);
        QVERIFY(QDir().mkpath(m_root->sysPath("/dev")));
        QVERIFY(QDir().mkpath(m_root->sysPath("/mnt/usb")));
        for (const QString& f : folders)
            QVERIFY(tqtest::writeFile(m_root->sysPath("/mnt/usb/" + f + "/data.csv"), "x"));
        for (const QString& n : nodes)
            QVERIFY(tqtest::writeFile(m_root->sysPath("/dev/" + n), ""));
        const QString expected = found.isEmpty() ? QString() : m_root->sysPath("/mnt/usb/" + found + "/");
        QCOMPARE(TQFileInterface::getUdiskPath(200), expected);
    }

    // A device node that is a folder, and a mount folder that is a link,
    // are no stick.
    void oddEntriesAreNoStick()
    {
        QVERIFY(QDir().mkpath(m_root->sysPath("/dev/sda1")));
        QVERIFY(QDir().mkpath(m_root->sysPath("/mnt/usb/sda1")));
        QVERIFY(tqtest::writeFile(m_root->sysPath("/dev/sdb1"), ""));
        QVERIFY(QDir().mkpath(m_root->sysPath("/elsewhere")));
        QVERIFY(QFile::link(m_root->sysPath("/elsewhere"), m_root->sysPath("/mnt/usb/sdb1")));
        QCOMPARE(TQFileInterface::getUdiskPath(200), QString());
    }

    // Of several partitions the one of the largest file system; equal
    // sizes go by name.
    void largestPartition_data()
    {
        QTest::addColumn<qint64>("sizeA1");
        QTest::addColumn<qint64>("sizeA2");
        QTest::addColumn<QString>("found");
        QTest::newRow("second larger") << 1 * kGB << 15 * kGB << "sda2";
        QTest::newRow("first larger") << 15 * kGB << 1 * kGB << "sda1";
        QTest::newRow("equal") << 8 * kGB << 8 * kGB << "sda1";
    }
    void largestPartition()
    {
        QFETCH(qint64, sizeA1);
        QFETCH(qint64, sizeA2);
        QFETCH(QString, found);
        // Created in the other order than the names: the size decides.
        tqtest::FakeStick a2(QStringLiteral("sda2"), sizeA2, 0);
        tqtest::FakeStick a1(QStringLiteral("sda1"), sizeA1, 0);
        QCOMPARE(TQFileInterface::getUdiskPath(1000), m_root->sysPath("/mnt/usb/" + found + "/"));
        QCOMPARE(m_looks, 1);
    }

    void pulledStickIsGone()
    {
        tqtest::FakeStick usb;
        QVERIFY(tqtest::writeFile(usb.file("a.csv"), "x"));
        QCOMPARE(TQFileInterface::getUdiskPath(200), usb.path());
        usb.pull();
        QVERIFY(!usb.present());
        QCOMPARE(TQFileInterface::getUdiskPath(200), QString());
    }

    // ---- sizes ----------------------------------------------------------

    void freeStorage()
    {
        tqtest::FakeStick usb(QStringLiteral("sda1"), 16 * kGB, 5 * kGB);
        QVERIFY(tqtest::writeFile(usb.file("sub/a.csv"), "x"));
        QCOMPARE(TQFileInterface::uDiskFreeStorage(usb.path()), 5 * kGB);
        QCOMPARE(TQFileInterface::uDiskFreeStorage(usb.file("sub")), 5 * kGB);
        QVERIFY(tqtest::logText("main").contains("uDisk freeSize:5000000000"));
        usb.setSizes(16 * kGB, 0);
        QCOMPARE(TQFileInterface::uDiskFreeStorage(usb.path()), qint64(0));
    }

    // Without a probe: every free block of the real file system, the ones
    // kept for root included.
    void freeStorageOfTheRealFileSystem()
    {
        QVERIFY(QDir().mkpath(m_root->path("here")));
        const QStorageInfo fs(m_root->path("here"));
        const qint64 free = TQFileInterface::uDiskFreeStorage(m_root->path("here"));
        // Other programs write meanwhile: near, not equal.
        QVERIFY2(qAbs(free - fs.bytesFree()) < 256LL * 1024 * 1024,
                 qPrintable(QString("%1 vs %2").arg(free).arg(fs.bytesFree())));
        QVERIFY(free >= fs.bytesAvailable() - 256LL * 1024 * 1024);
        QCOMPARE(TQFileInterface::uDiskFreeStorage(m_root->path("missing/folder")), qint64(0));
    }

    // ---- folders on the stick --------------------------------------------

    void relatedFolders()
    {
        tqtest::FakeStick usb;
        for (const char* d : {"Kelvra_Data_SN2_20240102030405", "kelvra_data_SN3_20240101000000",
                              "Kelvra_Data_sn1_20250101000000", "Kelvra_Data_SN1_20240101000000",
                              ".Kelvra_Data_hidden", "Other"})
            QVERIFY(QDir().mkpath(usb.file(d) + "/csvFile"));
        QVERIFY(tqtest::writeFile(usb.file("Kelvra_Data_file"), "x"));
        QVERIFY(QDir().mkpath(m_root->path("outside/Kelvra_Data_x")));
        QVERIFY(QFile::link(m_root->path("outside/Kelvra_Data_x"), usb.file("Kelvra_Data_link")));
        QStringList list{"kept"};
        TQFileInterface::getRelaFolders(usb.path(), "Kelvra_Data_", list);
        QCOMPARE(list, (QStringList{"kept", "Kelvra_Data_SN1_20240101000000", "Kelvra_Data_sn1_20250101000000",
                                    "Kelvra_Data_SN2_20240102030405"}));
        QStringList none;
        TQFileInterface::getRelaFolders(usb.file("missing"), "", none);
        QVERIFY(none.isEmpty());
    }

    void deleteFileOrFolder()
    {
        tqtest::FakeStick usb;
        QVERIFY(!TQFileInterface::deleteFileOrFolder(QString()));
        QVERIFY(!TQFileInterface::deleteFileOrFolder(usb.file("missing")));
        QVERIFY(tqtest::writeFile(usb.file("a.csv"), "x"));
        QVERIFY(TQFileInterface::deleteFileOrFolder(usb.file("a.csv")));
        QVERIFY(!QFile::exists(usb.file("a.csv")));
        QVERIFY(tqtest::writeFile(usb.file("tree/.hidden/deep/b"), "x"));
        QVERIFY(tqtest::writeFile(usb.file("tree/c"), "x"));
        QVERIFY(TQFileInterface::deleteFileOrFolder(usb.file("tree")));
        QVERIFY(!QFileInfo::exists(usb.file("tree")));
        QVERIFY(QFileInfo(usb.path()).isDir());
        // A link goes as a link, to a folder or to nothing.
        QVERIFY(tqtest::writeFile(m_root->path("outside/keep"), "x"));
        QVERIFY(QFile::link(m_root->path("outside"), usb.file("out")));
        QVERIFY(QFile::link(usb.file("nothing"), usb.file("dangling")));
        QVERIFY(TQFileInterface::deleteFileOrFolder(usb.file("out")));
        QVERIFY(TQFileInterface::deleteFileOrFolder(usb.file("dangling")));
        QVERIFY(!QFileInfo(usb.file("out")).isSymLink());
        QVERIFY(!QFileInfo(usb.file("dangling")).isSymLink());
        QVERIFY(QFile::exists(m_root->path("outside/keep")));
        // Relative to the working folder.
        QVERIFY(tqtest::writeFile(usb.file("rel/d"), "x"));
        const QString cwd = QDir::currentPath();
        QVERIFY(QDir::setCurrent(usb.path()));
        const bool relative = TQFileInterface::deleteFileOrFolder("rel");
        QDir::setCurrent(cwd);
        QVERIFY(relative);
        QVERIFY(!QFileInfo::exists(usb.file("rel")));
    }

    // A removal that fails is reported, not taken for done: entries of the
    // process file system cannot be removed, not even by root.
    void deleteFileOrFolderFailureIsReported()
    {
        QVERIFY(QFile::exists("/proc/self/comm"));
        QVERIFY(!TQFileInterface::deleteFileOrFolder("/proc/self/comm"));
        QVERIFY(QFile::exists("/proc/self/comm"));
    }

    // ---- walks over the stick never follow links --------------------------

    void walksStayOnTheStick()
    {
        tqtest::FakeStick usb;
        QVERIFY(tqtest::writeFile(usb.file("Code1-V1.zip"), "12345"));
        QVERIFY(tqtest::writeFile(usb.file("sub/Code2-V1.zip"), "123"));
        const QString outside = m_root->path("outside");
        QVERIFY(tqtest::writeFile(outside + "/Code9-V1.zip", QByteArray(1000, 'o')));
        QVERIFY(tqtest::writeFile(outside + "/deep/Code8-V1.zip", "o"));
        QVERIFY(QFile::link(outside, usb.file("out")));           // a folder off the stick
        QVERIFY(QFile::link(usb.path(), usb.file("sub/loop")));   // back to the stick's top
        QVERIFY(QFile::link(outside + "/Code9-V1.zip", usb.file("Code7-V1.zip")));

        QCOMPARE(namesOf(TQFileInterface::findFile(usb.path(), "Code", "*.zip", true)),
                 (QStringList{"Code1-V1.zip", "Code2-V1.zip"}));
        QCOMPARE(TQFileInterface::getDirFileSize(usb.path()), qint64(8));
        QStringList folders;
        TQFileInterface::getRelaFolders(usb.path(), "", folders);
        QCOMPARE(folders, QStringList{"sub"});

        // Copied off the stick: the links stay links.
        QVERIFY(TQFileInterface::copyDirFile(usb.path(), m_root->path("copy"), tqtest::wholeTree()));
        QVERIFY(QFileInfo(m_root->path("copy/out")).isSymLink());
        QVERIFY(QFileInfo(m_root->path("copy/sub/loop")).isSymLink());
        QCOMPARE(namesOf(TQFileInterface::findFile(m_root->path("copy"), "", "", true)),
                 (QStringList{"Code1-V1.zip", "Code2-V1.zip"}));

        // Trimmed and emptied: nothing off the stick goes.
        TQFileInterface::delFolderOlderFile(1, usb.path(), "*.zip", true);
        QVERIFY(TQFileInterface::deleteDirFiles(usb.path()));
        QVERIFY(QDir(usb.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
        QCOMPARE(tqtest::readFile(outside + "/Code9-V1.zip"), QByteArray(1000, 'o'));
        QVERIFY(QFile::exists(outside + "/deep/Code8-V1.zip"));
    }

    // ---- trimming ----------------------------------------------------------

    // Once the limit is reached the oldest go until 90 % of the limit
    // (rounded up) remain; other file types neither count nor go.
    void trimToNinetyPercent_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("older");
        QTest::addColumn<int>("newer");
        QTest::addColumn<int>("left");
        QTest::newRow("150 against 100: 60 go") << 100 << 60 << 90 << 90;
        QTest::newRow("15 against 15: one goes") << 15 << 1 << 14 << 14;
        QTest::newRow("14 against 15: none goes") << 15 << 0 << 14 << 14;
        QTest::newRow("limit 1") << 1 << 2 << 1 << 1;
    }
    void trimToNinetyPercent()
    {
        QFETCH(int, limit);
        QFETCH(int, older);
        QFETCH(int, newer);
        QFETCH(int, left);
        const QString dir = m_root->path("IMG");
        for (int i = 0; i < older; ++i)
            QVERIFY(tqtest::writeFile(QString("%1/old%2.png").arg(dir).arg(i, 3, 10, QChar('0')), "o"));
        QVERIFY(tqtest::writeFile(dir + "/sub/deep.png", "d"));
        QVERIFY(tqtest::writeFile(dir + "/note.txt", "t"));
        if (older > 0)
            QVERIFY(tqtest::fileClockPast(dir + QString("/old%1.png").arg(older - 1, 3, 10, QChar('0')),
                                          m_root->path("probe")));
        for (int i = 0; i < newer; ++i)
            QVERIFY(tqtest::writeFile(QString("%1/new%2.PNG").arg(dir).arg(i, 3, 10, QChar('0')), "n"));
        TQFileInterface::delFolderOlderFile(limit, dir, "*.png", false);
        const QStringList files = QDir(dir).entryList({"*.png"}, QDir::Files);
        QCOMPARE(files.size(), left);
        QVERIFY(files.filter("old").size() == qMax(0, older - (older + newer - left)));
        QVERIFY(QFile::exists(dir + "/sub/deep.png"));
        QVERIFY(QFile::exists(dir + "/note.txt"));
    }

    // Recursive: files of subfolders count and go; the folders stay.
    void trimRecursive()
    {
        const QString dir = m_root->path("csv");
        for (int i = 0; i < 6; ++i)
            QVERIFY(tqtest::writeFile(QString("%1/old/o%2.csv").arg(dir).arg(i), "o"));
        QVERIFY(tqtest::fileClockPast(dir + "/old/o5.csv", m_root->path("probe")));
        for (int i = 0; i < 4; ++i)
            QVERIFY(tqtest::writeFile(QString("%1/n%2.csv").arg(dir).arg(i), "n"));
        TQFileInterface::delFolderOlderFile(5, dir, "*.csv", false);
        QCOMPARE(QDir(dir + "/old").entryList(QDir::Files).size(), 6);
        QCOMPARE(QDir(dir).entryList(QDir::Files).size(), 4);
        // 10 against 5: the five oldest go, all below old/.
        TQFileInterface::delFolderOlderFile(5, dir, "*.csv", true);
        QVERIFY(QFileInfo(dir + "/old").isDir());
        QCOMPARE(QDir(dir + "/old").entryList(QDir::Files), QStringList{"o5.csv"});
        QCOMPARE(QDir(dir).entryList(QDir::Files).size(), 4);
    }

private:
    std::unique_ptr<tqtest::TestRoot> m_root;
    int m_looks = 0;
};

TQ_TEST_MAIN(TestUsbStick)
#include "tst_usbstick.moc"
