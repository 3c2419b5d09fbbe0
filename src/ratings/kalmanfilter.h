#pragma once

#include <span>
#include <vector>

namespace quorvane {

// A linear Gaussian filter over a few unknowns: their means and the full covariance between
// them. An observation is a weighted sum of unknowns seen with some noise; learning from it
// moves every unknown that it is correlated with, not only the ones it names.
class KalmanFilter {
public:
    struct Term {
        int index = 0;
        double weight = 1;
    };

    // Unknowns that start independent, with these means and variances (the same number).
    KalmanFilter(std::vector<double> means, const std::vector<double>& variances);

    int size() const { return static_cast<int>(m_means.size()); }
    double mean(int index) const { return m_means[index]; }
    double variance(int index) const { return m_covariance[index * size() + index]; }
    // The covariance of two unknowns, in either order.
    double covariance(int one, int other) const
    {
        return one <= other ? m_covariance[one * size() + other]
                            : m_covariance[other * size() + one];
    }

    // The expected value of a weighted sum of unknowns.
    double expected(std::span<const Term> terms) const;
    // Learns that the weighted sum was seen as value, with noise of that variance.
    void observe(std::span<const Term> terms, double value, double noiseVariance);
    // The unknown drifts: its variance grows by that much.
    void addNoise(int index, double variance);

private:
    std::vector<double> m_means;
    // size() x size(), row by row. The covariance is symmetric, so only its upper triangle (a
    // row's columns from its diagonal on) is kept: an observation updates half of it.
    std::vector<double> m_covariance;
    std::vector<double> m_shared; // room for an observation's covariances with the sum
};

} // namespace quorvane
