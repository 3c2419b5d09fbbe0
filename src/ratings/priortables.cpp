/*
 * Converts the ratings prior into two tables and reads it back from a football file. priorTables
 * lays out a row for each club and a single league row; readPrior checks the tables and their
 * fields, reads the league row first and goes on to the clubs only when that row stands for at
 * least some season. The field lists give both the column order and the SELECT text, so a position
 * in a list is also the index that PriorRowReader is asked for.
 */
#include "priortables.h"

#include "data/dataerror.h"
#include "data/footballfile.h"
#include "data/numbertext.h"
#include "data/sqliteconnection.h"

#include <QSqlQuery>
#include <cmath>

namespace quorvane {

namespace {
const QString ratingsTable = QStringLiteral("PriorRatings");
const QString leagueTable = QStringLiteral("PriorLeague");
// The order is part of the code: the first field is the one that is not a Double, and priorTables
// and readPrior address the rest by position.
const QStringList ratingsFields{"Team", "Rating", "RatingVariance", "Points", "PointsVariance"};
const QStringList leagueFields{"Seasons", "HomeEdge", "HomeEdgeVariance", "MeanTotal",
                               "MeanTotalVariance"};

// The largest size of a rating or mean that the prior takes, and of a variance: far beyond
// what any season gives, so that only a damaged file is refused.
constexpr double largestFigure = 1000;
constexpr double largestVariance = 1e6;

Column doubleColumn(const QString& name)
{
    return Column{name, ColumnType::Double};
}

// Reads the values of one row of a prior table, each checked.
class PriorRowReader {
public:
    // The query, table name and field list are held by reference and must outlive the reader, and
    // the query must stand on a row. The file name is held by value, so a temporary may be passed.
    PriorRowReader(const QSqlQuery& query, const QString& table, const QStringList& fields,
                   QString fileName, int row)
        : m_query(query), m_table(table), m_fields(fields), m_fileName(std::move(fileName)),
          m_row(row)
    {
    }

    double figure(int field) const { return checked(field, -largestFigure, largestFigure); }
    // Zero is accepted as a variance, a negative one is refused.
    double variance(int field) const { return checked(field, 0, largestVariance); }
    int seasons(int field) const
    {
        // A fraction such as 2.5 is refused rather than cut to 2, and the limit of 1000 keeps the
        // cast within int.
        const double value = checked(field, 0, largestFigure);
        if (value != std::floor(value))
            refuse(field);
        return static_cast<int>(value);
    }
    QString text(int field) const { return m_query.value(field).toString(); }

private:
    double checked(int field, double lowest, double highest) const
    {
        // NaN would slip through both range comparisons, since each is false for it, so it needs
        // the test for finiteness.
        const std::optional<double> value = numberFromValue(m_query.value(field));
        if (!value || !std::isfinite(*value) || *value < lowest || *value > highest)
            refuse(field);
        return *value;
    }
    // Always throws, which is why checked can use the value right after calling it. The texts go
    // into one arg call, so a "%1" inside a stored value is not taken for a placeholder.
    [[noreturn]] void refuse(int field) const
    {
        throw DataError(QStringLiteral("Table %1 in %2, row %3: the %4 \"%5\" is not a usable "
                                       "number.")
                            .arg(m_table, m_fileName, QString::number(m_row), m_fields[field],
                                 m_query.value(field).toString()));
    }

    const QSqlQuery& m_query;
    const QString& m_table;
    const QStringList& m_fields;
    QString m_fileName;
    int m_row;
};
} // namespace

QList<Table> priorTables(const RatingsPrior& prior)
{
    Table ratings{ratingsTable, {Column{ratingsFields[0], ColumnType::Text}}, {}};
    for (const QString& field : ratingsFields.mid(1))
        ratings.columns << doubleColumn(field);
    for (const ClubPrior& club : prior.clubs) {
        ratings.rows << QVariantList{club.team, club.rating, club.ratingVariance, club.points,
                                     club.pointsVariance};
    }
    Table league{leagueTable, {Column{leagueFields[0], ColumnType::Long}}, {}};
    for (const QString& field : leagueFields.mid(1))
        league.columns << doubleColumn(field);
    // The values carry no names, so they must follow the order of leagueFields.
    league.rows << QVariantList{prior.seasons, prior.homeEdge, prior.homeEdgeVariance,
                                prior.meanTotal, prior.meanTotalVariance};
    return {ratings, league};
}

RatingsPrior readPrior(const FootballFile& football)
{
    const SqliteConnection& connection = football.connection();
    const QStringList tables = connection.tableNames();
    // Both tables are needed: one without the other counts as no prior at all.
    if (!tables.contains(ratingsTable) || !tables.contains(leagueTable))
        return {};
    connection.requireFields(leagueTable, leagueFields);
    connection.requireFields(ratingsTable, ratingsFields);

    RatingsPrior prior;
    QSqlQuery league =
        connection.prepare(QStringLiteral("SELECT %1 FROM PriorLeague ORDER BY rowid LIMIT 1")
                               .arg(leagueFields.join(QStringLiteral(", "))));
    connection.exec(league, leagueTable);
    // An empty league table gives the zero prior too, whatever PriorRatings holds.
    if (!league.next())
        return {};
    const PriorRowReader leagueRow(league, leagueTable, leagueFields, connection.displayName(), 1);
    prior.seasons = leagueRow.seasons(0);
    // Tested before the other figures are read, so in a zero prior they are not checked and the
    // clubs are not loaded.
    if (prior.isZero())
        return {};
    prior.homeEdge = leagueRow.figure(1);
    prior.homeEdgeVariance = leagueRow.variance(2);
    prior.meanTotal = leagueRow.figure(3);
    prior.meanTotalVariance = leagueRow.variance(4);

    // The row order is kept because the clubs' average is later added up in the prior's order, and
    // floating-point sums can differ in their last digits when the order changes.
    QSqlQuery clubs =
        connection.prepare(QStringLiteral("SELECT %1 FROM PriorRatings ORDER BY rowid")
                               .arg(ratingsFields.join(QStringLiteral(", "))));
    connection.exec(clubs, ratingsTable);
    while (clubs.next()) {
        // The row number comes from the clubs read so far: after three clubs, a bad value is
        // reported in row 4.
        const PriorRowReader row(clubs, ratingsTable, ratingsFields, connection.displayName(),
                                 int(prior.clubs.size()) + 1);
        prior.clubs << ClubPrior{row.text(0), row.figure(1), row.variance(2), row.figure(3),
                                 row.variance(4)};
    }
    return prior;
}

} // namespace quorvane
