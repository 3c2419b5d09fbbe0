/*
 * Pulls games out of a results file one record at a time, whatever its layout, and judges whether
 * the file is whole. The constructor settles the layout from the header; next() then filters by
 * season, by regular season or playoffs and by week, in that order, and checks the scores only of
 * what passes. On the way it notes the seasons, the weeks and the last record, which the checks
 * for a cut file use once next() has returned nothing. Filters belong before the first call, since
 * the file is read in one pass.
 */
#include "resultsreader.h"

#include "data/dataerror.h"
#include "data/numbertext.h"
#include "data/quotedvalue.h"
#include "league.h"

#include <algorithm>

namespace quorvane {

namespace {
// "2021, 2022 and 2023" for messages.
QString seasonListText(const QSet<int>& seasons)
{
    QList<int> ordered(seasons.begin(), seasons.end());
    std::sort(ordered.begin(), ordered.end());
    QStringList texts;
    for (const int season : ordered)
        texts << QString::number(season);
    if (texts.size() < 2)
        return texts.join(QString());
    // All but the last are joined by commas: 2021, 2022 and 2023 give "2021, 2022" and then " and
    // 2023".
    return texts.mid(0, texts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           texts.last();
}

// The week of a playoff game: its number, or the week of the round a name gives (the first
// round is the week after the regular season's last).
std::optional<int> playoffWeek(int season, const QString& text)
{
    static const QStringList rounds{"Wildcard", "Division", "Conference", "Superbowl"};
    const qsizetype round = rounds.indexOf(text);
    if (round < 0)
        return wholeNumber(text);
    // The place in the list is the offset from the first playoff week: after 18 regular weeks
    // Conference, at place 2, is week 18 + 1 + 2 = 21. A season whose length League does not know
    // is taken to have lastSeasonWeek weeks.
    return League::regularSeasonWeeks(season).value_or(lastSeasonWeek) + 1 + int(round);
}

// A score as the file gives it: nothing for an empty one (a game not played yet).
std::optional<int> scoreOf(const QString& column, const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<int> score = wholeNumber(text);
    if (!score || *score > maxScore) {
        throw RecordFault{QStringLiteral("the %1 %2 is not a whole number from 0 to %3.")
                              .arg(column, quotedValue(text), QString::number(maxScore))};
    }
    return score;
}
} // namespace

ResultsReader::ResultsReader(const QString& path) : ResultsReader(std::make_unique<CsvReader>(path))
{
}

ResultsReader::ResultsReader(std::unique_ptr<CsvReader> file) : m_file(std::move(file))
{
    // An unknown header leaves m_layout null, and one of the two throws below then ends the
    // construction, so the other methods can use m_layout unchecked.
    m_layout = resultsLayoutOf(*m_file);
    if (m_layout)
        m_seasonColumn = m_file->columnIndex(m_layout->columns().season);
    // Text of two bytes a character, read as UTF-8, has a NUL in every other place.
    if (!m_layout && m_file->header().join(QString()).contains(QChar(0))) {
        throw DataError(QStringLiteral("%1, line 1: the file is in UTF-16, or another encoding of "
                                       "two or four bytes a character; results files are read "
                                       "in UTF-8: save it as UTF-8.")
                            .arg(m_file->fileName()));
    }
    if (!m_layout) {
        throw DataError(QStringLiteral("%1, line 1: the header is not that of a results file "
                                       "(season,week,home,visitor,home_score,visitor_score; "
                                       "nflverse games.csv; spreadspoke_scores.csv).")
                            .arg(m_file->fileName()));
    }
}

ResultsReader::~ResultsReader() = default;

bool ResultsReader::isResultsHeader(const QStringList& header)
{
    return isNflverseHeader(header) || isSpreadspokeHeader(header) || isProjectHeader(header);
}

std::optional<int> ResultsReader::seasonOf(QStringView field)
{
    const QStringView text = field.trimmed();
    const std::optional<int> season = wholeNumber(text);
    // The length is checked on the text, not on the number, so five digits such as 02022 are no
    // year.
    if (!season || text.size() != 4)
        return std::nullopt;
    return season;
}

std::optional<RecordedResult> ResultsReader::next()
{
    const ResultsColumns& columns = m_layout->columns();
    std::optional<int> season;
    // The records of seasons not wanted are passed over before they are split into fields.
    const auto wanted = [&](QStringView field) {
        // Forgets the record before, so that m_last can only describe the latest one when the file
        // ends.
        m_last.reset();
        season = seasonOf(field);
        // An unreadable season lets the record through, so that its fault is reported below
        // instead of the record vanishing.
        if (!season)
            return true;
        // Noted before the filter, so seasons() also names the seasons passed over, which
        // chooseSeason() needs for its choice and its messages.
        m_seasons.insert(*season);
        return !m_wanted || m_wanted(*season);
    };
    while (m_file->nextWhere(m_seasonColumn, wanted)) {
        try {
            // A record cut short would read as a game with empty values; one with more fields
            // is most often two records joined where a line break was lost.
            if (m_file->record().size() != m_file->header().size()) {
                throw RecordFault{QStringLiteral("the record has %1 fields where the header has "
                                                 "%2.")
                                      .arg(m_file->record().size())
                                      .arg(m_file->header().size())};
            }
            if (!season) {
                throw RecordFault{QStringLiteral("the %1 %2 is not a year such as 2022.")
                                      .arg(columns.season, quotedValue(m_layout->season(*m_file)))};
            }
            RecordedResult result;
            result.line = m_file->line();
            result.season = *season;
            const RecordedGame recorded = m_layout->read(*m_file, m_playoffs);
            if (!recorded.regularSeason && !m_playoffs)
                continue;
            const std::optional<int> week = recorded.regularSeason
                                                ? wholeNumber(recorded.week)
                                                : playoffWeek(*season, recorded.week);
            // Playoff weeks may reach 22, the Superbowl after 18 regular weeks (18 + 1 + 3);
            // regular ones stop at 18.
            const int lastWeek = recorded.regularSeason ? lastSeasonWeek : lastThroughWeek + 1;
            if (!week || *week < 1 || *week > lastWeek) {
                throw RecordFault{
                    QStringLiteral("the %1 %2 is not a number from 1 to %3.")
                        .arg(columns.week, quotedValue(recorded.week), QString::number(lastWeek))};
            }
            result.game.week = *week;
            if (recorded.regularSeason) {
                // Counted before the week filter and the score checks, so weeksRead() covers weeks
                // not asked for and records that fail later.
                m_weeksRead[*season].insert(*week);
                // This copy holds the line, season and week only; the line is what the message on
                // an unended record needs.
                m_last = result;
            }
            if (m_week && *week != *m_week)
                continue;

            GameResult& game = result.game;
            game.home = recorded.home;
            game.visitor = recorded.visitor;
            game.homeScore = scoreOf(columns.homeScore, recorded.homeScore);
            game.visitorScore = scoreOf(columns.visitorScore, recorded.visitorScore);
            if (game.homeScore.has_value() != game.visitorScore.has_value()) {
                const bool homeMissing = !game.homeScore;
                throw RecordFault{
                    QStringLiteral("the %1 is empty but the %2 is %3: a game has both scores or "
                                   "neither.")
                        .arg(
                            homeMissing ? columns.homeScore : columns.visitorScore,
                            homeMissing ? columns.visitorScore : columns.homeScore,
                            quotedValue(homeMissing ? recorded.visitorScore : recorded.homeScore))};
            }
            game.neutral = recorded.neutral;
            game.total = recorded.total;
            game.homeWinProbability = recorded.homeWinProbability;
            result.spread = recorded.spread;
            result.lineFaults = recorded.lineFaults;
            return result;
        } catch (const RecordFault& fault) {
            // fail() throws, so the loop does not go on by itself; a caller that wants the
            // following record calls next() again.
            fail(fault.problem, season);
        }
    }
    // m_last is empty when, for example, the last record was a playoff game or of a season not
    // wanted, and then no record is given as unended.
    if (!m_file->endsWithLineBreak())
        m_unended = m_last;
    return std::nullopt;
}

bool ResultsReader::holdsWholeSchedules() const
{
    return isNflverseHeader(m_file->header()) || isSpreadspokeHeader(m_file->header());
}

void ResultsReader::fail(const QString& problem, std::optional<int> season) const
{
    throw RecordError(QStringLiteral("%1, line %2: %3")
                          .arg(m_file->fileName(), QString::number(m_file->line()), problem),
                      season);
}

QString unendedRecordProblem(const QString& fileName, int line)
{
    return QStringLiteral("%1, line %2: the last record has no line break after it: the file may "
                          "have been cut short inside it. A file that is whole but only lacks "
                          "its last line break is mended by adding one at its end.")
        .arg(fileName, QString::number(line));
}

std::optional<QString> cutScheduleProblem(const ResultsReader& reader, int season)
{
    const QSet<int>& years = reader.seasons();
    const QSet<int> weeksRead = reader.weeksRead(season);
    const std::optional<int> weeks = League::regularSeasonWeeks(season);
    // The order matters: a week read of the season means that its year is among those seen, so
    // max_element has a value to point at. Only the latest season is judged, and only where its
    // length is known.
    if (!reader.holdsWholeSchedules() || weeksRead.isEmpty() || !weeks ||
        season != *std::max_element(years.begin(), years.end()))
        return std::nullopt;
    // Only the highest week read counts: week 11 of 18 is reported as cut short, week 18 of 18 is
    // not.
    const int lastWeek = *std::max_element(weeksRead.begin(), weeksRead.end());
    if (lastWeek >= *weeks)
        return std::nullopt;
    return QStringLiteral("%1 holds the %2 season's games through week %3 only, of its %4 weeks, "
                          "where the data set holds the whole schedule: a part of the file may "
                          "be missing.")
        .arg(reader.fileName(), QString::number(season), QString::number(lastWeek),
             QString::number(*weeks));
}

void readWholeResultsFile(const QString& path)
{
    ResultsReader reader(path);
    // The games are dropped: the loop runs for the checks in next(), whose first fault leaves as
    // an exception, and because an unended record is known only at the end.
    while (reader.next()) {
    }
    if (const std::optional<RecordedResult>& last = reader.unendedRecord())
        throw DataError(unendedRecordProblem(reader.fileName(), last->line));
    // A header with no records below it passes, as there is no latest season to judge.
    if (reader.seasons().isEmpty())
        return;
    const QSet<int>& years = reader.seasons();
    if (const std::optional<QString> cut =
            cutScheduleProblem(reader, *std::max_element(years.begin(), years.end())))
        throw DataError(*cut);
}

int chooseSeason(const QString& fileName, const QSet<int>& seasons, std::optional<int> asked)
{
    // This check comes first because the return below dereferences begin() even when a season was
    // asked for: value_or evaluates its argument either way.
    if (seasons.isEmpty())
        throw DataError(QStringLiteral("%1 holds no games.").arg(fileName));
    if (asked && !seasons.contains(*asked)) {
        throw DataError(QStringLiteral("%1 holds no games of the season %2; it holds %3.")
                            .arg(fileName, QString::number(*asked), seasonListText(seasons)));
    }
    if (!asked && seasons.size() > 1) {
        throw ChoiceNeeded(QStringLiteral("%1 holds the seasons %2: choose one with --season.")
                               .arg(fileName, seasonListText(seasons)));
    }
    // With no season asked for, the checks above leave exactly one in the set.
    return asked.value_or(*seasons.begin());
}

} // namespace quorvane
