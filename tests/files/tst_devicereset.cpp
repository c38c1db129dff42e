// The factory reset of files and settings: the settings file keeps only the
// device's identity, cloud, regional and access-code groups and gets the two
// reset keys; the data folders (the blood-typing photographs among them) are
// emptied but stay, with their dot entries; the three ini files go, other
// files of the settings folder stay; the tables stay and are empty. A reset
// is marked pending on disk before anything goes, and one cut short at any
// of its steps is done again whole by the program's next start, which then
// opens the first-start wizard. A file or folder that cannot be removed or
// listed, or tables that cannot be emptied, fail the reset: the rest still
// goes, and the reset is recorded with the number of paths that stayed, no
// longer pending: the next starts tell the operator and wipe nothing that
// was stored after it; a whole reset clears the record. A linked clinic
// file keeps its link and its target is emptied. Stores of other threads
// wait for the tables' clearing; before a reboot a whole reset refuses them
// and every later write.

#include "FileCalls.h"
#include "LogCount.h"
#include "TestDatabase.h"
#include "TestSupport.h"

#include "Config/AccessCodes.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/Database.h"
#include "Database/DeviceSelfCheckReport.h"
#include "Database/QCReport.h"
#include "Database/QRCodeTable.h"
#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"
#include "Config/StopRequest.h"
#include "Util/file/TQFileInterface.h"
#include "log/Log.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSqlQuery>
#include <QTimer>

#include <memory>
#include <vector>
#include <thread>

#include <csignal>

namespace {

// The folders a reset empties, below the application folder, and one
// system folder.
const QStringList kAppFolders = {"qcCsvFile",    "csvFile", "selfCheckFile", "IMG",         "logs", "httplog",
                                 "CloudUpgrade", "Upgrade", "DiskUpgrade",   "CloudQRCode", "Dump", "BloodTypeImages"};

QStringList emptiedFolders()
{
    QStringList out;
    for (const QString& f : kAppFolders)
        out << AppPaths::appPath(f);
    out << AppPaths::sysPath("/opt/http_upgrade");
    return out;
}

const char* const kRemovedFiles[] = {"initFile/hospitalInformation.ini", "initFile/hospitalInformation-reset.ini",
                                     "initFile/init-reset.ini"};

// A path below the application folder, or (absolute) below the system root.
QString resolved(const QString& path)
{
    return path.startsWith('/') ? AppPaths::sysPath(path) : AppPaths::appPath(path);
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// The settings page's reset: a reboot follows a whole one.
bool resetThenReboot()
{
    return TQFileInterface::deviceFormatting(TQFileInterface::AfterReset::Reboot);
}

int rows(const QString& table)
{
    const auto r = tqtest::selectSql(tqtest::mainDatabaseFile(), QStringLiteral("SELECT COUNT(*) FROM ") + table);
    return r.isEmpty() ? -1 : r.first().first().toInt();
}

QSettings* openIni()
{
    auto* s = new QSettings(AppPaths::settingsFile(), QSettings::IniFormat);
    s->setIniCodec("UTF-8");
    return s;
}

// An instrument in use: identity, cloud, regional settings and two service
// codes, settings of the operator, the clinic files, data in every folder
// that the reset empties, and records in the tables. The database must be
// open.
void plantInstrument()
{
    // One file, as the settings' own writes would leave it (each of those
    // would sync the file system).
    const QByteArray settings = "[AccessCode]\n"
                                + AccessCodes::key(AccessCodes::Basic).toLatin1() + '='
                                + AccessCodes::makeHash("Wemby4137", QByteArray(), 1) + '\n'
                                + AccessCodes::key(AccessCodes::Production1).toLatin1() + '='
                                + AccessCodes::makeHash("qmd274", QByteArray(), 1)
                                + "\n\n[AreaConfig]\nConfigType=001-6000-00\nCloudBussEnable=true\n"
                                  "\n[CloudService]\nServiceType=0\nIsImportDb=false\nUrl=https://x.test\n"
                                  "\n[DeviceOption]\nSNcode=60000123\nCurLan=2\nReset=false\n"
                                  "\n[Deviceoption]\nCase=other case is another group\n"
                                  "\n[Network]\nNetworkPage=0\n\n[QcSetting]\nLot=L1\n"
                                  "\n[SystemSetting]\nKbVoiceValue=5\n";
    QVERIFY(tqtest::writeFile(AppPaths::settingsFile(), settings));
    QCOMPARE(AccessCodes::roleOf("qmd274"), int(AccessCodes::Production1));
    QCOMPARE(Config::readIniPara("Deviceoption", "Case", QString(), AppPaths::settingsFile()),
             QString("other case is another group"));
    for (const char* f : kRemovedFiles)
        QVERIFY(tqtest::writeFile(AppPaths::appPath(f), "x"));
    QVERIFY(tqtest::writeFile(AppPaths::appPath("initFile/ProStatus.dat"), "x"));
    // Outside every emptied folder; a link to it inside one must go as a
    // link only.
    QVERIFY(tqtest::writeFile(AppPaths::appPath("outside/kept.txt"), "kept"));
    for (const QString& folder : emptiedFolders()) {
        QVERIFY(tqtest::writeFile(folder + "/data.csv", "d"));
        QVERIFY(tqtest::writeFile(folder + "/sub/deeper/file.bin", "d"));
        QVERIFY(tqtest::writeFile(folder + "/sub/.hidden-inside", "d"));
        QVERIFY(tqtest::writeFile(folder + "/.keep", "dot"));
        QVERIFY(tqtest::writeFile(folder + "/.cache/entry", "dot"));
        QVERIFY(QFile::link(AppPaths::appPath("outside"), folder + "/link-to-outside"));
    }
    QVERIFY(tqtest::writeFile(AppPaths::appPath("BloodTypeImages/20260101120000/finish.png"), "photo"));

    TestReport t;
    t.pid = "p1";
    QCOMPARE(qx::dao::insert(t).type(), QSqlError::NoError);
    QCReport q;
    QCOMPARE(qx::dao::insert(q).type(), QSqlError::NoError);
    QRCodeTable code;
    code.cardLot = "L1";
    QCOMPARE(qx::dao::save(code).type(), QSqlError::NoError);
    QCOMPARE(rows("TestReport"), 1);
}

// The state a reset leaves on the planted instrument. After a start of the
// program the log folder holds that start's own logs. With left, the path of
// an entry that could not be removed (or a folder that could not be listed,
// which keeps all it holds): it is all that stays of the data, the reset is
// not marked done, and one path is recorded as staying.
void checkReset(const QString& where, bool programStarted, const QString& left)
{
    const QString ini = AppPaths::settingsFile();
    const auto at = [&where](const QString& what) { return (what + QStringLiteral(" (") + where + ')').toLocal8Bit(); };
    std::unique_ptr<QSettings> s(openIni());
    QStringList groups = s->childGroups();
    groups.sort();
    QVERIFY2(groups == QStringList({"AccessCode", "AreaConfig", "CloudService", "DeviceOption"}),
             at(groups.join(',')).constData());
    QVERIFY2(s->value("DeviceOption/SNcode").toString() == "60000123", at("serial number").constData());
    QVERIFY2(s->value("DeviceOption/CurLan").toInt() == 2, at("language").constData());
    QVERIFY2(s->value("AreaConfig/ConfigType").toString() == "001-6000-00", at("regional configuration").constData());
    QVERIFY2(s->value("CloudService/Url").toString() == "https://x.test", at("cloud").constData());
    QVERIFY2(Config::readIniPara("CloudService", "ServiceType", 0, ini) == 1, at("ServiceType").constData());
    if (left.isEmpty()) {
        QVERIFY2(Config::readIniPara("DeviceOption", "Reset", false, ini), at("Reset").constData());
        QVERIFY2(!TQFileInterface::resetPending(), at("still pending").constData());
        QVERIFY2(TQFileInterface::resetLeft() == 0, at("still recorded unfinished").constData());
    } else {
        QVERIFY2(!Config::readIniPara("DeviceOption", "Reset", true, ini), at("Reset written").constData());
        // Ran to its end: no start may do it again by itself.
        QVERIFY2(!TQFileInterface::resetPending(), at("still pending").constData());
        QVERIFY2(TQFileInterface::resetLeft() == 1,
                 at(QStringLiteral("paths recorded: %1").arg(TQFileInterface::resetLeft())).constData());
        QVERIFY2(QFileInfo::exists(left), at(left + " gone").constData());
    }
    QVERIFY2(AccessCodes::roleOf("Wemby4137") == AccessCodes::Basic, at("basic code").constData());
    QVERIFY2(AccessCodes::roleOf("qmd274") == AccessCodes::Production1, at("production code").constData());

    // A linked one stays a link, to a file emptied.
    for (const char* f : kRemovedFiles)
        if (AppPaths::appPath(f) != left && !QFileInfo(AppPaths::appPath(f)).isSymLink())
            QVERIFY2(!QFileInfo::exists(AppPaths::appPath(f)), at(f).constData());
    QVERIFY2(QFileInfo::exists(AppPaths::appPath("initFile/ProStatus.dat")), at("ProStatus.dat").constData());
    for (const QString& folder : emptiedFolders()) {
        QVERIFY2(QFileInfo(folder).isDir(), at(folder).constData());
        QStringList stays = entries(folder);
        if (folder == left) {
            QVERIFY2(stays.contains("data.csv") && stays.contains("sub") && stays.contains("link-to-outside"),
                     at(folder + " not kept whole: " + stays.join(',')).constData());
            continue;
        }
        if (programStarted && folder == AppPaths::logRoot())
            stays = stays.filter(QRegularExpression("^\\.|^data\\.csv$|^sub$|^link-to-outside$"));
        QStringList expected = {".cache", ".keep"};
        if (QFileInfo(left).absolutePath() == folder)
            expected << QFileInfo(left).fileName();
        expected.sort();
        QVERIFY2(stays == expected, at(folder + ": " + stays.join(',')).constData());
        QVERIFY2(entries(folder + "/.cache") == QStringList({"entry"}), at(folder).constData());
    }
    QVERIFY2(tqtest::readFile(AppPaths::appPath("outside/kept.txt")) == "kept", at("link target").constData());

    const QStringList tables = tqtest::tableNames(tqtest::mainDatabaseFile());
    QVERIFY2(tables.contains("TestReport") && tables.contains("DeviceSelfCheckReport"),
             at(tables.join(',')).constData());
    for (const QString& table : tables)
        QVERIFY2(rows(table) == 0, at(table + " not empty").constData());
}

// The state a whole reset leaves on the planted instrument.
void checkWholeReset(const QString& where, bool programStarted)
{
    checkReset(where, programStarted, QString());
}

// Points TQ310_ROOT and the rest at one of several roots while it lives.
class RootInUse
{
public:
    explicit RootInUse(const tqtest::TestRoot& root)
    {
        for (const char* v : {"TQ310_ROOT", "TQ310_SYSROOT", "TQ310_FAKEBIN_LOG"})
            m_saved.append({v, qgetenv(v)});
        qputenv("TQ310_ROOT", root.root().toLocal8Bit());
        qputenv("TQ310_SYSROOT", root.sysroot().toLocal8Bit());
        qputenv("TQ310_FAKEBIN_LOG", root.toolLog().toLocal8Bit());
    }
    ~RootInUse()
    {
        for (const auto& p : qAsConst(m_saved))
            qputenv(p.first, p.second);
    }

private:
    QList<QPair<const char*, QByteArray>> m_saved;
};

// One reset cut short, in a root of its own, and the program started on it.
struct CutReset
{
    int point = 0;
    std::unique_ptr<tqtest::TestRoot> root;
    std::unique_ptr<QProcess> program;
};


// Stores of other threads through the program's own writes, as the board
// link's faults, a self-check and a card code are stored: a report, a
// self-check and a card code, each marked so the file can be searched.
class LateStores
{
public:
    void start()
    {
        m_errors.resize(3);
        m_threads.emplace_back([this] {
            TestReport r;
            r.pid = "QZ-WAITING-8841";
            m_errors[0] = qx::dao::insert(r);
        });
        m_threads.emplace_back([this] {
            DeviceSelfCheckReport c;
            c.selfCheckDetail = "QZ-WAITING-8842";
            m_errors[1] = qx::dao::insert(c);
        });
        m_threads.emplace_back([this] {
            QRCodeTable code;
            code.cardLot = "QZ-WAITING-8843";
            m_errors[2] = qx::dao::save(code);
        });
    }
    bool started() const { return !m_threads.empty(); }
    // Each store has ended; their errors, empty where one went in.
    QStringList join()
    {
        for (std::thread& t : m_threads)
            t.join();
        m_threads.clear();
        QStringList texts;
        for (const QSqlError& e : qAsConst(m_errors))
            texts << (e.type() == QSqlError::NoError ? QString() : e.text());
        return texts;
    }
    ~LateStores()
    {
        for (std::thread& t : m_threads)
            t.join();
    }

private:
    std::vector<std::thread> m_threads;
    QVector<QSqlError> m_errors;
};

// The rows the late stores left: 0 or 1 of each.
QList<int> lateRows()
{
    return {rows("TestReport WHERE pid = 'QZ-WAITING-8841'"),
            rows("DeviceSelfCheckReport WHERE selfCheckDetail = 'QZ-WAITING-8842'"),
            rows("QRCodeTable WHERE cardLot = 'QZ-WAITING-8843'")};
}

} // namespace

Q_DECLARE_METATYPE(tqtest::FileCalls::Call)

class TestDeviceReset : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setDbPauseMs(0); }

    void init()
    {
        m_env = std::make_unique<tqtest::DatabaseTestRoot>();
        m_db = std::make_unique<tqtest::TestDatabase>();
        sqlInit(QStringLiteral("TQ310.db"));
    }

    void cleanup()
    {
        tqtest::FileCalls::clear();
        TQFileInterface::setResetDiePoint({});
        m_db.reset();
        m_env.reset();
    }

    void resetKeepsIdentityAndCodesAndEmptiesData()
    {
        plantInstrument();
        const QStringList tablesBefore = tqtest::tableNames(tqtest::mainDatabaseFile());
        QCOMPARE(rows("QCReport"), 1);
        QCOMPARE(rows("QRCodeTable"), 1);

        QVERIFY(resetThenReboot());

        checkWholeReset(QStringLiteral("whole run"), false);
        QCOMPARE(tqtest::tableNames(tqtest::mainDatabaseFile()), tablesBefore);
    }

    // A value with a character beyond U+FFFF, which the settings library
    // drops when it writes (an outside edit, a bit error), bytes beyond
    // U+FFFF in the library's own form of bytes, which it writes back as
    // they are, and a group header without a name, a damaged line, do not
    // refuse the reset's marks: the reset runs whole and the kept groups
    // keep every key, the first without the character.
    void resetOverAValueTheSettingsCannotKeep_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QVariant>("kept"); // Wide after the reset in a kept group
        const QByteArray wide = "Wide=a\xf0\xa0\x80\x80z\n";
        const QByteArray bytes = "Wide=@ByteArray(a\\xf0\\xa0\\x80\\x80z)\n";
        for (const char* group : {"SystemSetting", "DeviceOption", "AccessCode"}) {
            const bool keeps = QByteArray(group) != "SystemSetting";
            QTest::newRow(qPrintable(QStringLiteral("%1, beyond U+FFFF").arg(group)))
                << group << wide << (keeps ? QVariant(QStringLiteral("az")) : QVariant());
            QTest::newRow(qPrintable(QStringLiteral("%1, bytes").arg(group)))
                << group << bytes << (keeps ? QVariant(QByteArray("a\xf0\xa0\x80\x80z")) : QVariant());
        }
        QTest::newRow("after an empty group header") << "DeviceOption" << QByteArray("[]\nWide=1\n") << QVariant();
    }
    void resetOverAValueTheSettingsCannotKeep()
    {
        QFETCH(QString, group);
        QFETCH(QByteArray, line);
        QFETCH(QVariant, kept);
        plantInstrument();
        QVERIFY(tqtest::writeFile(AppPaths::settingsFile(), tqtest::readFile(AppPaths::settingsFile()) + "\n["
                                                                + group.toUtf8() + "]\n" + line));
        QVERIFY(resetThenReboot());
        std::unique_ptr<QSettings> s(openIni());
        QCOMPARE(s->value(group + "/Wide"), kept);
        QVERIFY(!s->contains("Wide"));
        s.reset();
        checkWholeReset(QStringLiteral("with a value the settings cannot keep"), false);
    }

    // Nothing to remove: every step still runs, the keys are written.
    void resetOnAnEmptyInstrument()
    {
        QVERIFY(resetThenReboot());
        QCOMPARE(Config::readIniPara("CloudService", "ServiceType", 0, AppPaths::settingsFile()), 1);
        QCOMPARE(Config::readIniPara("DeviceOption", "Reset", false, AppPaths::settingsFile()), true);
        QVERIFY(!TQFileInterface::resetPending());
        QCOMPARE(rows("TestReport"), 0);
        // The self-check tables are made anew.
        QVERIFY(tqtest::tableNames(tqtest::mainDatabaseFile()).contains("DeviceSelfCheckReport"));
        QVERIFY(tqtest::tableNames(tqtest::mainDatabaseFile()).contains("FaultInfoTable"));
    }

    // While the start script's mark of renames under way stands, the staged
    // tree is what it puts that install back with: the reset keeps it (and
    // the mark), and drops the staged program and firmware. Without the
    // mark, or with a tree that is not the mark's (its walk's tag is not in
    // it: another upgrade's), the staging folder is emptied.
    void resetKeepsTheTreeTheStartScriptOwes_data()
    {
        QTest::addColumn<bool>("mark");
        QTest::addColumn<bool>("tag");
        QTest::newRow("no mark") << false << true;
        QTest::newRow("mark") << true << true;
        QTest::newRow("mark, the tree another upgrade's") << true << false;
    }
    void resetKeepsTheTreeTheStartScriptOwes()
    {
        QFETCH(bool, mark);
        QFETCH(bool, tag);
        const QString up = AppPaths::appPath("Upgrade/");
        for (const char* f : {"TQ310", "TQ310_MCU.bin", "MD5", "rootfs/usr/lib/libold.so"})
            QVERIFY(tqtest::writeFile(up + f, f));
        if (tag)
            QVERIFY(tqtest::writeFile(up + "rootfs/.tq310walk", "rootfs/.tq310walk"));
        if (mark)
            QVERIFY(tqtest::writeFile(AppPaths::appPath("AutoStart.renaming"), QByteArray()));
        QVERIFY(resetThenReboot());
        QCOMPARE(QDir(up).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 mark && tag ? QStringList{"rootfs"} : QStringList());
        // The mark is the start script's, never the reset's.
        QCOMPARE(QFileInfo::exists(AppPaths::appPath("AutoStart.renaming")), mark);
        if (mark && tag) {
            QCOMPARE(tqtest::readFile(up + "rootfs/usr/lib/libold.so"), QByteArray("rootfs/usr/lib/libold.so"));
            QCOMPARE(tqtest::readFile(up + "rootfs/.tq310walk"), QByteArray("rootfs/.tq310walk"));
        }
        QCOMPARE(TQFileInterface::resetLeft(), 0);
    }

    // A reset is what a clinic does before the instrument leaves it: no
    // copy of a patient's row stays in the database's files, the write-ahead
    // log and its index included, while the program's connection is open.
    void resetLeavesNoPatientRowInTheDatabaseFiles()
    {
        const QByteArray marker = "QZ-PATIENT-7304";
        for (int i = 0; i < 50; ++i)
            QVERIFY(tqtest::storeCoagulationRun(QString::fromLatin1(marker) + QString::number(i), ANIMAL_DOG, "aPTT",
                                                "aPTT", {35.0, 35.0, 35.0, 35.0}));
        QVERIFY(waitForDbWriter(30000));
        const QString file = tqtest::mainDatabaseFile();
        QVERIFY(tqtest::readFile(file + "-wal").contains(marker) || tqtest::readFile(file).contains(marker));

        QVERIFY(resetThenReboot());

        QVERIFY(qx::QxSqlDatabase::getDatabase().isOpen());
        QCOMPARE(rows("TestReport"), 0);
        for (const char* side : {"", "-wal", "-shm"}) {
            const QByteArray bytes = tqtest::readFile(file + side);
            QVERIFY2(!bytes.contains(marker), qPrintable(QStringLiteral("%1 copies in TQ310.db%2 (%3 bytes)")
                                                              .arg(bytes.count(marker))
                                                              .arg(side)
                                                              .arg(bytes.size())));
        }
    }

    void resetOverRenewalsAndAReader_data();
    void resetOverRenewalsAndAReader();

    // The first point a reset can be cut at comes after the pending mark
    // reached the file and the file system was synced, and before anything
    // was removed.
    void writeInThePausesDoesNotStay_data();
    void writeInThePausesDoesNotStay();
    void writesWaitingAtTheEndGoInOnlyWhenNoRebootFollows_data();
    void writesWaitingAtTheEndGoInOnlyWhenNoRebootFollows();
    void markIsOnDiskBeforeAnythingGoes()
    {
        plantInstrument();
        tqtest::ToolCalls::clear();
        bool asked = false;
        TQFileInterface::setResetDiePoint([&asked] {
            asked = true;
            return true;
        });
        QVERIFY(!resetThenReboot());
        QVERIFY(asked);
        QVERIFY(TQFileInterface::resetPending());
        QCOMPARE(tqtest::ToolCalls::of("sync").size(), 1);
        for (const char* f : kRemovedFiles)
            QVERIFY2(QFileInfo::exists(AppPaths::appPath(f)), f);
        for (const QString& folder : emptiedFolders())
            QVERIFY2(QFileInfo::exists(folder + "/data.csv"), qPrintable(folder));
        QCOMPARE(Config::readIniPara("SystemSetting", "KbVoiceValue", 0, AppPaths::settingsFile()), 5);
        QCOMPARE(Config::readIniPara("DeviceOption", "Reset", true, AppPaths::settingsFile()), false);
        QCOMPARE(rows("TestReport"), 1);
    }

    // A settings file that cannot take the mark: nothing is removed.
    void unwritableMarkRemovesNothing()
    {
        plantInstrument();
        const QString ini = AppPaths::settingsFile();
        QVERIFY(QFile::rename(ini, ini + ".kept"));
        QVERIFY(QDir().mkpath(ini));
        QVERIFY(!resetThenReboot());
        QVERIFY(QDir(ini).removeRecursively());
        QVERIFY(QFile::rename(ini + ".kept", ini));
        for (const char* f : kRemovedFiles)
            QVERIFY2(QFileInfo::exists(AppPaths::appPath(f)), f);
        for (const QString& folder : emptiedFolders())
            QVERIFY2(QFileInfo::exists(folder + "/data.csv"), qPrintable(folder));
        QCOMPARE(rows("TestReport"), 1);
        QVERIFY(tqtest::readFile(ini).contains("KbVoiceValue=5"));
    }

    void removalRefusedFailsTheReset_data();
    void removalRefusedFailsTheReset();

    void linkedFileIsResetWhereItsDataAre_data();
    void linkedFileIsResetWhereItsDataAre();

    void failedResetKeepsLaterWorkAtEveryStart_data();
    void failedResetKeepsLaterWorkAtEveryStart();

    void resetCutShortIsFinishedAtTheNextStart_data();
    void resetCutShortIsFinishedAtTheNextStart();

private:
    bool startEndsInTheWizard(CutReset& cut);

    std::unique_ptr<tqtest::DatabaseTestRoot> m_env;
    std::unique_ptr<tqtest::TestDatabase> m_db;
};

void TestDeviceReset::removalRefusedFailsTheReset_data()
{
    using tqtest::FileCalls::Call;
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("left"); // the entry that stays
    QTest::addColumn<int>("times");    // refusals, -1: until lifted
    for (const QString& folder : kAppFolders + QStringList{"/opt/http_upgrade"}) {
        const QString file = folder + "/patient-42.csv";
        QTest::newRow(qPrintable(folder)) << Call::Unlink << file << file << -1;
    }
    for (const char* f : kRemovedFiles) {
        const QString file = QString::fromLatin1(f);
        QTest::newRow(f) << Call::Unlink << file << file << -1;
    }
    // A folder that cannot be listed has not been emptied: it stays whole.
    for (const QString& folder : kAppFolders + QStringList{"/opt/http_upgrade"}) {
        QTest::newRow(qPrintable(folder + ", not opened")) << Call::Opendir << folder << folder << -1;
        QTest::newRow(qPrintable(folder + ", not read")) << Call::Readdir << folder << folder << -1;
    }
    // The folder deep inside goes with all it holds but itself: its parent,
    // the entry of the emptied folder, stays.
    QTest::newRow("csvFile, a subfolder") << Call::Rmdir << QStringLiteral("csvFile/sub/deeper")
                                          << QStringLiteral("csvFile/sub") << -1;
    QTest::newRow("csvFile, refused once") << Call::Unlink << QStringLiteral("csvFile/patient-42.csv")
                                           << QStringLiteral("csvFile/patient-42.csv") << 1;
}

// A file or folder the storage will not let go fails the reset, which
// removes all else it can and does its settings and table steps but marks
// nothing done: no first start over the data left, and the next try (the
// next start) finishes the reset once the entry can go.
void TestDeviceReset::removalRefusedFailsTheReset()
{
    QFETCH(tqtest::FileCalls::Call, call);
    QFETCH(QString, refused);
    QFETCH(QString, left);
    QFETCH(int, times);
    plantInstrument();
    refused = resolved(refused);
    left = resolved(left);
    if (!QFileInfo::exists(refused))
        QVERIFY(tqtest::writeFile(refused, "patient"));
    using tqtest::FileCalls::Call;
    const bool listing = call == Call::Opendir || call == Call::Readdir;
    const QByteArray content = listing ? QByteArray() : tqtest::readFile(left);
    const QStringList held = entries(left);
    // The folder's own listing only (its subfolders are listed as they go);
    // a read is refused on the folder as the system names it.
    if (call == Call::Opendir)
        tqtest::FileCalls::refuseAt(call, refused, times, EIO);
    else if (call == Call::Readdir)
        tqtest::FileCalls::refuseAt(call, QFileInfo(refused).canonicalFilePath(), times, EIO);
    else
        tqtest::FileCalls::refuse(call, refused, times);
    {
        tqtest::LogCount log("main");
        QVERIFY(log.attached());
        QVERIFY(!resetThenReboot());
        const QString said = QString::fromLatin1(listing ? "cannot list " : "cannot remove ") + left;
        QVERIFY2(!log.linesHolding(said).isEmpty(), qPrintable(said));
    }
    QVERIFY(tqtest::FileCalls::refusedCount() >= 1);
    // The checks list the folder themselves.
    if (listing)
        tqtest::FileCalls::clear();
    checkReset(QStringLiteral("refused"), false, left);
    if (QTest::currentTestFailed())
        return;
    if (listing)
        QCOMPARE(entries(left), held);
    else if (left == refused)
        QCOMPARE(tqtest::readFile(left), content);
    else
        QCOMPARE(entries(left), QStringList({"deeper"}));

    if (times < 0)
        tqtest::FileCalls::clear();
    QVERIFY(resetThenReboot());
    checkWholeReset(QStringLiteral("second try"), false);
}

void TestDeviceReset::linkedFileIsResetWhereItsDataAre_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("dangling"); // the link leads nowhere
    for (const char* f : kRemovedFiles)
        QTest::newRow(f) << QString::fromLatin1(f) << false;
    QTest::newRow("clinic file, a link that leads nowhere") << QStringLiteral("initFile/hospitalInformation.ini")
                                                            << true;
}

// The settings' writes go through a linked clinic file to the file it leads
// to: the reset empties that file, where the data are, and keeps the link,
// so the clinic page's next write goes where it went before.
void TestDeviceReset::linkedFileIsResetWhereItsDataAre()
{
    QFETCH(QString, file);
    QFETCH(bool, dangling);
    plantInstrument();
    const QString path = AppPaths::appPath(file);
    const QString target = AppPaths::appPath("clinic-data/clinic.ini");
    QVERIFY(QFile::remove(path));
    QVERIFY(tqtest::writeFile(target, "[Hospital]\nName=Riverside Vets\nPhone=0123\n"));
    QVERIFY(QFile::link(target, path));
    QCOMPARE(Config::readIniPara("Hospital", "Name", QString(), path), QStringLiteral("Riverside Vets"));
    if (dangling)
        QVERIFY(QFile::remove(target));

    QVERIFY(resetThenReboot());
    checkWholeReset(QStringLiteral("linked ") + file, false);
    QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(QFileInfo(path).symLinkTarget(), target);
    if (dangling) {
        QVERIFY(!QFileInfo::exists(target));
        return;
    }
    QCOMPARE(tqtest::readFile(target), QByteArray());
    QCOMPARE(Config::readIniPara("Hospital", "Name", QString(), path), QString());
    // The next write still reaches the linked file.
    QVERIFY(Config::writeIniPara("Hospital", {"Name"}, {"Hillside Vets"}, path));
    QVERIFY(QFileInfo(path).isSymLink());
    QVERIFY(tqtest::readFile(target).contains("Hillside Vets"));
}

void TestDeviceReset::resetOverRenewalsAndAReader_data()
{
    QTest::addColumn<int>("renew");  // 0: never, 1: in the first pause, 2: in every pause
    // 0: none, 1: lets go once the reset waits for the log, 2: holds on, 3: holds on and the program is
    // asked to stop during the wait, 4: lets go 2 s into the wait, 5: 2.8 s
    QTest::addColumn<int>("reader");
    QTest::newRow("renewed in the first pause") << 1 << 0;
    QTest::newRow("renewed in every pause") << 2 << 0;
    QTest::newRow("reader lets go during the wait") << 0 << 1;
    QTest::newRow("reader lets go, renewed in every pause") << 2 << 1;
    // Well inside the 5 s the reset waits, well past a short wait.
    QTest::newRow("reader lets go 2 s into the wait") << 0 << 4;
    // Past half the wait: a bound of 2.5 s fails it.
    QTest::newRow("reader lets go 2.8 s into the wait") << 0 << 5;
    QTest::newRow("reader holds on") << 0 << 2;
    QTest::newRow("reader holds on, renewed in every pause") << 2 << 2;
    QTest::newRow("reader holds on, the program to stop") << 0 << 3;
}

// The program's connections may be renewed in the reset's pauses (an import
// swaps the file, the writer's end): the reset goes on, on the connection of
// each moment, and runs whole. A reader holding its snapshot keeps the old
// records' copies in the log: the reset waits for it with the screen
// turning and, when it lets go, runs whole; when it holds on past the bound
// the reset fails and its record names the database's old records, no file
// or folder; a second reset once the reader is gone runs whole and ends the
// record.
void TestDeviceReset::resetOverRenewalsAndAReader()
{
    QFETCH(int, renew);
    QFETCH(int, reader);
    plantInstrument();
    QVERIFY(waitForDbWriter(30000));
    std::unique_ptr<tqtest::HeldReader> held;
    if (reader) {
        held = std::make_unique<tqtest::HeldReader>(tqtest::mainDatabaseFile());
        QVERIFY(held->holds());
    }
    if (renew)
        setDbPauseMs(20);
    const auto noPauses = qScopeGuard([] { setDbPauseMs(0); });
    // The reset sets its connection's wait for the readers to nothing for
    // its own tries only: the connection keeps the one it had.
    const auto busyTimeout = [] {
        QSqlQuery q(qx::QxSqlDatabase::getDatabase());
        return q.exec(QStringLiteral("PRAGMA busy_timeout")) && q.next() ? q.value(0).toInt() : -1;
    };
    if (!renew)
        QVERIFY(QSqlQuery(qx::QxSqlDatabase::getDatabase()).exec(QStringLiteral("PRAGMA busy_timeout = 4321")));
    const bool holdsOn = reader == 2 || reader == 3;

    // Ticks of the screen: they come only while the reset turns the event
    // loop (its own pauses, none here without renewals, and the wait).
    int renewals = 0;
    int ticks = 0;
    QElapsedTimer waited;
    QTimer tick;
    tick.setInterval(5);
    connect(&tick, &QTimer::timeout, this, [&] {
        ++ticks;
        if (renew == 2 || (renew == 1 && renewals == 0)) {
            qx::QxSqlDatabase::closeAllDatabases();
            ++renewals;
        }
        // Only once the tables went: the reset is waiting for the log then.
        if (reader == 1 && held && rows("TestReport") == 0)
            held->letGo();
        if ((reader == 4 || reader == 5) && held) {
            if (!waited.isValid() && rows("TestReport") == 0)
                waited.start();
            if (waited.isValid() && waited.elapsed() >= (reader == 4 ? 2000 : 2800))
                held->letGo();
        }
        if (reader == 3 && !StopRequest::requested())
            StopRequest::set(SIGTERM);
    });
    const auto noStop = qScopeGuard([] { StopRequest::clear(); });
    tick.start();
    QElapsedTimer clock;
    clock.start();
    const bool done = resetThenReboot();
    const qint64 tookMs = clock.elapsed();
    tick.stop();
    StopRequest::clear();

    QVERIFY(renew == 0 || renewals > 0);
    QVERIFY2(reader == 0 || ticks > 0, qPrintable(QStringLiteral("%1 ticks").arg(ticks)));
    QVERIFY(reader < 4 || waited.isValid());
    if (!renew)
        QCOMPARE(busyTimeout(), 4321);
    const QString file = tqtest::mainDatabaseFile();
    if (!holdsOn) {
        QVERIFY(done);
        checkWholeReset(QTest::currentDataTag(), false);
        QCOMPARE(QFileInfo(file + "-wal").size(), 0);
        QVERIFY(!TQFileInterface::resetLeftRecords());
        return;
    }
    QVERIFY(!done);
    // Once the program is to stop, the wait ends at once (its pauses would
    // not pause): the 5 s bound is not spent turning.
    if (reader == 3)
        QVERIFY2(tookMs < 4000, qPrintable(QStringLiteral("%1 ms").arg(tookMs)));
    QVERIFY(!Config::readIniPara("DeviceOption", "Reset", true, AppPaths::settingsFile()));
    QVERIFY(!TQFileInterface::resetPending());
    QCOMPARE(TQFileInterface::resetLeft(), 0);
    QVERIFY(TQFileInterface::resetLeftRecords());
    // The reader gone, the operator resets again.
    held.reset();
    QVERIFY(resetThenReboot());
    checkWholeReset(QTest::currentDataTag(), false);
    QCOMPARE(QFileInfo(file + "-wal").size(), 0);
    QVERIFY(!TQFileInterface::resetLeftRecords());
    QCOMPARE(TQFileInterface::resetLeft(), 0);
}

void TestDeviceReset::writeInThePausesDoesNotStay_data()
{
    // 0: in the pause after the first emptying, 1: in the wait for the log,
    // after a try at it, 2: in the first pause, a row its table refuses to
    // delete
    QTest::addColumn<int>("when");
    QTest::newRow("in the first pause") << 0;
    QTest::newRow("after a try at the log") << 1;
    QTest::newRow("a row the second emptying cannot delete") << 2;
}

// A write without the turn (on a connection of its own, as a write whose
// wait ran out, or a statement of the program's own) that goes in during
// the reset's pauses, after the tables were emptied: the reset empties them
// once more before each try at the log, and is whole with nothing of it in
// the file or log. When that emptying fails the reset fails and says the
// database's old records stay.
void TestDeviceReset::writeInThePausesDoesNotStay()
{
    QFETCH(int, when);
    plantInstrument();
    QVERIFY(waitForDbWriter(30000));
    if (when == 2)
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(),
                                {"CREATE TRIGGER stuck BEFORE DELETE ON TestReport WHEN old.pid = 'QZ-LATE-5521' "
                                 "BEGIN SELECT RAISE(ABORT, 'database disk image is malformed'); END"}));
    // After a try: no pause of the reset turns the event loop, its wait for
    // a reader does, between two tries.
    std::unique_ptr<tqtest::HeldReader> held;
    if (when == 1) {
        held = std::make_unique<tqtest::HeldReader>(tqtest::mainDatabaseFile());
        QVERIFY(held->holds());
    }
    setDbPauseMs(when == 1 ? 0 : 20);
    const auto noPauses = qScopeGuard([] { setDbPauseMs(0); });
    bool written = false;
    int ticksAfter = 0;
    QTimer tick;
    tick.setInterval(5);
    connect(&tick, &QTimer::timeout, this, [&] {
        if (written) {
            // A tick later: the next try is the one that can take the log.
            if (held && ++ticksAfter >= 2)
                held->letGo();
            return;
        }
        if (rows("TestReport") != 0)
            return;
        std::thread late([&written] {
            written = tqtest::execSql(tqtest::mainDatabaseFile(),
                                      {"INSERT INTO TestReport (pid) VALUES ('QZ-LATE-5521')",
                                       "INSERT INTO FaultInfoTable (faultCode, check_id) VALUES ('E009', 1)"});
        });
        late.join();
    });
    tick.start();
    const bool done = resetThenReboot();
    tick.stop();
    QVERIFY(written);
    QVERIFY(!held || ticksAfter >= 2);
    if (when == 2) {
        QVERIFY(!done);
        QVERIFY(TQFileInterface::resetLeftRecords());
        QVERIFY(!Config::readIniPara("DeviceOption", "Reset", true, AppPaths::settingsFile()));
        QCOMPARE(rows("TestReport WHERE pid = 'QZ-LATE-5521'"), 1);
        return;
    }
    QVERIFY(done);
    checkWholeReset(QTest::currentDataTag(), false);
    QCOMPARE(rows("TestReport"), 0);
    QCOMPARE(rows("FaultInfoTable"), 0);
    QCOMPARE(QFileInfo(tqtest::mainDatabaseFile() + "-wal").size(), 0);
    QVERIFY(!tqtest::storedDatabaseBytes().contains("QZ-LATE-5521"));
}

void TestDeviceReset::writesWaitingAtTheEndGoInOnlyWhenNoRebootFollows_data()
{
    // 0: whole, the reboot follows; 1: whole, the program goes on (a start
    // that finishes a reset); 2: fails, a file stays; 3: whole, the reboot
    // follows, the stores' own 5 s wait for a turn runs out in the clearing
    QTest::addColumn<int>("road");
    QTest::newRow("whole, the reboot follows") << 0;
    QTest::newRow("whole, the program goes on") << 1;
    QTest::newRow("failed, a file stays") << 2;
    QTest::newRow("whole, the reboot follows, longer than a store waits") << 3;
}

// Stores of other threads asked while the reset empties the tables wait for
// its end, never going in meanwhile. When a reboot follows a whole reset
// they are refused with an error, and so is every later write until the
// program ends: none stays for the first start. When the reset fails, or
// the program goes on, they go in.
void TestDeviceReset::writesWaitingAtTheEndGoInOnlyWhenNoRebootFollows()
{
    QFETCH(int, road);
    const bool refused = road == 0 || road == 3;
    plantInstrument();
    QVERIFY(waitForDbWriter(30000));
    if (road == 2)
        tqtest::FileCalls::refuse(tqtest::FileCalls::Call::Unlink, AppPaths::appPath("csvFile/data.csv"));
    // The program's own pause for the long road: a reader holds the log
    // until the stores' wait for a turn has run out (5 s), the reset's own
    // wait for it (5 s from the pause's end) has not.
    std::unique_ptr<tqtest::HeldReader> held;
    if (road == 3) {
        held = std::make_unique<tqtest::HeldReader>(tqtest::mainDatabaseFile());
        QVERIFY(held->holds());
    }
    setDbPauseMs(road == 3 ? 2000 : 20);
    const auto noPauses = qScopeGuard([] { setDbPauseMs(0); });
    LateStores stores;
    bool allWaiting = false;
    QElapsedTimer asked;
    QTimer tick;
    tick.setInterval(5);
    connect(&tick, &QTimer::timeout, this, [&] {
        if (stores.started()) {
            if (held && asked.elapsed() >= 5800)
                held->letGo();
            return;
        }
        if (rows("TestReport") != 0)
            return;
        // In the pause after the tables were emptied: the reset's turn.
        asked.start();
        stores.start();
        allWaiting = tqtest::waitUntil([] { return qx::WriteTurn::waiting() == 3; }, 10000);
    });
    tick.start();
    const bool done = TQFileInterface::deviceFormatting(road == 1 ? TQFileInterface::AfterReset::GoOn
                                                                  : TQFileInterface::AfterReset::Reboot);
    tick.stop();
    const qint64 tookMs = asked.elapsed();
    const QStringList errors = stores.join();
    tqtest::FileCalls::clear();
    QVERIFY(allWaiting);
    QCOMPARE(done, road != 2);
    QCOMPARE(TQFileInterface::resetRunning(), refused);
    if (road == 3)
        QVERIFY2(tookMs > 5000, qPrintable(QStringLiteral("%1 ms").arg(tookMs)));
    if (!refused) {
        QCOMPARE(errors, QStringList({QString(), QString(), QString()}));
        QCOMPARE(lateRows(), QList<int>({1, 1, 1}));
        return;
    }
    for (const QString& e : errors)
        QVERIFY2(e.contains(QStringLiteral("refused")), qPrintable(e));
    checkWholeReset(QTest::currentDataTag(), false);
    QCOMPARE(lateRows(), QList<int>({0, 0, 0}));
    QVERIFY(!tqtest::storedDatabaseBytes().contains("QZ-WAITING-884"));
    // Until the reboot: a write of this thread (the reboot's pause turns its
    // event loop) and one of another thread are refused.
    TestReport mine;
    mine.pid = "QZ-WAITING-8841";
    QVERIFY(qx::dao::insert(mine).type() != QSqlError::NoError);
    stores.start();
    QVERIFY(stores.join().filter(QStringLiteral("refused")).size() == 3);
    QCOMPARE(lateRows(), QList<int>({0, 0, 0}));
    QCOMPARE(QFileInfo(tqtest::mainDatabaseFile() + "-wal").size(), 0);
    // The first start after the reboot stores again.
    TQFileInterface::endRebootHold();
    stores.start();
    QCOMPARE(stores.join(), QStringList({QString(), QString(), QString()}));
    QCOMPARE(lateRows(), QList<int>({1, 1, 1}));
}

void TestDeviceReset::failedResetKeepsLaterWorkAtEveryStart_data()
{
    // 0: one file cannot be removed, 1: a damaged database, 2: a reader, 3: a reader and a file
    QTest::addColumn<int>("cause");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("shown");
    const QString records = QStringLiteral(
        "Zurücksetzen auf Werkseinstellungen nicht abgeschlossen. Alte Datensätze in der Datenbank wurden nicht gelöscht");
    QTest::newRow("a file that cannot be removed")
        << 0 << "1 path(s)"
        << "Zurücksetzen auf Werkseinstellungen nicht abgeschlossen. Nicht gelöschte Dateien oder Ordner: 1";
    QTest::newRow("a damaged database") << 1 << "0 path(s) and the database's old records" << records;
    QTest::newRow("a reader holding the log") << 2 << "0 path(s) and the database's old records" << records;
    QTest::newRow("a reader and a file") << 3 << "1 path(s) and the database's old records"
                                         << records + ". Nicht gelöschte Dateien oder Ordner: 1";
}

// A reset that ran to its end with a path or the database's old records left
// is not done again by a start: the operator goes on after "恢复出厂设置失败"
// and stores a report, a csv file and a LIS address; two later starts each
// tell, before the boot screen, that the reset did not finish and what
// stays (old records are named, no file or folder counted for them), and
// keep all of it.
void TestDeviceReset::failedResetKeepsLaterWorkAtEveryStart()
{
    QFETCH(int, cause);
    QFETCH(QString, told);
    QFETCH(QString, shown);
    const bool damagedDatabase = cause == 1;
    const bool stuckFile = cause == 0 || cause == 3;
    QVERIFY(QFileInfo(tqtest::programFile()).isExecutable());
    plantInstrument();
    QVERIFY(waitForDbWriter(30000));
    const QString stuck = AppPaths::appPath("csvFile/patient-42.csv");
    std::unique_ptr<tqtest::HeldReader> reader;
    if (cause >= 2) {
        reader = std::make_unique<tqtest::HeldReader>(tqtest::mainDatabaseFile());
        QVERIFY(reader->holds());
    }
    if (damagedDatabase) {
        // The tables refuse their emptying as a damaged file does.
        QVERIFY(tqtest::execSql(tqtest::mainDatabaseFile(),
                                {"CREATE TRIGGER damaged BEFORE DELETE ON TestReport "
                                 "BEGIN SELECT RAISE(ABORT, 'database disk image is malformed'); END"}));
    } else if (stuckFile) {
        QVERIFY(tqtest::writeFile(stuck, "patient"));
        tqtest::FileCalls::refuse(tqtest::FileCalls::Call::Unlink, stuck);
    }
    QVERIFY(!resetThenReboot());
    tqtest::FileCalls::clear();
    reader.reset();
    QVERIFY(!TQFileInterface::resetPending());
    QCOMPARE(TQFileInterface::resetLeft(), stuckFile ? 1 : 0);
    QCOMPARE(TQFileInterface::resetLeftRecords(), cause != 0);

    // The operator's work after the failed reset.
    TestReport report;
    report.pid = "after-the-reset";
    QCOMPARE(qx::dao::insert(report).type(), QSqlError::NoError);
    const QString csv = AppPaths::appPath("csvFile/20260301/after-the-reset.csv");
    QVERIFY(tqtest::writeFile(csv, "raw"));
    QVERIFY(Config::writeIniPara("Lis", {"ServerIP"}, {"192.0.2.7"}, AppPaths::settingsFile()));
    m_db.reset();
    // The carried start script is in place: the starts go on to the boot
    // screen instead of installing it and restarting.
    QFile script(":/Resource/Shell/AutoStart.sh");
    QVERIFY(script.open(QIODevice::ReadOnly));
    QVERIFY(tqtest::writeFile(AppPaths::appPath("AutoStart.sh"), script.readAll()));
    QVERIFY(QFile::setPermissions(AppPaths::appPath("AutoStart.sh"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const auto kept = [&] {
        QCOMPARE(Config::readIniPara("Lis", "ServerIP", QString(), AppPaths::settingsFile()),
                 QStringLiteral("192.0.2.7"));
        QCOMPARE(tqtest::readFile(csv), QByteArray("raw"));
        QCOMPARE(tqtest::selectSql(tqtest::mainDatabaseFile(),
                                   "SELECT COUNT(*) FROM TestReport WHERE pid = 'after-the-reset'")
                     .value(0)
                     .value(0)
                     .toInt(),
                 1);
        if (stuckFile)
            QVERIFY(QFileInfo::exists(stuck));
    };
    kept();

    for (int start = 1; start <= 2 && !QTest::currentTestFailed(); ++start) {
        // The operator takes the message in; the start goes on to the boot
        // screen.
        QProcess program;
        QVERIFY(tqtest::startDrivenProgram(program, QStringLiteral(TQ310_APPDRIVER_LIB),
                                           "wait OKInformationDialog\nclick pushButton_OK\n"));
        const auto atBoot = [&] {
            return program.state() != QProcess::Running
                   || tqtest::logText("main").count("m_barRange") >= start;
        };
        QTRY_VERIFY_WITH_TIMEOUT(atBoot(), 40000);
        const bool running = program.state() == QProcess::Running;
        const qint64 pid = program.processId();
        program.kill();
        program.waitForFinished(10000);
        const QString log = tqtest::logText("main");
        QVERIFY2(running, qPrintable(QStringLiteral("start %1 ended").arg(start)));
        QCOMPARE(log.count("factory reset not finished, " + told + " stay: told"), start);
        // In the instrument's language (German here): what stays is named.
        const QString notes = QString::fromUtf8(
            tqtest::readFile(AppPaths::sysPath(QStringLiteral("/tmp/appdriver.%1.log").arg(pid))));
        QVERIFY2(notes.contains(QStringLiteral("shown OKInformationDialog: ") + shown), qPrintable(notes));
        QCOMPARE(log.count("factory reset not finished: taken in"), start);
        QVERIFY(!log.contains("factory reset cut short"));
        QVERIFY(!log.contains("Select lan:"));
        kept();
        QCOMPARE(TQFileInterface::resetLeft(), stuckFile ? 1 : 0);
        QCOMPARE(TQFileInterface::resetLeftRecords(), cause != 0);
    }
}

void TestDeviceReset::resetCutShortIsFinishedAtTheNextStart_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to"); // 0: on until the reset runs whole
    // The seam is asked after the mark, each of the three ini files and the
    // thirteen folders, the groups, each key and the tables (CTest runs the
    // rows side by side).
    QTest::newRow("mark-and-files") << 1 << 4;
    QTest::newRow("folders") << 5 << 17;
    QTest::newRow("settings-and-tables") << 18 << 0;
}

// The reset is cut at each of its steps in turn, every cut in a root of its
// own; the program itself is then started there, as the instrument starts
// after a power cut, and must do the reset again whole before it opens the
// first-start wizard. The programs run side by side: each start spends
// seconds in the database's pauses.
void TestDeviceReset::resetCutShortIsFinishedAtTheNextStart()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QVERIFY(QFileInfo(tqtest::programFile()).isExecutable());
    // The roots stack their environment: they go in reverse order.
    std::vector<CutReset> cuts;
    const auto endAll = qScopeGuard([&cuts] {
        for (CutReset& c : cuts)
            if (c.program) {
                c.program->kill();
                c.program->waitForFinished(10000);
            }
        while (!cuts.empty())
            cuts.pop_back();
        TQFileInterface::setResetDiePoint({});
    });
    // One planted instrument, copied for every cut (planting each anew
    // costs a loaded machine seconds); the loggers stay in its root.
    plantInstrument();
    if (QTest::currentTestFailed())
        return;
    m_db.reset();
    const tqtest::TestRoot& planted = m_env->testRoot();

    bool completed = false;
    int point = from;
    for (; !completed && (to == 0 || point <= to); ++point) {
        QVERIFY2(point < 100, "the reset never ran to its end");
        CutReset cut;
        cut.point = point;
        cut.root = std::make_unique<tqtest::TestRoot>();
        QVERIFY(TQFileInterface::copyDirFile(planted.root(), cut.root->root(), tqtest::wholeTree()));
        QVERIFY(TQFileInterface::copyDirFile(planted.sysroot(), cut.root->sysroot(), tqtest::wholeTree()));
        {
            tqtest::TestDatabase db;
            int seen = 0;
            TQFileInterface::setResetDiePoint([&seen, point] { return ++seen == point; });
            const bool done = resetThenReboot();
            TQFileInterface::setResetDiePoint({});
            completed = seen < point;
            // A cut reset is no whole one.
            QCOMPARE(done, completed);
        }
        const QString where = QStringLiteral("cut at point %1").arg(point);
        if (completed) {
            // Every later point has been tried; this run was whole.
            QVERIFY2(to == 0, qPrintable(where + " was no cut"));
            checkWholeReset(QStringLiteral("not cut"), false);
            cuts.push_back(std::move(cut));
            break;
        }
        QVERIFY2(TQFileInterface::resetPending(), qPrintable(where));
        cut.program = std::make_unique<QProcess>();
        cut.program->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        cut.program->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        cut.program->setStandardOutputFile(QProcess::nullDevice());
        cut.program->start(tqtest::programFile(), QStringList());
        QVERIFY2(cut.program->waitForStarted(20000), qPrintable(where));
        cuts.push_back(std::move(cut));
    }
    // Every step was cut at: the first point past the last one ran whole.
    if (to == 0)
        QCOMPARE(point, 1 + 3 + 13 + 1 + 1 + 1 + 1 + 1);
    for (CutReset& c : cuts)
        if (c.program && !startEndsInTheWizard(c))
            return;
}

// The program started on a cut reset reaches the first-start wizard and
// waits there, having done the whole reset at its start.
bool TestDeviceReset::startEndsInTheWizard(CutReset& cut)
{
    const QString at = QStringLiteral("cut at point %1").arg(cut.point);
    RootInUse use(*cut.root);
    // The boot screen or an end is as final as the wizard.
    const auto startOver = [&cut] {
        const QString log = tqtest::logText("main");
        return cut.program->state() != QProcess::Running || log.contains("m_barRange")
               || (log.contains("Select lan:") && tqtest::waitsInItsEventLoop(cut.program->processId()));
    };
    [&] { QTRY_VERIFY2_WITH_TIMEOUT(startOver(), qPrintable(at), 40000); }();
    if (QTest::currentTestFailed())
        return false;
    const bool running = cut.program->state() == QProcess::Running;
    cut.program->kill();
    cut.program->waitForFinished(10000);
    cut.program.reset();
    const QString log = tqtest::logText("main");
    [&] {
        QVERIFY2(running, qPrintable(at));
        QVERIFY2(log.contains("Select lan:"), qPrintable(at + " opened no wizard"));
        QVERIFY2(log.contains("factory reset done at start"), qPrintable(at));
        QVERIFY2(!log.contains("m_barRange"), qPrintable(at + " went to the boot screen"));
    }();
    if (!QTest::currentTestFailed())
        checkWholeReset(at, true);
    return !QTest::currentTestFailed();
}

TQ_TEST_MAIN(TestDeviceReset)
#include "tst_devicereset.moc"
