#include "whatifmarks.h"

#include "clinch/clinchsearch.h"

#include <thread>

namespace quorvane {

std::vector<ClubMarks> marksWithResults(const Season& season, int throughWeek, PlayoffFormat format,
                                        const QList<FixedResult>& fixed)
{
    // A result chosen counts as a game played by the week: one point to nothing stands in for
    // its score, and the search leaves the points steps unknown.
    Season played = season;
    for (const FixedResult& result : fixed) {
        GameResult& game = played.games[result.game];
        game.week = throughWeek;
        game.homeScore = result.outcome == Outcome::HomeWin ? 1 : 0;
        game.visitorScore = result.outcome == Outcome::VisitorWin ? 1 : 0;
    }
    ClinchSearch::Options options;
    options.threads = int(std::max(1u, std::thread::hardware_concurrency()));
    return ClinchSearch(played, throughWeek, format, ClinchSearch::PlayedScores::StandIns)
        .run(options);
}

} // namespace quorvane
