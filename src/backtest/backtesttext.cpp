#include "backtesttext.h"

namespace quorvane {

namespace {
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
    return QStringLiteral("%1 of %2 (%3%)")
        .arg(number(part), number(whole), QString::number(100.0 * part / whole, 'f', 1));
}

// The cells the table and the CSV share: the label, then games, winners and errors of the
// model and of the line.
QStringList gamesAndErrors(const QString& week, const BacktestFigures& figures)
{
    return {week,
            number(figures.games),
            number(figures.winners),
            errorText(figures.marginMae()),
            errorText(figures.totalMae()),
            number(figures.lineGames),
            number(figures.lineWinners),
            errorText(figures.lineMarginMae()),
            errorText(figures.lineTotalMae())};
}

// Every week's row, then the whole range's, each made by row from its label and figures.
template <typename MakeRow> QList<QStringList> rowsOf(const Backtest& backtest, MakeRow makeRow)
{
    QList<QStringList> rows;
    for (const BacktestWeek& week : backtest.weeks)
        rows << makeRow(number(week.week), week.figures);
    rows << makeRow(allWeeks, backtest.all);
    return rows;
}
} // namespace

QString errorText(std::optional<double> error)
{
    return error ? QString::number(*error, 'f', 2) : QString();
}

QStringList backtestCsvHeader()
{
    return {"week",         "games",           "winners",
            "margin_mae",   "total_mae",       "line_games",
            "line_winners", "line_margin_mae", "line_total_mae",
            "ats_w",        "ats_l",           "ou_w",
            "ou_l"};
}

QList<QStringList> backtestCsvRows(const Backtest& backtest)
{
    return rowsOf(backtest, [](const QString& week, const BacktestFigures& figures) {
        return gamesAndErrors(week, figures) << number(figures.atsWins) << number(figures.atsLosses)
                                             << number(figures.ouWins) << number(figures.ouLosses);
    });
}

TextTable backtestTable(const Backtest& backtest)
{
    TextTable table{{"Week", "Games", "Winners", "Margin error", "Total error", "Line games",
                     "Line winners", "Line margin", "Line total", "ATS", "O/U"},
                    {},
                    {},
                    true};
    table.numbers.fill(true, table.captions.size());
    if (!backtest.weeks.isEmpty()) {
        table.rows = rowsOf(backtest, [](const QString& week, const BacktestFigures& figures) {
            return gamesAndErrors(week, figures) << record(figures.atsWins, figures.atsLosses)
                                                 << record(figures.ouWins, figures.ouLosses);
        });
    }
    return table;
}

QString unknownFavouritesText(int games)
{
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
    const BacktestFigures& all = backtest.all;
    if (backtest.weeks.isEmpty()) {
        return {QStringLiteral("Nothing to check yet: the predictions are checked from week 2 "
                               "on, once its games have been played.")};
    }
    if (all.games == 0)
        return {QStringLiteral("No game has been played in the weeks checked.")};
    const int first = backtest.weeks.first().week;
    const int last = backtest.weeks.last().week;
    QStringList lines;
    lines
        << (first == last
                ? QStringLiteral("Week %1: %2 games.").arg(first).arg(all.games)
                : QStringLiteral("Weeks %1 to %2: %3 games.").arg(first).arg(last).arg(all.games));
    lines << QStringLiteral("The model picked the winner in %1; its margin was off by %2 points "
                            "a game, its total by %3.")
                 .arg(share(all.winners, all.games), errorText(all.marginMae()),
                      errorText(all.totalMae()));
    if (all.lineGames > 0) {
        lines << QStringLiteral("The line picked the winner in %1; its margin was off by %2.")
                     .arg(share(all.lineWinners, all.lineGames), errorText(all.lineMarginMae()));
    }
    if (all.totalLineGames > 0) {
        lines << QStringLiteral("The line's total was off by %1 in %2 games.")
                     .arg(errorText(all.lineTotalMae()), number(all.totalLineGames));
    }
    if (all.lineGames == 0 && all.totalLineGames == 0)
        lines << QStringLiteral("No game has a line.");
    if (all.lineGames > 0 || all.totalLineGames > 0) {
        lines << QStringLiteral("Against the spread the model went %1, against the total %2; "
                                "pushes, and games where the model gave the line's own figure, "
                                "count neither way.")
                     .arg(record(all.atsWins, all.atsLosses), record(all.ouWins, all.ouLosses));
    }
    if (all.favouritesUnknown > 0) {
        lines << unknownFavouritesText(all.favouritesUnknown);
    }
    return lines;
}

} // namespace quorvane
