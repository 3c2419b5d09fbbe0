#pragma once

#include <QList>
#include <QStringList>

class QTableView;

// A grid's texts as the user reads them: each row's cells, and the column captions.
QList<QStringList> gridRows(const QTableView* grid);
QStringList captions(const QTableView* grid);
