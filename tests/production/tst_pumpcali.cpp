// The pump period calibration against the simulated board's pumps through
// the real main-board link: the search starts every channel at T 20, V 4,
// moves T by 2 within 14..40 and V by 1 within 2..10, writes without the
// save flag while it searches and stores period, T and V of all channels in
// one saved write when every channel lies within 5 % of its target; the
// check then passes with the stored values. A failed run keeps the saved
// values and puts the ones in use back, so that a later store the board
// does not confirm saves again what it had before both; a store the board
// does not confirm fails the run and saves the old values again; a silent
// board times out.

#include "loginrequest.h"
#include "pumpbench.h"

#include "Util/Production/pumpcali.h"
#include "Util/Production/pumpcheck.h"

#include <QRegularExpression>

using pumptest::PumpBench;
using pumptest::PumpResults;
using pumptest::Writes;

namespace {

QString cali(IAlgorithmApi* api, PumpResults& r) { return PumpCali::getInstance()->startPumpCali(api, r).text; }
QString check(IAlgorithmApi* api, PumpResults& r) { return PumpCheck::getInstance()->startPumpCheck(api, r); }

// The (T, V) pairs the board received for channel ch, in order.
QList<QPair<int, int> > drivesOf(const Writes& writes, int ch, bool* anySaved = nullptr)
{
    QList<QPair<int, int> > out;
    for (const auto& w : writes) {
        int t = -1, v = -1;
        for (const auto& p : w.second) {
            if (p.first == 26 + ch)
                t = p.second;
            if (p.first == 66 + ch)
                v = p.second;
        }
        if (t >= 0 && v >= 0)
            out << qMakePair(t, v);
        if (anySaved && w.first)
            *anySaved = true;
    }
    return out;
}

const float kTargets[4] = {3.3f, 3.3f, 4.4f, 5.4f};

} // namespace

class TestPumpCali : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_bench.start()); }
    void cleanupTestCase() { m_bench.stop(); }
    void init() { QCOMPARE(m_bench.prepare(), QString()); }

    void adjustment_data();
    void adjustment();
    void convergesThenCheckPasses();
    void failedSearchKeepsSavedValues();
    void failedSearchThenLostReadBack();
    void unconfirmedStoreFails_data();
    void unconfirmedStoreFails();
    void storedDriveConfirmed_data();
    void storedDriveConfirmed();
    void driveInUseUnreadWritesNothing();
    void boardRestarts_data();
    void boardRestarts();
    void saveConfirms_data();
    void saveConfirms();
    void silentBoardTimesOut_data();
    void silentBoardTimesOut();

private:
    // The calibration as the shared scenarios drive it.
    logintest::Calibration calibration();
    PumpBench m_bench;
};

void TestPumpCali::adjustment_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<float>("period");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("newT");
    QTest::addColumn<int>("newV");
    // Too fast: T up; more than 20 % off also V down.
    QTest::newRow("short by 39 %") << 0 << 2.0f << 20 << 4 << 22 << 3;
    QTest::newRow("short by 9 %") << 0 << 3.0f << 20 << 4 << 22 << 4;
    QTest::newRow("short by 0.2 exactly: T only") << 0 << 2.64f << 20 << 4 << 22 << 4;
    QTest::newRow("channel 2 short by 14 %") << 2 << 3.8f << 20 << 4 << 22 << 4;
    QTest::newRow("T 38 reaches 40") << 0 << 2.0f << 38 << 4 << 40 << 3;
    QTest::newRow("T 40 stays") << 0 << 2.0f << 40 << 4 << 40 << 3;
    QTest::newRow("V 3 reaches 2") << 0 << 2.0f << 20 << 3 << 22 << 2;
    QTest::newRow("V 2 stays") << 0 << 2.0f << 20 << 2 << 22 << 2;
    // Too slow (or on target): T down; more than 20 % off also V up.
    QTest::newRow("long by 36 %") << 0 << 4.5f << 20 << 4 << 18 << 5;
    QTest::newRow("long by 9 %") << 0 << 3.6f << 20 << 4 << 18 << 4;
    QTest::newRow("channel 3 long by 15 %") << 3 << 6.2f << 20 << 4 << 18 << 4;
    QTest::newRow("channel 3 long by 30 %") << 3 << 7.0f << 20 << 4 << 18 << 5;
    QTest::newRow("T 16 reaches 14") << 0 << 4.5f << 16 << 4 << 14 << 5;
    QTest::newRow("T 14 stays") << 0 << 4.5f << 14 << 4 << 14 << 5;
    QTest::newRow("V 9 reaches 10") << 0 << 4.5f << 20 << 9 << 18 << 10;
    QTest::newRow("V 10 stays") << 0 << 4.5f << 20 << 10 << 18 << 10;
}

void TestPumpCali::adjustment()
{
    QFETCH(int, ch);
    QFETCH(float, period);
    QFETCH(int, t);
    QFETCH(int, v);
    ChannelParam r;
    r.pumpT = t;
    r.pumpV = v;
    PumpCali::getInstance()->fitPumpPeriod(ch, period, r);
    QTEST(r.pumpT, "newT");
    QTEST(r.pumpV, "newV");
}

void TestPumpCali::convergesThenCheckPasses()
{
    const QByteArray before = m_bench.plant()->ramBlock();
    const int t3 = m_bench.plant()->param(29);
    const int v3 = m_bench.plant()->param(69);
    QString text;
    PumpResults results;
    QVERIFY(m_bench.run(cali, text, results));
    QCOMPARE(text, QString());
    QCOMPARE(results.size(), 4);

    const Writes writes = m_bench.plant()->paramWrites();
    QVERIFY(writes.size() >= 5);
    // The search starts every channel at T 20, V 4, without the save flag.
    for (int ch = 0; ch < 4; ++ch) {
        QCOMPARE(writes.at(ch).first, false);
        QCOMPARE(drivesOf(writes.mid(ch, 1), ch), (QList<QPair<int, int> >{{20, 4}}));
    }
    // One saved write at the end with the twelve pairs in channel order.
    QList<QPair<int, qint32> > stored;
    for (int ch = 0; ch < 4; ++ch) {
        const float period = results.at(ch).second;
        QVERIFY2(period >= 0.95 * double(kTargets[ch]) && period <= 1.05 * double(kTargets[ch]),
                 qPrintable(QStringLiteral("ch%1 %2").arg(ch).arg(period)));
        const int t = results.at(ch).first.first;
        const int v = results.at(ch).first.second;
        QVERIFY(t >= 14 && t <= 40 && t % 2 == 0);
        QVERIFY(v >= 2 && v <= 10);
        stored << qMakePair(21 + ch, qint32(period * 1000.0f)) << qMakePair(26 + ch, t) << qMakePair(66 + ch, v);
        QCOMPARE(m_bench.plant()->savedParam(21 + ch), qint32(period * 1000.0f));
        QCOMPARE(m_bench.plant()->savedParam(26 + ch), t);
        QCOMPARE(m_bench.plant()->savedParam(66 + ch), v);
    }
    for (int i = 0; i < writes.size() - 1; ++i)
        QVERIFY2(!writes.at(i).first || writes.at(i) == writes.last(), qPrintable(QString::number(i)));
    QCOMPARE(writes.last().first, true);
    QCOMPARE(writes.last().second, stored);
    // The plant's pumps: a little short, a little long, far short, on target.
    const QList<QPair<int, int> > ends{{22, 4}, {18, 4}, {22, 3}, {20, 4}};
    for (int ch = 0; ch < 4; ++ch)
        QCOMPARE(results.at(ch).first, ends.at(ch));
    // The drive in use at the start goes back just before the save.
    QCOMPARE(writes.at(writes.size() - 2).first, false);
    QCOMPARE(drivesOf(writes.mid(writes.size() - 2, 1), 3), (QList<QPair<int, int> >{{t3, v3}}));
    // The channel on target from the first evaluation got no further drive.
    QCOMPARE(drivesOf(writes.mid(0, writes.size() - 2), 3), (QList<QPair<int, int> >{{20, 4}}));
    QVERIFY(PumpBench::oneRunFile(QStringLiteral("PUMP_PERIOD_CALI_Pass_")));
    QVERIFY(QRegularExpression(QStringLiteral("^PUMP_PERIOD_CALI_Pass_\\d{8}_\\d{6}\\.csv$"))
                .match(PumpBench::runFiles().first())
                .hasMatch());
    QVERIFY(before != m_bench.plant()->ramBlock());

    // The check with the stored values passes and writes nothing.
    PumpBench::removeRunFiles();
    m_bench.plant()->clearRecords();
    PumpResults checked;
    QVERIFY(m_bench.run(check, text, checked));
    QCOMPARE(text, QString());
    QCOMPARE(checked.size(), 4);
    for (int ch = 0; ch < 4; ++ch) {
        QCOMPARE(checked.at(ch).first, results.at(ch).first);
        float low = 0, high = 0;
        PumpCheck::chWindow(ch, low, high);
        QVERIFY(checked.at(ch).second >= low && checked.at(ch).second <= high);
    }
    QVERIFY(m_bench.plant()->paramWrites().isEmpty());
    QVERIFY(PumpBench::oneRunFile(QStringLiteral("PUMP_PERIOD_CHK_Pass_")));
}

void TestPumpCali::failedSearchKeepsSavedValues()
{
    // Channel 0 far too fast whatever T and V: the search raises T and
    // lowers V until the card is pulled.
    m_bench.command(QStringLiteral("plant pump period 0 2.0"));
    QList<qint32> saved;
    for (int id : {21, 22, 23, 24, 26, 27, 28, 29, 66, 67, 68, 69})
        saved << m_bench.plant()->savedParam(id);
    QString text;
    PumpResults results{{{1, 2}, 3.0f}};
    bool pulled = false;
    QVERIFY(m_bench.run(cali, text, results, 120000, [&] {
        if (!pulled && drivesOf(m_bench.plant()->paramWrites(), 0).contains(qMakePair(24, 2))) {
            m_bench.command(QStringLiteral("pull"));
            pulled = true;
        }
    }));
    QCOMPARE(text, QStringLiteral("中途拔卡"));
    QCOMPARE(results, (PumpResults{{{1, 2}, 3.0f}}));
    bool anySaved = false;
    const QList<QPair<int, int> > drives = drivesOf(m_bench.plant()->paramWrites(), 0, &anySaved);
    QVERIFY(!anySaved);
    QCOMPARE(drives.mid(0, 3), (QList<QPair<int, int> >{{20, 4}, {22, 3}, {24, 2}}));
    QList<qint32> after;
    for (int id : {21, 22, 23, 24, 26, 27, 28, 29, 66, 67, 68, 69})
        after << m_bench.plant()->savedParam(id);
    QCOMPARE(after, saved);
    QVERIFY(PumpBench::oneRunFile(QStringLiteral("PUMP_PERIOD_CALI_Fail_")));
}

void TestPumpCali::failedSearchThenLostReadBack()
{
    // A search that fails leaves T 24, V 2 (and 20, 4) in use; the next run
    // takes the values in use for what the board keeps. When its own save
    // is not confirmed, what it saves again must be what the board had
    // before the first run, saved and in use alike.
    const QList<int> ids{21, 22, 23, 24, 26, 27, 28, 29, 66, 67, 68, 69};
    QList<qint32> saved, inUse;
    for (int id : ids) {
        saved << m_bench.plant()->savedParam(id);
        inUse << m_bench.plant()->param(id);
    }
    const auto valuesNow = [&](bool savedOnes) {
        QList<qint32> out;
        for (int id : ids)
            out << (savedOnes ? m_bench.plant()->savedParam(id) : m_bench.plant()->param(id));
        return out;
    };
    m_bench.command(QStringLiteral("plant pump period 0 2.0"));
    QString text;
    PumpResults results;
    bool pulled = false;
    QVERIFY(m_bench.run(cali, text, results, 120000, [&] {
        if (!pulled && drivesOf(m_bench.plant()->paramWrites(), 0).contains(qMakePair(24, 2))) {
            m_bench.command(QStringLiteral("pull"));
            pulled = true;
        }
    }));
    QCOMPARE(text, QStringLiteral("中途拔卡"));
    QVERIFY(m_bench.bench->linkDelivered(&ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame));
    QCOMPARE(valuesNow(false), inUse);
    QCOMPARE(valuesNow(true), saved);

    // Every channel on its target at the start values; the read-back of the
    // save (the run's second block) is lost.
    m_bench.command(QStringLiteral("plant pump period 0 follow"));
    const double targets[4] = {3.3, 3.3, 4.4, 5.4};
    for (int ch = 0; ch < 4; ++ch)
        m_bench.command(QStringLiteral("plant pump base %1 %2").arg(ch).arg(targets[ch]));
    m_bench.command(QStringLiteral("insert"));
    QVERIFY(QTest::qWaitFor([] { return TestVarSingleton::getInstance()->cardStatus != 0; }, 10000));
    m_bench.plant()->clearRecords();
    PumpBench::removeRunFiles();
    m_bench.command(QStringLiteral("plant drop block 1 2"));
    QVERIFY(m_bench.run(cali, text, results));
    // The lost block may still come: what the board keeps is not confirmed.
    QCOMPARE(text, QStringLiteral("超时\n板卡保存的参数未知"));
    QVERIFY(m_bench.bench->linkDelivered(&ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame));
    QCOMPARE(valuesNow(true), saved);
    QCOMPARE(valuesNow(false), inUse);
    QVERIFY(PumpBench::oneRunFile(QStringLiteral("PUMP_PERIOD_CALI_Fail_")));
}

void TestPumpCali::unconfirmedStoreFails_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("failure");
    // What the board keeps after the run: the saved values before it plus this.
    QTest::addColumn<int>("keptAbove");
    const QString timeout = QStringLiteral("超时");
    // The start's read of the drive values is the first block asked for,
    // the save's read-back the second.
    QTest::newRow("saved write answered, not kept") << "plant refuse save on" << timeout << 0;
    // A block the board owes may still come: no later block confirms the
    // old values saved again.
    QTest::newRow("block read back lost") << "plant drop block 1 2" << timeout + QStringLiteral("\n板卡保存的参数未知") << 0;
    QTest::newRow("block read back late") << "plant hold block 1 2" << timeout + QStringLiteral("\n板卡保存的参数未知") << 0;
    QTest::newRow("block read back changed") << "plant alter save 1" << timeout << 0;
    QTest::newRow("old values not confirmed either")
        << "plant drop block 2 2" << timeout + QStringLiteral("\n板卡保存的参数未知") << 0;
    // Both saved writes kept one above: the search's drive values in use go
    // back to those of the start all the same.
    QTest::newRow("both saved writes changed")
        << "plant alter save 2" << timeout + QStringLiteral("\n板卡保存的参数未知") << 1;
}

void TestPumpCali::unconfirmedStoreFails()
{
    // Every channel on its target at the start values. Whatever became of
    // the saved write, the periods and drive values the board had are saved
    // again: saved and in use as before the run.
    QFETCH(QString, line);
    QFETCH(QString, failure);
    QFETCH(int, keptAbove);
    const double targets[4] = {3.3, 3.3, 4.4, 5.4};
    for (int ch = 0; ch < 4; ++ch)
        m_bench.command(QStringLiteral("plant pump base %1 %2").arg(ch).arg(targets[ch]));
    const QList<int> ids{21, 22, 23, 24, 26, 27, 28, 29, 66, 67, 68, 69};
    QList<qint32> saved, inUse;
    for (int id : ids) {
        saved << m_bench.plant()->savedParam(id);
        inUse << m_bench.plant()->param(id);
    }
    m_bench.command(line);
    QString text;
    PumpResults results{{{1, 2}, 3.0f}};
    QVERIFY(m_bench.run(cali, text, results));
    QCOMPARE(text, failure);
    QCOMPARE(results, (PumpResults{{{1, 2}, 3.0f}}));
    m_bench.command(QStringLiteral("plant release"));
    QVERIFY(m_bench.bench->linkDelivered(&ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame));
    QList<QPair<bool, QList<QPair<int, qint32> > > > savedWrites;
    for (const auto& w : m_bench.plant()->paramWrites())
        if (w.first)
            savedWrites << w;
    QCOMPARE(savedWrites.size(), 2);
    QList<QPair<int, qint32> > old;
    for (int ch = 0; ch < 4; ++ch)
        for (int id : {21 + ch, 26 + ch, 66 + ch})
            old << qMakePair(id, saved.at(ids.indexOf(id)));
    QCOMPARE(savedWrites.at(1).second, old);
    QList<qint32> savedAfter, inUseAfter;
    for (int id : ids) {
        savedAfter << m_bench.plant()->savedParam(id);
        inUseAfter << m_bench.plant()->param(id);
    }
    QList<qint32> keptExpected, inUseExpected;
    for (int i = 0; i < ids.size(); ++i) {
        keptExpected << saved.at(i) + keptAbove;
        // The periods are not searched: in use they are what was saved last.
        inUseExpected << (ids.at(i) <= 24 ? saved.at(i) + keptAbove : inUse.at(i));
    }
    QCOMPARE(savedAfter, keptExpected);
    QCOMPARE(inUseAfter, inUseExpected);
    QVERIFY(PumpBench::oneRunFile(QStringLiteral("PUMP_PERIOD_CALI_Fail_")));
}

void TestPumpCali::storedDriveConfirmed_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("save refused") << true;
    QTest::newRow("save taken") << false;
}

void TestPumpCali::storedDriveConfirmed()
{
    // Every channel on its target at T 20, V 4. A first run stores the
    // periods the pumps give; then the board is made to hold T 30, V 8. The
    // second run finds the same periods and leaves T 20, V 4 in use: only
    // the drive values put back show whether its save was taken.
    const double targets[4] = {3.3, 3.3, 4.4, 5.4};
    for (int ch = 0; ch < 4; ++ch)
        m_bench.command(QStringLiteral("plant pump base %1 %2").arg(ch).arg(targets[ch]));
    QString text;
    PumpResults first;
    QVERIFY(m_bench.run(cali, text, first));
    QCOMPARE(text, QString());
    QList<QPair<int, qint32> > drive;
    for (int ch = 0; ch < 4; ++ch)
        drive << qMakePair(26 + ch, qint32(30)) << qMakePair(66 + ch, qint32(8));
    m_bench.plant()->setParams(true, drive);
    m_bench.plant()->clearRecords();
    PumpBench::removeRunFiles();

    QFETCH(bool, refused);
    if (refused)
        m_bench.command(QStringLiteral("plant refuse save on"));
    PumpResults results;
    QVERIFY(m_bench.run(cali, text, results));
    QCOMPARE(text, refused ? QStringLiteral("超时") : QString());
    // The save is the last write; refused, the values of the start go back
    // in use after it.
    QCOMPARE(m_bench.plant()->paramWrites().last().first, !refused);
    for (int ch = 0; ch < 4; ++ch) {
        QCOMPARE(m_bench.plant()->savedParam(26 + ch), refused ? 30 : 20);
        QCOMPARE(m_bench.plant()->savedParam(66 + ch), refused ? 8 : 4);
    }
    QVERIFY(PumpBench::oneRunFile(refused ? QStringLiteral("PUMP_PERIOD_CALI_Fail_")
                                          : QStringLiteral("PUMP_PERIOD_CALI_Pass_")));
}

void TestPumpCali::driveInUseUnreadWritesNothing()
{
    // Without the drive values in use nothing could be put back: the run
    // ends before it drives anything.
    m_bench.command(QStringLiteral("plant drop block 1"));
    QString text;
    PumpResults results{{{1, 2}, 3.0f}};
    QVERIFY(m_bench.run(cali, text, results));
    QCOMPARE(text, QStringLiteral("超时"));
    QCOMPARE(results, (PumpResults{{{1, 2}, 3.0f}}));
    QVERIFY(m_bench.plant()->paramWrites().isEmpty());
    QVERIFY(PumpBench::oneRunFile(QStringLiteral("PUMP_PERIOD_CALI_Fail_")));
}

void TestPumpCali::boardRestarts_data()
{
    logintest::addRows();
}

logintest::Calibration TestPumpCali::calibration()
{
    // The board keeps T 22, V 4 on every channel and the periods its pumps
    // give there when their bases lie 0.3 s under the targets. The run that
    // saves finds every channel on its target at the start's T 20, V 4; the
    // run to the values kept starts 0.3 s short (outside the 5 % band), steps
    // T up once and ends there. The run that fails starts without a card: it
    // sets T 20, V 4 (four writes in use) and ends at once; with its put-back
    // (the fifth) lost they stay in use. The board restarts at the search's
    // test start, or after the run's fifth write in use (the put-back before
    // the saved write).
    const auto run = [this](bool card, double baseBelowTarget) {
        for (int ch = 0; ch < 4; ++ch)
            m_bench.command(
                QStringLiteral("plant pump base %1 %2").arg(ch).arg(double(kTargets[ch]) - baseBelowTarget));
        m_bench.command(card ? QStringLiteral("insert") : QStringLiteral("pull"));
        const bool ready = QTest::qWaitFor(
            [card] { return (TestVarSingleton::getInstance()->cardStatus != 0) == card; }, 10000);
        // An outcome no step of the scenario takes: a fixture that failed
        // fails the case with its cause.
        CaliResult result{CaliOutcome::Passed, QStringLiteral("card not ready")};
        if (!ready)
            return result;
        QString text;
        PumpResults pumps;
        if (!m_bench.run([&result](IAlgorithmApi* api, PumpResults& r) {
                result = PumpCali::getInstance()->startPumpCali(api, r);
                return result.text;
            }, text, pumps))
            result = {CaliOutcome::Passed, QStringLiteral("run did not end")};
        return result;
    };
    constexpr double shortBy = 0.3;
    logintest::Calibration c;
    c.ids = {21, 22, 23, 24, 26, 27, 28, 29, 66, 67, 68, 69};
    c.setOld = [this] {
        // The plant's period at T 22, V 4 (0.1 s a unit of T above 20), in
        // ms on the 20-ms frame grid.
        QList<QPair<int, qint32> > kept;
        for (int ch = 0; ch < 4; ++ch) {
            const double period = double(kTargets[ch]) - shortBy + 0.1 * (22 - 20);
            kept << qMakePair(21 + ch, qint32(qRound(period * 50) * 20)) << qMakePair(26 + ch, qint32(22))
                 << qMakePair(66 + ch, qint32(4));
        }
        m_bench.plant()->setParams(true, kept);
        m_bench.plant()->clearRecords();
    };
    c.runToSave = [run] { return run(true, 0.0); };
    c.runFailing = [run] { return run(false, 0.0); };
    c.runToLeft = c.runToSave;
    c.runToOld = [run] { return run(true, shortBy); };
    c.runFile = QStringLiteral("PUMP_PERIOD_CALI_");
    c.dropPutBack = QStringLiteral("plant drop write 4 4");
    c.restartMeasuring = QStringLiteral("plant restart after test 1");
    c.restartBeforeSave = QStringLiteral("plant restart after write 5");
    return c;
}

void TestPumpCali::boardRestarts()
{
    QFETCH(int, row);
    logintest::boardRestarts(*m_bench.bench, &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame, calibration(), logintest::Row(row));
}

void TestPumpCali::saveConfirms_data()
{
    logintest::addSaveRows();
}

void TestPumpCali::saveConfirms()
{
    QFETCH(int, row);
    logintest::saveConfirms(*m_bench.bench, &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame, calibration(), logintest::SaveRow(row));
}

void TestPumpCali::silentBoardTimesOut_data()
{
    QTest::addColumn<bool>("calibration");
    QTest::newRow("calibration") << true;
    QTest::newRow("check") << false;
}

void TestPumpCali::silentBoardTimesOut()
{
    QFETCH(bool, calibration);
    m_bench.command(QStringLiteral("silent on"));
    QString text;
    PumpResults results{{{1, 2}, 3.0f}};
    QVERIFY(m_bench.run(calibration ? cali : check, text, results));
    m_bench.command(QStringLiteral("silent off"));
    // The link gives up on the frames the board left unanswered and may
    // power-cycle it, which brings it back: that is over before the next
    // row, whose wait would otherwise outlast it.
    QVERIFY(m_bench.bench->linkDelivered(&ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame));
    QCOMPARE(text, QStringLiteral("超时"));
    QCOMPARE(results, (PumpResults{{{1, 2}, 3.0f}}));
    bool anySaved = false;
    drivesOf(m_bench.plant()->paramWrites(), 0, &anySaved);
    QVERIFY(!anySaved);
    QVERIFY(PumpBench::oneRunFile(calibration ? QStringLiteral("PUMP_PERIOD_CALI_Fail_")
                                              : QStringLiteral("PUMP_PERIOD_CHK_Fail_")));
}

TQ_TEST_MAIN(TestPumpCali)
#include "tst_pumpcali.moc"
