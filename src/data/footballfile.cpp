/*
 * Reads the tables of the week files and turns their rows into typed values. The queries run in
 * rowid order, so that the first row means the same one everywhere, and required fields are
 * checked before a query is prepared. Rows of Games pass through GameRowReader, which refuses
 * values that do not fit, while statistics and standings are handed on as the raw values of the
 * database. PredictionStatsTable answers the same lookup as FootballFile::predictionStats from
 * rows read once into memory.
 */
#include "footballfile.h"

#include "dataerror.h"
#include "datafiles.h"
#include "numbertext.h"

#include <QtNumeric>
#include <cmath>

namespace quorvane {

namespace {
const QString weekTable = QStringLiteral("Week");
const QString statsTable = QStringLiteral("PredictionStats");
const QString standingsTable = QStringLiteral("Standings");
const QString teamsTable = QStringLiteral("Teams");
const QString gamesTable = QStringLiteral("Games");
// The order matters: the SELECT lists are joined from it and statsOfRow reads the columns by
// position.
const QStringList statsFields{"ID", "Team", "PF", "Avgpf", "PA", "AvgPA", "HomeBonus", "RoadBonus"};
// GameRowReader uses the positions in this list as field numbers, both to read a value and to name
// it in a message.
const QStringList gamesFields{"Week",         "Home",     "Visitor", "HomeScore",
                              "VisitorScore", "HomeLine", "Total",   "Neutral"};

// Reads the values of one row of Games; a value that does not fit is a DataError naming the
// file, the row (the first is row 1), the field and the value.
class GameRowReader {
public:
    // Keeps a reference to the query, which must outlive the reader and stand on the row to be
    // read.
    GameRowReader(const QSqlQuery& query, QString fileName, int row)
        : m_query(query), m_fileName(std::move(fileName)), m_row(row)
    {
    }

    GameResult read() const
    {
        GameResult game;
        // The bounds only keep the conversion to int within range; whether such a week exists is
        // not checked here.
        game.week = wholeNumber(0, -1e6, 1e6, QStringLiteral("is not a whole number"));
        game.home = name(1);
        game.visitor = name(2);
        // Compared exactly, so names that differ in case or in surrounding spaces count as two
        // clubs.
        if (game.visitor == game.home)
            refuse(2, QStringLiteral("is the home club too"));
        game.homeScore = score(3);
        game.visitorScore = score(4);
        game.homeLine = number(5, -maxSpread, maxSpread);
        game.total = number(6, 0, maxTotal);
        // NULL reads as false, a game that is not on neutral ground.
        game.neutral = m_query.value(7).toBool();
        return game;
    }

private:
    // Never returns, which is why the callers can use their value after the check without another
    // branch.
    [[noreturn]] void refuse(int field, const QString& problem) const
    {
        throw DataError(QStringLiteral("Table Games in %1, row %2: the %3 \"%4\" %5.")
                            .arg(m_fileName, QString::number(m_row), gamesFields[field],
                                 m_query.value(field).toString(), problem));
    }

    // The whole number in field, from lowest to highest; anything else refuses the row with
    // problem.
    int wholeNumber(int field, double lowest, double highest, const QString& problem) const
    {
        const std::optional<double> number = numberFromValue(m_query.value(field));
        // 7.0 passes as 7, while 7.5 is refused because its floor is 7. The empty case is tested
        // first, since the other tests read the number.
        if (!number || *number != std::floor(*number) || *number < lowest || *number > highest)
            refuse(field, problem);
        return static_cast<int>(*number);
    }

    // A score, or none for a game not played.
    std::optional<int> score(int field) const
    {
        // Only NULL means not played; 0 is a real score, and a value that is no number is refused
        // by wholeNumber.
        if (m_query.value(field).isNull())
            return std::nullopt;
        return wholeNumber(field, 0, maxScore,
                           QStringLiteral("is not a whole number from 0 to %1").arg(maxScore));
    }

    // The spread or the total of the line, or none: a number from lowest to highest.
    std::optional<double> number(int field, double lowest, double highest) const
    {
        const QVariant value = m_query.value(field);
        // NULL means that no line was given, which is kept apart from a spread or total of 0.
        if (value.isNull())
            return std::nullopt;
        const std::optional<double> number = numberFromValue(value);
        if (!number || *number < lowest || *number > highest) {
            refuse(field, QStringLiteral("is not a number from %1 to %2")
                              .arg(QString::number(lowest), QString::number(highest)));
        }
        return number;
    }

    // The text is returned with its spaces; trimming serves only to refuse a name that is blank.
    QString name(int field) const
    {
        QString text = m_query.value(field).toString();
        if (text.trimmed().isEmpty())
            refuse(field, QStringLiteral("is not a club's name"));
        return text;
    }

    const QSqlQuery& m_query;
    QString m_fileName;
    int m_row;
};
} // namespace

FootballFile::FootballFile(const QString& path, AccessConverter& converter)
    : m_connection(openWeekFile(path, converter))
{
}

FootballFile::~FootballFile() = default;

// The value is handed on as stored, whatever its type, so the caller has to check it. Only the
// first row counts.
QVariant FootballFile::week() const
{
    // The table and its field bear the same name, so one constant serves for both.
    m_connection->requireFields(weekTable, {weekTable});
    QSqlQuery query =
        m_connection->prepare(QStringLiteral("SELECT Week FROM Week ORDER BY rowid LIMIT 1"));
    m_connection->exec(query, weekTable);
    if (!query.next()) {
        throw DataError(
            QStringLiteral("Table Week in %1 has no rows.").arg(m_connection->displayName()));
    }
    return query.value(0);
}

// A missing field, an empty table and NULL all give nothing; a value that is there but is not a
// four-digit whole number is an error. Thus 2022 is accepted, while 22 and 2022.5 are refused.
std::optional<int> FootballFile::season() const
{
    if (!m_connection->hasField(weekTable, QStringLiteral("Season")))
        return std::nullopt;
    QSqlQuery query =
        m_connection->prepare(QStringLiteral("SELECT Season FROM Week ORDER BY rowid LIMIT 1"));
    m_connection->exec(query, weekTable);
    if (!query.next() || query.value(0).isNull())
        return std::nullopt;
    const std::optional<double> year = numberFromValue(query.value(0));
    if (!year || *year != std::floor(*year) || *year < 1000 || *year > 9999) {
        throw DataError(QStringLiteral("The season in table Week of %1 is not a year such as "
                                       "2022: \"%2\".")
                            .arg(m_connection->displayName(), query.value(0).toString()));
    }
    return static_cast<int>(*year);
}

namespace {
// A row of "SELECT ID, Team, PF, Avgpf, PA, AvgPA, HomeBonus, RoadBonus".
TeamStats statsOfRow(const QSqlQuery& query, double teamId)
{
    TeamStats stats;
    // The ID comes from the caller, since the full read may have to replace it; column 0 is
    // therefore not read here.
    stats.id = teamId;
    stats.team = query.value(1).toString();
    stats.pf = query.value(2);
    stats.avgpf = query.value(3);
    stats.pa = query.value(4);
    stats.avgPA = query.value(5);
    stats.homeBonus = query.value(6);
    stats.roadBonus = query.value(7);
    return stats;
}
} // namespace

// When several rows share an ID, the first by rowid is taken; an ID without a row gives nothing
// rather than an error.
std::optional<TeamStats> FootballFile::predictionStats(double teamId) const
{
    m_connection->requireFields(statsTable, statsFields);
    QSqlQuery query = m_connection->prepare(
        QStringLiteral("SELECT %1 FROM PredictionStats WHERE ID = ? ORDER BY rowid LIMIT 1")
            .arg(statsFields.join(", ")));
    query.addBindValue(teamId);
    m_connection->exec(query, statsTable);
    if (!query.next())
        return std::nullopt;
    return statsOfRow(query, teamId);
}

QList<TeamStats> FootballFile::allPredictionStats() const
{
    m_connection->requireFields(statsTable, statsFields);
    QSqlQuery query =
        m_connection->prepare(QStringLiteral("SELECT %1 FROM PredictionStats ORDER BY rowid")
                                  .arg(statsFields.join(", ")));
    m_connection->exec(query, statsTable);
    QList<TeamStats> rows;
    while (query.next()) {
        // The file's lookup compares ID as a number: a row whose ID is text or NULL is never
        // found, so it gets no ID here.
        const QVariant id = query.value(0);
        const bool number = id.typeId() == QMetaType::LongLong ||
                            id.typeId() == QMetaType::Double || id.typeId() == QMetaType::Int;
        // Such a row stays in the list under NaN, so callers that go through all the rows still
        // see it.
        rows << statsOfRow(query, number ? id.toDouble() : qQNaN());
    }
    return rows;
}

PredictionStatsTable::PredictionStatsTable(const FootballFile& football)
    : PredictionStatsTable(football.allPredictionStats())
{
}

PredictionStatsTable::PredictionStatsTable(const QList<TeamStats>& rows)
{
    for (const TeamStats& row : rows) {
        // NaN equals nothing, itself included, so as a key it could not be looked up. The test for
        // an existing key is needed because insert would put the later row in the place of the
        // first.
        if (!qIsNaN(row.id) && !m_rows.contains(row.id)) // the first row of an ID, as the file
            m_rows.insert(row.id, row);
    }
}

// Finds only an ID that is exactly equal, and returns a copy of the row.
std::optional<TeamStats> PredictionStatsTable::predictionStats(double teamId) const
{
    const auto row = m_rows.constFind(teamId);
    if (row == m_rows.constEnd())
        return std::nullopt;
    return *row;
}

// An empty condition leaves the WHERE clause out, so all rows are returned.
QList<StandingsRow> FootballFile::standings() const
{
    return standingsWhere(QString(), {});
}

QList<StandingsRow> FootballFile::standings(const QString& conference,
                                            const QString& division) const
{
    // The values stand in the order of the question marks: swapped, the query would still run but
    // look for the division among the conferences.
    return standingsWhere(QStringLiteral("WHERE Conference = ? AND Division = ?"),
                          {conference, division});
}

// condition is the program's own text; the values are bound, never spliced into it.
QList<StandingsRow> FootballFile::standingsWhere(const QString& condition,
                                                 const QVariantList& values) const
{
    // This one list orders both the SELECT and the values, so values[i] of a row belongs to
    // fieldNames()[i].
    const QStringList& fields = StandingsRow::fieldNames();
    m_connection->requireFields(standingsTable, fields);
    QSqlQuery query =
        m_connection->prepare(QStringLiteral("SELECT %1 FROM Standings %2 ORDER BY rowid")
                                  .arg(fields.join(", "), condition));
    for (const QVariant& value : values)
        query.addBindValue(value);
    m_connection->exec(query, standingsTable);

    QList<StandingsRow> rows;
    while (query.next()) {
        StandingsRow row;
        for (int i = 0; i < fields.size(); ++i)
            row.values << query.value(i);
        rows << row;
    }
    return rows;
}

// Case is ignored because SQLite ignores it in table names too.
bool FootballFile::holdsGames() const
{
    return m_connection->tableNames().contains(gamesTable, Qt::CaseInsensitive);
}

// Nothing means that the file has no table Games, an empty list that the table has no rows. One
// bad row throws, so no partial list is returned.
std::optional<QList<GameResult>> FootballFile::games() const
{
    if (!holdsGames())
        return std::nullopt;
    m_connection->requireFields(gamesTable, gamesFields);
    QSqlQuery query = m_connection->prepare(
        QStringLiteral("SELECT %1 FROM Games ORDER BY rowid").arg(gamesFields.join(", ")));
    m_connection->exec(query, gamesTable);
    QList<GameResult> games;
    // The row number comes from the games read so far: with two in the list, the next is row 3.
    while (query.next())
        games << GameRowReader(query, m_connection->displayName(), int(games.size()) + 1).read();
    return games;
}

TeamListFile::TeamListFile(const QString& path, AccessConverter& converter)
    : m_connection(openWeekFile(path, converter))
{
}

TeamListFile::~TeamListFile() = default;

// The teams keep the order of the file, and repeated IDs are not removed. Names are not checked
// here: a NULL name becomes an empty string.
QList<TeamEntry> TeamListFile::teams() const
{
    m_connection->requireFields(teamsTable, {"ID", "Team"});
    QSqlQuery query =
        m_connection->prepare(QStringLiteral("SELECT ID, Team FROM Teams ORDER BY rowid"));
    m_connection->exec(query, teamsTable);
    QList<TeamEntry> teams;
    while (query.next())
        teams << TeamEntry{numberText(query.value(0)), query.value(1).toString()};
    return teams;
}

} // namespace quorvane
