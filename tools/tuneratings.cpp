// Finds the constants of the ratings: replays the seasons of a results file week by week, as
// quorvane-data backtest --model ratings does, both with the file's lines and without them (a
// season starts the same way in either, and each game is learnt as what it has), and walks each
// constant up and down in turn, keeping every step that lowers the pooled errors of the margin
// and the total, both readings added up, until no step helps. The spread of margins and the last
// week's doubt, which move no rating, are then fitted to the log loss of the chances. Prints the
// figures before and after, and the constants found.
//
//     quorvane-tune-ratings GAMES.csv FIRST LAST [search | chances | start]
//
// chances fits only the constants of the chances, from the others as they are; start walks
// the constants of a season's start and of learning from the scores alone to the Brier score
// of weeks 1 to 4 without lines, keeping only the steps that leave the margin error and the
// Brier scores (every week, weeks 1 to 4) of the reading with lines no worse.
// The first season only lays the prior down; the seasons after it are measured from week 1.
#include "backtest/backtest.h"
#include "ratings/seasonpriors.h"
#include "season/playedweeks.h"
#include "season/seasonreader.h"

#include <QCoreApplication>
#include <cstdio>

using namespace quorvane;

namespace {
struct Figures {
    BacktestFigures all;
    BacktestFigures lastWeek;   // each season's last week
    BacktestFigures firstWeeks; // weeks 1 to 4
    double margin() const { return *all.marginMae(); }
    double total() const { return *all.totalMae(); }
};

Figures replay(const QList<Season>& seasons, int firstSeason, const RatingsConstants& constants)
{
    Figures figures;
    RatingsPrior prior;
    for (int index = 0; index < seasons.size(); ++index) {
        const int year = firstSeason + index;
        const Season& season = seasons[index];
        if (index > 0) {
            const int last = lastWeekOf(season.games);
            const Backtest backtest = runRatingsBacktest(season, 1, last, prior, constants);
            figures.all += backtest.all;
            for (const BacktestWeek& week : backtest.weeks) {
                if (week.week == last)
                    figures.lastWeek += week.figures;
                if (week.week <= 4)
                    figures.firstWeeks += week.figures;
            }
        }
        prior = carriedInto(
            Ratings::fit(season.clubNames(), season.games, lastSeasonWeek, prior, constants)
                .asPrior(),
            year + 1);
    }
    return figures;
}

struct Readings {
    Figures withLines;
    Figures scoresOnly;
};

Readings replayBoth(const QList<Season>& withLines, const QList<Season>& scoresOnly,
                    int firstSeason, const RatingsConstants& constants)
{
    return {replay(withLines, firstSeason, constants), replay(scoresOnly, firstSeason, constants)};
}

void print(const char* what, const Figures& figures)
{
    const BacktestFigures& all = figures.all;
    const auto lineGap = [](const BacktestFigures& some) {
        return *some.marginMae() - some.lineMarginMae().value_or(*some.marginMae());
    };
    const ChanceFigures chances = chanceFiguresOf(all.chances);
    std::printf("%s: %d games, winners %.1f%%, margin %.3f (behind the line %+.3f), total %.3f "
                "(behind %+.3f); Brier %.4f, log loss %.4f, slope %.3f; last week behind the "
                "line %+.3f, Brier %.4f; weeks 1-4 Brier %.4f\n",
                what, all.games, 100.0 * all.winners / all.games, figures.margin(), lineGap(all),
                figures.total(), figures.total() - all.lineTotalMae().value_or(figures.total()),
                chances.brier, chances.logLoss, chances.slope, lineGap(figures.lastWeek),
                chanceFiguresOf(figures.lastWeek.chances).brier,
                chanceFiguresOf(figures.firstWeeks.chances).brier);
}

// A constant the walk may move, by name.
struct Step {
    const char* name;
    double* value;
};

// Walks each constant up and down in steps of 50%, 20% and 5% in turn, keeping every step that
// helps says helped (it replays with the constants as they stand), until no step helps.
template <typename Helps> void walk(const QList<Step>& steps, Helps helps)
{
    for (double factor : {1.5, 1.2, 1.05}) {
        for (bool improved = true; improved;) {
            improved = false;
            for (const Step& step : steps) {
                for (const double by : {factor, 1 / factor}) {
                    const double was = *step.value;
                    *step.value = was * by;
                    if (helps()) {
                        improved = true;
                        std::printf("  %s %.4g\n", step.name, *step.value);
                        std::fflush(stdout);
                    } else {
                        *step.value = was;
                    }
                }
            }
        }
    }
}

// The value in [low, high] where a function of one value is least, by golden sections.
template <typename Function> double leastOf(Function function, double low, double high)
{
    const double golden = 0.6180339887;
    double one = high - golden * (high - low);
    double other = low + golden * (high - low);
    double atOne = function(one);
    double atOther = function(other);
    for (int step = 0; step < 24; ++step) {
        if (atOne < atOther) {
            high = other;
            other = one;
            atOther = atOne;
            one = high - golden * (high - low);
            atOne = function(one);
        } else {
            low = one;
            one = other;
            atOne = atOther;
            other = low + golden * (high - low);
            atOther = function(other);
        }
    }
    return (low + high) / 2;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 4) {
        std::fprintf(
            stderr,
            "usage: quorvane-tune-ratings GAMES.csv FIRST LAST [search | chances | start]\n");
        return 2;
    }
    const int first = arguments[2].toInt();
    const int last = arguments[3].toInt();
    QList<Season> withLines;
    QList<Season> scoresOnly;
    for (int year = first; year <= last; ++year) {
        SeasonSource source;
        source.gamesPath = arguments[1];
        source.season = year;
        Season season = readSeason(source).season;
        withLines << season;
        leaveLinesOut(season);
        scoresOnly << season;
    }
    RatingsConstants constants = ratingsConstants();
    const auto report = [&](const char* when) {
        const Readings readings = replayBoth(withLines, scoresOnly, first, constants);
        std::printf("%s\n", when);
        print("  with lines", readings.withLines);
        print("  scores only", readings.scoresOnly);
    };
    report("now");
    // The start of a season from the scores alone, to the Brier score of weeks 1 to 4 read
    // without lines, keeping only steps that leave the reading with lines no worse.
    if (arguments.contains(QStringLiteral("start"))) {
        const auto brierOf = [](const BacktestFigures& figures) {
            return chanceFiguresOf(figures.chances).brier;
        };
        const Readings base = replayBoth(withLines, scoresOnly, first, constants);
        const auto allowed = [&](const Readings& r) {
            return r.withLines.margin() <= base.withLines.margin() + 1e-9 &&
                   brierOf(r.withLines.all) <= brierOf(base.withLines.all) + 1e-9 &&
                   brierOf(r.withLines.firstWeeks) <= brierOf(base.withLines.firstWeeks) + 1e-9;
        };
        const QList<Step> steps{
            {"margin carried share", &constants.margin.carriedShare},
            {"margin new season variance", &constants.margin.newSeasonVariance},
            {"margin start variance", &constants.margin.startVariance},
            {"the ratings' doubt's share, scores only", &constants.margin.scoresOnly.doubtShare},
            {"margin result deviation, scores only", &constants.margin.scoresOnly.resultDeviation},
            {"margin club drift, scores only", &constants.margin.scoresOnly.clubDrift},
            {"home edge drift, scores only", &constants.margin.scoresOnly.leagueDrift},
        };
        double best = brierOf(base.scoresOnly.firstWeeks);
        walk(steps, [&] {
            const Readings tried = replayBoth(withLines, scoresOnly, first, constants);
            if (!allowed(tried) || brierOf(tried.scoresOnly.firstWeeks) >= best - 1e-5)
                return false;
            best = brierOf(tried.scoresOnly.firstWeeks);
            return true;
        });
        report("found");
        return 0;
    }
    const bool search = arguments.contains(QStringLiteral("search"));
    if (!search && !arguments.contains(QStringLiteral("chances")))
        return 0;

    FilterConstants& margin = constants.margin;
    FilterConstants& total = constants.total;
    const QList<Step> steps{
        {"margin start variance", &margin.startVariance},
        {"margin carried share", &margin.carriedShare},
        {"margin new season variance", &margin.newSeasonVariance},
        {"home edge new season variance", &margin.leagueNewSeasonVariance},
        {"margin line deviation", &margin.lineDeviation},
        {"margin result deviation, with a line", &margin.withLine.resultDeviation},
        {"margin last week's result deviation, with a line",
         &margin.withLine.lastWeekResultDeviation},
        {"margin club drift, with lines", &margin.withLine.clubDrift},
        {"home edge drift, with lines", &margin.withLine.leagueDrift},
        {"margin result deviation, scores only", &margin.scoresOnly.resultDeviation},
        {"margin last week's result deviation, scores only",
         &margin.scoresOnly.lastWeekResultDeviation},
        {"margin club drift, scores only", &margin.scoresOnly.clubDrift},
        {"home edge drift, scores only", &margin.scoresOnly.leagueDrift},
        {"margin cap", &constants.marginCap},
        {"points start variance", &total.startVariance},
        {"points carried share", &total.carriedShare},
        {"points new season variance", &total.newSeasonVariance},
        {"mean total new season variance", &total.leagueNewSeasonVariance},
        {"total line deviation", &total.lineDeviation},
        {"total result deviation, with a line", &total.withLine.resultDeviation},
        {"total last week's result deviation, with a line",
         &total.withLine.lastWeekResultDeviation},
        {"points drift, with lines", &total.withLine.clubDrift},
        {"mean total drift, with lines", &total.withLine.leagueDrift},
        {"total result deviation, scores only", &total.scoresOnly.resultDeviation},
        {"total last week's result deviation, scores only",
         &total.scoresOnly.lastWeekResultDeviation},
        {"points drift, scores only", &total.scoresOnly.clubDrift},
        {"mean total drift, scores only", &total.scoresOnly.leagueDrift},
    };
    // Both errors of both readings together: the rounded scores tie the margin's error to the
    // total's, and a season starts the same whether its games turn out to have lines or not.
    const auto errorOf = [](const Readings& readings) {
        return readings.withLines.margin() + readings.withLines.total() +
               readings.scoresOnly.margin() + readings.scoresOnly.total();
    };
    Readings best = replayBoth(withLines, scoresOnly, first, constants);
    if (search) {
        walk(steps, [&] {
            const Readings tried = replayBoth(withLines, scoresOnly, first, constants);
            if (errorOf(tried) >= errorOf(best) - 1e-4)
                return false;
            best = tried;
            return true;
        });
    }

    // The chances: the spread of margins to the log loss of every game with lines, the share of
    // the ratings' doubt to that of every game from the scores alone, then the last week's
    // doubt to the log loss of that week, both readings pooled.
    const auto logLossOf = [&](BacktestFigures Figures::*part, bool lines, bool scores) {
        const Readings readings = replayBoth(withLines, scoresOnly, first, constants);
        BacktestFigures pooled;
        if (lines)
            pooled += readings.withLines.*part;
        if (scores)
            pooled += readings.scoresOnly.*part;
        return chanceFiguresOf(pooled.chances).logLoss;
    };
    for (int round = 0; round < 2; ++round) {
        constants.marginSpread = leastOf(
            [&](double spread) {
                constants.marginSpread = spread;
                return logLossOf(&Figures::all, true, false);
            },
            5, 16);
        constants.margin.scoresOnly.doubtShare = leastOf(
            [&](double share) {
                constants.margin.scoresOnly.doubtShare = share;
                return logLossOf(&Figures::all, false, true);
            },
            0, 2);
    }
    constants.lastWeekMarginVariance = leastOf(
        [&](double variance) {
            constants.lastWeekMarginVariance = variance;
            return logLossOf(&Figures::lastWeek, true, true);
        },
        0, 200);
    report("found");
    for (const Step& step : steps)
        std::printf("%s = %.4g\n", step.name, *step.value);
    std::printf("margin spread = %.4g\nthe ratings' doubt's share, scores only = %.4g\nlast "
                "week's margin variance = %.4g\n",
                constants.marginSpread, constants.margin.scoresOnly.doubtShare,
                constants.lastWeekMarginVariance);
    return 0;
}
