#pragma once

#include "data/records.h"

#include <QStringList>

namespace quorvane {

// The fields of a saved game as reports and exports show them: named as in table OutPut, in
// its order; a line as a number without a needless fraction ("-4", "7"), an unset line empty.
const QStringList& savedGameFieldNames();
QStringList savedGameFieldTexts(const SavedGame& game);

} // namespace quorvane
