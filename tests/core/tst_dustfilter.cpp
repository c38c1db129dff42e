// The dust-filter reminder with an injected clock.

#include "TestSupport.h"
#include "DesktopIni.h"
#include "FileSizeLimit.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Config/DustFilterReminder.h"
#include "log/Log.h"

namespace {

// Pins down when the dust-filter reminder falls due and when its stored period starts afresh. The
// reminder runs on a replaced clock that returns m_now, so a test moves time by assigning that
// field, and init sets it back to this fixed instant. Tests put a state into the settings file
// with store(), ask needsReminder() or call markReplaced(), and read the time back with stored().
// Expected texts such as 2025-06-15T12:00:00Z are this instant in UTC, so changing it means
// changing them too.
const QDateTime kNow(QDate(2025, 6, 15), QTime(12, 0, 0), Qt::UTC);

// The fallback is no possible time text, so a missing key shows up as such in a failed comparison.
QString stored() { return Config::readIniPara("DustFilterReminder", "ReplacedTime", QString("<absent>"), AppPaths::settingsFile()); }

// The time is passed as text, not as a QDateTime, so that a test can store one that is unparsable
// or lacks its zone.
void store(const QVariant& initialized, const QString& time)
{
    tqtest::writeIni("DustFilterReminder", {"Initialized", "ReplacedTime"}, {initialized, time},
                         AppPaths::settingsFile());
}

} // namespace

class TestDustFilter : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_root = std::make_unique<tqtest::TestRoot>();
        m_now = kNow;
        // The lambda reads m_now at each call, so a later assignment takes effect without setting
        // the clock again.
        DustFilterReminder::setClock([this] { return m_now; });
    }
    void cleanup()
    {
        // The clock holds a pointer to this object; the empty function takes it out again.
        DustFilterReminder::setClock({});
        m_root.reset();
    }

    void firstCheckStartsAPeriod()
    {
        QVERIFY(!DustFilterReminder::needsReminder());
        QCOMPARE(stored(), QString("2025-06-15T12:00:00Z"));
        QVERIFY(Config::readIniPara("DustFilterReminder", "Initialized", false, AppPaths::settingsFile()));
    }

    void dueRule_data()
    {
        QTest::addColumn<qint64>("ageSeconds");
        QTest::addColumn<bool>("due");
        // The limit itself is not yet due: 30 * 86400 = 2592000 seconds, and only one second more
        // is.
        QTest::newRow("exactly 30 days") << qint64(2592000) << false;
        QTest::newRow("one second more") << qint64(2592001) << true;
        QTest::newRow("40 days") << qint64(40 * 86400) << true;
        QTest::newRow("just replaced") << qint64(0) << false;
    }
    void dueRule()
    {
        QFETCH(qint64, ageSeconds);
        QFETCH(bool, due);
        const QString time = kNow.addSecs(-ageSeconds).toString(Qt::ISODate);
        store(true, time);
        QCOMPARE(DustFilterReminder::needsReminder(), due);
        QCOMPARE(stored(), time); // a running period is left alone
    }

    void brokenStatesRestartThePeriod_data()
    {
        QTest::addColumn<QVariant>("initialized");
        QTest::addColumn<QString>("time");
        // At this age an initialised period would be due, so the false flag alone causes the
        // restart.
        QTest::newRow("not initialised, 40 days old") << QVariant(false) << kNow.addDays(-40).toString(Qt::ISODate);
        QTest::newRow("unparsable") << QVariant(true) << "abc";
        QTest::newRow("in the future") << QVariant(true) << kNow.addSecs(3600).toString(Qt::ISODate);
    }
    void brokenStatesRestartThePeriod()
    {
        QFETCH(QVariant, initialized);
        QFETCH(QString, time);
        store(initialized, time);
        QVERIFY(!DustFilterReminder::needsReminder());
        QCOMPARE(stored(), QString("2025-06-15T12:00:00Z"));
    }

    void timeWithoutZoneIsLocalTime()
    {
        // One second past the limit, written without a zone. East of UTC, reading it as UTC would
        // make it look younger by the offset and so not yet due.
        const QDateTime local = kNow.addSecs(-2592001).toLocalTime();
        store(true, local.toString("yyyy-MM-ddThh:mm:ss"));
        QVERIFY(DustFilterReminder::needsReminder());
    }

    void invalidClockTouchesNothing()
    {
        // The last second before 2020 counts as an unset clock, the first second of 2020 as a
        // valid one.
        m_now = QDateTime(QDate(2019, 12, 31), QTime(23, 59, 59), Qt::UTC);
        QVERIFY(!DustFilterReminder::needsReminder());
        QVERIFY(!DustFilterReminder::markReplaced());
        QVERIFY(!QFile::exists(AppPaths::settingsFile()));
        m_now = QDateTime(QDate(2020, 1, 1), QTime(0, 0, 0), Qt::UTC);
        QVERIFY(DustFilterReminder::markReplaced());
        QCOMPARE(stored(), QString("2020-01-01T00:00:00Z"));
    }

    void replacementEndsTheReminder()
    {
        store(true, kNow.addDays(-31).toString(Qt::ISODate));
        QVERIFY(DustFilterReminder::needsReminder());
        QVERIFY(DustFilterReminder::markReplaced());
        QVERIFY(!DustFilterReminder::needsReminder());
        // Counted from the replacement at kNow, this is again one second past 30 days.
        m_now = kNow.addSecs(2592001);
        QVERIFY(DustFilterReminder::needsReminder());
    }

    void malformedFileRestartsThePeriod()
    {
        spdlog_init();
        // The section header lacks its closing bracket, which makes reading the file fail.
        QVERIFY(tqtest::writeFile(AppPaths::settingsFile(), "[DustFilterReminder\nInitialized=true\n"));
        QVERIFY(!DustFilterReminder::needsReminder());
        QDirIterator it(AppPaths::logRoot(), {"main.txt"}, QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(it.hasNext());
        const QString log = QString::fromUtf8(tqtest::readFile(it.next()));
        // The log is ended here because init and cleanup of this class do not handle it.
        spdlog_deinit();
        QVERIFY(log.contains("DustFilterReminder reset replacement time: read configuration failed"));
    }

    void unwritableFileReportsFailure()
    {
        // A folder where the settings file should be: nothing can be written.
        QVERIFY(QDir().mkpath(AppPaths::settingsFile()));
        QVERIFY(!DustFilterReminder::markReplaced());
        // A period that cannot be stored does not count as due either.
        QVERIFY(!DustFilterReminder::needsReminder());
    }

    // A storage that takes no byte more than the settings file holds: the
    // replacement is not stored, says so, and the file is as it was.
    void fullStorageReportsFailure()
    {
        QVERIFY(tqtest::writeFile(AppPaths::settingsFile(), tqtest::desktopIni()));
        // A time without its zone: the new one is a byte longer.
        store(true, "2025-06-15T12:00:00");
        const QByteArray before = tqtest::readFile(AppPaths::settingsFile());
        // The new time would be 2025-06-18T12:00:00Z, 20 characters against the stored 19, so the
        // file would outgrow its present size by one byte.
        m_now = kNow.addDays(3);
        bool replaced = true;
        {
            // The limit lives only in this block, so the checks below run after it has ended.
            const tqtest::FileSizeLimit full(before.size());
            replaced = DustFilterReminder::markReplaced();
        }
        QVERIFY(!replaced);
        QCOMPARE(tqtest::readFile(AppPaths::settingsFile()), before);
        QCOMPARE(stored(), QString("2025-06-15T12:00:00"));
    }

private:
    std::unique_ptr<tqtest::TestRoot> m_root;
    QDateTime m_now;
};

TQ_TEST_MAIN(TestDustFilter)
#include "tst_dustfilter.moc"
