#include "accessreader.h"

#include "data/dataerror.h"
#include "data/fileformat.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstdint>
#include <optional>
#include <cstring>
#include <vector>

// libmdb's header uses glib types without including glib itself.
#include <glib.h>
#include <mdbtools.h>

namespace quorvane {

struct AccessReader::Handle {
    MdbHandle* mdb = nullptr;
    QStringList userTables;

    ~Handle()
    {
        if (mdb)
            mdb_close(mdb);
    }
};

namespace {
const QString accessKind = QStringLiteral("an Access file");

// libmdb's type codes beyond the ones Table knows.
constexpr int jetGuid = 0x0F;
constexpr int jetDecimal = 0x10;
constexpr int jetComplex = 0x12;

// A memo or OLE value starts with a 12-byte header: its length and where its data lies.
constexpr int longValueHeader = 12;
// Longer values than this are taken as a sign of a damaged file rather than read.
constexpr quint32 longestLongValue = 64 * 1024 * 1024;

// Frees a table definition on every way out of readTable.
struct TableDefGuard {
    MdbTableDef* table;
    ~TableDefGuard() { mdb_free_tabledef(table); }
};

// Frees a string that libmdb allocated with glib.
QString takeText(char* text)
{
    QString value = QString::fromUtf8(text ? text : "");
    g_free(text);
    return value;
}

ColumnType columnType(int jetType)
{
    switch (jetType) {
    case MDB_BOOL:
        return ColumnType::Boolean;
    case MDB_BYTE:
        return ColumnType::Byte;
    case MDB_INT:
        return ColumnType::Integer;
    case MDB_LONGINT:
    case jetComplex: // a 4-byte key into a hidden table
        return ColumnType::Long;
    case MDB_MONEY:
        return ColumnType::Currency;
    case MDB_FLOAT:
        return ColumnType::Single;
    case MDB_DOUBLE:
        return ColumnType::Double;
    case MDB_DATETIME:
        return ColumnType::DateTime;
    case MDB_TEXT:
    case jetGuid:    // as "{xxxxxxxx-...}"
    case jetDecimal: // as exact decimal text, which no double could hold
        return ColumnType::Text;
    case MDB_OLE:
        return ColumnType::OLE;
    case MDB_MEMO:
        return ColumnType::Memo;
    default:
        return ColumnType::Binary;
    }
}

// Days since 1899-12-30. Before that day the whole part is negative while the fraction still
// counts forward from midnight: -1.25 is 1899-12-29 06:00. Access keeps whole seconds and dates
// from the year 100 to 9999; anything else cannot be a stored date.
std::optional<QDateTime> dateTimeFromJet(double days)
{
    constexpr double firstDay = -657434; // 100-01-01
    constexpr double lastDay = 2958466;  // 10000-01-01
    if (!(days > firstDay - 1 && days < lastDay))
        return std::nullopt;
    static const QDate epoch(1899, 12, 30);
    const double wholeDays = std::trunc(days);
    const auto seconds = static_cast<qint64>(std::llround(std::fabs(days - wholeDays) * 86400.0));
    const QDateTime midnight(epoch.addDays(static_cast<qint64>(wholeDays)), QTime(0, 0), Qt::UTC);
    return midnight.addSecs(seconds);
}

QByteArray storedBytes(const MdbField& field)
{
    return QByteArray(static_cast<const char*>(field.value), static_cast<qsizetype>(field.siz));
}

// A Jet 4 (or later) text from its stored bytes: UTF-16LE, or the compressed form, which
// starts with FF FE and keeps characters below U+0100 in one byte, a 00 byte switching to and
// from two-byte units. Decoded here rather than by libmdb, whose UCS-2 conversion turns
// characters beyond the first plane into "??".
QString jetText(const QByteArray& bytes)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() < 2 || byte(0) != 0xFF || byte(1) != 0xFE) {
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                  bytes.size() / 2);
    }
    QString text;
    bool compressed = true;
    qsizetype i = 2;
    while (i < bytes.size()) {
        if (byte(i) == 0) {
            compressed = !compressed;
            ++i;
        } else if (compressed) {
            text += QChar(byte(i));
            ++i;
        } else if (i + 1 < bytes.size()) {
            text += QChar(static_cast<char16_t>(byte(i) | byte(i + 1) << 8));
            i += 2;
        } else {
            break;
        }
    }
    return text;
}

// Turns the stored bytes of one field of a fetched row (still on mdb->pg_buf) into a value.
class ValueReader {
public:
    ValueReader(MdbHandle* mdb, QString damaged) : m_mdb(mdb), m_damaged(std::move(damaged)) {}

    QVariant value(MdbColumn* column, const MdbField& field) const
    {
        if (column->col_type == MDB_BOOL)
            return QVariant(!field.is_null); // a Boolean's value is its null flag
        if (field.is_null || !field.value)
            return QVariant();
        // A damaged row can give a size below zero or a place outside the page, and a damaged
        // definition a number of variable size; the bytes are read from the page only when
        // they lie wholly on it, and a number only from as many bytes as it takes.
        if (!liesOnPage(field) || field.siz < mdb_col_fixed_size(column))
            throw DataError(m_damaged);

        const int start = offsetOf(field);
        switch (column->col_type) {
        case MDB_BYTE:
            return QVariant(static_cast<int>(stored<quint8>(field)));
        case MDB_INT:
            return QVariant(static_cast<int>(stored<qint16>(field)));
        case MDB_LONGINT:
        case jetComplex:
            return QVariant(stored<qint32>(field));
        case MDB_MONEY:
            return QVariant(static_cast<double>(stored<qint64>(field)) / 10000.0);
        case MDB_FLOAT:
            return QVariant(static_cast<double>(stored<float>(field)));
        case MDB_DOUBLE:
            return QVariant(stored<double>(field));
        case MDB_DATETIME: {
            const std::optional<QDateTime> when = dateTimeFromJet(stored<double>(field));
            if (!when)
                throw DataError(m_damaged);
            return QVariant(*when);
        }
        case MDB_TEXT:
            if (!IS_JET3(m_mdb))
                return QVariant(jetText(storedBytes(field)));
            [[fallthrough]]; // Jet 3 keeps texts in the database's code page, which libmdb converts
        case jetGuid:
            return QVariant(takeText(
                mdb_col_to_string(m_mdb, m_mdb->pg_buf, start, column->col_type, field.siz)));
        case jetDecimal:
            if (column->col_prec > 28 || column->col_scale > column->col_prec)
                throw DataError(m_damaged);
            return QVariant(
                takeText(mdb_numeric_to_string(m_mdb, start, column->col_scale, column->col_prec)));
        case MDB_MEMO:
            if (!IS_JET3(m_mdb))
                return QVariant(jetText(longValue(column, field)));
            return QVariant(jet3Memo(start, field.siz));
        case MDB_OLE:
            return QVariant(longValue(column, field));
        default:
            return QVariant(storedBytes(field));
        }
    }

private:
    template <typename Number> Number stored(const MdbField& field) const
    {
        if (field.siz < static_cast<int>(sizeof(Number)))
            throw DataError(m_damaged);
        Number number;
        std::memcpy(&number, field.value, sizeof number);
        return number;
    }

    bool liesOnPage(const MdbField& field) const
    {
        const auto page = reinterpret_cast<std::uintptr_t>(m_mdb->pg_buf);
        const auto start = reinterpret_cast<std::uintptr_t>(field.value);
        return field.siz >= 0 && start >= page &&
               start - page + static_cast<std::uintptr_t>(field.siz) <=
                   static_cast<std::uintptr_t>(m_mdb->fmt->pg_size);
    }

    int offsetOf(const MdbField& field) const
    {
        return static_cast<int>(static_cast<const unsigned char*>(field.value) - m_mdb->pg_buf);
    }

    // The length that a memo or OLE header gives, refused when the file must be damaged.
    quint32 longValueLength(const void* header, int fieldSize) const
    {
        if (fieldSize < longValueHeader)
            throw DataError(m_damaged);
        quint32 length;
        std::memcpy(&length, header, sizeof length);
        length &= 0x3FFFFFFF; // the top bits tell where the data lies
        if (length > longestLongValue)
            throw DataError(m_damaged);
        return length;
    }

    QString jet3Memo(int start, int size) const
    {
        // libmdb writes the text into a buffer of its bind size: make room for the whole memo,
        // at most three bytes of UTF-8 for each stored byte.
        const quint32 length = longValueLength(m_mdb->pg_buf + start, size);
        mdb_set_bind_size(m_mdb, std::max<size_t>(MDB_BIND_SIZE, 3 * size_t{length} + 1));
        QString text = takeText(mdb_col_to_string(m_mdb, m_mdb->pg_buf, start, MDB_MEMO, size));
        mdb_set_bind_size(m_mdb, MDB_BIND_SIZE);
        return text;
    }

    // The bytes of a memo or OLE value, wherever they lie: in the row or on other pages.
    QByteArray longValue(MdbColumn* column, const MdbField& field) const
    {
        unsigned char header[longValueHeader];
        const quint32 length = longValueLength(field.value, field.siz);
        std::memcpy(header, field.value, sizeof header);

        // mdb_ole_read copies each piece into the column's bound buffer: bind ours meanwhile.
        std::vector<unsigned char> chunk(MDB_BIND_SIZE);
        column->cur_value_start = offsetOf(field);
        column->cur_value_len = field.siz;
        column->bind_ptr = chunk.data();
        QByteArray data;
        size_t piece = mdb_ole_read(m_mdb, column, header, chunk.size());
        while (piece > 0 && piece <= chunk.size() && static_cast<quint32>(data.size()) < length) {
            data.append(reinterpret_cast<const char*>(chunk.data()), static_cast<qsizetype>(piece));
            piece = mdb_ole_read_next(m_mdb, column, header);
        }
        column->bind_ptr = nullptr;
        if (static_cast<quint32>(data.size()) != length)
            throw DataError(m_damaged);
        return data;
    }

    MdbHandle* m_mdb;
    QString m_damaged;
};

} // namespace

AccessReader::AccessReader(const QString& path)
    : m_handle(std::make_unique<Handle>()), m_fileName(path)
{
    switch (detectFileFormat(path)) {
    case FileFormat::Missing:
        throw DataError(QStringLiteral("%1 was not found.").arg(m_fileName));
    case FileFormat::Folder:
        throw DataError(folderInPlaceMessage(m_fileName, accessKind));
    case FileFormat::Sqlite:
    case FileFormat::Unknown:
        throw DataError(QStringLiteral("%1 is not an Access file.").arg(m_fileName));
    case FileFormat::Jet:
        break;
    }

    const QString damaged = damagedFileMessage(m_fileName, accessKind);
    m_handle->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!m_handle->mdb)
        throw DataError(damaged);
    // Every database is whole pages; a cut-off file may still open but lose rows unseen.
    if (QFileInfo(path).size() % m_handle->mdb->fmt->pg_size != 0)
        throw DataError(damaged);
    // mdb_open accepts some files whose catalog cannot be read (an empty file, for one). The
    // catalog always lists itself, so an empty one means its pages could not be found.
    GPtrArray* catalog = mdb_read_catalog(m_handle->mdb, MDB_TABLE);
    if (!catalog || catalog->len == 0)
        throw DataError(damaged);
    // Reading a table re-reads the catalog and frees these entries: keep copies of the names.
    for (guint i = 0; i < catalog->len; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalog, i));
        if (!mdb_is_user_table(entry))
            continue;
        // Table names are unique, whatever their case; a name listed twice is a damaged catalog.
        const QString name = QString::fromUtf8(entry->object_name);
        if (m_handle->userTables.contains(name, Qt::CaseInsensitive))
            throw DataError(damaged);
        m_handle->userTables << name;
    }
}

AccessReader::~AccessReader() = default;

QStringList AccessReader::tableNames() const
{
    return m_handle->userTables;
}

void AccessReader::readTable(const QString& name, TableSink& sink) const
{
    MdbHandle* mdb = m_handle->mdb;
    if (!m_handle->userTables.contains(name))
        throw DataError(QStringLiteral("%1 has no table %2.").arg(m_fileName, name));
    QByteArray tableName = name.toUtf8();
    MdbTableDef* definition = mdb_read_table_by_name(mdb, tableName.data(), MDB_TABLE);
    const QString unreadable =
        QStringLiteral("Table %1 in %2 could not be read: the file is damaged.")
            .arg(name, m_fileName);
    if (!definition)
        throw DataError(unreadable);
    const TableDefGuard guard{definition};
    if (!mdb_read_columns(definition) || definition->columns->len != definition->num_cols)
        throw DataError(unreadable);
    mdb_rewind_table(definition);

    const bool jet3 = IS_JET3(mdb);
    const guint columnCount = definition->columns->len;
    std::vector<MdbColumn*> columns(columnCount);
    QList<Column> described;
    for (guint i = 0; i < columnCount; ++i) {
        columns[i] = static_cast<MdbColumn*>(g_ptr_array_index(definition->columns, i));
        Column column{QString::fromUtf8(columns[i]->name), columnType(columns[i]->col_type)};
        if (columns[i]->col_type == MDB_TEXT)
            column.textLength = jet3 ? columns[i]->col_size : columns[i]->col_size / 2;
        described << column;
    }
    sink.beginTable(name, described);

    std::vector<MdbField> fields(std::max(columnCount, 1u));
    const ValueReader reader{mdb, unreadable};
    const auto pageSize = static_cast<int>(mdb->fmt->pg_size);
    QVariantList values;
    values.reserve(static_cast<qsizetype>(columnCount));
    unsigned rowCount = 0;
    while (mdb_fetch_row(definition)) {
        // The fetched row is still on mdb->pg_buf: split it again to see its stored bytes and
        // its null flags, which libmdb's bound text cannot tell apart from an empty text.
        int rowStart = 0;
        size_t rowSize = 0;
        if (mdb_find_row(mdb, static_cast<int>(definition->cur_row) - 1, &rowStart, &rowSize) != 0)
            throw DataError(unreadable);
        rowStart &= 0x1FFF; // the top bits are flags
        if (rowStart >= pageSize || rowSize == 0 ||
            rowSize > static_cast<size_t>(pageSize - rowStart))
            throw DataError(unreadable);
        if (mdb_crack_row(definition, rowStart, rowSize, fields.data()) < 0)
            throw DataError(unreadable);

        values.clear();
        for (guint i = 0; i < columnCount; ++i) {
            if (fields[i].colnum < 0 || static_cast<guint>(fields[i].colnum) >= columnCount)
                throw DataError(unreadable);
            values << reader.value(columns[static_cast<size_t>(fields[i].colnum)], fields[i]);
        }
        sink.addRow(values);
        ++rowCount;
    }
    // The definition counts the rows: fewer found means pages were lost or cut off.
    if (rowCount != definition->num_rows)
        throw DataError(unreadable);
}

Table AccessReader::readTable(const QString& name) const
{
    TableCollector collector;
    readTable(name, collector);
    return collector.tables.constFirst();
}

} // namespace quorvane
