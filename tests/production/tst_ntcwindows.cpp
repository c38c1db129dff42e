// The NTC measurements' windows on both sides of each bound, against the
// simulated board through the real main-board link and the simulated
// thermometer fixture: the calibration's sliding window of 10 pairs (spread
// at most 0.41, board mean 36.5..39.5, difference within 1.5), the check's
// 11 pairs (fixture mean 36.5..38.5, difference within 0.5), and the
// fixture's readings bounded before they count.

#include "ntcbench.h"

using namespace ntctest;

class TestNtcWindows : public NtcTestBase
{
    Q_OBJECT

private slots:
    void initTestCase() { startBench(); }
    void cleanupTestCase() { stopBench(); }
    void init() { resetBench(); }

    void fixtureTemperatureBounded_data();
    void fixtureTemperatureBounded();
    void calibrationWindow_data();
    void calibrationWindow();
    void checkWindow_data();
    void checkWindow();
};

void TestNtcWindows::fixtureTemperatureBounded_data()
{
    QTest::addColumn<double>("offset");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<double>("degC");
    // The heater stands at 37.5 degC.
    QTest::newRow("0.0") << -37.5 << true << 0.0;
    QTest::newRow("100.0") << 62.5 << true << 100.0;
    QTest::newRow("100.1") << 62.6 << false << 0.0;
    QTest::newRow("6553.5") << 7000.0 << false << 0.0;
}

void TestNtcWindows::fixtureTemperatureBounded()
{
    QFETCH(double, offset);
    QFETCH(bool, taken);
    QFETCH(double, degC);
    m_bench->command(QStringLiteral("plant fixture offset %1").arg(offset));
    float t = -1.0f;
    const bool got = inPool([&t] {
        bool ok = ntc()->initTempTool().isEmpty() && ntc()->getToolTemp(t);
        ntc()->seriaPortUnInit();
        return ok;
    });
    QCOMPARE(got, taken);
    if (taken)
        QCOMPARE(double(t), degC);
    // A refused reading is asked for once more.
    QCOMPARE(fixtureRequests(0xCD85), taken ? 1 : 2);
}

void TestNtcWindows::calibrationWindow_data()
{
    // The heater at 37.5 degC: the board reads 37.5 + its errors, the
    // fixture 37.5 + its offsets. A refused first window is followed by
    // readings far enough off that only a window of them all is taken:
    // their difference tells which window was accepted.
    QTest::addColumn<QString>("errors");
    QTest::addColumn<double>("bias");
    QTest::addColumn<QString>("offsets");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("dif");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("board mean 39.5, difference -1.5 taken") << QString() << 2.0 << QString() << 3.5 << -1.5 << 0.002;
    QTest::newRow("board mean 39.51 refused") << repeated(2.01, 10) << 1.0 << QString() << 1.0 << 0.0 << 0.002;
    QTest::newRow("board mean 36.5 taken") << QString() << -1.0 << QString() << -1.0 << 0.0 << 0.002;
    QTest::newRow("board mean 36.49 refused") << repeated(-1.01, 10) << 0.0 << QString() << -1.0 << 1.0 << 0.002;
    QTest::newRow("difference 1.5 taken") << QString() << 1.5 << QString() << 0.0 << 1.5 << 0.002;
    QTest::newRow("difference 1.51 refused") << repeated(1.51, 10) << 0.5 << QString() << 0.0 << 0.5 << 0.002;
    QTest::newRow("difference -1.5 taken") << QString() << 0.0 << QString() << 1.5 << -1.5 << 0.002;
    QTest::newRow("difference -1.51 refused") << repeated(-0.01, 10) << 1.0 << QString() << 1.5 << -0.5 << 0.002;
    // Alternating readings all through: only a window of both is there to take.
    QTest::newRow("board spread 0.41 taken") << alternating(0.0, 0.41, 1200) << 0.0 << QString() << 0.0 << 0.205 << 0.05;
    QTest::newRow("board spread 0.42 refused") << alternating(0.0, 0.42, 10) << 1.0 << QString() << 0.0 << 1.0 << 0.002;
    QTest::newRow("fixture spread 0.4 taken") << QString() << 0.2 << alternating(0.0, 0.4, 1200) << 0.0 << 0.0 << 0.05;
    QTest::newRow("fixture spread 0.5 refused")
        << repeated(0.0, 10) << 1.0 << alternating(0.0, 0.5, 10) << 0.0 << 1.0 << 0.002;
    // Stable from cycle 16 on: taken in cycle 25 with the means of 16 to 25.
    QTest::newRow("stable after 15 readings") << alternating(-0.5, 1.0, 15) << 0.3 << QString() << 0.0 << 0.3 << 0.002;
}

void TestNtcWindows::calibrationWindow()
{
    QFETCH(QString, errors);
    QFETCH(double, bias);
    QFETCH(QString, offsets);
    QFETCH(double, offset);
    QFETCH(double, dif);
    QFETCH(double, tolerance);
    setReadings(bias, offset, errors, offsets);
    float got = -99.0f;
    QString failure;
    const bool ok = inPool([&] {
        bool taken = ntc()->initTempTool().isEmpty() && ntc()->getTempDif(got, &failure);
        ntc()->seriaPortUnInit();
        return taken;
    });
    QVERIFY2(ok, qPrintable(failure));
    QVERIFY2(qAbs(double(got) - dif) <= tolerance, qPrintable(QString::number(double(got))));
    QCOMPARE(runFiles(QStringLiteral("NTC_CALI_Pass_*.csv")).size(), 1);
}

void TestNtcWindows::checkWindow_data()
{
    QTest::addColumn<QString>("errors");
    QTest::addColumn<double>("bias");
    QTest::addColumn<QString>("offsets");
    QTest::addColumn<double>("offset");
    QTest::addColumn<QString>("result");
    QTest::newRow("sound") << QString() << 0.2 << QString() << 0.0 << QString();
    QTest::newRow("fixture mean 36.5") << QString() << -1.0 << QString() << -1.0 << QString();
    QTest::newRow("fixture mean 36.4") << QString() << -1.1 << QString() << -1.1 << deviationText();
    QTest::newRow("fixture mean 38.5") << QString() << 1.0 << QString() << 1.0 << QString();
    QTest::newRow("fixture mean 38.6") << QString() << 1.1 << QString() << 1.1 << deviationText();
    QTest::newRow("difference 0.5") << QString() << 0.5 << QString() << 0.0 << QString();
    QTest::newRow("difference 0.51") << QString() << 0.51 << QString() << 0.0 << deviationText();
    QTest::newRow("difference -0.5") << QString() << -0.5 << QString() << 0.0 << QString();
    QTest::newRow("difference -0.51") << QString() << -0.51 << QString() << 0.0 << deviationText();
    QTest::newRow("board spread 0.41") << alternating(0.0, 0.41, 11) << 0.0 << QString() << 0.0 << QString();
    QTest::newRow("board spread 0.42") << alternating(0.0, 0.42, 11) << 0.0 << QString() << 0.0 << unstableText();
    QTest::newRow("fixture spread 0.4") << QString() << 0.2 << alternating(0.0, 0.4, 11) << 0.0 << QString();
    // Stable later readings do not help: the first 11 pairs are judged.
    QTest::newRow("fixture spread 0.5") << QString() << 0.2 << alternating(0.0, 0.5, 11) << 0.0 << unstableText();
}

void TestNtcWindows::checkWindow()
{
    QFETCH(QString, errors);
    QFETCH(double, bias);
    QFETCH(QString, offsets);
    QFETCH(double, offset);
    QFETCH(QString, result);
    setReadings(bias, offset, errors, offsets);
    float value = -99.0f;
    const QString got = inPool([&value] {
        QString err = ntc()->initTempTool();
        if (err.isEmpty())
            err = ntc()->checkTempDif(value);
        ntc()->seriaPortUnInit();
        return err;
    });
    QCOMPARE(got, result);
    QCOMPARE(fixtureRequests(0xCD85), 11);
    if (result.isEmpty()) {
        // The board's mean heater temperature.
        QVERIFY2(qAbs(double(value) - (37.5 + bias)) <= 0.21, qPrintable(QString::number(double(value))));
        QCOMPARE(runFiles(QStringLiteral("NTC_CHK_Pass_*.csv")).size(), 1);
    } else {
        QCOMPARE(value, -99.0f);
        QCOMPARE(runFiles(QStringLiteral("NTC_CHK_Fail_*.csv")).size(), 1);
    }
}
TQ_TEST_MAIN(TestNtcWindows)
#include "tst_ntcwindows.moc"
