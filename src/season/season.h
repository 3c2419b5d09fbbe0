#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace quorvane {

// A games file holds regular-season weeks only (17 in the classic seasons, 18 since 2021); a
// week file may be built for any week up to the end of the playoffs (after the last regular
// week the statistics simply stop growing).
inline constexpr int lastSeasonWeek = 18;
inline constexpr int lastThroughWeek = 21;

struct SeasonTeam {
    int id = 0;
    QString name;
    QString conference; // "AFC" or "NFC"
    QString division;   // "East", "North", "Central", "South" or "West"
};

// One game of the season. A game not yet played (or never played) has no scores and counts
// nowhere. At a neutral site the listed home club is home in name only. In a Season the clubs
// are named as the season names them; a results reader gives them as its file spells them.
struct GameResult {
    int week = 0;
    QString home;
    QString visitor;
    std::optional<int> homeScore;
    std::optional<int> visitorScore;
    bool neutral = false;
    // The betting line, where the file gives one: the home club's points from the spread,
    // negative when it is favoured, as a saved game's HomeLine (so the line's margin, home minus
    // visitor, is -homeLine; 0 for a pick'em), and the total points.
    std::optional<double> homeLine = {};
    std::optional<double> total = {};
    // The file named a favourite that is neither club of the game, so its spread is left out.
    bool favouriteUnknown = false;

    bool played() const { return homeScore.has_value() && visitorScore.has_value(); }
};

struct Season {
    QList<SeasonTeam> teams; // in the teams file's order
    QList<GameResult> games; // in the games file's order
    int year = 0;            // the year the season starts in (2022 for 2022-23); 0 where it is
                             // not known
};

} // namespace quorvane
