#pragma once

namespace quorvane {

// The standard normal distribution: the chance of a value below x, and its inverse, the value
// below which the chance is p (0 < p < 1; relative error under 1.2e-9).
double normalChance(double x);
double normalQuantile(double p);

} // namespace quorvane
