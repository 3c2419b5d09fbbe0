// A child of the saved-games tests: another program that holds output.mdb locked.
//
//     saved-games-locker FILE exclusive|write
//
// Takes the lock (exclusive: nobody else may read the file or write it; write: nobody else may
// write it), prints "locked", and holds the lock until its standard input ends.

#include <cstdio>
#include <cstring>
#include <sqlite3.h>

int main(int argc, char* argv[])
{
    if (argc != 3)
        return 2;
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(argv[1], &database, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 1;
    const bool exclusive = std::strcmp(argv[2], "exclusive") == 0;
    if (sqlite3_exec(database, exclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE", nullptr, nullptr,
                     nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(database));
        return 1;
    }
    std::puts("locked");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(database);
    return 0;
}
