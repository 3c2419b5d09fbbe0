#include "weekfolder.h"

#include "datafiles.h"

#include <QDir>

namespace quorvane {

WeekFolder::WeekFolder(const QString& folder) : m_folder(QDir(folder).absolutePath())
{
    m_football = std::make_unique<FootballFile>(filePath(files::football), m_converter);
    m_teamList = std::make_unique<TeamListFile>(filePath(files::teamList), m_converter);
    m_savedGames = std::make_unique<SavedGamesStore>(filePath(files::savedGames), m_converter);
}

WeekFolder::~WeekFolder() = default;

QString WeekFolder::filePath(const QString& fileName) const
{
    return QDir(m_folder).filePath(fileName);
}

} // namespace quorvane
