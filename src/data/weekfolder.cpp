#include "weekfolder.h"

#include "datafiles.h"
#include "fileformat.h"
#include "folderlock.h"
#include "weekfilewriter.h"

#include <QDir>
#include <QFileInfo>

namespace quorvane {

namespace {
// Opens the week files of folder, whose lock the caller holds, as one pair.
WeekFilePair openLockedPair(const QString& folder, AccessConverter& converter)
{
    WeekFilePair pair;
    pair.football =
        std::make_unique<FootballFile>(QDir(folder).filePath(files::football), converter);
    const TeamListFile teamList(QDir(folder).filePath(files::teamList), converter);
    requireOneBuild(pair.football->connection(), teamList.connection(), folder);
    pair.teams = teamList.teams();
    return pair;
}

// The week's files that are Access files.
QStringList accessFilesIn(const QString& folder)
{
    QStringList accessFiles;
    for (const QString& name : {files::football, files::teamList, files::savedGames}) {
        const QString path = QDir(folder).filePath(name);
        if (detectFileFormat(path) == FileFormat::Jet)
            accessFiles << path;
    }
    return accessFiles;
}
} // namespace

WeekFolder::WeekFolder(const QString& folder) : m_folder(QDir(folder).absolutePath())
{
    // Under the folder's lock nobody replaces the week files or converts the saved games
    // meanwhile, and what a killed build left is finished first.
    const FolderLock lock(m_folder);
    tidyWeekFolder(m_folder, lock);

    // The Access files among them are converted side by side, before any is opened.
    m_converter.convertAll(accessFilesIn(m_folder));

    WeekFilePair pair = openLockedPair(m_folder, m_converter);
    m_football = std::move(pair.football);
    m_teams = std::move(pair.teams);
    m_savedGames = std::make_unique<SavedGamesStore>(filePath(files::savedGames), m_converter);
}

WeekFolder::~WeekFolder() = default;

bool WeekFolder::holdsWeek(const QString& folder)
{
    return QFileInfo::exists(QDir(folder).filePath(files::football));
}

void WeekFolder::convertAhead(const QString& folder)
{
    AccessConverter().convertAll(accessFilesIn(QDir(folder).absolutePath()));
}

QString WeekFolder::filePath(const QString& fileName) const
{
    return QDir(m_folder).filePath(fileName);
}

WeekFilePair openWeekFilePair(const QString& folder, AccessConverter& converter)
{
    const QString absolute = QDir(folder).absolutePath();
    const FolderLock lock(absolute);
    tidyWeekFolder(absolute, lock);
    return openLockedPair(absolute, converter);
}

std::unique_ptr<FootballFile> openWeekFootball(const QString& folder, AccessConverter& converter)
{
    const QString absolute = QDir(folder).absolutePath();
    const FolderLock lock(absolute);
    tidyWeekFolder(absolute, lock);
    return std::make_unique<FootballFile>(QDir(absolute).filePath(files::football), converter);
}

QString folderIdentity(const QString& folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace quorvane
