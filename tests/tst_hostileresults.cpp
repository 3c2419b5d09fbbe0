#include "data/csv.h"
#include "data/faultlist.h"
#include "data/quotedvalue.h"
#include "season/readingfaults.h"
#include "textfile.h"
#include "toolrun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvane;

// Results files as a hostile user or a pipe hands them over: read in one pass, with messages
// of bounded length, each on one line.

namespace {
const QString demo = QStringLiteral(QUORVANE_SOURCE_DIR "/demo/");
const QByteArray projectHeader = "season,week,home,visitor,home_score,visitor_score\n";

// The lines of standard error, each after the tool's name.
QString messages(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += "quorvane-data: " + line + '\n';
    return text;
}

// A table of a week file as CSV.
QString exported(const QString& weekFile, const QString& table)
{
    const ToolRun run = runQuorvaneData({"export", weekFile, table});
    return run.exitCode == 0 ? run.out() : QString();
}

// quorvane-data build of a results file into folder, the file named as games.
ToolRun build(const QString& games, const QString& folder, int throughWeek,
              const RunOptions& options = {})
{
    return runQuorvaneData({"build", "--games", games, "--through-week",
                            QString::number(throughWeek), "--format", "sqlite", "--out", folder},
                           options);
}

// The most memory, in KiB, that quorvane-data build held refusing the results file games, as
// GNU time measures it (on the last line of what it writes, after a line on the exit status). The
// address sanitizer holds back freed memory for a while, which would count every byte the program
// ever had: here it hands it back at once.
long peakMemoryOfARefusedBuild(const QString& games, const QString& folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":quarantine_size_mb=0");
    const QString peak = QDir(folder).filePath("peak");
    const ToolRun run =
        runProgram("/usr/bin/time",
                   {"-f", "%M", "-o", peak, quorvaneDataPath(), "build", "--games", games,
                    "--through-week", "1", "--format", "sqlite", "--out", folder},
                   {.environment = environment});
    return run.exitCode == 1 ? readFileBytes(peak).trimmed().split('\n').last().toLong() : -1;
}
} // namespace

class HostileResultsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void faultsByWeekListAsIfListedAtOnce_data();
    void faultsByWeekListAsIfListedAtOnce();
    void quotedValues_data();
    void quotedValues();
    void kindsOfMessage_data();
    void kindsOfMessage();
    void resultsComeFromAPipe_data();
    void resultsComeFromAPipe();
    void theOtherCommandsReadAPipeToo();
    void aFileCutShortIsRefusedFromAPipeToo();
    void anEndlessInputIsReadToTheSizeLimit_data();
    void anEndlessInputIsReadToTheSizeLimit();
    void aHugeNameGetsNoSuggestion();
    void aHugeRecordIsRefused();
    void twentyMessagesOfAKind();
    void controlCharactersAreShownEscaped();
    void memoryStaysFlatInTheFileSize();

private:
    QTemporaryDir m_week14;           // week 14 of 2022, built from the public nflverse file
    QHash<QString, QString> m_direct; // the tables of its football.drb as CSV
};

void HostileResultsTest::initTestCase()
{
    const ToolRun run = build(demo + "nflverse-games-2022.csv", m_week14.path(), 13);
    QCOMPARE(run.exitCode, 0);
    for (const char* table : {"Week", "PredictionStats", "Standings", "Games"})
        m_direct.insert(table, exported(m_week14.filePath("football.drb"), table));
}

void HostileResultsTest::quotedValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "Buffalo Bills"
                           << "\"Buffalo Bills\"";
    QTest::newRow("empty") << ""
                           << "\"\"";
    QTest::newRow("a NUL") << QString("12") + QChar(0) << "\"12\\0\"";
    QTest::newRow("line breaks and a tab") << "a\nb\r\tc"
                                           << "\"a\\nb\\r\\tc\"";
    QTest::newRow("an escape") << "\x1b[31m"
                               << "\"\\x1b[31m\"";
    QTest::newRow("a quote and a backslash") << "say \"hi\" \\o/"
                                             << "\"say \\\"hi\\\" \\\\o/\"";
    QTest::newRow("Unicode's line separator") << QString("a") + QChar(0x2028) + "b"
                                              << "\"a\\u2028b\"";
    QTest::newRow("a name with an accent") << "Québec"
                                           << "\"Québec\"";
    QTest::newRow("60 characters, shown whole") << QString(60, 'x') << '"' + QString(60, 'x') + '"';
    QTest::newRow("61 characters, cut")
        << QString(61, 'x') << '"' + QString(60, 'x') + "…\" (of 61 characters)";
}

void HostileResultsTest::quotedValues()
{
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QCOMPARE(quotedValue(value), shown);
}

void HostileResultsTest::kindsOfMessage_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("sameKind");
    QTest::newRow("other values and lines")
        << R"(games.csv, line 7: the week "x" is not a number from 1 to 18.)"
        << R"(games.csv, line 1234: the week "2\"3" is not a number from 1 to 18.)" << true;
    QTest::newRow("other suggestions")
        << R"(games.csv, line 3: the team "Bufalo" is not one of the 2022 season's clubs (did you mean Buffalo Bills?).)"
        << R"(games.csv, line 4: the team "XYZ" is not one of the 2022 season's clubs.)" << false;
    QTest::newRow("other remarks")
        << R"(games.csv, line 3: the team "Bufalo" is not one of the 2022 season's clubs (did you mean Buffalo Bills?).)"
        << R"(games.csv, line 9: the team "Dalas" is not one of the 2022 season's clubs (did you mean Dallas Cowboys?).)"
        << true;
    QTest::newRow("other columns")
        << R"(games.csv, line 7: the week "x" is not a number from 1 to 18.)"
        << R"(games.csv, line 7: the home_score "x" is not a whole number from 0 to 200.)" << false;
}

void HostileResultsTest::kindsOfMessage()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, sameKind);
    QCOMPARE(FaultList::kindOf(first) == FaultList::kindOf(second), sameKind);
}

void HostileResultsTest::resultsComeFromAPipe_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments"); // GAMES for the file, OUT for the folder
    QTest::addColumn<bool>("onStandardInput");
    QTest::addColumn<QString>("name"); // of the file in messages
    const QStringList build{"--through-week", "13", "--format", "sqlite", "--out", "OUT"};
    QTest::newRow("--games -") << quorvaneDataPath() << QStringList{"build", "--games", "-"} + build
                               << true << "standard input";
    QTest::newRow("/dev/stdin") << quorvaneDataPath()
                                << QStringList{"build", "--games", "/dev/stdin"} + build << true
                                << "stdin";
    // bash hands the command a pipe of its own, /dev/fd/63, for <(...).
    const QString script = QStringLiteral("\"$0\" build --games <(cat \"$1\") --through-week 13 "
                                          "--format sqlite --out \"$2\"");
    QTest::newRow("<(...)") << QStringLiteral("bash")
                            << QStringList{"-c", script, quorvaneDataPath(), "GAMES", "OUT"}
                            << false << "63";
}

void HostileResultsTest::resultsComeFromAPipe()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(bool, onStandardInput);
    QFETCH(QString, name);
    QTemporaryDir output;
    QVERIFY(output.isValid());
    const QString games = demo + "nflverse-games-2022.csv";
    arguments.replaceInStrings(QRegularExpression("^GAMES$"), games);
    arguments.replaceInStrings(QRegularExpression("^OUT$"), output.path());
    const ToolRun run = runProgram(
        program, arguments, {.input = onStandardInput ? readFileBytes(games) : QByteArray()});
    QCOMPARE(run.err(), messages({name + " holds no 2021 season to learn from, so the 2022 "
                                         "ratings start from the zero prior: every club level."}));
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out().contains("for week 14 of the 2022 season"), qPrintable(run.out()));
    for (const char* table : {"Week", "PredictionStats", "Standings", "Games"})
        QCOMPARE(exported(output.filePath("football.drb"), table), m_direct.value(table));
}

void HostileResultsTest::theOtherCommandsReadAPipeToo()
{
    const QByteArray games = readFileBytes(demo + "nflverse-games-2022.csv");
    const ToolRun fromFile =
        runQuorvaneData({"backtest", "--games", demo + "nflverse-games-2022.csv"});
    QCOMPARE(fromFile.exitCode, 0);
    const ToolRun backtest = runQuorvaneData({"backtest", "--games", "-"}, {.input = games});
    QCOMPARE(backtest.err(), QString());
    QCOMPARE(backtest.exitCode, 0);
    QCOMPARE(backtest.out(), fromFile.out());

    const ToolRun predict = runQuorvaneData({"predict", "--schedule", "-", "--csv"},
                                            {.folder = m_week14.path(), .input = games});
    QCOMPARE(predict.err(), QString());
    QCOMPARE(predict.exitCode, 0);
    QCOMPARE(predict.out().count("\n"), 14); // the header and week 14's 13 games

    const ToolRun nothing = runQuorvaneData({"backtest", "--games", "-"});
    QCOMPARE(nothing.err(), QStringLiteral("quorvane-data: standard input, line 1: the header row "
                                           "is missing.\n"));
    QCOMPARE(nothing.exitCode, 1);
}

void HostileResultsTest::aFileCutShortIsRefusedFromAPipeToo()
{
    // Cut inside the last score: 17-13 would be read as 17-1.
    QTemporaryDir folder;
    const ToolRun run =
        build("-", folder.filePath("week"), 1,
              {.input = projectHeader + "2022,1,Los Angeles Rams,Buffalo Bills,17,1"});
    QCOMPARE(run.err(),
             messages({"standard input, line 2: the last record has no line break after it: the "
                       "file may have been cut short inside it. A file that is whole but only "
                       "lacks its last line break is mended by adding one at its end."}));
    QCOMPARE(run.exitCode, 1);
    QVERIFY(!QFileInfo::exists(folder.filePath("week")));
}

void HostileResultsTest::anEndlessInputIsReadToTheSizeLimit_data()
{
    QTest::addColumn<QString>("script"); // $0 the tool, $1 the folder
    QTest::addColumn<QString>("message");
    QTest::newRow("/dev/zero")
        << "\"$0\" build --games /dev/zero --through-week 1 --format sqlite --out \"$1\""
        << "quorvane-data: zero goes on beyond 67,108,864 bytes, more than the program reads from "
           "a file.\n";
    QTest::newRow("a pipe without end")
        << "yes season,week,home,visitor,home_score,visitor_score | \"$0\" build --games - "
           "--through-week 1 "
           "--format sqlite --out \"$1\" 2>&1 | tail -n 1"
        << "quorvane-data: standard input goes on beyond 67,108,864 bytes, more than the program "
           "reads from a file.\n";
}

// An input that never ends is read no further than a download may be long.
void HostileResultsTest::anEndlessInputIsReadToTheSizeLimit()
{
    QFETCH(QString, script);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const ToolRun run = runProgram(
        "bash", {"-o", "pipefail", "-c", script, quorvaneDataPath(), folder.filePath("week")});
    QCOMPARE(run.out() + run.err(), message);
    QCOMPARE(run.exitCode, 1);
    QVERIFY(!QFileInfo::exists(folder.filePath("week")));
}

void HostileResultsTest::aHugeNameGetsNoSuggestion()
{
    // A name run on beyond every club's is something else; it is shown cut short.
    const QString name = "Buffalo Bills" + QString(300000, 'x');
    QTemporaryDir folder;
    writeFileBytes(folder.filePath("games.csv"),
                   projectHeader + "2022,1,Los Angeles Rams," + name.toUtf8() + ",10,31\n");
    const ToolRun run = build(folder.filePath("games.csv"), folder.filePath("week"), 1);
    QCOMPARE(run.err(), messages({"games.csv, line 2: the team " + quotedValue(name) +
                                  " is not one of the 2022 season's clubs."}));
    QVERIFY(run.err().contains("\"Buffalo Billsxxx"));
    QVERIFY(run.err().contains("…\" (of 300013 characters)"));
    QCOMPARE(run.exitCode, 1);
    // A name a little longer than a club's may still be one run on.
    writeFileBytes(folder.filePath("games.csv"),
                   projectHeader + "2022,1,Los Angeles Rams,Buffalo Bills!,10,31\n");
    QCOMPARE(build(folder.filePath("games.csv"), folder.filePath("week"), 1).err(),
             messages({"games.csv, line 2: the team \"Buffalo Bills!\" is not one of the 2022 "
                       "season's clubs (did you mean Buffalo Bills?)."}));
}

void HostileResultsTest::aHugeRecordIsRefused()
{
    // The record is read to its end but not kept; the next one is read as usual.
    QTemporaryDir folder;
    QByteArray games = projectHeader;
    games += "2022,1,Los Angeles Rams,Buffalo Bills,10,31\n";
    games += "2022,1,\"" + QByteArray(CsvReader::maxRecordLength, 'x') + "\",Miami Dolphins,1,2\n";
    games += "2022,1,Miami Dolphins,New England Patriots,x,7\n";
    writeFileBytes(folder.filePath("games.csv"), games);
    const ToolRun run = build(folder.filePath("games.csv"), folder.filePath("week"), 1);
    QCOMPARE(run.err(), messages({"games.csv, line 3: the record is longer than 1048576 "
                                  "characters.",
                                  "games.csv, line 4: the home_score \"x\" is not a whole number "
                                  "from 0 to 200."}));
    QCOMPARE(run.exitCode, 1);
}

void HostileResultsTest::twentyMessagesOfAKind()
{
    // One row 1000 times, every copy after the first a game of two clubs that play twice in the
    // week, with 31 rows of a bad score among them.
    const QByteArray row = "2022,1,Los Angeles Rams,Buffalo Bills,10,31\n";
    QByteArray games = projectHeader + row;
    for (int i = 0; i < 999; ++i)
        games += i % 33 == 0 ? QByteArray("2022,1,Miami Dolphins,New England Patriots,y,7\n") : row;
    QTemporaryDir folder;
    writeFileBytes(folder.filePath("games.csv"), games);
    const ToolRun run = build(folder.filePath("games.csv"), folder.filePath("week"), 1);
    const QStringList lines = run.err().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 20 + 1 + 20 + 1);
    QCOMPARE(lines.filter("plays twice").size(), 20);
    QCOMPARE(lines.filter("is not a whole number").size(), 20);
    QCOMPARE(lines.first(), "quorvane-data: games.csv, line 3: the home_score \"y\" is not a whole "
                            "number from 0 to 200.");
    QCOMPARE(lines[1], "quorvane-data: games.csv, line 4: the team \"Los Angeles Rams\" plays "
                       "twice in week 1 (also on line 2).");
    // Each count follows the last message of its kind shown: 2 of each of the 968 copies, 31
    // bad scores.
    const qsizetype twentiethTwice = lines.indexOf(lines.filter("plays twice").last());
    QCOMPARE(lines[twentiethTwice + 1], "quorvane-data: 1916 more like the one above.");
    QCOMPARE(lines.last(), "quorvane-data: 11 more like the one above.");
    QCOMPARE(run.exitCode, 1);
}

void HostileResultsTest::controlCharactersAreShownEscaped()
{
    QTemporaryDir folder;
    QByteArray games = projectHeader;
    games += QByteArray("2022,1,Los Angeles Rams,Buffalo Bills,12") + '\0' + ",31\n";
    games += "2022,1,\"Miami\nDolphins\",New England Patriots,1,7\n";
    writeFileBytes(folder.filePath("games.csv"), games);
    const ToolRun run = build(folder.filePath("games.csv"), folder.filePath("week"), 1);
    QCOMPARE(run.err(),
             messages({"games.csv, line 2: the home_score \"12\\0\" is not a whole number from 0 "
                       "to 200.",
                       "games.csv, line 3: the team \"Miami\\nDolphins\" is not one of the 2022 "
                       "season's clubs (did you mean Miami Dolphins?)."}));
    QCOMPARE(run.exitCode, 1);
}

void HostileResultsTest::memoryStaysFlatInTheFileSize()
{
    // One row over and over, every copy after the first refused: a file six times the size
    // needs less than 2 MB more, where keeping the file, or a game or a message of each copy,
    // would take more than the 5 MB by which it grows.
    const QByteArray row = "2022,1,Los Angeles Rams,Buffalo Bills,10,31\n";
    QTemporaryDir folder;
    QList<long> peaks;
    for (const int megabytes : {1, 6}) {
        const QString games = folder.filePath(QStringLiteral("games-%1.csv").arg(megabytes));
        writeFileBytes(games, projectHeader +
                                  row.repeated(qsizetype(megabytes) * 1024 * 1024 / row.size()));
        peaks << peakMemoryOfARefusedBuild(games, folder.path());
        QVERIFY(peaks.last() > 0);
    }
    QVERIFY2(
        peaks[1] - peaks[0] < 2048,
        qPrintable(QStringLiteral("%1 KiB for 1 MB, %2 KiB for 6 MB").arg(peaks[0]).arg(peaks[1])));
}

void HostileResultsTest::faultsByWeekListAsIfListedAtOnce_data()
{
    QTest::addColumn<int>("throughWeek");
    QTest::newRow("before every week") << 0;
    QTest::newRow("through week 2") << 2;
    QTest::newRow("through every week") << 4;
}

// Faults that hang on the last week that counts, known only at the end, come out as FaultList
// lists them when each goes straight to its list: in the order they came, the first of each
// kind kept and the rest counted, over kinds shared with the faults and warnings known at once.
void HostileResultsTest::faultsByWeekListAsIfListedAtOnce()
{
    QFETCH(int, throughWeek);
    FaultList before;
    before.add("games.csv, line 2: the team \"X\" is not one of the clubs.");
    ReadingFaults found(before);
    FaultList faults = before;
    FaultList warnings;
    for (int line = 3; line < 3 + 3 * FaultList::perKind; ++line) {
        const QString where = QStringLiteral("games.csv, line %1: ").arg(line);
        const int week = 1 + line % 4;
        const QString unknown = where + QStringLiteral("the team \"X\" is not one of the clubs.");
        found.faultByWeek(unknown, week);
        (week <= throughWeek ? faults : warnings).add(unknown);
        if (line % 3 == 0) {
            found.fault(where + "the week is missing.");
            faults.add(where + "the week is missing.");
        }
        if (line % 5 == 0) {
            found.warning(where + "the spread is not a number.");
            warnings.add(where + "the spread is not a number.");
        }
    }
    QCOMPARE(found.faults(throughWeek).messages(), faults.messages());
    QCOMPARE(found.warnings(throughWeek).messages(), warnings.messages());
}

QTEST_GUILESS_MAIN(HostileResultsTest)
#include "tst_hostileresults.moc"
