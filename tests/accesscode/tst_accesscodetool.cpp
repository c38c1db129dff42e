// tq310-accesscode: the code read from standard input becomes the role's
// hash in the settings file, which keeps its other settings; the code is in
// neither the file nor the tool's output; refusals write nothing.

#include "TestSupport.h"

#include "Config/AccessCodes.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"

#include <QProcess>

namespace {

// Outcome of one run of the tool. The exit code stays -1 unless the process ended normally, so a
// tool that did not start, hung or crashed cannot be taken for one that returned 0, 1 or 2.
struct Run
{
    int exitCode = -1;
    QByteArray out;
};

// Runs the tool to its end without an event loop: start, write, close, wait, then collect. The
// early returns give the default Run with exit code -1, which fails the caller's comparison.
Run runTool(const QStringList& args, const QByteArray& input)
{
    QProcess p;
    p.start(QStringLiteral(TQ310_ACCESSCODE_TOOL), args);
    Run r;
    if (!p.waitForStarted(30000))
        return r;
    p.write(input);
    // Gives the tool end-of-file after the input. Some rows send no line end or nothing at all,
    // and a tool reading a line could otherwise wait until the time limit.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000))
        return r;
    // QProcess has no meaningful exit code after a crash, so that case is mapped back to -1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // Both streams are joined so that the search for the code covers error messages as well as
    // normal output.
    r.out = p.readAllStandardOutput() + p.readAllStandardError();
    return r;
}

QByteArray fileBytes(const QString& path)
{
    // A file that cannot be opened reads as empty, in which no code is found. A missing file
    // therefore passes the search in setsRole(), and it is the later look-up and key count there
    // that catch it.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString stored(const QString& key)
{
    return Config::readIniPara(AccessCodes::group(), key, QString(), AppPaths::settingsFile());
}

} // namespace

class TestAccessCodeTool : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. Removing the file gives each
    // row a start without codes, and refusals() relies on it to prove that nothing was written;
    // the directory is made because the file may not have one yet.
    void init();
    void setsRole_data();
    void setsRole();
    void keepsOtherSettingsAndReplaces();
    void ifUnsetKeepsACode();
    void refusals_data();
    void refusals();
};

void TestAccessCodeTool::init()
{
    QFile::remove(AppPaths::settingsFile());
    QDir().mkpath(QFileInfo(AppPaths::settingsFile()).absolutePath());
}

// The rows pair each role name with the number roleOf() must give, 0 to 6, and vary the end of the
// input: line feed, carriage return with line feed, none, and a second line that must not become
// part of the code.
void TestAccessCodeTool::setsRole_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("expected"); // the role the page finds
    QTest::newRow("basic") << "basic" << QByteArray("Wemby4137\n") << "Wemby4137" << 0;
    QTest::newRow("page 42") << "page42" << QByteArray("pluvo\n") << "pluvo" << 1;
    QTest::newRow("page 46") << "page46" << QByteArray("tarnwick\n") << "tarnwick" << 2;
    QTest::newRow("production 1") << "production1" << QByteArray("qmd274\n") << "qmd274" << 3;
    QTest::newRow("production 2") << "production2" << QByteArray("731846\r\n") << "731846" << 4;
    QTest::newRow("production 3, no line end") << "production3" << QByteArray("tuw463") << "tuw463" << 5;
    QTest::newRow("extended, second line ignored") << "extended" << QByteArray("kob358\nother\n") << "kob358" << 6;
}

void TestAccessCodeTool::setsRole()
{
    QFETCH(QString, role);
    QFETCH(QByteArray, input);
    QFETCH(QString, code);
    QFETCH(int, expected);
    // The 300 rounds differ from the default of 10000, so the prefix checked below shows that the
    // argument was used.
    const Run r = runTool({"--settings", AppPaths::settingsFile(), "--role", role, "--iterations", "300"}, input);
    QCOMPARE(r.exitCode, 0);
    QVERIFY(!r.out.contains(code.toUtf8()));
    QVERIFY(!fileBytes(AppPaths::settingsFile()).contains(code.toUtf8()));
    QCOMPARE(AccessCodes::roleOf(code), expected);
    // Matching is exact: one added space gives -1, the answer for a code that belongs to no role.
    QCOMPARE(AccessCodes::roleOf(code + QLatin1Char(' ')), -1);
    // The rounds are kept with the value.
    const QStringList keys = QSettings(AppPaths::settingsFile(), QSettings::IniFormat).allKeys();
    // The file did not exist before the run, so a single key means that the tool wrote the role's
    // value and nothing else.
    QCOMPARE(keys.size(), 1);
    QVERIFY(QSettings(AppPaths::settingsFile(), QSettings::IniFormat).value(keys.first()).toString().startsWith(
        QLatin1String("pbkdf2-sha256$300$")));
}

void TestAccessCodeTool::keepsOtherSettingsAndReplaces()
{
    // Written before the first run, so that the tool has to update an existing file; the value 3
    // is read back after two runs.
    tqtest::writeIni("DeviceOption", {"CurLan"}, {3}, AppPaths::settingsFile());
    QCOMPARE(runTool({"--settings", AppPaths::settingsFile(), "--role", "basic"}, "Wemby4137\n").exitCode, 0);
    QCOMPARE(runTool({"--settings", AppPaths::settingsFile(), "--role", "extended"}, "kob358\n").exitCode, 0);
    QCOMPARE(Config::readIniPara("DeviceOption", "CurLan", 0, AppPaths::settingsFile()), 3);
    QCOMPARE(AccessCodes::roleOf("Wemby4137"), 0);
    QCOMPARE(AccessCodes::roleOf("kob358"), 6);
    // The default rounds.
    const QString basic = stored(AccessCodes::key(AccessCodes::Basic));
    QVERIFY(basic.startsWith(QLatin1String("pbkdf2-sha256$10000$")));
    // A new code replaces the old one.
    QCOMPARE(runTool({"--settings", AppPaths::settingsFile(), "--role", "basic"}, "Zorba1234\n").exitCode, 0);
    // The replaced code must stop working while the other role's code stays valid; a value merely
    // added beside the old one would fail here.
    QCOMPARE(AccessCodes::roleOf("Wemby4137"), -1);
    QCOMPARE(AccessCodes::roleOf("Zorba1234"), 0);
    QCOMPARE(AccessCodes::roleOf("kob358"), 6);
}

// A desktop start sets the example codes with --if-unset: a role that has a
// code keeps it, one without gets the code given.
void TestAccessCodeTool::ifUnsetKeepsACode()
{
    // Gives only the basic role a code. The loop below then meets one role that has a code and one
    // that has none.
    QCOMPARE(runTool({"--settings", AppPaths::settingsFile(), "--role", "basic", "--iterations", "5"}, "Zorba1234\n")
                 .exitCode,
             0);
    const QString before = stored(AccessCodes::key(AccessCodes::Basic));
    for (const char* role : {"basic", "extended"})
        QCOMPARE(runTool({"--settings", AppPaths::settingsFile(), "--role", role, "--if-unset", "--iterations", "5"},
                         role == QLatin1String("basic") ? "Wemby4137\n" : "kob358\n")
                     .exitCode,
                 0);
    // Compares the stored text itself, so a rewrite with other contents is caught even if the old
    // code still matched.
    QCOMPARE(stored(AccessCodes::key(AccessCodes::Basic)), before);
    QCOMPARE(AccessCodes::roleOf("Zorba1234"), int(AccessCodes::Basic));
    QCOMPARE(AccessCodes::roleOf("Wemby4137"), -1);
    QCOMPARE(AccessCodes::roleOf("kob358"), int(AccessCodes::Extended));
}

// Exit code 1 stands for a code on standard input that is refused, 2 for arguments that are
// refused.
void TestAccessCodeTool::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    // A placeholder for the settings path, which refusals() fills in.
    const QString f = QStringLiteral("@settings");
    QTest::newRow("no code") << QStringList{"--settings", f, "--role", "basic"} << QByteArray() << 1;
    QTest::newRow("empty line") << QStringList{"--settings", f, "--role", "basic"} << QByteArray("\n") << 1;
    // Role names are case-sensitive: "basic" is accepted elsewhere, "Basic" is not.
    QTest::newRow("unknown role") << QStringList{"--settings", f, "--role", "Basic"} << QByteArray("x1\n") << 2;
    QTest::newRow("no role") << QStringList{"--settings", f} << QByteArray("x1\n") << 2;
    QTest::newRow("no file") << QStringList{"--role", "basic"} << QByteArray("x1\n") << 2;
    QTest::newRow("code as an argument") << QStringList{"--settings", f, "--role", "basic", "Wemby4137"}
                                         << QByteArray("x1\n") << 2;
    // The length 8 counts six characters, the NUL and the line feed. Without it QByteArray would
    // stop at the NUL and the row would hold an ordinary code.
    QTest::newRow("a NUL after the code") << QStringList{"--settings", f, "--role", "basic"}
                                          << QByteArray("kob358\0\n", 8) << 1;
    QTest::newRow("a tab in the code") << QStringList{"--settings", f, "--role", "basic", "--if-unset"}
                                       << QByteArray("kob\t358\n") << 1;
    QTest::newRow("no rounds") << QStringList{"--settings", f, "--role", "basic", "--iterations", "0"}
                               << QByteArray("x1\n") << 2;
}

void TestAccessCodeTool::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    // Works on the fetched copy of the arguments. The "no file" row has no placeholder and passes
    // through unchanged.
    args.replaceInStrings(QStringLiteral("@settings"), AppPaths::settingsFile());
    const Run r = runTool(args, input);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY(!QFile::exists(AppPaths::settingsFile()));
}

TQ_TEST_MAIN(TestAccessCodeTool)
#include "tst_accesscodetool.moc"
