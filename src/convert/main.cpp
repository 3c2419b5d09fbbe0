// quorvane-convert IN OUT: copies every table of the Access file IN into OUT, a new SQLite file.
// The only program that parses Access files, with libmdb, which a damaged file can crash or
// send into a loop; so the program and quorvane-data run it as a child process with a time
// limit, and it links nothing that converting does not need (Qt Core, Qt Sql, SQLite, libmdb),
// to start as quickly as it can. A failed copy leaves a half-written OUT for whoever ran it to
// remove.
//
// Exit status: 0 when OUT is complete; 1 when IN is refused, with the reason on standard error;
// 2 for a wrong command line; anything else (a crash) means IN is damaged.

#include "data/access/sqlitecopy.h"
#include "data/dataerror.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

namespace {
void printError(const QString& message)
{
    std::fputs(message.toLocal8Bit().append('\n').constData(), stderr);
}
} // namespace

int main(int argc, char* argv[])
{
    const QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        printError(QStringLiteral("Usage: quorvane-convert IN OUT"));
        return 2;
    }
    const QString& accessPath = arguments.at(1);
    try {
        quorvane::copyAccessToSqlite(accessPath, arguments.at(2));
    } catch (const quorvane::DataError& error) {
        printError(error.message());
        return 1;
    } catch (const std::exception& error) {
        printError(QStringLiteral("%1 could not be converted: %2")
                       .arg(accessPath, QString::fromLocal8Bit(error.what())));
        return 1;
    }
    return 0;
}
