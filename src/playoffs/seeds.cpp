#include "seeds.h"

#include "league/seeding.h"

#include <algorithm>

namespace quorvane {

namespace {
// "A", "A and B", "A, B and C".
QString namesText(const QStringList& names)
{
    if (names.size() < 2)
        return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           names.last();
}

QString tieText(const QString& what, const Season& season, int winner,
                const std::vector<int>& others, TieStep step)
{
    QStringList names;
    for (const int club : others)
        names << season.teams[club].name;
    return QStringLiteral("%1: %2 ahead of %3, by %4.")
        .arg(what, season.teams[winner].name, namesText(names), tieStepText(step));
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
            if (clubs.empty() || places->conference[clubs.front()] != conference ||
                field.divisionSteps[division] == TieStep::None)
                continue;
            std::vector<int> level;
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
            const TieStep step = field.seedSteps[seeding.firstSeed(conference) + int(i)];
            if (step == TieStep::None)
                continue;
            // The clubs it was level with: those still waiting for a seed of its kind (a
            // division winner's or a wild card's) with the same standing.
            const std::span<const int> seededSoFar = seeds.first(i + 1);
            std::vector<int> level;
            for (int other = 0; other < places->clubCount(); ++other) {
                const bool waiting =
                    places->conference[other] == conference && leads[other] == leads[club] &&
                    std::find(seededSoFar.begin(), seededSoFar.end(), other) == seededSoFar.end();
                if (waiting && standing(other) == standing(club))
                    level.push_back(other);
            }
            own.ties << tieText(QStringLiteral("Seed %1").arg(i + 1), season, club, level, step);
        }
        conferences << own;
    }
    return conferences;
}

} // namespace quorvane
