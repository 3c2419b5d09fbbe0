#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace quorvane {

// One entry of the team selectors: a row of table Teams in "list.drb".
struct TeamEntry {
    QString id; // the ID as text, the way the selectors hand it on
    QString team;

    bool operator==(const TeamEntry&) const = default;
};

// One row of table PredictionStats in "football.drb". The statistics are the values as the
// file holds them (a null QVariant for NULL): whether one is a usable number is for the
// prediction to judge, and to say.
struct TeamStats {
    double id = 0;
    QString team;
    QVariant pf;
    QVariant avgpf;
    QVariant pa;
    QVariant avgPA;
    QVariant homeBonus;
    QVariant roadBonus;
};

// One row of table OutPut in "output.mdb". A line that was not entered is unset.
struct SavedGame {
    QString homeTeam;
    QString visitingTeam;
    QString pfHomeTeam;
    QString pfVisitingTeam;
    std::optional<double> homeLine;
    std::optional<double> visitingLine;
    // The model that predicted it, "Season Averages" or "Ratings" (column Model); empty for a
    // game saved before the program recorded it.
    QString model = {};

    bool operator==(const SavedGame&) const = default;
};

// The week a game was saved for: the week of "football.drb" then, with its season where the
// file names one.
struct SavedFor {
    std::optional<int> season;
    int week = 0;

    bool operator==(const SavedFor&) const = default;
};

// The largest numbers a game may hold: a score above maxScore, a spread beyond maxSpread either
// way or a total above maxTotal is a fault of the file that gives it, not a game.
inline constexpr int maxScore = 200;
inline constexpr double maxSpread = 100;
inline constexpr double maxTotal = 200;

// One game of the season: a row of table Games in "football.drb", and a game of a results file
// or of a Season. A game not yet played (or never played) has no scores and counts nowhere. At a
// neutral site the listed home club is home in name only. In football.drb and in a Season the
// clubs are named as the season names them (in football.drb as in that week's list.drb); a
// results reader gives them as its file spells them.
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
    // Table Games does not keep it.
    bool favouriteUnknown = false;
    // The chance that the home club wins (0 to 1), where a results file gives one: a simulated
    // season draws the game so. Table Games does not keep it.
    std::optional<double> homeWinProbability = {};

    bool played() const { return homeScore.has_value() && visitorScore.has_value(); }
    bool operator==(const GameResult&) const = default;
};

// One sheet of table Archive in "output.mdb": the saved games as they stood when a new week
// emptied them.
struct ArchivedSheet {
    qint64 sheet = 0; // numbered from 1 in the order the sheets were archived
    int week = 0;     // the week the games were saved for
    QDateTime archived;
    QList<SavedGame> games;         // in the order OutPut held them
    std::optional<int> season = {}; // the week's season, where it was known

    bool operator==(const ArchivedSheet&) const = default;
};

// One row of table Standings in "football.drb"; the values are shown as the file holds them.
struct StandingsRow {
    static const QStringList& fieldNames(); // Team, Conference, Division, W, ... STRK
    QVariantList values;                    // one value per field, in that order

    QVariant value(const QString& field) const;
};

} // namespace quorvane
