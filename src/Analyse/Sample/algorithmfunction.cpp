/*
 * Reduces lists of numbers to a mean, a relative spread, and line or parabola coefficients. Both
 * fits share one helper that solves for the coefficients, constant term first, and hands back the
 * fitted values, from which each fit works out its own r2.
 */
#include "Analyse/Sample/algorithmfunction.h"

#include <Eigen/Dense>

#include <cmath>

namespace {

// Least squares through the normal equations: beta = (X^T X)^-1 X^T y, with
// rows [1, x, x^2, ...] up to the given degree.
Eigen::VectorXd normalFit(const QList<double>& x, const QList<double>& y, int degree, Eigen::VectorXd& fitted)
{
    const int n = x.size();
    Eigen::MatrixXd X(n, degree + 1);
    Eigen::VectorXd Y(n);
    for (int i = 0; i < n; ++i) {
        // p runs through the powers of x: for x = 3 and degree 2 the row is 1, 3, 9.
        double p = 1.0;
        for (int d = 0; d <= degree; ++d) {
            X(i, d) = p;
            p *= x.at(i);
        }
        Y(i) = y.at(i);
    }
    const Eigen::MatrixXd Xt = X.transpose();
    // The inverse exists only when x holds at least degree + 1 distinct values.
    const Eigen::VectorXd beta = (Xt * X).inverse() * Xt * Y;
    fitted = X * beta;
    return beta;
}

} // namespace

double AlgorithmFunction::getAvg(const QList<double>& values)
{
    double sum = 0.0;
    for (double v : values)
        sum += v;
    return sum / values.size();
}

void AlgorithmFunction::getCV(const QList<double>& values, double& mean, double& cv)
{
    const double m = getAvg(values);
    double sq = 0.0;
    for (double v : values)
        sq += (v - m) * (v - m);
    const double s = std::sqrt(sq / values.size());
    mean = m;
    cv = s / m;
}

bool AlgorithmFunction::LinearFitting(QList<double> x, QList<double> y, double& slope, double& intercept,
                                      double& r2)
{
    if (x.size() < 2 || x.size() != y.size())
        return false;
    Eigen::VectorXd fitted;
    const Eigen::VectorXd beta = normalFit(x, y, 1, fitted);
    const double yMean = getAvg(y);
    double ssRes = 0.0;
    double ssTot = 0.0;
    for (int i = 0; i < y.size(); ++i) {
        ssRes += (y.at(i) - fitted(i)) * (y.at(i) - fitted(i));
        ssTot += (y.at(i) - yMean) * (y.at(i) - yMean);
    }
    slope = beta(1);
    intercept = beta(0);
    // For y = 1, 2, 4 at x = 0, 1, 2 this is 1 - 0.167 / 4.667 = 0.964. Equal y values make ssTot
    // 0, and r2 is then not finite.
    r2 = 1.0 - ssRes / ssTot;
    return true;
}

bool AlgorithmFunction::QuadraticFitting(QList<double> x, QList<double> y, double& a, double& b, double& c,
                                         double& r2)
{
    if (x.size() < 3 || x.size() != y.size())
        return false;
    Eigen::VectorXd fitted;
    const Eigen::VectorXd beta = normalFit(x, y, 2, fitted);
    const double yMean = getAvg(y);
    double ssReg = 0.0;
    double ssTot = 0.0;
    for (int i = 0; i < y.size(); ++i) {
        // Explained over total variation, which for a least-squares fit with a constant term
        // equals 1 - ssRes / ssTot.
        ssReg += (fitted(i) - yMean) * (fitted(i) - yMean);
        ssTot += (y.at(i) - yMean) * (y.at(i) - yMean);
    }
    a = beta(2);
    b = beta(1);
    c = beta(0);
    r2 = ssReg / ssTot;
    return true;
}
