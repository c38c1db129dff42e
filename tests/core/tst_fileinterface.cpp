// File utilities: finding files by prefix and wildcard, copying files and
// folder trees with each option of the copy.

#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "Util/file/TQFileInterface.h"
#include "log/Log.h"

// Runs the file search and the folder copy on real files and compares what is found or left on
// disk with the expected names, contents and link targets. Tests lay out their files below m_root,
// which init makes anew for each test, and several also read the main log to see which decision
// the copy took. The copy tests either start from tqtest::wholeTree() and change one member, or
// build the options in full from the columns of a row. Results are sorted before they are compared
// as lists, since the order of a folder listing is not part of what is checked.
class TestFileInterface : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_root = std::make_unique<tqtest::TestRoot>();
        spdlog_init();
    }
    void cleanup()
    {
        // Reverse order of init: the log ends while the root still exists.
        spdlog_deinit();
        m_root.reset();
    }

    // The expected names are bare file names in sorted order, with capitals before small letters
    // and a leading dot before both, because findFile() sorts its result before comparing.
    void findFile_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("recurse");
        QTest::addColumn<QStringList>("names");
        // The small-letter areaconfig_d.zip fails the prefix, while the ending .ZIP still passes
        // the filter. The file sub/AreaConfig_e.zip is left out because the search does not
        // descend.
        QTest::newRow("prefix exact, suffix any case") << "AreaConfig" << "*.zip" << false
                                                        << QStringList{"AreaConfig_a.ZIP", "AreaConfig_b.zip"};
        // An empty filter accepts every ending, so the .dat file joins the two archives.
        QTest::newRow("empty filter") << "AreaConfig" << "" << false
                                      << QStringList{"AreaConfig_a.ZIP", "AreaConfig_b.zip", "AreaConfig_c.dat"};
        QTest::newRow("recursive") << "bootlogo" << "*.bmp" << true << QStringList{"bootlogo.bmp", "bootlogo2.bmp"};
        QTest::newRow("not recursive") << "bootlogo" << "*.bmp" << false << QStringList{"bootlogo.bmp"};
        // The search is called without its hidden argument, and then takes both a hidden file and
        // a file inside a hidden folder.
        QTest::newRow("hidden taken") << "" << "*.csv" << true << QStringList{".h.csv", "run.csv", "z.csv"};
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
        for (const char* f : {"run.csv", ".h.csv", ".Trash/z.csv"})
            QVERIFY(tqtest::writeFile(dir + "/" + f, "x"));
        // The link and the folder below fit both prefix and filter, yet no row expects them: the
        // search returns neither links nor folders.
        QVERIFY(QFile::link(dir + "/AreaConfig_b.zip", dir + "/AreaConfig_link.zip"));
        QVERIFY(QDir().mkpath(dir + "/AreaConfig_folder.zip"));
        QStringList found;
        for (const QString& p : TQFileInterface::findFile(dir, prefix, filter, recurse))
            found.append(QFileInfo(p).fileName());
        found.sort();
        QCOMPARE(found, names);
    }

    // Hidden left out: no hidden file, nothing below a hidden folder.
    void findFileSkipsHidden()
    {
        const QString dir = m_root->path("usb");
        // Both cases are here: a hidden file within a visible folder, and a visible file within a
        // hidden one.
        for (const char* f : {"run.csv", ".h.csv", ".Trash/z.csv", "sub/.x.csv", "sub/y.csv"})
            QVERIFY(tqtest::writeFile(dir + "/" + f, "x"));
        QStringList found;
        // Paths relative to the search folder are compared, so that a hit shows which folder it
        // came from.
        for (const QString& p : TQFileInterface::findFile(dir, "", "*.csv", true, TQFileInterface::Hidden::Skip))
            found.append(QDir(dir).relativeFilePath(p));
        found.sort();
        QCOMPARE(found, (QStringList{"run.csv", "sub/y.csv"}));
    }

    // A folder that does not exist gives an empty list, like one without a match.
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
        QVERIFY(tqtest::writeFile(m_root->path("dst/mine.txt"), "mine"));
        TQFileInterface::TreeCopy tree = tqtest::wholeTree();
        // The filter is also asked about folders. It sees only the last part of the name, so c.txt
        // itself would pass; it stays behind because its folder is refused.
        tree.filter = [](const QFileInfo& e) { return e.fileName() != "skip"; };
        QVERIFY(TQFileInterface::copyDirFile(m_root->path("src"), m_root->path("dst"), tree));
        QCOMPARE(tqtest::readFile(m_root->path("dst/a.txt")), QByteArray("new"));
        QCOMPARE(tqtest::readFile(m_root->path("dst/deep/b.txt")), QByteArray("b"));
        // The copy merges into the destination: a file that the source does not have is kept.
        QCOMPARE(tqtest::readFile(m_root->path("dst/mine.txt")), QByteArray("mine"));
        QVERIFY(!QFile::exists(m_root->path("dst/skip")));
        // A missing source is an empty tree.
        QVERIFY(TQFileInterface::copyDirFile(m_root->path("missing"), m_root->path("dst2"), tqtest::wholeTree()));
        // This holds whether the copy created an empty folder or none at all.
        QVERIFY(QDir(m_root->path("dst2")).isEmpty());
    }

    // Symbolic links in a folder copy stay links with the target text they
    // hold: to a folder, to a file, absolute, and pointing nowhere. A file
    // where a link comes is replaced by the link.
    void copyDirFileKeepsLinks()
    {
        QVERIFY(tqtest::writeFile(m_root->path("src/usr/lib/libcard.so.1"), "library"));
        QVERIFY(QFile::link("usr/lib", m_root->path("src/lib")));
        QVERIFY(QFile::link("libcard.so.1", m_root->path("src/usr/lib/libcard.so")));
        // The target is stored as plain text, so the link can be made although nothing exists
        // there.
        QVERIFY(QFile::link("../nowhere/at/all", m_root->path("src/usr/dangling")));
        QVERIFY(tqtest::writeFile(m_root->path("src/etc/zone"), "zone"));
        QVERIFY(QFile::link(m_root->path("src/etc/zone"), m_root->path("src/etc/localtime")));
        QVERIFY(tqtest::writeFile(m_root->path("dst/etc/localtime"), "an older file"));

        QVERIFY(TQFileInterface::copyDirFile(m_root->path("src"), m_root->path("dst"), tqtest::wholeTree()));
        QCOMPARE(tqtest::readFile(m_root->path("dst/usr/lib/libcard.so.1")), QByteArray("library"));
        // The real folder must stay a folder beside the link dst/lib that points to it.
        QVERIFY(!QFileInfo(m_root->path("dst/usr/lib")).isSymLink());
        // Pairs of link and expected target text. The absolute one still names the file in the
        // source tree: the copy does not rewrite it to the destination.
        const QList<QPair<QString, QByteArray>> links = {
            {"dst/lib", "usr/lib"},
            {"dst/usr/lib/libcard.so", "libcard.so.1"},
            {"dst/usr/dangling", "../nowhere/at/all"},
            {"dst/etc/localtime", m_root->path("src/etc/zone").toLocal8Bit()},
        };
        for (const auto& link : links) {
            // Checked apart from the target, so that a link copied as a file or folder fails with
            // its name.
            QVERIFY2(QFileInfo(m_root->path(link.first)).isSymLink(), qPrintable(link.first));
            QCOMPARE(tqtest::linkText(m_root->path(link.first)), link.second);
        }
        // Copied again over itself: the links are replaced, not followed.
        QVERIFY(TQFileInterface::copyDirFile(m_root->path("src"), m_root->path("dst"), tqtest::wholeTree()));
        QCOMPARE(tqtest::linkText(m_root->path("dst/lib")), QByteArray("usr/lib"));
        // The copied localtime link names this very file, so a second copy that wrote through the
        // link would write into its own source.
        QCOMPARE(tqtest::readFile(m_root->path("src/etc/zone")), QByteArray("zone"));
    }

    // Each option of the tree copy against one source tree: a row sets one
    // option apart from the first row's (links skipped, hidden skipped,
    // folders with their files, every entry, folders logged).
    void copyDirFileOptions_data()
    {
        QTest::addColumn<bool>("asLinks");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("always");
        QTest::addColumn<bool>("filtered"); // leaves out *.log files and the folder "skip"
        QTest::addColumn<bool>("logFolders");
        QTest::addColumn<QStringList>("copied");
        // What the first row leaves out shows its defaults: no links, no hidden entries, and no
        // "empty" folder, as there is no file below it.
        const QStringList plain {"a.txt", "deep/", "deep/b.txt", "deep/old.log", "skip/", "skip/c.txt"};
        QTest::newRow("first") << false << false << false << false << true << plain;
        // The link to a folder appears as one entry with its target, with nothing listed below it.
        QTest::newRow("links as links")
            << true << false << false << false << true
            << (QStringList(plain) << "dangling -> nowhere" << "link-dir -> deep" << "link-file -> a.txt");
        QTest::newRow("hidden taken") << false << true << false << false << true
                                      << (QStringList(plain) << ".h.txt" << ".hid/" << ".hid/h.txt");
        // Both levels are expected, as neither holds a file.
        QTest::newRow("folders always") << false << false << true << false << true
                                        << (QStringList(plain) << "empty/" << "empty/deeper/");
        // Refusing the folder "skip" also drops its c.txt, while old.log is refused by its own
        // suffix.
        QTest::newRow("filter") << false << false << false << true << true << QStringList {"a.txt", "deep/", "deep/b.txt"};
        // The copied entries are those of the first row; only the log checks at the end of the
        // test differ.
        QTest::newRow("folders not logged") << false << false << false << false << false << plain;
    }

    void copyDirFileOptions()
    {
        QFETCH(bool, asLinks);
        QFETCH(bool, hidden);
        QFETCH(bool, always);
        QFETCH(bool, filtered);
        QFETCH(bool, logFolders);
        QFETCH(QStringList, copied);
        const QString src = m_root->path("src");
        // Each file contains its own relative path, so the loop below can check the content from
        // the place where a file was found.
        for (const char* f : {"a.txt", ".h.txt", ".hid/h.txt", "deep/b.txt", "deep/old.log", "skip/c.txt"})
            QVERIFY(tqtest::writeFile(src + "/" + f, f));
        QVERIFY(QDir().mkpath(src + "/empty/deeper"));
        QVERIFY(QFile::link("a.txt", src + "/link-file"));
        QVERIFY(QFile::link("deep", src + "/link-dir"));
        QVERIFY(QFile::link("nowhere", src + "/dangling"));

        using Tree = TQFileInterface::TreeCopy;
        const Tree::Filter filter = [](const QFileInfo& e) { return e.fileName() != "skip" && e.suffix() != "log"; };
        // Each flag picks between the two values of one option. Without the filter flag an empty
        // function is passed, which leaves nothing out.
        const Tree tree(asLinks ? Tree::Links::AsLinks : Tree::Links::Skip,
                        hidden ? TQFileInterface::Hidden::Take : TQFileInterface::Hidden::Skip,
                        always ? Tree::Folders::Always : Tree::Folders::WithFiles,
                        logFolders ? Tree::FolderLog::Logged : Tree::FolderLog::Quiet, filtered ? filter : nullptr,
                        Tree::DestinationGone {}, nullptr);
        const QString dst = m_root->path("dst");
        QVERIFY(TQFileInterface::copyDirFile(src, dst, tree));

        QStringList found;
        // QDir::System is needed to have the dangling link listed. The iterator does not follow
        // links, so the content of "deep" is not listed a second time below link-dir.
        QDirIterator it(dst, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo e(it.next());
            const QString rel = QDir(dst).relativeFilePath(e.filePath());
            // Links are asked for first because isDir() and isFile() look at the target: link-dir
            // would otherwise be noted as a folder.
            if (e.isSymLink())
                found << rel + " -> " + QString::fromLocal8Bit(tqtest::linkText(e.filePath()));
            else if (e.isDir())
                found << rel + "/";
            else
                found << rel;
            // A link is left out here because reading it gives the target's content: link-file
            // would yield "a.txt", not its own name.
            if (e.isFile() && !e.isSymLink())
                QCOMPARE(tqtest::readFile(e.filePath()), rel.toUtf8());
        }
        // Both lists are sorted, as the rows append their extra entries behind the common ones.
        found.sort();
        copied.sort();
        QCOMPARE(found, copied);
        const QString log = tqtest::logText("main");
        // Every row copies "deep", so its two log lines must be there exactly when folders are
        // logged.
        QCOMPARE(log.contains("copyDirFile srcPath:" + src + "/deep"), logFolders);
        QCOMPARE(log.contains("copyDirFile dstPath:" + dst + "/deep"), logFolders);
        // A skipped link is logged on its own, even in the row that keeps folders quiet.
        QCOMPARE(log.contains("copyDirFile skip link:" + src + "/link-dir"), !asLinks);
    }

    // The destination going and a stop request end the copy, before an
    // entry or between the chunks of a file: false, the later entries not
    // copied, no part of the file in progress left; only the destination
    // logs its going.
    void copyDirFileStops_data()
    {
        QTest::addColumn<bool>("gone"); // the destination goes, else a stop
        QTest::addColumn<bool>("inFile"); // within b.bin, else before it
        QTest::newRow("destination gone before an entry") << true << false;
        QTest::newRow("stop before an entry") << false << false;
        QTest::newRow("destination gone within a file") << true << true;
        QTest::newRow("stop within a file") << false << true;
    }

    void copyDirFileStops()
    {
        QFETCH(bool, gone);
        QFETCH(bool, inFile);
        const QString src = m_root->path("src");
        const QString dst = m_root->path("dst");
        // b.bin is copied in 16 chunks, c.txt after it.
        QVERIFY(tqtest::writeFile(src + "/a.txt", "a"));
        QVERIFY(tqtest::writeFile(src + "/b.bin", QByteArray(1024 * 1024, 'b')));
        QVERIFY(tqtest::writeFile(src + "/c.txt", "c"));
        // Once a.txt is there: the ask before b.bin, then one between each
        // two of its chunks.
        auto asks = std::make_shared<int>(0);
        // Asks made before a.txt has arrived are not counted, so the outcome does not depend on
        // how many there are.
        const TQFileInterface::StopCheck check = [dst, inFile, asks] {
            if (!QFileInfo::exists(dst + "/a.txt"))
                return false;
            // With 1, the ask before b.bin ends the copy. With 3, that ask and the one after the
            // first chunk pass, and the one after the second ends it, with 2 of 16 chunks copied.
            return ++*asks >= (inFile ? 3 : 1);
        };
        TQFileInterface::TreeCopy tree = tqtest::wholeTree();
        // The same check serves both ways of ending, but only the destination carries a text for
        // the log.
        if (gone)
            tree.destinationGone = {check, "copyDirFile getUdiskPath().isEmpty()"};
        else
            tree.stop = check;
        QVERIFY(!TQFileInterface::copyDirFile(src, dst, tree));
        // Hidden and system entries are listed too, so that a partial copy under a hidden name
        // would also be noticed.
        QCOMPARE(QDir(dst).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList {"a.txt"});
        const QString log = tqtest::logText("main");
        // The text is logged only when the check ends the copy before an entry. Within a file, the
        // failed copy of that file is logged instead, as the next check shows.
        QCOMPARE(log.contains("copyDirFile getUdiskPath().isEmpty()"), gone && !inFile);
        // Seen before b.bin, nothing of it was begun.
        QCOMPARE(log.contains("QFile::copy false:" + src + "/b.bin"), inFile);
    }

private:
    std::unique_ptr<tqtest::TestRoot> m_root;
};

TQ_TEST_MAIN(TestFileInterface)
#include "tst_fileinterface.moc"
