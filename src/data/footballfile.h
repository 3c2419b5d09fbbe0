#pragma once

#include "records.h"

#include <QVariant>
#include <memory>
#include <optional>

namespace quorvane {

class AccessConverter;
class SqliteConnection;

// "football.drb": the week number, the prediction statistics and the standings. Read only.
class FootballFile {
public:
    FootballFile(const QString& path, AccessConverter& converter);
    ~FootballFile();

    // The first row's Week field as the file holds it; a DataError when the table is empty.
    QVariant week() const;
    // The first row whose ID equals teamId, or nothing when there is none.
    std::optional<TeamStats> predictionStats(double teamId) const;
    // Every row of table Standings, in table order.
    QList<StandingsRow> standings() const;
    // The rows of one division, in table order.
    QList<StandingsRow> standings(const QString& conference, const QString& division) const;

    const SqliteConnection& connection() const { return *m_connection; }

private:
    QList<StandingsRow> standingsWhere(const QString& condition, const QVariantList& values) const;

    std::unique_ptr<SqliteConnection> m_connection;
};

// "list.drb": the teams of the league. Read only.
class TeamListFile {
public:
    TeamListFile(const QString& path, AccessConverter& converter);
    ~TeamListFile();

    QList<TeamEntry> teams() const; // in table order

private:
    std::unique_ptr<SqliteConnection> m_connection;
};

} // namespace quorvane
