#pragma once

#include "clinch/marks.h"
#include "report/texttable.h"
#include "season/record.h"
#include "simulation.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace quorvane {

// One club's figures from a simulation, as the program shows them.
struct ClubChances {
    int club = 0; // its place in the season's list
    QString team;
    QString conference;
    QString division;
    Record record;   // the games that stand
    double wins = 0; // the mean over the seasons
    int seasons = 0; // the seasons played out: each count below is of so many
    int divisionTitles = 0;
    int playoffs = 0;
    QList<int> seeds; // by seed, as many as the conference has
    int conferenceTitles = 0;
    int leagueTitles = 0;
    QList<int> picks; // by pick of the next draft, the first ten (see ClubTally)
    // What the club has clinched or is out of, where it is known: its division's title, a
    // playoff place and the first seed then show as "✓" or "—", and never as 100% or 0% while
    // open.
    std::optional<ClubMarks> marks;
};

// The clubs of each conference (AFC before NFC: by name), each conference's sorted by the
// chance of a playoff place, then of each seed from the first, then by mean wins and name.
QList<QList<ClubChances>> chancesByConference(const Season& season,
                                              const SeasonSimulation& simulation,
                                              const Chances& chances);

// The counts behind a club's chances, in the order the tables show them: its division's title,
// a playoff place, each seed, its conference's title, the league's.
QList<int> chanceCounts(const ClubChances& club);

// The clubs' figures as a table: Team, W-L-T (the games that stand), Wins (the mean), then each
// chance of chanceCounts as a percentage: Division, Playoffs, Seed 1 to Seed N, Conference,
// League.
TextTable chancesTable(const QList<ClubChances>& clubs, int seeds);
inline constexpr int firstChanceColumn = 3;

// A chance's change from one run to the next (the difference of the two, -1 to 1) in points
// of a percentage: "+12%", "-0.4%" (a decimal below one point); empty when it moved by less
// than a twentieth of a point.
QString changeText(double change);

// A chance as a probability with four decimals, "0.8731".
QString probabilityText(int count, int seasons);
// A chance as a percentage to a tenth: "87.3%"; "0%" and "100%" only when it never, or every
// time, came about, "<0.1%" and ">99.9%" where it rounds to them.
QString percentText(int count, int seasons);
// The chance of a goal whose mark is known: "✓" clinched, "—" eliminated, and otherwise the
// percentage, "<0.1%" or ">99.9%" however often it came about, since it is not certain.
QString markedPercentText(int count, int seasons, Mark mark);

// The CSV of a simulation: team,conference,division,wins,division_title,playoffs,seed_1,…,
// conference_title,league_title,first_pick (the seeds up to the most a conference has), a row
// a club.
QStringList chancesCsvHeader(int seeds);
QStringList chancesCsvRow(const ClubChances& club, int seeds);

} // namespace quorvane
