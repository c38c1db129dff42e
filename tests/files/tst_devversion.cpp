// Versions and the rules an upgrade package must pass: the generation of its
// version, the newest-first order of several packages, and the regional
// packages it carries, judged from the zip's listing alone (real zips
// through the real unzip, and canned listings of other unzip builds).

#include "Config/WorkerThread.h"
#include "main/startup.h"
#include "FakeTools.h"
#include "TestSupport.h"
#include "UpgradePackages.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Global/devversion.h"
#include "log/Log.h"

#include <QDir>
#include <QFile>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

// Top folder of the listed packages. Tests that check a zip also name it kTop + ".zip", because
// the check expects the folder inside the zip to carry the zip's own base name.
const QString kTop = QStringLiteral("Kelvra_V3.0.14.13");

// An "unzip -l" listing of a package whose regional folder holds the given
// names, its dates written as `date` ("12-18-26", "2026-12-18", ...).
QByteArray listing(const QString& zip, const QStringList& entries, const QString& date)
{
    // The three head lines carry no size, date and time in entry order, so the reader has to pass
    // over them. The reader's tests depend on them being there.
    QString text = QStringLiteral("Archive:  %1\n"
                                  "  Length      Date    Time    Name\n"
                                  "---------  ---------- -----   ----\n")
                       .arg(zip);
    // Both values go in through one arg(date, e) call, so a "%1" or "%2" inside an entry name
    // stays as it is instead of being filled in by a second pass.
    for (const QString& e : entries)
        text += QStringLiteral("     1234  %1 09:41   %2\n").arg(date, e);
    // The closing total also starts with a number but has no date or time. Two entries give "2468"
    // and "2 files", which must not be taken for an entry.
    text += QStringLiteral("---------                     -------\n"
                           "     %1                     %2 files\n")
                .arg(1234 * entries.size())
                .arg(entries.size());
    return text.toUtf8();
}

// An empty name gives the regional folder itself with its trailing slash, which is how zips list a
// folder.
QString area(const QString& name) { return kTop + QStringLiteral("/rootfs/root/TQ310/AreaConfig/") + name; }

// The answers folder key of the stand-in unzip for "unzip -l <path>".
QString answerKey(const QString& zipPath)
{
    // Blanks and slashes both become underscores so that the whole command line fits in one flat
    // file name: "/mnt/a.zip" gives "-l /mnt/a.zip" and then "-l__mnt_a.zip". The fake unzip finds
    // its answer by this name, so the two must agree on the mapping.
    QString key = QStringLiteral("-l ") + zipPath;
    return key.replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char('/'), QLatin1Char('_'));
}

void setSetting(const QString& group, const QString& key, const QString& value)
{
    tqtest::writeIni(group, {key}, {value}, AppPaths::settingsFile());
}

// The caller's `unset` comes back when the key is missing, which lets a test tell "never written"
// from a stored value.
QString configType(const QString& unset = QString())
{
    return Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("ConfigType"), unset,
                               AppPaths::settingsFile());
}

} // namespace

// Qt Test calls init() and cleanup() around each data row, so every row starts with a fresh root,
// a fresh log and the id 001-6000-00. DevVersion is a singleton and outlives the rows; what a row
// changes about the instrument goes through the settings file.
class TestDevVersion : public QObject
{
    Q_OBJECT

private:
    // Owned from init() to cleanup(). stick() dereferences it, so it may be called only between
    // the two.
    std::unique_ptr<tqtest::TestRoot> m_root;

    // The instrument: its configuration id and serial number.
    void instrument(const QString& id, const QString& serial)
    {
        // Both values are written each time, so a row that wants only the serial number passes an
        // empty id and thereby overwrites the one init() stored.
        setSetting(QStringLiteral("AreaConfig"), QStringLiteral("ConfigType"), id);
        setSetting(QStringLiteral("DeviceOption"), QStringLiteral("SNcode"), serial);
    }
    // An empty name gives the stick's root folder, used to create it and to list what lies on it.
    QString stick(const QString& name) const { return m_root->sysPath("/mnt/usb/sda1/") + name; }

private slots:
    void init()
    {
        // The root comes first because the log and the settings are set up on top of it; cleanup()
        // goes the other way round.
        m_root = std::make_unique<tqtest::TestRoot>();
        spdlog_init();
        instrument(QStringLiteral("001-6000-00"), QString());
        QVERIFY(QDir().mkpath(stick(QString())));
    }
    void cleanup()
    {
        // The log is shut down before the root is released, so no log file is still in use when
        // its folder goes.
        spdlog_deinit();
        m_root.reset();
    }

    // ---- version of a package name --------------------------------------

    void versionField_data()
    {
        // The version is the last field between underscores once ".zip" is taken out.
        // "Kelvra_V3.zip.zip" becomes "Kelvra_V3" and gives "V3"; "Kelvra_V3_.zip" becomes
        // "Kelvra_V3_" and gives an empty version; a name without an underscore is the version as
        // a whole.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("version");
        QTest::newRow("usual") << "Kelvra_X_V3.0.14.13.zip" << "V3.0.14.13";
        QTest::newRow("more fields") << "Kelvra_A_B_V3.2.zip" << "V3.2";
        QTest::newRow("no field") << "V3.1.zip" << "V3.1";
        QTest::newRow("every .zip removed") << "Kelvra_V3.zip.zip" << "V3";
        // The extension is matched by case, so ".ZIP" survives and ends up in the version text.
        QTest::newRow(".ZIP stays") << "Kelvra_V3.1.ZIP" << "V3.1.ZIP";
        QTest::newRow("empty last field") << "Kelvra_V3_.zip" << "";
    }
    void versionField()
    {
        QFETCH(QString, name);
        QFETCH(QString, version);
        QCOMPARE(getUpdateVersion(name), version);
    }

    // Generation 3 and up, older or newer than the installed one; only the
    // character after the "V" counts.
    void generation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("V3.0.14.13") << "Kelvra_X_V3.0.14.13.zip" << true;
        QTest::newRow("V3.0.0, older than installed") << "Kelvra_V3.0.0.zip" << true;
        QTest::newRow("V2.9.9") << "Kelvra_V2.9.9.zip" << false;
        // One character is read, not a number: the "1" of "10" is below 3, so the package is
        // refused.
        QTest::newRow("V10.0.0 reads as 1") << "Kelvra_V10.0.0.zip" << false;
        QTest::newRow("3.0.1 without the letter") << "Kelvra_3.0.1.zip" << false;
    }
    void generation()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QCOMPARE(DevVersion::getInstance()->compare(name), accepted);
        // The log line must carry the same verdict as the return value, followed directly by the
        // package name.
        QVERIFY(tqtest::logText("cloud").contains((accepted ? "upgrade version:" : "lower version:") + name));
    }

    // ---- newest first ---------------------------------------------------

    void newestFirst_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("aFirst");
        QTest::newRow("V3.1.0 before V3.0.14.13") << "Kelvra_V3.1.0.zip" << "Kelvra_V3.0.14.13.zip" << true;
        QTest::newRow("V3.0.14.13 not before V3.1.0") << "Kelvra_V3.0.14.13.zip" << "Kelvra_V3.1.0.zip" << false;
        QTest::newRow("V3.0.14.13 before V3.0.14.12") << "Kelvra_V3.0.14.13.zip" << "Kelvra_V3.0.14.12.zip" << true;
        // Fields compare as numbers: 10 is above 9, while as text "10" would sort before "9". The
        // next row asks the same pair the other way round.
        QTest::newRow("V3.0.10 before V3.0.9") << "Kelvra_V3.0.10.zip" << "Kelvra_V3.0.9.zip" << true;
        QTest::newRow("V3.0.9 not before V3.0.10") << "Kelvra_V3.0.9.zip" << "Kelvra_V3.0.10.zip" << false;
        // Equal versions must give false in both directions. std::stable_sort needs a strict
        // ordering, and a comparator that says true for equals breaks it.
        QTest::newRow("equal") << "Kelvra_A_V3.0.9.zip" << "Kelvra_B_V3.0.9.zip" << false;
        // A missing field counts as 0, so the shorter version is neither older nor newer. Both
        // orders are tested because the padding has to work on either side.
        QTest::newRow("V3.0 equals V3.0.0") << "Kelvra_V3.0.zip" << "Kelvra_V3.0.0.zip" << false;
        QTest::newRow("V3.0.0 equals V3.0") << "Kelvra_V3.0.0.zip" << "Kelvra_V3.0.zip" << false;
        // The folders of a path do not disturb the comparison. The second field decides, 2 against
        // 1, so the extra ".9" of the older version is of no weight.
        QTest::newRow("paths") << "/mnt/usb/sda1/Kelvra_V3.2.zip" << "/mnt/usb/sda1/Kelvra_V3.1.9.zip" << true;
    }
    void newestFirst()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, aFirst);
        QCOMPARE(versionSort(a, b), aFirst);
    }

    // The version page sorts by name first; equal versions keep that order.
    void stableSortKeepsEqualVersionsInOrder()
    {
        QStringList names = {"Kelvra_A_V3.0.9.zip",  "Kelvra_B_V3.0.14.13.zip", "Kelvra_C_V3.0.9.zip",
                             "Kelvra_D_V3.1.0.zip",  "Kelvra_E_V3.0.10.zip",    "Kelvra_F_V3.0.14.12.zip",
                             "Kelvra_G_V3.0.9.0.zip"};
        std::stable_sort(names.begin(), names.end(), versionSort);
        QCOMPARE(names, QStringList({"Kelvra_D_V3.1.0.zip", "Kelvra_B_V3.0.14.13.zip", "Kelvra_F_V3.0.14.12.zip",
                                     "Kelvra_E_V3.0.10.zip", "Kelvra_A_V3.0.9.zip", "Kelvra_C_V3.0.9.zip",
                                     "Kelvra_G_V3.0.9.0.zip"}));
    }

    // ---- the configuration id -------------------------------------------

    // Without a stored id the serial number gives it; it is used, never
    // written.
    void idFromSerial_data()
    {
        // The serial number is matched by its beginning: five digits tell 60000 from 60010, three
        // are enough for 620 and 630. A serial with no known beginning, such as 610001, gives an
        // empty id.
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("id");
        QTest::newRow("60000") << "600001234" << "001-6000-00";
        QTest::newRow("60010") << "600105678" << "001-6000-01";
        QTest::newRow("620") << "6200001" << "001-6000-02";
        QTest::newRow("630") << "6300001" << "001-6000-03";
        QTest::newRow("610") << "610001" << "";
        QTest::newRow("6000 is too short") << "6000" << "";
        QTest::newRow("prefix not at the start") << "x60000" << "";
        QTest::newRow("empty") << "" << "";
    }
    void idFromSerial()
    {
        QFETCH(QString, serial);
        QFETCH(QString, id);
        // init() stored an id. Removing the whole file, rather than storing an empty id, leaves
        // the key truly absent, which the "unset" check at the end relies on.
        QFile::remove(AppPaths::settingsFile());
        setSetting(QStringLiteral("DeviceOption"), QStringLiteral("SNcode"), serial);
        const QByteArray settings = tqtest::readFile(AppPaths::settingsFile());
        // A value no id can have: it shows that the id is handed out even when the list is empty
        // and the answer is false.
        QString used = QStringLiteral("before");
        QVERIFY(!DevVersion::getInstance()->matchAreaConfig({}, used));
        QCOMPARE(used, id);
        // A package for that id fits; with no id, one whose field 1 is empty
        // does not.
        QCOMPARE(DevVersion::getInstance()->matchAreaConfig({"AreaConfig_" + id + "_1.zip"}, used), !id.isEmpty());
        QCOMPARE(tqtest::readFile(AppPaths::settingsFile()), settings);
        QCOMPARE(configType("unset"), QString("unset"));
    }

    // ---- fitting a list of regional package names -----------------------

    void match_data()
    {
        // A name is cut to its file name, loses its last extension and is split at underscores.
        // Field 0 gives the kind, field 1 the id, and field 2 can mark a Ch package. The list is
        // walked in order and the first name that fits settles both the answer and the id handed
        // out.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<QString>("id");
        const QString own = QStringLiteral("001-6000-00");
        QTest::newRow("own id") << own << "" << QStringList{"AreaConfig_001-6000-00_1.zip"} << true << own;
        QTest::newRow("other id") << own << "" << QStringList{"AreaConfig_001-6000-01_1.zip"} << false << own;
        // The own id 001-6000-00 is the beginning of 001-6000-001, so a search within the name
        // would wrongly accept it; field 1 has to be equal as a whole.
        QTest::newRow("own id inside a longer one")
            << own << "" << QStringList{"AreaConfig_001-6000-001_1.zip"} << false << own;
        // The fields are "AreaConfigCh", "001-6000-03" and "999". The Ch kind fits whatever the
        // instrument's id is, and the mark 999 makes its field 1 the id handed out.
        QTest::newRow("Ch 999 hands over its id")
            << own << "" << QStringList{"AreaConfigCh_001-6000-03_999.zip"} << true << "001-6000-03";
        QTest::newRow("Ch in lower case, no field 2")
            << own << "" << QStringList{"areaconfigch_001-6000-05.zip"} << true << own;
        QTest::newRow("Ch marked otherwise keeps the id")
            << own << "" << QStringList{"AreaConfigCh_001-6000-03_99.zip"} << true << own;
        // Here 999 is field 1 and there is no field 2. The package still fits as a Ch one, but the
        // id must not become "999".
        QTest::newRow("Ch with 999 as field 1") << own << "" << QStringList{"AreaConfigCh_999.zip"} << true << own;
        QTest::newRow("empty list") << own << "" << QStringList{} << false << own;
        QTest::newRow("another kind with the id") << own << "" << QStringList{"Logo_001-6000-00_1.zip"} << false << own;
        QTest::newRow("no extension") << own << "" << QStringList{"AreaConfig_001-6000-00"} << true << own;
        // Only ".zip" is taken off, which leaves "001-6000-00.tar" as field 1, and that is not the
        // own id.
        QTest::newRow("last extension only")
            << own << "" << QStringList{"AreaConfig_001-6000-00.tar.zip"} << false << own;
        QTest::newRow("file name of a path")
            << own << "" << QStringList{"x/rootfs/root/TQ310/AreaConfig/AreaConfig_001-6000-00_1.zip"} << true << own;
        // The name judged is "readme"; a fitting folder name above it counts for nothing.
        QTest::newRow("id in the folder only")
            << own << "" << QStringList{"AreaConfig_001-6000-00_1/readme.zip"} << false << own;
        // Both names fit, so the order decides which id is handed out. The next row swaps them and
        // keeps the own id.
        QTest::newRow("Ch 999 first wins")
            << own << "" << QStringList{"AreaConfigCh_001-6000-03_999.zip", "AreaConfig_001-6000-00_1.zip"} << true
            << "001-6000-03";
        QTest::newRow("own first wins")
            << own << "" << QStringList{"AreaConfig_001-6000-00_1.zip", "AreaConfigCh_001-6000-03_999.zip"} << true
            << own;
        QTest::newRow("a later one fits")
            << own << "" << QStringList{"AreaConfig_001-6000-01_1.zip", "AreaConfig_001-6000-00_2.zip"} << true
            << own;
        // The serial alone would give 001-6000-02 and the package would fit; the stored id hides
        // it.
        QTest::newRow("stored id over the serial")
            << own << "6200001" << QStringList{"AreaConfig_001-6000-02_1.zip"} << false << own;
        QTest::newRow("serial 620") << "" << "6200001" << QStringList{"AreaConfig_001-6000-02_1.zip"} << true
                                    << "001-6000-02";
        // Without an id none of the plain kind fits: not a full id, not an empty field 1, not a
        // name without fields.
        QTest::newRow("serial 610, AreaConfig kinds only")
            << "" << "610001" << QStringList{"AreaConfig_001-6000-00_1.zip", "AreaConfig__1.zip", "AreaConfig.zip"}
            << false << "";
        // A Ch package needs no id to fit. With no 999 mark it brings none either, so the id
        // handed out stays empty.
        QTest::newRow("serial 610, a Ch one")
            << "" << "610001" << QStringList{"AreaConfig_001-6000-00_1.zip", "AreaConfigCh_001-6000-05.zip"} << true
            << "";
    }
    void match()
    {
        QFETCH(QString, stored);
        QFETCH(QString, serial);
        QFETCH(QStringList, names);
        QFETCH(bool, fits);
        QFETCH(QString, id);
        instrument(stored, serial);
        const QByteArray settings = tqtest::readFile(AppPaths::settingsFile());
        QString used = QStringLiteral("before");
        QCOMPARE(DevVersion::getInstance()->matchAreaConfig(names, used), fits);
        QCOMPARE(used, id);
        // Even a Ch package marked 999 passes its id back through `used` alone. Judging a list
        // must leave the instrument as it was, because the package may never be installed;
        // checkAreaConfig is the one that stores the id.
        QCOMPARE(tqtest::readFile(AppPaths::settingsFile()), settings);
    }

    // ---- reading a listing ----------------------------------------------

    // Entry lines only, the path cleaned, the folder exactly the regional
    // folder of the expected top folder, names ending ".zip" in any case.
    void listingReader_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("names");
        const QString a = QStringLiteral("AreaConfig_001-6000-00_1.zip");
        QTest::newRow("two-digit years") << listing("p.zip", {kTop + "/", area(a)}, "12-18-26") << QStringList{a};
        QTest::newRow("four-digit years") << listing("p.zip", {kTop + "/", area(a)}, "2026-12-18") << QStringList{a};
        QTest::newRow("MM-DD-YYYY") << listing("p.zip", {area(a)}, "12-18-2026") << QStringList{a};
        QTest::newRow("in list order")
            << listing("p.zip", {area("b.zip"), area(a), area("c.ZIP")}, "2026-12-18")
            << QStringList{"b.zip", a, "c.ZIP"};
        // "x.zip.bak" holds ".zip" but does not end with it, so a search within the name would not
        // do.
        QTest::newRow("other files skipped")
            << listing("p.zip", {area("readme.txt"), area("x.zip.bak"), area(a)}, "2026-12-18") << QStringList{a};
        // Doubled slashes, "." and ".." are resolved before the folder is compared; compared as
        // written, neither path would match the regional folder.
        QTest::newRow("path cleaned")
            << listing("p.zip", {kTop + "//rootfs/./root/TQ310/AreaConfig//" + a, kTop + "/rootfs/etc/../root/TQ310/AreaConfig/b.zip"},
                       "2026-12-18")
            << QStringList{a, "b.zip"};
        QTest::newRow("the folder itself") << listing("p.zip", {area("")}, "2026-12-18") << QStringList{};
        QTest::newRow("a subfolder") << listing("p.zip", {area("sub/" + a)}, "2026-12-18") << QStringList{};
        // The text begins with the regional folder, yet the cleaned path lies one level above it.
        // Comparing beginnings without cleaning would accept it.
        QTest::newRow("out of the folder by ..")
            << listing("p.zip", {area("../" + a)}, "2026-12-18") << QStringList{};
        QTest::newRow("another top folder")
            << listing("p.zip", {"Kelvra_V3.0.14.12/rootfs/root/TQ310/AreaConfig/" + a}, "2026-12-18")
            << QStringList{};
        // Folder names compare by case, unlike the ".zip" ending.
        QTest::newRow("top folder in another case")
            << listing("p.zip", {"kelvra_V3.0.14.13/rootfs/root/TQ310/AreaConfig/" + a}, "2026-12-18")
            << QStringList{};
        QTest::newRow("below a leading folder")
            << listing("p.zip", {"x/" + area(a)}, "2026-12-18") << QStringList{};
        QTest::newRow("absolute") << listing("p.zip", {"/" + area(a)}, "2026-12-18") << QStringList{};
        // All that follows the time is the name, so splitting the line at blanks would cut it
        // short.
        QTest::newRow("blank in the name")
            << listing("p.zip", {area("AreaConfig_001-6000-00_1 copy.zip")}, "2026-12-18")
            << QStringList{"AreaConfig_001-6000-00_1 copy.zip"};
        // The carriage return has to come off first; otherwise the name would end in ".zip\r" and
        // be dropped.
        QTest::newRow("CR LF lines")
            << listing("p.zip", {area(a)}, "2026-12-18").replace("\n", "\r\n") << QStringList{a};
        QTest::newRow("name only, no size and date") << ("   " + area(a).toUtf8() + "\n") << QStringList{};
        // A time of hours and minutes is part of what makes an entry line. One with seconds does
        // not match, and the line is passed over.
        QTest::newRow("time with seconds")
            << QByteArray("     1234  2026-12-18 09:41:07   " + area(a).toUtf8() + "\n") << QStringList{};
        // The length 17 is given because the text holds a NUL, at which the constructor would
        // otherwise stop. The reader in turn must not treat the bytes as a C string, or it would
        // miss the entry after it.
        QTest::newRow("a NUL before it")
            << QByteArray("Archive: p.zip\n\0\n", 17) + listing("p.zip", {area(a)}, "2026-12-18") << QStringList{a};
        QTest::newRow("empty") << QByteArray() << QStringList{};
    }
    void listingReader()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, names);
        QCOMPARE(DevVersion::listedAreaPackages(text, kTop), names);
    }

    // ---- a zip on the stick, by its listing -----------------------------

    // Real zips through the real unzip.
    void zipOnTheStick_data()
    {
        // `fileName` is the zip on the stick, `packageName` names the top folder inside it, and
        // `regional` is the file put in the regional folder. They are separate columns so that the
        // first two can disagree.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("packageName");
        QTest::addColumn<QString>("regional");
        QTest::addColumn<bool>("fits");
        const QString own = QStringLiteral("AreaConfig_001-6000-00_1.zip");
        QTest::newRow("own id") << "Kelvra_V3.0.0.zip" << "Kelvra_V3.0.0.zip" << own << true;
        QTest::newRow("upper-case extension") << "Kelvra_V3.0.0.zip" << "Kelvra_V3.0.0.zip"
                                              << "AreaConfig_001-6000-00_1.ZIP" << true;
        QTest::newRow("Ch") << "Kelvra_V3.0.0.zip" << "Kelvra_V3.0.0.zip" << "AreaConfigCh_001-6000-05.zip" << true;
        QTest::newRow("own id inside a longer one")
            << "Kelvra_V3.0.0.zip" << "Kelvra_V3.0.0.zip" << "AreaConfig_001-6000-001_1.zip" << false;
        QTest::newRow("other id") << "Kelvra_V3.0.0.zip" << "Kelvra_V3.0.0.zip" << "AreaConfig_001-6000-01_1.zip"
                                  << false;
        QTest::newRow("in a subfolder") << "Kelvra_V3.0.0.zip" << "Kelvra_V3.0.0.zip" << "sub/" + own << false;
        // The own id is there, but under the folder Kelvra_V3.0.1 while the zip's name calls for
        // Kelvra_V3.0.0.
        QTest::newRow("top folder misnamed") << "Kelvra_V3.0.0.zip" << "Kelvra_V3.0.1.zip" << own << false;
        QTest::newRow("no rootfs") << "Kelvra_V3.0.0.zip" << "Kelvra_V3.0.0.zip" << "" << false;
        // The path reaches unzip as one argument, never through a shell.
        QTest::newRow("blank and $ in the name")
            << "Kelvra_A B$(x)_V3.0.0.zip" << "Kelvra_A B$(x)_V3.0.0.zip" << own << true;
    }
    void zipOnTheStick()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, packageName);
        QFETCH(QString, regional);
        QFETCH(bool, fits);
        // An empty `regional` asks for a package without a rootfs. A placeholder name builds the
        // entries first, and those below rootfs are then taken out.
        tqtest::ZipEntries entries = tqtest::upgradeEntries(packageName, "A", regional.isEmpty() ? "x.zip" : regional);
        if (regional.isEmpty()) {
            // Walked from the end because removeAt() moves the later entries down; going forward
            // would skip the one after each removal.
            for (int i = entries.size() - 1; i >= 0; --i)
                if (entries.at(i).first.contains("/rootfs/"))
                    entries.removeAt(i);
        }
        const QString zip = stick(fileName);
        QVERIFY(tqtest::writeZip(zip, entries));
        // Calls noted so far are dropped, so that the count below covers the check alone.
        tqtest::ToolCalls::clear();
        QCOMPARE(DevVersion::getInstance()->IsUpgradePackageCompatible(zip), fits);
        // Exactly one run, listing only, with the path as a single argument.
        QCOMPARE(tqtest::ToolCalls::of("unzip"), QList<QStringList>({{"-l", zip}}));
        // Nothing unpacked.
        QCOMPARE(QDir(stick(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{fileName});
    }

    // The version page asks from a worker task.
    void zipCheckOnAWorkerThread()
    {
        const QString zip = stick(kTop + ".zip");
        QVERIFY(tqtest::writeZip(zip, tqtest::upgradeEntries(kTop + ".zip", "A")));
        // The path is captured by value as the task runs on a pool thread. While the test waits
        // for the result the main event loop stands still, so the check must not depend on it.
        QFuture<bool> fits = QtConcurrent::run([zip] { return DevVersion::getInstance()->IsUpgradePackageCompatible(zip); });
        fits.waitForFinished();
        QVERIFY(fits.result());
    }

    // The unpacked check finds the own id anywhere in the name; the listing
    // check wants it as field 1.
    void unpackedAndListedChecksDiffer()
    {
        const QString name = QStringLiteral("Kelvra_V3.0.0.zip");
        // "AreaConfig_001-6000-001_1.zip" contains the own id 001-6000-00, which satisfies the
        // unpacked check, but its field 1 is longer, which the listing check refuses. The same
        // entries feed both, so the difference lies in the checks.
        const tqtest::ZipEntries entries = tqtest::upgradeEntries(name, "A", "AreaConfig_001-6000-001_1.zip");
        const QString unpacked = m_root->path("DiskUpgrade");
        for (const auto& e : entries)
            QVERIFY(tqtest::writeFile(unpacked + "/" + e.first, e.second));
        QVERIFY(DevVersion::getInstance()->checkAreaConfig(unpacked + "/Kelvra_V3.0.0"));
        QVERIFY(tqtest::writeZip(stick(name), entries));
        QVERIFY(!DevVersion::getInstance()->IsUpgradePackageCompatible(stick(name)));
    }

    // An "AreaConfigCh" package marked 999 gives the instrument its id, and
    // the log says which one it replaced.
    void unpackedCh999ReplacesTheStoredIdAndSaysSo()
    {
        const QString unpacked = m_root->path("DiskUpgrade/Kelvra_V3.0.0");
        QVERIFY(tqtest::writeFile(unpacked + "/rootfs/root/TQ310/AreaConfig/AreaConfigCh_001-6000-03_999.zip", "r"));
        QVERIFY(DevVersion::getInstance()->checkAreaConfig(unpacked));
        // Read back from the settings file: init() stored 001-6000-00, so this check, unlike the
        // one on names, changes the instrument.
        QCOMPARE(configType(), QString("001-6000-03"));
        QVERIFY(tqtest::logText("cloud").contains(
            "ConfigType 001-6000-00 replaced by 001-6000-03 of AreaConfigCh_001-6000-03_999.zip"));
    }

    // Listings of other unzip builds, answered by the stand-in.
    void cannedListings_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("regional");
        QTest::addColumn<bool>("fits");
        QTest::newRow("MM-DD-YY") << "12-18-26" << "AreaConfig_001-6000-00_1.zip" << true;
        QTest::newRow("YYYY-MM-DD") << "2026-12-18" << "AreaConfig_001-6000-00_1.zip" << true;
        QTest::newRow("MM-DD-YYYY") << "12-18-2026" << "AreaConfig_001-6000-00_1.zip" << true;
        // The rows with another id show that the listing was really read; a check that accepted
        // everything would pass the three rows above.
        QTest::newRow("MM-DD-YY, other id") << "12-18-26" << "AreaConfig_001-6000-01_1.zip" << false;
        QTest::newRow("YYYY-MM-DD, other id") << "2026-12-18" << "AreaConfig_001-6000-01_1.zip" << false;
    }
    void cannedListings()
    {
        QFETCH(QString, date);
        QFETCH(QString, regional);
        QFETCH(bool, fits);
        const QString zip = stick(kTop + ".zip");
        const QString answers = m_root->path("answers");
        // The zip itself is never created: the fake unzip answers from this file. Its entries also
        // hold the folder and a program file, which the reader has to skip.
        QVERIFY(tqtest::writeFile(answers + "/" + answerKey(zip),
                                  listing(zip, {kTop + "/", kTop + "/TQ310_APP_V3.0.14.13", area(regional)}, date)));
        tqtest::FakeToolEnv env;
        env.set("TQ310_FAKE_UNZIP_ANSWERS", answers.toUtf8());
        QCOMPARE(DevVersion::getInstance()->IsUpgradePackageCompatible(zip), fits);
        // One run must do for each date format, without a second try using other options.
        QCOMPARE(tqtest::ToolCalls::of("unzip").size(), 1);
    }

    // A failing unzip: its error text goes to the log.
    void listingErrors_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("errorText");
        QTest::newRow("not a zip") << QByteArray("PK no zip at all, only text\n") << "cannot find zipfile directory";
        // Empty content means that the file is not written at all, so unzip is given a path that
        // does not exist.
        QTest::newRow("missing") << QByteArray() << "cannot find or open";
    }
    void listingErrors()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, errorText);
        const QString zip = stick("Kelvra_V3.0.0.zip");
        if (!content.isEmpty())
            QVERIFY(tqtest::writeFile(zip, content));
        QVERIFY(!DevVersion::getInstance()->IsUpgradePackageCompatible(zip));
        const QString log = tqtest::logText("main");
        // The blank after the path marks where unzip's own words begin. Searching for them from
        // this position on keeps an earlier log line from satisfying the test.
        const int at = log.indexOf("Upgrade package listing error: " + zip + " ");
        QVERIFY2(at >= 0, qPrintable(log));
        QVERIFY(log.mid(at).contains(errorText));
    }

    // A listing that the tool answered, but with a failing exit code, is
    // not read.
    void aFailedListingIsNotRead()
    {
        const QString zip = stick(kTop + ".zip");
        const QString answers = m_root->path("answers");
        const QString key = answers + "/" + answerKey(zip);
        QVERIFY(tqtest::writeFile(key, listing(zip, {area("AreaConfig_001-6000-00_1.zip")}, "2026-12-18")));
        // The listing by itself would fit, so the refusal can come only from the exit code 2. The
        // ".err" file supplies the error text expected in the log.
        QVERIFY(tqtest::writeFile(key + ".err", "unzip: damaged archive"));
        QVERIFY(tqtest::writeFile(key + ".exit", "2"));
        tqtest::FakeToolEnv env;
        env.set("TQ310_FAKE_UNZIP_ANSWERS", answers.toUtf8());
        QVERIFY(!DevVersion::getInstance()->IsUpgradePackageCompatible(zip));
        QVERIFY(tqtest::logText("main").contains("Upgrade package listing error: " + zip + " unzip: damaged archive"));
    }

    // An unzip that hangs is killed: a fitting listing that would come
    // after the wait does not count.
    void aHangingListingIsKilled()
    {
        const QString zip = stick(kTop + ".zip");
        const QString answers = m_root->path("answers");
        QVERIFY(tqtest::writeFile(answers + "/" + answerKey(zip),
                                  listing(zip, {area("AreaConfig_001-6000-00_1.zip")}, "2026-12-18")));
        tqtest::FakeToolEnv env;
        env.set("TQ310_FAKE_UNZIP_ANSWERS", answers.toUtf8());
        // 60 s lies far beyond the 8000 ms limit. If the limit is raised, this has to stay above
        // it, and the 6 s of the slow listing below it.
        env.set("TQ310_FAKE_UNZIP_SLEEP", "60");
        QVERIFY(!DevVersion::getInstance()->IsUpgradePackageCompatible(zip));
        // "listing failed" stands for an unzip that did not start or did not finish; "listing
        // error" is for one that ended and reported a fault.
        QVERIFY(tqtest::logText("main").contains("Upgrade package listing failed: " + zip));
    }

    // The listing runs under one limit of 8000 ms: one that takes 6 s is
    // still read.
    void aSlowListingWithinTheLimitIsRead()
    {
        const QString zip = stick(kTop + ".zip");
        const QString answers = m_root->path("answers");
        QVERIFY(tqtest::writeFile(answers + "/" + answerKey(zip),
                                  listing(zip, {area("AreaConfig_001-6000-00_1.zip")}, "2026-12-18")));
        tqtest::FakeToolEnv env;
        env.set("TQ310_FAKE_UNZIP_ANSWERS", answers.toUtf8());
        env.set("TQ310_FAKE_UNZIP_SLEEP", "6");
        QVERIFY(DevVersion::getInstance()->IsUpgradePackageCompatible(zip));
    }

    // No unzip at all: refused, not hung.
    void noUnzipToolIsRefused()
    {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        const QString zip = stick(kTop + ".zip");
        // This package would fit, so the refusal is due to the missing tool alone.
        QVERIFY(tqtest::writeZip(zip, tqtest::upgradeEntries(kTop + ".zip", "A")));
        tqtest::FakeToolEnv env;
        // With an empty folder as the whole search path neither the real nor the fake unzip can be
        // found, and the process does not start.
        env.set("PATH", empty.path().toUtf8());
        QVERIFY(!DevVersion::getInstance()->IsUpgradePackageCompatible(zip));
        QVERIFY(tqtest::logText("main").contains("Upgrade package listing failed: " + zip));
    }

    // The program ends during the copy of an upgrade's root file system to
    // its staging folder (on the cloud's thread): the end cuts the copy,
    // which takes back the staging tree it began, and waits for it.
    void theProgramsEndCutsARootfsCopy()
    {
        const QString package = m_root->path("package");
        // Enough files that the copy is still under way when the end comes.
        for (int i = 0; i < 3000; ++i)
            QVERIFY(tqtest::writeFile(package + QStringLiteral("/rootfs/usr/lib/lib%1.so").arg(i), "lib"));
        const QString staging = m_root->path("staging");
        QVERIFY(QDir().mkpath(staging));
        // -1 means the call has not returned, 0 that it returned false, 1 that it copied
        // everything. Atomic because the worker writes it and the test thread reads it.
        std::atomic<int> copied {-1};
        // The lambda holds references to `package`, `staging` and `copied`. They are declared
        // before the thread object and so outlive it.
        const std::unique_ptr<WorkerThread> caller = WorkerThread::create(
            QStringLiteral("housekeeping"), [&] { copied = DevVersion::getInstance()->upgradeRootfs(package, staging) ? 1 : 0; });
        caller->start();
        // The end must fall in the middle of the copy, so the test waits until a first file has
        // arrived; stopping earlier might find nothing to cut.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(staging + "/rootfs/usr/lib/lib0.so"), 20000);
        // Returns once the worker threads have ended. Qt Test runs the slots in the order they are
        // declared, so this one stays last: the tests before it may still need those threads.
        stopWorkerThreads();
        QVERIFY(caller->isFinished());
        const QString log = tqtest::logText("main");
        const int end = log.indexOf(QStringLiteral("Copy thread end"));
        // The order of the two lines proves that the end waited for the copy. If the second line
        // is missing, indexOf gives -1, which is not above `end`, and the test fails.
        QVERIFY(end >= 0 && log.indexOf(QStringLiteral("worker threads stopped")) > end);
        // 0 rather than -1: the cut copy came back to its caller and reported failure.
        QCOMPARE(int(copied), 0);
        QVERIFY(!QFileInfo::exists(staging + "/rootfs"));
    }
};

// The class is declared in a .cpp with Q_OBJECT, so the generated moc file has to be included
// after it.
TQ_TEST_MAIN(TestDevVersion)
#include "tst_devversion.moc"
