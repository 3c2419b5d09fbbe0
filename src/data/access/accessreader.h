#pragma once

#include "data/table.h"

#include <QStringList>
#include <memory>

namespace quorvane {

// Reads the user tables of an Access file (Jet 3, Jet 4 or ACE) through libmdb, with every
// value exact to the bit. Used only by the companion tool: the program itself reads Access
// files through converted copies, so that a damaged file cannot bring it down.
class AccessReader {
public:
    // Throws a DataError naming the file when it is missing or is not a readable Access file.
    explicit AccessReader(const QString& path);
    ~AccessReader();
    AccessReader(const AccessReader&) = delete;
    AccessReader& operator=(const AccessReader&) = delete;

    QStringList tableNames() const; // the user tables, in catalog order
    // Hands the table's columns and then its rows, in row order, to sink one row at a time; a
    // DataError naming file and table when there is none or it cannot be read. Every size and
    // place that libmdb reports for a row is checked before a byte of it is used.
    void readTable(const QString& name, TableSink& sink) const;
    // The whole table at once.
    Table readTable(const QString& name) const;

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    QString m_fileName;
};

} // namespace quorvane
