/*
 * Assembles zip archives in memory. Each input becomes an Entry holding its packed bytes and
 * header fields, either stored as given or built from repeated deflated zeros; archive() then lays
 * the entries out in list order and closes with the central directory. Checksums and sizes are
 * fixed when an Entry is made, so archive() copies them without looking at the content.
 */
#include "ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <zlib.h>

namespace tqtest {

namespace {

constexpr qint64 kChunk = 1024 * 1024;

struct Entry
{
    QByteArray name;
    quint16 method = 0; // 0 stored, 8 deflated
    quint32 crc = 0;
    quint32 packedSize = 0;
    quint32 declaredSize = 0;
    QByteArray packed;
    // The Unix mode in the upper 16 bits, DOS flags in the lower.
    quint32 attributes = 0;
};

quint32 crc32Of(const QByteArray& data)
{
    return quint32(::crc32(0L, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())));
}

void put16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// Raw deflate of n zero bytes ending in a full flush: byte-aligned blocks
// that refer to nothing before them, so copies of it can follow each other.
QByteArray deflatedZeros(qint64 n)
{
    z_stream z{};
    // Negative window bits give a raw stream without zlib header or trailer, as zip expects.
    if (deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return QByteArray();
    const QByteArray zeros(int(n), '\0');
    QByteArray out(int(deflateBound(&z, uLong(n))) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
    z.avail_in = uInt(zeros.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FULL_FLUSH);
    out.truncate(int(z.total_out));
    deflateEnd(&z);
    return out;
}

Entry storedEntry(const QString& name, const QByteArray& content, bool link)
{
    Entry e;
    e.name = name.toUtf8();
    e.crc = crc32Of(content);
    e.packedSize = e.declaredSize = quint32(content.size());
    e.packed = content;
    // A trailing slash wins over link: it gives a directory with DOS flag 0x10; otherwise a link
    // gets mode 0777 and a file 0644.
    e.attributes = e.name.endsWith('/') ? (040755u << 16) | 0x10u : link ? (0120777u << 16) : (0100644u << 16);
    return e;
}

Entry inflatingEntry(const InflatingEntry& in)
{
    Entry e;
    e.name = in.name.toUtf8();
    e.method = 8;
    const QByteArray chunk = deflatedZeros(kChunk);
    const quint32 chunkCrc = crc32Of(QByteArray(int(kChunk), '\0'));
    uLong crc = 0;
    // A full chunk is compressed once and reused. For 2.5 MiB, left runs 2.5, 1.5, 0.5: two copies
    // of chunk, then a shorter tail; size 0 skips the loop and leaves just the closing block.
    for (qint64 left = in.size; left > 0; left -= kChunk) {
        if (left >= kChunk) {
            e.packed.append(chunk);
            // Joins two checksums using the length of the second part, so the zeros are not hashed
            // again.
            crc = crc32_combine(crc, chunkCrc, kChunk);
        } else {
            e.packed.append(deflatedZeros(left));
            crc = crc32_combine(crc, crc32Of(QByteArray(int(left), '\0')), z_off_t(left));
        }
    }
    // A stored empty block that ends the stream.
    e.packed.append(QByteArray::fromHex("010000ffff"));
    e.crc = quint32(crc);
    e.packedSize = quint32(e.packed.size());
    // Only this field follows declared, and 0 is taken literally; checksum and packed size stay
    // those of the actual data.
    e.declaredSize = quint32(in.declared < 0 ? in.size : in.declared);
    e.attributes = 0100644u << 16;
    return e;
}

QByteArray archive(const QList<Entry>& entries)
{
    QByteArray out;
    QByteArray central;
    for (const Entry& e : entries) {
        // Start of the local header, repeated in the central record so readers can find it. A
        // first entry named "a" with 3 bytes takes 30 + 1 + 3, so the second starts at 34.
        const quint32 offset = quint32(out.size());
        put32(out, 0x04034b50u);
        put16(out, 20);     // version needed
        put16(out, 0x0800); // UTF-8 names
        put16(out, e.method);
        put16(out, 0);      // time
        put16(out, 0x5821); // date 2024-01-01
        put32(out, e.crc);
        put32(out, e.packedSize);
        put32(out, e.declaredSize);
        put16(out, quint16(e.name.size()));
        put16(out, 0);
        out.append(e.name);
        out.append(e.packed);

        put32(central, 0x02014b50u);
        put16(central, 0x031E); // made by unix
        put16(central, 20);
        put16(central, 0x0800);
        put16(central, e.method);
        put16(central, 0);
        put16(central, 0x5821);
        put32(central, e.crc);
        put32(central, e.packedSize);
        put32(central, e.declaredSize);
        put16(central, quint16(e.name.size()));
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put32(central, e.attributes);
        put32(central, offset);
        central.append(e.name);
    }
    const quint32 centralOffset = quint32(out.size());
    out.append(central);
    put32(out, 0x06054b50u);
    put16(out, 0);
    put16(out, 0);
    // Entries on this disk, then in total; both fields are 16 bits wide, so an archive holds at
    // most 65535.
    put16(out, quint16(entries.size()));
    put16(out, quint16(entries.size()));
    put32(out, quint32(central.size()));
    put32(out, centralOffset);
    put16(out, 0);
    return out;
}

bool write(const QString& path, const QByteArray& content)
{
    // The result needs no check: without the folder the open below fails.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

} // namespace

QByteArray makeZip(const QList<QPair<QString, QByteArray>>& entries, const QStringList& links)
{
    QList<Entry> all;
    for (const auto& e : entries)
        all.append(storedEntry(e.first, e.second, links.contains(e.first)));
    return archive(all);
}

bool writeZip(const QString& path, const QList<QPair<QString, QByteArray>>& entries, const QStringList& links)
{
    return write(path, makeZip(entries, links));
}

QByteArray makeInflatingZip(const QList<QPair<QString, QByteArray>>& entries, const QList<InflatingEntry>& inflating)
{
    QList<Entry> all;
    for (const auto& e : entries)
        all.append(storedEntry(e.first, e.second, false));
    for (const InflatingEntry& e : inflating)
        all.append(inflatingEntry(e));
    return archive(all);
}

bool writeInflatingZip(const QString& path, const QList<QPair<QString, QByteArray>>& entries,
                       const QList<InflatingEntry>& inflating)
{
    return write(path, makeInflatingZip(entries, inflating));
}

} // namespace tqtest
