/*
 * Holds the fixed conference and division names and works out which of the two alignments a list
 * of divisions fits. allDivisions sets the order that both sorting and messages follow, and
 * divisionsOf decides which names alignmentOf accepts.
 */
#include "alignment.h"

namespace quorvane {

const QStringList& conferences()
{
    static const QStringList names{"AFC", "NFC"};
    return names;
}

const QStringList& allDivisions()
{
    static const QStringList divisions{"East", "North", "Central", "South", "West"};
    return divisions;
}

QStringList divisionsOf(Alignment alignment)
{
    if (alignment == Alignment::Classic)
        return {"East", "Central", "West"};
    return {"East", "North", "South", "West"};
}

std::optional<Alignment> alignmentOf(const QStringList& divisions)
{
    // North or South settles the choice, since Classic has neither: Central with North is tested
    // as Today and fails on Central. An empty list, or East and West alone, gives Classic.
    const bool today =
        divisions.contains(QLatin1String("North")) || divisions.contains(QLatin1String("South"));
    const QStringList allowed = divisionsOf(today ? Alignment::Today : Alignment::Classic);
    for (const QString& division : divisions) {
        if (!allowed.contains(division))
            return std::nullopt;
    }
    return today ? Alignment::Today : Alignment::Classic;
}

QStringList inDivisionOrder(const QStringList& divisions)
{
    QStringList ordered;
    for (const QString& division : allDivisions()) {
        if (divisions.contains(division))
            ordered << division;
    }
    return ordered;
}

QString divisionListText(const QStringList& divisions)
{
    // This drops repeats and unknown names; the loop then puts each unknown name back once.
    QStringList names = inDivisionOrder(divisions);
    for (const QString& division : divisions) {
        if (!names.contains(division))
            names << division;
    }
    if (names.size() < 2)
        return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           names.last();
}

} // namespace quorvane
