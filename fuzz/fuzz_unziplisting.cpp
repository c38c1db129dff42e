// libFuzzer target: the reader of an "unzip -l" listing, on any bytes the
// tool (or a stand-in for it) could print: the entries with their sizes,
// what they take on storage, and the regional packages among them. The
// first byte picks the expected top folder.
#include "fuzzcheck.h"

#include "Global/devversion.h"
#include "Util/file/PackageUnzip.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const char* const kTops[] = {"Kelvra_V3.0.14.13", "", "a", "Kelvra_A_B/V3.2"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QString top = QString::fromLatin1(kTops[data[0] % (sizeof kTops / sizeof kTops[0])]);
    const QByteArray listing(reinterpret_cast<const char*>(data + 1), int(size - 1));

    const QList<PackageUnzip::ListedEntry> entries = PackageUnzip::listedEntries(listing);
    check(entries.size() <= listing.count('\n') + 1);
    const qint64 total = PackageUnzip::footprint(entries);
    qint64 blocks = 0; // whole blocks of 4 KiB, counted without wrapping
    for (const PackageUnzip::ListedEntry& e : entries) {
        check(e.size >= 0);
        check(!e.name.isEmpty());
        // Every entry takes a block at least, and no less than its size.
        check(PackageUnzip::footprint({e}) >= qMax<qint64>(e.size, 4096));
        check(total >= PackageUnzip::footprint({e}));
        blocks += 1;
    }
    check(total >= 4096 * qMin<qint64>(blocks, 1 << 20));
    if (entries.isEmpty())
        check(total == 0);

    const QStringList names = DevVersion::listedAreaPackages(listing, top);
    // Every regional package is one of the entries.
    check(names.size() <= entries.size());
    // At most one name per line.
    check(names.size() <= listing.count('\n') + 1);
    for (const QString& name : names) {
        check(name.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive));
        check(!name.contains(QLatin1Char('/')));
    }
    // The same listing reads the same.
    check(DevVersion::listedAreaPackages(listing, top) == names);
    return 0;
}
