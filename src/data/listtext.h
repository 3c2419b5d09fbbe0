#pragma once

#include <QString>
#include <QStringList>

namespace quorvane {

// Items as a message lists them: "A", "A and B", "A, B and C" ("or" in place of "and" where
// given).
QString listText(const QStringList& items, const QString& lastJoint = QStringLiteral(" and "));

} // namespace quorvane
