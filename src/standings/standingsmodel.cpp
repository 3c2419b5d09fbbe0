/*
 * Serves one division's standings to a table view. select() loads the rows into m_rows, and the
 * view then reads cells, field captions and clinch letters from there, without going back to the
 * football file until the next select().
 */
#include "standingsmodel.h"

#include "clinch/clinchtext.h"
#include "data/footballfile.h"
#include "data/numbertext.h"
#include "season/standingsalignment.h"

namespace quorvane {

StandingsModel::StandingsModel(const FootballFile& football, QHash<QString, QString> letters,
                               QObject* parent)
    : QAbstractTableModel(parent), m_football(football), m_letters(std::move(letters))
{
}

void StandingsModel::select(const QString& conference, const QString& division)
{
    // Called only for the DataError it throws; its result is not needed.
    standingsAlignment(m_football); // a table of neither alignment is refused, not shown in part
    QList<StandingsRow> rows = m_football.standings(conference, division);
    // Both reads that can throw come before the reset, so a failure leaves the old rows and no
    // reset half done.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void StandingsModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int StandingsModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent has none.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int StandingsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(StandingsRow::fieldNames().size());
}

QVariant StandingsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    // The full text also as a tip, since the narrow Team column cuts long names short.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole)
        return QVariant();
    // Values stand in the order of fieldNames(), so the column number serves both the cell and its
    // caption.
    return numberText(m_rows[index.row()].values.value(index.column()));
}

QVariant StandingsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The row selectors carry no numbers, but each club's letter.
    if (orientation == Qt::Vertical) {
        if (section < 0 || section >= m_rows.size())
            return QVariant();
        // The letter is found by the row's Team text, which must equal the key in m_letters; a
        // club not found gives an empty letter and no tip.
        const QString letter =
            m_letters.value(m_rows[section].value(QStringLiteral("Team")).toString());
        if (role == Qt::DisplayRole)
            return letter;
        if (role == Qt::ToolTipRole)
            return letter.isEmpty() ? QVariant() : QVariant(clinchLetterTip(letter));
        return QVariant();
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    return StandingsRow::fieldNames().value(section);
}

} // namespace quorvane
