/*
 * Turns a graded archive into text for tables, CSV records and the values of a report. Small
 * helpers each word one thing, such as a result, a cover or a mean, and the tables, the records
 * and the report all draw on them, so a grade reads the same wherever it is shown. Field names and
 * field texts are separate lists matched by position, so a field added to one must be added at the
 * same place in the other. Nothing is graded here, and a figure that is missing becomes an empty
 * text.
 */
#include "gradedfields.h"

#include "lineedge.h"
#include "savedgamefields.h"
#include "data/numbertext.h"

namespace quorvane {

namespace {
// Only a count of exactly 1 takes the singular, so 0 gives "0 games".
QString counted(int count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// How the game went, or why it is not known, without the note that the sides were reversed.
QString scoreText(const GradedSheet& sheet, const GradedGame& game, bool gradable)
{
    // Without anything to grade against the text stays empty, as "not found" would suggest that a
    // search was made.
    if (!gradable)
        return QString();
    // Tested before the game itself: no game of such a sheet is looked for, so each would
    // otherwise read "not found". The season is dereferenced, so otherSeason may be set only on a
    // sheet whose season is known.
    if (sheet.otherSeason)
        return QStringLiteral("season %1").arg(*sheet.season);
    if (!game.game)
        return QStringLiteral("not found");
    // Has to come before the scores are dereferenced below.
    if (!game.game->played())
        return QStringLiteral("not played yet");
    // The home score of the saved game's sides comes first. If the saved home club really played
    // away and lost 17 to 24, the turned game gives "17-24".
    return QStringLiteral("%1-%2").arg(*game.game->homeScore).arg(*game.game->visitorScore);
}

QString resultText(const GradedSheet& sheet, const GradedGame& game, bool gradable)
{
    const QString score = scoreText(sheet, game, gradable);
    // The note follows whatever the score text says, as in "not played yet, sides reversed".
    return game.sidesReversed ? score + QStringLiteral(", sides reversed") : score;
}

QString seasonText(const GradedSheet& sheet)
{
    return sheet.season ? QString::number(*sheet.season) : QString();
}

// The sheet's own fields: Sheet, Week, Season, Archived.
QStringList sheetFieldTexts(const GradedSheet& sheet)
{
    // These four texts fill the first four places of both the game records and the totals records.
    return {QString::number(sheet.sheet), QString::number(sheet.week), seasonText(sheet),
            archivedText(sheet.archived)};
}

QString winnerText(const GradedGame& game)
{
    // The first test asks whether there is a verdict at all, the second what it is; an ungraded
    // game must not read as "no".
    if (!game.winnerPicked)
        return QString();
    return *game.winnerPicked ? QStringLiteral("yes") : QStringLiteral("no");
}

QString marginErrorText(const GradedGame& game)
{
    // Tests for presence, not for a value above 0, so a margin predicted exactly still shows its
    // error.
    return game.marginError ? shortestText(*game.marginError) : QString();
}

QString coverText(Cover cover)
{
    // There is no default case, so a compiler that checks switches can point out a Cover value
    // added later.
    switch (cover) {
    case Cover::Covered:
        return QStringLiteral("covered");
    case Cover::NotCovered:
        return QStringLiteral("not covered");
    case Cover::Push:
        return QStringLiteral("push");
    case Cover::None:
        break;
    }
    return QString();
}

QString predictedText(const SavedGame& game)
{
    // Joins the score texts as they were saved, so a prediction that is not a number still shows.
    return game.pfHomeTeam + QLatin1Char('-') + game.pfVisitingTeam;
}

QString meanText(const GradeTotals& totals)
{
    const std::optional<double> mean = totals.meanMarginError();
    return mean ? decimalText(*mean, 1) : QString();
}

QString coversText(const GradeTotals& totals)
{
    // Pushes are left out of this pair and are shown on their own.
    return QStringLiteral("%1-%2").arg(totals.covered).arg(totals.notCovered);
}

// The figures of the totals fields from Games on.
QStringList figureTexts(const GradeTotals& totals)
{
    // Seven texts, in the order of totalsFieldNames from "Games" to "Pushes".
    return {QString::number(totals.games),   QString::number(totals.graded),
            QString::number(totals.winners), meanText(totals),
            QString::number(totals.covered), QString::number(totals.notCovered),
            QString::number(totals.pushes)};
}

QVariantMap fieldValues(const QStringList& names, const QStringList& texts)
{
    QVariantMap values;
    // The loop runs over the names, so texts must be at least as long or the index runs past its
    // end.
    for (qsizetype i = 0; i < names.size(); ++i)
        values.insert(names[i], texts[i]);
    return values;
}

// Covers and Totals go only into the report's map; the CSV records carry the won and lost covers
// as separate fields.
QVariantMap totalsValues(const QStringList& texts, const GradeTotals& totals)
{
    QVariantMap values = fieldValues(totalsFieldNames(), texts);
    values.insert(QStringLiteral("Covers"), coversText(totals));
    values.insert(QStringLiteral("Totals"), totalsSentence(totals));
    return values;
}
} // namespace

QString totalsSentence(const GradeTotals& totals)
{
    QString sentence = QStringLiteral("%1 of %2 graded")
                           .arg(totals.graded)
                           .arg(counted(totals.games, "game", "games"));
    // With no graded game there are no winners, mean or covers to tell, so 4 ungraded games give
    // just "0 of 4 games graded".
    if (totals.graded == 0)
        return sentence;
    sentence += QStringLiteral(", %1, mean margin error %2, covers %3")
                    .arg(counted(totals.winners, "winner picked", "winners picked"),
                         meanText(totals), coversText(totals));
    if (totals.pushes > 0)
        sentence += QStringLiteral(", ") + counted(totals.pushes, "push", "pushes");
    return sentence;
}

QString archivedText(const QDateTime& archived)
{
    // An invalid time gives an empty text.
    return archived.isValid() ? archived.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                              : QString();
}

TextTable gradedGamesTable(const GradedSheet& sheet, bool gradable)
{
    // Headings, flags and the texts of each row run in parallel, eleven of each, so a new column
    // needs a change in all three.
    TextTable table{{"Home Team", "Visiting Team", "Predicted", "Home Line", "Visiting Line",
                     "Edge", "Pick", "Result", "Winner", "Margin Error", "Cover"},
                    {false, false, true, true, true, true, false, true, false, true, false},
                    {}};
    for (const GradedGame& game : sheet.games) {
        const SavedGame& saved = game.saved;
        table.rows << QStringList{saved.homeTeam,
                                  saved.visitingTeam,
                                  predictedText(saved),
                                  lineText(saved.homeLine),
                                  lineText(saved.visitingLine),
                                  edgeText(saved),
                                  pickText(saved),
                                  resultText(sheet, game, gradable),
                                  winnerText(game),
                                  marginErrorText(game),
                                  coverText(game.cover)};
    }
    return table;
}

TextTable sheetsTable(const GradedArchive& archive)
{
    TextTable table{{"Week", "Season", "Archived", "Games", "Graded", "Winners", "Mean Error",
                     "Covers", "Pushes"},
                    {true, true, false, true, true, true, true, true, true},
                    {}};
    // Rows follow archive.sheets one for one, so a row's number is also the index of its sheet.
    for (const GradedSheet& sheet : archive.sheets) {
        const GradeTotals& totals = sheet.totals;
        table.rows << QStringList{QString::number(sheet.week),
                                  seasonText(sheet),
                                  archivedText(sheet.archived),
                                  QString::number(totals.games),
                                  QString::number(totals.graded),
                                  QString::number(totals.winners),
                                  meanText(totals),
                                  coversText(totals),
                                  QString::number(totals.pushes)};
    }
    return table;
}

const QStringList& gradedGameFieldNames()
{
    // Built once, on the first call: four sheet fields, the saved game's own fields, then four for
    // the grade. gradedGameFieldTexts joins its parts in the same order.
    static const QStringList names = QStringList{"Sheet", "Week", "Season", "Archived"} +
                                     savedGameFieldNames() +
                                     QStringList{"Result", "Winner", "MarginError", "Cover"};
    return names;
}

QStringList gradedGameFieldTexts(const GradedSheet& sheet, const GradedGame& game, bool gradable)
{
    return sheetFieldTexts(sheet) + savedGameFieldTexts(game.saved) +
           QStringList{resultText(sheet, game, gradable), winnerText(game), marginErrorText(game),
                       coverText(game.cover)};
}

const QStringList& totalsFieldNames()
{
    static const QStringList names{"Sheet",     "Week",       "Season",  "Archived",
                                   "Games",     "Graded",     "Winners", "MeanMarginError",
                                   "CoversWon", "CoversLost", "Pushes"};
    return names;
}

QStringList sheetTotalsFieldTexts(const GradedSheet& sheet)
{
    return sheetFieldTexts(sheet) + figureTexts(sheet.totals);
}

QStringList seasonTotalsFieldTexts(const GradeTotals& season)
{
    // "all" stands under Sheet, and three blanks hold the places of Week, Season and Archived so
    // that the figures land under their own names.
    return QStringList{QStringLiteral("all"), QString(), QString(), QString()} +
           figureTexts(season);
}

QVariantMap gradedReportValues(const GradedArchive& archive)
{
    QVariantList sheets;
    for (const GradedSheet& sheet : archive.sheets) {
        QVariantList games;
        for (const GradedGame& game : sheet.games) {
            QVariantMap values = fieldValues(gradedGameFieldNames(),
                                             gradedGameFieldTexts(sheet, game, archive.gradable));
            values.insert(QStringLiteral("Predicted"), predictedText(game.saved));
            values.insert(QStringLiteral("Score"), scoreText(sheet, game, archive.gradable));
            // Kept as a bool, not a text, so that a template can use it as a condition.
            values.insert(QStringLiteral("SidesReversed"), game.sidesReversed);
            games << values;
        }
        QVariantMap values = totalsValues(sheetTotalsFieldTexts(sheet), sheet.totals);
        // Replaces the empty text already stored under Season, so that a template section on it is
        // skipped. The Season of each game stays an empty text.
        if (!sheet.season)
            values.insert(QStringLiteral("Season"), false);
        values.insert(QStringLiteral("games"), games);
        sheets << values;
    }

    QVariantMap values;
    values.insert(QStringLiteral("sheets"), sheets);
    const bool none = archive.sheets.isEmpty();
    // season and noSheets are opposites: an archive with sheets gives the totals and false, an
    // empty one gives false and the message.
    values.insert(
        QStringLiteral("season"),
        none ? QVariant(false)
             : QVariant(totalsValues(seasonTotalsFieldTexts(archive.season), archive.season)));
    values.insert(QStringLiteral("noSheets"),
                  none ? QVariant(gradedMessages::noSheets) : QVariant(false));
    values.insert(QStringLiteral("count"), QString::number(archive.sheets.size()));
    // Depends on gradable alone, so this message can appear with or without sheets.
    values.insert(QStringLiteral("nothingToGrade"),
                  archive.gradable ? QVariant(false) : QVariant(gradedMessages::noGamesTable));
    return values;
}

} // namespace quorvane
