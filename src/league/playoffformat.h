#pragma once

#include "season/season.h"

namespace quorvane {

// How many clubs each conference sends to the playoffs: its division winners, then the best of
// the others (the wild cards). The division winners are as many as the conference has divisions.
struct PlayoffFormat {
    int seeds = 7;

    // The most a conference has had: the program keeps a season's seeds in small fixed arrays.
    static constexpr int mostSeeds = 7;

    friend bool operator==(const PlayoffFormat&, const PlayoffFormat&) = default;
};

// The format of a season: 6 clubs a conference to 2019 (three division winners and three wild
// cards in the classic seasons, four and two after), 7 from 2020 (four and three).
PlayoffFormat playoffFormatOf(int season);

// The format of a season by its year; where the year is not known (week files made before they
// named their season), that of the latest season whose clubs, in the league's clubs table,
// these are by name, or else, for a league of one's own, today's (7) with four divisions a
// conference and the classic seasons' (6) with three.
PlayoffFormat playoffFormatOf(const Season& season);

} // namespace quorvane
