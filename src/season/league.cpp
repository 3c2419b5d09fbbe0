/*
 * Builds the clubs of a season and resolves the spellings that name them. A League comes from the
 * built-in clubs table, a teams file or a plain list of names; each way fills m_teams and
 * registers spellings that point to positions in it. A lookup through find is exact, and
 * unknownClub words the message for a spelling that failed, drawing its suggestions from the same
 * spellings. Since spellings hold positions, m_teams must keep its order once they are added.
 */
#include "league.h"

#include "alignment.h"
#include "clubs.h"
#include "data/csv.h"
#include "data/dataerror.h"
#include "data/numbertext.h"
#include "data/quotedvalue.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cstdlib>

namespace quorvane {

namespace {
// Callers pass the record's index as it is; the message shows the line number the csv keeps for
// that record.
[[noreturn]] void failAt(const CsvFile& csv, int record, const QString& problem)
{
    throw DataError(
        QStringLiteral("%1, line %2: %3")
            .arg(csv.fileName, QString::number(csv.lineNumbers.value(record)), problem));
}

// Stops at the first bad row, so a list that is returned has unique ids and names and only known
// conferences and divisions. Names are compared exactly, after trimming: two that differ only in
// case count as two teams.
QList<SeasonTeam> readTeams(const QString& path)
{
    const CsvFile csv = CsvFile::read(path, {"id", "team", "conference", "division"});
    QList<SeasonTeam> teams;
    QSet<int> ids;
    QSet<QString> names;
    for (int i = 0; i < csv.records.size(); ++i) {
        const QString idText = csv.value(i, "id").trimmed();
        const std::optional<int> id = wholeNumber(idText);
        if (!id)
            failAt(csv, i,
                   QStringLiteral("the id \"%1\" is not a whole number of 0 or more.").arg(idText));
        SeasonTeam team{*id, csv.value(i, "team").trimmed(), csv.value(i, "conference").trimmed(),
                        csv.value(i, "division").trimmed()};
        if (team.name.isEmpty())
            failAt(csv, i, QStringLiteral("the team name is empty."));
        if (ids.contains(team.id))
            failAt(csv, i, QStringLiteral("the id %1 is listed twice.").arg(team.id));
        if (names.contains(team.name))
            failAt(csv, i, QStringLiteral("the team \"%1\" is listed twice.").arg(team.name));
        if (!conferences().contains(team.conference)) {
            failAt(csv, i,
                   QStringLiteral("the conference \"%1\" is not AFC or NFC.").arg(team.conference));
        }
        if (!allDivisions().contains(team.division)) {
            // The list text ends in "and"; swapping that word gives "East, North, Central, South
            // or West".
            failAt(csv, i,
                   QStringLiteral("the division \"%1\" is not %2.")
                       .arg(team.division,
                            divisionListText(allDivisions())
                                .replace(QStringLiteral(" and "), QStringLiteral(" or "))));
        }
        ids.insert(team.id);
        names.insert(team.name);
        teams << team;
    }
    // A mix shows only over the whole file: Central in one row and North in another are each valid
    // alone.
    QStringList divisions;
    for (const SeasonTeam& team : teams)
        divisions << team.division;
    if (!alignmentOf(divisions)) {
        throw DataError(QStringLiteral("%1: the divisions %2 mix the league's two alignments "
                                       "(East, Central and West; East, North, South and West).")
                            .arg(csv.fileName, divisionListText(divisions)));
    }
    return teams;
}

// The fewest letters to add, drop or change to turn one text into the other, ignoring case.
qsizetype editDistance(const QString& a, const QString& b)
{
    // Only two rows of the distance table are kept. previous[j] is the distance from the letters
    // of a handled so far to the first j letters of b; with none handled, that is j additions.
    QList<qsizetype> previous(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (qsizetype i = 1; i <= a.size(); ++i) {
        QList<qsizetype> current(b.size() + 1);
        current[0] = i;
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const bool same = a[i - 1].toCaseFolded() == b[j - 1].toCaseFolded();
            // The three choices drop a letter of a, add one of b, or match or change one. Two
            // swapped letters cost 2, as a swap is no step of its own: "Jest" is 2 from "Jets".
            current[j] =
                std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
        }
        previous = current;
    }
    return previous[b.size()];
}

// "A, B or C" for messages.
QString eitherOf(const QStringList& names)
{
    if (names.size() < 2)
        return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") +
           names.last();
}
} // namespace

League League::ofSeason(int season)
{
    const ClubsTable& table = ClubsTable::builtIn();
    if (!table.covers(season)) {
        throw ChoiceNeeded(QStringLiteral("The program knows the league's clubs from the season "
                                          "%1 on; give the clubs of %2 with --teams.")
                               .arg(table.firstSeason())
                               .arg(season));
    }
    League league;
    // This phrase completes the sentence "the team ... is not ..." in unknownClub, so it must read
    // on from there.
    league.m_notAmong = QStringLiteral("one of the %1 season's clubs").arg(season);
    const QList<Club> clubs = table.clubsOf(season);
    for (qsizetype i = 0; i < clubs.size(); ++i) {
        const Club& club = clubs[i];
        // The id is the club's place in the season's alphabetical list, counted from 1, while the
        // spelling points to the position counted from 0.
        league.m_teams << SeasonTeam{int(i + 1), club.name, club.conference, club.division};
        league.addSpelling(club.name, i);
        for (const QString& code : club.codes)
            league.addSpelling(code, i);
    }
    return league;
}

std::optional<int> League::regularSeasonWeeks(int season)
{
    // Only the first season is a limit, so 2020 gives 17 and any season from 2021 on gives 18.
    if (!ClubsTable::builtIn().covers(season))
        return std::nullopt;
    constexpr int firstEighteenWeekSeason = 2021;
    return season >= firstEighteenWeekSeason ? 18 : 17;
}

League League::fromTeamsFile(const QString& path, std::optional<int> season)
{
    League league;
    league.m_teams = readTeams(path);
    league.m_notAmong = QStringLiteral("in %1").arg(QFileInfo(path).fileName());
    for (qsizetype i = 0; i < league.m_teams.size(); ++i)
        league.addSpelling(league.m_teams[i].name, i);
    // Codes are added only for clubs whose name that season is a spelling from the file. A club
    // the file names otherwise is known by that name alone, and without a covered season no club
    // gets codes.
    if (season && ClubsTable::builtIn().covers(*season)) {
        for (const Club& club : ClubsTable::builtIn().clubsOf(*season)) {
            const std::optional<qsizetype> index = league.find(club.name);
            if (!index)
                continue;
            for (const QString& code : club.codes)
                league.addSpelling(code, *index);
        }
    }
    return league;
}

League League::ofClubs(const QStringList& names, const QString& notAmong)
{
    League league;
    league.m_notAmong = notAmong;
    for (const QString& name : names) {
        // Ids count from 1 in the order given, and conference and division stay empty. A repeated
        // name adds another team, but its spelling still leads to the first.
        league.m_teams << SeasonTeam{int(league.m_teams.size()) + 1, name, {}, {}};
        league.addSpelling(name, league.m_teams.size() - 1);
    }
    return league;
}

void League::addSpelling(const QString& spelling, qsizetype index)
{
    // The first club to claim a spelling keeps it: a teams file's own names come first.
    if (!m_spellings.contains(spelling))
        m_spellings.insert(spelling, index);
    m_longestSpelling = std::max(m_longestSpelling, spelling.size());
}

// The match is exact, case included: "was" does not match "WAS". The result is a position in
// m_teams, not a team's id.
std::optional<qsizetype> League::find(const QString& spelling) const
{
    const auto found = m_spellings.constFind(spelling);
    if (found == m_spellings.constEnd())
        return std::nullopt;
    return *found;
}

QString League::unknownClub(const QString& spelling) const
{
    // A name cut short, run on, misspelt by a letter or two, or in the wrong case, or a code in
    // the wrong case, may still show which clubs were meant. Prefixes and misspellings count
    // between names only, not codes: "New York" means both New York clubs.
    // A spelling longer than every club's is something other than a name run on, and gets no
    // suggestion; the edit distance is worked out only where it can be 2 or less.
    QStringList meant;
    const bool mayBeAName = spelling.size() <= m_longestSpelling;
    for (auto it = m_spellings.constBegin(); mayBeAName && it != m_spellings.constEnd(); ++it) {
        const QString& known = it.key();
        // Three letters or fewer are taken as a code, which matches only whole, case aside.
        const bool names = spelling.size() > 3 && known.size() > 3;
        // Each added or dropped letter changes the length by one, so lengths 3 apart mean a
        // distance of at least 3 and the table need not be worked out.
        const bool alike = known.compare(spelling, Qt::CaseInsensitive) == 0 ||
                           (names && (known.startsWith(spelling, Qt::CaseInsensitive) ||
                                      spelling.startsWith(known, Qt::CaseInsensitive) ||
                                      (std::abs(known.size() - spelling.size()) <= 2 &&
                                       editDistance(known, spelling) <= 2)));
        const QString& name = m_teams[*it].name;
        // A club can match through several of its spellings but is suggested once.
        if (alike && !meant.contains(name))
            meant << name;
    }
    // Sorting keeps the message independent of the order in which the spellings are held.
    meant.sort();
    QString hint;
    if (meant.size() == 1)
        hint = QStringLiteral(" (did you mean %1?)").arg(meant.first());
    else if (meant.size() > 1)
        hint = QStringLiteral(" (it could be %1)").arg(eitherOf(meant));
    // All three texts go in with one arg call, so a spelling that itself holds "%2" is shown as
    // typed.
    return QStringLiteral("the team %1 is not %2%3.").arg(quotedValue(spelling), m_notAmong, hint);
}

} // namespace quorvane
