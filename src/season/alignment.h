#pragma once

#include <QStringList>
#include <optional>

namespace quorvane {

// The two ways the league has split its conferences: East, Central and West until 2001;
// East, North, South and West since 2002.
enum class Alignment { Classic, Today };

// The league's two conferences, AFC and NFC, in every season.
const QStringList& conferences();

// Every division name of either alignment, in the order the program lists them: East, North,
// Central, South, West.
const QStringList& allDivisions();
QStringList divisionsOf(Alignment alignment);

// The alignment that the divisions found belong to: Today when North or South is among them,
// otherwise Classic. Nothing when they mix the two (Central beside North or South) or hold a
// name that neither has. Repeats are allowed; so is a part of an alignment.
std::optional<Alignment> alignmentOf(const QStringList& divisions);

// The distinct divisions in the program's order.
QStringList inDivisionOrder(const QStringList& divisions);

// "East, Central and North": distinct divisions in the program's order, for messages; names
// outside both alignments come last, in the order found.
QString divisionListText(const QStringList& divisions);

} // namespace quorvane
