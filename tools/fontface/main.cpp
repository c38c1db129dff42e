// tq_fontface <collection.ttc> <family> <out-file>
//
// Writes the face of the collection whose family name (name id 1, Windows
// Unicode or Macintosh Roman record) equals <family> as a stand-alone
// OpenType file. The tables are copied unchanged; only the table directory is
// rebuilt, with the offsets of the new file.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The length is compared with what is left after off, so off + len is never summed and cannot
// wrap. In a 20-byte file, off 12 with len 8 passes and len 9 fails; off 20 passes only with len
// 0.
bool in(const Bytes& b, size_t off, size_t len) { return off <= b.size() && len <= b.size() - off; }

// Big-endian read without a bounds check of its own; callers cover the range with in() first, as
// be32() also needs.
uint16_t be16(const Bytes& b, size_t off) { return uint16_t((b[off] << 8) | b[off + 1]); }

uint32_t be32(const Bytes& b, size_t off)
{
    return (uint32_t(b[off]) << 24) | (uint32_t(b[off + 1]) << 16) | (uint32_t(b[off + 2]) << 8) | b[off + 3];
}

void put16(Bytes& b, uint16_t v) { b.push_back(v >> 8); b.push_back(v & 0xFF); }

void put32(Bytes& b, uint32_t v)
{
    put16(b, uint16_t(v >> 16));
    put16(b, uint16_t(v & 0xFFFF));
}

// One record of a face's table directory. off counts from the start of the whole collection, not
// from the face, so it must be replaced when the table moves to a file of its own.
struct Table { uint32_t tag, sum, off, len; };

// Appends the face's tables to out in directory order. On false, out may already hold the records
// before the bad one, so the caller must not use it.
bool readTables(const Bytes& f, size_t face, std::vector<Table>& out)
{
    if (!in(f, face, 12)) return false;
    const uint16_t n = be16(f, face + 4);
    if (!in(f, face + 12, size_t(n) * 16)) return false;
    for (uint16_t i = 0; i < n; ++i) {
        const size_t r = face + 12 + size_t(i) * 16;
        Table t{be32(f, r), be32(f, r + 4), be32(f, r + 8), be32(f, r + 12)};
        // This check covers the table's whole range, which lets familyNames() read the table's
        // header and main() copy its bytes without checking again.
        if (!in(f, t.off, t.len)) return false;
        out.push_back(t);
    }
    return true;
}

// The family names of a face's name table, decoded to ASCII where possible.
std::vector<std::string> familyNames(const Bytes& f, const std::vector<Table>& tables)
{
    std::vector<std::string> names;
    for (const Table& t : tables) {
        // Six bytes hold the header fields read next: the count at 2 and the start of the string
        // area at 4.
        if (t.tag != 0x6E616D65 /* 'name' */ || t.len < 6) continue;
        const uint16_t count = be16(f, t.off + 2);
        const uint16_t strings = be16(f, t.off + 4);
        for (uint16_t i = 0; i < count; ++i) {
            const size_t r = t.off + 6 + size_t(i) * 12;
            // A record must lie inside the table, not merely inside the file. Later records lie
            // further on, so the first one outside ends the loop.
            if (!in(f, r, 12) || r + 12 > size_t(t.off) + t.len) break;
            const uint16_t platform = be16(f, r), nameId = be16(f, r + 6);
            const uint16_t len = be16(f, r + 8), off = be16(f, r + 10);
            // String offsets count from the string area, and that area from the table start: a
            // table at 1000 with strings 42 and off 10 puts the text at 1052.
            const size_t s = size_t(t.off) + strings + off;
            if (nameId != 1 || !in(f, s, len)) continue;
            std::string name;
            if (platform == 3 || platform == 0) {
                // Two bytes make one UTF-16 unit; an odd last byte is dropped. Units from 128 up
                // become '?', so names outside ASCII do not keep their spelling here.
                for (size_t k = 0; k + 1 < len; k += 2) {
                    const uint16_t c = be16(f, s + k);
                    name.push_back(c < 128 ? char(c) : '?');
                }
            } else if (platform == 1) {
                name.assign(f.begin() + long(s), f.begin() + long(s + len));
            }
            names.push_back(name);
        }
    }
    return names;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: tq_fontface <collection.ttc> <family> <out-file>\n");
        return 2;
    }
    std::ifstream is(argv[1], std::ios::binary);
    const Bytes f((std::istreambuf_iterator<char>(is)), std::istreambuf_iterator<char>());
    // A file that could not be opened reads as empty and is also turned away here.
    if (!in(f, 0, 12) || be32(f, 0) != 0x74746366 /* 'ttcf' */) {
        std::fprintf(stderr, "tq_fontface: %s is not a font collection\n", argv[1]);
        return 1;
    }
    const uint32_t faces = be32(f, 8);
    if (!in(f, 12, size_t(faces) * 4)) {
        std::fprintf(stderr, "tq_fontface: %s is truncated\n", argv[1]);
        return 1;
    }
    // Faces are tried in file order and the first match is written. A damaged face met before the
    // match ends the run.
    for (uint32_t i = 0; i < faces; ++i) {
        const size_t face = be32(f, 12 + size_t(i) * 4);
        std::vector<Table> tables;
        if (!readTables(f, face, tables)) {
            std::fprintf(stderr, "tq_fontface: face %u of %s is damaged\n", i, argv[1]);
            return 1;
        }
        bool match = false;
        for (const std::string& n : familyNames(f, tables)) match = match || n == argv[2];
        if (!match) continue;

        Bytes out;
        put32(out, be32(f, face));          // sfnt version
        put16(out, uint16_t(tables.size()));
        put16(out, be16(f, face + 6));      // search range, entry selector, range shift
        put16(out, be16(f, face + 8));
        put16(out, be16(f, face + 10));
        // The first table follows the header and directory directly: 10 tables give 12 + 160 =
        // 172. The sum is always a multiple of 4, which the padding below relies on.
        uint32_t next = uint32_t(12 + tables.size() * 16);
        for (const Table& t : tables) {
            put32(out, t.tag);
            put32(out, t.sum);
            put32(out, next);
            put32(out, t.len);
            // Rounds the length up to a multiple of 4: 13 bytes advance by 16, and 16 also by 16.
            // This must agree with the zero padding in the copy loop, or the directory would point
            // beside the tables.
            next += (t.len + 3) & ~3u;
        }
        for (const Table& t : tables) {
            out.insert(out.end(), f.begin() + t.off, f.begin() + t.off + t.len);
            while (out.size() % 4) out.push_back(0);
        }
        std::ofstream os(argv[3], std::ios::binary | std::ios::trunc);
        os.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
        if (!os) {
            std::fprintf(stderr, "tq_fontface: cannot write %s\n", argv[3]);
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "tq_fontface: no face \"%s\" in %s\n", argv[2], argv[1]);
    return 1;
}
