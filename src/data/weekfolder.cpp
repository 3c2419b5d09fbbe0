#include "weekfolder.h"

#include "datafiles.h"

#include <QDir>
#include <QFileInfo>

namespace quorvane {

WeekFolder::WeekFolder(const QString& folder) : m_folder(QDir(folder).absolutePath())
{
    m_football = std::make_unique<FootballFile>(filePath(files::football), m_converter);
    m_teams = TeamListFile(filePath(files::teamList), m_converter).teams();
    m_savedGames = std::make_unique<SavedGamesStore>(filePath(files::savedGames), m_converter);
}

WeekFolder::~WeekFolder() = default;

bool WeekFolder::holdsWeek(const QString& folder)
{
    return QFileInfo::exists(QDir(folder).filePath(files::football));
}

QString WeekFolder::filePath(const QString& fileName) const
{
    return QDir(m_folder).filePath(fileName);
}

} // namespace quorvane
