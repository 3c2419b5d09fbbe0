/*
 * Turns backtests into CSV rows, display tables and summary sentences, for one model or for two
 * side by side. The public functions wrap their backtests in a list of models, and shared helpers
 * build the headers and rows from it, so both forms follow the same path. Columns of the betting
 * line appear once and are read from the first model, which assumes that both models were checked
 * on the same games and weeks. Headers and cells are built apart and must keep the same order.
 */
#include "backtesttext.h"

#include "data/numbertext.h"
#include "prediction/predictionmodel.h"

namespace quorvane {

namespace {
// Labels the closing row in the week files' CSV and table and in the chances' CSV alike.
const QString allWeeks = QStringLiteral("all");

QString number(int value)
{
    return QString::number(value);
}

QString record(int wins, int losses)
{
    return QStringLiteral("%1-%2").arg(wins).arg(losses);
}

// "150 of 255 (58.8%)"
QString share(int part, int whole)
{
    // The whole must not be 0; summary asks for a share only after finding games or lines to
    // count. 150 of 255 is 58.82 percent, shown as 58.8%.
    return QStringLiteral("%1 of %2 (%3%)")
        .arg(number(part), number(whole), decimalText(100.0 * part / whole, 1));
}

// The figures of one model's columns: its own name before each caption, and before each CSV
// key, when two models stand side by side.
struct ModelColumns {
    QString caption; // "", or "Averages " or "Ratings "
    QString key;     // "", or "classic_" or "ratings_"
    // Not owned: the backtest must outlive the list, so the callers build the list and use it up
    // within one statement.
    const Backtest* backtest;
};

QList<ModelColumns> oneModel(const Backtest& backtest)
{
    return {{QString(), QString(), &backtest}};
}

QList<ModelColumns> bothModels(const Backtest& classic, const Backtest& ratings)
{
    // The CSV keys come from modelKey with an underscore added, while the captions are written out
    // here; the order, averages first, decides whose figures supply the line's columns.
    return {
        {QStringLiteral("Averages "), modelKey(PredictionModel::SeasonAverages) + '_', &classic},
        {QStringLiteral("Ratings "), modelKey(PredictionModel::Ratings) + '_', &ratings}};
}

QStringList csvHeader(const QList<ModelColumns>& models)
{
    // The order is the week and games, three columns for each model, the four of the line, then
    // four of record for each model. gamesAndErrors and csvRows fill the cells in this order, so a
    // column added here needs its cell there.
    QStringList header{"week", "games"};
    for (const ModelColumns& model : models)
        header << model.key + "winners" << model.key + "margin_mae" << model.key + "total_mae";
    header << "line_games"
           << "line_winners"
           << "line_margin_mae"
           << "line_total_mae";
    for (const ModelColumns& model : models)
        header << model.key + "ats_w" << model.key + "ats_l" << model.key + "ou_w"
               << model.key + "ou_l";
    return header;
}

// Every week's row, then the whole range's, each made by row from its label and the figures
// of each model (the same games, the same line).
template <typename MakeRow>
QList<QStringList> rowsOf(const QList<ModelColumns>& models, MakeRow makeRow)
{
    // A negative index stands for the whole range; any other is a position in weeks, not a week
    // number, so a range from week 2 has week 2 at index 0.
    const auto figuresOf = [&](qsizetype week) {
        QList<const BacktestFigures*> figures;
        for (const ModelColumns& model : models)
            figures << (week < 0 ? &model.backtest->all : &model.backtest->weeks[week].figures);
        return figures;
    };
    QList<QStringList> rows;
    // The first model's weeks drive the loop and index the other model's list too, so both must
    // cover the same range.
    const QList<BacktestWeek>& weeks = models.first().backtest->weeks;
    for (qsizetype week = 0; week < weeks.size(); ++week)
        rows << makeRow(number(weeks[week].week), figuresOf(week));
    // This row is added even when there are no weeks; table guards against that itself, the CSV
    // keeps the row.
    rows << makeRow(allWeeks, figuresOf(-1));
    return rows;
}

// The cells the table and the CSV share: the label, the games, each model's winners and errors,
// and the line's unless it is left out.
enum class LineCells { Shown, LeftOut };
QStringList gamesAndErrors(const QString& week, const QList<const BacktestFigures*>& figures,
                           LineCells lineCells = LineCells::Shown)
{
    // The game count and the line's figures do not depend on the model, so the first one's stand
    // for all.
    const BacktestFigures& line = *figures.first();
    QStringList cells{week, number(line.games)};
    // A model without games has no mean error, so those cells are empty text and the columns still
    // line up.
    for (const BacktestFigures* model : figures)
        cells << number(model->winners) << errorText(model->marginMae())
              << errorText(model->totalMae());
    if (lineCells == LineCells::LeftOut)
        return cells;
    return cells << number(line.lineGames) << number(line.lineWinners)
                 << errorText(line.lineMarginMae()) << errorText(line.lineTotalMae());
}

QList<QStringList> csvRows(const QList<ModelColumns>& models)
{
    return rowsOf(models, [](const QString& week, const QList<const BacktestFigures*>& figures) {
        QStringList cells = gamesAndErrors(week, figures);
        // The records follow the line's cells in a second loop over the models, as in csvHeader.
        for (const BacktestFigures* model : figures)
            cells << number(model->atsWins) << number(model->atsLosses) << number(model->ouWins)
                  << number(model->ouLosses);
        return cells;
    });
}

TextTable table(const QList<ModelColumns>& models)
{
    // Without a line in the games there is nothing to show of it, nor of a record against it.
    const LineCells lineCells =
        models.first().backtest->all.hasLines() ? LineCells::Shown : LineCells::LeftOut;
    // Starts with the two captions that precede any model's; the model and line captions are
    // appended in the order in which the cells are made below.
    TextTable table{{"Week", "Games"}, {}, {}, true};
    for (const ModelColumns& model : models)
        table.captions << model.caption + "winners" << model.caption + "margin"
                       << model.caption + "total";
    // The captions and the cells test the same lineCells, so a table without lines drops both
    // together and keeps its columns matched.
    if (lineCells == LineCells::Shown) {
        table.captions << "Line games"
                       << "Line winners"
                       << "Line margin"
                       << "Line total";
        for (const ModelColumns& model : models)
            table.captions << model.caption + "ATS" << model.caption + "O/U";
    }
    if (models.size() == 1) { // the captions of one model's table, as they have always read
        // Positions 2 to 4 are the model's three captions after Week and Games, so this must run
        // while that order holds.
        table.captions.replace(2, "Winners");
        table.captions.replace(3, "Margin error");
        table.captions.replace(4, "Total error");
    }
    // Sized only now, when all the captions are in, so that each column has its flag.
    table.numbers.fill(true, table.captions.size());
    // With no weeks the table stays empty instead of showing a lone closing row of zeros.
    if (!models.first().backtest->weeks.isEmpty()) {
        table.rows = rowsOf(
            models, [lineCells](const QString& week, const QList<const BacktestFigures*>& figures) {
                QStringList cells = gamesAndErrors(week, figures, lineCells);
                if (lineCells == LineCells::Shown) {
                    // Wins and losses share one cell here, such as 7-5, where the CSV gives each
                    // its own column.
                    for (const BacktestFigures* model : figures)
                        cells << record(model->atsWins, model->atsLosses)
                              << record(model->ouWins, model->ouLosses);
                }
                return cells;
            });
    }
    return table;
}

// What one model did over the whole range, in a sentence: "The model picked ..." or
// "Ratings picked ...".
QString modelSentence(const QString& who, const BacktestFigures& all)
{
    // The share counts predicted ties in its whole, and the added clause tells the reader so; with
    // no predicted tie the clause is left out.
    QString winners = share(all.winners, all.games);
    if (all.predictedTies == 1)
        winners += QStringLiteral(", its 1 predicted tie counted as a miss");
    else if (all.predictedTies > 1)
        winners += QStringLiteral(", its %1 predicted ties counted as misses")
                       .arg(number(all.predictedTies));
    // All four texts are filled in by one call, so a percent sign inside the share is not taken
    // for a place marker.
    return QStringLiteral("%1 picked the winner in %2; its margin was off by %3 points a game, "
                          "its total by %4.")
        .arg(who, winners, errorText(all.marginMae()), errorText(all.totalMae()));
}

QStringList summary(const QList<std::pair<QString, const BacktestFigures*>>& models,
                    const Backtest& backtest)
{
    // The games, the line and the unknown favourites are told once, from this backtest; only the
    // winners, errors and records come from each model's figures.
    const BacktestFigures& all = backtest.all;
    // This test comes first because first() and last() below need at least one week, and the next
    // one because a share of no games would divide by zero.
    if (backtest.weeks.isEmpty()) {
        return {QStringLiteral("Nothing to check yet: the predictions are checked from week 2 "
                               "on, once its games have been played.")};
    }
    if (all.games == 0)
        return {QStringLiteral("No game has been played in the weeks checked.")};
    const int first = backtest.weeks.first().week;
    const int last = backtest.weeks.last().week;
    QStringList lines;
    // A range of one week gets the singular wording. The count is of games played, not of games
    // scheduled.
    lines
        << (first == last
                ? QStringLiteral("Week %1: %2 games.").arg(first).arg(all.games)
                : QStringLiteral("Weeks %1 to %2: %3 games.").arg(first).arg(last).arg(all.games));
    for (const auto& [who, figures] : models)
        lines << modelSentence(who, *figures);
    // Spread and total are tested apart, so a season whose file has only totals still gets the
    // sentence on totals.
    if (all.lineGames > 0) {
        lines << QStringLiteral("The line picked the winner in %1; its margin was off by %2.")
                     .arg(share(all.lineWinners, all.lineGames), errorText(all.lineMarginMae()));
    }
    if (all.totalLineGames > 0) {
        lines << QStringLiteral("The line's total was off by %1 in %2 games.")
                     .arg(errorText(all.lineTotalMae()), number(all.totalLineGames));
    }
    if (!all.hasLines())
        lines << QStringLiteral("No game has a line.");
    if (all.hasLines() && models.size() == 1) {
        // With a single model its figures and the backtest's are the same object, so the record
        // can be read from all.
        lines << QStringLiteral("Against the spread the model went %1, against the total %2; "
                                "pushes, and games where the model gave the line's own figure, "
                                "count neither way.")
                     .arg(record(all.atsWins, all.atsLosses), record(all.ouWins, all.ouLosses));
    } else if (all.hasLines()) {
        // With two models each gets its own sentence, and the note on pushes follows once for
        // both.
        for (const auto& [who, figures] : models) {
            lines << QStringLiteral("Against the spread %1 went %2, against the total %3.")
                         .arg(who, record(figures->atsWins, figures->atsLosses),
                              record(figures->ouWins, figures->ouLosses));
        }
        lines << QStringLiteral("Pushes, and games where a model gave the line's own figure, "
                                "count neither way.");
    }
    // Told even when no game has a line, since an unknown favourite may be the reason a spread is
    // absent.
    if (all.favouritesUnknown > 0) {
        lines << unknownFavouritesText(all.favouritesUnknown);
    }
    return lines;
}
} // namespace

QString errorText(std::optional<double> error)
{
    // A missing error becomes empty text, not 0.00, which would read as a perfect forecast.
    return error ? decimalText(*error, 2) : QString();
}

QStringList backtestCsvHeader()
{
    // Only the keys are read for a header, so an empty backtest will do; it lives until the
    // statement ends.
    return csvHeader(oneModel({}));
}

QStringList bothModelsCsvHeader()
{
    const Backtest none;
    // The same empty backtest serves for both models, since only their keys differ.
    return csvHeader(bothModels(none, none));
}

QList<QStringList> backtestCsvRows(const Backtest& backtest)
{
    return csvRows(oneModel(backtest));
}

QList<QStringList> backtestCsvRows(const Backtest& classic, const Backtest& ratings)
{
    return csvRows(bothModels(classic, ratings));
}

TextTable backtestTable(const Backtest& backtest)
{
    return table(oneModel(backtest));
}

TextTable backtestTable(const Backtest& classic, const Backtest& ratings)
{
    return table(bothModels(classic, ratings));
}

QString unknownFavouritesText(int games)
{
    // One game needs its own sentence, as the verb and pronouns change along with the noun.
    if (games == 1) {
        return QStringLiteral("1 game names a favourite that is neither of its clubs; its spread "
                              "is left out.");
    }
    return QStringLiteral("%1 games name a favourite that is neither of their clubs; their "
                          "spread is left out.")
        .arg(games);
}

QStringList backtestSummary(const Backtest& backtest)
{
    return summary({{QStringLiteral("The model"), &backtest.all}}, backtest);
}

QStringList backtestSummary(const Backtest& classic, const Backtest& ratings)
{
    // The sentences use the models' full names from modelName, not the short captions of the
    // table. The averages' backtest also supplies the figures common to both.
    return summary({{modelName(PredictionModel::SeasonAverages), &classic.all},
                    {modelName(PredictionModel::Ratings), &ratings.all}},
                   classic);
}

QStringList chancesCsvHeader()
{
    return {"model", "bin", "games", "mean_chance", "share_won", "brier", "log_loss", "slope"};
}

// Gives each model ten bin rows and a closing row, even when it has no chances, so the number of
// rows depends only on the number of models.
QList<QStringList> chancesCsvRows(const QList<ChancesOfModel>& models)
{
    // Four fixed decimals, finer than the two of errorText, because these figures are mostly
    // fractions of 1.
    const auto figure = [](double value) { return QString::number(value, 'f', 4); };
    QList<QStringList> rows;
    for (const ChancesOfModel& model : models) {
        const ChanceFigures figures = chanceFiguresOf(*model.chances);
        for (std::size_t bin = 0; bin < figures.bins.size(); ++bin) {
            // The last three cells stay empty because the scores and the slope belong to all the
            // chances together; the closing row in turn leaves the two bin columns empty. Bin 3 is
            // labelled 30-40%.
            const ChanceFigures::Bin& counted = figures.bins[bin];
            // An empty bin shows its count of 0 but no means, since the zeros stored there were
            // never measured.
            const bool any = counted.games > 0;
            rows << QStringList{model.model,
                                QStringLiteral("%1-%2%").arg(bin * 10).arg(bin * 10 + 10),
                                number(counted.games),
                                any ? figure(counted.meanChance) : QString(),
                                any ? figure(counted.shareWon) : QString(),
                                {},
                                {},
                                {}};
        }
        // Without games the scores are left blank, as a Brier score of 0 would look perfect.
        const bool any = figures.games > 0;
        rows << QStringList{model.model,
                            allWeeks,
                            number(figures.games),
                            {},
                            {},
                            any ? figure(figures.brier) : QString(),
                            any ? figure(figures.logLoss) : QString(),
                            any ? figure(figures.slope) : QString()};
    }
    return rows;
}

} // namespace quorvane
