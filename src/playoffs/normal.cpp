/*
 * Converts between a point on the standard normal curve and the chance of falling below it, in
 * both directions.
 */
#include "normal.h"

#include <cmath>
#include <numbers>

namespace quorvane {

double normalChance(double x)
{
    // With erfc a far negative x keeps its precision, where 1 minus a number close to 1 would lose
    // it; x = 0 gives 0.5.
    return 0.5 * std::erfc(-x / std::numbers::sqrt2);
}

double normalQuantile(double p)
{
    // Acklam's rational approximations: one for the middle, one for each tail.
    constexpr double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,  -2.759285104469687e+02,
                            1.383577518672690e+02,  -3.066479806614716e+01, 2.506628277459239e+00};
    constexpr double b[] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
                            6.680131188771972e+01, -1.328068155288572e+01};
    constexpr double c[] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                            -2.549732539343734e+00, 4.374664141464968e+00,  2.938163982698783e+00};
    constexpr double d[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                            3.754408661907416e+00};
    constexpr double tail = 0.02425;

    // Needs q above 0: at 0 the logarithm is infinite and the quotient is not a number.
    const auto lowerTail = [&](double q) {
        const double r = std::sqrt(-2 * std::log(q));
        return (((((c[0] * r + c[1]) * r + c[2]) * r + c[3]) * r + c[4]) * r + c[5]) /
               ((((d[0] * r + d[1]) * r + d[2]) * r + d[3]) * r + 1);
    };
    if (p < tail)
        return lowerTail(p);
    // The curve is symmetric, so the upper tail mirrors the lower: 0.99 becomes -lowerTail(0.01),
    // about 2.33.
    if (p > 1 - tail)
        return -lowerTail(1 - p);
    const double q = p - 0.5;
    const double r = q * q;
    // The factor q gives the result its sign and makes p = 0.5 exactly 0; p = 0.975 still falls
    // here and gives about 1.96.
    return (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
           (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
}

} // namespace quorvane
