#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace quorvane {

// The messages about the records of a file, of bounded length however many records are bad:
// of each kind of message the first perKind are kept, and the others only counted. Two
// messages are of one kind when they differ only in the values they quote, the numbers they
// give and the remarks in parentheses ("line 7: the week "x" is not a number from 1 to 18."
// and "line 9: the week "" is not ...").
class FaultList {
public:
    static constexpr int perKind = 20;

    void add(const QString& message);
    // Counts more messages of a kind (kindOf) without keeping them, as add counts those past
    // the first perKind.
    void countMore(const QString& kind, qint64 more)
    {
        if (more > 0)
            m_countOfKind[kind] += more;
    }
    bool isEmpty() const { return m_kept.isEmpty(); }
    // The messages kept, in the order they came; after the last kept of a kind that had more,
    // a line saying how many more ("4999980 more like the one above.").
    QStringList messages() const;

    // The kind of a message: its words with every quoted value, parenthesised remark and
    // number emptied.
    static QString kindOf(const QString& message);

private:
    struct Kept {
        QString message;
        QString kind;
    };
    QList<Kept> m_kept;
    QHash<QString, qint64> m_countOfKind;
};

} // namespace quorvane
