#pragma once

#include "playoffformat.h"
#include "season/leaguerecords.h"
#include "tiebreaking.h"

#include <memory>
#include <span>
#include <vector>

namespace quorvane {

// How a seed was given where clubs were level for it: the step that decided among the clubs
// left in (TieStep::DivisionPlace when one club a division left only the seeded one), the
// others of them, and the clubs that one club a division set aside before that step.
struct SeedTie {
    TieStep step = TieStep::None;
    std::span<const int> outranked;
    std::span<const int> setAside;
};

// One season's playoff field as the league's procedure gives it, clubs by their numbers. Made
// once for a league by Seeding::emptySeeds and filled again for each season, without
// allocating.
struct SeasonSeeds {
    std::vector<int> divisionOrder;     // each division's clubs in its order, division by division
    std::vector<TieStep> divisionSteps; // by division: the step that set its leader apart
    std::vector<int> seeds;         // each conference's seeds, best first, conference by conference
    std::vector<TieStep> seedSteps; // by seed: the step that gave it (None: the club was alone)
    // By seed, one after another: the clubs it was level with, those outranked at the step
    // first, then those set aside; seed s's start at tiedStart[s], its set aside ones at
    // setAsideStart[s], and end at tiedStart[s + 1].
    std::vector<int> tiedClubs;
    std::vector<int> tiedStart;
    std::vector<int> setAsideStart;

    SeedTie tieOf(int seed) const;
};

// Seeds each conference's playoff clubs: the division winners first, best first, then the wild
// cards from the clubs left, a seed at a time. The clubs with the best winning percentage among
// those still waiting take the seed; where several are level, only the best placed of those from
// one division stays in, and then the seed's tie-breaking steps decide. After each seed every
// club still waiting starts again.
class Seeding {
public:
    Seeding(std::shared_ptr<const ClubPlaces> places, PlayoffFormat format);

    int conferenceCount() const { return int(m_conferences.size()); }
    int divisionCount() const { return int(m_divisionStart.size()) - 1; }
    // Where a conference's seeds, and a division's clubs, stand in SeasonSeeds.
    int seedCount(int conference) const { return m_conferences[conference].seedCount; }
    int firstSeed(int conference) const { return m_conferences[conference].firstSeed; }
    std::span<const int> divisionClubs(const SeasonSeeds& seeds, int division) const;
    std::span<const int> conferenceSeeds(const SeasonSeeds& seeds, int conference) const;
    // The conferences in the order the program shows them: by name, AFC before NFC.
    const std::vector<int>& conferencesByName() const { return m_conferencesByName; }
    const QString& conferenceName(int conference) const { return m_conferences[conference].name; }

    SeasonSeeds emptySeeds() const;
    void seed(const LeagueRecords& records, SeasonSeeds& seeds);
    // Ties are broken with the steps that cannot be known put to unknown (see TieBreaking).
    void setUnknownSteps(UnknownSteps* unknown) { m_tieBreaking.setUnknownSteps(unknown); }

private:
    struct Conference {
        QString name;
        std::vector<int> divisions;
        std::vector<int> clubs;
        int seedCount = 0;
        int firstSeed = 0;
    };
    // Seeds count clubs of the waiting ones into seeds from seed, a seed at a time.
    void seedFrom(const LeagueRecords& records, std::vector<int>& waiting, int count,
                  SeasonSeeds& seeds, int seed);
    // Records in seeds the clubs that seed's club was level with, from m_tied and m_kept.
    void recordTie(int club, SeasonSeeds& seeds, int seed) const;

    std::shared_ptr<const ClubPlaces> m_places;
    std::vector<Conference> m_conferences;
    std::vector<int> m_conferencesByName;
    std::vector<int> m_divisionStart; // division d's clubs at [start[d], start[d + 1])
    std::vector<int> m_divisionClubs;
    TieBreaking m_tieBreaking;
    std::vector<int> m_divisionPlace; // by club: its place in its division, 0 for the leader
    std::vector<int> m_waiting;
    std::vector<int> m_tied;
    std::vector<int> m_kept;
};

} // namespace quorvane
