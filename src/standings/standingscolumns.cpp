/*
 * One table of names and widths decides both which fields are shown and how wide they are, so the
 * two cannot disagree; a field missing from it counts as hidden.
 */
#include "standingscolumns.h"

#include "data/records.h"

#include <QHash>

namespace quorvane {

namespace {
const QHash<QString, int>& shownWidths()
{
    static const QHash<QString, int> widths{
        {"Team", 1095}, {"W", 405},    {"L", 405},   {"T", 405},   {"PF", 600},  {"PA", 600},
        {"HOME", 600},  {"ROAD", 600}, {"NFC", 495}, {"AFC", 495}, {"DIV", 495}, {"STRK", 600},
    };
    return widths;
}
} // namespace

bool isShownStandingsField(const QString& field)
{
    return shownWidths().contains(field);
}

QStringList shownStandingsFields()
{
    QStringList fields;
    // The order is taken from the record's own field list, since a QHash iterates in no fixed
    // order.
    for (const QString& field : StandingsRow::fieldNames()) {
        if (isShownStandingsField(field))
            fields << field;
    }
    return fields;
}

int standingsColumnWidthInTwips(const QString& field)
{
    return shownWidths().value(field, 0);
}

} // namespace quorvane
