/*
 * Puts commas between items and lastJoint before the last; an empty list gives empty text.
 */
#include "listtext.h"

namespace quorvane {

QString listText(const QStringList& items, const QString& lastJoint)
{
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + lastJoint +
           items.constLast();
}

} // namespace quorvane
