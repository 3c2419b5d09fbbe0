#pragma once

#include "marks.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace quorvane {

// How a mark is written in CSV: "clinched", "eliminated", "open", "unknown".
QString markKey(Mark mark);

// The league's letter for a club's marks: "z" the first seed clinched, "y" the division, "x" a
// playoff place, "e" out of the playoffs; empty while none of these is so.
QString clinchLetter(const ClubMarks& marks);
// Each club's letter by name, of its marks by name; clubs without a letter are left out.
QHash<QString, QString> lettersByName(const QHash<QString, ClubMarks>& marks);
// The letter spelt out, for a tip: "y: clinched the division".
QString clinchLetterTip(const QString& letter);
// The letters and what each means, for a legend: "x a playoff place, y the division, z the
// first seed, e eliminated".
QString clinchLegend();

// A club's goal named for a sentence: "a playoff place", "the AFC East", "the AFC's first seed".
QString goalText(Goal goal, const QString& conference, const QString& division);

// Why a goal clinched or eliminated was decided by tie-breaks: "Buffalo Bills have clinched
// the AFC East: where level, by head-to-head." Empty for other marks or none of the steps.
QString clinchReason(const QString& team, const QString& conference, const QString& division,
                     Goal goal, const ClubMarks& marks);

// The CSV of the marks: team,conference,division,playoffs,division_title,first_seed.
QStringList clinchCsvHeader();
QStringList clinchCsvRow(const QString& team, const QString& conference, const QString& division,
                         const ClubMarks& marks);

} // namespace quorvane
