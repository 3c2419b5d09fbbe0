// Finds the constants of the ratings: replays the seasons of a results file week by week, as
// quorvane-data backtest --model ratings does, and walks each constant up and down in turn,
// keeping every step that lowers the pooled errors of the margin and the total added up, until
// no step helps. Prints the figures before and after, and
// the constants found.
//
//     quorvane-tune-ratings GAMES.csv FIRST LAST [scores-only] [search]
//
// scores-only drops the file's lines, for the constants of a season without them.
#include "backtest/backtest.h"
#include "ratings/seasonpriors.h"
#include "season/playedweeks.h"
#include "season/seasonreader.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <functional>

using namespace quorvane;

namespace {
struct Figures {
    BacktestFigures all;
    double margin() const { return *all.marginMae(); }
    double total() const { return *all.totalMae(); }
};

Figures replay(const QList<Season>& seasons, int measuredFrom, int firstSeason,
               const RatingsConstants& constants)
{
    Figures figures;
    RatingsPrior prior;
    for (int index = 0; index < seasons.size(); ++index) {
        const int year = firstSeason + index;
        const Season& season = seasons[index];
        if (year >= measuredFrom) {
            const auto last = lastWeekWithResults(season).value_or(1);
            figures.all += runRatingsBacktest(season, 2, last, prior, constants).all;
        }
        QStringList clubs;
        for (const SeasonTeam& team : season.teams)
            clubs << team.name;
        prior = carriedInto(
            Ratings::fit(clubs, season.games, lastSeasonWeek, prior, constants).asPrior(),
            year + 1);
    }
    return figures;
}

void print(const char* what, const Figures& figures)
{
    const BacktestFigures& all = figures.all;
    std::printf("%s: %d games, winners %.1f%%, margin %.3f (line %.3f, behind %+.3f), total "
                "%.3f (line %.3f, behind %+.3f)\n",
                what, all.games, 100.0 * all.winners / all.games, figures.margin(),
                all.lineMarginMae().value_or(0), figures.margin() - all.lineMarginMae().value_or(0),
                figures.total(), all.lineTotalMae().value_or(0),
                figures.total() - all.lineTotalMae().value_or(0));
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: quorvane-tune-ratings GAMES.csv FIRST LAST [scores-only] "
                             "[search]\n");
        return 2;
    }
    const int first = arguments[2].toInt();
    const int last = arguments[3].toInt();
    const bool scoresOnly = arguments.contains(QStringLiteral("scores-only"));
    QList<Season> seasons;
    for (int year = first; year <= last; ++year) {
        SeasonSource source;
        source.gamesPath = arguments[1];
        source.season = year;
        Season season = readSeason(source).season;
        if (scoresOnly)
            leaveLinesOut(season);
        seasons << season;
    }
    RatingsConstants constants = ratingsConstants();
    const int measuredFrom = first + 1; // the first season only lays the prior down
    print("now", replay(seasons, measuredFrom, first, constants));
    if (!arguments.contains(QStringLiteral("search")))
        return 0;

    DesignConstants& design = scoresOnly ? constants.scoresOnly : constants.withLines;
    FilterConstants& margin = design.margin;
    FilterConstants& total = design.total;
    struct Step {
        const char* name;
        double* value;
    };
    QList<Step> steps{
        {"margin start variance", &margin.startVariance},
        {"margin carried share", &margin.carriedShare},
        {"margin new season variance", &margin.newSeasonVariance},
        {"home edge new season variance", &margin.leagueNewSeasonVariance},
        {"margin result deviation", &margin.resultDeviation},
        {"margin club drift", &margin.clubDrift},
        {"home edge drift", &margin.leagueDrift},
        {"margin cap", &design.marginCap},
        {"points start variance", &total.startVariance},
        {"points carried share", &total.carriedShare},
        {"points new season variance", &total.newSeasonVariance},
        {"mean total new season variance", &total.leagueNewSeasonVariance},
        {"total result deviation", &total.resultDeviation},
        {"points drift", &total.clubDrift},
        {"mean total drift", &total.leagueDrift},
    };
    if (!scoresOnly) {
        steps << Step{"margin line deviation", &margin.lineDeviation}
              << Step{"total line deviation", &total.lineDeviation};
    }
    Figures best = replay(seasons, measuredFrom, first, constants);
    // Both errors together: the rounded scores tie the margin's error to the total's.
    const auto errorOf = [](const Figures& figures) { return figures.margin() + figures.total(); };
    for (double factor : {1.5, 1.2, 1.05}) {
        for (bool improved = true; improved;) {
            improved = false;
            for (const Step& step : steps) {
                for (const double by : {factor, 1 / factor}) {
                    const double was = *step.value;
                    *step.value = was * by;
                    const Figures tried = replay(seasons, measuredFrom, first, constants);
                    if (errorOf(tried) < errorOf(best) - 1e-4) {
                        best = tried;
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
    print("found", best);
    for (const Step& step : steps)
        std::printf("%s = %.4g\n", step.name, *step.value);
    return 0;
}
