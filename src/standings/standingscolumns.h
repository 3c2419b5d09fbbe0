#pragma once

#include <QString>
#include <QStringList>

namespace quorvane {

// The columns of the standings table as the program shows them: every field of table
// Standings in table order, of which Conference and Division are hidden, since every row of
// one division has the same values there.
bool isShownStandingsField(const QString& field);
QStringList shownStandingsFields();
// The grid width of a shown column in twips; 0 for a hidden one.
int standingsColumnWidthInTwips(const QString& field);

} // namespace quorvane
