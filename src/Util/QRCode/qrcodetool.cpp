/*
 * Splits the text of a test card's code into the fields of a TestCardQRcodeInfo. parseQRcode()
 * first cuts off the configuration ids, then either hands a text starting with "20" to
 * parseBloodTypeCode() or reads the ten-character lot and the calibration parameters behind it.
 * The helpers for project, sample type and production date overwrite their argument with the
 * decoded text, so raw characters needed afterwards are cut from the lot again. checkConfigId()
 * works later on the ids the parser stored.
 */
#include "Util/QRCode/qrcodetool.h"

#include "Analyse/BloodType/bloodtypesimulationsupport.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "log/Log.h"

#include <QDate>
#include <QObject>

#include <cmath>

namespace {

// Own copy of the boards' CRC-32: MSB first, no reflection, no final
// inversion, over 32-bit words.
unsigned int crc32(unsigned int* words, int count)
{
    unsigned int crc = 0xFFFFFFFFu;
    for (int i = 0; i < count; ++i) {
        crc ^= words[i];
        // A whole word is folded in at once, so it takes 32 shifts rather than the 8 of a bytewise
        // CRC.
        for (int bit = 0; bit < 32; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : (crc << 1);
    }
    return crc;
}

struct Replacement
{
    // Ten characters, compared with the first ten of the text read.
    const char* lot;
    // The full text including the same lot and the last eight characters, since it goes through
    // the same cutting as a scanned code.
    const char* code;
};

// Cards of these lots were printed with wrong calibration parameters; the
// corrected codes stand in for whatever was read.
const Replacement kReplacements[] = {
    {"1072DB2118", "1072DB211810001010251011901110301011301112251000451010201011281112251000451020250221"},
    {"1071DC1218", "1071DC121810001010251012001110301011151112251000451010201011351112251000451020250312"},
    {"1072DD0118", "1072DD011810001010281011951110281011251112251000451010201011351112251000451020250401"},
    {"1071DE1218", "1071DE121810001010251011851110301011251112251000451010201011351112251000451020250512"},
    {"1072DE1318", "1072DE131810001010261012261110301011401112251000451010201011351112251000451020250513"},
    {"1071DF1818", "1071DF181810001010321011601110341011031112251000451010201011351112251000451020250618"},
};

struct Project
{
    int code;
    const char* itemName;
    // Each parameter takes six characters of the code, so 11 parameters fill 66 characters after
    // the lot.
    int parameters;
};

// Matched by number, so the characters "07" find code 7. Text that is no number reads as 0 and
// therefore finds APTT.
const Project kProjects[] = {
    {0, "APTT", 3},
    {1, "PT", 2},
    {2, "FIB", 4},
    {3, "TT", 2},
    {4, "APTT-PT", 5},
    {5, "APTT-PT-FIB-TT1", 9},
    {6, "APTT-PT-FIB-TT2", 9},
    {7, "APTT-PT-FIB-TT1-TT2", 11},
    {11, "ACT", 3},
    {99, "InstrumentSelfCheck", 0},
};

int digitOrZero(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : 0;
}

// A date from eight ASCII digits "yyyyMMdd"; null for anything else.
QDate dateFromDigits(const QString& s)
{
    if (s.size() != 8)
        return QDate();
    // Checked by hand because toInt() would also accept a sign, as in "+1".
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QDate();
    // Eight digits can still name no real day: "20250230" gives an invalid QDate, which
    // effectiveDate() tests for.
    return QDate(s.leftRef(4).toInt(), s.midRef(4, 2).toInt(), s.midRef(6, 2).toInt());
}

// "yyyyMMdd" with ASCII digits whatever the UI locale.
QString dateDigits(const QDate& d)
{
    return QString::asprintf("%04d%02d%02d", d.year(), d.month(), d.day());
}

} // namespace

// Fills the record step by step, so the order matters: the ids and the line feed go first, because
// the cuts near the end of the code count from its last character.
bool QRCodeTool::parseQRcode(QString code, TestCardQRcodeInfo& info)
{
    LOG_INFO("main", QStringLiteral("parseQRcode:") + code);
    info.init();
    info.rawCodeStr = code;

    const int underscore = code.indexOf(QLatin1Char('_'));
    if (underscore >= 0) {
        const QStringList pieces = code.mid(underscore + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts);
        code = code.left(underscore);
        // A bare id gets the prefix "6000-", so "_12&7000-3" gives "6000-12" and "7000-3".
        // checkConfigId() compares these full forms.
        for (const QString& piece : pieces)
            info.configIdList.append(piece.contains(QLatin1Char('-')) ? piece : QStringLiteral("6000-") + piece);
        info.hasConfigId = !info.configIdList.isEmpty();
        LOG_INFO("main", QStringLiteral("configIdList:") + info.configIdList.join(QLatin1Char(',')));
    }

    const int lineFeed = code.indexOf(QLatin1Char('\n'));
    if (lineFeed >= 0) {
        LOG_INFO("main", QStringLiteral("codeString.contains \n"));
        code = code.left(lineFeed);
    }

    // Tested before the length check and the replacement table, so neither applies to blood-typing
    // codes.
    if (code.startsWith(QLatin1String("20")))
        return parseBloodTypeCode(code, info);
    // Ten characters of lot and eight at the end are the least that the cuts below need.
    if (code.size() < 18) {
        LOG_INFO("main", QStringLiteral("codeString.size() < 18"));
        return false;
    }

    const QString lot = code.left(10);
    // The swap comes before the fields are cut, so lot, parameters and check code come from the
    // corrected text, while rawCodeStr keeps what was read.
    for (const Replacement& r : kReplacements) {
        if (lot == QLatin1String(r.lot)) {
            code = QString::fromLatin1(r.code);
            break;
        }
    }

    info.cardLot = code.left(10);
    info.cardCode = code.mid(10, code.size() - 18);
    // Computed over the code without its last eight characters; the padding that covertQrcodeStr()
    // may add is dropped by right(8).
    info.crcCode = covertQrcodeStr(code.left(code.size() - 8)).right(8);
    LOG_INFO("main", QStringLiteral("cardLotNumber:") + info.cardLot);

    info.platformCodeStr = platformCode(info.cardLot.left(1));

    info.itemName = info.cardLot.mid(1, 2);
    // itemName goes in as two characters and comes out as the project's name; detectLength
    // receives the parameter count used for the cut below.
    if (!projectCode(info.itemName, info.detectLength)) {
        LOG_INFO("main", QStringLiteral("projectCode error"));
        return false;
    }

    // This lot was printed with the wrong sample type.
    info.sampleTypeStr = info.cardLot == QLatin1String("1021DL3118") ? QStringLiteral("3") : info.cardLot.mid(3, 1);
    sampleType(info.sampleTypeStr);

    // A copy, as productionDate() rewrites it in place; effectiveDate() below needs the raw four
    // characters again.
    QString dateCode = info.cardLot.mid(4, 4);
    productionDate(dateCode);
    info.startDate = dateCode;
    bool monthsOk = false;
    info.effectiveMonths = info.cardLot.mid(8, 2).toInt(&monthsOk);
    if (!monthsOk)
        info.effectiveMonths = 0;
    effectiveDate(info.cardLot.mid(4, 4), info.cardLot.mid(8, 2), info.endDate);

    const QString parameters = code.mid(10, info.detectLength * 6);
    // A parameter text that is empty or breaks off inside a group of six leaves parameterVec
    // empty, yet the card is still accepted.
    if (!parameters.isEmpty() && parameters.size() % 6 == 0) {
        for (int i = 0; i < parameters.size(); i += 6) {
            float value = 0;
            calibrationParameterDecode(parameters.mid(i, 6), value);
            info.parameterVec.append(value);
        }
    }

    // A self-check card keeps the cardType 0 that init() set.
    if (info.itemName == QLatin1String("InstrumentSelfCheck"))
        return true;
    info.cardType = 1;
    return true;
}

// Relies on the caller for init() and the raw text. crcCode, detectLength and parameterVec are
// left as they were, and cardCode takes everything after the lot.
bool QRCodeTool::parseBloodTypeCode(const QString& code, TestCardQRcodeInfo& info)
{
    EBloodTypeProject project = BloodProjectNone;
    QDate produced;
    if (!BloodTypeSimulationSupport::ParseProject(code, project, produced))
        return false;

    info.cardLot = code.left(10);
    info.cardCode = code.mid(10);
    info.platformCodeStr = QStringLiteral("20");
    info.itemName = QStringLiteral("BloodType");
    info.bloodTypeProject = project;
    info.sampleTypeStr = QStringLiteral("1");
    sampleType(info.sampleTypeStr);
    info.startDate = dateDigits(produced);
    info.effectiveMonths = code.mid(8, 2).toInt();
    effectiveDate(code.mid(4, 4), code.mid(8, 2), info.endDate);
    info.cardType = 2;
    return true;
}

bool QRCodeTool::checkConfigId(const TestCardQRcodeInfo& info)
{
    if (!info.hasConfigId) {
        LOG_INFO("main", QStringLiteral("checkConfigId: 旧版二维码，无配置编号，跳过校验"));
        return true;
    }
    // The first four characters of the setting are dropped: "ABCD6000-12" is compared as
    // "6000-12". A setting of four characters or fewer ends up empty and passes.
    const QString devCfgId =
        Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("ConfigType"), QString(), AppPaths::settingsFile())
            .mid(4);
    LOG_INFO("main", QStringLiteral("checkConfigId devCfgId:") + devCfgId);
    if (devCfgId.isEmpty()) {
        LOG_INFO("main", QStringLiteral("checkConfigId: 仪器配置编号为空，跳过校验"));
        return true;
    }
    if (info.configIdList.contains(devCfgId, Qt::CaseSensitive)) {
        LOG_INFO("main", QStringLiteral("checkConfigId: 配置编号匹配成功"));
        return true;
    }
    LOG_INFO("main", QStringLiteral("checkConfigId: 配置编号不匹配，二维码配置:") + info.configIdList.join(QLatin1Char('&'))
                         + QStringLiteral(" 仪器配置:") + devCfgId);
    return false;
}

QPair<QString, QString> QRCodeTool::selfCheckCardCode(QString code)
{
    if (code.size() <= 2)
        return {QString(), QString()};
    QString item = code.mid(1, 2);
    int count = 0;
    // The result can be ignored: for an unknown project, item keeps its two characters.
    projectCode(item, count);
    return {code.left(1), item};
}

bool QRCodeTool::projectCode(QString& code, int& count)
{
    const int value = code.toInt(); // not a number reads as 0
    for (const Project& p : kProjects) {
        if (p.code == value) {
            code = QString::fromLatin1(p.itemName);
            count = p.parameters;
            return true;
        }
    }
    return false;
}

QString QRCodeTool::platformCode(QString code)
{
    if (code == QLatin1String("1"))
        return QObject::tr("凝血平台");
    return QString();
}

void QRCodeTool::sampleType(QString& type)
{
    if (type == QLatin1String("1"))
        type = QObject::tr("抗凝全血");
    else if (type == QLatin1String("2"))
        type = QObject::tr("新鲜全血");
    else if (type == QLatin1String("3"))
        type = QObject::tr("血浆");
    else if (type == QLatin1String("4"))
        type = QObject::tr("血清");
    else
        type.clear();
}

void QRCodeTool::productionDate(QString& dateCode)
{
    if (dateCode.size() != 4) {
        dateCode.clear();
        return;
    }
    // The year letter counts from A = 2022 and the month letter from A = 01, so "DB21" becomes
    // "20250221".
    const QChar y = dateCode.at(0);
    const QChar m = dateCode.at(1);
    const QString year =
        (y >= QLatin1Char('A') && y <= QLatin1Char('Z')) ? QString::number(2022 + (y.unicode() - 'A')) : QString();
    const QString month = (m >= QLatin1Char('A') && m <= QLatin1Char('L'))
                              ? QString::asprintf("%02d", m.unicode() - 'A' + 1)
                              : QString();
    // The day is copied unchecked. A letter out of range shortens the text, which dateFromDigits()
    // then refuses by its length.
    dateCode = year + month + dateCode.mid(2, 2);
    LOG_INFO("main", QStringLiteral("date:") + dateCode);
}

void QRCodeTool::effectiveDate(QString dateCode, QString months, QString& end)
{
    // Here end keeps its old value, whereas an invalid production date clears it.
    if (months.size() != 2) {
        LOG_INFO("main", QStringLiteral("effectiveDate length.size()!=2"));
        return;
    }
    productionDate(dateCode);
    // Calendar arithmetic on the date alone: midnight may not exist in the
    // local zone on a change to summer time, and the result is a date anyway.
    const QDate produced = dateFromDigits(dateCode);
    if (!produced.isValid()) {
        end.clear();
        return;
    }
    // addMonths() falls back to the month's last day where needed: 20250131 plus 1 month is
    // 20250228. Months that are no number count as 0.
    const QString endT = dateDigits(produced.addMonths(months.toInt())) + QStringLiteral(" 00:00:00");
    LOG_INFO("main", QStringLiteral("endT:") + endT);
    end = endT.left(8);
}

// Reads sign, three mantissa digits, exponent sign and exponent digit; a 0 in a sign place means
// minus. "119011" is 1.90 * 10^1 = 19, and "004510" is -0.45 * 10^0 = -0.45. A character that is
// no digit counts as 0.
bool QRCodeTool::calibrationParameterDecode(QString text, float& value)
{
    if (text.size() != 6)
        return false;
    int c[6];
    for (int i = 0; i < 6; ++i)
        c[i] = digitOrZero(text.at(i));
    const float sign = c[0] == 0 ? -1.0f : 1.0f;
    const float mantissa = float(c[1] + c[2] * 0.1 + c[3] * 0.01);
    const float signedMantissa = sign * mantissa;
    const int exponent = (c[4] == 0 ? -1 : 1) * c[5];
    value = float(double(signedMantissa) * std::pow(10.0, exponent));
    return true;
}

QString QRCodeTool::covertQrcodeStr(QString text)
{
    LOG_INFO("main", QStringLiteral("covertQrcodeStr ") + text);
    while (text.size() % 4 != 0)
        text.append(QLatin1Char('0'));

    const int count = text.size() / 4;
    QVector<unsigned int> words(count);
    for (int i = 0; i < count; ++i) {
        unsigned int w = 0;
        for (int b = 0; b < 4; ++b) {
            const ushort u = text.at(i * 4 + b).unicode();
            // The first character goes into the lowest byte, so "1072" becomes 0x32373031.
            // Characters above 255 count as 0.
            w |= unsigned(u < 256 ? u : 0) << (8 * b);
        }
        words[i] = w;
    }
    const unsigned int crc = crc32(words.data(), count);

    QString digits;
    // Lowest byte first, like the packing above: 0x12345678 is written "78563412".
    for (int b = 0; b < 4; ++b)
        digits += QString::asprintf("%02X", (crc >> (8 * b)) & 0xFFu);
    LOG_INFO("main", QStringLiteral("crc code ") + digits);
    const QString output = text + digits;
    LOG_INFO("main", QStringLiteral("output:") + output);
    return output;
}
