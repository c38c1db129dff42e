// UI languages: switching (translation, date format, layout direction, the
// allowed-language list), the code and name conversions, the time-zone table
// against the system's zone database and the atomic zone link.

#include "TestSupport.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Util/Font/AppFont.h"
#include "Util/Language/multilanguage.h"

#include <QScopeGuard>
#include <QTimeZone>

#include <unistd.h>

namespace {

// Asks for the settings path at each call instead of keeping it, because every test runs under a
// new TestRoot.
void setIni(const QString& group, const QString& key, const QVariant& value)
{
    tqtest::writeIni(group, {key}, {value}, AppPaths::settingsFile());
}

// Gives the target as it is written in the link, neither resolved nor made absolute, and an empty
// string when there is no link. readlink() adds no terminating zero, so the length is passed on.
QString linkTarget(const QString& path)
{
    char buf[4096];
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buf, sizeof(buf) - 1);
    return n > 0 ? QString::fromLocal8Bit(buf, int(n)) : QString();
}

} // namespace

// Runs the MultiLanguage singleton against a temporary system root, with settings, links and
// recorded tool calls of its own for each test. The singleton outlives the roots, so the language
// is carried from one test to the next unless it is switched. Settings are written before the call
// that reads them: switchLanguage(), init() and getSelectLanguages() each see what setIni() stored
// just before.
class TestMultiLanguage : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<tqtest::TestRoot> m_root;
    MultiLanguage* ml() { return MultiLanguage::getInstance(); }

private slots:
    void init() { m_root = std::make_unique<tqtest::TestRoot>(); }
    void cleanup()
    {
        // Has to come before the root is dropped, as switching reads the settings. If the test
        // stored a list without CHN this ends on EN, so a test that depends on the language must
        // choose it itself.
        ml()->switchLanguage(CHN);
        m_root.reset();
    }

    void switching_data()
    {
        QTest::addColumn<QString>("languages");
        QTest::addColumn<QString>("dateFmt");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("cur");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("rtl");
        QTest::newRow("CHN, no list") << "" << "" << int(CHN) << int(CHN) << "yyyy/MM/dd" << false;
        QTest::newRow("CHT default format") << "" << "" << int(CHT) << int(CHT) << "yyyy/MM/dd" << false;
        QTest::newRow("AR right-to-left") << "" << "" << int(AR) << int(AR) << "dd/MM/yyyy" << true;
        // A language missing from the stored list is replaced by EN, and the date format follows
        // the language really used.
        QTest::newRow("CHN not allowed gives EN") << "EN;AR" << "" << int(CHN) << int(EN) << "dd/MM/yyyy" << false;
        QTest::newRow("AR allowed") << "EN;AR" << "" << int(AR) << int(AR) << "dd/MM/yyyy" << true;
        // A list of nothing but empty parts counts as no list, so DE is not refused.
        QTest::newRow("empty parts only") << ";;" << "" << int(DE) << int(DE) << "dd/MM/yyyy" << false;
        // A stored format wins over the one the language brings, but "abc" below is too short and
        // is ignored.
        QTest::newRow("stored format for CHN") << "" << "MM-dd-yyyy" << int(CHN) << int(CHN) << "MM-dd-yyyy" << false;
        QTest::newRow("stored format for AR") << "" << "MM-dd-yyyy" << int(AR) << int(AR) << "MM-dd-yyyy" << true;
        QTest::newRow("short format ignored") << "" << "abc" << int(TH) << int(TH) << "dd/MM/yyyy" << false;
        // 13 is one past AR, the last language. Switching gives NONE_LAN here, whereas
        // languageTypeFromValue(13) gives CHN.
        QTest::newRow("out of range") << "" << "" << 13 << int(NONE_LAN) << "dd/MM/yyyy" << false;
    }
    void switching()
    {
        QFETCH(QString, languages);
        QFETCH(QString, dateFmt);
        QFETCH(int, asked);
        QFETCH(int, cur);
        QFETCH(QString, format);
        QFETCH(bool, rtl);
        // An empty column leaves the key out of the file, so these rows test a missing key, not an
        // empty value.
        if (!languages.isEmpty())
            setIni("AreaConfig", "Languages", languages);
        if (!dateFmt.isEmpty())
            setIni("DeviceOption", "DateFmt", dateFmt);
        ml()->switchLanguage(asked);
        QCOMPARE(ml()->m_curLan, cur);
        QCOMPARE(ml()->m_dateFormat, format);
        QCOMPARE(ml()->m_timeFormat, QStringLiteral("hh:mm:ss"));
        QCOMPARE(QApplication::layoutDirection(), rtl ? Qt::RightToLeft : Qt::LeftToRight);
        // Compared by the language in use, not the one asked for, since the two can differ.
        QCOMPARE(QApplication::font().family(), AppFont::getInstance()->fontForLanguage(cur).family());
    }

    void translationFollowsLanguage()
    {
        // The source texts are Chinese and serve as lookup keys. A text without any translation
        // therefore shows up in Chinese.
        ml()->switchLanguage(EN);
        QCOMPARE(QCoreApplication::translate("QObject", "确定"), QStringLiteral("OK"));
        QCOMPARE(QCoreApplication::translate("QObject", "夏威夷"), QStringLiteral("Hawaii"));
        ml()->switchLanguage(CHN);
        QCOMPARE(QCoreApplication::translate("QObject", "确定"), QString::fromUtf8("确定"));
        // German speaks German; a text its file lacks (here: the file
        // itself is missing) shows in English beneath it.
        ml()->switchLanguage(DE);
        QCOMPARE(QCoreApplication::translate("QObject", "取消"), QStringLiteral("Abbrechen"));
        ml()->installLanguage(":/Resource/Translations/none.qm");
        QCOMPARE(QCoreApplication::translate("QObject", "取消"), QStringLiteral("Cancel"));
        // Traditional Chinese writes its own script.
        ml()->switchLanguage(CHT);
        QCOMPARE(QCoreApplication::translate("QObject", "确定"), QString::fromUtf8("確定"));
        // A missing file leaves the source texts.
        ml()->switchLanguage(EN);
        // The same call left English showing under German. With EN there is no further layer
        // beneath, so the key itself comes back.
        ml()->installLanguage(":/Resource/Translations/none.qm");
        QCOMPARE(QCoreApplication::translate("QObject", "确定"), QString::fromUtf8("确定"));
    }

    void everyTranslationIsInTheResources()
    {
        // A missing file raises no error at run time, as the test above shows, so a forgotten
        // resource would only be noticed as text in the wrong language.
        for (int i = 0; i < kLanguageCount; ++i)
            QVERIFY2(QFile::exists(QStringLiteral(":/Resource/Translations/%1.qm").arg(lanTypeToString(i))),
                     qPrintable(lanTypeToString(i)));
    }

    void initTakesStoredLanguage_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("languages");
        QTest::addColumn<int>("cur");
        QTest::newRow("missing") << QVariant() << "" << int(CHN);
        QTest::newRow("99") << QVariant(99) << "" << int(CHN);
        QTest::newRow("RU") << QVariant(int(RU)) << "" << int(RU);
        // The default CHN passes through the list check too, and ends as EN.
        QTest::newRow("missing, list without CHN") << QVariant() << "EN;AR" << int(EN);
    }
    void initTakesStoredLanguage()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, languages);
        QFETCH(int, cur);
        // An invalid QVariant stands for a key that is not in the file at all.
        if (stored.isValid())
            setIni("DeviceOption", "CurLan", stored);
        if (!languages.isEmpty())
            setIni("AreaConfig", "Languages", languages);
        // With -1 the stored CurLan decides, and a missing or unusable one gives CHN.
        ml()->init(-1);
        QCOMPARE(ml()->m_curLan, cur);
    }

    // Stored only, and says whether it was: a refused write keeps the
    // stored language.
    void setCurLanOnlyStores_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("stored");
        QTest::newRow("stored") << false << int(AR);
        QTest::newRow("refused") << true << int(RU);
    }
    void setCurLanOnlyStores()
    {
        QFETCH(bool, refused);
        QFETCH(int, stored);
        // Three different languages are in play: RU stored, CHN running, AR asked for. Each check
        // below can therefore tell which one it has found.
        setIni("DeviceOption", "CurLan", int(RU));
        ml()->switchLanguage(CHN);
        // The hook is called during an ini write. Returning true once the keys are written breaks
        // the write off, and only a write containing CurLan is hit.
        Config::setIniWriteDiePoint([refused](const Config::IniWrite& w) {
            return refused && w.part == Config::IniWritePart::KeysWritten && w.keys.contains("CurLan");
        });
        // The hook is global to Config. The guard clears it even when a check returns early, or it
        // would disturb the writes of later tests.
        const auto reset = qScopeGuard([] { Config::setIniWriteDiePoint({}); });
        QCOMPARE(ml()->setCurLan(AR), !refused);
        QCOMPARE(Config::readIniPara("DeviceOption", "CurLan", 0, AppPaths::settingsFile()), stored);
        QCOMPARE(ml()->m_curLan, int(CHN));
    }

    void offeredLanguages()
    {
        QCOMPARE(ml()->getSelectLanguages(),
                 QStringList({"CHN", "EN", "DE", "ES", "FRCA", "FRFR", "IT", "TR", "TH", "RU", "PTBR", "CHT", "AR"}));
        setIni("AreaConfig", "Languages", "AR;EN;XX;");
        // The stored order is kept and the empty last part dropped, but "XX" is not filtered out.
        // Callers can meet a code without a language, which languageTypeToName() shows as
        // "English".
        QCOMPARE(ml()->getSelectLanguages(), QStringList({"AR", "EN", "XX"}));
    }

    void conversions()
    {
        // Values from 0 to 12 are languages; the neighbours on both sides, -1 and 13, fall back to
        // CHN.
        QCOMPARE(languageTypeFromValue(-1), CHN);
        QCOMPARE(languageTypeFromValue(13), CHN);
        QCOMPARE(languageTypeFromValue(12), AR);
        // Codes are compared with their case, and an unknown one gives NONE_LAN rather than a
        // default language.
        QCOMPARE(lanStringToType("en"), NONE_LAN);
        QCOMPARE(lanStringToType("PTBR"), PTBR);
        QCOMPARE(lanTypeToString(13), QStringLiteral("UNKNOWN"));
        QCOMPARE(lanTypeToString(-1), QStringLiteral("UNKNOWN"));
        QCOMPARE(lanTypeToString(FRCA), QStringLiteral("FRCA"));
        QCOMPARE(languageTypeToName("XX"), QStringLiteral("English"));
        // The name ends in a bracket, which right-to-left text would move to the other side. The
        // left-to-right mark U+200E holds it in place, and the way back accepts the name with or
        // without it.
        QCOMPARE(languageTypeToName("PTBR"), QString::fromUtf8("Português (Brasil)") + QChar(0x200E));
        QCOMPARE(languageNameToType(QString::fromUtf8("Português (Brasil)")), QStringLiteral("PTBR"));
        QCOMPARE(languageNameToType(QString::fromUtf8("Português (Brasil)") + QChar(0x200E)), QStringLiteral("PTBR"));
        QCOMPARE(languageNameToType(QString::fromUtf8("العربية")), QStringLiteral("AR"));
        QCOMPARE(languageNameToType("Klingon"), QStringLiteral("EN"));
        // The round trip also proves that no two languages share a name.
        for (int i = 0; i < kLanguageCount; ++i)
            QCOMPARE(languageNameToType(languageTypeToName(lanTypeToString(i))), lanTypeToString(i));
    }

    void zoneTableOrderAndLookups()
    {
        ml()->switchLanguage(CHN);
        const QStringList names = ml()->getAllTimeZone();
        QCOMPARE(names.size(), 32);
        QVERIFY(names.first().startsWith("(UTC+00:00)"));
        QVERIFY(names.last().startsWith("(UTC-12:00)"));
        // The table runs eastwards from +00:00 to +12:00 at index 18, then westwards from -01:00
        // to -12:00. Indexes 18 and 19 are the seam.
        QVERIFY(names.at(18).startsWith("(UTC+12:00)"));
        QVERIFY(names.at(19).startsWith("(UTC-01:00)"));
        // An unknown label gives "UTC", which setTimeZoneToLinux() refuses, while an unknown id
        // gives an empty description.
        QCOMPARE(ml()->getTimeZoneId("nowhere"), QStringLiteral("UTC"));
        QCOMPARE(ml()->getTimeZoneDesc("Asia/Shanghai"),
                 QString::fromUtf8("(UTC+08:00)北京，重庆，香港特别行政区，乌鲁木齐"));
        QCOMPARE(ml()->getTimeZoneDesc("Mars/Olympus"), QString());

        ml()->switchLanguage(EN);
        const QStringList en = ml()->getAllTimeZone();
        QVERIFY(en.contains("(UTC-10:00)Hawaii"));
        // Labels are looked up in the language now running, hence the English text after the
        // switch to EN.
        QCOMPARE(ml()->getTimeZoneId("(UTC+02:00)Athens, Istanbul, Cairo, Helsinki"), QStringLiteral("Europe/Athens"));
        // Etc names count the other way round: GMT+12 lies twelve hours west of Greenwich, which
        // is UTC-12:00.
        QCOMPARE(ml()->getTimeZoneId("(UTC-12:00)West of the International Date Line"), QStringLiteral("Etc/GMT+12"));
    }

    // Every zone exists in the system database and its standard offset is
    // the one its label shows.
    void zoneTableMatchesZoneinfo()
    {
        ml()->switchLanguage(CHN);
        const QStringList names = ml()->getAllTimeZone();
        QRegularExpression labelRe("^\\(UTC([+-])(\\d\\d):(\\d\\d)\\)");
        for (const QString& name : names) {
            const QString id = ml()->getTimeZoneId(name);
            // Looks into the database of the machine running the test, not the temporary root.
            // isFile() also refuses an id that names only a folder of zones.
            QVERIFY2(QFileInfo(QStringLiteral("/usr/share/zoneinfo/") + id).isFile(), qPrintable(id));
            const QRegularExpressionMatch m = labelRe.match(name);
            QVERIFY(m.hasMatch());
            const int sign = m.captured(1) == "+" ? 1 : -1;
            // The sign covers hours and minutes together. "(UTC+08:00)" gives 8 * 3600 = 28800
            // seconds.
            const int offset = sign * (m.captured(2).toInt() * 3600 + m.captured(3).toInt() * 60);
            const QTimeZone zone(id.toUtf8());
            QVERIFY2(zone.isValid(), qPrintable(id));
            // Standard time: a January day in the north, a July day in the south.
            const QDateTime jan(QDate(2025, 1, 15), QTime(12, 0), Qt::UTC);
            const QDateTime jul(QDate(2025, 7, 15), QTime(12, 0), Qt::UTC);
            const QDateTime when = zone.isDaylightTime(jan) ? jul : jan;
            // Makes sure the chosen day really is standard time before its offset is compared.
            QVERIFY2(!zone.isDaylightTime(when), qPrintable(id));
            QVERIFY2(zone.standardTimeOffset(when) == offset,
                     qPrintable(QStringLiteral("%1: %2 s, label %3 s").arg(id).arg(zone.standardTimeOffset(when)).arg(offset)));
        }
    }

    void summerTimeOfTheLinkedZone()
    {
        const QString sysroot = m_root->sysroot();
        QVERIFY(QDir().mkpath(sysroot + "/etc"));
        QVERIFY(QDir().mkpath(sysroot + "/usr/share"));
        // Makes the machine's zone database visible under the temporary root, where
        // setTimeZoneToLinux() needs to find the zone.
        QVERIFY(QFile::link("/usr/share/zoneinfo", sysroot + "/usr/share/zoneinfo"));
        const QDateTime now = QDateTime::currentDateTime();
        for (const char* id : {"Europe/London", "Australia/Sydney", "Asia/Shanghai"}) {
            QVERIFY(ml()->setTimeZoneToLinux(QString::fromLatin1(id)));
            // The expected value depends on the day of the run. London and Sydney have summer time
            // in opposite halves of the year and Shanghai has none, so both answers get tested.
            QCOMPARE(ml()->isDstEn(), QTimeZone(id).isDaylightTime(now));
        }
        // The answer has to come without starting the date tool.
        QVERIFY(tqtest::ToolCalls::of("date").isEmpty());
    }

    void atomicZoneLink()
    {
        const QString sysroot = m_root->sysroot();
        QVERIFY(QDir().mkpath(sysroot + "/etc"));
        QVERIFY(QDir().mkpath(sysroot + "/usr/share"));
        QVERIFY(QFile::link("/usr/share/zoneinfo", sysroot + "/usr/share/zoneinfo"));
        const QString link = sysroot + "/etc/localtime";

        QString text;
        // No link exists yet, and reading it reports failure.
        QVERIFY(!ml()->getTimeZoneToLinux(text));

        // Empty id: the configured zone, default Asia/Shanghai.
        QVERIFY(ml()->setTimeZoneToLinux(QString()));
        // The target carries no temporary root in front: the link holds the path as seen from
        // inside the system.
        QCOMPARE(linkTarget(link), QStringLiteral("/usr/share/zoneinfo/Asia/Shanghai"));
        QVERIFY(ml()->getTimeZoneToLinux(text));
        QCOMPARE(text, QStringLiteral("/usr/share/zoneinfo/Asia/Shanghai"));

        setIni("AreaConfig", "TimeZone", "Europe/Athens");
        QVERIFY(ml()->setTimeZoneToLinux(QString()));
        QCOMPARE(linkTarget(link), QStringLiteral("/usr/share/zoneinfo/Europe/Athens"));
        QVERIFY(ml()->setTimeZoneToLinux("Europe/Athens")); // already right

        // Ids outside the table never reach the file system; the old link stays.
        for (const QString& bad : {QStringLiteral("../../etc/passwd"), QStringLiteral("Asia/Shanghai; reboot"),
                                   QStringLiteral("Europe/Berlin"), QStringLiteral("UTC")}) {
            // Europe/Berlin and UTC are real zones, yet refused: being in the table counts, not
            // existing on disk. So a label that getTimeZoneId() does not know cannot change the
            // zone.
            QVERIFY2(!ml()->setTimeZoneToLinux(bad), qPrintable(bad));
            QCOMPARE(linkTarget(link), QStringLiteral("/usr/share/zoneinfo/Europe/Athens"));
        }
        // The link is made inside the process, without calling ln or rm.
        QVERIFY(tqtest::ToolCalls::of("ln").isEmpty());
        QVERIFY(tqtest::ToolCalls::of("rm").isEmpty());
        // Only the link itself may be left in the folder. QDir::System makes the listing include
        // links that point nowhere, so a forgotten temporary one would show.
        QCOMPARE(QDir(sysroot + "/etc").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"localtime"});
    }

    void zoneLinkFailureKeepsOldZone()
    {
        const QString sysroot = m_root->sysroot();
        QVERIFY(QDir().mkpath(sysroot + "/etc"));
        // No zone database under the system root: refused, nothing linked.
        QVERIFY(!ml()->setTimeZoneToLinux("Asia/Tokyo"));
        // Asks for the link itself, as exists() would follow it and also say no for a dangling
        // one.
        QVERIFY(!QFileInfo(sysroot + "/etc/localtime").isSymLink());

        QVERIFY(QDir().mkpath(sysroot + "/usr/share"));
        QVERIFY(QFile::link("/usr/share/zoneinfo", sysroot + "/usr/share/zoneinfo"));
        QVERIFY(ml()->setTimeZoneToLinux("Asia/Tokyo"));
        // A place that cannot take the new link: failure, nothing left behind.
        QVERIFY(QFile::remove(sysroot + "/etc/localtime"));
        // A folder with something in it cannot be replaced by renaming a link over it, nor removed
        // as an empty one.
        QVERIFY(QDir().mkpath(sysroot + "/etc/localtime/busy"));
        QVERIFY(!ml()->setTimeZoneToLinux("Europe/Moscow"));
        // The failed attempt must leave what stood there untouched, content included.
        QVERIFY(QFileInfo(sysroot + "/etc/localtime/busy").isDir());
        QCOMPARE(QDir(sysroot + "/etc").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"localtime"});
    }
};

TQ_TEST_MAIN(TestMultiLanguage)
#include "tst_multilanguage.moc"
