#pragma once

#include "grading.h"
#include "report/texttable.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace quorvane {

namespace gradedMessages {
inline const QString noGamesTable =
    QStringLiteral("football.drb has no Games table, so there is nothing to grade against.");
inline const QString noSheets = QStringLiteral(
    "No week is archived yet: the saved games are kept here when a new week begins.");
} // namespace gradedMessages

// The graded archive as the window, the printed report and quorvane-data show it.

// One line of figures: "3 of 4 games graded, 2 winners picked, mean margin error 6.5, covers
// 1-1, 1 push".
QString totalsSentence(const GradeTotals& totals);
// When a sheet was archived, as "2022-11-07 18:30" in local time.
QString archivedText(const QDateTime& archived);

// The games of a sheet: the teams, the prediction, the lines, the edge and pick, and how it
// went. gradable is false when there was nothing to grade against.
TextTable gradedGamesTable(const GradedSheet& sheet, bool gradable);
// One row a sheet with its figures.
TextTable sheetsTable(const GradedArchive& archive);

// As CSV records: one per game, with its sheet, the saved game's fields and the grade.
const QStringList& gradedGameFieldNames();
QStringList gradedGameFieldTexts(const GradedSheet& sheet, const GradedGame& game, bool gradable);
// As CSV records: the figures of each sheet, and of the season in a row whose Sheet is "all".
const QStringList& totalsFieldNames();
QStringList sheetTotalsFieldTexts(const GradedSheet& sheet);
QStringList seasonTotalsFieldTexts(const GradeTotals& season);

// What a report of the graded archive is given: sheets (each with the totals fields, Covers,
// Totals and its games, Season false where it is not known; each game with the CSV's game
// fields, Predicted, Score (the Result without the note on reversed sides) and SidesReversed
// (true or false)), season (the totals fields, Covers and Totals; false without
// sheets), count (of sheets), noSheets and nothingToGrade (a message each, or false).
QVariantMap gradedReportValues(const GradedArchive& archive);

} // namespace quorvane
