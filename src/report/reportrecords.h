#pragma once

#include <QList>
#include <QMetaType>
#include <QStringList>

namespace quorvane {

// Records that share their field names, as one of a report's values: the form for a long list,
// each record's texts in the order of the names, where a map a record would hold every name
// again. A template sees a list of maps of texts.
struct ReportRecords {
    QStringList names;
    QList<QStringList> records;
};

} // namespace quorvane

Q_DECLARE_METATYPE(quorvane::ReportRecords)
