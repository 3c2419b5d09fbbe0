#pragma once

#include "data/faultlist.h"

#include <QHash>
#include <QList>
#include <QString>
#include <utility>

namespace quorvane {

// The faults and warnings of one season's reading, in the order they come, where some hang on
// the last week that counts and it is known only once the whole file is read: what is wrong
// with a game of a week by then is a fault, and after it a warning. The lists come out as
// FaultList makes them, exactly as if each message had gone straight to its list; of each
// kind only the first FaultList::perKind are kept for each list and each week, so that what a
// reading holds stays bounded however many records are bad.
class ReadingFaults {
public:
    // before: the faults found before the season's first record.
    explicit ReadingFaults(FaultList before = {}) : m_before(std::move(before)) {}

    void fault(const QString& message) { add(message, faultTag); }
    void warning(const QString& message) { add(message, warningTag); }
    // A fault if week counts, a warning if it comes after the last week that does.
    void faultByWeek(const QString& message, int week) { add(message, week); }

    FaultList faults(int throughWeek) const;
    FaultList warnings(int throughWeek) const;

private:
    // Weeks are 1 or more: the tags below them are the lists themselves.
    static constexpr int faultTag = -1;
    static constexpr int warningTag = -2;
    struct Entry {
        qint64 order = 0;
        QString message;
    };
    struct Group {
        QList<Entry> kept;
        qint64 count = 0;
    };
    void add(const QString& message, int tag);
    // The messages of the tags chosen, after those of list, in the order they came.
    template <typename Chosen> FaultList listed(FaultList list, Chosen chosen) const;

    FaultList m_before;
    QHash<std::pair<QString, int>, Group> m_groups; // by kind and tag
    qint64 m_order = 0;
};

} // namespace quorvane
