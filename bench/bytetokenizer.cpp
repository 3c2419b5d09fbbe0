// A plain byte tokenizer: what reading a results file is measured against. It reads the file in
// pieces as the program's CSV reader does and finds its fields (quotes and doubled quotes
// understood) and records, allocating nothing; it prints how many milliseconds PASSES passes
// over the file took, and what it counted.
//
//     bench-byte-tokenizer FILE PASSES

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {
struct Counts {
    long records = 0;
    long fields = 0;
    long characters = 0; // of the fields, for a figure that depends on every byte
};

void tokenize(const char* path, Counts& counts)
{
    const int file = open(path, O_RDONLY);
    if (file < 0) {
        std::perror(path);
        std::exit(1);
    }
    static char piece[64 * 1024];
    bool quoted = false;
    bool afterQuote = false; // the last byte was a quote inside a quoted field
    long field = 0;
    ssize_t size = 0;
    while ((size = read(file, piece, sizeof piece)) > 0) {
        for (ssize_t i = 0; i < size; ++i) {
            const char c = piece[i];
            if (quoted) {
                if (c == '"') {
                    quoted = false;
                    afterQuote = true;
                } else {
                    ++field;
                }
                continue;
            }
            if (c == '"') {
                quoted = true;
                if (afterQuote)
                    ++field;
                afterQuote = false;
                continue;
            }
            afterQuote = false;
            if (c == ',' || c == '\n') {
                ++counts.fields;
                counts.characters += field;
                field = 0;
                if (c == '\n')
                    ++counts.records;
            } else if (c != '\r') {
                ++field;
            }
        }
    }
    close(file);
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fputs("usage: bench-byte-tokenizer FILE PASSES\n", stderr);
        return 2;
    }
    const int passes = std::atoi(argv[2]);
    Counts counts;
    const auto start = std::chrono::steady_clock::now();
    for (int pass = 0; pass < passes; ++pass)
        tokenize(argv[1], counts);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf("%.2f\n", took.count());
    std::fprintf(stderr, "%ld records, %ld fields, %ld characters\n", counts.records / passes,
                 counts.fields / passes, counts.characters / passes);
    return 0;
}
