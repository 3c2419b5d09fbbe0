#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>

namespace quorvane {

// An exact fraction, so that shares such as 7/12 and 14/24 are level and nothing is rounded.
struct Fraction {
    qint64 numerator = 0;
    qint64 denominator = 1; // always above 0

    friend bool operator==(const Fraction& a, const Fraction& b)
    {
        return a.numerator * b.denominator == b.numerator * a.denominator;
    }
    friend std::strong_ordering operator<=>(const Fraction& a, const Fraction& b)
    {
        return a.numerator * b.denominator <=> b.numerator * a.denominator;
    }
};

// Games won, lost and tied, over whichever games are counted.
struct Record {
    int wins = 0;
    int losses = 0;
    int ties = 0;

    void add(int own, int other)
    {
        if (own > other)
            ++wins;
        else if (own < other)
            ++losses;
        else
            ++ties;
    }
    // Combined records add their games before anything is divided.
    Record& operator+=(const Record& other)
    {
        wins += other.wins;
        losses += other.losses;
        ties += other.ties;
        return *this;
    }
    int games() const { return wins + losses + ties; }
    // A tie counts half a win; no game at all is .000.
    Fraction percentage() const
    {
        return games() == 0 ? Fraction{} : Fraction{2 * qint64(wins) + ties, 2 * qint64(games())};
    }
    // "9-7", or "9-7-1" when there were ties.
    QString text() const
    {
        QString result = QStringLiteral("%1-%2").arg(wins).arg(losses);
        if (ties > 0)
            result += QStringLiteral("-%1").arg(ties);
        return result;
    }
};

} // namespace quorvane
