#pragma once

#include "accessconverter.h"
#include "footballfile.h"
#include "savedgamesstore.h"

#include <QString>
#include <memory>

namespace quorvane {

// The files of the folder the program works in ("football.drb", "list.drb", "output.mdb"),
// open from start-up until the program ends.
class WeekFolder {
public:
    // Opens the three files of folder; a DataError names the first that cannot be opened.
    explicit WeekFolder(const QString& folder);
    ~WeekFolder();

    const FootballFile& football() const { return *m_football; }
    const TeamListFile& teamList() const { return *m_teamList; }
    SavedGamesStore& savedGames() { return *m_savedGames; }
    const SavedGamesStore& savedGames() const { return *m_savedGames; }
    QString folder() const { return m_folder; }
    QString filePath(const QString& fileName) const;

private:
    QString m_folder;
    AccessConverter m_converter;
    std::unique_ptr<FootballFile> m_football;
    std::unique_ptr<TeamListFile> m_teamList;
    std::unique_ptr<SavedGamesStore> m_savedGames;
};

} // namespace quorvane
