// File utilities: finding files by prefix and wildcard, copying files and
// folders.

#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>

#include "Util/file/TQFileInterface.h"

class TestFileInterface : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_root = std::make_unique<tqtest::TestRoot>(); }
    void cleanup() { m_root.reset(); }

    void findFile_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("recurse");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("prefix exact, suffix any case") << "AreaConfig" << "*.zip" << false
                                                        << QStringList{"AreaConfig_a.ZIP", "AreaConfig_b.zip"};
        QTest::newRow("empty filter") << "AreaConfig" << "" << false
                                      << QStringList{"AreaConfig_a.ZIP", "AreaConfig_b.zip", "AreaConfig_c.dat"};
        QTest::newRow("recursive") << "bootlogo" << "*.bmp" << true << QStringList{"bootlogo.bmp", "bootlogo2.bmp"};
        QTest::newRow("not recursive") << "bootlogo" << "*.bmp" << false << QStringList{"bootlogo.bmp"};
    }
    void findFile()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, filter);
        QFETCH(bool, recurse);
        QFETCH(QStringList, names);
        const QString dir = m_root->path("usb");
        for (const char* f : {"AreaConfig_a.ZIP", "AreaConfig_b.zip", "AreaConfig_c.dat", "areaconfig_d.zip",
                              "bootlogo.bmp", "sub/bootlogo2.bmp", "sub/AreaConfig_e.zip"})
            QVERIFY(tqtest::writeFile(dir + "/" + f, "x"));
        QVERIFY(QFile::link(dir + "/AreaConfig_b.zip", dir + "/AreaConfig_link.zip"));
        QVERIFY(QDir().mkpath(dir + "/AreaConfig_folder.zip"));
        QStringList found;
        for (const QString& p : TQFileInterface::findFile(dir, prefix, filter, recurse))
            found.append(QFileInfo(p).fileName());
        found.sort();
        QCOMPARE(found, names);
    }

    void findFileInAMissingFolder()
    {
        QVERIFY(TQFileInterface::findFile(m_root->path("none"), "", "", true).isEmpty());
    }

    void copyDirFileReplacesAndExcludes()
    {
        QVERIFY(tqtest::writeFile(m_root->path("src/a.txt"), "new"));
        QVERIFY(tqtest::writeFile(m_root->path("src/deep/b.txt"), "b"));
        QVERIFY(tqtest::writeFile(m_root->path("src/skip/c.txt"), "c"));
        QVERIFY(tqtest::writeFile(m_root->path("dst/a.txt"), "old"));
        QVERIFY(TQFileInterface::copyDirFile(m_root->path("src"), m_root->path("dst"), {"skip"}));
        QCOMPARE(tqtest::readFile(m_root->path("dst/a.txt")), QByteArray("new"));
        QCOMPARE(tqtest::readFile(m_root->path("dst/deep/b.txt")), QByteArray("b"));
        QVERIFY(!QFile::exists(m_root->path("dst/skip")));
        QVERIFY(!TQFileInterface::copyDirFile(m_root->path("missing"), m_root->path("dst2"), {}));
    }

    // Symbolic links in a folder copy stay links with the target text they
    // hold: to a folder, to a file, absolute, and pointing nowhere. A file
    // where a link comes is replaced by the link.
    void copyDirFileKeepsLinks()
    {
        QVERIFY(tqtest::writeFile(m_root->path("src/usr/lib/libcard.so.1"), "library"));
        QVERIFY(QFile::link("usr/lib", m_root->path("src/lib")));
        QVERIFY(QFile::link("libcard.so.1", m_root->path("src/usr/lib/libcard.so")));
        QVERIFY(QFile::link("../nowhere/at/all", m_root->path("src/usr/dangling")));
        QVERIFY(tqtest::writeFile(m_root->path("src/etc/zone"), "zone"));
        QVERIFY(QFile::link(m_root->path("src/etc/zone"), m_root->path("src/etc/localtime")));
        QVERIFY(tqtest::writeFile(m_root->path("dst/etc/localtime"), "an older file"));

        QVERIFY(TQFileInterface::copyDirFile(m_root->path("src"), m_root->path("dst"), {}));
        QCOMPARE(tqtest::readFile(m_root->path("dst/usr/lib/libcard.so.1")), QByteArray("library"));
        QVERIFY(!QFileInfo(m_root->path("dst/usr/lib")).isSymLink());
        const QList<QPair<QString, QByteArray>> links = {
            {"dst/lib", "usr/lib"},
            {"dst/usr/lib/libcard.so", "libcard.so.1"},
            {"dst/usr/dangling", "../nowhere/at/all"},
            {"dst/etc/localtime", m_root->path("src/etc/zone").toLocal8Bit()},
        };
        for (const auto& link : links) {
            QVERIFY2(QFileInfo(m_root->path(link.first)).isSymLink(), qPrintable(link.first));
            QCOMPARE(tqtest::linkText(m_root->path(link.first)), link.second);
        }
        // Copied again over itself: the links are replaced, not followed.
        QVERIFY(TQFileInterface::copyDirFile(m_root->path("src"), m_root->path("dst"), {}));
        QCOMPARE(tqtest::linkText(m_root->path("dst/lib")), QByteArray("usr/lib"));
        QCOMPARE(tqtest::readFile(m_root->path("src/etc/zone")), QByteArray("zone"));
    }

    void copyFileReplaces()
    {
        QVERIFY(tqtest::writeFile(m_root->path("a"), "A"));
        QVERIFY(tqtest::writeFile(m_root->path("b"), "B"));
        QVERIFY(TQFileInterface::copyFile(m_root->path("a"), m_root->path("b")));
        QCOMPARE(tqtest::readFile(m_root->path("b")), QByteArray("A"));
        QVERIFY(!TQFileInterface::copyFile(m_root->path("none"), m_root->path("c")));
    }

private:
    std::unique_ptr<tqtest::TestRoot> m_root;
};

TQ_TEST_MAIN(TestFileInterface)
#include "tst_fileinterface.moc"
