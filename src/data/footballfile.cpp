#include "footballfile.h"

#include "dataerror.h"
#include "datafiles.h"
#include "numbertext.h"

#include <QtNumeric>

namespace quorvane {

namespace {
const QString weekTable = QStringLiteral("Week");
const QString statsTable = QStringLiteral("PredictionStats");
const QString standingsTable = QStringLiteral("Standings");
const QString teamsTable = QStringLiteral("Teams");
const QStringList statsFields{"ID", "Team", "PF", "Avgpf", "PA", "AvgPA", "HomeBonus", "RoadBonus"};
} // namespace

FootballFile::FootballFile(const QString& path, AccessConverter& converter)
    : m_connection(openWeekFile(path, converter))
{
}

FootballFile::~FootballFile() = default;

QVariant FootballFile::week() const
{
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

namespace {
// A row of "SELECT ID, Team, PF, Avgpf, PA, AvgPA, HomeBonus, RoadBonus".
TeamStats statsOfRow(const QSqlQuery& query, double teamId)
{
    TeamStats stats;
    stats.id = teamId;
    stats.team = query.value(1).toString();
    stats.pf = numberFromValue(query.value(2));
    stats.avgpf = numberFromValue(query.value(3));
    stats.pa = numberFromValue(query.value(4));
    stats.avgPA = numberFromValue(query.value(5));
    stats.homeBonus = numberFromValue(query.value(6));
    stats.roadBonus = numberFromValue(query.value(7));
    return stats;
}
} // namespace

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
        if (!qIsNaN(row.id) && !m_rows.contains(row.id)) // the first row of an ID, as the file
            m_rows.insert(row.id, row);
    }
}

std::optional<TeamStats> PredictionStatsTable::predictionStats(double teamId) const
{
    const auto row = m_rows.constFind(teamId);
    if (row == m_rows.constEnd())
        return std::nullopt;
    return *row;
}

QList<StandingsRow> FootballFile::standings() const
{
    return standingsWhere(QString(), {});
}

QList<StandingsRow> FootballFile::standings(const QString& conference,
                                            const QString& division) const
{
    return standingsWhere(QStringLiteral("WHERE Conference = ? AND Division = ?"),
                          {conference, division});
}

// condition is the program's own text; the values are bound, never spliced into it.
QList<StandingsRow> FootballFile::standingsWhere(const QString& condition,
                                                 const QVariantList& values) const
{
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

TeamListFile::TeamListFile(const QString& path, AccessConverter& converter)
    : m_connection(openWeekFile(path, converter))
{
}

TeamListFile::~TeamListFile() = default;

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
