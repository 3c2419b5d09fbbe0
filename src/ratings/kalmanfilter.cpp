/*
 * Keeps a joint estimate of several unknowns and corrects it with one weighted sum at a time.
 * observe works out how each unknown varies with the sum, then moves the means and shrinks the
 * covariance by the same gains, while addNoise widens a single variance. Code that reads the
 * covariance must stay in the upper triangle, because the lower one is not updated.
 */
#include "kalmanfilter.h"

#include <algorithm>
#include <cstddef>

namespace quorvane {

KalmanFilter::KalmanFilter(std::vector<double> means, const std::vector<double>& variances)
    : m_means(std::move(means)), m_covariance(m_means.size() * m_means.size(), 0.0),
      m_shared(m_means.size(), 0.0)
{
    for (int index = 0; index < size(); ++index)
        m_covariance[index * size() + index] = variances[index];
}

double KalmanFilter::expected(std::span<const Term> terms) const
{
    double sum = 0;
    for (const Term& term : terms)
        sum += term.weight * m_means[term.index];
    return sum;
}

void KalmanFilter::observe(std::span<const Term> terms, double value, double noiseVariance)
{
    const std::ptrdiff_t n = size();
    double* covariance = m_covariance.data();
    // The covariance of each unknown with the observed sum, read from the upper triangle: the
    // rows above a term's unknown down its column, the rest along its row.
    double* shared = m_shared.data();
    std::fill(shared, shared + n, 0.0);
    for (const Term& term : terms) {
        for (std::ptrdiff_t row = 0; row < term.index; ++row)
            shared[row] += covariance[row * n + term.index] * term.weight;
        const double* along = covariance + term.index * n;
        for (std::ptrdiff_t row = term.index; row < n; ++row)
            shared[row] += along[row] * term.weight;
    }
    // The variance of the observed sum, noise included; it is divided by below, so it must not be
    // zero.
    double spread = noiseVariance;
    for (const Term& term : terms)
        spread += term.weight * shared[term.index];

    // Taken before the loop, which changes the means it depends on.
    const double surprise = value - expected(terms);
    for (std::ptrdiff_t row = 0; row < n; ++row) {
        // For one unknown of mean 0 and variance 4, seen as 10 with noise variance 4, the gain is
        // 4 / 8 = 0.5: the mean becomes 5 and the variance 2.
        const double gain = shared[row] / spread;
        m_means[row] += gain * surprise;
        double* upper = covariance + row * n;
        for (std::ptrdiff_t column = row; column < n; ++column)
            upper[column] -= gain * shared[column];
    }
}

void KalmanFilter::addNoise(int index, double variance)
{
    m_covariance[index * size() + index] += variance;
}

} // namespace quorvane
