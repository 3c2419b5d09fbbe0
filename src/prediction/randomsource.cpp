/*
 * Multiplies in 64 bits, keeps the low 24 bits as the next state and divides by 2^24.
 */
#include "randomsource.h"

namespace quorvane {

double RandomSource::next()
{
    const std::uint64_t product = std::uint64_t{m_state} * 1140671485u + 12820163u;
    m_state = static_cast<std::uint32_t>(product) & modulusMask;
    return static_cast<double>(m_state) / static_cast<double>(modulusMask + 1u);
}

} // namespace quorvane
