/*
 * Serves one conference's chances to a grid, with the texts, tips, colours and sort values that
 * belong to each cell. setChances replaces the clubs, their table of texts and their changes
 * together inside a model reset, and the view's later calls read only those three. They share one
 * row order, so a row number finds the same club in each. The change column lies just past the
 * table's own columns, so its place follows from the number of captions.
 */
#include "playoffchancesmodel.h"

#include "clinch/clinchtext.h"

#include <QBrush>
#include <QColor>

namespace quorvane {

namespace {
constexpr int winsColumn = 2;

// The chance's sentence for its cell's tip: "won the AFC East in 8,350 of 10,000 seasons".
QString chanceTip(const ClubChances& club, int column, int seeds)
{
    // Chance columns count from firstChanceColumn: offset 0 is the division, 1 the playoffs, then
    // one for each seed, the conference and the league. With 7 seeds, offsets 2 to 8 are seeds 1
    // to 7, 9 is the conference and 10 the league.
    const int count = chanceCounts(club).value(column - firstChanceColumn);
    const int lastSeed = firstChanceColumn + 1 + seeds;
    QString what;
    if (column == firstChanceColumn)
        what = QStringLiteral("won the %1 %2").arg(club.conference, club.division);
    else if (column == firstChanceColumn + 1)
        what = QStringLiteral("made the playoffs");
    else if (column <= lastSeed)
        what = QStringLiteral("was seed %1").arg(column - firstChanceColumn - 1);
    else if (column == lastSeed + 1)
        what = QStringLiteral("won the %1").arg(club.conference);
    else
        what = QStringLiteral("won the league");
    QString tip = QStringLiteral("%1 %2 in %L3 of %L4 seasons.")
                      .arg(club.team, what)
                      .arg(count)
                      .arg(club.seasons);
    // The goals proved clinched or out say so.
    const int goal = column - firstChanceColumn;
    // The first offsets double as goals: 0 is the division title, 1 a playoff place and 2, the
    // column of seed 1, the first seed. Later columns have no mark to report.
    if (club.marks && goal < goalCount) {
        const Mark mark = club.marks->mark(goal == 0   ? Goal::DivisionTitle
                                           : goal == 1 ? Goal::Playoffs
                                                       : Goal::FirstSeed);
        if (mark == Mark::Clinched)
            tip += QStringLiteral(" Clinched: no result left can take it away.");
        else if (mark == Mark::Eliminated)
            tip += QStringLiteral(" Eliminated: no result left can give it.");
    }
    return tip;
}
} // namespace

PlayoffChancesModel::PlayoffChancesModel(QObject* parent) : QAbstractTableModel(parent) {}

void PlayoffChancesModel::setChances(const QList<ClubChances>& clubs, int seeds,
                                     const QHash<int, double>& before)
{
    // The number of columns can change with the seeds as well as the rows, so the views must drop
    // all they hold; nothing may read the members until the reset ends.
    beginResetModel();
    m_clubs = clubs;
    m_table = chancesTable(clubs, seeds);
    m_changes.clear();
    for (const ClubChances& club : clubs) {
        // Looked up by the club's place in the season, not by row, since the rows may be ranked
        // otherwise than in the run before. A club in 6,500 of 10,000 seasons that stood at 0.62
        // gets 0.03; one not in before gets no change, which differs from a change of 0.
        const auto earlier = before.constFind(club.club);
        m_changes << (earlier == before.constEnd()
                          ? std::nullopt
                          : std::optional(double(club.playoffs) / club.seasons - *earlier));
    }
    endResetModel();
}

int PlayoffChancesModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_table.rows.size());
}

int PlayoffChancesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : changeColumn() + 1;
}

QVariant PlayoffChancesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_clubs.size())
        return QVariant();
    const ClubChances& club = m_clubs[index.row()];
    const int column = index.column();
    const int seeds = int(club.seeds.size());
    const bool chance = column >= firstChanceColumn && column < changeColumn();
    const std::optional<double> change = m_changes.value(index.row());
    switch (role) {
    case Qt::DisplayRole:
        if (column == changeColumn())
            return change ? changeText(*change) : QString();
        return m_table.rows[index.row()].value(column);
    case Qt::TextAlignmentRole:
        if (column == changeColumn() || m_table.numbers.value(column))
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // A change too small for changeText to word stays uncoloured too, so colour never appears
        // on an empty cell.
        if (column == changeColumn() && change && !changeText(*change).isEmpty())
            return QBrush(*change > 0 ? QColor(0x1a, 0x7f, 0x37) : QColor(0xb4, 0x23, 0x18));
        return QVariant();
    case Qt::ToolTipRole:
        if (chance)
            return chanceTip(club, column, seeds);
        if (column == 0)
            return QStringLiteral("%1, %2 %3: %4 so far.")
                .arg(club.team, club.conference, club.division, club.record.text());
        return QVariant();
    case sortRole:
        if (column == 0)
            return club.team;
        // A record of 10 wins, 6 losses and a tie sorts as 10.5 / 17, about 0.618; a club that has
        // not played sorts as 0 instead of dividing by zero.
        if (column == 1)
            return club.record.games() == 0
                       ? 0.0
                       : (club.record.wins + 0.5 * club.record.ties) / club.record.games();
        if (column == 2)
            return club.wins;
        // A club without a change sorts level with one whose chance stood still, between the falls
        // and the rises.
        if (column == changeColumn())
            return change.value_or(0.0);
        // What remains are the chance columns, which sort by the same share that their bars show.
        [[fallthrough]];
    case shareRole:
        if (chance && club.seasons > 0)
            return double(chanceCounts(club).value(column - firstChanceColumn)) / club.seasons;
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant PlayoffChancesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Each row's header holds the club's letter, where it has clinched or is out.
    if (orientation != Qt::Horizontal) {
        // The section is a row of this model; a sorting proxy maps its own rows to these, so a
        // letter stays with its club when the grid is sorted.
        if (section < 0 || section >= m_clubs.size() || !m_clubs[section].marks)
            return QVariant();
        const QString letter = clinchLetter(*m_clubs[section].marks);
        if (role == Qt::DisplayRole)
            return letter;
        if (role == Qt::ToolTipRole && !letter.isEmpty())
            return clinchLetterTip(letter);
        if (role == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignCenter);
        return QVariant();
    }
    // The table has no caption for the change column, so it is named here.
    if (role == Qt::DisplayRole)
        return section == changeColumn() ? QStringLiteral("Change")
                                         : m_table.captions.value(section);
    if (role == Qt::ToolTipRole && section == changeColumn())
        return QStringLiteral("The change in the chance of a playoff place that the last choice "
                              "in What if made.");
    if (role == Qt::ToolTipRole && section == winsColumn)
        return QStringLiteral("The mean number of wins over the seasons played out, the games "
                              "that stand included.");
    return QVariant();
}

} // namespace quorvane
