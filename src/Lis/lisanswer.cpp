#include "Lis/lisanswer.h"

namespace {

constexpr char kStart = 0x0b;
constexpr char kEnd = 0x1c;
constexpr char kReturn = 0x0d;

} // namespace

QList<QByteArray> MllpReader::feed(const QByteArray& bytes)
{
    QList<QByteArray> frames;
    for (const char c : bytes) {
        const bool end = m_sawEnd && c == kReturn;
        m_sawEnd = c == kEnd;
        if (c == kStart) {
            // A start inside a frame begins it again: the broken one is dropped.
            m_state = State::Inside;
            m_frame.clear();
            m_sawEnd = false;
            continue;
        }
        switch (m_state) {
        case State::Outside:
            break;
        case State::Inside:
            if (end) {
                m_frame.chop(1); // its 0x1C
                frames << m_frame;
                m_frame.clear();
                m_state = State::Outside;
            } else if (m_frame.size() >= kMaxFrame + 1) {
                // kMaxFrame bytes and the 0x1C that may end them are kept;
                // one more is too many.
                m_frame.clear();
                ++m_skipped;
                m_state = State::Skipping;
            } else {
                m_frame.append(c);
            }
            break;
        case State::Skipping:
            if (end)
                m_state = State::Outside;
            break;
        }
    }
    return frames;
}

void MllpReader::clear()
{
    m_state = State::Outside;
    m_frame.clear();
    m_sawEnd = false;
}

LisAnswer LisAnswer::parse(const QByteArray& frame)
{
    LisAnswer answer;
    // The field separator is the one MSH names; '|' without an MSH.
    const char sep = frame.startsWith("MSH") && frame.size() > 3 ? frame.at(3) : '|';
    const QByteArray head = QByteArray("MSA") + sep;
    QByteArray text = frame;
    // Some peers end segments with "\r\n" or "\n".
    text.replace('\n', kReturn);
    for (QByteArray segment : text.split(kReturn)) {
        segment = segment.trimmed();
        if (!segment.startsWith(head))
            continue;
        const QList<QByteArray> fields = segment.split(sep);
        const QByteArray code = fields.value(1).trimmed().toUpper();
        if (code == "AA" || code == "CA")
            answer.code = Code::Accept;
        else if (code == "AE" || code == "AR" || code == "CE" || code == "CR")
            answer.code = Code::Refuse;
        if (answer.code != Code::None)
            answer.codeText = code;
        bool ok = false;
        const qint64 id = fields.value(2).trimmed().toLongLong(&ok);
        answer.controlId = ok && id >= 0 ? id : -1;
        break;
    }
    return answer;
}
