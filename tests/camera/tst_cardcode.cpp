// The test-card code parser: parameters, both card kinds, configuration ids,
// the self-check card reading and the check code.

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "TestSupport.h"
#include "Util/QRCode/qrcodetool.h"
#include "log/Log.h"

#include <QtTest/QtTest>

namespace {

// Runs a QtTest suite against QRCodeTool, feeding it card code strings and comparing the
// TestCardQRcodeInfo it fills, the id check's verdict and the text helpers' results. The _data
// slots supply rows that the slot of the same base name fetches column by column. Some outcomes
// show only in the "main" log, so those tests count a line before and after the call. The
// configuration id tests also depend on the settings file, which they remove or rewrite first. The
// time zone test changes the process environment and restores it before checking anything.
QList<float> floats(std::initializer_list<float> l)
{
    return QList<float>(l);
}

// Parameters go through float rounding steps of their own; the values the
// card sheet gives are the decimal ones.
void compareParameters(const QList<float>& actual, const QList<float>& expected)
{
    // The sizes must agree before the loop, which indexes both lists by the same i. A failure here
    // returns from this helper alone, so a caller that should stop has to ask
    // QTest::currentTestFailed().
    QCOMPARE(actual.size(), expected.size());
    // qFuzzyCompare is relative to the smaller operand, so it is no use against zero. An expected
    // 0.0f is therefore compared exactly.
    for (int i = 0; i < actual.size(); ++i)
        QVERIFY2(expected.at(i) == 0.0f ? actual.at(i) == 0.0f : qFuzzyCompare(actual.at(i), expected.at(i)),
                 qPrintable(QStringLiteral("parameter %1: %2 != %3").arg(i).arg(actual.at(i)).arg(expected.at(i))));
}

// Through the settings helper: a file rewritten behind its back with the same
// size within one clock tick would be read from the settings cache unchanged.
void setConfigType(const QString& value)
{
    // The old file goes in every case. A null value then leaves no settings file at all, while an
    // empty but non-null string would still write the key.
    QFile::remove(AppPaths::settingsFile());
    if (!value.isNull())
        tqtest::writeIni(QStringLiteral("AreaConfig"), {QStringLiteral("ConfigType")}, {value},
                             AppPaths::settingsFile());
}

// Eighty-four characters: a lot of 10, then 66 holding eleven parameters of six digits, then a
// date of 8. The third parameter, 119011, is the 19.0 expected below.
const char* kWorkedReplacement =
    "1072DB211810001010251011901110301011301112251000451010201011281112251000451020250221";

} // namespace

class TestCardCode : public QObject
{
    Q_OBJECT

private slots:
    // Has to run before the tests, as several of them read the "main" log back and count its
    // lines.
    void initTestCase() { spdlog_init(); }

    void calibrationParameter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<float>("value");
        // The first digit is the sign, the next three are a mantissa with two decimals, the fifth
        // is the exponent's sign and the last its size. 1|234|0|2 gives +2.34 x 10^-2 = 0.0234.
        QTest::newRow("123402") << "123402" << true << 0.0234f;
        // A leading 0 makes the value negative: 5.78 x 10^-3 becomes -0.00578.
        QTest::newRow("057803") << "057803" << true << -0.00578f;
        // A fifth digit of 1 makes the exponent positive: 1.90 x 10^1 = 19.
        QTest::newRow("119011") << "119011" << true << 19.0f;
        // The x counts as 0 and the text is still accepted, so the mantissa is 0.34 and the result
        // 0.34 x 10^-2 = 0.0034.
        QTest::newRow("non-digit reads 0") << "1x3402" << true << 0.0034f;
        // Exactly six characters are required. For the two refused lengths only the return value
        // is checked, not what is left in the output.
        QTest::newRow("five characters") << "12340" << false << 0.0f;
        QTest::newRow("seven characters") << "1234021" << false << 0.0f;
    }
    void calibrationParameter()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(float, value);
        float v = 0.0f;
        QCOMPARE(QRCodeTool().calibrationParameterDecode(text, v), ok);
        if (ok)
            QCOMPARE(v, value);
    }

    // The lot of a corrected card, whatever follows it, reads as the stored code.
    void workedCoagulationCode()
    {
        TestCardQRcodeInfo info;
        // Read literally, the twelve nines would be two parameters and the card code 9999. The
        // expectations below come from the stored code instead, which shows the lot alone selects
        // it.
        QVERIFY(QRCodeTool().parseQRcode("1072DB2118999999999999", info));
        QCOMPARE(info.cardType, 1);
        QCOMPARE(info.cardLot, QStringLiteral("1072DB2118"));
        QCOMPARE(info.cardCode, QString::fromLatin1(kWorkedReplacement).mid(10, 66));
        QCOMPARE(info.crcCode, QStringLiteral("782C02D1"));
        QCOMPARE(info.platformCodeStr, QStringLiteral("凝血平台"));
        QCOMPARE(info.itemName, QStringLiteral("APTT-PT-FIB-TT1-TT2"));
        QCOMPARE(info.detectLength, 11);
        QCOMPARE(info.sampleTypeStr, QStringLiteral("新鲜全血"));
        // The lot's tail DB2118 carries the dates: D is 2025, B is February, 21 the day and 18 the
        // months of validity, so the end is 21 August 2026.
        QCOMPARE(info.startDate, QStringLiteral("20250221"));
        QCOMPARE(info.effectiveMonths, 18);
        QCOMPARE(info.endDate, QStringLiteral("20260821"));
        compareParameters(info.parameterVec,
                 floats({0.0f, 0.25f, 19.0f, 0.3f, 13.0f, 2.25f, -0.45f, 0.2f, 12.8f, 2.25f, -0.45f}));
        // The raw string stays as scanned, nines included, although the other fields come from the
        // replacement.
        QCOMPARE(info.rawCodeStr, QStringLiteral("1072DB2118999999999999"));
        QVERIFY(!info.hasConfigId);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("cardType");
        QTest::addColumn<int>("project");
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<int>("detectLength");
        QTest::addColumn<QList<float>>("params");
        QTest::addColumn<QString>("sampleType");
        QTest::addColumn<QString>("startDate");
        QTest::addColumn<QString>("endDate");
        QTest::addColumn<QString>("cardCode");
        QTest::addColumn<QString>("crcCode");
        QTest::addColumn<QString>("logLine");

        const QList<float> none;
        // One short of the minimum: a lot of 10 and a date of 8 need 18 characters.
        QTest::newRow("17 characters")
            << "1031DA01120250101" << false << 0 << 0 << "" << 0 << none << "" << "" << "" << "" << ""
            << "codeString.size() < 18";
        QTest::newRow("18 characters, TT, no parameters")
            << "1031DA011220250101" << true << 1 << 0 << "TT" << 2 << none << "抗凝全血" << "20250101"
            << "20260101" << "" << "005230D8" << "";
        // The twelve characters after the lot divide by six and give two parameters, while
        // cardCode leaves out the last eight characters of the code and so keeps only 1234.
        QTest::newRow("short parameter block, multiple of six")
            << "1002DA0112123402057803" << true << 1 << 0 << "APTT" << 3 << floats({0.0234f, -0.00578f})
            << "新鲜全血" << "20250101" << "20260101" << "1234" << "" << "";
        // Eleven characters follow the lot, so no parameter is read, yet the code is accepted and
        // cardCode is still the part before the last eight.
        QTest::newRow("short parameter block, not a multiple of six")
            << "1004DA011212340205780" << true << 1 << 0 << "APTT" << 3 << none << "血清" << "20250101"
            << "20260101" << "123" << "" << "";
        // Item number 99 turns the card type to 0, although the code begins with 1 like the
        // coagulation rows.
        QTest::newRow("self-check card")
            << "1991DA011220250101" << true << 0 << 0 << "InstrumentSelfCheck" << 0 << none << "抗凝全血"
            << "20250101" << "20260101" << "" << "" << "";
        // Item number 12 is refused. The name in this row is not compared, because parse() returns
        // early when ok is false.
        QTest::newRow("project 12") << "1121DA011220250101" << false << 0 << 0 << "12" << 0 << none << ""
                                    << "" << "" << "" << "" << "projectCode error";
        // XY does not convert to a number and falls back to 0, which is the item number of APTT.
        QTest::newRow("project not a number reads APTT")
            << "1XY3DA011220250101" << true << 1 << 0 << "APTT" << 3 << none << "血浆" << "20250101"
            << "20260101" << "" << "" << "";
        // An unknown sample digit does not refuse the card; it only leaves the sample type empty.
        QTest::newRow("sample type 5") << "1035DA011220250101" << true << 1 << 0 << "TT" << 2 << none << ""
                                       << "20250101" << "20260101" << "" << "" << "";
        // The year letter is case-sensitive. A lower-case d yields no year, so the start date is
        // just month and day and the end date is empty, but the parse still succeeds.
        QTest::newRow("lower-case year letter")
            << "1031dA011220250101" << true << 1 << 0 << "TT" << 2 << none << "抗凝全血" << "0101" << ""
            << "" << "" << "";
        // Eighteen months after 31 December 2025 would be 31 June 2027, so the end falls back to
        // the 30th. The fourth character is 1 as in the TT rows, yet the sample is plasma, so that
        // digit alone does not decide it.
        QTest::newRow("plasma lot, month end")
            << "1021DL311820251231" << true << 1 << 0 << "FIB" << 4 << none << "血浆" << "20251231"
            << "20270630" << "" << "" << "";
        // Ten characters are enough for blood typing. The third one selects the project: 1 in this
        // row, 2 in the cat row.
        QTest::newRow("blood typing, dog") << "2011AL3112" << true << 2 << 1 << "BloodType" << 0 << none
                                           << "抗凝全血" << "20221231" << "20231231" << "" << "" << "";
        // Whatever follows the lot becomes cardCode whole; no date of eight characters is cut from
        // the end as in coagulation codes.
        QTest::newRow("blood typing, cat, tail kept")
            << "2021GA0106ABC" << true << 2 << 2 << "BloodType" << 0 << none << "抗凝全血" << "20280101"
            << "20280701" << "ABC" << "" << "";
        QTest::newRow("blood typing, 30 February") << "2021BB3012" << false << 0 << 0 << "" << 0 << none << ""
                                                   << "" << "" << "" << "" << "";
        QTest::newRow("blood typing, validity 00") << "2021GA0100" << false << 0 << 0 << "" << 0 << none
                                                   << "" << "" << "" << "" << "" << "";
        QTest::newRow("blood typing, nine characters") << "2011AL311" << false << 0 << 0 << "" << 0 << none
                                                       << "" << "" << "" << "" << "" << "";
    }
    void parse()
    {
        QFETCH(QString, code);
        QFETCH(bool, ok);
        QFETCH(int, cardType);
        QFETCH(int, project);
        QFETCH(QString, itemName);
        QFETCH(int, detectLength);
        QFETCH(QList<float>, params);
        QFETCH(QString, sampleType);
        QFETCH(QString, startDate);
        QFETCH(QString, endDate);
        QFETCH(QString, cardCode);
        QFETCH(QString, crcCode);
        QFETCH(QString, logLine);

        TestCardQRcodeInfo info;
        // Leftovers from an imagined earlier scan. The parser must clear the configuration ids
        // even when it refuses the code, and an accepted code must replace the type and parameters
        // too.
        info.cardType = 7;
        info.parameterVec << 99.0f;
        info.configIdList << "stale";
        info.hasConfigId = true;
        // The log is shared by all rows, so only the increase counts. Rows with an empty logLine
        // skip that comparison.
        const int logBefore = tqtest::logText("main").count(logLine);
        QCOMPARE(QRCodeTool().parseQRcode(code, info), ok);
        QCOMPARE(info.rawCodeStr, code);
        QVERIFY(info.configIdList.isEmpty());
        QVERIFY(!info.hasConfigId);
        if (!logLine.isEmpty())
            QCOMPARE(tqtest::logText("main").count(logLine), logBefore + 1);
        if (!ok) {
            // A refused blood typing code leaves no lot behind. Coagulation codes are not held to
            // this, and configIds() expects the lot of a refused one to be kept.
            if (code.startsWith("20"))
                QVERIFY(info.cardLot.isEmpty());
            return;
        }
        QCOMPARE(info.cardType, cardType);
        QCOMPARE(int(info.bloodTypeProject), project);
        QCOMPARE(info.cardLot, code.left(10));
        QCOMPARE(info.itemName, itemName);
        QCOMPARE(info.detectLength, detectLength);
        compareParameters(info.parameterVec, params);
        // compareParameters() can only return from itself, so without this test the row would run
        // on after a mismatch.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(info.sampleTypeStr, sampleType);
        QCOMPARE(info.startDate, startDate);
        QCOMPARE(info.endDate, endDate);
        QCOMPARE(info.cardCode, cardCode);
        // An empty column means the check code is not pinned for that row; its length of eight is
        // still checked below.
        if (!crcCode.isEmpty())
            QCOMPARE(info.crcCode, crcCode);
        if (cardType == 2) {
            QCOMPARE(info.platformCodeStr, QStringLiteral("20"));
            QVERIFY(info.crcCode.isEmpty());
        } else {
            QCOMPARE(info.crcCode.size(), 8);
            QCOMPARE(info.platformCodeStr, QStringLiteral("凝血平台"));
        }
    }

    void configIds_data()
    {
        QTest::addColumn<QString>("scanned");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("cardLot");
        QTest::addColumn<QString>("cardCode");
        // 00 has no prefix and becomes 6000-00, 6001-02 already has one and stays, and the empty
        // piece between the two ampersands vanishes.
        QTest::newRow("short ids get the prefix, empty pieces dropped")
            << "1031DA011220250101_00&&6001-02" << true << QStringList{"6000-00", "6001-02"} << "1031DA0112"
            << "";
        QTest::newRow("nothing after the underscore") << "1031DA011220250101_" << true << QStringList()
                                                      << "1031DA0112" << "";
        // The ids are split off at the underscore before the code is cut to its first line. If the
        // nines stayed in the code, cardCode would not be empty.
        QTest::newRow("further lines dropped, ids kept")
            << "1031DA011220250101\n9999999999999999999_00" << true << QStringList{"6000-00"} << "1031DA0112"
            << "";
        // Later underscores belong to the id, so 01_02 becomes 6000-01_02.
        QTest::newRow("only the first underscore cuts")
            << "2011AL3112XY_01_02&7000-1" << true << QStringList{"6000-01_02", "7000-1"} << "2011AL3112"
            << "XY";
        QTest::newRow("ids kept on a refused code") << "1121DA011220250101_05" << false
                                                    << QStringList{"6000-05"} << "1121DA0112" << "";
        // The first line is empty, so the code is refused without a lot, but the ids after the
        // underscore are still reported.
        QTest::newRow("code begins with a line feed") << "\n1031DA011220250101_05" << false
                                                      << QStringList{"6000-05"} << "" << "";
    }
    void configIds()
    {
        QFETCH(QString, scanned);
        QFETCH(bool, ok);
        QFETCH(QStringList, ids);
        QFETCH(QString, cardLot);
        QFETCH(QString, cardCode);
        TestCardQRcodeInfo info;
        QCOMPARE(QRCodeTool().parseQRcode(scanned, info), ok);
        QCOMPARE(info.rawCodeStr, scanned);
        QCOMPARE(info.configIdList, ids);
        QCOMPARE(info.hasConfigId, !ids.isEmpty());
        QCOMPARE(info.cardLot, cardLot);
        if (ok)
            QCOMPARE(info.cardCode, cardCode);
    }

    void checkConfigId_data()
    {
        QTest::addColumn<QString>("scanned");
        QTest::addColumn<QString>("configType");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("old code without ids") << "1031DA011220250101" << "001-6000-01" << true
                                              << "checkConfigId: 旧版二维码，无配置编号，跳过校验";
        QTest::newRow("instrument id missing") << "1031DA011220250101_01" << QString() << true
                                               << "checkConfigId: 仪器配置编号为空，跳过校验";
        // The instrument's id is what follows the first dash of ConfigType: 001-6000-00 gives
        // 6000-00, and 001- gives nothing, which skips the check.
        QTest::newRow("instrument id empty") << "1031DA011220250101_01" << "001-" << true
                                             << "checkConfigId: 仪器配置编号为空，跳过校验";
        // One matching id in the card's list is enough; here it is the second.
        QTest::newRow("match") << "1031DA011220250101_01&00" << "001-6000-00" << true
                               << "checkConfigId: 配置编号匹配成功";
        QTest::newRow("mismatch") << "1031DA011220250101_01" << "001-6000-00" << false
                                  << "checkConfigId: 配置编号不匹配，二维码配置:6000-01 仪器配置:6000-00";
        QTest::newRow("case-sensitive") << "1031DA011220250101_6000-0a" << "001-6000-0A" << false
                                        << "二维码配置:6000-0a 仪器配置:6000-0A";
        // 6000-001 begins with 6000-00, so a prefix or substring comparison would wrongly allow
        // it.
        QTest::newRow("whole id, not a part") << "1031DA011220250101_6000-001" << "001-6000-00" << false
                                              << "checkConfigId: 配置编号不匹配";
    }
    void checkConfigId()
    {
        QFETCH(QString, scanned);
        QFETCH(QString, configType);
        QFETCH(bool, allowed);
        QFETCH(QString, logLine);
        setConfigType(configType);
        TestCardQRcodeInfo info;
        QVERIFY(QRCodeTool().parseQRcode(scanned, info));
        // Counted after parseQRcode(), so that only the line written by checkConfigId() makes the
        // difference.
        const int before = tqtest::logText("main").count(logLine);
        QCOMPARE(QRCodeTool().checkConfigId(info), allowed);
        QCOMPARE(tqtest::logText("main").count(logLine), before + 1);
    }

    void checkConfigIdWithoutSettingsFile()
    {
        QFile::remove(AppPaths::settingsFile());
        TestCardQRcodeInfo info;
        QVERIFY(QRCodeTool().parseQRcode("1031DA011220250101_01", info));
        QVERIFY(QRCodeTool().checkConfigId(info));
    }

    void selfCheckCardCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("199") << "199" << "1" << "InstrumentSelfCheck";
        // Below three characters both halves come back empty, even though the first character is
        // there.
        QTest::newRow("one character") << "1" << "" << "";
        QTest::newRow("two characters") << "19" << "" << "";
        // A number outside the item table is returned as its own two digits instead of a name.
        QTest::newRow("112, not in the table") << "112" << "1" << "12";
        QTest::newRow("1AB reads 0") << "1AB" << "1" << "APTT";
        // Only the first three characters matter, so a whole card code gives the same answer as
        // 199.
        QTest::newRow("long code") << "1991DA011220250101" << "1" << "InstrumentSelfCheck";
    }
    void selfCheckCardCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, first);
        QFETCH(QString, second);
        const QPair<QString, QString> r = QRCodeTool().selfCheckCardCode(code);
        QCOMPARE(r.first, first);
        QCOMPARE(r.second, second);
    }

    void checkCode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("output");
        QTest::newRow("abc") << "abc" << "abc0C5EDDDFC";
        // The result is the text followed by eight hex digits, so empty text leaves the digits
        // alone.
        QTest::newRow("empty") << "" << "FFFFFFFF";
        QTest::newRow("two words") << "abcdefgh" << "abcdefgh9C85C418";
        // The wide character counts as zero in the check code but is returned unchanged in front
        // of it.
        QTest::newRow("wide character as zero") << QStringLiteral("中abc") << QStringLiteral("中abc29CAFA61");
    }
    void checkCode()
    {
        QFETCH(QString, text);
        QFETCH(QString, output);
        QCOMPARE(QRCodeTool().covertQrcodeStr(text), output);
    }

    // Dates are computed from the code alone, whatever zone the host is in.
    void datesIgnoreTimeZone_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("UTC") << QByteArray("UTC");
        QTest::newRow("midnight summer time") << QByteArray("America/Santiago");
        QTest::newRow("far east") << QByteArray("Pacific/Kiritimati");
    }
    void datesIgnoreTimeZone()
    {
        QFETCH(QByteArray, zone);
        // A null result means TZ was not set at all, which differs from set but empty; the restore
        // below keeps the two apart.
        const QByteArray saved = qgetenv("TZ");
        qputenv("TZ", zone);
        // The C library reads TZ again only when told to, hence a call after each change of the
        // variable.
        tzset();
        // Chile moved its clocks from 00:00 to 01:00 on 2023-09-03.
        TestCardQRcodeInfo info;
        // The result is kept rather than verified here: a failing QVERIFY would return at once and
        // leave the changed zone to the tests that follow.
        const bool ok = QRCodeTool().parseQRcode("1031BI030120250101", info);
        if (saved.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", saved);
        tzset();
        QVERIFY(ok);
        // BI0301 in the lot means 3 September 2023 with one month of validity. The 20250101 at the
        // end of the code does not supply the start date.
        QCOMPARE(info.startDate, QStringLiteral("20230903"));
        QCOMPARE(info.endDate, QStringLiteral("20231003"));
    }
};

TQ_TEST_MAIN(TestCardCode)
#include "tst_cardcode.moc"
