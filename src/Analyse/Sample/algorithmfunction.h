#pragma once

#include <QList>

// The numerical routines the coagulation algorithm shares: mean, coefficient
// of variation and least-squares line and parabola fits. No instance is made.
class AlgorithmFunction
{
public:
    // Arithmetic mean, summed in list order (NaN for an empty list).
    static double getAvg(const QList<double>& values);
    // Mean and population coefficient of variation (std / mean, a fraction).
    static void getCV(const QList<double>& values, double& mean, double& cv);
    // y = slope * x + intercept; needs two or more points and lists of the
    // same length, else false and nothing written.
    static bool LinearFitting(QList<double> x, QList<double> y, double& slope, double& intercept, double& r2);
    // y = a x^2 + b x + c; needs three or more points, else false.
    static bool QuadraticFitting(QList<double> x, QList<double> y, double& a, double& b, double& c, double& r2);

private:
    AlgorithmFunction() = delete;
};
