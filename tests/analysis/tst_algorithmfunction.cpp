// Mean, coefficient of variation and the least-squares fits.

#include "TestSupport.h"

#include "Analyse/Sample/algorithmfunction.h"

#include <cmath>

// Checks the mean, the coefficient of variation and the two least-squares fits of
// AlgorithmFunction against values worked out by hand. The fits hand back their coefficients and
// r2 through reference arguments and return a bool, so both the numbers and the verdict are
// tested. Slots ending in _data fill the table for the slot of the same name, which runs once per
// row and shares no state with the others.
class TestAlgorithmFunction : public QObject
{
    Q_OBJECT

private slots:
    void meanAndCv_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<double>("mean");
        QTest::addColumn<double>("cv");
        QTest::newRow("flat") << QList<double>{10, 10, 10} << 10.0 << 0.0;
        // Dividing by n gives sqrt(2/3)/10, about 0.0816; dividing by n - 1 would give 0.1.
        QTest::newRow("spread, population std") << QList<double>{9, 10, 11} << 10.0 << std::sqrt(2.0 / 3.0) / 10.0;
        QTest::newRow("one value") << QList<double>{4.5} << 4.5 << 0.0;
    }
    void meanAndCv()
    {
        QFETCH(QList<double>, values);
        QFETCH(double, mean);
        QFETCH(double, cv);
        QCOMPARE(AlgorithmFunction::getAvg(values), mean);
        // No row expects -1, so an output that getCV left unwritten would fail.
        double m = -1;
        double c = -1;
        AlgorithmFunction::getCV(values, m, c);
        QCOMPARE(m, mean);
        // An absolute tolerance, because QCOMPARE's relative one is of little use where 0 is
        // expected.
        QVERIFY(std::fabs(c - cv) < 1e-12);
    }

    void emptyListIsNotANumber()
    {
        QVERIFY(std::isnan(AlgorithmFunction::getAvg({})));
    }

    void linearFit()
    {
        double k = 0, b = 0, r2 = 0;
        QVERIFY(AlgorithmFunction::LinearFitting({0, 1, 2}, {1, 3, 5}, k, b, r2));
        QVERIFY(std::fabs(k - 2) < 1e-9);
        QVERIFY(std::fabs(b - 1) < 1e-9);
        QVERIFY(std::fabs(r2 - 1) < 1e-9);

        // Scattered points: r2 = 1 - SSres/SStot, checked by hand.
        QVERIFY(AlgorithmFunction::LinearFitting({0, 1, 2, 3}, {0, 2, 1, 3}, k, b, r2));
        // Both means are 1.5, Sxy = 4 and Sxx = 5, so k = 0.8 and b = 1.5 - 0.8 * 1.5 = 0.3; SSres
        // = 1.8 and SStot = 5 give r2 = 0.64.
        QVERIFY(std::fabs(k - 0.8) < 1e-9);
        QVERIFY(std::fabs(b - 0.3) < 1e-9);
        QVERIFY(std::fabs(r2 - 0.64) < 1e-9);
    }

    void quadraticFit()
    {
        double a = 0, b = 0, c = 0, r2 = 0;
        // The points lie on x * x + 1.
        QVERIFY(AlgorithmFunction::QuadraticFitting({0, 1, 2, 3}, {1, 2, 5, 10}, a, b, c, r2));
        QVERIFY(std::fabs(a - 1) < 1e-9);
        QVERIFY(std::fabs(b) < 1e-9);
        QVERIFY(std::fabs(c - 1) < 1e-9);
        QVERIFY(std::fabs(r2 - 1) < 1e-9);

        // Large indexes as the detection passes them (no centring): an exact
        // parabola is still reproduced.
        QList<double> xs;
        QList<double> ys;
        const auto f = [](double x) { return 1e-6 * (x - 1000) * (x - 1000) + 0.001 * (x - 1000) + 0.1; };
        for (double x : {1000.0, 1050.0, 1100.0, 1150.0, 1200.0}) {
            xs << x;
            ys << f(x);
        }
        QVERIFY(AlgorithmFunction::QuadraticFitting(xs, ys, a, b, c, r2));
        // Compares the fitted value, not each coefficient, at an x between the samples; f(1125) =
        // 0.240625.
        QVERIFY(std::fabs(a * 1125 * 1125 + b * 1125 + c - f(1125)) < 1e-4);
        QVERIFY(std::fabs(r2 - 1) < 1e-4);
    }

    void refusedFitsWriteNothing_data()
    {
        QTest::addColumn<QList<double>>("x");
        QTest::addColumn<QList<double>>("y");
        QTest::addColumn<bool>("linearOk");
        QTest::addColumn<bool>("quadraticOk");
        QTest::newRow("one point") << QList<double>{1} << QList<double>{1} << false << false;
        // Two points fix a line but not a parabola.
        QTest::newRow("two points") << QList<double>{1, 2} << QList<double>{1, 2} << true << false;
        QTest::newRow("lengths differ") << QList<double>{1, 2, 3} << QList<double>{1, 2} << false << false;
    }
    void refusedFitsWriteNothing()
    {
        QFETCH(QList<double>, x);
        QFETCH(QList<double>, y);
        QFETCH(bool, linearOk);
        QFETCH(bool, quadraticOk);
        double k = 7, b = 7, r2 = 7;
        QCOMPARE(AlgorithmFunction::LinearFitting(x, y, k, b, r2), linearOk);
        if (!linearOk)
            QVERIFY(k == 7 && b == 7 && r2 == 7);
        double qa = 7, qb = 7, qc = 7, qr = 7;
        QCOMPARE(AlgorithmFunction::QuadraticFitting(x, y, qa, qb, qc, qr), quadraticOk);
        // Unconditional because every row expects the quadratic fit to be refused; a row with
        // quadraticOk true would need a condition like the linear one.
        QVERIFY(qa == 7 && qb == 7 && qc == 7 && qr == 7);
    }
};

TQ_TEST_MAIN(TestAlgorithmFunction)
#include "tst_algorithmfunction.moc"
