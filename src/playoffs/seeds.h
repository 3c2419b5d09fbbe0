#pragma once

#include "league/playoffformat.h"
#include "season/record.h"
#include "season/season.h"

#include <QList>
#include <QStringList>

namespace quorvane {

// A club of a conference's playoff field, by name.
struct SeededClub {
    int seed = 0; // 1 for the best
    QString team;
    Record record;
    QString division; // "AFC West"
    bool divisionLeader = false;
};

// A conference's seeds if the season ended after a week, with how each tie was broken.
struct ConferenceSeeds {
    QString conference;
    QList<SeededClub> seeds;
    // One sentence a tie, for a division's title and then for each seed, in order: "Seed 5: Los
    // Angeles Chargers ahead of Baltimore Ravens, by games within the conference."
    QStringList ties;
};

// Each conference's seeds (AFC before NFC: by name) over the games of weeks 1..throughWeek
// that were played.
QList<ConferenceSeeds> seedsOf(const Season& season, int throughWeek, PlayoffFormat format);

} // namespace quorvane
