#pragma once

#include "records.h"

#include <QHash>
#include <QVariant>
#include <memory>
#include <optional>

namespace quorvane {

class AccessConverter;
class SqliteConnection;

// Where a prediction finds a team's row of PredictionStats.
class PredictionStatsSource {
public:
    virtual ~PredictionStatsSource() = default;
    // The first row whose ID equals teamId, or nothing when there is none.
    virtual std::optional<TeamStats> predictionStats(double teamId) const = 0;
};

// "football.drb": the week number, the prediction statistics and the standings. Read only.
// Each lookup of a team's statistics is a query of the file.
class FootballFile : public PredictionStatsSource {
public:
    FootballFile(const QString& path, AccessConverter& converter);
    ~FootballFile() override;

    // The first row's Week field as the file holds it; a DataError when the table is empty.
    QVariant week() const;
    // The first row's Season field: the year the week's season starts in. Nothing when the
    // table has no such field, as files made before it was written have not, or when it is
    // NULL; a DataError when it is not a year.
    std::optional<int> season() const;
    // The first row whose ID equals teamId, or nothing when there is none.
    std::optional<TeamStats> predictionStats(double teamId) const override;
    // Every row of PredictionStats, in table order.
    QList<TeamStats> allPredictionStats() const;
    // Every row of table Standings, in table order.
    QList<StandingsRow> standings() const;
    // The rows of one division, in table order.
    QList<StandingsRow> standings(const QString& conference, const QString& division) const;
    // The season's games (table Games) in table order; nothing when the file has no such
    // table, as files made before it was written have not. A DataError names the row of a
    // value that cannot be read.
    std::optional<QList<GameResult>> games() const;
    // True when the file has a table Games, readable or not; reads none of its rows.
    bool holdsGames() const;

    const SqliteConnection& connection() const { return *m_connection; }

private:
    QList<StandingsRow> standingsWhere(const QString& condition, const QVariantList& values) const;

    std::unique_ptr<SqliteConnection> m_connection;
};

// The whole of PredictionStats read once, for predicting many games: each lookup finds the row
// that the file's own lookup would find.
class PredictionStatsTable : public PredictionStatsSource {
public:
    explicit PredictionStatsTable(const FootballFile& football);
    // The rows as a file would hold them, in table order (a row without an ID number, NaN, is
    // never found).
    explicit PredictionStatsTable(const QList<TeamStats>& rows);
    std::optional<TeamStats> predictionStats(double teamId) const override;

private:
    QHash<double, TeamStats> m_rows;
};

// "list.drb": the teams of the league. Read only.
class TeamListFile {
public:
    TeamListFile(const QString& path, AccessConverter& converter);
    ~TeamListFile();

    QList<TeamEntry> teams() const; // in table order

    const SqliteConnection& connection() const { return *m_connection; }

private:
    std::unique_ptr<SqliteConnection> m_connection;
};

} // namespace quorvane
