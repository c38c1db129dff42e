// Packages from outside unpacked onto storage: the sizes read from the
// listing, refusal before unzip runs (the kind's limit, the room left on
// the instrument's storage), an archive that understates its listing
// stopped while unzip runs, and nothing of a refused package left behind.
//
// The figures are the ones chosen for the kinds: a card-code package may
// unpack to 64 KiB, a regional configuration package to 8 MiB, an upgrade
// to 256 MiB; 64 MiB stay free on the instrument's storage, and an upgrade
// needs its size twice (it is copied once more into the staging folder).

#include "FakeStick.h"
#include "FakeTools.h"
#include "InstrumentFreeSpace.h"
#include "TestSupport.h"
#include "ZipWriter.h"

#include "Config/AppPaths.h"
#include "Util/file/PackageUnzip.h"
#include "log/Log.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <limits>
#include <memory>

using PackageUnzip::Kind;
using PackageUnzip::Result;

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Result)

namespace {

constexpr qint64 KiB = 1024;
constexpr qint64 MiB = 1024 * 1024;
constexpr qint64 kReserve = 64 * MiB;
constexpr qint64 kMax = std::numeric_limits<qint64>::max();

// An "unzip -l" listing of the given entries with their sizes.
QByteArray listing(const QString& zip, const QList<QPair<QString, qint64>>& entries)
{
    QString text = QStringLiteral("Archive:  %1\n"
                                  "  Length      Date    Time    Name\n"
                                  "---------  ---------- -----   ----\n")
                       .arg(zip);
    qint64 total = 0;
    for (const auto& e : entries) {
        text += QStringLiteral("%1  2026-12-18 09:41   %2\n").arg(e.second, 9).arg(e.first);
        total += e.second;
    }
    text += QStringLiteral("---------                     -------\n"
                           "%1                     %2 files\n")
                .arg(total, 9)
                .arg(entries.size());
    return text.toUtf8();
}

// The answers folder key of the stand-in unzip for "unzip -l <path>".
QString answerKey(const QString& zipPath)
{
    QString key = QStringLiteral("-l ") + zipPath;
    return key.replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char('/'), QLatin1Char('_'));
}

// Every entry below a folder, relative to it, sorted.
QStringList entriesBelow(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}

// The unpacking calls of unzip (the listings aside).
QList<QStringList> unpackCalls()
{
    QList<QStringList> calls;
    for (const QStringList& c : tqtest::ToolCalls::of(QStringLiteral("unzip")))
        if (c.value(0) != QLatin1String("-l"))
            calls.append(c);
    return calls;
}

} // namespace

class TestPackageUnzip : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<tqtest::TestRoot> m_root;

    QString app(const QString& rel) const { return m_root->path(rel); }

    // A small sound package whose listing, as the stand-in unzip answers
    // it, declares the given sizes.
    QString packageListedAs(const QList<QPair<QString, qint64>>& declared, tqtest::FakeToolEnv& env)
    {
        const QString zip = app("in/package.zip");
        if (!tqtest::writeZip(zip, {{QStringLiteral("top/a.txt"), "a"}}))
            return QString();
        const QString answers = app("answers");
        if (!tqtest::writeFile(answers + QLatin1Char('/') + answerKey(zip), listing(zip, declared)))
            return QString();
        env.set("TQ310_FAKE_UNZIP_ANSWERS", answers.toUtf8());
        return zip;
    }

private slots:
    void init()
    {
        m_root = std::make_unique<tqtest::TestRoot>();
        spdlog_init();
        tqtest::ToolCalls::clear();
    }
    void cleanup()
    {
        spdlog_deinit();
        m_root.reset();
    }

    // The entry lines of a listing with the sizes they declare; the header,
    // rule and total lines are no entries.
    void listingSizes_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<qint64>>("sizes");
        QTest::newRow("whole listing")
            << listing("p.zip", {{"top/", 0}, {"top/TQ310_APP_V3", 31457280}, {"top/MD5", 92}})
            << QStringList{"top/", "top/TQ310_APP_V3", "top/MD5"} << QList<qint64>{0, 31457280, 92};
        QTest::newRow("two-digit years, a blank in the name")
            << QByteArray("     1234  12-18-26 09:41   top/a b.bin\n") << QStringList{"top/a b.bin"}
            << QList<qint64>{1234};
        QTest::newRow("CR LF lines")
            << QByteArray("       12  2026-12-18 09:41   top/x\r\n       7  2026-12-18 09:41   y\r\n")
            << QStringList{"top/x", "y"} << QList<qint64>{12, 7};
        QTest::newRow("beyond 64 bits reads as the largest")
            << QByteArray("99999999999999999999  2026-12-18 09:41   top/big\n") << QStringList{"top/big"}
            << QList<qint64>{kMax};
        QTest::newRow("a NUL does not end the listing")
            << QByteArray("        1  2026-12-18 09:41   a\n\0\n        2  2026-12-18 09:41   b\n", 66)
            << QStringList{"a", "b"} << QList<qint64>{1, 2};
        // As unzip prints them: the name starts after the three blanks that
        // follow the time, and may be blanks only.
        QTest::newRow("a name of one blank")
            << QByteArray("  9000000  2026-12-19 20:20    \n") << QStringList{" "} << QList<qint64>{9000000};
        QTest::newRow("a name of two blanks")
            << QByteArray("       42  2026-12-19 20:20     \n        3  12-19-26 20:20    \r\n")
            << QStringList{"  ", " "} << QList<qint64>{42, 3};
        QTest::newRow("leading and trailing blanks")
            << listing("p.zip", {{"  lead", 2}, {"top/ ", 3}, {" top/x ", 4}})
            << QStringList{"  lead", "top/ ", " top/x "} << QList<qint64>{2, 3, 4};
    }
    void listingSizes()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, names);
        QFETCH(QList<qint64>, sizes);
        QStringList gotNames;
        QList<qint64> gotSizes;
        for (const PackageUnzip::ListedEntry& e : PackageUnzip::listedEntries(text)) {
            gotNames << e.name;
            gotSizes << e.size;
        }
        QCOMPARE(gotNames, names);
        QCOMPARE(gotSizes, sizes);
    }

    // Each entry takes whole 4 KiB blocks, one at least; the sum never
    // wraps.
    void footprintInBlocks_data()
    {
        QTest::addColumn<QList<qint64>>("sizes");
        QTest::addColumn<qint64>("bytes");
        QTest::newRow("nothing") << QList<qint64>{} << qint64(0);
        QTest::newRow("a folder") << QList<qint64>{0} << 4 * KiB;
        QTest::newRow("one byte") << QList<qint64>{1} << 4 * KiB;
        QTest::newRow("one block") << QList<qint64>{4096} << 4 * KiB;
        QTest::newRow("a byte more") << QList<qint64>{4097} << 8 * KiB;
        QTest::newRow("three small") << QList<qint64>{0, 10, 5000} << 16 * KiB;
        QTest::newRow("the largest") << QList<qint64>{kMax} << kMax;
        QTest::newRow("past the largest") << QList<qint64>{kMax - 10, 8192} << kMax;
    }
    void footprintInBlocks()
    {
        QFETCH(QList<qint64>, sizes);
        QFETCH(qint64, bytes);
        QList<PackageUnzip::ListedEntry> entries;
        for (qint64 s : sizes)
            entries.append({QStringLiteral("e"), s});
        QCOMPARE(PackageUnzip::footprint(entries), bytes);
    }

    // What the listing declares decides before anything is unpacked: up
    // to the kind's limit the package unpacks, one byte over it is refused
    // and unzip never unpacks it.
    void theListingIsBoundedPerKind_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<qint64>("declared");
        QTest::addColumn<bool>("unpacked");
        QTest::addColumn<QString>("name"); // of the one entry
        const QString plain = QStringLiteral("top/a.txt");
        QTest::newRow("card code at 64 KiB") << Kind::CardCode << 64 * KiB << true << plain;
        QTest::newRow("card code above") << Kind::CardCode << 64 * KiB + 1 << false << plain;
        QTest::newRow("card code in 17 small entries") << Kind::CardCode << qint64(-17) << false << plain;
        QTest::newRow("regional at 8 MiB") << Kind::AreaConfig << 8 * MiB << true << plain;
        QTest::newRow("regional above") << Kind::AreaConfig << 8 * MiB + 1 << false << plain;
        QTest::newRow("regional above, named by a blank") << Kind::AreaConfig << 8 * MiB + 1 << false << " ";
        QTest::newRow("regional above, named by two blanks") << Kind::AreaConfig << 8 * MiB + 1 << false << "  ";
        QTest::newRow("upgrade at 256 MiB") << Kind::Upgrade << 256 * MiB << true << plain;
        QTest::newRow("upgrade above") << Kind::Upgrade << 256 * MiB + 1 << false << plain;
    }
    void theListingIsBoundedPerKind()
    {
        QFETCH(Kind, kind);
        QFETCH(qint64, declared);
        QFETCH(bool, unpacked);
        QFETCH(QString, name);
        // Room enough for any of them.
        tqtest::InstrumentFreeSpace room(1024 * 1024 * MiB);
        QList<QPair<QString, qint64>> entries;
        if (declared < 0) {
            // Each small entry takes a block of its own.
            for (int i = 0; i < -declared; ++i)
                entries.append({QStringLiteral("top/%1.txt").arg(i), 1});
        } else {
            entries.append({name, declared});
        }
        tqtest::FakeToolEnv env;
        const QString zip = packageListedAs(entries, env);
        QVERIFY(!zip.isEmpty());
        const QString into = app("work/unpacked");
        QCOMPARE(PackageUnzip::unpack(zip, into, kind, 30000), unpacked ? Result::Unpacked : Result::Refused);
        QCOMPARE(tqtest::ToolCalls::of("unzip").value(0), QStringList({"-l", zip}));
        if (unpacked) {
            QCOMPARE(unpackCalls(), QList<QStringList>({{"-o", "-qq", zip, "-d", into}}));
            QCOMPARE(entriesBelow(into), QStringList({"top", "top/a.txt"}));
        } else {
            QCOMPARE(unpackCalls(), QList<QStringList>());
            QVERIFY(!QFileInfo::exists(into));
        }
    }

    // A package file larger than its kind may unpack to is refused as it
    // stands, neither listed nor unpacked, and is never copied onto the
    // instrument.
    void aPackageFileLargerThanItsKindIsRefused()
    {
        const QString zip = app("in/Code-V1.zip");
        QVERIFY(tqtest::writeZip(zip, {{QStringLiteral("a.dat"), QByteArray(64 * KiB, 'x')}}));
        QVERIFY(QFileInfo(zip).size() > 64 * KiB);
        QVERIFY(!PackageUnzip::fitsOnto(zip, Kind::CardCode, app("work")));
        QVERIFY(PackageUnzip::fitsOnto(zip, Kind::AreaConfig, app("work")));
        const QString into = app("work/unpacked");
        QCOMPARE(PackageUnzip::unpack(zip, into, Kind::CardCode, 30000), Result::Refused);
        QVERIFY(tqtest::ToolCalls::of("unzip").isEmpty());
        QVERIFY(!QFileInfo::exists(into));
    }

    // The room: the free space of the storage it unpacks onto, less 64 MiB
    // on the instrument's storage; an upgrade needs its size twice.
    void theRoomOnTheStorageBoundsIt_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("onStick");
        QTest::addColumn<qint64>("free");
        QTest::addColumn<bool>("unpacked");
        const qint64 size = 16 * KiB; // what the listing declares
        QTest::newRow("instrument, just room") << Kind::CardCode << false << kReserve + size << true;
        QTest::newRow("instrument, a byte short") << Kind::CardCode << false << kReserve + size - 1 << false;
        QTest::newRow("instrument, no room at all") << Kind::AreaConfig << false << qint64(0) << false;
        QTest::newRow("upgrade, room for two") << Kind::Upgrade << false << kReserve + 2 * size << true;
        QTest::newRow("upgrade, room for one") << Kind::Upgrade << false << kReserve + size << false;
        QTest::newRow("stick, nothing kept free") << Kind::AreaConfig << true << size << true;
        QTest::newRow("stick, a byte short") << Kind::AreaConfig << true << size - 1 << false;
    }
    void theRoomOnTheStorageBoundsIt()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, onStick);
        QFETCH(qint64, free);
        QFETCH(bool, unpacked);
        std::unique_ptr<tqtest::InstrumentFreeSpace> instrument;
        std::unique_ptr<tqtest::FakeStick> stick;
        QString into;
        if (onStick) {
            stick = std::make_unique<tqtest::FakeStick>(QStringLiteral("sdb1"), 8 * 1024 * MiB, free);
            into = stick->file(QStringLiteral(".unzip"));
        } else {
            instrument = std::make_unique<tqtest::InstrumentFreeSpace>(free);
            into = app("work/unpacked");
        }
        tqtest::FakeToolEnv env;
        const QString zip = packageListedAs({{QStringLiteral("top/a.txt"), 16 * KiB}}, env);
        QVERIFY(!zip.isEmpty());
        QCOMPARE(PackageUnzip::unpack(zip, into, kind, 30000), unpacked ? Result::Unpacked : Result::Refused);
        QCOMPARE(unpackCalls().size(), unpacked ? 1 : 0);
        QCOMPARE(QFileInfo::exists(into), unpacked);
    }

    // An archive that declares a few bytes for an entry that inflates far
    // beyond its kind's limit (or beyond the room) is stopped while unzip
    // writes it, and nothing of it stays.
    void anUnderstatedArchiveIsStoppedWhileItUnpacks_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<qint64>("inflates");
        QTest::addColumn<qint64>("free"); // of the instrument's storage; 0: the real one
        QTest::newRow("card code") << Kind::CardCode << 16 * MiB << qint64(0);
        QTest::newRow("regional") << Kind::AreaConfig << 64 * MiB << qint64(0);
        // 16 MiB of room: 8 MiB for the upgrade and as much for its copy.
        QTest::newRow("upgrade beyond the room") << Kind::Upgrade << 256 * MiB << kReserve + 16 * MiB;
    }
    void anUnderstatedArchiveIsStoppedWhileItUnpacks()
    {
        QFETCH(Kind, kind);
        QFETCH(qint64, inflates);
        QFETCH(qint64, free);
        std::unique_ptr<tqtest::InstrumentFreeSpace> room;
        if (free > 0)
            room = std::make_unique<tqtest::InstrumentFreeSpace>(free);
        const QString zip = app("in/package.zip");
        QVERIFY(tqtest::writeInflatingZip(zip, {{QStringLiteral("top/"), {}}},
                                          {{QStringLiteral("top/big.bin"), inflates, 100}}));
        // Packed some thousand to one.
        QVERIFY(QFileInfo(zip).size() * 500 < inflates);
        const QString into = app("work/unpacked");
        QCOMPARE(PackageUnzip::unpack(zip, into, kind, 120000), Result::Refused);
        QCOMPARE(unpackCalls(), QList<QStringList>({{"-o", "-qq", zip, "-d", into}}));
        QVERIFY(!QFileInfo::exists(into));
        // Stopped while it ran, not judged after it had written it all.
        QVERIFY(tqtest::logText("main").contains("unzip of " + zip + " stopped at "));
    }

    // The same entry declared as it is: refused from the listing alone.
    void anInflatingEntryDeclaredAsItIsIsNeverUnpacked()
    {
        const QString zip = app("in/package.zip");
        QVERIFY(tqtest::writeInflatingZip(zip, {}, {{QStringLiteral("top/big.bin"), 16 * MiB}}));
        const QString into = app("work/unpacked");
        QCOMPARE(PackageUnzip::unpack(zip, into, Kind::CardCode, 120000), Result::Refused);
        QCOMPARE(tqtest::ToolCalls::of("unzip"), QList<QStringList>({{"-l", zip}}));
        QVERIFY(!QFileInfo::exists(into));
    }

    // What unzip cannot read fails, and the folder it was to fill goes,
    // with what it held before.
    void aDamagedPackageFailsAndLeavesNoFolder_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not a zip") << QByteArray("PK no zip at all\n");
        const QByteArray whole = tqtest::makeZip({{QStringLiteral("top/a.txt"), QByteArray(4000, 'a')}});
        QTest::newRow("cut in half") << whole.left(whole.size() / 2);
    }
    void aDamagedPackageFailsAndLeavesNoFolder()
    {
        QFETCH(QByteArray, content);
        const QString zip = app("in/package.zip");
        QVERIFY(tqtest::writeFile(zip, content));
        const QString into = app("work/unpacked");
        QVERIFY(tqtest::writeFile(into + "/earlier.txt", "from before"));
        QCOMPARE(PackageUnzip::unpack(zip, into, Kind::AreaConfig, 30000), Result::Failed);
        QVERIFY(!QFileInfo::exists(into));
    }

    // Of the archive only its top folder is kept, in place of one of that
    // name; the hidden folder it was unpacked in goes.
    void onlyTheTopFolderIsKept()
    {
        const QString dest = app("DiskUpgrade");
        QVERIFY(tqtest::writeFile(dest + "/Kelvra_V3.1.zip", "the package itself"));
        QVERIFY(tqtest::writeFile(dest + "/Kelvra_V3.1/old.txt", "left from an earlier unpack"));
        const QString zip = app("in/Kelvra_V3.1.zip");
        QVERIFY(tqtest::writeZip(zip, {{QStringLiteral("Kelvra_V3.1/new.txt"), "new"},
                                       {QStringLiteral("Kelvra_V3.1/rootfs/etc/x"), "x"},
                                       {QStringLiteral("stray.txt"), "beside the top folder"}}));
        QCOMPARE(PackageUnzip::unpackFolder(zip, dest, QStringLiteral("Kelvra_V3.1"), Kind::Upgrade, 30000),
                 Result::Unpacked);
        QCOMPARE(entriesBelow(dest), QStringList({"Kelvra_V3.1", "Kelvra_V3.1.zip", "Kelvra_V3.1/new.txt",
                                                   "Kelvra_V3.1/rootfs", "Kelvra_V3.1/rootfs/etc",
                                                   "Kelvra_V3.1/rootfs/etc/x"}));
    }

    // An archive without that folder, or with a link of its name, fails
    // and nothing of it is kept.
    void noTopFolderNothingKept_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("another top folder") << false;
        QTest::newRow("a link of its name") << true;
    }
    void noTopFolderNothingKept()
    {
        QFETCH(bool, link);
        const QString dest = app("AreaConfig");
        QVERIFY(QDir().mkpath(dest));
        const QString zip = app("in/AreaConfig_001-6000-00.zip");
        if (link)
            QVERIFY(tqtest::writeZip(zip, {{QStringLiteral("AreaConfig_001-6000-00"), "/"}},
                                     {QStringLiteral("AreaConfig_001-6000-00")}));
        else
            QVERIFY(tqtest::writeZip(zip, {{QStringLiteral("other/AreaConfig.dat"), "record"}}));
        QCOMPARE(PackageUnzip::unpackFolder(zip, dest, QStringLiteral("AreaConfig_001-6000-00"), Kind::AreaConfig,
                                            30000),
                 Result::Failed);
        QCOMPARE(entriesBelow(dest), QStringList());
    }
};

TQ_TEST_MAIN(TestPackageUnzip)
#include "tst_packageunzip.moc"
