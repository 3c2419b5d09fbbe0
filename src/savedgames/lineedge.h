#pragma once

#include "data/records.h"

#include <QString>
#include <optional>

namespace quorvane {

// The club a prediction takes against the betting line.
enum class Pick { None, Home, Visitor };

// How far a saved prediction stands from its line: the predicted margin (home minus visitor)
// less the margin the line gives. Above 0 the prediction takes the home club against the
// line, below 0 the visiting club, at 0 neither.
struct LineEdge {
    double edge = 0;
    Pick pick = Pick::None;
};

// The margin, home minus visitor, that the saved line gives: -HomeLine when a home line is
// saved (-3 favours the home club by 3), else +VisitingLine (+3 favours the home club by 3);
// nothing without a line.
std::optional<double> lineMargin(const SavedGame& game);
// PFHomeTeam - PFVisitingTeam; nothing when either score text is not a number.
std::optional<double> predictedMargin(const SavedGame& game);
// The edge of a game with a line and both scores; nothing otherwise.
std::optional<LineEdge> lineEdge(const SavedGame& game);

// As reports, exports and the grid show them: the edge as a number ("3", "-2.5") and the
// picked club's name; both empty without an edge, the pick empty at an edge of 0.
QString edgeText(const SavedGame& game);
QString pickText(const SavedGame& game);
// The edge in a sentence, for the tip of a saved game's row.
QString edgeDescription(const SavedGame& game);

} // namespace quorvane
