/*
 * Sets archived predictions against played results and sums up how they did. gradeArchive goes
 * through the sheets in order, finds the result for a saved game by week and clubs, and hands the
 * pair to gradeGame. The graded game then counts in its sheet's totals and in those of its model,
 * and the sheet's totals go into the season's. Margins are home minus visitor throughout, so a
 * result with the clubs the other way round is turned before it is compared.
 */
#include "grading.h"

#include "lineedge.h"

#include <algorithm>
#include <cmath>

namespace quorvane {

namespace {
int sign(double value)
{
    return (value > 0) - (value < 0);
}

// Multiplying by side turns the home margin into the picked club's view. For a visitor pick with a
// line margin of 3, an actual margin of 1 gives -1 * (1 - 3) = 2, covered; an actual margin of 3
// gives 0, a push.
Cover coverOf(Pick pick, double actualMargin, double lineMargin)
{
    const int side = pick == Pick::Home ? 1 : pick == Pick::Visitor ? -1 : 0;
    if (side == 0)
        return Cover::None;
    const int beaten = sign(side * (actualMargin - lineMargin));
    return beaten > 0 ? Cover::Covered : beaten < 0 ? Cover::NotCovered : Cover::Push;
}
} // namespace

std::optional<double> GradeTotals::meanMarginError() const
{
    return graded > 0 ? std::optional<double>(marginErrors / graded) : std::nullopt;
}

void GradeTotals::add(const GradedGame& game)
{
    ++games;
    // gradeGame sets winnerPicked together with marginError, so past this check both can be
    // dereferenced.
    if (!game.graded())
        return;
    ++graded;
    winners += *game.winnerPicked ? 1 : 0;
    marginErrors += *game.marginError;
    covered += game.cover == Cover::Covered ? 1 : 0;
    notCovered += game.cover == Cover::NotCovered ? 1 : 0;
    pushes += game.cover == Cover::Push ? 1 : 0;
}

// Adds the error sums, not the means, so that each graded game weighs the same: 10 over 1 game and
// 6 over 3 games give 16 / 4 = 4.
void GradeTotals::add(const GradeTotals& totals)
{
    games += totals.games;
    graded += totals.graded;
    winners += totals.winners;
    marginErrors += totals.marginErrors;
    covered += totals.covered;
    notCovered += totals.notCovered;
    pushes += totals.pushes;
}

namespace {
// The game with its sides turned: the visitor at home.
GameResult reversedSides(const GameResult& game)
{
    GameResult turned = game;
    std::swap(turned.home, turned.visitor);
    std::swap(turned.homeScore, turned.visitorScore);
    // A line of 0 negates to -0; adding 0.0 makes it a plain 0 again.
    if (turned.homeLine)
        turned.homeLine = -*turned.homeLine + 0.0;
    return turned;
}
} // namespace

GradedGame gradeGame(const SavedGame& saved, const std::optional<GameResult>& game, bool reversed)
{
    // gradeArchive also passes reversed as true when neither search found a game, so sidesReversed
    // needs a game as well.
    GradedGame graded{saved, game, game && reversed, std::nullopt, std::nullopt, Cover::None};
    if (graded.sidesReversed)
        graded.game = reversedSides(*game);
    const std::optional<GameResult>& met = graded.game;
    const std::optional<double> predicted = predictedMargin(saved);
    if (!met || !met->played() || !predicted)
        return graded;

    const double actual = *met->homeScore - *met->visitorScore;
    // Without the first test, a predicted tie and an actual tie would share sign 0 and count as a
    // hit.
    graded.winnerPicked = sign(*predicted) != 0 && sign(*predicted) == sign(actual);
    graded.marginError = std::fabs(*predicted - actual);
    // An edge exists only where there is a line, so lineMargin has a value here.
    if (const std::optional<LineEdge> edge = lineEdge(saved))
        graded.cover = coverOf(edge->pick, actual, *lineMargin(saved));
    return graded;
}

GradedArchive gradeArchive(const QList<ArchivedSheet>& sheets,
                           const std::optional<QList<GameResult>>& games,
                           const std::optional<int>& gamesSeason)
{
    // The week's game of the saved clubs, and whether they met the other way round.
    const auto gameOf = [&](int week, const SavedGame& saved,
                            bool reversed) -> std::optional<GameResult> {
        const QString& home = reversed ? saved.visitingTeam : saved.homeTeam;
        const QString& visitor = reversed ? saved.homeTeam : saved.visitingTeam;
        for (const GameResult& game : *games) {
            if (game.week == week && game.home == home && game.visitor == visitor)
                return game;
        }
        return std::nullopt;
    };

    GradedArchive archive;
    archive.gradable = games.has_value();
    for (const ArchivedSheet& sheet : sheets) {
        GradedSheet graded{sheet.sheet, sheet.week, sheet.archived, {}, {}, sheet.season};
        // Both seasons must be known to differ; if either is unknown, the sheet is still matched.
        graded.otherSeason = sheet.season && gamesSeason && *sheet.season != *gamesSeason;
        const bool lookedFor = games && !graded.otherSeason;
        for (const SavedGame& saved : sheet.games) {
            std::optional<GameResult> game;
            bool reversed = false;
            if (lookedFor) {
                game = gameOf(sheet.week, saved, false);
                reversed = !game;
                if (reversed)
                    game = gameOf(sheet.week, saved, true);
            }
            graded.games << gradeGame(saved, game, reversed);
            graded.totals.add(graded.games.last());
            if (saved.model.isEmpty())
                continue;
            auto byModel = std::find_if(
                archive.seasonByModel.begin(), archive.seasonByModel.end(),
                [&](const ModelTotals& totals) { return totals.model == saved.model; });
            // The append may move the list's storage, so the iterator is taken from what insert
            // returns.
            if (byModel == archive.seasonByModel.end())
                byModel =
                    archive.seasonByModel.insert(archive.seasonByModel.end(), {saved.model, {}});
            byModel->totals.add(graded.games.last());
        }
        archive.season.add(graded.totals);
        archive.sheets << graded;
    }
    return archive;
}

} // namespace quorvane
