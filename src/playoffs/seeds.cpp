/*
 * Works out who would be seeded if the season stopped after a given week, and words how each tie
 * was settled. seedsOf turns the games into records, has Seeding fill one SeasonSeeds with
 * division orders, seeds and tie steps, and then reads that back conference by conference. The
 * text helpers decide nothing themselves. A club is passed about as its index in season.teams,
 * which also serves for the records and the places.
 */
#include "seeds.h"

#include "data/listtext.h"
#include "league/seeding.h"

#include <algorithm>

namespace quorvane {

namespace {
// "A and B, by head-to-head".
QString aheadText(const Season& season, std::span<const int> others, TieStep step)
{
    QStringList names;
    for (const int club : others)
        names << season.teams[club].name;
    return QStringLiteral("%1, by %2").arg(listText(names), tieStepText(step));
}

QString tieText(const QString& what, const Season& season, int winner, std::span<const int> others,
                TieStep step)
{
    // All three texts go in with one arg call, so a percent sign within a name is not taken for a
    // place marker.
    return QStringLiteral("%1: %2 ahead of %3.")
        .arg(what, season.teams[winner].name, aheadText(season, others, step));
}

// "Seed 5: A ahead of C, by one club a division, and of B and D, by head-to-head."
QString seedTieText(int seed, const Season& season, int club, const SeedTie& tie)
{
    const QString what = QStringLiteral("Seed %1").arg(seed);
    // With nobody outranked, the tie was settled wholly by places within the division, so tie.step
    // is not used.
    if (tie.outranked.empty())
        return tieText(what, season, club, tie.setAside, TieStep::DivisionPlace);
    if (tie.setAside.empty())
        return tieText(what, season, club, tie.outranked, tie.step);
    return QStringLiteral("%1: %2 ahead of %3, and of %4.")
        .arg(what, season.teams[club].name, aheadText(season, tie.setAside, TieStep::DivisionPlace),
             aheadText(season, tie.outranked, tie.step));
}
} // namespace

QList<ConferenceSeeds> seedsOf(const Season& season, int throughWeek, PlayoffFormat format)
{
    const auto places = std::make_shared<const ClubPlaces>(placesOf(season.teams));
    const LeagueRecords records = recordsThrough(season, places, throughWeek);
    Seeding seeding(places, format);
    SeasonSeeds field = seeding.emptySeeds();
    seeding.seed(records, field);
    const auto standing = [&](int club) { return standingOf(records.record(club)); };

    // Filled for the whole league before any conference is read, because the seeds below look up
    // their clubs here.
    std::vector<bool> leads(places->clubCount());
    for (int division = 0; division < seeding.divisionCount(); ++division) {
        const std::span<const int> clubs = seeding.divisionClubs(field, division);
        if (!clubs.empty())
            leads[clubs.front()] = true;
    }

    QList<ConferenceSeeds> conferences;
    for (const int conference : seeding.conferencesByName()) {
        ConferenceSeeds own;
        own.conference = seeding.conferenceName(conference);
        for (int division = 0; division < seeding.divisionCount(); ++division) {
            const std::span<const int> clubs = seeding.divisionClubs(field, division);
            // The empty check must come first, since front() on an empty span is undefined.
            if (clubs.empty() || places->conference[clubs.front()] != conference ||
                field.divisionSteps[division] == TieStep::None)
                continue;
            std::vector<int> level;
            // Starts after the leader, who would otherwise match itself. If the first three of
            // four clubs share a standing, the sentence names the second and third.
            std::copy_if(clubs.begin() + 1, clubs.end(), std::back_inserter(level),
                         [&](int club) { return standing(club) == standing(clubs.front()); });
            const SeasonTeam& leader = season.teams[clubs.front()];
            own.ties << tieText(
                QStringLiteral("The %1 %2 title").arg(leader.conference, leader.division), season,
                clubs.front(), level, field.divisionSteps[division]);
        }

        const std::span<const int> seeds = seeding.conferenceSeeds(field, conference);
        for (std::size_t i = 0; i < seeds.size(); ++i) {
            const int club = seeds[i];
            const SeasonTeam& team = season.teams[club];
            own.seeds << SeededClub{int(i) + 1, team.name, records.record(club),
                                    team.conference + ' ' + team.division, leads[club]};
            // Ties are numbered across the conferences, hence the offset: if a conference's seeds
            // begin at 7, its fifth seed (i = 4) has tie 11.
            const SeedTie tie = field.tieOf(seeding.firstSeed(conference) + int(i));
            if (tie.step != TieStep::None)
                own.ties << seedTieText(int(i) + 1, season, club, tie);
        }
        conferences << own;
    }
    return conferences;
}

} // namespace quorvane
