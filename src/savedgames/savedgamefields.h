#pragma once

#include "data/records.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace quorvane {

// The fields of a saved game as reports and exports show them: the six of table OutPut, named
// and ordered as there, then Model (the model that predicted it, empty for a game saved before
// it was recorded), Edge and Pick (the prediction against the line). A line shows as a number
// without a needless fraction ("-4", "7"), an unset line empty.
const QStringList& savedGameFieldNames();
QStringList savedGameFieldTexts(const SavedGame& game);
// A line as the fields show it.
QString lineText(const std::optional<double>& line);
// A stored line as the grid shows it: what is not a finite number shows as an unset line, the
// same as in the report and the exports.
QString storedLineText(const QVariant& value);

// What the saved games' report ("output.rpt") is given besides what every report is: games (in
// table order, records of the fields above: report/reportrecords.h), count, and year: the season
// of the week, or false where it is not known.
QVariantMap savedGamesReportValues(const QList<SavedGame>& games, std::optional<int> season);

} // namespace quorvane
