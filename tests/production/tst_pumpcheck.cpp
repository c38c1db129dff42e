// The pump period check against the simulated board's pumps through the
// real main-board link: the channels are judged in order, the first failure
// ends the judgement; the average period must lie within 2.904-3.696 s
// (channels 0 and 1), 4.004-4.796 s (channel 2) and 4.752-6.048 s
// (channel 3); a channel with too few valleys fails cleanly; drive values
// the board does not send end the check as timed out, and that check only:
// the next starts the board afresh.

#include "loginrequest.h"
#include "pumpbench.h"

#include "Util/Production/pumpcheck.h"

using pumptest::PumpBench;
using pumptest::PumpResults;

namespace {

QString check(IAlgorithmApi* api, PumpResults& r) { return PumpCheck::getInstance()->startPumpCheck(api, r); }

} // namespace

class TestPumpCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_bench.start()); }
    void cleanupTestCase() { m_bench.stop(); }
    void init() { QCOMPARE(m_bench.prepare(), QString()); }

    void windows_data();
    void windows();
#ifndef PUMP_CHECK_LATE_CHANNELS
    void driveValuesUnread_data();
    void driveValuesUnread();
    void noBlockHoldsUpOneCheck_data();
    void noBlockHoldsUpOneCheck();
    void checkEndsWhenTheBoardRestarts();
#else
    void fewValleys_data();
    void fewValleys();
#endif

private:
    // Runs the check with fixed periods; the channels that passed.
    int runWith(const QList<double>& periods, QString& text, PumpResults& results);

    PumpBench m_bench;
};

int TestPumpCheck::runWith(const QList<double>& periods, QString& text, PumpResults& results)
{
    for (int ch = 0; ch < 4; ++ch)
        m_bench.command(QStringLiteral("plant pump period %1 %2").arg(ch).arg(periods.at(ch)));
    if (!m_bench.run(check, text, results))
        return -1;
    int passed = 0;
    const QList<ChannelParam>& records = PumpCheck::getInstance()->channels();
    for (int ch = 0; ch < records.size(); ++ch) {
        passed += records.at(ch).bIsChEnd ? 1 : 0;
    }
    return passed;
}

void TestPumpCheck::windows_data()
{
    QTest::addColumn<QList<double> >("periods");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("passed");
    const QString out = QStringLiteral("泵周期超出范围");
    // Built twice, so that each binary's runs take seconds: the windows of
    // channels 0 and 1 with every edge inside and channel 2's narrower one,
    // and those of channels 2 and 3.
#ifndef PUMP_CHECK_LATE_CHANNELS
    QTest::newRow("inside every edge, 1") << QList<double>{2.92, 3.68, 4.02, 4.76} << QString() << 4;
    QTest::newRow("inside every edge, 2") << QList<double>{3.68, 2.92, 4.78, 6.04} << QString() << 4;
    QTest::newRow("channel 0 below 2.904") << QList<double>{2.88, 3.3, 4.4, 5.4} << out << 0;
    QTest::newRow("channel 0 above 3.696") << QList<double>{3.72, 3.3, 4.4, 5.4} << out << 0;
    // 0.905 of the target: inside the window of channels 0 and 1, below
    // channel 2's narrower one.
    QTest::newRow("channel 2 below 4.004, a ratio 0 and 1 pass") << QList<double>{2.99, 2.99, 3.98, 5.4} << out << 2;
#else
    QTest::newRow("channel 2 below 4.004") << QList<double>{2.92, 3.68, 3.98, 5.4} << out << 2;
    QTest::newRow("channel 2 above 4.796") << QList<double>{3.68, 2.92, 4.82, 5.4} << out << 2;
    QTest::newRow("channel 3 below 4.752") << QList<double>{3.3, 3.3, 4.4, 4.74} << out << 3;
    QTest::newRow("channel 3 above 6.048") << QList<double>{3.3, 3.3, 4.4, 6.06} << out << 3;
#endif
}

void TestPumpCheck::windows()
{
    QFETCH(QList<double>, periods);
    QFETCH(QString, text);
    QFETCH(int, passed);
    QString got;
    PumpResults results{{{1, 2}, 3.0f}};
    QCOMPARE(runWith(periods, got, results), passed);
    QCOMPARE(got, text);
    if (text.isEmpty()) {
        QCOMPARE(results.size(), 5);
        for (int ch = 0; ch < 4; ++ch) {
            // T and V as the board keeps them; the period as the pumps run.
            QCOMPARE(results.at(ch + 1).first,
                     qMakePair(int(m_bench.plant()->param(26 + ch)), int(m_bench.plant()->param(66 + ch))));
            QVERIFY2(qAbs(results.at(ch + 1).second - periods.at(ch)) < 0.021,
                     qPrintable(QString::number(results.at(ch + 1).second)));
        }
    } else {
        QCOMPARE(results, (PumpResults{{{1, 2}, 3.0f}}));
    }
    QVERIFY(m_bench.plant()->paramWrites().isEmpty());
    QVERIFY(PumpBench::oneRunFile(text.isEmpty() ? QStringLiteral("PUMP_PERIOD_CHK_Pass_")
                                                 : QStringLiteral("PUMP_PERIOD_CHK_Fail_")));
}

#ifndef PUMP_CHECK_LATE_CHANNELS
void TestPumpCheck::driveValuesUnread_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("collected");
    // The start's read is the first block asked for, the judgement's the second.
    QTest::newRow("at the start") << "plant drop block 1" << false;
    QTest::newRow("for the judgement") << "plant drop block 1 1" << true;
}

void TestPumpCheck::driveValuesUnread()
{
    QFETCH(QString, line);
    QFETCH(bool, collected);
    QVERIFY(m_bench.bench->linkDelivered(&ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame));
    m_bench.command(line);
    QString got;
    PumpResults results{{{1, 2}, 3.0f}};
    QCOMPARE(runWith({3.3, 3.3, 4.4, 5.4}, got, results), 0);
    QCOMPARE(got, QStringLiteral("超时"));
    QCOMPARE(results, (PumpResults{{{1, 2}, 3.0f}}));
    // Without the values nothing is measured.
    QCOMPARE(m_bench.bench->framesOf(ELEC_TEST_START).isEmpty(), !collected);
    QVERIFY(m_bench.plant()->paramWrites().isEmpty());
    QVERIFY(PumpBench::oneRunFile(QStringLiteral("PUMP_PERIOD_CHK_Fail_")));
}

void TestPumpCheck::noBlockHoldsUpOneCheck_data()
{
    QTest::addColumn<QString>("drop");
    // As above: the start's read is the first block, the judgement's the second.
    QTest::newRow("at the start") << QStringLiteral("plant drop block 1");
    QTest::newRow("for the judgement") << QStringLiteral("plant drop block 1 1");
}

void TestPumpCheck::noBlockHoldsUpOneCheck()
{
    QFETCH(QString, drop);
    logintest::checkAfterNoBlock(*m_bench.bench, &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame, drop, [this] {
        QString text;
        PumpResults results;
        if (runWith({3.3, 3.3, 4.4, 5.4}, text, results) < 0)
            return QStringLiteral("the check did not end");
        return text;
    });
}

void TestPumpCheck::checkEndsWhenTheBoardRestarts()
{
    // The board restarts right after it started the check's pumps.
    logintest::checkAfterRestart(*m_bench.bench, &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame,
                                 QStringLiteral("plant restart after test 1"), [this] {
                                     QString text;
                                     PumpResults results;
                                     if (runWith({3.3, 3.3, 4.4, 5.4}, text, results) < 0)
                                         return QStringLiteral("the check did not end");
                                     return text;
                                 });
}
#else
void TestPumpCheck::fewValleys_data()
{
    QTest::addColumn<int>("valleys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("passed");
    // Five valleys leave no period to judge once the two shortest and the
    // two longest are dropped; six leave one.
    QTest::newRow("five") << 5 << QStringLiteral("通道2 泵振荡错误") << 1;
    QTest::newRow("six") << 6 << QString() << 4;
}

void TestPumpCheck::fewValleys()
{
    QFETCH(int, valleys);
    QFETCH(QString, text);
    QFETCH(int, passed);
    m_bench.command(QStringLiteral("plant pump valleys 1 %1").arg(valleys));
    QString got;
    PumpResults results;
    QCOMPARE(runWith({3.3, 3.3, 4.4, 5.4}, got, results), passed);
    QCOMPARE(got, text);
    QCOMPARE(PumpCheck::getInstance()->channels().at(1).valleyList.size(), valleys);
    QCOMPARE(results.size(), text.isEmpty() ? 4 : 0);
    QVERIFY(PumpBench::oneRunFile(text.isEmpty() ? QStringLiteral("PUMP_PERIOD_CHK_Pass_")
                                                 : QStringLiteral("PUMP_PERIOD_CHK_Fail_")));
}
#endif

TQ_TEST_MAIN(TestPumpCheck)
#include "tst_pumpcheck.moc"
