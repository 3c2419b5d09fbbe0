#include "whatifmarks.h"

#include "clinch/clinchsearch.h"

#include <thread>

namespace quorvane {

std::vector<ClubMarks> marksWithResults(const Season& season, int throughWeek, PlayoffFormat format,
                                        const QList<FixedResult>& fixed)
{
    // A result chosen counts as a game played by the week: one point to nothing is enough, as
    // the points steps are not known while games remain.
    Season played = season;
    for (const FixedResult& result : fixed) {
        GameResult& game = played.games[result.game];
        game.week = throughWeek;
        game.homeScore = result.outcome == Outcome::HomeWin ? 1 : 0;
        game.visitorScore = result.outcome == Outcome::VisitorWin ? 1 : 0;
    }
    ClinchSearch::Options options;
    options.threads = int(std::max(1u, std::thread::hardware_concurrency()));
    return ClinchSearch(played, throughWeek, format).run(options);
}

} // namespace quorvane
