#pragma once

#include "record.h"
#include "season.h"

#include <QHash>
#include <memory>
#include <vector>

namespace quorvane {

// The clubs of a league as small numbers: club i is the i-th of the season's list. Work that
// orders clubs many times (a season simulated thousands of times a second) uses these numbers
// and flat arrays in place of names.
struct ClubPlaces {
    std::vector<int> conference;         // a number for each conference, 0 for the first listed
    std::vector<int> division;           // a league-wide number for each conference's division
    std::vector<int> nameOrder;          // the club's place in the A-to-Z order of the names
    std::vector<QString> conferenceName; // by conference number: "AFC"
    QHash<QString, int> byName;          // the club's number, by its name

    int clubCount() const { return int(conference.size()); }
    // The club's number, or -1 for a name that is none of the league's.
    int find(const QString& name) const { return byName.value(name, -1); }
};

ClubPlaces placesOf(const QList<SeasonTeam>& teams);

// What the league's tie-breaking steps need to know about the games counted: every club's
// records (all games, in its division, in its conference), points, and its record and net
// points against each other club. Copying one league's records onto another's allocates
// nothing, so a simulation can start each season afresh from the games already played.
class LeagueRecords {
public:
    explicit LeagueRecords(std::shared_ptr<const ClubPlaces> places);

    const ClubPlaces& places() const { return *m_places; }
    int clubCount() const { return m_clubCount; }
    bool sameConference(int a, int b) const
    {
        return m_places->conference[a] == m_places->conference[b];
    }
    bool sameDivision(int a, int b) const { return m_places->division[a] == m_places->division[b]; }

    void addGame(int home, int visitor, int homeScore, int visitorScore);
    // Takes over the records of other, a league of the same clubs, without allocating.
    void copyRecordsFrom(const LeagueRecords& other);

    const Record& record(int club) const { return m_totals[club].all; }
    const Record& divisionRecord(int club) const { return m_totals[club].division; }
    const Record& conferenceRecord(int club) const { return m_totals[club].conference; }
    qint64 pointsFor(int club) const { return m_totals[club].pointsFor; }
    qint64 pointsAllowed(int club) const { return m_totals[club].pointsAllowed; }
    qint64 conferenceNetPoints(int club) const { return m_totals[club].conferenceNetPoints; }
    // The club's record and net points in its games against the opponent.
    const Record& against(int club, int opponent) const
    {
        return m_meetings[club * m_clubCount + opponent].record;
    }
    qint64 netPointsAgainst(int club, int opponent) const
    {
        return m_meetings[club * m_clubCount + opponent].netPoints;
    }

private:
    struct Totals {
        Record all;
        Record division;
        Record conference;
        qint64 pointsFor = 0;
        qint64 pointsAllowed = 0;
        qint64 conferenceNetPoints = 0;
    };
    struct Meeting {
        Record record;
        qint64 netPoints = 0;
    };
    void addSide(int club, int opponent, int own, int other);

    std::shared_ptr<const ClubPlaces> m_places;
    int m_clubCount = 0;
    std::vector<Totals> m_totals;    // by club
    std::vector<Meeting> m_meetings; // by club, then opponent
};

// The records of the season's games of weeks 1..throughWeek that were played.
LeagueRecords recordsThrough(const Season& season, std::shared_ptr<const ClubPlaces> places,
                             int throughWeek);

} // namespace quorvane
