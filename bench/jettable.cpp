// Writes an Access file holding one table "Results" of the given number of rows, through the
// program's own Jet writer: the input of the convert benchmark.
//
//     bench-jet-table OUT.mdb ROWS

#include "data/dataerror.h"
#include "data/jetwriter.h"

#include <QCoreApplication>
#include <cstdio>

using namespace quorvane;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    bool isNumber = false;
    const int rows = arguments.value(2).toInt(&isNumber);
    if (arguments.size() != 3 || !isNumber || rows < 0) {
        std::fputs("usage: bench-jet-table OUT.mdb ROWS\n", stderr);
        return 2;
    }

    Table table{"Results",
                {{"ID", ColumnType::Long},
                 {"Team", ColumnType::Text, 50},
                 {"Week", ColumnType::Integer},
                 {"Points", ColumnType::Double},
                 {"Won", ColumnType::Boolean}},
                {}};
    table.rows.reserve(rows);
    for (int i = 0; i < rows; ++i) {
        table.rows << QVariantList{i + 1, QStringLiteral("Team %1").arg(i % 997), i % 18 + 1,
                                   (i % 613) / 7.0, i % 3 == 0};
    }
    try {
        writeJetFile(arguments[1], {table});
    } catch (const DataError& error) {
        std::fprintf(stderr, "bench-jet-table: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
