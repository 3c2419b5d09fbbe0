#pragma once

#include <cstdint>

namespace quorvane {

// Uniform numbers in [0, 1) from a 24-bit linear congruential generator. Every run of the
// program starts it from the same state, so the same sequence of draws gives the same
// numbers each time; one source lives for the whole run.
class RandomSource {
public:
    double next();

private:
    static constexpr std::uint32_t modulusMask = (1u << 24) - 1;
    std::uint32_t m_state = 327680;
};

} // namespace quorvane
