#include "command.h"

#include "data/accessconverter.h"
#include "data/csv.h"
#include "data/datafiles.h"
#include "data/numbertext.h"
#include "data/sqlitetables.h"

#include <QDateTime>
#include <cmath>
#include <cstdlib>

namespace quorvane::cli {

namespace {
// Currency is a whole number of ten-thousandths: print it as the exact decimal it stands for,
// without the zeros at the end ("12.3456", "12.5", "-3").
QString currencyText(double value)
{
    const qint64 units = std::llround(value * 10000.0);
    const qint64 magnitude = std::llabs(units);
    QString text = QString::number(magnitude / 10000);
    QString fraction = QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    return units < 0 ? QLatin1Char('-') + text : text;
}

// A value as its CSV field. Told by the value's own type first, since an SQLite file made
// elsewhere may hold any type in any column; the column's type picks the number form.
QString fieldText(ColumnType type, const QVariant& value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        if (type == ColumnType::Currency)
            return currencyText(value.toDouble());
        if (type == ColumnType::Single)
            return shortestText(value.toFloat());
        return shortestText(value.toDouble());
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QByteArray:
        return QString::fromLatin1(value.toByteArray().toHex().toUpper());
    default:
        return value.toString();
    }
}
} // namespace

int runExport(const QStringList& arguments)
{
    CommandLine line(
        arguments,
        QStringLiteral("Writes one table of a week file (Access or SQLite) to standard "
                       "output as CSV, with a header row, in table order. Numbers "
                       "read back to the stored values; NULL is an empty field, "
                       "Boolean 1 or 0, DateTime YYYY-MM-DD HH:MM:SS, Binary and "
                       "OLE hex digits."),
        {QStringLiteral("FILE"), QStringLiteral("TABLE")});
    return line.run([&] {
        const QStringList positional = line.positionalArguments();
        AccessConverter converter;
        const Table table =
            readSqliteTable(*openWeekFile(positional.at(0), converter), positional.at(1));
        QStringList header;
        for (const Column& column : table.columns)
            header << column.name;
        writeCsvRecord(out(), header);
        for (const QVariantList& row : table.rows) {
            QStringList fields;
            for (int i = 0; i < table.columns.size(); ++i)
                fields << fieldText(table.columns[i].type, row.value(i));
            writeCsvRecord(out(), fields);
        }
        out() << Qt::flush;
        return exitStatus::success;
    });
}

} // namespace quorvane::cli
