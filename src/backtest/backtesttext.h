#pragma once

#include "backtest.h"
#include "report/texttable.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace quorvane {

// The backtest as text, the same in quorvane-data and in the program's window: a row for each
// week and a last one, "all", for the whole range. Numbers are written the same whatever the
// locale: mean errors in points with two decimals ("10.25"), empty over no games; shares with
// one decimal ("58.8%").

// Each comes for one model's backtest, and for the two models' backtests of the same weeks side
// by side (Season Averages first, then Ratings; the games and the line's figures once).

// week,games,winners,margin_mae,total_mae,line_games,line_winners,line_margin_mae,
// line_total_mae,ats_w,ats_l,ou_w,ou_l; for the two models each model's winners and errors,
// and its record against the line, come once for each, as classic_winners, ratings_winners ...
QStringList backtestCsvHeader();
QStringList bothModelsCsvHeader();
QList<QStringList> backtestCsvRows(const Backtest& backtest);
QList<QStringList> backtestCsvRows(const Backtest& classic, const Backtest& ratings);

// The table to read: the same figures, each record against the line as one "W-L" cell; every
// column holds numbers, and the last row is the total. No rows when no week was checked; no
// columns of the line when no game had one. With two models, their columns are named
// "Averages ..." and "Ratings ...".
TextTable backtestTable(const Backtest& backtest);
TextTable backtestTable(const Backtest& classic, const Backtest& ratings);

// A few lines that sum the whole range up: the games, the model's winners (its predicted ties,
// each a miss, counted) and errors, the line's, the model's record against the line, and the
// games whose favourite is neither club.
QStringList backtestSummary(const Backtest& backtest);
QStringList backtestSummary(const Backtest& classic, const Backtest& ratings);

// The quality of the chances of the models checked and of the line (over the games with one):
// for each, a row for each bin of the home club's chance, 0-10% to 90-100% (its games, the mean
// chance given and the share won), then its row "all" with the games, the Brier score, the log
// loss and the calibration slope. Columns model,bin,games,mean_chance,share_won,brier,log_loss,
// slope; the models named classic, ratings and line; figures with four decimals.
struct ChancesOfModel {
    QString model;
    const std::vector<ForecastChance>* chances;
};
QStringList chancesCsvHeader();
QList<QStringList> chancesCsvRows(const QList<ChancesOfModel>& models);

// "3 games name a favourite that is neither of their clubs; their spread is left out."
QString unknownFavouritesText(int games);

// A mean error as the table shows it: "10.25", or empty for nothing.
QString errorText(std::optional<double> error);

} // namespace quorvane
