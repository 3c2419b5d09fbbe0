/*
 * Numbers the clubs by their position in the team list and adds up games into totals per club and
 * a table of club against opponent. placesOf makes the numbers, which a LeagueRecords shares and
 * does not change. addGame books each game twice, once from either side, so the two clubs' entries
 * mirror each other.
 */
#include "leaguerecords.h"

#include <algorithm>
#include <numeric>

namespace quorvane {

namespace {
// Case decides only between names that are otherwise equal, so two different names are never
// level.
bool byName(const QString& a, const QString& b)
{
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}
} // namespace

ClubPlaces placesOf(const QList<SeasonTeam>& teams)
{
    ClubPlaces places;
    QStringList conferences;
    QStringList divisions;
    for (int i = 0; i < teams.size(); ++i) {
        const SeasonTeam& team = teams[i];
        if (!conferences.contains(team.conference))
            conferences << team.conference;
        // The conference is part of the key, so "AFC East" and "NFC East" get different numbers
        // and sameDivision keeps them apart.
        const QString division = team.conference + QLatin1Char(' ') + team.division;
        if (!divisions.contains(division))
            divisions << division;
        places.conference.push_back(int(conferences.indexOf(team.conference)));
        places.division.push_back(int(divisions.indexOf(division)));
        places.byName.insert(team.name, i);
    }
    places.conferenceName.assign(conferences.begin(), conferences.end());

    std::vector<int> alphabetical(teams.size());
    std::iota(alphabetical.begin(), alphabetical.end(), 0);
    std::sort(alphabetical.begin(), alphabetical.end(),
              [&](int a, int b) { return byName(teams[a].name, teams[b].name); });
    places.nameOrder.resize(teams.size());
    // Turns the sorted list round, from club by place to place by club: {2, 0, 1} gives nameOrder
    // {1, 2, 0}.
    for (int place = 0; place < int(alphabetical.size()); ++place)
        places.nameOrder[alphabetical[place]] = place;
    return places;
}

// places must not be null. Members are initialised in the order the class declares them, which
// matters here: the club count is read from m_places, and both tables are sized by the count.
LeagueRecords::LeagueRecords(std::shared_ptr<const ClubPlaces> places)
    : m_places(std::move(places)), m_clubCount(m_places->clubCount()), m_totals(m_clubCount),
      m_meetings(std::size_t(m_clubCount) * m_clubCount)
{
}

void LeagueRecords::addGame(int home, int visitor, int homeScore, int visitorScore)
{
    addSide(home, visitor, homeScore, visitorScore);
    addSide(visitor, home, visitorScore, homeScore);
}

void LeagueRecords::copyRecordsFrom(const LeagueRecords& other)
{
    // Writes over the existing elements without resizing, so both leagues must have the same
    // number of clubs, numbered alike.
    std::copy(other.m_totals.begin(), other.m_totals.end(), m_totals.begin());
    std::copy(other.m_meetings.begin(), other.m_meetings.end(), m_meetings.begin());
}

void LeagueRecords::addSide(int club, int opponent, int own, int other)
{
    Totals& totals = m_totals[club];
    totals.all.add(own, other);
    totals.pointsFor += own;
    totals.pointsAllowed += other;
    if (sameConference(club, opponent)) {
        totals.conference.add(own, other);
        totals.conferenceNetPoints += qint64(own) - other;
        // Division numbers include the conference, so clubs of one division always pass the
        // conference test above.
        if (sameDivision(club, opponent))
            totals.division.add(own, other);
    }
    // One row of opponents per club: among 32 clubs, club 2 against club 5 is at 2 * 32 + 5 = 69.
    Meeting& meeting = m_meetings[club * m_clubCount + opponent];
    meeting.record.add(own, other);
    meeting.netPoints += qint64(own) - other;
}

LeagueRecords recordsThrough(const Season& season, std::shared_ptr<const ClubPlaces> places,
                             int throughWeek)
{
    // places is moved from here, so the lookups below go through records.places().
    LeagueRecords records(std::move(places));
    for (const GameResult& game : season.games) {
        if (game.week > throughWeek || !game.played())
            continue;
        const int home = records.places().find(game.home);
        const int visitor = records.places().find(game.visitor);
        // A game with a club outside the list is left out for both sides, as -1 cannot index the
        // tables.
        if (home >= 0 && visitor >= 0)
            records.addGame(home, visitor, *game.homeScore, *game.visitorScore);
    }
    return records;
}

} // namespace quorvane
