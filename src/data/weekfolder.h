#pragma once

#include "accessconverter.h"
#include "footballfile.h"
#include "savedgamesstore.h"

#include <QString>
#include <memory>

namespace quorvane {

// The files of a week folder ("football.drb", "list.drb", "output.mdb"), open for as long as
// the program works on that week.
class WeekFolder {
public:
    // Opens the three files of folder and reads the team list; a DataError names the first
    // file that cannot be opened or read.
    explicit WeekFolder(const QString& folder);
    ~WeekFolder();

    // True when folder holds a football.drb (sound or not): a week folder to open.
    static bool holdsWeek(const QString& folder);
    // Converts the Access files of folder into the conversion cache ahead of its opening, which
    // then finds the copies made. It only reads the folder, so it may run on any thread and
    // without the folder's lock; what goes wrong is for the opening to tell.
    static void convertAhead(const QString& folder);

    const FootballFile& football() const { return *m_football; }
    // The teams of list.drb, in table order.
    const QList<TeamEntry>& teams() const { return m_teams; }
    SavedGamesStore& savedGames() { return *m_savedGames; }
    const SavedGamesStore& savedGames() const { return *m_savedGames; }
    QString folder() const { return m_folder; }
    QString filePath(const QString& fileName) const;

private:
    QString m_folder;
    AccessConverter m_converter;
    std::unique_ptr<FootballFile> m_football;
    QList<TeamEntry> m_teams;
    std::unique_ptr<SavedGamesStore> m_savedGames;
};

// football.drb and list.drb of a folder, opened together.
struct WeekFilePair {
    std::unique_ptr<FootballFile> football;
    QList<TeamEntry> teams; // of list.drb, in table order
};

// Opens the week files of folder for a reader of both that keeps no other file of the folder
// open, the way WeekFolder opens them: under the folder's lock, once what a killed build left
// there is finished (tidyWeekFolder), so that it never reads a build's files half-replaced. A
// DataError names the first file that cannot be opened or read, or says that the two are not
// of one build.
WeekFilePair openWeekFilePair(const QString& folder, AccessConverter& converter);
// Opens football.drb of folder the same way, for a reader of it alone.
std::unique_ptr<FootballFile> openWeekFootball(const QString& folder, AccessConverter& converter);

// One name for a folder however it is reached: through links, with "..", with a slash at the
// end. Settings know week folders by it.
QString folderIdentity(const QString& folder);

} // namespace quorvane
