#include "ZipWriter.h"

#include "TestSupport.h"

#include <QtEndian>

namespace tqtest {

namespace {

quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : data) {
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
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

} // namespace

QByteArray makeZip(const QList<QPair<QString, QByteArray>>& entries, const QStringList& links)
{
    QByteArray out;
    QByteArray central;
    for (const auto& e : entries) {
        const QByteArray name = e.first.toUtf8();
        const quint32 crc = crc32(e.second);
        const quint32 size = quint32(e.second.size());
        const quint32 offset = quint32(out.size());
        put32(out, 0x04034b50u);
        put16(out, 20);     // version needed
        put16(out, 0x0800); // UTF-8 names
        put16(out, 0);      // stored
        put16(out, 0);      // time
        put16(out, 0x5821); // date 2024-01-01
        put32(out, crc);
        put32(out, size);
        put32(out, size);
        put16(out, quint16(name.size()));
        put16(out, 0);
        out.append(name);
        out.append(e.second);

        put32(central, 0x02014b50u);
        put16(central, 0x031E); // made by unix
        put16(central, 20);
        put16(central, 0x0800);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0x5821);
        put32(central, crc);
        put32(central, size);
        put32(central, size);
        put16(central, quint16(name.size()));
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put32(central, name.endsWith('/')          ? (040755u << 16) | 0x10u
                       : links.contains(e.first) ? (0120777u << 16)
                                                 : (0100644u << 16));
        put32(central, offset);
        central.append(name);
    }
    const quint32 centralOffset = quint32(out.size());
    out.append(central);
    put32(out, 0x06054b50u);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(entries.size()));
    put16(out, quint16(entries.size()));
    put32(out, quint32(central.size()));
    put32(out, centralOffset);
    put16(out, 0);
    return out;
}

bool writeZip(const QString& path, const QList<QPair<QString, QByteArray>>& entries, const QStringList& links)
{
    return writeFile(path, makeZip(entries, links));
}

} // namespace tqtest
