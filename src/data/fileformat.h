#pragma once

#include <QString>

namespace quorvane {

// What a data file holds, told by its first bytes and never by its name.
enum class FileFormat {
    Missing, // no such file
    Folder,  // a directory stands under the name
    Jet,     // an Access database (Jet 3, Jet 4 or ACE)
    Sqlite,  // an SQLite 3 database
    Unknown, // anything else, including an empty or unreadable file
};

FileFormat detectFileFormat(const QString& path);

// The words for a file that is not what it should be; kind names what it should be, with its
// article ("a week file", "an Access file").
QString damagedFileMessage(const QString& fileName, const QString& kind);
QString folderInPlaceMessage(const QString& fileName, const QString& kind);
QString missingFileMessage(const QString& fileName, const QString& folder);

} // namespace quorvane
