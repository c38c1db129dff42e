// scripts/install-deps with stand-ins for dpkg, dpkg-query, apt-get, id and
// sudo first on PATH (the stand-in tool of tests/fakebin under those names):
// nothing reaches the host's package tools. A package database left
// mid-configure is finished with "dpkg --configure -a" before apt-get, which
// would otherwise stop at once with "dpkg was interrupted".

#include "TestSupport.h"

#include <QFile>
#include <QProcess>

namespace {

// What dpkg --audit prints for a package whose configuration was cut short.
const char kHalfConfigured[] =
    "The following packages are only half configured, probably due to problems\n"
    "configuring them the first time.  The configuration should be retried using\n"
    "dpkg --configure <package> or the configure menu option in dselect:\n"
    " libqt5sql5-sqlite:amd64 Qt 5 SQLite 3 database driver";

struct Run
{
    int exitCode = -1;
    QString out;
};

} // namespace

class TestInstallDeps : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void finishesAnInterruptedInstallFirst_data();
    void finishesAnInterruptedInstallFirst();
    void finishedInstallIsNotFinishedAgain();

private:
    // The answers of dpkg: the audit's text (its N-th call's text when
    // auditAt > 0) and the exit code of "dpkg --configure -a".
    void answerDpkg(const QString& audit, int configureExit, int auditAt = 0);
    Run run(const QString& uid, bool installed);
    // The calls of the package tools, each as one line.
    QStringList packageCalls() const;

    std::unique_ptr<tqtest::TestRoot> m_root;
};

void TestInstallDeps::init()
{
    m_root = std::make_unique<tqtest::TestRoot>();
    QVERIFY(QDir().mkpath(m_root->path(QStringLiteral("bin"))));
    QVERIFY(QDir().mkpath(m_root->path(QStringLiteral("dpkg-answers"))));
    const QString tool = tqtest::fakebinDir() + QStringLiteral("/fake-tool");
    for (const char* name : {"dpkg", "dpkg-query", "apt-get", "id", "sudo"})
        QVERIFY(QFile::link(tool, m_root->path(QStringLiteral("bin/") + QLatin1String(name))));
}

void TestInstallDeps::cleanup() { m_root.reset(); }

void TestInstallDeps::answerDpkg(const QString& audit, int configureExit, int auditAt)
{
    const QString dir = m_root->path(QStringLiteral("dpkg-answers/"));
    auto write = [](const QString& file, const QByteArray& text) {
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
    };
    QVERIFY(write(dir + QStringLiteral("--audit"), QByteArray()));
    if (!audit.isEmpty()) {
        const QString file = auditAt > 0 ? QStringLiteral("--audit.%1").arg(auditAt) : QStringLiteral("--audit");
        QVERIFY(write(dir + file, audit.toUtf8() + '\n'));
    }
    QVERIFY(write(dir + QStringLiteral("--configure_-a"), QByteArray()));
    QVERIFY(write(dir + QStringLiteral("--configure_-a.exit"), QByteArray::number(configureExit) + '\n'));
}

Run TestInstallDeps::run(const QString& uid, bool installed)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), m_root->path(QStringLiteral("bin")) + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("TQ310_FAKE_DPKG_ANSWERS"), m_root->path(QStringLiteral("dpkg-answers")));
    env.insert(QStringLiteral("TQ310_FAKE_ID_STDOUT"), uid);
    if (installed)
        env.insert(QStringLiteral("TQ310_FAKE_DPKG_QUERY_STDOUT"), QStringLiteral("install ok installed"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), {QStringLiteral(TQ_SRC_DIR "/scripts/install-deps")});
    Run r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(10000);
        return r;
    }
    r.out = QString::fromUtf8(p.readAll());
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

QStringList TestInstallDeps::packageCalls() const
{
    QStringList calls;
    for (const QStringList& call : tqtest::ToolCalls::all(m_root->toolLog())) {
        const QString tool = call.value(0);
        if (tool == QLatin1String("dpkg") || tool == QLatin1String("apt-get") || tool == QLatin1String("sudo"))
            calls << call.join(QLatin1Char(' '));
    }
    return calls;
}

void TestInstallDeps::finishesAnInterruptedInstallFirst_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("audit");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<int>("configureExit");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("calls"); // the start of each call, in order

    const QString half = QString::fromLatin1(kHalfConfigured);
    const QString audit = QStringLiteral("dpkg --audit");
    const QString configure = QStringLiteral("dpkg --configure -a");
    const QString update = QStringLiteral("apt-get update");
    const QString install = QStringLiteral("apt-get install -y");
    const QString sudo = QStringLiteral("sudo ");
    QTest::newRow("interrupted, as root")
        << "0" << half << false << 0 << 0 << QStringList{audit, configure, update, install};
    QTest::newRow("interrupted, as a user")
        << "1000" << half << false << 0 << 0 << QStringList{audit, sudo + configure, sudo + update, sudo + install};
    QTest::newRow("not interrupted") << "0" << QString() << false << 0 << 0 << QStringList{audit, update, install};
    // apt-get would stop anyway: the script stops with dpkg's failure.
    QTest::newRow("finishing fails") << "0" << half << false << 1 << 1 << QStringList{audit, configure};
    // Nothing to install, so nothing that apt-get would refuse.
    QTest::newRow("interrupted, nothing missing") << "0" << half << true << 0 << 0 << QStringList{};
}

void TestInstallDeps::finishesAnInterruptedInstallFirst()
{
    QFETCH(QString, uid);
    QFETCH(QString, audit);
    QFETCH(bool, installed);
    QFETCH(int, configureExit);
    QFETCH(int, exitCode);
    QFETCH(QStringList, calls);

    answerDpkg(audit, configureExit);
    const Run r = run(uid, installed);
    QVERIFY2(r.exitCode == exitCode, qPrintable(r.out));
    const QStringList made = packageCalls();
    QVERIFY2(made.size() == calls.size(), qPrintable(made.join(QLatin1Char('\n'))));
    for (int i = 0; i < calls.size(); ++i)
        QVERIFY2(made.at(i).startsWith(calls.at(i)), qPrintable(made.at(i)));

    // Said so, with what was left unfinished.
    const bool finished = calls.join(QLatin1Char('\n')).contains(QStringLiteral("--configure"));
    QCOMPARE(r.out.contains(QStringLiteral("dpkg --configure -a")), finished);
    QCOMPARE(r.out.contains(QStringLiteral("libqt5sql5-sqlite:amd64")), finished);
}

// Run again after an install was finished, the script finishes nothing more.
void TestInstallDeps::finishedInstallIsNotFinishedAgain()
{
    answerDpkg(QString::fromLatin1(kHalfConfigured), 0, 1);
    const Run first = run(QStringLiteral("0"), false);
    QVERIFY2(first.exitCode == 0, qPrintable(first.out));
    const int afterFirst = packageCalls().size();
    const Run second = run(QStringLiteral("0"), false);
    QVERIFY2(second.exitCode == 0, qPrintable(second.out));
    QVERIFY(!second.out.contains(QStringLiteral("--configure")));

    const QStringList made = packageCalls();
    QCOMPARE(made.filter(QStringLiteral("--configure")).size(), 1);
    QCOMPARE(made.mid(afterFirst).size(), 3);
    QVERIFY(made.at(afterFirst).startsWith(QStringLiteral("dpkg --audit")));
    QVERIFY(made.at(afterFirst + 1).startsWith(QStringLiteral("apt-get update")));
    QVERIFY(made.at(afterFirst + 2).startsWith(QStringLiteral("apt-get install")));
}

TQ_TEST_MAIN(TestInstallDeps)
#include "tst_installdeps.moc"
