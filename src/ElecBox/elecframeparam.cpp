/*
 * Asks the board for its parameter and threshold blocks, keeps the replies as raw bytes and
 * decodes a copy whenever a caller wants the fields. A parameter request goes out through
 * askParams, its block comes in through handleBlock, settleParamAnswer credits it to the oldest
 * request owed, and the asker polls paramAnswer with its ticket. Threshold requests carry no
 * ticket; their reply just refreshes the stored bytes. The stored blocks, the counters and the
 * times owed share m_blockMutex, and forgetOwedParams begins a new epoch that ends the tickets
 * still out.
 */
#include "ElecBox/elecframe.h"

#include "ElecBox/boardtiming.h"
#include "log/Log.h"

#include <QMutexLocker>
#include <QtEndian>

#include <cstring>

namespace {

// Does no bounds check: off plus the size of T must lie within b. The decoders below ensure this
// by padding their input to full length first. The offset need not be aligned for T.
template <typename T>
T le(const QByteArray& b, int off)
{
    return qFromLittleEndian<T>(reinterpret_cast<const uchar*>(b.constData()) + off);
}

// Same order as the fields of McuThParamBlock, because prinfElecThParam pairs name and value by
// index alone.
const char* const kThNames[36] = {
    "c_come_pd_slope", "c_leave_pd_slope", "c_fast_adj_v", "c_air_ps_th", "c_null_card_pd_low",
    "c_null_card_pd_high", "c_null_card_ps", "c_base_pwm_value", "s1_pwm_start", "s1_pwm_sum",
    "s1_pwm_offset", "s1_pwm_cycle", "s2_pwm_sum", "s2_pwm_offset", "s2_pwm_cycle", "s2_sample_ps",
    "s3_pwm_sum", "s3_pwm_offset", "s3_pwm_cycle", "s3_sample_ps", "s3_ch1_pump_delay",
    "s3_ch2_pump_delay", "s3_ch3_pump_delay", "s3_ch4_pump_delay", "s4_pwm_sum", "s4_pwm_offset",
    "s4_pwm_cycle", "s4_sample_ps", "s4_led9_points", "s5_ps_lower", "s5_ps_upper",
    "s5_inside_ps_ref", "s5_pwm_lower", "s5_pwm_upper", "s5_pwm_extend_v", "s5_pwm_sum"};

// The threshold code walks the struct as an array of 36 words, so it must hold exactly 36 x 2 = 72
// bytes, with no padding.
static_assert(sizeof(McuThParamBlock) == kMcuThParamBlockSize, "threshold block layout");

} // namespace

// The ticket is dropped but the request still counts: its block is owed, and tickets asked later
// wait behind it.
bool ElecFrame::getElecParamCmd()
{
    askParams();
    return true;
}

ElecFrame::ParamTicket ElecFrame::askParams()
{
    LOG_INFO("elec", QStringLiteral("ElecFrame::getElecParamCmd "));
    ParamTicket ticket;
    {
        // Counted before it is queued: its block cannot come first.
        QMutexLocker lock(&m_blockMutex);
        ticket.epoch = m_paramEpoch;
        ticket.number = ++m_paramAsked;
        if (!m_clock.isValid())
            m_clock.start();
        m_owedSince.append(m_clock.elapsed());
    }
    // Cleared before the send: done afterwards, the reset could wipe out a flag set in the
    // meantime.
    m_replyFlag = false;
    send(ELEC_GET_PARAM, QByteArray(1, char(0xFF)), true);
    return ticket;
}

bool ElecFrame::paramsOwed() const
{
    QMutexLocker lock(&m_blockMutex);
    return m_paramAnswered < m_paramAsked;
}

ElecFrame::ParamAnswer ElecFrame::paramAnswer(const ParamTicket& ticket, McuParamBlock& out) const
{
    QMutexLocker lock(&m_blockMutex);
    // Only the latest answer is kept, so a ticket must be polled before the next one arrives. With
    // tickets 1 and 2 out, the first block makes 1 Answered and leaves 2 Pending; the second makes
    // 1 Superseded and 2 Answered. out is written only for Answered.
    if (ticket.epoch != m_paramEpoch || m_paramAnswered > ticket.number)
        return ParamAnswer::Superseded;
    if (m_paramAnswered < ticket.number)
        return ParamAnswer::Pending;
    out = decodeParamBlock(m_answerBlock);
    return ParamAnswer::Answered;
}

void ElecFrame::forgetOwedParams()
{
    QMutexLocker lock(&m_blockMutex);
    if (m_paramAnswered < m_paramAsked)
        LOG_INFO("elec", QStringLiteral("parameter blocks owed forgotten:%1").arg(m_paramAsked - m_paramAnswered));
    // Numbers start again from 1 after this, so the epoch is what tells an old ticket 1 from a new
    // one.
    ++m_paramEpoch;
    m_paramAsked = m_paramAnswered = 0;
    m_owedSince.clear();
    // A start of the link's own: what the board asked before is settled.
    m_requestsAtOwnStart = m_logInRequests.load();
    // Copies the value just stored instead of reading m_logInRequests again: a request counted
    // between the two lines then stays open in both counters.
    m_requestsLoggedIn = m_requestsAtOwnStart.load();
}

bool ElecFrame::paramOwedLongerThan(unsigned boundMs) const
{
    QMutexLocker lock(&m_blockMutex);
    // The empty check comes first because first() needs an element, and because the clock is
    // running only once a request has been entered.
    return !m_owedSince.isEmpty() && m_clock.elapsed() - m_owedSince.first() > qint64(BoardTiming::scaled(boundMs));
}

quint32 ElecFrame::paramEpoch() const
{
    QMutexLocker lock(&m_blockMutex);
    return m_paramEpoch;
}

void ElecFrame::settleParamAnswer(const QByteArray& block)
{
    QMutexLocker lock(&m_blockMutex);
    // Matching is by order alone, as a block carries no ticket number. One that nobody owes leaves
    // the last answer as it was.
    if (m_paramAnswered >= m_paramAsked) {
        LOG_INFO("elec", QStringLiteral("parameter block no request owes, not an answer"));
        return;
    }
    ++m_paramAnswered;
    if (!m_owedSince.isEmpty())
        m_owedSince.removeFirst();
    m_answerBlock = block.left(kMcuParamBlockSize);
}

// Payload: 0xFF, the save flag, the count, then five bytes per parameter. The count is a single
// byte, so keep the list to 255 entries. The stored block is not changed here.
bool ElecFrame::setElecParamCmd(bool bIsSave, QList<QPair<McuParamId, int> > params)
{
    LOG_INFO("elec", QStringLiteral("ElecFrame::setElecParamCmd bIsSave:%1").arg(bIsSave ? 1 : 0));
    QByteArray data(1, char(0xFF));
    data.append(char(bIsSave ? 1 : 0));
    data.append(char(params.size() & 0xFF));
    for (const auto& p : params) {
        data.append(char(p.first));
        // Values go out high byte first, unlike the little-endian blocks that come back. Id 25
        // with value -2 is sent as 19 FF FF FF FE.
        const quint32 v = quint32(p.second);
        data.append(char(v >> 24));
        data.append(char(v >> 16));
        data.append(char(v >> 8));
        data.append(char(v));
    }
    m_replyFlag = false;
    send(ELEC_SET_PARAM, data, true);
    return true;
}

void ElecFrame::getElecThParamCmd()
{
    m_replyFlag = false;
    send(ELEC_GET_TH_PARAM, QByteArray(1, char(0xFF)), true);
}

// False means that no block came with the reply, so nothing is stored and a request stays owed.
bool ElecFrame::handleBlock(quint16 cmd, const QByteArray& baData, quint8 status)
{
    const bool th = cmd == ELEC_GET_TH_PARAM;
    if (baData.size() < 2) {
        LOG_INFO("elec", QStringLiteral("eCmdData.baData.size() < 2"));
        return false;
    }
    // High byte first: 00 8C reads as 140. The length is only logged; the copy below goes by the
    // bytes that arrived.
    const int len = (quint8(baData.at(0)) << 8) | quint8(baData.at(1));
    LOG_INFO("elec", QString::fromLatin1(th ? "th paramLen:%1" : "paramLen:%1").arg(len));
    const QByteArray block = baData.mid(2);
    if (block.isEmpty()) {
        LOG_INFO("elec", QString::fromLatin1(th ? "th paramArray isEmpty" : "paramArray isEmpty"));
        return false;
    }
    {
        // A short block overwrites only the bytes received.
        QMutexLocker lock(&m_blockMutex);
        QByteArray& stored = th ? m_thParamBlock : m_paramBlock;
        const int n = qMin(block.size(), stored.size());
        // data() detaches from copies handed out earlier, so a caller's QByteArray keeps the bytes
        // it was given.
        std::memcpy(stored.data(), block.constData(), size_t(n));
    }
    // Runs after the lock is released, since getElecParamBytes and settleParamAnswer each take the
    // same non-recursive mutex. The count rises after the bytes are stored, so whoever sees it
    // change reads a block at least that new.
    if (!th) {
        ++m_paramReplies;
        // A report carrying a block answers no request.
        if (status == 0x00)
            settleParamAnswer(getElecParamBytes());
    }
    if (th)
        prinfElecThParam();
    else
        prinfElecParam();
    return true;
}

QByteArray ElecFrame::getElecParamBytes() const
{
    QMutexLocker lock(&m_blockMutex);
    return m_paramBlock;
}

QByteArray ElecFrame::getElecThParamBytes() const
{
    QMutexLocker lock(&m_blockMutex);
    return m_thParamBlock;
}

McuParamBlock ElecFrame::getElecParam() const
{
    return decodeParamBlock(getElecParamBytes());
}

McuThParamBlock ElecFrame::getElecThParam() const
{
    return decodeThParamBlock(getElecThParamBytes());
}

McuParamBlock ElecFrame::decodeParamBlock(const QByteArray& in)
{
    // Cut, then padded with zeros, so input of any length gives exactly 140 bytes and fields that
    // did not arrive read as 0.
    QByteArray b = in.left(kMcuParamBlockSize);
    b.append(QByteArray(kMcuParamBlockSize - b.size(), '\0'));
    McuParamBlock p;
    std::memset(&p, 0, sizeof p);
    for (int i = 0; i < 16; ++i)
        p.ledCtrlCurrennt[i] = quint8(b.at(i));
    for (int i = 0; i < 4; ++i)
        p.pumpPWMStep[i] = le<quint32>(b, 16 + 4 * i);
    for (int i = 0; i < 4; ++i)
        p.pumpOscPeriod[i] = le<quint16>(b, 32 + 2 * i);
    p.ntcCaliValue = le<qint32>(b, 40);
    for (int i = 0; i < 6; ++i)
        p.pumpPeriod[i] = quint8(b.at(44 + i));
    for (int i = 0; i < 5; ++i)
        p.pressuerSensorCaliValue[i] = le<qint16>(b, 50 + 2 * i);
    for (int i = 0; i < 10; ++i)
        p.reserved1[i] = quint8(b.at(60 + i));
    for (int i = 0; i < 11; ++i)
        p.ledFbBrightness[i] = le<quint16>(b, 70 + 2 * i);
    for (int i = 0; i < 8; ++i)
        p.reserved2[i] = quint8(b.at(92 + i));
    for (int i = 0; i < 6; ++i)
        p.pumpStepWidth[i] = quint8(b.at(100 + i));
    for (int i = 0; i < 16; ++i)
        p.led_gs_brightness[i] = le<quint16>(b, 106 + 2 * i);
    p.record_flag = le<quint16>(b, 138);
    return p;
}

// Subtracting the base id of the range gives the array index: id 34 is pressuerSensorCaliValue[2].
// led_gs_brightness and record_flag have no id. value is left alone when the result is false.
bool ElecFrame::paramValue(const McuParamBlock& p, McuParamId id, qint64& value)
{
    const int i = int(id);
    if (i >= 1 && i <= 16)
        value = p.ledCtrlCurrennt[i - 1];
    else if (i >= 17 && i <= 20)
        value = p.pumpPWMStep[i - 17];
    else if (i >= 21 && i <= 24)
        value = p.pumpOscPeriod[i - 21];
    else if (i == 25)
        value = p.ntcCaliValue;
    else if (i >= 26 && i <= 31)
        value = p.pumpPeriod[i - 26];
    else if (i >= 32 && i <= 36)
        value = p.pressuerSensorCaliValue[i - 32];
    else if (i >= 37 && i <= 46)
        value = p.reserved1[i - 37];
    else if (i >= 47 && i <= 57)
        value = p.ledFbBrightness[i - 47];
    else if (i >= 58 && i <= 65)
        value = p.reserved2[i - 58];
    else if (i >= 66 && i <= 71)
        value = p.pumpStepWidth[i - 66];
    else
        return false;
    return true;
}

McuThParamBlock ElecFrame::decodeThParamBlock(const QByteArray& in)
{
    QByteArray b = in.left(kMcuThParamBlockSize);
    b.append(QByteArray(kMcuThParamBlockSize - b.size(), '\0'));
    McuThParamBlock t;
    // Word i sits at byte 2 * i: index 8 reads bytes 16 and 17 into s1_pwm_start.
    qint16* f = reinterpret_cast<qint16*>(&t);
    for (int i = 0; i < 36; ++i)
        f[i] = le<qint16>(b, 2 * i);
    return t;
}

// Logs from one decoded copy, so a block arriving meanwhile cannot mix into the lines. Indexes
// count from 0, not by id: pumpPWMStep0 is id 17. The reserved bytes are not logged.
void ElecFrame::prinfElecParam()
{
    const McuParamBlock p = getElecParam();
    for (int i = 0; i < 16; ++i)
        LOG_INFO("elec", QStringLiteral("ledCtrlCurrennt%1:%2").arg(i).arg(p.ledCtrlCurrennt[i]));
    for (int i = 0; i < 4; ++i)
        LOG_INFO("elec", QStringLiteral("pumpPWMStep%1:%2").arg(i).arg(p.pumpPWMStep[i]));
    for (int i = 0; i < 4; ++i)
        LOG_INFO("elec", QStringLiteral("pumpOscPeriod%1:%2").arg(i).arg(p.pumpOscPeriod[i]));
    LOG_INFO("elec", QStringLiteral("ntcCaliValue:%1").arg(p.ntcCaliValue));
    for (int i = 0; i < 6; ++i)
        LOG_INFO("elec", QStringLiteral("pumpPeriod%1:%2").arg(i).arg(p.pumpPeriod[i]));
    for (int i = 0; i < 5; ++i)
        LOG_INFO("elec", QStringLiteral("pressuerSensorCaliValue%1:%2").arg(i).arg(p.pressuerSensorCaliValue[i]));
    for (int i = 0; i < 11; ++i)
        LOG_INFO("elec", QStringLiteral("ledFbBrightness%1:%2").arg(i).arg(p.ledFbBrightness[i]));
    for (int i = 0; i < 6; ++i)
        LOG_INFO("elec", QStringLiteral("pumpStepWidth%1:%2").arg(i).arg(p.pumpStepWidth[i]));
    for (int i = 0; i < 16; ++i)
        LOG_INFO("elec", QStringLiteral("led_gs_brightness%1:%2").arg(i).arg(p.led_gs_brightness[i]));
    LOG_INFO("elec", QStringLiteral("record_flag:%1").arg(p.record_flag));
}

void ElecFrame::prinfElecThParam()
{
    const McuThParamBlock t = getElecThParam();
    const qint16* f = reinterpret_cast<const qint16*>(&t);
    for (int i = 0; i < 36; ++i)
        LOG_INFO("elec", QStringLiteral("%1:%2").arg(QLatin1String(kThNames[i])).arg(f[i]));
}
