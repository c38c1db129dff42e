// The LED check against the simulated board's LEDs through the real
// main-board link: of each LED's ten values the lowest and highest are
// dropped and the other eight must lie within 200 of the target; pairs of
// (current, truncated mean) stop at the first failing LED while every LED
// is still judged; the board's parameters are only read. A read answered
// without its block fails that check only: the next starts the board afresh.

#include "ledbench.h"
#include "loginrequest.h"

#include "Util/Production/ledcheck.h"

using ledtest::LedBench;
using ledtest::Pairs;

namespace {

// Ten values of one LED, as its frames give them in turn.
QString cycle(int led, const QList<int>& values)
{
    QStringList words;
    for (int v : values)
        words << QString::number(v);
    return QStringLiteral("plant led cycle %1 %2").arg(led).arg(words.join(QLatin1Char(' ')));
}

QList<int> good(int low, int high)
{
    return {low, low, 2800, 2800, 2800, 2800, 2800, 2800, 2800, high};
}

} // namespace

class TestLedCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_bench.start(); }
    void cleanupTestCase() { m_bench.stop(); }
    void init() { m_bench.reset(); }

    void judgement_data();
    void judgement();
    void temperatureNotSettled();
    void cardPulledWhileHeating();
    void noBlockHoldsUpOneCheck_data();
    void noBlockHoldsUpOneCheck();
    void checkEndsWhenTheBoardRestarts();

private:
    QString check(int target, Pairs& results)
    {
        return m_bench.run([target, &results] { return LedCheck::getInstance()->startLedChk(target, results); });
    }

    LedBench m_bench;
};

void TestLedCheck::judgement_data()
{
    QTest::addColumn<QStringList>("plant");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Pairs>("pairs");
    QTest::addColumn<QStringList>("logged");

    // 0 and 65535 dropped, 2600 and 3000 kept: the mean of the other eight
    // is (22406 + i) / 8, truncated.
    QStringList inside;
    Pairs means;
    for (int i = 0; i < 10; ++i) {
        inside << cycle(i, {0, 65535, 2600, 3000, 2801, 2802, 2803, 2800, 2800, 2800 + i});
        means << qMakePair(20 + i, (22406 + i) / 8);
    }
    QTest::newRow("all inside") << inside << QString() << means << QStringList();

    // One low value is dropped, the second is not.
    const QStringList first{QStringLiteral("plant led fixed all 2800"), cycle(0, good(2599, 2800)),
                            cycle(5, {3001, 3001, 2800, 2800, 2800, 2800, 2800, 2800, 2800, 2800})};
    QTest::newRow("LED 0 fails") << first << QStringLiteral("LED值超出范围") << Pairs()
                                 << QStringList{QStringLiteral("Led0 out range:2599"), QStringLiteral("Led5 out range:3001")};

    const QStringList middle{QStringLiteral("plant led fixed all 2800"),
                             cycle(3, {3001, 3001, 2800, 2800, 2800, 2800, 2800, 2800, 2800, 2800}),
                             cycle(7, good(2599, 2800))};
    QTest::newRow("LEDs 3 and 7 fail") << middle << QStringLiteral("LED值超出范围")
                                       << Pairs{{20, 2800}, {21, 2800}, {22, 2800}}
                                       << QStringList{QStringLiteral("Led3 out range:3001"), QStringLiteral("Led7 out range:2599")};
}

void TestLedCheck::judgement()
{
    QFETCH(QStringList, plant);
    QFETCH(QString, text);
    QFETCH(Pairs, pairs);
    QFETCH(QStringList, logged);
    for (const QString& line : plant)
        m_bench.command(line);
    QList<int> before;
    for (const QString& l : logged)
        before << LedBench::logged(l);

    Pairs results;
    QCOMPARE(check(2800, results), text);
    QCOMPARE(results, pairs);
    for (int i = 0; i < logged.size(); ++i)
        QVERIFY2(LedBench::logged(logged[i]) > before[i], qPrintable(logged[i]));
    // Read only.
    QCOMPARE(LedBench::describe(m_bench.writes()), QString());
    const QString file = text.isEmpty() ? QStringLiteral("LED_CHK_Pass_") : QStringLiteral("LED_CHK_Fail_");
    QCOMPARE(LedBench::runFiles(file).size(), 1);
    QCOMPARE(LedBench::allRunFiles().size(), 1);
}

void TestLedCheck::temperatureNotSettled()
{
    m_bench.command(QStringLiteral("heatstep 100000"));
    m_bench.plant()->setHeaterTemperature(30.0);
    const int judged = LedBench::logged(QStringLiteral("checkAllLed"));
    Pairs results;
    QString text;
    auto done = std::make_shared<std::atomic<bool> >(false);
    QThreadPool::globalInstance()->start([&results, &text, done] {
        text = LedCheck::getInstance()->startLedChk(2800, results);
        *done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(!m_bench.bench().framesOf(0xCD0D).isEmpty(), 10000);
    m_bench.command(QStringLiteral("heatreport 2 30"));
    QTRY_VERIFY_WITH_TIMEOUT(done->load(), 60000);
    QCOMPARE(text, QStringLiteral("温度不稳定"));
    QCOMPARE(results, Pairs());
    QCOMPARE(LedBench::logged(QStringLiteral("checkAllLed")), judged);
    QCOMPARE(LedBench::runFiles(QStringLiteral("LED_CHK_Fail_")).size(), 1);
    QCOMPARE(LedBench::allRunFiles().size(), 1);
}

void TestLedCheck::cardPulledWhileHeating()
{
    // A heater still short of its target when the card is found missing.
    m_bench.command(QStringLiteral("heatstep 100000"));
    m_bench.setCard(false);
    Pairs results;
    QCOMPARE(check(2800, results), QStringLiteral("LED校准失败,中途拔卡"));
    QCOMPARE(results, Pairs());
    QCOMPARE(LedBench::allRunFiles(), QStringList());
}

void TestLedCheck::noBlockHoldsUpOneCheck_data()
{
    QTest::addColumn<QString>("drop");
    // The check reads the block once for each LED that passed.
    QTest::newRow("first LED's read") << QStringLiteral("plant drop block 1");
    QTest::newRow("fifth LED's read") << QStringLiteral("plant drop block 1 4");
}

void TestLedCheck::noBlockHoldsUpOneCheck()
{
    QFETCH(QString, drop);
    logintest::checkAfterNoBlock(m_bench.bench(), ledtest::board(), drop, [this] {
        m_bench.setCard(true);
        m_bench.command(QStringLiteral("plant led fixed all 2800"));
        Pairs results;
        return check(2800, results);
    });
}

void TestLedCheck::checkEndsWhenTheBoardRestarts()
{
    // The board restarts after the check's third sample.
    logintest::checkAfterRestart(m_bench.bench(), ledtest::board(), QStringLiteral("plant restart after sample 3"),
                                 [this] {
                                     m_bench.setCard(true);
                                     m_bench.command(QStringLiteral("plant led fixed all 2800"));
                                     Pairs results;
                                     return check(2800, results);
                                 });
}

TQ_TEST_MAIN(TestLedCheck)
#include "tst_ledcheck.moc"
