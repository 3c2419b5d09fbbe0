#pragma once

#include "table.h"

namespace quorvane {

// Writes the tables into a new Access (Jet 4) database file at path, replacing nothing: a
// DataError when the file exists already, or when a value does not fit its column.
void writeJetFile(const QString& path, const QList<Table>& tables);

} // namespace quorvane
