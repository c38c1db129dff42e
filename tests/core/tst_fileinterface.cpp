// File utilities: finding files by prefix and wildcard, copying files and
// folders.

#include "TestSupport.h"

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
