#pragma once

#include "season.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorvane {

// The clubs of one season, and which club a results file means by the way it spells it.
class League {
public:
    // The season's clubs from the clubs table, with ids 1..N in alphabetical order of name;
    // a DataError for a season the table does not reach back to.
    static League ofSeason(int season);
    // The clubs of a teams file (id,team,conference,division), in its order, known by the
    // names it gives them. Where the clubs table knows the season, its names and codes for the
    // same clubs name them too. Any bad value is a DataError naming the file and the line.
    static League fromTeamsFile(const QString& path, std::optional<int> season);
    // Clubs known by their names alone, such as the teams of list.drb, in that order; a name
    // that is none of them is "not " notAmong ("in list.drb").
    static League ofClubs(const QStringList& names, const QString& notAmong);

    // The weeks of the regular season, in a season whose clubs the program knows: 17 to 2020,
    // 18 since 2021. Nothing for an earlier season.
    static std::optional<int> regularSeasonWeeks(int season);

    const QList<SeasonTeam>& teams() const { return m_teams; }
    // The index in teams() of the club spelt so (exactly), or nothing.
    std::optional<qsizetype> find(const QString& spelling) const;
    // Why a spelling names no club: "the team "X" is not one of the 2022 season's clubs.",
    // with the clubs it might have meant.
    QString unknownClub(const QString& spelling) const;

private:
    void addSpelling(const QString& spelling, qsizetype index);

    QList<SeasonTeam> m_teams;
    QHash<QString, qsizetype> m_spellings;
    qsizetype m_longestSpelling = 0;
    QString m_notAmong; // "one of the 2022 season's clubs", "in teams.csv"
};

} // namespace quorvane
