#pragma once

#include <QByteArray>
#include <QList>

// What a LIS sends back on the result connection: HL7 acknowledgements in
// MLLP frames (0x0B, the message, 0x1C 0x0D). Frames are cut out of the
// byte stream as it comes, each at most kMaxFrame bytes: a longer one is
// skipped to its end without being kept, parsed or logged.
class MllpReader
{
public:
    // An acknowledgement is two short segments; a LIS that adds an error
    // segment and a text still stays far below this.
    static constexpr int kMaxFrame = 4096;

    // The contents of the frames that the bytes complete, in order.
    QList<QByteArray> feed(const QByteArray& bytes);
    // Frames skipped for their size so far.
    int skipped() const { return m_skipped; }
    void clear();

private:
    enum class State { Outside, Inside, Skipping };
    State m_state = State::Outside;
    QByteArray m_frame;
    bool m_sawEnd = false; // the last byte was 0x1C
    int m_skipped = 0;
};

// The MSA segment of one acknowledgement.
struct LisAnswer
{
    enum class Code { None, Accept, Refuse };
    // None: no MSA segment, or an acknowledgement code other than
    // AA/CA (accept) and AE/AR/CE/CR (refuse).
    Code code = Code::None;
    // The code as read when it is one of the six, else empty: safe to log.
    QByteArray codeText;
    // MSA-2, the control id answered; -1 when it is no number.
    qint64 controlId = -1;

    static LisAnswer parse(const QByteArray& frame);
};
