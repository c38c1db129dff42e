// The HL7 result message of a stored report: which reports give a message,
// the OBX of each sub-item (flags, value and unit, limits), the blood-typing
// OBX, the text formats and escapes, the frame, and the message control ids.
// The fields as a real HL7 parser reads them are checked by the link test.

#include "TestSupport.h"

#include "ReviewReports.h"
#include "TestDatabase.h"

#include "Config/AppPaths.h"
#include "Database/ReferenceRangeTable.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Lis/hl7message.h"
#include "Lis/lisanswer.h"
#include "Lis/lismessageid.h"
#include "log/Log.h"

#include <QFile>

namespace {

// Qt::LocalTime is read as UTC here because initTestCase sets TZ, so at(17, 5, 9) comes out as
// 20260304170509 on a machine in any zone.
QDateTime at(int h, int m, int s)
{
    return QDateTime(QDate(2026, 3, 4), QTime(h, m, s), Qt::LocalTime);
}

// Takes a ready coagulation report and overwrites its four parallel lists, joined by semicolons.
// Position ties them together: the second result, range and slider belong to the second sub-item.
// The report stays in memory and is not inserted into the database.
TestReport coagulation(const QString& subItems, const QString& results, const QString& ranges,
                       const QString& sliders)
{
    TestReport r = *tqtest::reviewCoagulation(QStringLiteral("P0001"), at(17, 5, 9), 2);
    r.subItemName = subItems;
    r.testResult = results;
    r.referenceRange = ranges;
    r.sliderValue = sliders;
    return r;
}

// The fields of one segment of the text, the segment id first.
QStringList segmentFields(const QString& text, int index)
{
    // Segments stand in the order MSH, PID, OBR, then the OBX, so index 3 is the first OBX. Field
    // n sits at place n, except in MSH, where the separator itself counts as field 1 and MSH-n is
    // at n-1. A missing segment or field reads as an empty string instead of stopping the test.
    return text.split(QLatin1Char('\r')).value(index).split(QLatin1Char('|'));
}

} // namespace

// Most tests build a report in memory, pass it through HL7Message::fromTestReport and compare
// either the segment structs or the text of toString(). The database is there for the reference
// rows that supply the OBX limits, and it is made anew for each data row.
class TestHl7Message : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Set before a test makes a local time, so the expected date texts do not depend on the
        // zone of the machine.
        qputenv("TZ", "UTC");
        spdlog_init();
    }
    void cleanupTestCase() { spdlog_deinit(); }

    // Qt Test runs this before each data row, not just once per function, so a range row added by
    // one case cannot give limits to the next.
    void init()
    {
        // The old file has to go before TestDatabase is made, or rows left in it would still be
        // found.
        QFile::remove(tqtest::databaseFolder() + "/TQ310.db");
        m_db = std::make_unique<tqtest::TestDatabase>();
        // Created empty: a test that adds no range row gets limits of 0.
        QCOMPARE(qx::dao::create_table<ReferenceRangeTable>().type(), QSqlError::NoError);
    }
    void cleanup()
    {
        // The connections are closed before the TestDatabase object goes and before the next init
        // deletes the file under them.
        qx::QxSqlDatabase::closeAllDatabases();
        m_db.reset();
    }

    // The flags: 1 is within the range or not decidable, 2 above, 3 below, 4 a value written with
    // ">" and 5 one written with "<".
    void flags_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("range");
        QTest::addColumn<int>("flag");
        QTest::newRow("above") << "25.0" << "10.0~20.0" << 2;
        QTest::newRow("below") << "5.0" << "10.0~20.0" << 3;
        // Both bounds belong to the range: 20.0 and 10.0 against 10.0~20.0 give 1.
        QTest::newRow("upper bound") << "20.0" << "10.0~20.0" << 1;
        QTest::newRow("lower bound") << "10.0" << "10.0~20.0" << 1;
        // The blank at the end matters: a result such as "12.3 s" is split into "12.3 " and "s",
        // and its value must still be read as a number.
        QTest::newRow("within") << "15.2 " << "10.0~20.0" << 1;
        QTest::newRow("greater than") << ">300.0" << "10.0~20.0" << 4;
        // The sign decides before the range does: 15.0 lies within 10.0~20.0, yet ">15.0" gives 4.
        QTest::newRow("greater, in range") << ">15.0" << "10.0~20.0" << 4;
        QTest::newRow("less than") << "<5.0" << "10.0~20.0" << 5;
        // Without a tilde there are no two bounds to compare with, so 25.0 against "10.0" gives 1
        // and not 2.
        QTest::newRow("no tilde") << "25.0" << "10.0" << 1;
        QTest::newRow("no range") << "25.0" << "" << 1;
    }
    void flags()
    {
        QFETCH(QString, value);
        QFETCH(QString, range);
        QFETCH(int, flag);
        QCOMPARE(HL7Message::abnormalFlagOf(value, range), flag);
    }

    // The value and unit of a result, its range and flag, the limits of the
    // species' reference row, and the fields every coagulation OBX carries.
    void subItemObx()
    {
        // 6 and 9 are the reference range, 5 and 100 the limits expected in the OBX. Only PT gets
        // a row, which leaves aPTT as the sub-item without one.
        QVERIFY(tqtest::addRange("PT", "Dog", 6.0f, 9.0f, 5.0f, 100.0f, 1, "s"));
        const TestReport r = coagulation("PT;aPTT", "12.3 s;NoCoag", "6.0~9.0;12.0~20.0", "80.00;100.00");
        HL7Message m;
        QCOMPARE(HL7Message::fromTestReport(r, "SN1", m), HL7Message::Build::Built);
        QCOMPARE(m.obxSegments.size(), 2);
        const ObxSegment& pt = m.obxSegments.at(0);
        QCOMPARE(pt.identifier, QString("PT"));
        QCOMPARE(pt.subId, QString("凝血酶原时间"));
        // The value keeps the blank that stood before the unit; the split does not trim it.
        QCOMPARE(pt.value, QString("12.3 "));
        QCOMPARE(pt.units, QString("s"));
        QCOMPARE(pt.refRange, QString("6.0~9.0"));
        // 12.3 is above the 9.0 of the report's own range "6.0~9.0", hence 2.
        QCOMPARE(pt.abnormalFlag, 2);
        QCOMPARE(pt.lowerLimit, 5.0f);
        QCOMPARE(pt.upperLimit, 100.0f);
        const ObxSegment& aptt = m.obxSegments.at(1);
        // No clot within the run: beyond the measuring range, not low.
        QCOMPARE(aptt.abnormalFlag, 4);
        // No reference row for the species: limits 0.
        QCOMPARE(aptt.lowerLimit, 0.0f);
        QCOMPARE(aptt.upperLimit, 0.0f);
        // The set id is 1 in both segments; it does not count them.
        for (const ObxSegment& x : m.obxSegments) {
            QCOMPARE(x.setId, 1);
            QCOMPARE(x.valueType, QString("ED"));
            QCOMPARE(x.accessChecks, 2);
            QVERIFY(x.valid);
            QVERIFY(!x.noNumbers);
        }
    }

    // A range row whose limit is no finite number once read (an imported
    // file): the OBX carries the limits of a sub-item without a range row.
    void limitsThatAreNoNumbers_data()
    {
        // The texts go into the SQL statement as they stand, so 1e300 is stored as a number and
        // the quoted 'nan' as text. A float ends near 3.4e38, so 1e300 has no finite value once
        // narrowed to one.
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::newRow("beyond float") << "1e300" << "5";
        QTest::newRow("below float") << "100" << "-1e300";
        QTest::newRow("nan text") << "'nan'" << "5";
        QTest::newRow("inf text") << "100" << "'inf'";
    }
    void limitsThatAreNoNumbers()
    {
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        QVERIFY(tqtest::addRange("PT", "Dog", 6.0f, 9.0f, 5.0f, 100.0f, 1, "s"));
        // addRange takes floats and could not carry 1e300, so a sound row is inserted first and
        // its limits are then overwritten by SQL. The column really is spelled lowwerLimit.
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(),
                                {QString("UPDATE ReferenceRangeTable SET upperLimit = %1, lowwerLimit = %2").arg(upper, lower)}));
        HL7Message m;
        QCOMPARE(HL7Message::fromTestReport(coagulation("PT", "7.5s", "6.0~9.0", "40.00"), "SN1", m),
                 HL7Message::Build::Built);
        const QStringList f = segmentFields(m.toString(), 3);
        QCOMPARE(f.value(3), QString("PT"));
        QCOMPARE(f.value(18), QString("7.5"));
        // One bad limit clears both: with 100 and -1e300 the usable 100 is written as 0 too.
        QCOMPARE(f.value(22), QString("0"));
        QCOMPARE(f.value(23), QString("0"));
    }

    // Empty parts are dropped from a list before the sub-items are paired with the others by
    // position. The other lists may be longer than the sub-items, but a shorter one refuses the
    // whole report.
    void lists_data()
    {
        QTest::addColumn<QString>("subItems");
        QTest::addColumn<QString>("results");
        QTest::addColumn<QString>("ranges");
        QTest::addColumn<QString>("sliders");
        QTest::addColumn<QStringList>("identifiers"); // empty: refused
        QTest::addColumn<QStringList>("values");
        const QString two = "6.0~9.0;12.0~20.0";
        QTest::newRow("two") << "PT;APTT" << "7.5s;15.0s" << two << "1;2" << QStringList{"PT", "APTT"}
                             << QStringList{"7.5", "15.0"};
        QTest::newRow("blank after ;") << "PT; APTT" << "7.5s;15.0s" << two << "1;2" << QStringList{"PT", "APTT"}
                                       << QStringList{"7.5", "15.0"};
        // If the empty part kept its place, APTT would be third and find no result; with it
        // dropped, APTT pairs with 15.0s.
        QTest::newRow("empty part") << "PT;;APTT" << "7.5s;15.0s" << two << "1;2" << QStringList{"PT", "APTT"}
                                    << QStringList{"7.5", "15.0"};
        QTest::newRow("empty middle result") << "PT;APTT" << "7.5s;;15.0s" << two << "1;2"
                                             << QStringList{"PT", "APTT"} << QStringList{"7.5", "15.0"};
        // The third range has no sub-item and is ignored.
        QTest::newRow("three ranges") << "PT;APTT" << "7.5s;15.0s" << two + ";1.0~2.0" << "1;2"
                                      << QStringList{"PT", "APTT"} << QStringList{"7.5", "15.0"};
        // Refused as a whole: no message goes out with PT alone.
        QTest::newRow("short results") << "PT;APTT" << "7.5s" << two << "1;2" << QStringList() << QStringList();
        QTest::newRow("short ranges") << "PT;APTT" << "7.5s;15.0s" << "6.0~9.0" << "1;2" << QStringList()
                                      << QStringList();
        QTest::newRow("short sliders") << "PT;APTT" << "7.5s;15.0s" << two << "1" << QStringList()
                                       << QStringList();
    }
    void lists()
    {
        QFETCH(QString, subItems);
        QFETCH(QString, results);
        QFETCH(QString, ranges);
        QFETCH(QString, sliders);
        QFETCH(QStringList, identifiers);
        QFETCH(QStringList, values);
        HL7Message m;
        const HL7Message::Build b = HL7Message::fromTestReport(coagulation(subItems, results, ranges, sliders), "", m);
        if (identifiers.isEmpty()) {
            QCOMPARE(b, HL7Message::Build::ShortLists);
            return;
        }
        QCOMPARE(b, HL7Message::Build::Built);
        QStringList ids;
        QStringList vals;
        for (const ObxSegment& x : m.obxSegments) {
            ids << x.identifier;
            vals << x.value;
        }
        QCOMPARE(ids, identifiers);
        QCOMPARE(vals, values);
    }

    void emptySubItemsGiveThreeSegments()
    {
        HL7Message m;
        // With no sub-items no list can be too short, so the message is built with MSH, PID and
        // OBR and no OBX.
        QCOMPARE(HL7Message::fromTestReport(coagulation("", "", "", ""), "SN1", m), HL7Message::Build::Built);
        const QString text = m.toString();
        // A carriage return ends every segment, the last one too, so their count is the number of
        // segments.
        QCOMPARE(text.count(QLatin1Char('\r')), 3);
        QVERIFY(text.endsWith(QLatin1Char('\r')));
    }

    void invalidCoagulationIsRefused()
    {
        TestReport r = coagulation("PT", "7.5s", "6.0~9.0", "1");
        // The lists fit together, so only the validity flag can be the reason for the refusal.
        r.isValid = false;
        HL7Message m;
        QCOMPARE(HL7Message::fromTestReport(r, "SN1", m), HL7Message::Build::NotValid);
    }

    // One OBX whatever the validity, with its numbers left empty.
    void bloodTyping()
    {
        TestReport r = *tqtest::reviewBloodTyping("B0001", at(9, 0, 0), "DEA 1.1+");
        r.isValid = false;
        HL7Message m;
        QCOMPARE(HL7Message::fromTestReport(r, "SN1", m), HL7Message::Build::Built);
        QCOMPARE(m.obxSegments.size(), 1);
        const QStringList f = segmentFields(m.toString(), 3);
        QCOMPARE(f.value(0), QString("OBX"));
        QCOMPARE(f.value(1), QString("1"));
        QCOMPARE(f.value(2), QString("ED"));
        QCOMPARE(f.value(3), QString("BT"));
        QCOMPARE(f.value(4), QString("血型检测"));
        // Unit, range and flag are empty, not 0, because a blood type has no number to judge; the
        // limits in 22 and 23 are empty for the same reason.
        QCOMPARE(f.value(6), QString());
        QCOMPARE(f.value(7), QString());
        QCOMPARE(f.value(8), QString());
        QCOMPARE(f.value(11), QString("0"));
        QCOMPARE(f.value(13), QString("1"));
        // The result text stands in field 18, the same place as a coagulation value.
        QCOMPARE(f.value(18), QString("DEA 1.1+"));
        QCOMPARE(f.value(22), QString());
        QCOMPARE(f.value(23), QString());
        // The segment id and 24 fields, the empty ones included.
        QCOMPARE(f.size(), 25);
    }

    // Limits are written with six significant digits in the shorter form: 1000000 needs seven and
    // becomes 1e+06, while 0.1f shows as 0.1 without the float's rounding error.
    void limitsText_data()
    {
        QTest::addColumn<float>("limit");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0f << "0";
        QTest::newRow("12.5") << 12.5f << "12.5";
        QTest::newRow("million") << 1000000.0f << "1e+06";
        QTest::newRow("0.1") << 0.1f << "0.1";
    }
    void limitsText()
    {
        QFETCH(float, limit);
        QFETCH(QString, text);
        HL7Message m;
        ObxSegment x;
        x.lowerLimit = limit;
        x.upperLimit = limit;
        // No report is needed here: toString() writes MSH, PID and OBR even for an otherwise empty
        // message, so this OBX is still at index 3.
        m.obxSegments << x;
        const QStringList f = segmentFields(m.toString(), 3);
        QCOMPARE(f.value(22), text);
        QCOMPARE(f.value(23), text);
    }

    void timesAndSerial()
    {
        TestReport r = coagulation("PT", "7.5s", "6.0~9.0", "1");
        r.testEndDT = at(17, 5, 9);
        HL7Message m;
        QCOMPARE(HL7Message::fromTestReport(r, "", m), HL7Message::Build::Built);
        QCOMPARE(segmentFields(m.toString(), 2).value(7), QString("20260304170509"));
        QCOMPARE(segmentFields(m.toString(), 0).value(12), QString()); // MSH-13, counted from MSH-1 "|"
        // The time is formatted when toString() is called, so a change after the build shows in
        // the text.
        m.mshSegment.messageTime = at(23, 59, 58);
        QCOMPARE(segmentFields(m.toString(), 0).value(6), QString("20260304235958"));
        // An invalid end time leaves OBR-7 empty and does not refuse the report.
        r.testEndDT = QDateTime();
        QCOMPARE(HL7Message::fromTestReport(r, "", m), HL7Message::Build::Built);
        QCOMPARE(segmentFields(m.toString(), 2).value(7), QString());
    }

    // Texts from the report can neither shift fields nor start a segment.
    // Texts of any origin (a typed name, an imported database) reach the
    // LIS as the text they are: separators as HL7 escapes, every control
    // character as the hex of its bytes, so no field shifts, no segment
    // starts and no frame byte (0x0B before, 0x1C after) is in the body.
    void hostileTextsAreEscaped_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        // The CR and LF give two escapes side by side, each with its own pair of backslashes,
        // hence the doubled backslash between X0D and X0A.
        QTest::newRow("separators, CR, LF") << QString("Tom|Cat^1~2\\3&4\r\nMSH|x")
                                            << QString("Tom\\F\\Cat\\S\\1\\R\\2\\E\\3\\T\\4\\X0D\\\\X0A\\MSH\\F\\x");
        // The literal is split because C++ would read the C and a of "Cat" as further hex digits
        // of \x0b.
        QTest::newRow("0x0B") << QString("Tom\x0b" "Cat") << QString("Tom\\X0B\\Cat");
        QTest::newRow("0x1C, a frame end and start") << QString("Tom\x1c\r\x0bMSH|x")
                                                     << QString("Tom\\X1C\\\\X0D\\\\X0B\\MSH\\F\\x");
        // The length 11 is given because the NUL would otherwise end the text after "a". NEL is
        // one character but two bytes in UTF-8, C2 85, and so becomes the single escape \XC285\.
        QTest::newRow("NUL, tab, ESC, DEL, NEL")
            << QString::fromUtf8("a\0b\tc\x1b" "d\x7f" "e\xc2\x85", 11)
            << QString("a\\X00\\b\\X09\\c\\X1B\\d\\X7F\\e\\XC285\\");
        QTest::newRow("no control character") << QString("Rex 3岁 é.-_") << QString("Rex 3岁 é.-_");
    }
    void hostileTextsAreEscaped()
    {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        TestReport r = coagulation("PT", "7.5s", "6.0~9.0", "1");
        r.animalName = stored;
        r.Lot = stored;
        r.pid = "P|1";
        HL7Message m;
        QCOMPARE(HL7Message::fromTestReport(r, "S|N", m), HL7Message::Build::Built);
        const QString text = m.toString();
        // One sub-item makes four segments; a fifth carriage return would mean that one from the
        // stored text got through.
        QCOMPARE(text.count(QLatin1Char('\r')), 4);
        QVERIFY(!text.contains(QLatin1Char('\n')));
        const QStringList msh = segmentFields(text, 0);
        // The field counts catch a separator left unescaped, since each would add one field.
        QCOMPARE(msh.size(), 21);
        QCOMPARE(msh.value(12), QString("S\\F\\N"));
        const QStringList pid = segmentFields(text, 1);
        QCOMPARE(pid.size(), 32);
        QCOMPARE(pid.value(5), written);
        QCOMPARE(pid.value(3), QString("P\\F\\1"));
        const QStringList obr = segmentFields(text, 2);
        QCOMPARE(obr.size(), 49);
        QCOMPARE(obr.value(2), written);

        // Between 0x0B and 0x1C 0x0D no control byte but the segment ends.
        const QByteArray frame = m.toFrame();
        // Cuts off the leading 0x0B and the closing 0x1C 0x0D, three bytes in all.
        const QByteArray body = frame.mid(1, frame.size() - 3);
        QCOMPARE(body, text.toUtf8());
        // The cast is needed where char is signed: UTF-8 bytes from 0x80 up would be negative
        // there and fail the comparison.
        for (const char c : body)
            QVERIFY2(quint8(c) >= 0x20 || c == '\r', qPrintable(QString::number(quint8(c), 16)));
    }

    void frameBytes()
    {
        HL7Message m;
        QCOMPARE(HL7Message::fromTestReport(coagulation("PT", "7.5s", "6.0~9.0", "1"), "SN1", m),
                 HL7Message::Build::Built);
        const QByteArray frame = m.toFrame();
        QCOMPARE(frame.left(1), QByteArray("\x0b"));
        // The first 0x0D is the end of the last segment; the frame itself adds only 0x1C 0x0D.
        QVERIFY(frame.endsWith(QByteArray("\x0d\x1c\x0d")));
        QCOMPARE(frame.mid(1, frame.size() - 3), m.toString().toUtf8());
    }

    // The LIS's answers cut out of the byte stream however it comes in
    // pieces: each MSA's code and the control id it answers ("?" for a code
    // that is no acknowledgement code), and the frames skipped for their
    // size, which are never parsed.
    void answersAsRead_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("skipped");
        // The header carries its own control id, A17. The answers expected below show the id from
        // the MSA, so a parser that took the header's would fail.
        const QByteArray msh = "MSH|^~\\&|||1|8|20260304170509||ACK^R01^ACK|A17|P|2.3.1\r";
        auto frame = [](const QByteArray& body) { return "\x0b" + body + "\x1c\x0d"; };
        QTest::newRow("accept") << frame(msh + "MSA|AA|17\r") << QStringList{"AA 17"} << 0;
        // Bytes outside a frame are dropped, and the last segment may lack its carriage return.
        QTest::newRow("two, bytes around them") << "noise" + frame(msh + "MSA|AE|5\r") + "\r\n" + frame(msh + "MSA|CA|6")
                                                << QStringList{"AE 5", "CA 6"} << 0;
        QTest::newRow("segments ended by newlines")
            << frame("MSH|^~\\&|||1|8|||ACK|A9|P|2.3.1\nMSA|CR|9\nERR|x\n") << QStringList{"CR 9"} << 0;
        // The field separator is the character after "MSH", not a fixed bar.
        QTest::newRow("another field separator")
            << frame("MSH#^~\\&###1#8###ACK#A3#P#2.3.1\rMSA#AR#3\r") << QStringList{"AR 3"} << 0;
        QTest::newRow("no acknowledgement code") << frame(msh + "MSA|OK|4\r") << QStringList{"? 4"} << 0;
        // An id that is not wholly a number reads as -1, while the code is kept.
        QTest::newRow("id no number") << frame(msh + "MSA|AA|A17\r") << QStringList{"AA -1"} << 0;
        QTest::newRow("no MSA") << frame(msh) << QStringList{"? -1"} << 0;
        // Without the start byte nothing is collected, and nothing counts as skipped.
        QTest::newRow("no frame") << msh + "MSA|AA|17\r" << QStringList{} << 0;
        // The unfinished AA is thrown away with its frame; only the AE that follows the second
        // start is answered.
        QTest::newRow("a start inside a frame begins it again")
            << "\x0b" + msh + "MSA|AA|1\r" + frame(msh + "MSA|AE|1\r") << QStringList{"AE 1"} << 0;
        QTest::newRow("a long text") << frame(msh + "MSA|AE|7|" + QByteArray(3800, 'x') + "\r")
                                     << QStringList{"AE 7"} << 0;
        // The reader must find its way back after an oversized frame: the AE behind it is still
        // read, and the count is 1.
        QTest::newRow("too long, then one that is not")
            << frame(msh + "MSA|AA|7|" + QByteArray(5000, 'x') + "\r") + frame(msh + "MSA|AE|7\r")
            << QStringList{"AE 7"} << 1;
    }
    void answersAsRead()
    {
        QFETCH(QByteArray, stream);
        QFETCH(QStringList, answers);
        QFETCH(int, skipped);
        // One byte at a time splits even the closing 0x1C 0x0D between two calls. Every size gets
        // a new reader and must give the same answers and the same skipped count.
        for (const int piece : {1, 7, 1000, int(stream.size())}) {
            MllpReader reader;
            QStringList read;
            for (int at = 0; at < stream.size(); at += piece) {
                for (const QByteArray& frame : reader.feed(stream.mid(at, piece))) {
                    const LisAnswer a = LisAnswer::parse(frame);
                    // The enum and the text must agree: an unknown code such as OK leaves both
                    // unset.
                    QCOMPARE(a.code == LisAnswer::Code::None, a.codeText.isEmpty());
                    read << (a.codeText.isEmpty() ? QString("?") : QString(a.codeText)) + ' '
                                + QString::number(a.controlId);
                }
            }
            QCOMPARE(read, answers);
            QCOMPARE(reader.skipped(), skipped);
        }
    }

    // Unique and increasing, across a restart too; a lost id file still
    // gives unique ids within the run.
    void messageIds()
    {
        // Both the state in memory and the file are cleared, so that the ids start with nothing to
        // go on.
        LisMessageId::resetForTest();
        QFile::remove(AppPaths::appPath("initFile/lisMessageId"));
        QDir().mkpath(AppPaths::appPath("initFile"));
        int last = 0;
        for (int i = 0; i < 250; ++i) {
            const int id = LisMessageId::next();
            QVERIFY2(id > last, qPrintable(QString::number(id)));
            last = id;
        }
        LisMessageId::resetForTest(); // as after a restart
        const int afterRestart = LisMessageId::next();
        // Only a greater id is asked for, not the very next one; a gap after a restart is allowed.
        QVERIFY(afterRestart > last);

        QFile::remove(AppPaths::appPath("initFile/lisMessageId"));
        QDir(AppPaths::appPath("initFile")).removeRecursively();
        // A plain file takes the folder's place, so no id file can be made beneath it.
        QVERIFY(tqtest::writeFile(AppPaths::appPath("initFile"), "not a folder"));
        LisMessageId::resetForTest();
        const int a = LisMessageId::next();
        const int b = LisMessageId::next();
        // With nothing stored, the ids are compared only with each other and not with those from
        // before.
        QVERIFY(b > a);
        // Frees the path so that the folder can be made there again.
        QFile::remove(AppPaths::appPath("initFile"));
    }

private:
    // Held from init to cleanup, so it lives for one data row.
    std::unique_ptr<tqtest::TestDatabase> m_db;
};

TQ_TEST_MAIN(TestHl7Message)
#include "tst_hl7message.moc"
