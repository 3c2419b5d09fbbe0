/*
 * Feeds the saved-games grid from a query over table OutPut. The query's column order, the Column
 * enumeration and the table of captions and widths must agree by position. Display goes through
 * the data() override, while rowId() and game() read the stored values from the base class. The
 * rows are those of the last refresh(), so it must be called after the table changes.
 */
#include "savedgamesmodel.h"

#include "lineedge.h"
#include "savedgamefields.h"
#include "data/numbertext.h"
#include "data/savedgamesstore.h"
#include "data/sqliteconnection.h"

namespace quorvane {

namespace {
// One entry for each value of Column, in the same order. A twip is 1/1440 inch, so 1545 is about
// 1.07 inches.
struct GridColumn {
    const char* caption;
    int widthInTwips;
};

// The captions as the grid has always shown them: the scores have none, and "VisitingTeam"
// is written without a space.
constexpr GridColumn gridColumns[] = {
    {"", 0},   {"Home Team", 1545},     {"", 495}, {"Home Line", 1005}, {"VisitingTeam", 1545},
    {"", 750}, {"Visiting Line", 1170}, {"", 0},
};

// The game's edge, and the model that predicted it where that was recorded.
QString gameTip(const SavedGame& game)
{
    const QString edge = edgeDescription(game);
    return game.model.isEmpty() ? edge : edge + QStringLiteral(" Predicted by %1.").arg(game.model);
}
} // namespace

SavedGamesModel::SavedGamesModel(const SavedGamesStore& store, QObject* parent)
    : QSqlQueryModel(parent), m_store(store)
{
    refresh();
}

void SavedGamesModel::refresh()
{
    // Where the store does not record models, NULL takes the place of the column, so the query
    // still has eight columns and game() reads an empty model.
    setQuery(QStringLiteral("SELECT rowid, HomeTeam, PFHomeTeam, HomeLine, VisitingTeam, "
                            "PFVisitingTeam, VisitingLine, %1 FROM OutPut ORDER BY rowid")
                 .arg(m_store.recordsModels() ? QStringLiteral("Model") : QStringLiteral("NULL")),
             m_store.connection().database());
    // Runs after the query is set, because columnCount() comes from its result and a header can be
    // set only for an existing column.
    for (int column = 0; column < columnCount(); ++column)
        setHeaderData(column, Qt::Horizontal, QString::fromLatin1(gridColumns[column].caption));
}

qint64 SavedGamesModel::rowId(int row) const
{
    return QSqlQueryModel::data(index(row, RowId)).toLongLong();
}

SavedGame SavedGamesModel::game(int row) const
{
    // Bypasses the override below, so that lines come as stored and not as display text.
    const auto value = [&](Column column) { return QSqlQueryModel::data(index(row, column)); };
    return SavedGame{value(HomeTeam).toString(),       value(VisitingTeam).toString(),
                     value(PFHomeTeam).toString(),     value(PFVisitingTeam).toString(),
                     numberFromValue(value(HomeLine)), numberFromValue(value(VisitingLine)),
                     value(Model).toString()};
}

QVariant SavedGamesModel::data(const QModelIndex& index, int role) const
{
    // Answered before the column is looked at, so the cells of a row share one tip.
    if (role == Qt::ToolTipRole)
        return index.isValid() ? gameTip(game(index.row())) : QVariant();
    QVariant value = QSqlQueryModel::data(index, role);
    const bool line = index.column() == HomeLine || index.column() == VisitingLine;
    // Only the display text of the two line columns is changed; other roles, such as editing, get
    // the base class's value.
    if (role != Qt::DisplayRole || !line)
        return value;
    return storedLineText(value);
}

int SavedGamesModel::columnWidthInTwips(Column column)
{
    // The index is not checked, so column must be a value of the enumeration.
    return gridColumns[column].widthInTwips;
}

} // namespace quorvane
