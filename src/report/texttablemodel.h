#pragma once

#include "texttable.h"

#include <QAbstractTableModel>

namespace quorvane {

// A read-only grid of a TextTable: its captions as column headers, numbers on the right, a
// total row in bold.
class TextTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TextTableModel(QObject* parent = nullptr);

    void setTable(const TextTable& table);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    TextTable m_table;
};

} // namespace quorvane
