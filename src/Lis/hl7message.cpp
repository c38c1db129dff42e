/*
 * Turns a stored test report into an HL7 result message and the framed bytes for the LIS.
 * fromTestReport fills the segment structs, toString writes them out as text, and toFrame wraps
 * that text for sending. Report texts stay raw in the structs and are escaped only in toString, so
 * they must not be escaped earlier. The Build result decides whether a message may be sent, since
 * a refused report can leave some segments filled.
 */
#include "Lis/hl7message.h"

#include "Database/TestReport.h"
#include "Util/result/reportentries.h"
#include "Util/result/resultdetail.h"
#include "Util/result/resultinterface.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

QString hl7Time(const QDateTime& t)
{
    // An unset time gives an empty field. Hours run from 00 to 23, so 14:07:09 ends the text as
    // 140709.
    return t.isNull() ? QString() : t.toString(QStringLiteral("yyyyMMddhhmmss"));
}

QString hl7Limit(float v)
{
    // Six significant digits hide the float's rounding noise: 0.1f prints as 0.1. Large values
    // switch to an exponent, 1234567 becoming 1.23457e+06.
    return QString::number(double(v), 'g', 6);
}

} // namespace

QString HL7Message::escapeText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // One pass over the source text, so the backslashes added by an escape are not escaped again:
    // A^B becomes A\S\B.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '|': out += QLatin1String("\\F\\"); break;
        case '^': out += QLatin1String("\\S\\"); break;
        case '~': out += QLatin1String("\\R\\"); break;
        case '\\': out += QLatin1String("\\E\\"); break;
        case '&': out += QLatin1String("\\T\\"); break;
        default:
            if (c.category() != QChar::Other_Control) {
                out += c;
                break;
            }
            // A control character as the hex of its UTF-8 bytes: CR and LF
            // would start a segment, 0x0B and 0x1C are the frame's own bytes
            // and end it early at the LIS.
            out += QLatin1String("\\X");
            // Going through UTF-8 matters above 0x7F: U+0085 becomes \XC285\, while LF is \X0A\.
            out += QString::fromLatin1(QString(c).toUtf8().toHex().toUpper());
            out += QLatin1Char('\\');
        }
    }
    return out;
}

int HL7Message::abnormalFlagOf(const QString& value, const QString& range)
{
    // The signs are tested before the range, so ">120" gives 4 even when no range is known.
    if (value.contains(QLatin1Char('>')))
        return 4;
    if (value.contains(QLatin1Char('<')))
        return 5;
    const QStringList bounds = range.split(QLatin1Char('~'));
    if (bounds.size() < 2)
        return 1;
    // A text that is no number reads as 0.
    const double lo = bounds.at(0).toDouble();
    const double hi = bounds.at(1).toDouble();
    const double v = value.trimmed().toDouble();
    // Both bounds belong to the range: for "10~20", 10 and 20 give 1, 20.5 gives 2 and 9 gives 3.
    if (hi < v)
        return 2;
    if (lo > v)
        return 3;
    return 1;
}

HL7Message::Build HL7Message::fromTestReport(const TestReport& report, const QString& serialNumber,
                                             HL7Message& message)
{
    // Starts from defaults, so OBX segments from an earlier use of message do not stay in the
    // list.
    message = HL7Message();
    ResultInterface* results = ResultInterface::getInstance();

    message.mshSegment.messageTime = QDateTime::currentDateTime();
    message.mshSegment.sequenceNumber = serialNumber;

    message.pidSegment.patientId = report.pid;
    message.pidSegment.patientName = report.animalName;
    message.pidSegment.age = report.animalAge;
    message.pidSegment.sex = results->genderToInt(report.animalSexual);
    message.pidSegment.species = results->localAnimalToLis(report.animalType);

    message.obrSegment.placerOrderNumber = report.Lot;
    message.obrSegment.fillerOrderNumber = report.pid;
    message.obrSegment.observationTime = report.testEndDT;
    message.obrSegment.specimenSource = report.sampleType;

    const ReportEntries entries = ReportEntries::of(report);
    LOG_INFO("plexa", QStringLiteral("Lis subItemName:") + entries.subItemText);
    const QStringList& subItems = entries.subItems;
    const QStringList& resultList = entries.results;
    const QStringList& rangeList = entries.ranges;

    // Handled before the validity check: an invalid blood typing is still built and carries its
    // state in obx.valid, while other invalid reports are refused.
    if (report.testCardType == 2) {
        ObxSegment obx;
        obx.noNumbers = true;
        obx.identifier = QStringLiteral("BT");
        obx.subId = QCoreApplication::translate("QObject", "血型检测");
        obx.valid = report.isValid;
        obx.accessChecks = 1;
        obx.value = report.testResult;
        message.obxSegments.append(obx);
        return Build::Built;
    }

    if (!report.isValid)
        return Build::NotValid;

    // The loop below reads results and ranges at the index of the sub-item, so lists of unequal
    // length must be stopped here. The message is emptied again because its header segments are
    // already filled.
    if (!entries.linesUp()) {
        for (const QString& line : entries.sizeLines())
            LOG_INFO("plexa", QStringLiteral("Lis ") + line);
        message = HL7Message();
        return Build::ShortLists;
    }

    LOG_INFO("plexa", QStringLiteral("Lis valed resule"));
    for (int i = 0; i < subItems.size(); ++i) {
        const QString& name = subItems.at(i);
        ObxSegment obx;
        obx.identifier = name;
        obx.subId = results->subNameToFullName(name);

        sentLimits(name, report.animalType, obx.lowerLimit, obx.upperLimit);

        // The converted text is split into number and unit, and the flag is later worked out from
        // that number and the converted range, not from the stored texts. The no-clot test needs
        // the whole shown text, as it was before the split.
        const QString shown = results->resultConverOfUnit(name, resultList.at(i));
        QString number;
        QString unit;
        results->grapNumAndUint(shown, number, unit);
        obx.value = number;
        obx.units = unit;
        obx.refRange = results->refConverOfUnit(name, rangeList.at(i));
        // No clot within the run is beyond the measuring range, not low.
        if (shown.contains(QLatin1String(resultdetail::kNoCoag), Qt::CaseInsensitive))
            obx.abnormalFlag = 4;
        else
            obx.abnormalFlag = abnormalFlagOf(obx.value, obx.refRange);
        obx.valid = report.isValid;
        LOG_INFO("plexa", QStringLiteral("Lis subItem:%1").arg(name));
        LOG_INFO("plexa", QStringLiteral("Lis value:%1").arg(obx.value));
        LOG_INFO("plexa", QStringLiteral("Lis uint:%1").arg(obx.units));
        LOG_INFO("plexa", QStringLiteral("Lis subRange:%1").arg(obx.refRange));
        message.obxSegments.append(obx);
    }
    return Build::Built;
}

QString HL7Message::toString() const
{
    const auto e = &HL7Message::escapeText;
    const MshSegment& m = mshSegment;
    // arg() with several strings fills all markers in one pass, so a "%2" inside a patient's text
    // stays as it is; chained calls would replace it. messageType is not escaped because its ^ is
    // a real component separator.
    QString text = QStringLiteral("MSH|^~\\&|1|%1|||%2||%3|%4|%5|%6|%7|||%8||%9|||")
                       .arg(QString::number(m.sendingFacility), hl7Time(m.messageTime), m.messageType,
                            QString::number(m.controlId), m.processingId, m.versionId, e(m.sequenceNumber),
                            QString::number(m.ackType), m.charset);
    text += QLatin1Char('\r');

    const PidSegment& p = pidSegment;
    // The age goes out as text in PID-7 and the species as a number in PID-10. The empty fields
    // between the bars hold these positions, so bars must not be added or removed.
    text += QStringLiteral("PID|%1||%2||%3||%4|%5||%6|||||||||||||||||||||")
                .arg(QString::number(p.setId), e(p.patientId), e(p.patientName), e(p.age), QString::number(p.sex),
                     QString::number(p.species));
    text += QLatin1Char('\r');

    const ObrSegment& o = obrSegment;
    // 1^1 is fixed text in OBR-4. The test's end time lands in OBR-7 and the sample type in
    // OBR-15.
    text += QStringLiteral("OBR|%1|%2|%3|1^1|||%4||||||||%5|||||||||||||||||||||||||||||||||")
                .arg(QString::number(o.setId), e(o.placerOrderNumber), e(o.fillerOrderNumber),
                     hl7Time(o.observationTime), e(o.specimenSource));
    text += QLatin1Char('\r');

    for (const ObxSegment& x : obxSegments) {
        // QString::arg takes at most nine strings at a time.
        text += QStringLiteral("OBX|%1|%2|%3|%4||%5|%6|%7|||%8||%9|||||")
                    .arg(QString::number(x.setId), e(x.valueType), e(x.identifier), e(x.subId), e(x.units),
                         e(x.refRange), x.noNumbers ? QString() : QString::number(x.abnormalFlag),
                         x.valid ? QStringLiteral("1") : QStringLiteral("0"), QString::number(x.accessChecks));
        // Continues the same segment: the value lands in OBX-18 and the limits in OBX-22 and 23,
        // while OBX-5 stays empty. The range in OBX-7 is escaped too, so "10~20" is sent as
        // 10\R\20.
        text += QStringLiteral("%1||||%2|%3|")
                    .arg(e(x.value), x.noNumbers ? QString() : hl7Limit(x.lowerLimit),
                         x.noNumbers ? QString() : hl7Limit(x.upperLimit));
        text += QLatin1Char('\r');
    }
    return text;
}

QByteArray HL7Message::toFrame() const
{
    QByteArray frame;
    frame.append('\x0b');
    // UTF-8 matches the default charset named in MSH-18. Its multi-byte sequences use only bytes
    // from 0x80 up, so they cannot contain the frame's own 0x0B or 0x1C.
    frame.append(toString().toUtf8());
    frame.append('\x1c');
    frame.append('\x0d');
    return frame;
}
