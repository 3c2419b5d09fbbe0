/*
 * Fills a conference's seeds one at a time and records how each tie was settled. The constructor
 * lays out the divisions and conferences once; emptySeeds sizes a result to that layout, and seed
 * refills it for a season. seed orders the divisions first, because seedFrom needs each club's
 * place in its division, then runs seedFrom for the division winners and again for the wild cards.
 * The working lists are members that seedFrom leaves filled for recordTie, so a Seeding handles
 * one season at a time.
 */
#include "seeding.h"

#include <algorithm>

namespace quorvane {

Seeding::Seeding(std::shared_ptr<const ClubPlaces> places, PlayoffFormat format)
    : m_places(std::move(places)), m_tieBreaking(m_places->clubCount()),
      m_divisionPlace(m_places->clubCount()), m_waiting(m_places->clubCount()),
      m_tied(m_places->clubCount()), m_kept(m_places->clubCount())
{
    const ClubPlaces& league = *m_places;
    int divisions = 0;
    // Divisions are numbered from 0, so the highest number plus one is the count.
    for (const int division : league.division)
        divisions = std::max(divisions, division + 1);
    m_conferences.resize(league.conferenceName.size());
    for (std::size_t c = 0; c < m_conferences.size(); ++c)
        m_conferences[c].name = league.conferenceName[c];

    // One more start than there are divisions, so that a division ends where the next begins: two
    // divisions of 4 clubs give 0, 4, 8.
    m_divisionStart.push_back(0);
    for (int division = 0; division < divisions; ++division) {
        for (int club = 0; club < league.clubCount(); ++club) {
            if (league.division[club] != division)
                continue;
            m_divisionClubs.push_back(club);
            Conference& conference = m_conferences[league.conference[club]];
            conference.clubs.push_back(club);
            // Clubs come division by division here, so comparing with the last entry is enough to
            // list a division once.
            if (conference.divisions.empty() || conference.divisions.back() != division)
                conference.divisions.push_back(division);
        }
        m_divisionStart.push_back(int(m_divisionClubs.size()));
    }

    int firstSeed = 0;
    for (Conference& conference : m_conferences) {
        // A conference smaller than the format gets one seed a club. With 7 seeds each, two
        // conferences start at 0 and 7 in the shared list.
        conference.seedCount = std::min(format.seeds, int(conference.clubs.size()));
        conference.firstSeed = firstSeed;
        firstSeed += conference.seedCount;
        m_conferencesByName.push_back(int(&conference - m_conferences.data()));
    }
    std::sort(m_conferencesByName.begin(), m_conferencesByName.end(),
              [&](int a, int b) { return m_conferences[a].name < m_conferences[b].name; });
}

std::span<const int> Seeding::divisionClubs(const SeasonSeeds& seeds, int division) const
{
    // A view into seeds, not a copy: it is good only as long as seeds lives, and it shows the new
    // order once seeds is filled again.
    return std::span(seeds.divisionOrder)
        .subspan(m_divisionStart[division],
                 m_divisionStart[division + 1] - m_divisionStart[division]);
}

std::span<const int> Seeding::conferenceSeeds(const SeasonSeeds& seeds, int conference) const
{
    const Conference& own = m_conferences[conference];
    return std::span(seeds.seeds).subspan(own.firstSeed, own.seedCount);
}

SeedTie SeasonSeeds::tieOf(int seed) const
{
    const std::span<const int> clubs(tiedClubs);
    // With tiedStart 3, setAsideStart 5 and the next tiedStart 6, the clubs at 3 and 4 were
    // outranked and the one at 5 was set aside.
    const int start = tiedStart[seed];
    const int setAside = setAsideStart[seed];
    return SeedTie{seedSteps[seed], clubs.subspan(start, setAside - start),
                   clubs.subspan(setAside, tiedStart[seed + 1] - setAside)};
}

SeasonSeeds Seeding::emptySeeds() const
{
    SeasonSeeds seeds;
    // divisionOrder starts as the division layout, which gives it the full length that seed copies
    // into.
    seeds.divisionOrder = m_divisionClubs;
    seeds.divisionSteps.assign(divisionCount(), TieStep::None);
    const int seedTotal =
        m_conferences.empty() ? 0 : m_conferences.back().firstSeed + m_conferences.back().seedCount;
    seeds.seeds.assign(seedTotal, -1);
    seeds.seedSteps.assign(seedTotal, TieStep::None);
    // A seed is level with the clubs of its conference at most.
    seeds.tiedClubs.reserve(std::size_t(seedTotal) * std::size_t(m_places->clubCount()));
    seeds.tiedStart.assign(seedTotal + 1, 0);
    seeds.setAsideStart.assign(seedTotal, 0);
    return seeds;
}

void Seeding::seed(const LeagueRecords& records, SeasonSeeds& seeds)
{
    // tiedClubs is built by appending and must start empty; the other lists are overwritten in
    // place, so seeds has to come from emptySeeds of this Seeding.
    seeds.tiedClubs.clear();
    // Each season starts from the same club order, so nothing of the order left by the last one
    // carries over.
    std::copy(m_divisionClubs.begin(), m_divisionClubs.end(), seeds.divisionOrder.begin());
    for (int division = 0; division < divisionCount(); ++division) {
        const std::span<int> clubs =
            std::span(seeds.divisionOrder)
                .subspan(m_divisionStart[division],
                         m_divisionStart[division + 1] - m_divisionStart[division]);
        // clubs is a view into divisionOrder, so ordering it leaves the division's leader at its
        // start, where the winners are picked up below.
        seeds.divisionSteps[division] = m_tieBreaking.orderDivision(records, clubs);
        for (std::size_t place = 0; place < clubs.size(); ++place)
            m_divisionPlace[clubs[place]] = int(place);
    }

    for (const Conference& conference : m_conferences) {
        // The division winners among themselves first, then the wild cards from the others.
        m_waiting.clear();
        for (const int division : conference.divisions)
            m_waiting.push_back(seeds.divisionOrder[m_divisionStart[division]]);
        // With 7 seeds and 4 divisions, 4 winners take the first seeds and 3 wild cards follow
        // from firstSeed + 4. Where there are fewer seeds than divisions, the winners take them
        // all and the second call gives none.
        const int winners = std::min(int(m_waiting.size()), conference.seedCount);
        seedFrom(records, m_waiting, winners, seeds, conference.firstSeed);

        m_waiting.clear();
        for (const int division : conference.divisions) {
            // Starts one past the leader, who has already been in the running as a division
            // winner.
            for (int place = m_divisionStart[division] + 1; place < m_divisionStart[division + 1];
                 ++place)
                m_waiting.push_back(seeds.divisionOrder[place]);
        }
        seedFrom(records, m_waiting, conference.seedCount - winners, seeds,
                 conference.firstSeed + winners);
    }
}

// Takes each seeded club out of waiting, so count must not exceed its size; seed keeps to this
// because seedCount is capped at the conference's clubs.
void Seeding::seedFrom(const LeagueRecords& records, std::vector<int>& waiting, int count,
                       SeasonSeeds& seeds, int seed)
{
    const auto standing = [&](int club) { return standingOf(records.record(club)); };
    for (int given = 0; given < count; ++given, ++seed) {
        Standing best = standing(waiting.front());
        for (const int club : waiting)
            best = std::max(best, standing(club));
        m_tied.clear();
        for (const int club : waiting) {
            if (standing(club) == best)
                m_tied.push_back(club);
        }

        int club = m_tied.front();
        TieStep step = TieStep::None;
        if (m_tied.size() > 1) {
            // Of clubs from one division only the best placed in it stays in; the others wait
            // for a later seed.
            m_kept.clear();
            for (const int tied : m_tied) {
                // A club drops out if a better placed club of its division is in the same tie.
                // With places 0 and 1 of one division and 1 of another, the first and the last
                // stay. The best placed of a division has nobody above it here, so m_kept is never
                // empty.
                const bool placedBelow = std::any_of(m_tied.begin(), m_tied.end(), [&](int other) {
                    return records.sameDivision(tied, other) &&
                           m_divisionPlace[other] < m_divisionPlace[tied];
                });
                if (!placedBelow)
                    m_kept.push_back(tied);
            }
            if (m_kept.size() == 1) {
                club = m_kept.front();
                step = TieStep::DivisionPlace;
            } else {
                const TieBreaking::Top top =
                    m_tieBreaking.setApartAtTop(records, m_kept, TieProcedure::Seed);
                club = top.club;
                step = top.step;
            }
        }
        // The step must be stored before recordTie, which reads it back from seedSteps.
        seeds.seeds[seed] = club;
        seeds.seedSteps[seed] = step;
        recordTie(club, seeds, seed);
        std::erase(waiting, club);
    }
}

// Appends to tiedClubs, so seeds must be recorded in rising order without gaps; seed does this by
// going through the conferences in the order of their firstSeed.
void Seeding::recordTie(int club, SeasonSeeds& seeds, int seed) const
{
    std::vector<int>& clubs = seeds.tiedClubs;
    const TieStep step = seeds.seedSteps[seed];
    // m_kept holds the clubs the step decided among only where one was needed.
    const bool stepDecided = step != TieStep::None && step != TieStep::DivisionPlace;
    const auto keptIn = [&](int other) {
        return stepDecided && std::find(m_kept.begin(), m_kept.end(), other) != m_kept.end();
    };
    seeds.tiedStart[seed] = int(clubs.size());
    if (stepDecided)
        std::copy_if(m_kept.begin(), m_kept.end(), std::back_inserter(clubs),
                     [&](int other) { return other != club; });
    seeds.setAsideStart[seed] = int(clubs.size());
    // After DivisionPlace nobody counts as outranked, and the other tied clubs all go down as set
    // aside. After a later step, only those missing from m_kept do. A club that was alone records
    // nobody.
    if (step != TieStep::None)
        std::copy_if(m_tied.begin(), m_tied.end(), std::back_inserter(clubs),
                     [&](int other) { return other != club && !keptIn(other); });
    // Closes this seed's range and gives the next one its start, which the next call writes again
    // with the same value; for the last seed, this is the extra entry at the end.
    seeds.tiedStart[seed + 1] = int(clubs.size());
}

} // namespace quorvane
