/*
 * Reads the clubs table into memory the first time builtIn is called and from then on answers from
 * that one copy. Each row becomes a spell of seasons, and clubsOf picks the spells that span the
 * season asked for. If the reading throws, the static stays unbuilt and the next call tries again.
 */
#include "clubs.h"

#include "data/csv.h"
#include "data/dataerror.h"

#include <algorithm>
#include <climits>

namespace quorvane {

namespace {
// An empty field gives 0, which clubsOf takes as "no last season"; a written 0 or a negative
// number is therefore an error.
int seasonAt(const CsvFile& csv, int record, const QString& column)
{
    const QString text = csv.value(record, column).trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int season = text.toInt(&ok);
    if (!ok || season <= 0) {
        throw DataError(
            QStringLiteral("%1, line %2: the %3 \"%4\" is not a season.")
                .arg(csv.fileName, QString::number(csv.lineNumbers.value(record)), column, text));
    }
    return season;
}
} // namespace

const ClubsTable& ClubsTable::builtIn()
{
    static const ClubsTable table(QStringLiteral(":/season/clubs.csv"));
    return table;
}

ClubsTable::ClubsTable(const QString& path)
{
    const CsvFile csv =
        CsvFile::read(path, {"from", "to", "team", "conference", "division", "codes"});
    // Any season read is at most this, so the first row replaces it.
    m_firstSeason = INT_MAX;
    for (int i = 0; i < csv.records.size(); ++i) {
        Spell spell;
        spell.from = seasonAt(csv, i, QStringLiteral("from"));
        spell.to = seasonAt(csv, i, QStringLiteral("to"));
        spell.club = Club{csv.value(i, "team").trimmed(), csv.value(i, "conference").trimmed(),
                          csv.value(i, "division").trimmed(),
                          csv.value(i, "codes").split(QLatin1Char(' '), Qt::SkipEmptyParts)};
        m_firstSeason = std::min(m_firstSeason, spell.from);
        m_spells << spell;
    }
}

QList<Club> ClubsTable::clubsOf(int season) const
{
    QList<Club> clubs;
    for (const Spell& spell : m_spells) {
        // Both ends count: a spell from 2002 to 2019 holds in 2019 but not in 2020.
        if (spell.from <= season && (spell.to == 0 || season <= spell.to))
            clubs << spell.club;
    }
    // League::ofSeason numbers the clubs by this order, so another order would change their ids.
    std::sort(clubs.begin(), clubs.end(),
              [](const Club& a, const Club& b) { return a.name < b.name; });
    return clubs;
}

} // namespace quorvane
