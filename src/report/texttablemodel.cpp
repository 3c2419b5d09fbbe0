/*
 * Serves its own copy of a TextTable to Qt views. setTable swaps the whole table inside a model
 * reset, so that views drop what they knew of the old rows and columns before they ask again.
 */
#include "texttablemodel.h"

#include <QFont>

namespace quorvane {

TextTableModel::TextTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void TextTableModel::setTable(const TextTable& table)
{
    beginResetModel();
    m_table = table;
    endResetModel();
}

int TextTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : int(m_table.rows.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_table.captions.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // value() gives an empty text where a row has fewer cells than there are captions; plain
    // indexing would run out of range.
    if (role == Qt::DisplayRole)
        return m_table.rows.value(index.row()).value(index.column());
    if (role == Qt::TextAlignmentRole && m_table.numbers.value(index.column()))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::FontRole && m_table.lastRowIsTotal && index.row() == m_table.rows.size() - 1) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return QVariant();
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_table.captions.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace quorvane
