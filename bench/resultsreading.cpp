// Reads a results file through the program's results reader and prints how many milliseconds
// PASSES passes over it took: every game of the file, or the games of one season alone (the
// records of the others passed over, as a backtest of that season reads the file).
//
//     bench-results-reading FILE PASSES [SEASON]

#include "data/dataerror.h"
#include "season/resultsreader.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 3 && argc != 4) {
        std::fputs("usage: bench-results-reading FILE PASSES [SEASON]\n", stderr);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int passes = std::atoi(argv[2]);
    const int season = argc == 4 ? std::atoi(argv[3]) : 0;
    long games = 0;
    long faults = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int pass = 0; pass < passes; ++pass) {
        quorvane::ResultsReader reader(path);
        if (season != 0)
            reader.onlySeasons([season](int named) { return named == season; });
        for (;;) {
            try {
                if (!reader.next())
                    break;
                ++games;
            } catch (const quorvane::DataError&) {
                ++faults;
            }
        }
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf("%.2f\n", took.count());
    std::fprintf(stderr, "%ld games, %ld faults\n", games / passes, faults / passes);
    return 0;
}
