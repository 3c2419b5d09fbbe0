#pragma once

#include "data/records.h"

#include <QList>
#include <optional>

namespace quorvane {

// Whether the club picked against the line covered it: its side of the actual margin beat
// the line (covered), fell short (not covered) or met it exactly (push).
enum class Cover { None, Covered, NotCovered, Push };

// One archived prediction set against the game of the season it was made for.
struct GradedGame {
    SavedGame saved;
    // The game as the saved one names its sides: when the clubs met with home and visitor the
    // other way round, its sides (scores, line) are turned to match. Nothing when the season
    // has no such game.
    std::optional<GameResult> game;
    bool sidesReversed = false; // the saved home club was the visitor
    // For a played game whose predicted scores are numbers:
    std::optional<bool> winnerPicked;  // a predicted or an actual tie is a miss
    std::optional<double> marginError; // |predicted margin - actual margin|
    Cover cover = Cover::None;         // with a saved line and a pick only

    bool graded() const { return marginError.has_value(); }
};

// The figures of a sheet, or of every sheet together.
struct GradeTotals {
    int games = 0; // on the sheets, graded or not
    int graded = 0;
    int winners = 0;
    double marginErrors = 0; // the sum, over the graded games
    int covered = 0;
    int notCovered = 0;
    int pushes = 0;

    std::optional<double> meanMarginError() const;
    void add(const GradedGame& game);
    void add(const GradeTotals& totals);
};

struct GradedSheet {
    qint64 sheet = 0;
    int week = 0;
    QDateTime archived;
    QList<GradedGame> games; // in the sheet's order
    GradeTotals totals;
    std::optional<int> season = {}; // the sheet's, where it was known
    // The sheet is of another season than the games graded against: none of its games is
    // looked for.
    bool otherSeason = false;
};

// The figures of the games one model predicted.
struct ModelTotals {
    QString model; // as the saved games record it: "Season Averages", "Ratings"
    GradeTotals totals;
};

struct GradedArchive {
    bool gradable = false;     // false without a Games table: nothing to grade against
    QList<GradedSheet> sheets; // oldest first
    GradeTotals season;        // every sheet together
    // The season again, model by model, in the order the models first appear; games saved
    // before the model was recorded count in the season only.
    QList<ModelTotals> seasonByModel;
};

// Grades one saved game against the game of the season it names, if any; reversed when the
// clubs met with the saved visitor at home.
GradedGame gradeGame(const SavedGame& saved, const std::optional<GameResult>& game,
                     bool reversed = false);

// Grades every archived sheet against the season's games (of gamesSeason, where it is known),
// each saved game matched by the sheet's week and its home and visiting club, or failing that
// by the same clubs the other way round. A sheet of a known season other than gamesSeason is
// matched with none of them. Without games (no Games table) nothing is graded.
GradedArchive gradeArchive(const QList<ArchivedSheet>& sheets,
                           const std::optional<QList<GameResult>>& games,
                           const std::optional<int>& gamesSeason);

} // namespace quorvane
