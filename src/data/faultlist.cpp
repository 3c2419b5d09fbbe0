/*
 * Keeps a list of messages short by grouping them. add reduces a message to its kind, counts it
 * and keeps its text only while the count is within perKind; messages puts out the kept texts and
 * works out from the counts how many were dropped.
 */
#include "faultlist.h"

namespace quorvane {

QString FaultList::kindOf(const QString& message)
{
    QString kind;
    kind.reserve(message.size());
    bool quoted = false;
    int parentheses = 0;
    for (qsizetype i = 0; i < message.size(); ++i) {
        const QChar c = message[i];
        if (quoted) {
            if (c == QLatin1Char('\\'))
                ++i; // an escaped character, a quote among them
            else if (c == QLatin1Char('"'))
                quoted = false;
            if (!quoted && parentheses == 0)
                kind += QLatin1Char('"');
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
            if (parentheses == 0)
                kind += c;
        } else if (c == QLatin1Char('(')) {
            // Only the outermost pair is written, so nested remarks shrink to one empty pair.
            if (parentheses++ == 0)
                kind += c;
        } else if (c == QLatin1Char(')') && parentheses > 0) {
            if (--parentheses == 0)
                kind += c;
        } else if (parentheses > 0) {
            continue; // a remark, left out
        } else if (!c.isDigit()) {
            kind += c;
        } else if (!kind.endsWith(QLatin1Char('#'))) {
            kind += QLatin1Char('#'); // a number, whatever its digits
        }
    }
    return kind;
}

void FaultList::add(const QString& message)
{
    QString kind = kindOf(message);
    qint64& count = m_countOfKind[kind];
    if (++count <= perKind)
        m_kept << Kept{message, std::move(kind)};
}

QStringList FaultList::messages() const
{
    QStringList lines;
    QHash<QString, int> keptOfKind;
    for (const Kept& kept : m_kept) {
        lines << kept.message;
        const qint64 count = m_countOfKind.value(kept.kind);
        // The remainder follows the last kept message of its kind: with 25 of a kind, the
        // twentieth is followed by "5 more".
        if (++keptOfKind[kept.kind] == perKind && count > perKind)
            lines << QStringLiteral("%1 more like the one above.").arg(count - perKind);
    }
    return lines;
}

} // namespace quorvane
