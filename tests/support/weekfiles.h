#pragma once

#include "data/records.h"
#include "data/table.h"
#include "data/weekfilewriter.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

// A week folder in a temporary directory, with week files written as SQLite (fast to make)
// or, where a test needs the real thing, as Access files.
class WeekFolderFixture {
public:
    enum class Format { Sqlite, Access };

    struct Team {
        int id;
        QString name;
        QVariant avgpf;
        QVariant avgPA;
        QVariant homeBonus;
        QVariant roadBonus;
    };

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // football.drb with the given week and teams (PF and PA are filled in from the averages),
    // and list.drb with the same teams, in that order.
    void write(const QVariant& week, const QList<Team>& teams, Format format = Format::Sqlite);
    // The same, with football.drb naming the season too.
    void writeOfSeason(int season, int week, const QList<Team>& teams);
    // Replaces football.drb alone (see replaceFootball).
    void writeFootball(const QList<quorvane::Table>& tables, Format format = Format::Sqlite);

    static quorvane::Table weekTable(const QVariant& week);
    static quorvane::Table statsTable(const QList<Team>& teams);
    static quorvane::Table teamsTable(const QList<Team>& teams);
    static quorvane::Table standingsTable(const QList<QVariantList>& rows);
    // Table Games of football.drb, in the given order.
    static quorvane::Table gamesTable(const QList<quorvane::GameResult>& games);
    // Table Standings with the 2022 season's final standings as the league published them
    // (demo/published-order-2022.csv): each division's clubs in the league's order, with their
    // W, L, T, PF and PA; the other records are left empty.
    static quorvane::Table publishedStandings2022();

private:
    void writeFile(const QString& name, const QList<quorvane::Table>& tables, Format format);

    QTemporaryDir m_dir;
};

// Table OutPut as older software left it in an Access output.mdb, with the games given.
quorvane::Table accessSavedGames(const QList<quorvane::SavedGame>& games);

// Replaces football.drb of a folder with one of the tables given, in the folder's pair still:
// where list.drb names the build that wrote it, the new file names the same build.
void replaceFootball(const QString& folder, const QList<quorvane::Table>& tables,
                     WeekFolderFixture::Format format = WeekFolderFixture::Format::Sqlite);

// The games of a demo season (2000 or 2022) as table Games of a week file has them: every game
// of the season in the results file's order, scored through throughWeek, unplayed after it.
QList<quorvane::GameResult> demoSeasonGames(int season, int throughWeek);

// The week files of a demo season for the week after throughWeek, as quorvane-data build makes
// them (table Games holds demoSeasonGames), written into folder.
void writeDemoSeasonWeek(const QString& folder, int season, int throughWeek,
                         quorvane::WeekFileFormat format);
