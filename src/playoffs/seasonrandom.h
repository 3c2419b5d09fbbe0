#pragma once

#include <cstdint>

namespace quorvane {

// The random numbers of one simulated season: a counter-based stream (SplitMix64's mixing of a
// counter), keyed by the simulation's seed and the season's number. Each season draws the same
// numbers whichever thread plays it and whatever was played before, so that a seed gives the
// same figures on any number of threads.
class SeasonRandom {
public:
    SeasonRandom(std::uint64_t seed, std::uint64_t season)
        : m_counter(mixed(seed + mixed(season + increment)))
    {
    }

    // Uniform in (0, 1), never either end: 53 random bits, centred in their interval.
    double uniform()
    {
        m_counter += increment;
        return (double(mixed(m_counter) >> 11) + 0.5) * 0x1.0p-53;
    }

private:
    static constexpr std::uint64_t increment = 0x9E3779B97F4A7C15u;
    static constexpr std::uint64_t mixed(std::uint64_t value)
    {
        value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9u;
        value = (value ^ (value >> 27)) * 0x94D049BB133111EBu;
        return value ^ (value >> 31);
    }

    std::uint64_t m_counter;
};

} // namespace quorvane
