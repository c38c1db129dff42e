/*
 * Speaks the board's frame protocol in both directions. Command methods build their data, pack()
 * puts the header before it, and sendDataSig carries the frame out; parseFrame() checks what comes
 * back, reports to the sender through ack, and passes the data to a handler. A command that waits
 * clears m_replyFlag, sends, and polls the flag until markReply() sets it. Decoded samples go into
 * two lists under m_dataMutex, one drained by a consumer and one kept until the next clear.
 */
#include "ElecBox/elecframe.h"

#include "ElecBox/boardtiming.h"
#include "Global/testvarsingleton.h"
#include "log/Log.h"

#include <QDateTime>
#include <QFile>
#include <QMutexLocker>
#include <QTimer>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

// High byte first: 0x0E 0xA6 gives 3750. There is no bounds check, so the caller must make sure
// that i + 1 lies inside the array.
inline quint16 be16(const QByteArray& a, int i)
{
    return quint16((quint8(a.at(i)) << 8) | quint8(a.at(i + 1)));
}

void appendBe16(QByteArray& a, quint16 v)
{
    a.append(char(v >> 8));
    a.append(char(v & 0xFF));
}

// A text of the board: UTF-8, ending early at a zero byte.
QString boardText(const QByteArray& bytes)
{
    const int nul = bytes.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
}

// Four texts, each a length byte and that many bytes, bounded by the data.
QStringList readTexts(const QByteArray& data, int count)
{
    QStringList texts;
    int pos = 0;
    for (int i = 0; i < count; ++i) {
        int len = pos < data.size() ? quint8(data.at(pos)) : 0;
        if (pos < data.size())
            ++pos;
        const int avail = qMax(0, data.size() - pos);
        const int take = qMin(len, avail);
        texts << boardText(data.mid(pos, take));
        // Moves on by the claimed length, not by what was there, so after an overrun the remaining
        // texts are empty. Bytes 05 41 42 give "AB" and then only empty texts; the list still has
        // count entries, so callers may index it.
        pos += len;
    }
    return texts;
}

QString hexWord(quint16 v)
{
    return QString::number(v, 16).rightJustified(4, QLatin1Char('0'));
}

} // namespace

ElecFrame::ElecFrame(QObject* parent)
    : QObject(parent)
    , m_paramBlock(kMcuParamBlockSize, '\0')
    , m_thParamBlock(kMcuThParamBlockSize, '\0')
{
    // Lets SampleRawData travel as an argument of a queued signal.
    qRegisterMetaType<SampleRawData>("SampleRawData");
}

ElecFrame::~ElecFrame() = default;

QByteArray ElecFrame::pack(ElecCommand cmd, const QByteArray& data)
{
    QByteArray frame;
    frame.reserve(6 + data.size() + 4);
    frame.append(char(0x7B));
    frame.append(char(0x02));
    frame.append(2, '\0');
    appendBe16(frame, quint16(cmd));
    frame.append(data);
    // Taken after the data is in, since the length field counts the six header bytes and the data:
    // the seven bytes of a log-in give 13, written as 00 0D. The four extra bytes reserved above
    // are not filled or counted here.
    const int len = frame.size();
    frame[2] = char((len >> 8) & 0xFF);
    frame[3] = char(len & 0xFF);
    return frame;
}

void ElecFrame::send(ElecCommand cmd, const QByteArray& data, bool retry)
{
    emit sendDataSig(pack(cmd, data), retry);
}

// ---------------------------------------------------------------- builders

QByteArray ElecFrame::buildLoginData()
{
    // The clock is read once, so date and time cannot fall on different sides of midnight. The
    // year goes out as one byte counted from 2000: 2024 is sent as 24.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    QByteArray data;
    data.append(char(0xFF));
    data.append(char((d.year() - 2000) & 0xFF));
    data.append(char(d.month()));
    data.append(char(d.day()));
    data.append(char(t.hour()));
    data.append(char(t.minute()));
    data.append(char(t.second()));
    return data;
}

bool ElecFrame::loginCmd()
{
    // Sent only after the link's own power cycle (start-up, recovery,
    // firmware update): the board owes nothing from before.
    forgetOwedParams();
    // Cleared before the send, not after: a quick answer could otherwise set the flag first and be
    // wiped, and the wait would run to its end.
    m_replyFlag = false;
    send(ELEC_LOGIN, buildLoginData(), true);
    return BoardTiming::waitUntilFlag(m_replyFlag, 3000);
}

bool ElecFrame::verionCmd()
{
    m_replyFlag = false;
    send(ELEC_VERSION, QByteArray(1, char(0xFF)), true);
    // handleVersion() stores the text before markReply() sets the flag, so after true mcuVersion()
    // already gives the new version.
    return BoardTiming::waitUntilFlag(m_replyFlag, 2000);
}

bool ElecFrame::elecHWSelfCheckCmd(int mode)
{
    QByteArray data(1, char(0xFF));
    data.append(char(mode & 0xFF));
    m_replyFlag = false;
    send(ELEC_HW_SELFCHECK, data, true);
    // True only says that the frame was handed on. The answer shows later in m_replyFlag, as with
    // the other commands here that do not wait.
    return true;
}

bool ElecFrame::checkCardStateCmd()
{
    LOG_INFO("elec", QStringLiteral("ElecFrame::checkCardStateCmd "));
    m_replyFlag = false;
    send(ELEC_CARD_STATE, QByteArray(1, char(0xFF)), true);
    // On true the card status from the answer is already stored, because parseFrame() calls
    // takeCardStatus() before markReply().
    return BoardTiming::waitUntilFlag(m_replyFlag, 2000);
}

bool ElecFrame::elecCheckCardCmd()
{
    m_replyFlag = false;
    send(ELEC_CHECK_CARD, QByteArray(1, char(0xFF)), true);
    return true;
}

bool ElecFrame::elecHeatStartCmd(quint8 mode, int target)
{
    // Holds the requested mode until a heater report replaces it with the board's own status.
    m_heatState = mode;
    QByteArray data(1, char(0xFF));
    data.append(char(mode));
    data.append(char((target >> 8) & 0xFF));
    data.append(char(target & 0xFF));
    m_replyFlag = false;
    send(ELEC_HEAT_START, data, true);
    return true;
}

bool ElecFrame::elecTestStartCmd(int channel)
{
    // Starts the count afresh, so the number elecTestStopCmd() logs belongs to this run.
    lostFrameCount = 0;
    LOG_INFO("elec", QStringLiteral("elecTestStartCmd"));
    QByteArray data(1, char(0xFF));
    data.append(char(channel & 0xFF));
    m_replyFlag = false;
    send(ELEC_TEST_START, data, true);
    return true;
}

bool ElecFrame::elecTestStopCmd(int channel)
{
    LOG_INFO("elec", QStringLiteral("elecTestStopCmd:%1").arg(channel));
    LOG_INFO("elec", QStringLiteral("lostFrameCount:%1").arg(lostFrameCount.load()));
    QByteArray data(1, char(0xFF));
    data.append(char(channel & 0xFF));
    m_replyFlag = false;
    send(ELEC_TEST_STOP, data, true);
    return true;
}

bool ElecFrame::elecSampleStopCmd()
{
    LOG_INFO("elec", QStringLiteral("elecSampleStopCmd"));
    m_replyFlag = false;
    send(ELEC_SAMPLE_STOP, QByteArray(1, char(0xFF)), true);
    return true;
}

bool ElecFrame::getSampleDataCmd()
{
    m_replyFlag = false;
    send(ELEC_GET_SAMPLE, QByteArray(1, char(0xFF)), true);
    return true;
}

bool ElecFrame::simulationTestStateCmd(quint8 state)
{
    QByteArray data(1, char(0xFF));
    data.append(char(state));
    send(ELEC_SIM_STATE, data, true);
    return true;
}

bool ElecFrame::simulationTestDataCmd(DownSampleData sample)
{
    QByteArray data(1, char(0xFF));
    for (quint16 v : sample.pressure)
        appendBe16(data, v);
    for (quint16 v : sample.values)
        appendBe16(data, v);
    // Sent without retry, unlike the state command above.
    send(ELEC_SIM_DATA, data, false);
    return true;
}

void ElecFrame::stopMcuTest()
{
    elecSampleStopCmd();
    // Neither stop command waits for its answer, so this pause is what keeps the two frames apart.
    BoardTiming::sleep(200);
    elecTestStopCmd(255);
}

// ---------------------------------------------------------------- parser

void ElecFrame::answer(quint16 cmd, int result)
{
    // The result is 0 for a good frame, so the board gets 0x00 for good and 0x01 for bad.
    emit sendDataSig(pack(ElecCommand(cmd), QByteArray(1, char(result ? 0x01 : 0x00))), false);
}

void ElecFrame::markReply(quint8 status)
{
    // Only an answer (0x00) ends a command's wait; a report (0xFF) leaves the flag as it is.
    if (status == 0x00)
        m_replyFlag = true;
}

void ElecFrame::parseFrame(QByteArray frame, Ack& ack)
{
    quint16 cmd = 0;
    quint8 status = 0x00;
    QByteArray baData;
    int result = 1;
    // Eleven bytes is the least a frame can have: six of header, one of status, four of checksum.
    // A shorter one keeps command 0 and result 1, and is dropped below unless the awaited command
    // is 0 too.
    if (frame.size() >= 11) {
        cmd = be16(frame, 4);
        status = quint8(frame.at(6));
        // What lies between status and checksum: a 13-byte frame carries two data bytes, an
        // 11-byte one none.
        baData = frame.mid(7, frame.size() - 11);
        const int n = frame.size();
        const quint32 received = (quint32(quint8(frame.at(n - 4))) << 24) | (quint32(quint8(frame.at(n - 3))) << 16)
            | (quint32(quint8(frame.at(n - 2))) << 8) | quint32(quint8(frame.at(n - 1)));
        const quint32 computed = SerialPortObj::crc32Bytes(frame.constData(), n - 4);
        // Zero means good. A matching checksum is not enough: with a status other than 0x00 or
        // 0xFF the result is 1, so the handlers below that test it skip the frame.
        result = (received == computed && (status == 0x00 || status == 0xFF)) ? 0 : 1;
    }

    // Exempt from the comparison with m_curCmd, since the board may ask for a log-in while another
    // command is awaited.
    if (cmd == ELEC_LOGIN) {
        ack.state = result;
    } else if (status == 0x00) {
        if (cmd != m_curCmd.load()) {
            LOG_INFO("elec", QStringLiteral("elec cur cmd:0x%1;cmd:0x%2").arg(hexWord(m_curCmd), hexWord(cmd)));
            // Dropped, but the answer the board owed: a later request's
            // answer is the block after it.
            if (cmd == ELEC_GET_PARAM && result == 0 && baData.size() > 2)
                settleParamAnswer(baData.mid(2));
            return;
        }
        ack.state = result;
    } else if (status != 0xFF && cmd == m_curCmd.load()) {
        // A refusal of the awaited command keeps the sender waiting, so it
        // writes the frame again. A report (0xFF) never acknowledges the
        // awaited command: it is no answer to it.
        ack.state = result;
    }

    // Answers to the awaited command and reports both arrive here. Where a report has to be
    // acknowledged, answer() goes out before the result is tested, so the board also hears of a
    // damaged frame.
    switch (cmd) {
    case ELEC_LOGIN:
        handleLogin(baData, result, status);
        break;
    case ELEC_VERSION:
        if (result == 0) {
            handleVersion(baData);
            markReply(status);
        }
        break;
    case ELEC_HW_SELFCHECK:
    case ELEC_CHECK_CARD:
    case ELEC_HEAT_START:
    case ELEC_TEST_START:
    case ELEC_TEST_STOP:
    case ELEC_SAMPLE_STOP:
    case ELEC_SET_PARAM:
    case ELEC_UPDATE_START:
        if (result == 0)
            markReply(status);
        break;
    case ELEC_CARD_STATUS:
        answer(cmd, result);
        if (result == 0) {
            // Stored before the signals, so a directly connected slot already finds the new
            // cardStatus.
            takeCardStatus(baData);
            const int card = baData.isEmpty() ? 0 : quint8(baData.at(0));
            if (card != 0)
                emit sigInsertCard();
            else
                // Started in this object's own thread: a timer started here
                // and moved there loses Qt's note of its timers if it ends
                // before that thread's loop has taken it over.
                QMetaObject::invokeMethod(
                    this, [this] { QTimer::singleShot(100, Qt::PreciseTimer, this, [this] { emit sigPullCard(); }); },
                    Qt::QueuedConnection);
            markReply(status);
        }
        break;
    case ELEC_CARD_STATE:
        // The reply to checkCardStateCmd(): it updates the status but emits no insert or pull
        // signal.
        if (result == 0) {
            takeCardStatus(baData);
            markReply(status);
        }
        break;
    case ELEC_HEAT_REPORT:
        answer(cmd, result);
        if (result == 0) {
            handleHeater(baData);
            markReply(status);
        }
        break;
    case ELEC_SAMPLE_REPORT:
    case ELEC_GET_SAMPLE:
        if (result != 0) {
            // Neither a damaged nor a short sample sets the reply flag, so neither counts as an
            // answer to getSampleDataCmd().
            LOG_INFO("elec", QStringLiteral("Rec NCK"));
        } else if (baData.size() >= kSamplePayloadSize) {
            parseSampleData(baData);
            markReply(status);
        } else {
            LOG_INFO("elec", QStringLiteral("sample data too short:%1, dropped").arg(baData.size()));
        }
        break;
    case ELEC_GET_PARAM:
    case ELEC_GET_TH_PARAM:
        // The wait ends only when handleBlock() accepts the block.
        if (result == 0 && handleBlock(cmd, baData, status))
            markReply(status);
        break;
    case ELEC_UPDATE_READY:
        answer(cmd, result);
        if (result == 0) {
            // A ready report starts the transfer from the beginning, so the index is reset before
            // chunk 0 is sent.
            m_lastFrameIndex = 0;
            elecUpdateTranCmd(0);
            markReply(status);
        }
        break;
    case ELEC_UPDATE_TRAN:
        if (result == 0) {
            handleChunkReply(baData);
            markReply(status);
        }
        break;
    case ELEC_UPDATE_END:
        answer(cmd, result);
        if (result == 0)
            markReply(status);
        break;
    case ELEC_TEXT_LINE:
        if (!baData.isEmpty()) {
            handleTextLine(baData);
            markReply(status);
        }
        break;
    default:
        // An answer to a command without a case above still ends the wait.
        if (status == 0x00)
            m_replyFlag = true;
        break;
    }
}

void ElecFrame::handleLogin(const QByteArray& baData, int result, quint8 status)
{
    if (result != 0)
        return;
    // The first data byte tells two messages apart: nonzero is the board asking for a log-in, zero
    // or no data is its answer to one.
    if (!baData.isEmpty() && baData.at(0) != 0) {
        // A log-in the board asks for says nothing of a restart: a block it
        // owes may still come, and what it has in use is what it had. Only
        // the link's own power cycle and log-in begin a new epoch. It is
        // counted: a production run it falls into cannot vouch for its values.
        ++m_logInRequests;
        LOG_INFO("elec", QStringLiteral("the board asks for a log-in"));
        // The interrupted command is kept here and sent once more when the log-in has been
        // answered.
        m_lastCmd = m_curCmdData;
        m_replyFlag = false;
        send(ELEC_LOGIN, buildLoginData(), true);
    } else {
        if (!m_lastCmd.isEmpty()) {
            emit sendDataSig(m_lastCmd, false);
            // Emptied after the resend, so a later log-in answer does not send the same command
            // again.
            m_lastCmd.clear();
        }
        // Catches up with the requests counted so far: after two requests one answer brings it to
        // 2. The two counters differ while a request is still unanswered.
        m_requestsLoggedIn = m_logInRequests.load();
    }
    markReply(status);
}

void ElecFrame::handleVersion(const QByteArray& baData)
{
    // The order on the wire is serial number, hardware, MCU version, PW. readTexts() gives four
    // entries even for empty data, so the indexes below exist.
    const QStringList t = readTexts(baData, 4);
    LOG_INFO("elec", QStringLiteral("elecHW:") + t.at(1));
    LOG_INFO("elec", QStringLiteral("elecPW:") + t.at(3));
    LOG_INFO("elec", QStringLiteral("m_mcuVersion:") + t.at(2));
    LOG_INFO("elec", QStringLiteral("elecSN:") + t.at(0));
    QMutexLocker lock(&m_versionMutex);
    m_mcuVersion = t.at(2);
}

QString ElecFrame::mcuVersion() const
{
    QMutexLocker lock(&m_versionMutex);
    return m_mcuVersion;
}

void ElecFrame::takeCardStatus(const QByteArray& baData)
{
    // No data counts as 0, the value parseFrame() takes for a pulled card.
    const int card = baData.isEmpty() ? 0 : quint8(baData.at(0));
    LOG_INFO("elec", QStringLiteral("Card status:%1;").arg(card));
    TestVarSingleton::getInstance()->cardStatus = card;
}

void ElecFrame::handleHeater(const QByteArray& baData)
{
    const int status = baData.isEmpty() ? 0 : quint8(baData.at(0));
    const int hi = baData.size() > 1 ? quint8(baData.at(1)) : 0;
    const int lo = baData.size() > 2 ? quint8(baData.at(2)) : 0;
    // The report carries hundredths in two bytes: 0x0E and 0xA6 are 14 * 256 + 166 = 3750, shown
    // as 37.50. Missing bytes count as zero.
    const float temp = float(hi * 256 + lo) / 100.0f;
    LOG_INFO("elec", QStringLiteral("Heater status:%1;temp:%2").arg(status).arg(double(temp)));
    if (status == 2) {
        LOG_INFO("elec", QStringLiteral("Stop upload temp"));
        elecHeatStartCmd(2, 3750);
    }
    // Set after the command above, which writes m_heatState too, so the reported status is what
    // stays.
    m_heatState = status;
    WidgetParam param;
    param.status = QString::number(status);
    param.temp = QString::number(double(temp), 'f', 2);
    CallFuntion(SampleHeatWidget, param);
    CallFuntion(QCHeatWidget, param);
    CallFuntion(HeatTestOP, param);
}

void ElecFrame::handleTextLine(const QByteArray& baData)
{
    const int len = quint8(baData.at(0));
    // mid() stops at the end of the data, so a length byte that claims too much only gives a
    // shorter text.
    LOG_INFO("mcu", boardText(baData.mid(1, len)));
}

void ElecFrame::AddWidgetOPCallback(WidgetOPType op, std::function<void(WidgetParam)> fn)
{
    // Operations 1 to 3 use slots 0 to 2; others are ignored. A later call replaces the callback,
    // and an empty function unregisters it.
    if (op >= 1 && op <= 3) {
        QMutexLocker lock(&m_opMutex);
        m_opCallbacks[op - 1] = std::move(fn);
    }
}

void ElecFrame::CallFuntion(WidgetOPType op, WidgetParam param)
{
    QMutexLocker lock(&m_opMutex);
    if (op < 1 || op > 3 || !m_opCallbacks[op - 1]) {
        LOG_INFO("elec", QStringLiteral("%1 callback not registered").arg(int(op)));
        return;
    }
    // Runs with m_opMutex held, so another thread that replaces a callback waits until the running
    // one has returned.
    m_opCallbacks[op - 1](param);
}

// ---------------------------------------------------------------- samples

double ElecFrame::adValueToPresure(quint16 count)
{
    // Maps 10 to 90 percent of 16384 linearly onto -6894.76 to 6894.76. The middle, 8192, gives
    // 0.4 * 13789.52 / 0.8 - 6894.76 = 0.
    return (double(count) / 16384.0 - 0.1) * 13789.52 / 0.8 - 6894.76;
}

double ElecFrame::adValueToVot(quint16 pwm, quint16 first, quint16 second)
{
    // A pwm of 1000 to 1700 becomes 0 to 100 and is compared with first minus second; the distance
    // is returned without sign. For 1350, 60 and 20 that is |50 - 40| = 10.
    return std::fabs((double(int(pwm)) - 1000.0) * 100.0 / 700.0 - double(int(first) - int(second)));
}

SampleRawData ElecFrame::decodeSample(const QByteArray& d)
{
    // The offsets are fixed and reach byte 68, so d must hold at least 69 bytes; nothing here
    // checks it.
    SampleRawData r;
    r.status = quint8(d.at(0));
    const int index = be16(d, 1);
    for (int i = 0; i < 5; ++i)
        r.pressureList.append(qMakePair(index, adValueToPresure(be16(d, 3 + 2 * i))));
    for (int i = 0; i < 5; ++i)
        r.pwmList.append(be16(d, 13 + 2 * i));
    for (int i = 0; i < 11; ++i)
        r.ledList.append(be16(d, 23 + 2 * i));
    for (int i = 0; i < 5; ++i)
        r.statusList.append(quint8(d.at(45 + i)));
    r.heatTemp = be16(d, 50) / 100.0;
    // Needs pwmList filled above. Each pump has two bytes of its own from 52 on: pump 0 uses 52
    // and 53, pump 4 uses 60 and 61.
    for (int i = 0; i < 5; ++i)
        r.pumpVolList.append(adValueToVot(quint16(r.pwmList.at(i)), quint8(d.at(52 + 2 * i)), quint8(d.at(53 + 2 * i))));
    r.envTemp = quint8(d.at(62));
    r.airPressure = int((quint32(quint8(d.at(63))) << 24) | (quint32(quint8(d.at(64))) << 16)
                        | (quint32(quint8(d.at(65))) << 8) | quint32(quint8(d.at(66))));
    r.ds18b20Temp = be16(d, 67) / 100.0;
    return r;
}

void ElecFrame::parseSampleData(const QByteArray& baData)
{
    if (baData.size() < kSamplePayloadSize)
        return;
    SampleRawData r = decodeSample(baData);
    const int index = be16(baData, 1);
    if (r.status == 5) {
        // A gap adds one however many frames are missing: index 7 after 4 counts once, just as 6
        // after 4 does.
        if (index != m_lastTimeStamp + 1)
            ++lostFrameCount;
        m_lastTimeStamp = index;
    } else {
        m_lastTimeStamp = 10000;
    }
    setDataToQueue(std::move(r));
}

namespace {
// Shared by all ElecFrame objects; atomic, so it can be changed while frames arrive.
std::atomic<int> g_sampleLimit{kMaxSampleRecords};
} // namespace

void ElecFrame::setSampleLimit(int records)
{
    g_sampleLimit = records > 0 ? records : kMaxSampleRecords;
}

int ElecFrame::sampleLimit()
{
    return g_sampleLimit;
}

void ElecFrame::setDataToQueue(SampleRawData record)
{
    // Read once, so the test, the log line and both loops below work with the same number.
    const int limit = sampleLimit();
    QMutexLocker lock(&m_dataMutex);
    // Only a clear before a run empties the lists: a board that goes on
    // reporting after a lost stop would fill memory. Past the limit the
    // oldest go, so a consumer still gets the newest frames.
    const bool full = m_allChRawList.size() >= limit || m_dataQueue.size() >= limit;
    if (full && !m_samplesDropped) {
        m_samplesDropped = true;
        LOG_INFO("elec", QStringLiteral("sample list full (%1 frames): oldest frames dropped until the next clear")
                             .arg(limit));
    }
    // A loop, because the limit may have been lowered: five records under a limit of 3 shrink to
    // two, and the append makes three. The lists are trimmed apart, as a consumer shortens only
    // the queue.
    while (m_dataQueue.size() >= limit)
        m_dataQueue.removeFirst();
    while (m_allChRawList.size() >= limit)
        m_allChRawList.removeFirst();
    m_dataQueue.append(record);
    m_allChRawList.append(std::move(record));
}

bool ElecFrame::getDataFromQueue(SampleRawData& out)
{
    QMutexLocker lock(&m_dataMutex);
    if (m_dataQueue.isEmpty())
        return false;
    // Takes the oldest record; its copy in m_allChRawList stays. When the queue is empty, out is
    // left untouched.
    out = m_dataQueue.takeFirst();
    return true;
}

void ElecFrame::clearDataQueue()
{
    LOG_INFO("elec", QStringLiteral("clearDataQueue"));
    QMutexLocker lock(&m_dataMutex);
    m_dataQueue.clear();
    m_allChRawList.clear();
    // Lets the next overflow be logged again.
    m_samplesDropped = false;
}

QList<SampleRawData> ElecFrame::getAllChRawList()
{
    QMutexLocker lock(&m_dataMutex);
    // Returned by value under the lock, so the caller can go through the list while new frames
    // come in.
    return m_allChRawList;
}
