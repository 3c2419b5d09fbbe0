#pragma once

#include "data/records.h"

#include <QSqlQueryModel>

namespace quorvane {

class SavedGamesStore;

// The saved games as the grid shows them: Home Team, its score, Home Line, VisitingTeam, its
// score, Visiting Line, in table order. Lines show as entered ("-3.5", "7"), an unset line as
// an empty cell. The first, hidden column holds each row's id, the last, hidden too, the model
// that predicted the game. Each row's tip tells the game's edge against the line and the club
// the prediction takes, and the model where it was recorded.
class SavedGamesModel : public QSqlQueryModel {
    Q_OBJECT

public:
    enum Column {
        RowId,
        HomeTeam,
        PFHomeTeam,
        HomeLine,
        VisitingTeam,
        PFVisitingTeam,
        VisitingLine,
        Model
    };

    explicit SavedGamesModel(const SavedGamesStore& store, QObject* parent = nullptr);

    void refresh();
    qint64 rowId(int row) const;
    SavedGame game(int row) const;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    static int columnWidthInTwips(Column column);

private:
    const SavedGamesStore& m_store;
};

} // namespace quorvane
