#pragma once

#include "data/records.h"

#include <QDateTime>
#include <QList>
#include <QString>

// Predictions of weeks 9 and 10 of the 2022 season, archived as two sheets, each game's grade
// worked by hand against the real results (predicted margin, line margin, actual margin):
//   Chicago Bears - Miami Dolphins      24-27, home line +4: edge 1, Bears; 32-35: winner,
//                                        error 0, covered (-3 beats -4)
//   Cincinnati Bengals - Carolina       27-17, home line -7: edge 3, Bengals; 42-21: winner,
//                                        error 11, covered
//   Kansas City Chiefs - Tennessee      30-17, visiting line +3: edge 10, Chiefs; 20-17:
//                                        winner, error 10, push
//   New York Jets - Buffalo Bills       17-24, home line +11: edge 4, Jets; 20-17: no winner,
//                                        error 10, covered
//   Detroit Lions - Green Bay Packers   20-20, no line; 15-9: a predicted tie misses, error 6
//   Las Vegas Raiders - Jacksonville    21-24, visiting line -2: edge -1, Jaguars; the clubs
//                                        met the other way round, 27-20 to the Jaguars:
//                                        sides reversed, winner, error 4, covered (-7 beats -2)
//   Washington - Minnesota Vikings      23-20, home line -1: edge 2, Commanders; 17-20: no
//                                        winner, error 6, not covered
// Week 9: 7 of 7 graded, 4 winners, mean error 47 / 7 = 6.7, covers 4-1, 1 push.
//   Miami Dolphins - Cleveland Browns   27-20, home line -4: edge 3, Dolphins; 39-17: winner,
//                                        error 15, covered
//   Buffalo Bills - Minnesota Vikings   27-21, visiting line +6: edge 0, no pick; 30-33: no
//                                        winner, error 9
// Week 10: 2 of 2 graded, 1 winner, mean error 12.0, covers 1-0. Both: 9 of 9 graded,
// 5 winners, mean error 71 / 9 = 7.9, covers 5-1, 1 push. Both sheets are of the 2022 season.
namespace pastWeeks2022 {

inline const QDateTime firstArchived(QDate(2022, 11, 7), QTime(18, 30));
inline const QDateTime secondArchived(QDate(2022, 11, 14), QTime(9, 5));

QList<quorvane::SavedGame> week9Games();
QList<quorvane::SavedGame> week10Games();
QList<quorvane::ArchivedSheet> sheets();

// The 2022 week files for the week after throughWeek in folder, with both sheets archived in
// its output.mdb, each game saved for its week, and nothing saved.
void writeFolder(const QString& folder, int throughWeek);

} // namespace pastWeeks2022
