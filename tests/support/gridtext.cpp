/*
 * Reads a table's texts from its model, not from the view, so hidden or scrolled-off rows and
 * columns are included, in the model's order. The grid must have its model set before either call.
 */
#include "gridtext.h"

#include <QAbstractItemModel>
#include <QTableView>

QList<QStringList> gridRows(const QTableView* grid)
{
    QList<QStringList> rows;
    const QAbstractItemModel* model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells;
    }
    return rows;
}

QStringList captions(const QTableView* grid)
{
    QStringList texts;
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        texts << grid->model()->headerData(column, Qt::Horizontal).toString();
    return texts;
}
