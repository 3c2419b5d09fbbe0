/*
 * Looks up a standings value by the position of its field name in one fixed list.
 */
#include "records.h"

namespace quorvane {

const QStringList& StandingsRow::fieldNames()
{
    static const QStringList names{"Team", "Conference", "Division", "W",   "L",   "T",   "PF",
                                   "PA",   "HOME",       "ROAD",     "NFC", "AFC", "DIV", "STRK"};
    return names;
}

QVariant StandingsRow::value(const QString& field) const
{
    // An unknown name gives index -1, and a short row may lack the value; both yield a null
    // QVariant.
    const qsizetype index = fieldNames().indexOf(field);
    return index >= 0 && index < values.size() ? values[index] : QVariant();
}

} // namespace quorvane
