#pragma once

#include "playoffformat.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cstddef>
#include <span>

namespace quorvane {

// Plays a conference's playoffs round by round and returns its champion. seeds holds the clubs
// best seed first. Each round brings the clubs left to a power of two: the best seeds have a
// bye, the others play, the better seed left against the lowest (2 v 7, 3 v 6, 4 v 5 with seven
// seeds; 3 v 6, 4 v 5 with six); then the best seed left plays at home against the lowest, the
// second best against the other, and the two left meet at the better seed's ground.
// play(home, visitor, neutral) tells whether the home club won.
// The clubs that sit a round out when count clubs are left: as many as it takes to bring the
// others to a power of two (one of seven, two of six), none when they already are.
inline std::size_t byesOf(std::size_t count)
{
    std::size_t field = 1;
    while (field * 2 <= count)
        field *= 2;
    return field == count ? 0 : count - 2 * (count - field);
}

template <typename Play> int bracketChampion(std::span<const int> seeds, Play&& play, bool neutral)
{
    // The seeds still in, as places in seeds: in order, so that the best seed left comes first.
    std::array<std::size_t, PlayoffFormat::mostSeeds> left{};
    std::size_t count = std::min(seeds.size(), left.size());
    for (std::size_t i = 0; i < count; ++i)
        left[i] = i;
    while (count > 1) {
        const std::size_t byes = byesOf(count);
        const std::size_t games = (count - byes) / 2;
        for (std::size_t game = 0; game < games; ++game) {
            const std::size_t home = left[byes + game];
            const std::size_t visitor = left[count - 1 - game];
            if (!play(seeds[home], seeds[visitor], neutral))
                left[byes + game] = visitor;
        }
        count = byes + games;
        // An upset leaves a lower seed where the better one was: back into order.
        for (std::size_t i = byes + 1; i < count; ++i) {
            for (std::size_t j = i; j > byes && left[j - 1] > left[j]; --j)
                std::swap(left[j - 1], left[j]);
        }
    }
    return seeds[left[0]];
}

} // namespace quorvane
