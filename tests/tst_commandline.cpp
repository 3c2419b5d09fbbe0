/*
 * Runs the tool with one argument list per data row and compares its exit status and both output
 * streams with that row. Qt Test calls the _data method first, then the test method once for each
 * row, where the columns are fetched by name. Rows with status 0 expect some standard output and
 * an empty standard error; rows with status 2 expect no standard output and a single message line.
 */
#include "toolrun.h"

#include <QTest>

// How quorvane-data answers the ways it can be called, before any command runs.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void exitStatusAndOutput_data();
    void exitStatusAndOutput();
};

void CommandLineTest::exitStatusAndOutput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("outputStart"); // the start of standard output
    QTest::addColumn<QString>("errors");      // the whole of standard error

    QTest::newRow("version") << QStringList{"--version"} << 0 << "quorvane-data 1.3.0\n"
                             << QString();
    QTest::newRow("help") << QStringList{"--help"} << 0
                          << "Usage: quorvane-data COMMAND [options] [arguments]\n"
                          << QString();
    QTest::newRow("unknown command")
        << QStringList{"frobnicate"} << 2 << QString()
        << "quorvane-data: unknown command \"frobnicate\" (see --help).\n";
    QTest::newRow("unknown option")
        << QStringList{"standings", "--wide", "AFC", "East"} << 2 << QString()
        << "quorvane-data: standings has no option \"--wide\" (see --help).\n";
    // The message joins the two names with "and" and leaves out the value: --wide=1 is named as
    // "--wide".
    QTest::newRow("unknown options, short and long")
        << QStringList{"standings", "-x", "--wide=1", "AFC", "East"} << 2 << QString()
        << "quorvane-data: standings has no options \"-x\" and \"--wide\" (see --help).\n";
    // --schedule is the last argument, so nothing follows it that could be its value.
    QTest::newRow("an option without its value")
        << QStringList{"predict", "--schedule"} << 2 << QString()
        << "quorvane-data: --schedule needs a value (see --help).\n";
    QTest::newRow("a value for an option that takes none")
        << QStringList{"predict", "--csv=yes", "A", "B"} << 2 << QString()
        << "quorvane-data: --csv takes no value (see --help).\n";
    // A club name with a space is one list element, so the first two names fill HOME and VISITOR
    // and "Jets" is left over.
    QTest::newRow("an argument too many")
        << QStringList{"predict", "Miami Dolphins", "Buffalo Bills", "Jets"} << 2 << QString()
        << "quorvane-data: predict takes HOME VISITOR only: \"Jets\" is one too many (see "
           "--help).\n";
    // With one FILE taken, two arguments are left over; they share one pair of quotes.
    QTest::newRow("arguments too many")
        << QStringList{"tables", "a.drb", "b.drb", "c.drb"} << 2 << QString()
        << "quorvane-data: tables takes FILE only: \"b.drb c.drb\" are too many (see --help).\n";
    QTest::newRow("a missing option") << QStringList{"report"} << 2 << QString()
                                      << "quorvane-data: report needs --pdf (see --help).\n";
    QTest::newRow("an argument where none is taken")
        << QStringList{"saved", "week9"} << 2 << QString()
        << "quorvane-data: saved takes no arguments: \"week9\" (see --help).\n";
    QTest::newRow("command help") << QStringList{"saved", "--help"} << 0
                                  << "Usage: quorvane-data saved [options]\n"
                                  << QString();
}

void CommandLineTest::exitStatusAndOutput()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, outputStart);
    QFETCH(QString, errors);
    const ToolRun run = runQuorvaneData(arguments);
    // Standard error comes first because QCOMPARE leaves the method at the first failure, and the
    // tool's own message tells more than a wrong exit status.
    QCOMPARE(run.err(), errors);
    QCOMPARE(run.exitCode, status);
    QVERIFY2(run.out().startsWith(outputStart), qPrintable(run.out()));
    // Any text starts with an empty one, so the check above proves nothing for rows without
    // expected output. This one requires output to be empty exactly when outputStart is.
    QCOMPARE(run.out().isEmpty(), outputStart.isEmpty());
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
