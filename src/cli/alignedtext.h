#pragma once

#include <QList>
#include <QStringList>
#include <QTextStream>

namespace quorvane::cli {

// A table as text: one line per row under a line of captions, each column as wide as its
// widest cell and two spaces from the next; the columns marked as numbers lined up on the
// right, the others on the left. No line ends in spaces.
void writeAligned(QTextStream& stream, const QStringList& captions, const QList<bool>& numbers,
                  const QList<QStringList>& rows);

} // namespace quorvane::cli
