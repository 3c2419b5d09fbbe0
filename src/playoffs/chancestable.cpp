/*
 * Turns a simulation's per-club counts into sorted club figures, and those into the cells of a
 * table or a CSV. chancesByConference gathers the figures first, and the table and the CSV row are
 * then made from them, with each count divided by the club's own number of seasons only when its
 * text is made. chanceCounts fixes the order of the chance columns, on which chancesTable relies
 * for its captions and marks. The functions share no state beyond what they are passed.
 */
#include "chancestable.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace quorvane {

QList<QList<ClubChances>> chancesByConference(const Season& season,
                                              const SeasonSimulation& simulation,
                                              const Chances& chances)
{
    const Seeding& seeding = simulation.seeding();
    QList<QList<ClubChances>> conferences;
    for (const int conference : seeding.conferencesByName()) {
        QList<ClubChances> clubs;
        // The same index finds a club in the season's teams, in the simulation's records and in
        // the tallies, so the three must keep one order.
        for (int club = 0; club < int(season.teams.size()); ++club) {
            if (simulation.recordsSoFar().places().conference[club] != conference)
                continue;
            const SeasonTeam& team = season.teams[club];
            const ClubTally& tally = chances.clubs[club];
            // Filled by position, so the values must follow the order of ClubChances' fields. The
            // marks stay unset here, and chancesTable shows plain percentages until they are
            // filled in.
            ClubChances own{club,
                            team.name,
                            team.conference,
                            team.division,
                            simulation.recordsSoFar().record(club),
                            chances.seasons == 0 ? 0 : double(tally.wins) / chances.seasons,
                            chances.seasons,
                            tally.divisionTitles,
                            tally.playoffs,
                            {},
                            tally.conferenceTitles,
                            tally.leagueTitles,
                            QList<int>(tally.picks.begin(), tally.picks.end()),
                            std::nullopt};
            // Only as many seeds as this conference has are kept, so that a row of chancesTable
            // lines up with its captions.
            own.seeds = QList<int>(tally.seeds.begin(),
                                   tally.seeds.begin() + seeding.seedCount(conference));
            clubs << own;
        }
        // b stands on the left for the figures that sort highest first, and a for the name, which
        // sorts from A. Seeds compare as lists: the first seed's count decides, and the next only
        // on a tie.
        std::sort(clubs.begin(), clubs.end(), [](const ClubChances& a, const ClubChances& b) {
            return std::tie(b.playoffs, b.seeds, b.wins, a.team) <
                   std::tie(a.playoffs, a.seeds, a.wins, b.team);
        });
        conferences << clubs;
    }
    return conferences;
}

QList<int> chanceCounts(const ClubChances& club)
{
    return QList<int>{club.divisionTitles, club.playoffs} + club.seeds +
           QList<int>{club.conferenceTitles, club.leagueTitles};
}

TextTable chancesTable(const QList<ClubChances>& clubs, int seeds)
{
    TextTable table;
    table.captions = QStringList{"Team", "W-L-T", "Wins", "Division", "Playoffs"};
    for (int seed = 1; seed <= seeds; ++seed)
        table.captions << QStringLiteral("Seed %1").arg(seed);
    table.captions << "Conference"
                   << "League";
    table.numbers = QList<bool>(table.captions.size(), true);
    table.numbers[0] = false;
    table.numbers[1] = false;
    // A row has three leading cells and then the counts, so each club needs exactly as many seeds
    // as the captions: with 7 seeds, 3 + 2 + 7 + 2 = 14 of both.
    for (const ClubChances& club : clubs) {
        QStringList row{club.team, club.record.text(), QString::number(club.wins, 'f', 1)};
        const QList<int> counts = chanceCounts(club);
        for (qsizetype i = 0; i < counts.size(); ++i) {
            // The division's title, a playoff place and the first seed are the goals marked.
            const std::optional<Goal> goal = i == 0   ? std::optional(Goal::DivisionTitle)
                                             : i == 1 ? std::optional(Goal::Playoffs)
                                             : i == 2 ? std::optional(Goal::FirstSeed)
                                                      : std::nullopt;
            row << (club.marks && goal
                        ? markedPercentText(counts[i], club.seasons, club.marks->mark(*goal))
                        : percentText(counts[i], club.seasons));
        }
        table.rows << row;
    }
    return table;
}

QString changeText(double change)
{
    const double points = 100 * change;
    // A smaller change would round to 0.0. The minus sign comes from the number itself, so only
    // the plus is added below.
    if (std::abs(points) < 0.05)
        return QString();
    const QString sign = points > 0 ? QStringLiteral("+") : QString();
    // The limit is 0.95 because 0.96 with a decimal would read 1.0; it shows as +1% instead, while
    // 0.94 shows as +0.9%.
    return sign + QString::number(points, 'f', std::abs(points) < 0.95 ? 1 : 0) + QLatin1Char('%');
}

QString probabilityText(int count, int seasons)
{
    return QString::number(seasons == 0 ? 0.0 : double(count) / seasons, 'f', 4);
}

QString percentText(int count, int seasons)
{
    // Tested first, this also keeps zero seasons from reaching the division.
    if (count == 0)
        return QStringLiteral("0%");
    if (count == seasons)
        return QStringLiteral("100%");
    const double percent = 100.0 * count / seasons;
    if (percent < 0.05)
        return QStringLiteral("<0.1%");
    // From here one decimal would round up to 100.0: 9996 of 10000 is 99.96 and shows as >99.9%.
    if (percent >= 99.95)
        return QStringLiteral(">99.9%");
    return QString::number(percent, 'f', 1) + QLatin1Char('%');
}

QString markedPercentText(int count, int seasons, Mark mark)
{
    if (mark == Mark::Clinched)
        return QStringLiteral("\u2713");
    if (mark == Mark::Eliminated)
        return QStringLiteral("\u2014");
    // Both extremes are caught before percentText, which would give them as a certain 100% or 0%.
    if (count == seasons)
        return QStringLiteral(">99.9%");
    if (count == 0)
        return QStringLiteral("<0.1%");
    return percentText(count, seasons);
}

QStringList chancesCsvHeader(int seeds)
{
    QStringList header{"team", "conference", "division", "wins", "division_title", "playoffs"};
    for (int seed = 1; seed <= seeds; ++seed)
        header << QStringLiteral("seed_%1").arg(seed);
    return header << "conference_title"
                  << "league_title"
                  << "first_pick";
}

// The fields must keep the order of chancesCsvHeader, called with the same number of seeds.
QStringList chancesCsvRow(const ClubChances& club, int seeds)
{
    QStringList row{club.team,
                    club.conference,
                    club.division,
                    QString::number(club.wins, 'f', 2),
                    probabilityText(club.divisionTitles, club.seasons),
                    probabilityText(club.playoffs, club.seasons)};
    // value() gives 0 past the end of the list, so a conference with fewer seeds still fills every
    // column, with 0.0000.
    for (int seed = 0; seed < seeds; ++seed)
        row << probabilityText(club.seeds.value(seed), club.seasons);
    return row << probabilityText(club.conferenceTitles, club.seasons)
               << probabilityText(club.leagueTitles, club.seasons)
               << probabilityText(club.picks.value(0), club.seasons);
}

} // namespace quorvane
