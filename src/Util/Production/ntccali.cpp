/*
 * Calibrates or checks the board's temperature reading against a fixture on a serial port.
 * startNtcCali runs the whole sequence: open the port and ask the fixture's status, heat, wait for
 * the temperature to settle, then either calibrate or checkTempDif. Both compare board frames with
 * fixture replies taken in pairs; calibrate also writes the correction and stores it after a
 * passed check. The steps share the serial port and m_mode, which must be set before a step that
 * can report a pulled card. An empty text means that a step succeeded.
 */
#include "Util/Production/ntccali.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "ElecBox/serialportobj.h"
#include "Util/Production/productionboard.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSerialPort>

#include <algorithm>
#include <cmath>

namespace {

// Second byte of the commands sent, and also required as the second byte of a reply.
constexpr quint8 kBoardByte = 0x02;
constexpr int kMaxReplyLength = 64;   // the fixture's replies are a dozen bytes
constexpr int kCaliWindow = 10;
constexpr int kCaliCycles = 600;
constexpr int kCheckPairs = 11;
constexpr double kMaxSpread = 0.41;
constexpr int kHeatPolls = 1800;
constexpr int kSettleSeconds = 100;

QString num(float v)
{
    return QString::number(double(v));
}

void setNtcParam(bool save, int value)
{
    ProductionBoard::frame()->setElecParamCmd(save, {qMakePair(McuParam_ntcCaliValue, value)});
}

// Difference x 10 truncated toward zero, taken at the thousandths the mean
// of hundredths can carry: float noise (0.3 as 0.2999992) must not cost a
// tenth.
int caliParam(float dif)
{
    // 0.2999992 becomes 300 thousandths and then 3, where direct truncation would give 2. Negative
    // values go toward zero as well: -0.27 becomes -270 and then -2.
    const long thousandths = std::lround(double(dif) * 1000.0);
    return int(thousandths / 100);
}

} // namespace

bool tempSort(const float& a, const float& b)
{
    return a < b;
}

NtcCali* NtcCali::getInstance()
{
    static NtcCali instance;
    return &instance;
}

// The length field, 0x0007, counts the bytes ahead of the checksum; with its four bytes the frame
// is eleven long. The command goes high byte first.
QByteArray NtcCali::commandFrame(quint16 cmd)
{
    QByteArray frame;
    frame.append(char(0x7B));
    frame.append(char(kBoardByte));
    frame.append(char(0x00));
    frame.append(char(0x07));
    frame.append(char((cmd >> 8) & 0xFF));
    frame.append(char(cmd & 0xFF));
    frame.append(char(0xFF));
    SerialPortObj::appendCrc32(frame);
    return frame;
}

// Examines the first possible frame in the bytes. consumed tells the caller how many leading bytes
// to drop before calling again, which also applies when no complete frame is there yet.
NtcCali::ToolReply NtcCali::parseToolReply(const QByteArray& bytes, quint16 cmd)
{
    ToolReply r;
    const int size = bytes.size();
    int at = -1;
    for (int i = 0; i + 1 < size; ++i) {
        if (quint8(bytes.at(i)) == 0x7B && quint8(bytes.at(i + 1)) == kBoardByte) {
            at = i;
            break;
        }
    }
    if (at < 0) {
        // A last 7B may be the start of a frame still coming.
        r.consumed = (size > 0 && quint8(bytes.at(size - 1)) == 0x7B) ? size - 1 : size;
        return r;
    }
    // Drops the noise in front but keeps the started frame, so that its remaining bytes can be
    // joined to it on a later call.
    r.consumed = at;
    if (size - at < 4)
        return r;
    const int length = (quint8(bytes.at(at + 2)) << 8) | quint8(bytes.at(at + 3));
    // The value begins at byte 7: a status takes that one byte and needs a length of 8, a
    // temperature takes two and needs 9.
    const int need = cmd == ToolStatus ? 8 : 9;
    // The upper limit keeps a damaged length from holding up the reader for bytes that will not
    // come. Just the two start bytes are skipped, so a good frame that follows closely can still
    // be found.
    if (length < need || length > kMaxReplyLength) {
        r.state = ToolReply::Refused;
        r.consumed = at + 2;
        return r;
    }
    if (size - at < length + 4)
        return r;
    r.consumed = at + length + 4;
    // The length excludes the checksum, hence the four extra bytes; the checksum is read high byte
    // first.
    const QByteArray frame = bytes.mid(at, length + 4);
    const quint32 crc = (quint32(quint8(frame.at(length))) << 24) | (quint32(quint8(frame.at(length + 1))) << 16)
        | (quint32(quint8(frame.at(length + 2))) << 8) | quint32(quint8(frame.at(length + 3)));
    const quint16 command = quint16((quint8(frame.at(4)) << 8) | quint8(frame.at(5)));
    // A frame with a valid checksum but another command is a reply to some other request and is
    // refused too. The whole frame has been counted as consumed by then.
    if (crc != SerialPortObj::crc32Bytes(frame.constData(), length) || command != cmd) {
        r.state = ToolReply::Refused;
        return r;
    }
    r.state = ToolReply::Accepted;
    // The two temperature bytes are joined high byte first: 01 and 77 hex give 375, which
    // getToolTemp reads as 37.5 degrees.
    r.value = cmd == ToolStatus ? quint8(frame.at(7)) : (quint8(frame.at(7)) << 8) | quint8(frame.at(8));
    return r;
}

bool NtcCali::plausibleToolTemp(float degC)
{
    return degC >= kToolMinTemp && degC <= kToolMaxTemp;
}

bool NtcCali::seriaPortInit()
{
    // A QSerialPort belongs to the thread that creates it. startNtcCali deletes it at the end, so
    // that the next run can create one in its own pool thread.
    if (!serialPort)
        serialPort = new QSerialPort();
    if (serialPort->isOpen())
        return true;
    const QString name = AppPaths::sysPath(QStringLiteral("/dev/ttyXRUSB1"));
    serialPort->setPortName(name);
    if (!serialPort->open(QIODevice::ReadWrite)) {
        LOG_INFO("main", QStringLiteral("Can not open ") + name);
        return false;
    }
    serialPort->setBaudRate(QSerialPort::Baud115200, QSerialPort::AllDirections);
    serialPort->setParity(QSerialPort::NoParity);
    serialPort->setDataBits(QSerialPort::Data8);
    serialPort->setStopBits(QSerialPort::OneStop);
    serialPort->setFlowControl(QSerialPort::NoFlowControl);
    return true;
}

void NtcCali::seriaPortUnInit()
{
    if (!serialPort)
        return;
    if (serialPort->isOpen())
        serialPort->close();
    delete serialPort;
    // The null pointer makes a second call return at once and lets seriaPortInit create a new
    // port.
    serialPort = nullptr;
}

void NtcCali::sendCmd(int cmd)
{
    QByteArray frame = commandFrame(quint16(cmd));
    // commandFrame already ends with a checksum and sendToTool appends one itself; without the cut
    // the frame would carry two.
    frame.chop(4);
    sendToTool(frame);
}

void NtcCali::sendToTool(QByteArray frame)
{
    if (!serialPort || !serialPort->isOpen())
        return;
    SerialPortObj::appendCrc32(frame);
    serialPort->write(frame);
    serialPort->flush();
}

// Sends one request and collects bytes until a matching reply or the time limit. value is written
// on an accepted reply alone, so callers must look at the return value first.
bool NtcCali::requestTool(quint16 cmd, int& value)
{
    if (!serialPort || !serialPort->isOpen())
        return false;
    // Bytes of an earlier, late reply must not answer this request: those
    // the port took in and those still waiting in the system's buffer.
    serialPort->clear(QSerialPort::Input);
    serialPort->readAll();
    sendCmd(cmd);
    QByteArray rec;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // The port takes in the fixture's bytes during the wait.
        Config::msSleep(10);
        rec += serialPort->readAll();
        // One read may bring a refused frame with the right one behind it, so parsing goes on
        // until the remaining bytes hold no complete frame.
        for (;;) {
            const ToolReply r = parseToolReply(rec, cmd);
            if (r.state == ToolReply::Accepted) {
                value = r.value;
                return true;
            }
            if (r.state == ToolReply::Refused)
                LOG_INFO("main", QStringLiteral("NtcCali: fixture reply refused: %1")
                            .arg(QString::fromLatin1(rec.left(r.consumed).toHex(' '))));
            rec.remove(0, r.consumed);
            if (r.state == ToolReply::Incomplete)
                break;
        }
        // The limit is tested after parsing, so bytes that arrived during the last wait still
        // count.
        if (clock.elapsed() >= kToolReplyMs)
            return false;
    }
}

// Asks at most twice and returns true on status 1. answered stays true once either attempt got a
// reply, which lets initTempTool tell a fixture that is not ready from a silent one.
bool NtcCali::checkToolStatus(bool* answered)
{
    if (answered)
        *answered = false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        QElapsedTimer clock;
        clock.start();
        int status = 0;
        if (!requestTool(ToolStatus, status))
            continue;
        if (answered)
            *answered = true;
        if (status == 1)
            return true;
        // Not ready yet: give it the rest of its half second.
        const qint64 left = kToolReplyMs - clock.elapsed();
        if (left > 0)
            Config::msSleep(unsigned(left));
    }
    return false;
}

// A missing reply and an implausible value each use up one of the two attempts. degC keeps its old
// value when both fail.
bool NtcCali::getToolTemp(float& degC)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        int tenths = 0;
        if (!requestTool(ToolTemperature, tenths))
            continue;
        const float t = float(tenths) / 10.0f;
        if (plausibleToolTemp(t)) {
            degC = t;
            return true;
        }
        LOG_INFO("main", QStringLiteral("NtcCali: fixture temperature %1 refused").arg(num(t)));
    }
    return false;
}

QString NtcCali::initTempTool()
{
    if (!seriaPortInit()) {
        LOG_INFO("main", QStringLiteral("seriaPortInit false"));
        return QCoreApplication::translate("QObject", "打开工装串口失败");
    }
    bool answered = false;
    if (!checkToolStatus(&answered)) {
        LOG_INFO("main", QStringLiteral("checkToolStatus false"));
        // A fixture that says it is not ready differs from one that says nothing.
        return answered ? QCoreApplication::translate("QObject", "工装状态错误") : ProductionBoard::timeoutText();
    }
    return QString();
}

QString NtcCali::startTempTool()
{
    LOG_INFO("main", QStringLiteral("NtcCali::startTempTool"));
    return initTempTool();
}

bool NtcCali::getDevRawData(SampleRawData& frame)
{
    return ProductionBoard::freshFrame(frame, ProductionBoard::kParamReplyMs);
}

// Follows the mode of the run, as heating and settling are the same for calibration and check.
QString NtcCali::cardPulledText() const
{
    return m_mode == 0 ? QString::fromUtf8("NTC校准失败,中途拔卡") : QString::fromUtf8("NTC检测失败,中途拔卡");
}

QString NtcCali::waitHeat()
{
    LOG_INFO("main", QStringLiteral("waitHeat"));
    ElecFrame* elec = ProductionBoard::frame();
    elec->elecHeatStartCmd(1, 3750);
    ProductionBoard::pause(1000);
    // Waits up to 180 s, in polls of 100 ms. A heater at its target wins over a card pulled at the
    // same poll.
    for (int i = 0; i < kHeatPolls; ++i) {
        if (elec->m_heatState == 2)
            return QString();
        if (ProductionBoard::cardOut())
            return cardPulledText();
        ProductionBoard::pause(100);
    }
    return QString::fromUtf8("加热超时");
}

QString NtcCali::settle()
{
    // The 100 s are split into one-second pauses so that a pulled card ends the wait early.
    for (int i = 0; i < kSettleSeconds; ++i) {
        if (ProductionBoard::cardOut())
            return cardPulledText();
        ProductionBoard::pause(1000);
    }
    return QString();
}

// Takes a copy because sorting reorders the list: getTempDif needs its own lists in order of
// arrival to drop the oldest pair.
float NtcCali::spread(QList<float> values)
{
    if (values.isEmpty())
        return 0.0f;
    std::sort(values.begin(), values.end(), tempSort);
    return values.last() - values.first();
}

float NtcCali::mean(const QList<float>& values)
{
    float sum = 0.0f;
    for (float v : values)
        sum += v;
    return values.isEmpty() ? 0.0f : sum / float(values.size());
}

// Slides a window of ten reading pairs along until both sides are steady and their means agree
// within the limits. dif is written on success alone, and the run file is saved on every way out
// of the loop.
bool NtcCali::getTempDif(float& dif, QString* failure)
{
    LOG_INFO("main", QStringLiteral("getTempDif"));
    ProductionBoard::frame()->clearDataQueue();
    QList<float> dev, tool;
    bool ok = false;
    // This text stands when the cycles run out, the card is pulled or the board asks for a log-in;
    // a missing reading replaces it.
    QString why = QCoreApplication::translate("QObject", "校准超时");
    for (int cycle = 1; cycle <= kCaliCycles; ++cycle) {
        SampleRawData f;
        float toolTemp = 0.0f;
        // The fixture is asked right after the board's frame, so the two values of a pair lie
        // close in time. One missing value ends the measurement, since getToolTemp has already
        // tried twice.
        if (!getDevRawData(f) || !getToolTemp(toolTemp)) {
            why = ProductionBoard::timeoutText();
            break;
        }
        const float devTemp = float(f.heatTemp);
        LOG_INFO("main", QStringLiteral("devTemp:%1").arg(num(devTemp)));
        LOG_INFO("main", QStringLiteral("toolTemp:%1").arg(num(toolTemp)));
        dev << devTemp;
        tool << toolTemp;
        if (dev.size() >= kCaliWindow) {
            const float devMax = spread(dev);
            const float toolMax = spread(tool);
            LOG_INFO("main", QStringLiteral("devMaxDif:%1").arg(num(devMax)));
            LOG_INFO("main", QStringLiteral("toolMaxDif:%1").arg(num(toolMax)));
            if (double(devMax) <= kMaxSpread && double(toolMax) <= kMaxSpread) {
                const float devAvg = mean(dev);
                const float toolAvg = mean(tool);
                LOG_INFO("main", QStringLiteral("devTempAvg:%1").arg(num(devAvg)));
                LOG_INFO("main", QStringLiteral("toolTempAvg:%1").arg(num(toolAvg)));
                const float d = devAvg - toolAvg;
                // Board 37.8 against fixture 37.5 gives 0.3 and is accepted. A steady window
                // outside these limits is no failure yet: the loop goes on, as the temperature may
                // still drift into range.
                if (devAvg >= 36.5f && devAvg <= 39.5f && d >= -1.5f && d <= 1.5f) {
                    dif = d;
                    ok = true;
                    break;
                }
            }
            // Both lists lose their oldest entry together, which keeps the pairs matched and
            // leaves nine for the next reading to complete.
            dev.removeFirst();
            tool.removeFirst();
        }
        if (ProductionBoard::cardOut()) {
            LOG_INFO("main", QStringLiteral("Ntc cali card out"));
            break;
        }
        // A board that asked for a log-in may have restarted: the run ends.
        if (ProductionBoard::boardAskedDuringRun())
            break;
        ProductionBoard::pause(100);
    }
    LOG_INFO("main", QStringLiteral("tempDif:%1").arg(num(dif)));
    ProductionBoard::saveRunFile(QStringLiteral("NTC_CALI_"), ok);
    if (!ok && failure)
        *failure = why;
    return ok;
}

// Takes eleven pairs once, with no sliding window, so an unsteady set fails at once. value
// receives the board's mean on a pass and is otherwise left alone.
QString NtcCali::checkTempDif(float& value)
{
    LOG_INFO("main", QStringLiteral("checkTempDif"));
    QString result;
    ProductionBoard::frame()->clearDataQueue();
    QList<float> dev, tool;
    while (dev.size() < kCheckPairs) {
        if (!dev.isEmpty())
            ProductionBoard::pause(100);
        SampleRawData f;
        float toolTemp = 0.0f;
        if (!getDevRawData(f) || !getToolTemp(toolTemp)) {
            result = ProductionBoard::timeoutText();
            break;
        }
        const float devTemp = float(f.heatTemp);
        LOG_INFO("main", QStringLiteral("devTemp:%1").arg(num(devTemp)));
        LOG_INFO("main", QStringLiteral("toolTemp:%1").arg(num(toolTemp)));
        dev << devTemp;
        tool << toolTemp;
    }
    if (result.isEmpty()) {
        const float devMax = spread(dev);
        const float toolMax = spread(tool);
        LOG_INFO("main", QStringLiteral("devMaxDif:%1").arg(num(devMax)));
        LOG_INFO("main", QStringLiteral("toolMaxDif:%1").arg(num(toolMax)));
        if (double(devMax) > kMaxSpread || double(toolMax) > kMaxSpread) {
            result = QCoreApplication::translate("QObject", "温度不稳定");
        } else {
            const float devAvg = mean(dev);
            const float toolAvg = mean(tool);
            LOG_INFO("main", QStringLiteral("devTempAvg:%1").arg(num(devAvg)));
            LOG_INFO("main", QStringLiteral("toolTempAvg:%1").arg(num(toolAvg)));
            const float d = devAvg - toolAvg;
            LOG_INFO("main", QStringLiteral("temp dif:%1").arg(num(d)));
            // Tighter than the calibration's limits: a board mean of 37.9 against 37.5 differs by
            // 0.4 and passes, while 38.1 differs by 0.6 and fails.
            if (toolAvg < 36.5f || toolAvg > 38.5f || d < -0.5f || d > 0.5f)
                result = QCoreApplication::translate("QObject", "检测偏差过大");
            else
                value = devAvg;
        }
    }
    LOG_INFO("main", QStringLiteral("targetTemp:%1").arg(num(value)));
    ProductionBoard::saveRunFile(QStringLiteral("NTC_CHK_"), result.isEmpty());
    return result;
}

CaliResult NtcCali::calibrate(float& value)
{
    // The saved correction stays until a new one has passed its check: the
    // measurement runs with 0 in use only, and every road but a known store
    // puts the old one back in use. Without the old one nothing is touched.
    const std::optional<McuParamBlock> block = ProductionBoard::freshParams();
    if (!block)
        return {CaliOutcome::NothingStored, ProductionBoard::timeoutText()};
    const int before = block->ntcCaliValue;
    LOG_INFO("main", QStringLiteral("ntcCaliValue before:%1").arg(before));
    // Made before the first write, so that the old correction is already held when 0 replaces it
    // in use.
    ProductionBoard::InUseRestore inUse({qMakePair(McuParam_ntcCaliValue, before)});
    setNtcParam(false, 0);
    ProductionBoard::pause(1000);
    float dif = 0.0f;
    QString failure;
    if (!getTempDif(dif, &failure)) {
        LOG_INFO("main", QStringLiteral("getTempDif false"));
        return inUse.fail(failure);
    }
    // The caller gets the measured difference itself, not the truncated tenths sent to the board:
    // 0.37 is returned while 3 is written. It is set even if the check below fails.
    value = dif;
    const int param = caliParam(dif);
    // In use but not saved, so that the check judges the board with the new correction before
    // anything is stored.
    setNtcParam(false, param);
    ProductionBoard::pause(10000);
    float checked = 0.0f;
    const QString result = checkTempDif(checked);
    if (!result.isEmpty())
        return inUse.fail(result);
    // Kept only once the board confirms it.
    return inUse.store({qMakePair(McuParam_ntcCaliValue, param)}, {qMakePair(McuParam_ntcCaliValue, before)}, 5000);
}

// Mode 0 calibrates and any other mode checks. The meaning of value follows the mode: the
// difference between board and fixture, or the board's mean temperature.
CaliResult NtcCali::startNtcCali(int mode, float& value)
{
    LOG_INFO("main", QStringLiteral("NtcCali::startNtcCali"));
    m_mode = mode;
    const ProductionBoard::BoardRun run;
    if (!run.startFailure().isEmpty())
        return {CaliOutcome::NothingStored, run.startFailure()};
    // Opening the fixture, heating and settling write no parameter, so a failure in any of them
    // keeps this outcome.
    CaliResult result{CaliOutcome::NothingStored, initTempTool()};
    if (result.text.isEmpty()) {
        result.text = waitHeat();
        if (!result.text.isEmpty())
            LOG_INFO("main", QStringLiteral("waitHeat false"));
    }
    if (result.text.isEmpty())
        result.text = settle();
    if (result.text.isEmpty()) {
        if (mode != 0) {
            result.text = checkTempDif(value);
            if (result.text.isEmpty())
                result.outcome = CaliOutcome::Passed;
        } else {
            result = calibrate(value);
        }
    }
    // Reached after success and after failure of every step above, so the port does not stay open
    // between runs.
    seriaPortUnInit();
    if (mode != 0) {
        // Ending the run can itself return a failure text, so a passed outcome is taken back if
        // the text is no longer empty. A check writes no parameters, hence nothing stored.
        result.text = run.end(result.text);
        if (!result.text.isEmpty())
            result.outcome = CaliOutcome::NothingStored;
        return result;
    }
    // A calibration hands over its outcome together with the text, because its failures differ in
    // what the board has kept.
    return run.end(result);
}
