#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace quorvane {

// One club in one season, as the league's clubs table has it.
struct Club {
    QString name;       // the full name it had that season, "Washington Commanders"
    QString conference; // "AFC" or "NFC"
    QString division;   // "East", "North", "Central", "South" or "West"
    QStringList codes;  // the abbreviations the public results files spell it with, "WAS"
};

// The clubs of the league in every season since 1999, with their names, alignment and codes
// season by season; carried by the program, so that a season can be built from a results file
// alone. resources/clubs.csv has a row for each stretch of seasons in which nothing about a
// club changed: from,to (the first and last season; no last for one that lasts),
// team,conference,division, and codes separated by spaces (the nflverse abbreviation of those
// seasons, then the spreadspoke franchise code where it differs, as LAR for the Rams in
// St. Louis too).
class ClubsTable {
public:
    static const ClubsTable& builtIn();

    int firstSeason() const { return m_firstSeason; }
    bool covers(int season) const { return season >= m_firstSeason; }
    // The clubs of a season in alphabetical order of their names; none before the first season.
    QList<Club> clubsOf(int season) const;

private:
    struct Spell { // a stretch of seasons in which nothing about a club changed
        int from = 0;
        int to = 0; // the last season of the stretch; 0 while it lasts
        Club club;
    };
    explicit ClubsTable(const QString& path);

    QList<Spell> m_spells;
    int m_firstSeason = 0;
};

} // namespace quorvane
