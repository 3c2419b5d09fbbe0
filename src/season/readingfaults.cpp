#include "readingfaults.h"

#include <algorithm>
#include <vector>

namespace quorvane {

void ReadingFaults::add(const QString& message, int tag)
{
    Group& group = m_groups[{FaultList::kindOf(message), tag}];
    if (++group.count <= FaultList::perKind)
        group.kept << Entry{m_order, message};
    ++m_order;
}

template <typename Chosen> FaultList ReadingFaults::listed(FaultList list, Chosen chosen) const
{
    // Each tag keeps the first of a kind, so the first of the kind over the tags chosen are
    // among them: added again in their order, they are kept as they would have been, and the
    // others are only counted.
    std::vector<const Entry*> entries;
    QHash<QString, qint64> unkept;
    for (auto group = m_groups.cbegin(); group != m_groups.cend(); ++group) {
        if (!chosen(group.key().second))
            continue;
        for (const Entry& entry : group->kept)
            entries.push_back(&entry);
        unkept[group.key().first] += group->count - group->kept.size();
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry* a, const Entry* b) { return a->order < b->order; });
    for (const Entry* entry : entries)
        list.add(entry->message);
    for (auto kind = unkept.cbegin(); kind != unkept.cend(); ++kind)
        list.countMore(kind.key(), kind.value());
    return list;
}

FaultList ReadingFaults::faults(int throughWeek) const
{
    return listed(m_before, [&](int tag) {
        return tag == faultTag || (tag != warningTag && tag <= throughWeek);
    });
}

FaultList ReadingFaults::warnings(int throughWeek) const
{
    return listed(FaultList(), [&](int tag) { return tag == warningTag || tag > throughWeek; });
}

} // namespace quorvane
