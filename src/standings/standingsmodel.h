#pragma once

#include "data/records.h"

#include <QAbstractTableModel>
#include <QHash>

namespace quorvane {

class FootballFile;

// The rows of one division of table Standings, all fourteen fields, each captioned with its
// field name and shown as the file holds it ("3", not "3.0"). Read only. Each row's selector
// shows the club's letter (x, y, z or e: what it has clinched or is out of), with a tip that
// spells it out.
class StandingsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // letters holds each club's letter by its name; a club without one shows none.
    StandingsModel(const FootballFile& football, QHash<QString, QString> letters,
                   QObject* parent = nullptr);

    // Re-reads the rows whose Conference and Division equal the given texts. A DataError (no
    // table, or divisions of neither of the league's alignments) leaves the rows as they were.
    void select(const QString& conference, const QString& division);
    // Empties the model.
    void clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const FootballFile& m_football;
    QHash<QString, QString> m_letters;
    QList<StandingsRow> m_rows;
};

} // namespace quorvane
