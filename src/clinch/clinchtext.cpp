/*
 * Turns marks already decided into text: words and rows for CSV, the league's one-letter signs
 * with their legend, and sentences that explain a tie-break. Nothing is searched or stored here;
 * each function works from its arguments alone. The letter goes from clinchLetter through
 * lettersByName to a caller, who can pass it to clinchLetterTip, so those two must know the same
 * letters. Where nothing applies, the answer is an empty string.
 */
#include "clinchtext.h"

namespace quorvane {

QString markKey(Mark mark)
{
    switch (mark) {
    case Mark::Open:
        return QStringLiteral("open");
    case Mark::Clinched:
        return QStringLiteral("clinched");
    case Mark::Eliminated:
        return QStringLiteral("eliminated");
    case Mark::Unknown:
        return QStringLiteral("unknown");
    }
    return QString();
}

QString clinchLetter(const ClubMarks& marks)
{
    // The order of the tests matters: a club with the first seed also has a playoff place, so
    // testing "x" before "z" and "y" would hide the greater feat. With both the division and a
    // playoff place clinched, the letter is "y".
    if (marks.mark(Goal::Playoffs) == Mark::Eliminated)
        return QStringLiteral("e");
    if (marks.mark(Goal::FirstSeed) == Mark::Clinched)
        return QStringLiteral("z");
    if (marks.mark(Goal::DivisionTitle) == Mark::Clinched)
        return QStringLiteral("y");
    if (marks.mark(Goal::Playoffs) == Mark::Clinched)
        return QStringLiteral("x");
    return QString();
}

QHash<QString, QString> lettersByName(const QHash<QString, ClubMarks>& marks)
{
    QHash<QString, QString> letters;
    for (auto club = marks.begin(); club != marks.end(); ++club) {
        const QString letter = clinchLetter(club.value());
        if (!letter.isEmpty())
            letters.insert(club.key(), letter);
    }
    return letters;
}

QString clinchLetterTip(const QString& letter)
{
    if (letter == QLatin1String("z"))
        return QStringLiteral("z: clinched the first seed");
    if (letter == QLatin1String("y"))
        return QStringLiteral("y: clinched the division");
    if (letter == QLatin1String("x"))
        return QStringLiteral("x: clinched a playoff place");
    if (letter == QLatin1String("e"))
        return QStringLiteral("e: eliminated from the playoffs");
    return QString();
}

QString clinchLegend()
{
    return QStringLiteral("x a playoff place, y the division, z the first seed, e eliminated");
}

QString goalText(Goal goal, const QString& conference, const QString& division)
{
    switch (goal) {
    case Goal::Playoffs:
        return QStringLiteral("a playoff place");
    case Goal::DivisionTitle:
        return QStringLiteral("the %1 %2").arg(conference, division);
    case Goal::FirstSeed:
        return QStringLiteral("the %1's first seed").arg(conference);
    }
    return QString();
}

QString clinchReason(const QString& team, const QString& conference, const QString& division,
                     Goal goal, const ClubMarks& marks)
{
    const Mark mark = marks.mark(goal);
    const std::uint32_t steps = marks.steps[std::size_t(goal)];
    // No step bits means that the records alone decided the goal, so there is no tie-break to tell
    // of.
    if (steps == 0 || (mark != Mark::Clinched && mark != Mark::Eliminated))
        return QString();
    QStringList names;
    // A step's number is its bit's place, and 32 is the width of the mask: steps = 5 (bits 0 and
    // 2) names TieStep(0) and TieStep(2), joined by "or".
    for (unsigned step = 0; step < 32; ++step) {
        if (steps & (std::uint32_t(1) << step))
            names << tieStepText(TieStep(step));
    }
    const QString what = goalText(goal, conference, division);
    const QString sentence = mark == Mark::Clinched
                                 ? QStringLiteral("%1 have clinched %2").arg(team, what)
                                 : QStringLiteral("%1 are eliminated from %2").arg(team, what);
    return sentence + QStringLiteral(": where level, by ") + names.join(QStringLiteral(" or ")) +
           QLatin1Char('.');
}

QStringList clinchCsvHeader()
{
    // The columns stand in the order in which clinchCsvRow fills them; a change to one needs the
    // same change in the other.
    return {"team", "conference", "division", "playoffs", "division_title", "first_seed"};
}

QStringList clinchCsvRow(const QString& team, const QString& conference, const QString& division,
                         const ClubMarks& marks)
{
    return {team,
            conference,
            division,
            markKey(marks.mark(Goal::Playoffs)),
            markKey(marks.mark(Goal::DivisionTitle)),
            markKey(marks.mark(Goal::FirstSeed))};
}

} // namespace quorvane
