#include "resultsreader.h"

#include "data/dataerror.h"
#include "data/numbertext.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace quorvane {

namespace {
// "2021, 2022 and 2023" for messages.
QString seasonListText(const QList<int>& seasons)
{
    QStringList texts;
    for (const int season : seasons)
        texts << QString::number(season);
    if (texts.size() < 2)
        return texts.join(QString());
    return texts.mid(0, texts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           texts.last();
}

// A score as the file gives it: nothing for an empty one (a game not played yet).
std::optional<int> scoreOf(const QString& column, const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<int> score = wholeNumber(text);
    if (!score) {
        throw RecordFault{
            QStringLiteral("the %1 \"%2\" is not a whole number of 0 or more.").arg(column, text)};
    }
    return score;
}
} // namespace

ResultsReader::ResultsReader(const QString& path) : m_file(path)
{
    m_layout = resultsLayoutOf(m_file);
    if (!m_layout) {
        throw DataError(QStringLiteral("%1, line 1: the header is not that of a results file "
                                       "(season,week,home,visitor,home_score,visitor_score; "
                                       "nflverse games.csv; spreadspoke_scores.csv).")
                            .arg(m_file.fileName()));
    }
}

ResultsReader::~ResultsReader() = default;

bool ResultsReader::isResultsHeader(const QStringList& header)
{
    return isNflverseHeader(header) || isSpreadspokeHeader(header) || isProjectHeader(header);
}

int ResultsReader::recordSeason() const
{
    const QString text = m_layout->season(m_file);
    const std::optional<int> season = wholeNumber(text);
    if (!season || text.size() != 4) {
        throw RecordFault{QStringLiteral("the %1 \"%2\" is not a year such as 2022.")
                              .arg(m_layout->columns().season, text)};
    }
    return *season;
}

std::optional<RecordedResult> ResultsReader::next()
{
    const ResultsColumns& columns = m_layout->columns();
    while (m_file.next()) {
        try {
            RecordedResult result;
            result.line = m_file.line();
            result.season = recordSeason();
            if (m_season && result.season != *m_season)
                continue;
            const RecordedGame recorded = m_layout->read(m_file);
            if (!recorded.regularSeason)
                continue;
            const std::optional<int> week = wholeNumber(recorded.week);
            if (!week || *week < 1 || *week > lastSeasonWeek) {
                throw RecordFault{
                    QStringLiteral("the %1 \"%2\" is not a number from 1 to %3.")
                        .arg(columns.week, recorded.week, QString::number(lastSeasonWeek))};
            }
            if (m_week && *week != *m_week)
                continue;

            GameResult& game = result.game;
            game.week = *week;
            game.home = recorded.home;
            game.visitor = recorded.visitor;
            game.homeScore = scoreOf(columns.homeScore, recorded.homeScore);
            game.visitorScore = scoreOf(columns.visitorScore, recorded.visitorScore);
            if (game.homeScore.has_value() != game.visitorScore.has_value()) {
                const bool homeMissing = !game.homeScore;
                throw RecordFault{
                    QStringLiteral("the %1 is empty but the %2 is \"%3\": a game has both "
                                   "scores or neither.")
                        .arg(homeMissing ? columns.homeScore : columns.visitorScore,
                             homeMissing ? columns.visitorScore : columns.homeScore,
                             homeMissing ? recorded.visitorScore : recorded.homeScore)};
            }
            game.neutral = recorded.neutral;
            game.total = recorded.total;
            game.homeWinProbability = recorded.homeWinProbability;
            result.spread = recorded.spread;
            result.lineFaults = recorded.lineFaults;
            return result;
        } catch (const RecordFault& fault) {
            fail(fault.problem);
        }
    }
    return std::nullopt;
}

void ResultsReader::fail(const QString& problem) const
{
    throw DataError(QStringLiteral("%1, line %2: %3")
                        .arg(m_file.fileName(), QString::number(m_file.line()), problem));
}

QList<int> ResultsReader::seasonsIn(const QString& path)
{
    ResultsReader reader(path);
    QSet<int> seasons;
    while (reader.m_file.next()) {
        try {
            seasons.insert(reader.recordSeason());
        } catch (const RecordFault& fault) {
            reader.fail(fault.problem);
        }
    }
    QList<int> ordered(seasons.begin(), seasons.end());
    std::sort(ordered.begin(), ordered.end());
    return ordered;
}

int chooseSeason(const QString& path, std::optional<int> asked)
{
    const QList<int> seasons = ResultsReader::seasonsIn(path);
    const QString fileName = QFileInfo(path).fileName();
    if (seasons.isEmpty())
        throw DataError(QStringLiteral("%1 holds no games.").arg(fileName));
    if (asked) {
        if (!seasons.contains(*asked)) {
            throw DataError(QStringLiteral("%1 holds no games of the season %2; it holds %3.")
                                .arg(fileName, QString::number(*asked), seasonListText(seasons)));
        }
        return *asked;
    }
    if (seasons.size() > 1) {
        throw DataError(QStringLiteral("%1 holds the seasons %2: choose one with --season.")
                            .arg(fileName, seasonListText(seasons)));
    }
    return seasons.first();
}

} // namespace quorvane
