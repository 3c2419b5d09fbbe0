/*
 * Computes the standard normal distribution in both directions. normalChance rests on the
 * complementary error function, while normalQuantile chooses a ratio of polynomials by where p
 * lies and gets the upper tail by mirroring the lower.
 */
#include "normal.h"

#include <array>
#include <cmath>
#include <numbers>

namespace quorvane {

namespace {
// Acklam's rational approximations of the quantile: one for the middle, one for each tail.
constexpr std::array<double, 6> middleAbove{-3.969683028665376e+01, 2.209460984245205e+02,
                                            -2.759285104469687e+02, 1.383577518672690e+02,
                                            -3.066479806614716e+01, 2.506628277459239e+00};
// The lower polynomials leave out their constant term, which is 1; the formulas add it with "* r +
// 1".
constexpr std::array<double, 5> middleBelow{-5.447609879822406e+01, 1.615858368580409e+02,
                                            -1.556989798598866e+02, 6.680131188771972e+01,
                                            -1.328068155288572e+01};
constexpr std::array<double, 6> tailAbove{-7.784894002430293e-03, -3.223964580411365e-01,
                                          -2.400758277161838e+00, -2.549732539343734e+00,
                                          4.374664141464968e+00,  2.938163982698783e+00};
constexpr std::array<double, 4> tailBelow{7.784695709041462e-03, 3.224671290700398e-01,
                                          2.445134137142996e+00, 3.754408661907416e+00};
constexpr double tail = 0.02425; // below it, and above 1 less it, the tails' approximation

// The polynomial with these coefficients, the highest power first, at x.
template <std::size_t size>
double polynomial(const std::array<double, size>& coefficients, double x)
{
    // Horner's scheme: coefficients 2, 3, 4 at x = 10 give 2, then 23, then 234.
    double value = 0;
    for (const double coefficient : coefficients)
        value = value * x + coefficient;
    return value;
}

double lowerTail(double p)
{
    const double r = std::sqrt(-2 * std::log(p));
    return polynomial(tailAbove, r) / (polynomial(tailBelow, r) * r + 1);
}
} // namespace

double normalChance(double x)
{
    // With erfc small chances survive: at x = -10 this gives about 7.6e-24, where 1 + erf would
    // cancel to 0.
    return 0.5 * std::erfc(-x / std::numbers::sqrt2);
}

double normalQuantile(double p)
{
    if (p < tail)
        return lowerTail(p);
    // For p = 0.99 this takes the lower tail at 0.01, about -2.326, and turns its sign.
    if (p > 1 - tail)
        return -lowerTail(1 - p);
    const double q = p - 0.5;
    const double r = q * q;
    return polynomial(middleAbove, r) * q / (polynomial(middleBelow, r) * r + 1);
}

} // namespace quorvane
