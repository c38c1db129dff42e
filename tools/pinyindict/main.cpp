// tq_pinyindict <pinyin_simp.dict.yaml> <out.txt>
//
// Reads a Rime dictionary (after the "..." line: word, TAB, syllables
// separated by blanks, TAB, weight) and writes the pinyin keyboard's word
// list: UTF-16LE with a byte-order mark, LF line ends, one line
// "word freq 0 syl1 syl2 ..." per word of one to four CJK ideographs with
// one syllable per character. Lines come in four runs by word length,
// within a run grouped by the pinyin's first letter (a..z), within a group
// by falling weight, ties in the order of the source.
// Prints the number of lines written.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Entry
{
    QString word;
    QStringList syllables;
    qint64 weight = 0;
};

bool isIdeograph(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 0x4E00 && u <= 0x9FA5);
}

bool isSyllable(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s) {
        if (c < QLatin1Char('a') || c > QLatin1Char('z'))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tq_pinyindict <pinyin_simp.dict.yaml> <out.txt>\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "tq_pinyindict: cannot read %s\n", argv[1]);
        return 1;
    }
    const QList<QByteArray> lines = in.readAll().split('\n');
    in.close();

    std::vector<Entry> entries;
    entries.reserve(size_t(lines.size()));
    bool body = false;
    for (const QByteArray& raw : lines) {
        const QByteArray line = raw.endsWith('\r') ? raw.left(raw.size() - 1) : raw;
        if (!body) {
            body = line == "...";
            continue;
        }
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> cols = line.split('\t');
        if (cols.size() < 2)
            continue;
        Entry e;
        e.word = QString::fromUtf8(cols.at(0));
        e.syllables = QString::fromUtf8(cols.at(1)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool ok = true;
        e.weight = cols.size() > 2 ? cols.at(2).trimmed().toLongLong(&ok) : 0;
        if (!ok || e.word.isEmpty() || e.word.size() > 4 || e.syllables.size() != e.word.size())
            continue;
        if (!std::all_of(e.word.begin(), e.word.end(), isIdeograph))
            continue;
        if (!std::all_of(e.syllables.begin(), e.syllables.end(), isSyllable))
            continue;
        entries.push_back(e);
    }
    if (!body) {
        std::fprintf(stderr, "tq_pinyindict: %s has no \"...\" line\n", argv[1]);
        return 1;
    }

    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.word.size() != b.word.size())
            return a.word.size() < b.word.size();
        const QChar la = a.syllables.first().at(0);
        const QChar lb = b.syllables.first().at(0);
        if (la != lb)
            return la < lb;
        return a.weight > b.weight;
    });

    QString text;
    text.reserve(int(entries.size()) * 24);
    for (const Entry& e : entries) {
        text += e.word;
        text += QLatin1Char(' ');
        text += QString::number(e.weight);
        text += QLatin1String(".0 0 ");
        text += e.syllables.join(QLatin1Char(' '));
        text += QLatin1Char('\n');
    }

    QByteArray out;
    out.reserve(2 + text.size() * 2);
    out.append(char(0xFF));
    out.append(char(0xFE));
    for (QChar c : text) {
        const ushort u = c.unicode();
        out.append(char(u & 0xFF));
        out.append(char(u >> 8));
    }
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size()) {
        std::fprintf(stderr, "tq_pinyindict: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("tq_pinyindict: %d lines\n", int(entries.size()));
    return 0;
}
