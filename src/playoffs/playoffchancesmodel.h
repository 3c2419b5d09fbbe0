#pragma once

#include "chancestable.h"

#include <QAbstractTableModel>
#include <QHash>
#include <optional>

namespace quorvane {

// One conference's clubs and their chances as a read-only grid: the texts of chancesTable,
// each chance's share (0 to 1) under shareRole for its bar, and a last column with each club's
// change in its chance of a playoff place since the run before. Under sortRole each cell has
// the value its column sorts by: the name, the share of games won (a tie half a win), the mean
// wins, the chance or its change. Each row's header holds the club's letter (x, y, z, e), with a
// tip that spells it out.
class PlayoffChancesModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int shareRole = Qt::UserRole;
    static constexpr int sortRole = Qt::UserRole + 1;

    explicit PlayoffChancesModel(QObject* parent = nullptr);

    // before holds the clubs' chances of a playoff place in the run before, by club; none on
    // the first run.
    void setChances(const QList<ClubChances>& clubs, int seeds, const QHash<int, double>& before);
    // The club of a row, by its place in the season's list; -1 past the rows.
    int clubAt(int row) const { return row >= 0 && row < m_clubs.size() ? m_clubs[row].club : -1; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    int changeColumn() const { return int(m_table.captions.size()); }

    QList<ClubChances> m_clubs;
    TextTable m_table;
    QList<std::optional<double>> m_changes; // by row, in points of a percentage
};

} // namespace quorvane
