/*
 * Works out how far a saved prediction stands from its betting line and puts that into words.
 * lineMargin and predictedMargin bring the line and the scores to one scale, home minus visitor,
 * and lineEdge takes the first from the second. A missing line or a score that is not a number
 * leaves the edge empty, which the text functions turn into empty text or a sentence giving the
 * reason.
 */
#include "lineedge.h"

#include "data/numbertext.h"

namespace quorvane {

namespace {
// Negating a line of 0 gives -0, which would show as "-0".
double withoutNegativeZero(double value)
{
    // -0.0 + 0.0 is +0.0, and other values stay as they are.
    return value + 0.0;
}

QString pickedClub(const SavedGame& game, Pick pick)
{
    switch (pick) {
    case Pick::Home:
        return game.homeTeam;
    case Pick::Visitor:
        return game.visitingTeam;
    case Pick::None:
        break;
    }
    return QString();
}
} // namespace

std::optional<double> lineMargin(const SavedGame& game)
{
    if (game.homeLine)
        return withoutNegativeZero(-*game.homeLine);
    if (game.visitingLine)
        return withoutNegativeZero(*game.visitingLine);
    return std::nullopt;
}

std::optional<double> predictedMargin(const SavedGame& game)
{
    const std::optional<double> home = numberFromValue(game.pfHomeTeam);
    const std::optional<double> visitor = numberFromValue(game.pfVisitingTeam);
    if (!home || !visitor)
        return std::nullopt;
    return withoutNegativeZero(*home - *visitor);
}

std::optional<LineEdge> lineEdge(const SavedGame& game)
{
    const std::optional<double> line = lineMargin(game);
    const std::optional<double> predicted = predictedMargin(game);
    if (!line || !predicted)
        return std::nullopt;
    // Predicted scores of 24 and 20 give 4; a home line of -6.5 gives 6.5. The edge is then -2.5,
    // which takes the visitor.
    const double edge = withoutNegativeZero(*predicted - *line);
    return LineEdge{edge, edge > 0 ? Pick::Home : edge < 0 ? Pick::Visitor : Pick::None};
}

QString edgeText(const SavedGame& game)
{
    const std::optional<LineEdge> edge = lineEdge(game);
    return edge ? shortestText(edge->edge) : QString();
}

QString pickText(const SavedGame& game)
{
    const std::optional<LineEdge> edge = lineEdge(game);
    return edge ? pickedClub(game, edge->pick) : QString();
}

QString edgeDescription(const SavedGame& game)
{
    // Asked first, so that an empty edge further down can only come from the scores.
    if (!lineMargin(game))
        return QStringLiteral("No line saved, so no edge.");
    const std::optional<LineEdge> edge = lineEdge(game);
    if (!edge)
        return QStringLiteral("The predicted scores are not numbers, so there is no edge.");
    if (edge->pick == Pick::None)
        return QStringLiteral("Edge 0: the prediction agrees with the line and takes neither "
                              "club.");
    return QStringLiteral("Edge %1: the prediction takes %2 against the line.")
        .arg(shortestText(edge->edge), pickedClub(game, edge->pick));
}

} // namespace quorvane
