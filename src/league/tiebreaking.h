#pragma once

#include "season/leaguerecords.h"

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

namespace quorvane {

// The steps by which the league sets apart clubs level in winning percentage.
enum class TieStep : std::uint8_t {
    None,                  // no tie: the club was alone
    DivisionPlace,         // for a seed: one club a division, the best placed in its division
    HeadToHead,            // the games among the tied clubs
    HeadToHeadSweep,       // for a seed, three clubs or more: one beat, or lost to, every other
    DivisionGames,         // games within the division
    CommonGames,           // games against opponents that every tied club played
    CommonGamesFourOrMore, // the same, only when each tied club played four of them
    ConferenceGames,       // games within the conference
    StrengthOfVictory,     // the combined record of the clubs beaten
    StrengthOfSchedule,    // the combined record of all opponents
    ConferenceRanking,     // rank in points scored plus rank in points allowed, in the conference
    LeagueRanking,         // the same in the league
    CommonNetPoints,       // net points in common games
    ConferenceNetPoints,   // net points in games within the conference
    NetPoints,             // net points in all games
    Name,                  // in place of a coin toss, which cannot be repeated: A to Z
};

// How the program names a step: "head-to-head", "games within the conference".
QString tieStepText(TieStep step);

// Which list of steps applies: the one for clubs of one division, the one for a seed, or the
// draft's for clubs of different conferences.
enum class TieProcedure { Division, Seed, Interconference };

// The combined winning percentage of all the club's opponents, each counted once per game.
Fraction strengthOfSchedule(const LeagueRecords& records, int club);

// Whether a step compares points (the rankings, net points), which cannot be known while games
// remain.
bool isPointsStep(TieStep step);

// While games remain, some steps cannot be known: the points steps and the coin toss always,
// strength of victory and of schedule while games they count are open. Set on a TieBreaking, a
// judge of what is not known says what may come of such a step, so that a search can try each
// club that may come out on top.
class UnknownSteps {
public:
    virtual ~UnknownSteps() = default;
    // Whether the tie of these clubs (level in winning percentage) can matter; one that cannot is
    // broken by the records as they stand.
    virtual bool matters(std::span<const int> tied) = 0;
    // The least and the most that a's strength (of victory or of schedule) can exceed b's by,
    // as the difference of the two fractions over their common denominator: above 0, a's is
    // the greater.
    struct Range {
        qint64 least = 0;
        qint64 most = 0;
    };
    virtual Range strengthDifference(TieStep step, int a, int b) = 0;
    // Picks which of the candidates comes out on top at a step that cannot be known; of two
    // clubs at a strength, -1 among them stands for their being level.
    virtual int choose(std::span<const int> candidates) = 0;
};

// The league's tie-breaking over the records of the games counted, on clubs by their numbers.
// It keeps its own scratch room, made once, so that breaking a tie allocates nothing.
class TieBreaking {
public:
    explicit TieBreaking(int clubCount);

    // The club of tied (two or more, level in winning percentage) that the procedure's steps
    // set apart at the top, and the step that did it.
    struct Top {
        int club = -1;
        TieStep step = TieStep::None;
    };
    Top setApartAtTop(const LeagueRecords& records, std::span<const int> tied,
                      TieProcedure procedure);

    // Orders the clubs of one division in place, best first: winning percentage (a club
    // without a game after every club with one), then the division's procedure. Returns the
    // step that set the first club apart, TieStep::None when no club was level with it.
    TieStep orderDivision(const LeagueRecords& records, std::span<int> clubs);

    // Steps that cannot be known are put to unknown from now on (nullptr: every step is known
    // from the records, as when the season is over or for a season played out).
    void setUnknownSteps(UnknownSteps* unknown) { m_unknown = unknown; }

private:
    // The best group at a strength step that the unknown steps' ranges judge (of two clubs, as
    // the judge chose); true when it is known, false when the top is left to the judge's choice
    // (into m_best, the candidates).
    bool bestByStrengthRanges(TieStep step, std::span<const int> tied);

    // The measure of each tied club by the step, into m_values; the greater is the better.
    void measure(const LeagueRecords& records, TieStep step, std::span<const int> tied);
    // Marks in m_common the opponents that every tied club played.
    void markCommonOpponents(const LeagueRecords& records, std::span<const int> tied);
    Record commonRecord(const LeagueRecords& records, int club) const;
    int rankSum(const LeagueRecords& records, int club, bool conferenceOnly) const;

    std::vector<Fraction> m_values; // by place in the tied clubs
    std::vector<char> m_common;     // by club
    std::vector<int> m_tied;        // the clubs still tied while a tie is broken
    std::vector<int> m_best;
    UnknownSteps* m_unknown = nullptr;
};

// A club's standing before any tie-break: whether it has played, then its winning percentage.
struct Standing {
    bool played = false;
    Fraction percentage;

    friend bool operator==(const Standing&, const Standing&) = default;
    friend auto operator<=>(const Standing&, const Standing&) = default;
};
inline Standing standingOf(const Record& record)
{
    return Standing{record.games() > 0, record.percentage()};
}

} // namespace quorvane
