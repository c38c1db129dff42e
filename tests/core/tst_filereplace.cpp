// Replacing a file whole or not at all: a full storage, a cut at each step,
// a refused check, permissions and the modification time.

#include "FileCalls.h"
#include "FileSizeLimit.h"
#include "TestSupport.h"

#include "Util/file/FileReplace.h"
#include "log/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray pattern(int size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(seed + i % 61);
    return bytes;
}

// Every entry of the folder, hidden ones too.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

struct timespec modified(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mtim;
}

bool later(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec > b.tv_nsec);
}

// Writes by name, as a library that opens its own file does.
bool writeByName(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.flush();
}

FileReplace::Result replaceBy(const QString& writer, const QString& target, const QByteArray& bytes,
                              const FileReplace::Options& options = {})
{
    if (writer == QLatin1String("by name"))
        return FileReplace::replaceAt(
            target, [&bytes](const QString& beside) { return writeByName(beside, bytes); }, options);
    return FileReplace::replace(target, bytes, options);
}

} // namespace

class TestFileReplace : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_root = std::make_unique<tqtest::TestRoot>();
        QVERIFY(QDir().mkpath(m_root->path("data")));
    }
    void cleanup()
    {
        spdlog_deinit();
        m_root.reset();
    }

    // Storage that refuses a write part-way (a file-size limit stands in for
    // a full one): the replace either says so and the old file is there byte
    // for byte with nothing beside it, or it succeeds with the whole new file.
    void aFullStorageLeavesTheOldFileOrTheWholeNewOne_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<qint64>("limit");
        const qint64 newSize = 20000;
        for (const char* writer : {"bytes", "by name"}) {
            for (qint64 limit : {qint64(0), qint64(1), qint64(4095), qint64(4096), qint64(5000), qint64(8192),
                                 newSize - 1, newSize, newSize + 1})
                QTest::addRow("%s, limit %lld", writer, static_cast<long long>(limit)) << QString(writer) << limit;
        }
    }
    void aFullStorageLeavesTheOldFileOrTheWholeNewOne()
    {
        QFETCH(QString, writer);
        QFETCH(qint64, limit);
        const QString target = m_root->path("data/record.dat");
        const QByteArray old = pattern(5000, 'a');
        const QByteArray fresh = pattern(20000, 'A');
        QVERIFY(tqtest::writeFile(target, old));

        bool replaced = false;
        {
            const tqtest::FileSizeLimit full(limit);
            replaced = replaceBy(writer, target, fresh).ok();
        }
        QCOMPARE(replaced, limit >= fresh.size());
        QCOMPARE(tqtest::readFile(target), replaced ? fresh : old);
        QCOMPARE(entries(m_root->path("data")), QStringList{"record.dat"});
    }

    // A cut (a power cut) after each step: before the file is moved in, the
    // old one is in place; the next replace clears what the cut left beside
    // it and leaves files of other names alone.
    void aCutLeavesTheOldFileUntilItIsMovedIn_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("movedIn");
        QTest::newRow("written") << int(FileReplace::Step::Written) << false;
        QTest::newRow("checked") << int(FileReplace::Step::Checked) << false;
        QTest::newRow("moved in") << int(FileReplace::Step::MovedIn) << true;
    }
    void aCutLeavesTheOldFileUntilItIsMovedIn()
    {
        QFETCH(int, step);
        QFETCH(bool, movedIn);
        const QString target = m_root->path("data/record.dat");
        QVERIFY(tqtest::writeFile(target, "old content"));
        QVERIFY(tqtest::writeFile(m_root->path("data/.record.dat.note"), "not a leftover"));
        QVERIFY(tqtest::writeFile(m_root->path("data/.other.dat.abcdef.part"), "another file's"));
        const QStringList others {".other.dat.abcdef.part", ".record.dat.note"};

        FileReplace::Options options;
        options.check = [](const QString&) { return true; };
        options.cut = [step](FileReplace::Step at) { return int(at) == step; };
        const FileReplace::Result cut = FileReplace::replace(target, "new content", options);
        QCOMPARE(cut.failure, FileReplace::Failure::Cut);
        QCOMPARE(tqtest::readFile(target), movedIn ? QByteArray("new content") : QByteArray("old content"));
        if (!movedIn)
            QCOMPARE(entries(m_root->path("data")).size(), others.size() + 2);

        QVERIFY(FileReplace::replace(target, "newer content").ok());
        QCOMPARE(tqtest::readFile(target), QByteArray("newer content"));
        QCOMPARE(entries(m_root->path("data")), QStringList(others) << "record.dat");
    }

    // A refusal before the rename leaves the old file byte for byte and
    // nothing beside it.
    void aRefusalLeavesTheOldFile_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("failure");
        QTest::newRow("the writer fails") << "fill" << int(FileReplace::Failure::Write);
        QTest::newRow("the check refuses") << "check" << int(FileReplace::Failure::Check);
    }
    void aRefusalLeavesTheOldFile()
    {
        QFETCH(QString, refusal);
        QFETCH(int, failure);
        const QString target = m_root->path("data/record.dat");
        const QByteArray old = pattern(3000, 'a');
        QVERIFY(tqtest::writeFile(target, old));
        QString filled;
        QString checked;
        QByteArray seen;
        FileReplace::Options options;
        options.check = [&](const QString& written) {
            checked = written;
            seen = tqtest::readFile(written);
            return refusal != QLatin1String("check");
        };
        const FileReplace::Result result = FileReplace::replaceAt(
            target,
            [&](const QString& beside) {
                filled = beside;
                return writeByName(beside, "new content") && refusal != QLatin1String("fill");
            },
            options);
        QCOMPARE(int(result.failure), failure);
        QVERIFY(!result.ok());
        QCOMPARE(tqtest::readFile(target), old);
        QCOMPARE(entries(m_root->path("data")), QStringList{"record.dat"});
        if (refusal == QLatin1String("check")) {
            // The check reads the whole new content under a name its
            // writer never opened.
            QCOMPARE(seen, QByteArray("new content"));
            QVERIFY(checked != filled);
        }
    }

    void aFolderInThePlaceOfTheFileIsLeft()
    {
        const QString target = m_root->path("data/record.dat");
        QVERIFY(QDir().mkpath(target + "/inside"));
        const FileReplace::Result result = FileReplace::replace(target, "new content");
        QCOMPARE(result.failure, FileReplace::Failure::Rename);
        QVERIFY(result.text().contains(target));
        QVERIFY(QFileInfo(target + "/inside").isDir());
        QCOMPARE(entries(m_root->path("data")), QStringList{"record.dat"});
    }

    // The new file has the replaced one's permissions, or those asked for,
    // or a new file's; while it is filled only its owner can read it.
    void permissionsAreKept_data()
    {
        QTest::addColumn<int>("oldMode"); // -1: no file before
        QTest::addColumn<int>("asked");   // -1: none asked
        QTest::addColumn<int>("expected");
        QTest::newRow("kept 0640") << 0640 << -1 << 0640;
        QTest::newRow("kept 0755") << 0755 << -1 << 0755;
        QTest::newRow("kept read-only 0444") << 0444 << -1 << 0444;
        QTest::newRow("asked 0600 over 0644") << 0644 << 0600 << 0600;
        QTest::newRow("asked 0755, new file") << -1 << 0755 << 0755;
        QTest::newRow("new file") << -1 << -1 << -1; // as a plain new file gets
    }
    void permissionsAreKept()
    {
        QFETCH(int, oldMode);
        QFETCH(int, asked);
        QFETCH(int, expected);
        const QString target = m_root->path("data/record.dat");
        if (expected < 0) {
            const QString plain = m_root->path("plain");
            QVERIFY(tqtest::writeFile(plain, "x"));
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(plain).constData(), &st), 0);
            expected = int(st.st_mode & 07777);
        }
        if (oldMode >= 0) {
            QVERIFY(tqtest::writeFile(target, "old content"));
            QCOMPARE(::chmod(QFile::encodeName(target).constData(), mode_t(oldMode)), 0);
        }
        FileReplace::Options options;
        if (asked >= 0) {
            const QString probe = m_root->path("probe");
            QVERIFY(tqtest::writeFile(probe, "x"));
            QCOMPARE(::chmod(QFile::encodeName(probe).constData(), mode_t(asked)), 0);
            options.permissions = QFile::permissions(probe);
        }
        int whileFilled = -1;
        const FileReplace::Result result = FileReplace::replaceAt(
            target,
            [&](const QString& beside) {
                struct stat st {};
                ::stat(QFile::encodeName(beside).constData(), &st);
                whileFilled = int(st.st_mode & 07777);
                return writeByName(beside, "a key");
            },
            options);
        QVERIFY2(result.ok(), qPrintable(result.text()));
        QCOMPARE(whileFilled & 077, 0);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), expected);
        QCOMPARE(tqtest::readFile(target), QByteArray("a key"));
    }

    // A reader that knows a file by its size and modification time sees the
    // new one as changed, even when it has the old one's size and comes
    // within the same clock tick (or the old one's time is ahead of the
    // clock).
    void theNewFileIsLaterThanTheOldOne_data()
    {
        QTest::addColumn<qint64>("aheadSeconds");
        QTest::newRow("the same tick") << qint64(0);
        QTest::newRow("the old time ahead of the clock") << qint64(3600);
    }
    void theNewFileIsLaterThanTheOldOne()
    {
        QFETCH(qint64, aheadSeconds);
        const QString target = m_root->path("data/record.dat");
        QVERIFY(tqtest::writeFile(target, "old content"));
        struct timespec now {};
        clock_gettime(CLOCK_REALTIME, &now);
        const struct timespec stamp {now.tv_sec + time_t(aheadSeconds), now.tv_nsec};
        const struct timespec times[2] = {stamp, stamp};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(target).constData(), times, 0), 0);
        const struct timespec before = modified(target);
        QVERIFY(FileReplace::replace(target, "new content").ok());
        QVERIFY(later(modified(target), before));
    }

    // The file system is flushed after the rename unless the caller asks
    // not to.
    void theFileSystemIsFlushedAfterTheRename_data()
    {
        QTest::addColumn<bool>("flush");
        QTest::newRow("flushed") << true;
        QTest::newRow("left to the caller") << false;
    }
    void theFileSystemIsFlushedAfterTheRename()
    {
        QFETCH(bool, flush);
        tqtest::ToolCalls::clear();
        FileReplace::Options options;
        options.syncFileSystem = flush;
        QVERIFY(FileReplace::replace(m_root->path("data/record.dat"), "new content", options).ok());
        QCOMPARE(tqtest::ToolCalls::of("sync").size(), flush ? 1 : 0);
    }

    // A target that is a link stays a link: the file it leads to (in a
    // folder of its own, through a second link too) takes the new content
    // with its own mode, and nothing is left beside either. A link that
    // leads nowhere is a failure and stays as it was.
    void aLinkStaysALink_data()
    {
        QTest::addColumn<int>("hops");
        QTest::addColumn<QString>("writer");
        QTest::newRow("one link, bytes") << 1 << "bytes";
        QTest::newRow("one link, by name") << 1 << "by name";
        QTest::newRow("a link to a link") << 2 << "bytes";
    }
    void aLinkStaysALink()
    {
        QFETCH(int, hops);
        QFETCH(QString, writer);
        QVERIFY(QDir().mkpath(m_root->path("elsewhere")));
        const QString real = m_root->path("elsewhere/record.dat");
        QVERIFY(tqtest::writeFile(real, "old content"));
        QCOMPARE(::chmod(QFile::encodeName(real).constData(), 0640), 0);
        QString leadsTo = real;
        if (hops == 2) {
            leadsTo = m_root->path("elsewhere/middle.dat");
            QVERIFY(QFile::link(real, leadsTo));
        }
        const QString target = m_root->path("data/record.dat");
        QVERIFY(QFile::link(leadsTo, target));
        const FileReplace::Result result = replaceBy(writer, target, "new content");
        QVERIFY2(result.ok(), qPrintable(result.text()));
        QCOMPARE(QFileInfo(target).symLinkTarget(), leadsTo);
        QCOMPARE(tqtest::readFile(real), QByteArray("new content"));
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(real).constData(), &st), 0);
        QVERIFY(S_ISREG(st.st_mode));
        QCOMPARE(int(st.st_mode & 07777), 0640);
        QCOMPARE(entries(m_root->path("data")), QStringList{"record.dat"});
        QCOMPARE(entries(m_root->path("elsewhere")).filter(QRegularExpression("^\\.")), QStringList());
    }
    void aLinkThatLeadsNowhereFails()
    {
        const QString target = m_root->path("data/record.dat");
        const QString missing = m_root->path("gone/record.dat");
        QVERIFY(QFile::link(missing, target));
        const FileReplace::Result result = FileReplace::replace(target, "new content");
        QCOMPARE(result.failure, FileReplace::Failure::Link);
        QVERIFY(QFileInfo(target).isSymLink());
        QCOMPARE(QFileInfo(target).symLinkTarget(), missing);
        QVERIFY(!QFileInfo::exists(missing));
        QCOMPARE(entries(m_root->path("data")), QStringList{"record.dat"});
    }

    // The file beside is flushed to storage before it takes the target's
    // place (for the callers that do not flush the whole system it is all
    // that makes the write durable); a refused flush leaves the old file
    // byte for byte and nothing beside.
    void theNewFileIsFlushedBeforeItIsRenamedIn_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<bool>("checked");
        QTest::newRow("bytes") << "bytes" << false;
        QTest::newRow("by name, checked") << "by name" << true;
    }
    void theNewFileIsFlushedBeforeItIsRenamedIn()
    {
        QFETCH(QString, writer);
        QFETCH(bool, checked);
        const QString target = m_root->path("data/record.dat");
        QVERIFY(tqtest::writeFile(target, "old content"));
        FileReplace::Options options;
        options.syncFileSystem = false;
        if (checked)
            options.check = [](const QString&) { return true; };
        tqtest::FileCalls::watch(m_root->path("data/"));
        const auto clear = qScopeGuard([] { tqtest::FileCalls::clear(); });
        QVERIFY(replaceBy(writer, target, "new content", options).ok());
        const QStringList calls = tqtest::FileCalls::recorded();
        const int flushed = calls.indexOf(QRegularExpression("^fsync .*/data/\\.record\\.dat\\.\\w{6}\\.part$"));
        const int renamed = calls.indexOf(QRegularExpression("rename .*\\.part .*"));
        QVERIFY2(flushed >= 0 && renamed > flushed, qPrintable(calls.join('\n')));
        QCOMPARE(tqtest::readFile(target), QByteArray("new content"));
    }
    void aRefusedFlushLeavesTheOldFile()
    {
        const QString target = m_root->path("data/record.dat");
        QVERIFY(tqtest::writeFile(target, "old content"));
        tqtest::FileCalls::refuse(tqtest::FileCalls::Call::Fsync, ".part", -1, EIO);
        const auto clear = qScopeGuard([] { tqtest::FileCalls::clear(); });
        const FileReplace::Result result = FileReplace::replace(target, "new content");
        QCOMPARE(result.failure, FileReplace::Failure::Flush);
        QVERIFY(tqtest::FileCalls::refusedCount() > 0);
        QCOMPARE(tqtest::readFile(target), QByteArray("old content"));
        QCOMPARE(entries(m_root->path("data")), QStringList{"record.dat"});
    }

private:
    std::unique_ptr<tqtest::TestRoot> m_root;
};

TQ_TEST_MAIN(TestFileReplace)
#include "tst_filereplace.moc"
