/*
 * Fills report templates with saved games and graded past weeks, prints them, and compares what
 * comes back with fixed text. The PDFs are read again by pdftotext, pdfinfo and pdftoppm, so the
 * checks see what a reader of the page would see. Three ways to a report are driven: calls in this
 * process, the print previews with their message boxes recorded, and the quorvane-data command run
 * in a temporary working folder. The tests share constant games and a constant print time and
 * build their own folders, so none depends on what another left behind.
 */
#include "errormessage.h"
#include "data/accessconverter.h"
#include "data/datafiles.h"
#include "data/fileformat.h"
#include "data/jetwriter.h"
#include "data/savedgamesstore.h"
#include "modalwindowcloser.h"
#include "pastweeks2022.h"
#include "recordingmessageboxes.h"
#include "report/reportdocument.h"
#include "report/reporttemplate.h"
#include "report/templatesections.h"
#include "savedgames/gradedfields.h"
#include "savedgames/printpreviews.h"
#include "savedgames/savedgamefields.h"
#include "textfile.h"
#include "toolrun.h"
#include "weekfiles.h"

#include <QApplication>
#include <QDir>
#include <QPageLayout>
#include <QPdfWriter>
#include <QFile>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>
#include <unistd.h>

using namespace quorvane;

// Qt Test keeps table cells in QVariants, so addColumn and QFETCH need both types declared as
// metatypes. The macro specialises a template of Qt's and has to stand at global scope, outside
// the unnamed namespace and with the full name of SavedGame.
Q_DECLARE_METATYPE(quorvane::SavedGame)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {
// The build defines QUORVANE_SOURCE_DIR as a string literal that the compiler joins to the path,
// so the tests read the layout in the source tree.
const QString defaultReport = QStringLiteral(QUORVANE_SOURCE_DIR "/resources/output.rpt");
// A fixed time passed to the renderer makes the last line of a page predictable. The command takes
// its own time, so its line is checked for form alone.
const QDateTime printedAt(QDate(2026, 10, 3), QTime(19, 5));
const QString printedLine = QStringLiteral("Printed 3 Oct 2026 19:05:00");
// The caption row as pdfLines gives it. It begins with "Home " just as the rows of manyGames do,
// so the tests that collect those rows have to leave this line out by comparing with it.
const QString captionLine =
    QStringLiteral("Home Team Home Line VisitingTeam Visiting Line Model Edge Pick");
const QString noneLine = QStringLiteral("There are no saved games to print.");
// Compared both with the note of a template and, after the command's name, with what the command
// writes to stderr. The wording has to be the same in both.
const QString olderReportNote =
    QStringLiteral("output.rpt was made by older report software and cannot be read, so the "
                   "built-in layout was used.");

// Home and visiting team, their scores as text, then the home and visiting lines. The first game
// has just a home line, the second just a visiting one and the third both. The edge is the home
// margin plus the home line, or minus the visiting line: 24 - 17 - 4 = 3 picks the home club, and
// 20 - 21 - 3 = -4 picks the visitors.
const QList<SavedGame> threeGames{
    {"Buffalo Bills", "Miami Dolphins", "24", "17", -4.0, std::nullopt},
    {"New York Jets", "New England Patriots", "20", "21", std::nullopt, 3.0},
    {"Dallas Cowboys", "Washington Redskins", "13", "10", 7.0, -7.0},
};
// Each with its edge and pick: 7 - 4, -1 - 3 and 3 - (-7).
const QStringList threeGameLines{
    "Buffalo Bills 24 -4 Miami Dolphins 17 3 Buffalo Bills",
    "New York Jets 20 New England Patriots 21 3 -4 New England Patriots",
    "Dallas Cowboys 13 7 Washington Redskins 10 -7 10 Dallas Cowboys",
};

// Runs quorvane-data with the folder as its working folder, where it looks for output.mdb and
// output.rpt and where a relative --pdf path ends up. Tests that change the environment call
// runQuorvaneData themselves.
ToolRun runTool(const QStringList& arguments, const QString& folder)
{
    return runQuorvaneData(arguments, {.folder = folder});
}

// The text of a PDF's pages, line by line as laid out, with runs of spaces made one and
// ligatures ("ff") spelled out.
QStringList pdfLines(const QString& pdfPath, int page = 0)
{
    // With -layout the cells of a table row come out on one text line, in the order they stand on
    // the page. The expected rows in these tests rely on that.
    QStringList arguments{"-layout", "-enc", "UTF-8"};
    // Page 0 reads the whole document. Otherwise pages count from 1, and the same number as first
    // and last page limits the text to that page.
    if (page > 0)
        arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    // The closing "-" sends the text to standard output instead of a file. A failure ends the
    // whole run with qFatal, because QVERIFY returns without a value and cannot stand in a
    // function that returns a list.
    const ToolRun text = runProgram("pdftotext", arguments << pdfPath << "-");
    if (text.exitCode != 0)
        qFatal("pdftotext failed: %s", qPrintable(text.err()));
    QStringList lines;
    for (const QString& line :
         text.out().normalized(QString::NormalizationForm_KC).split(QLatin1Char('\n'))) {
        // Blank lines are dropped, so the space between lines is not compared. simplified() also
        // takes off the form feed that pdftotext puts between pages, which would otherwise cling
        // to the first line of the next page.
        if (!line.simplified().isEmpty())
            lines << line.simplified();
    }
    return lines;
}

// Takes the number from pdfinfo's "Pages:" line. Without such a line, as when pdfinfo fails, the
// result is -1, which equals no real page count and so fails a comparison, while a loop up to it
// does not run at all.
int pdfPageCount(const QString& pdfPath)
{
    const ToolRun info = runProgram("pdfinfo", {pdfPath});
    // The multiline option lets ^ and $ match at the line in the middle of pdfinfo's output;
    // without it they would match at the ends of the whole text.
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(info.out());
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// A working folder as the program finds it: output.mdb with the given games and, unless told
// otherwise, the default output.rpt.
struct ReportFolder {
    // dir and converter are built before this body runs, although they are declared at the end. An
    // empty list still leaves an output.mdb without games, which the test with an Access file
    // removes and replaces.
    explicit ReportFolder(const QList<SavedGame>& games, bool withReport = true)
    {
        // The store lives until the end of the constructor, so it is gone before a test or the
        // command opens the same file.
        SavedGamesStore store(filePath("output.mdb"), converter);
        for (const SavedGame& game : games)
            store.add(game);
        // QFile::copy does not overwrite, so this relies on the folder being new. Tests that put a
        // folder or a file of their own in this place can pass false to keep the name free.
        if (withReport && !QFile::copy(defaultReport, filePath("output.rpt")))
            qFatal("cannot copy the default report");
    }

    // Canonical, as the tool sees its working folder.
    QString path() const { return QFileInfo(dir.path()).canonicalFilePath(); }
    // Built on the canonical path, so the full paths in the command's messages compare equal even
    // where the temporary folder is reached through a link.
    QString filePath(const QString& name) const { return QDir(path()).filePath(name); }
    // Opening with WriteOnly empties the file first, so this also replaces the default report that
    // the constructor copied. The content is on disk on return, since the QFile closes as it goes
    // out of scope.
    void writeReport(const QByteArray& content) const
    {
        QFile file(filePath("output.rpt"));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write output.rpt");
    }
    // Opens output.mdb anew. The callers use the result within one call, as in *folder.store(),
    // where the temporary pointer lives until that call returns. A store must not outlive the
    // folder, whose files are deleted with dir.
    std::unique_ptr<SavedGamesStore> store()
    {
        return std::make_unique<SavedGamesStore>(filePath("output.mdb"), converter);
    }

    // Deletes the folder and all that was written into it when the ReportFolder goes.
    QTemporaryDir dir;
    AccessConverter converter;
};

// Games "Home 01" against "Visitor 01" and on, scores i and i + 1, home line i.
QList<SavedGame> manyGames(int count)
{
    QList<SavedGame> games;
    for (int i = 1; i <= count; ++i) {
        // At least two digits wide: 7 gives "07", while 100 stays "100".
        const QString number = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        // With no visiting line, the edge of game i is i - (i + 1) + i = i - 1. Game 1 therefore
        // has an edge of 0 and no pick, and game 70 has an edge of 69.
        games << SavedGame{"Home " + number,       "Visitor " + number, QString::number(i),
                           QString::number(i + 1), double(i),           std::nullopt};
    }
    return games;
}

// The saved games' page of a week (of a season, where given) through layout, printed at
// printedAt.
QString savedGamesPage(const ReportTemplate& layout, const QList<SavedGame>& games,
                       std::optional<int> week, std::optional<int> season = std::nullopt)
{
    // The season travels among the values, while the week and the print time are arguments of
    // render.
    return layout.render(savedGamesReportValues(games, season), printedAt, week);
}

// Prints through renderToPrint, which keeps the rows of the games apart, where savedGamesPage
// gives plain HTML. The file is named report.pdf each time, so a second call with the same folder
// replaces the first PDF.
QString writePdf(const ReportTemplate& layout, const QList<SavedGame>& games,
                 std::optional<int> week, const QString& folder,
                 std::optional<int> season = std::nullopt)
{
    QString pdfPath = QDir(folder).filePath("report.pdf");
    writeReportPdf(layout.renderToPrint(savedGamesReportValues(games, season), printedAt, week),
                   pdfPath);
    return pdfPath;
}

} // namespace

// Qt Test calls the private slots in the order of their declaration. A slot ending in _data fills
// a table first, and the slot of the same name without the ending then runs once for each row of
// it.
class ReportTest : public QObject {
    Q_OBJECT

private slots:
    void listsTheSavedGames_data();
    void listsTheSavedGames();
    void commandPrintsTheWorkingFolder();
    void aPdfThatCannotBeWrittenIsToldOnce_data();
    void aPdfThatCannotBeWrittenIsToldOnce();
    void commandIsQuietOutsideADesktopSession_data();
    void commandIsQuietOutsideADesktopSession();
    void aLinkInPlaceOfTheRuntimeFolderIsNotFollowed();
    void teamNamesAreText();
    void longListsGoOnToMorePages();
    void eachPageKeepsItsRows_data();
    void eachPageKeepsItsRows();
    void paintingOnOtherPagesLaysTheReportOutAgain();
    void ownLayoutKeepsItsPageBackgroundAndTitle();
    void refusedReports_data();
    void refusedReports();
    void nestingWithinTheLimitRenders();
    void missingReportGetsTheBuiltInLayout();
    void olderBinaryReportGetsTheBuiltInLayout();
    void previewShowsTheReport();
    void savedCommandWritesCsv();
    void accessSavedGamesAreReadAsTheyAre_data();
    void accessSavedGamesAreReadAsTheyAre();
    void gradedReportListsTheSheets();
    void gradedReportWithNothingToGrade();
    void gradedReportFromTheFolder();
    void pageIsTakenApartAtItsMarks_data();
    void pageIsTakenApartAtItsMarks();
    void stretchesOfGamesRenderTheWholePage();
    void marksInTheValuesAreLeftOut();
    void everyGameIsPrintedHoweverItsSectionIsWritten_data();
    void everyGameIsPrintedHoweverItsSectionIsWritten();
    void gamesNamedInTheirSectionsAlone_data();
    void gamesNamedInTheirSectionsAlone();
    void pagesAreThoseOfTheWholeLayout_data();
    void pagesAreThoseOfTheWholeLayout();
};

// QFETCH finds the columns by the names and types given here, so a change to either has to be made
// in the test function too.
void ReportTest::listsTheSavedGames_data()
{
    QTest::addColumn<QList<SavedGame>>("games");
    QTest::addColumn<std::optional<int>>("week");
    QTest::addColumn<std::optional<int>>("season");
    QTest::addColumn<QStringList>("lines");

    // Empty cells leave no trace in the expected lines, because pdfLines makes runs of spaces one.
    // The second game goes straight from its score of 20 to the visiting club.
    QTest::newRow("three games, unset lines empty")
        << threeGames << std::optional<int>(5) << std::optional<int>(2022)
        << (QStringList{"Saved Games", "Week 5, 2022", captionLine} + threeGameLines +
            QStringList{"Saved games: 3", printedLine});
    // Without a week the line under the title is missing altogether, and the sentence about no
    // games stands below captions that are still printed.
    QTest::newRow("no games, no week")
        << QList<SavedGame>{} << std::optional<int>() << std::optional<int>()
        << QStringList{"Saved Games", captionLine, noneLine, "Saved games: 0", printedLine};
    QTest::newRow("a season without a week shows neither")
        << QList<SavedGame>{} << std::optional<int>() << std::optional<int>(2022)
        << QStringList{"Saved Games", captionLine, noneLine, "Saved games: 0", printedLine};
    // The model stands between the visiting line and the edge.
    const QString byAverages = QStringLiteral(
        "New York Jets 20 New England Patriots 21 3 Season Averages -4 New England Patriots");
    // The seventh field is the model. The third game leaves it out and prints the same row as in
    // the table without models.
    QTest::newRow("each game's model, none for a game saved before models were recorded")
        << QList<SavedGame>{{"Buffalo Bills", "Miami Dolphins", "24", "17", -4.0, std::nullopt,
                             "Ratings"},
                            {"New York Jets", "New England Patriots", "20", "21", std::nullopt, 3.0,
                             "Season Averages"},
                            threeGames[2]}
        << std::optional<int>(5) << std::optional<int>(2022)
        << QStringList{
               "Saved Games",    "Week 5, 2022",
               captionLine,      "Buffalo Bills 24 -4 Miami Dolphins 17 Ratings 3 Buffalo Bills",
               byAverages,       threeGameLines[2],
               "Saved games: 3", printedLine};
    // Without scores there is no margin and so no edge or pick: the row ends with the visiting
    // line. Fractions are printed as they are, while the whole lines of the other rows have no
    // ".0". A week without a season is printed alone.
    QTest::newRow("lines with a fraction, games without scores, no season")
        << QList<SavedGame>{{"Chicago Bears", "Detroit Lions", "", "", 2.5, -0.5}}
        << std::optional<int>(17) << std::optional<int>()
        << QStringList{"Saved Games",    "Week 17",
                       captionLine,      "Chicago Bears 2.5 Detroit Lions -0.5",
                       "Saved games: 1", printedLine};
}

void ReportTest::listsTheSavedGames()
{
    QFETCH(QList<SavedGame>, games);
    QFETCH(std::optional<int>, week);
    QFETCH(std::optional<int>, season);
    QFETCH(QStringList, lines);

    QTemporaryDir folder;
    // The first argument is the file to read, and the second names the layout that stands in when
    // the file is missing or unreadable.
    const QString pdf = writePdf(ReportTemplate::fromFileOrBuiltIn(defaultReport, files::report),
                                 games, week, folder.path(), season);
    // Compares the whole page, so an extra line such as a note would fail the test as surely as a
    // missing one.
    QCOMPARE(pdfLines(pdf), lines);
    QCOMPARE(pdfPageCount(pdf), 1);
}

void ReportTest::commandPrintsTheWorkingFolder()
{
    ReportFolder folder(threeGames);
    const ToolRun report =
        runTool({"report", "--pdf", "games.pdf", "--week", "9", "--season", "2000"}, folder.path());
    // Compared before the exit code so that a failing run shows its message in the test's output
    // and not just a number.
    QCOMPARE(report.err(), QString());
    QCOMPARE(report.exitCode, 0);

    const QStringList lines = pdfLines(folder.filePath("games.pdf"));
    QCOMPARE(lines.mid(0, 6),
             QStringList({"Saved Games", "Week 9, 2000", captionLine}) + threeGameLines);
    QCOMPARE(lines.value(6), QStringLiteral("Saved games: 3"));
    // printed now, in the tool's locale: the test runs in C, as the tool does.
    QVERIFY2(lines.value(7).startsWith("Printed ") &&
                 QDateTime::fromString(lines.value(7).mid(8), "d MMM yyyy HH:mm:ss").isValid(),
             qPrintable(lines.value(7)));
    // Eight lines in all: nothing follows the print time, and no note has slipped in above.
    QCOMPARE(lines.size(), 8);
}

void ReportTest::aPdfThatCannotBeWrittenIsToldOnce_data()
{
    QTest::addColumn<QString>("pdf"); // under the week folder %D
    QTest::addColumn<QString>("why");
    // The parent folder is missing, and the message names that folder instead of the file alone.
    QTest::newRow("no such folder") << "none/games.pdf"
                                    << "there is no folder %D/none";
    // The test makes a folder of this name beforehand, so the path exists but cannot be opened as
    // a file.
    QTest::newRow("a folder") << "output.rpt.d"
                              << "it is a folder";
}

// One line that says why, and no line of the painter's before it.
void ReportTest::aPdfThatCannotBeWrittenIsToldOnce()
{
    QFETCH(QString, pdf);
    QFETCH(QString, why);
    ReportFolder folder(threeGames);
    // Needed by the second row of the table; the first row does not touch it.
    QVERIFY(QDir(folder.path()).mkdir("output.rpt.d"));
    const ToolRun report = runTool({"report", "--pdf", pdf}, folder.path());
    // arg() replaces markers with digits only, so the %D inside the reason survives it and is then
    // filled with the folder's path. The file itself is named by its full path, though the command
    // was given a relative one.
    QCOMPARE(report.err(), QStringLiteral("quorvane-data: %1 could not be written: %2.\n")
                               .arg(folder.filePath(pdf), why)
                               .replace("%D", folder.path()));
    QCOMPARE(report.exitCode, 1);
}

// The words in the column are this test's own: an empty one creates nothing, "open folder" gives
// rights to the group and others, and any other word makes a folder for the owner alone.
void ReportTest::commandIsQuietOutsideADesktopSession_data()
{
    QTest::addColumn<QString>("before"); // what is in the runtime folder's place
    QTest::newRow("nothing yet") << "";
    QTest::newRow("the folder of an earlier run") << "folder";
    QTest::newRow("a folder others may read") << "open folder";
}

// Without a desktop session there is no XDG_RUNTIME_DIR; the tool paints all the same, says
// nothing about it and keeps a runtime folder of the user's own in the temporary folder.
void ReportTest::commandIsQuietOutsideADesktopSession()
{
    QFETCH(QString, before);
    ReportFolder folder(threeGames);
    const QTemporaryDir temporary;
    // The name has to match the one the command builds in its temporary folder. Both processes run
    // as the same user, so the effective user id is the same.
    const QString runtime =
        temporary.filePath(QStringLiteral("quorvane-runtime-%1").arg(::geteuid()));
    // Qt reports the rights of the owner and of the current user as separate flags, and here they
    // are the same person. Both sets are needed for the exact comparison at the end.
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                         QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    if (!before.isEmpty()) {
        QVERIFY(QDir().mkdir(runtime));
        const QFile::Permissions open =
            ownerOnly | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        // The rights that mkdir gives depend on the umask of whoever runs the test, so they are
        // set outright in both cases.
        QVERIFY(QFile::setPermissions(runtime, before == "open folder" ? open : ownerOnly));
    }

    RunOptions options{.folder = folder.path()};
    // Qt warns on stderr when it misses this variable, which is why the empty stderr below is
    // worth checking. TMPDIR moves the command's temporary folder to an empty one that can be
    // listed in full.
    options.environment.remove("XDG_RUNTIME_DIR");
    options.environment.insert("TMPDIR", temporary.path());
    const ToolRun report = runQuorvaneData({"report", "--pdf", "games.pdf"}, options);
    QCOMPARE(report.err(), QString());
    QCOMPARE(report.exitCode, 0);
    QCOMPARE(pdfLines(folder.filePath("games.pdf")).value(0), QStringLiteral("Saved Games"));
    // The runtime folder is the one thing left, hidden files included, so neither a second runtime
    // folder nor a leftover temporary file goes unnoticed.
    QCOMPARE(
        QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{QFileInfo(runtime).fileName()});
    // Holds for all three starting points. A folder that was open to others has lost those rights
    // by the end of the run.
    QCOMPARE(QFileInfo(runtime).permissions(), ownerOnly);
}

// A link planted in the runtime folder's place is not followed; Qt then uses a folder of its
// own.
void ReportTest::aLinkInPlaceOfTheRuntimeFolderIsNotFollowed()
{
    ReportFolder folder(threeGames);
    const QTemporaryDir temporary;
    // The link's target is a real folder that could be written to, so following the link would
    // succeed and leave traces that the test can find.
    const QString elsewhere = temporary.filePath("elsewhere");
    QVERIFY(QDir().mkdir(elsewhere));
    // Read before the run, because tightening the rights through the link would change those of
    // the target.
    const QFile::Permissions permissions = QFileInfo(elsewhere).permissions();
    // QFile::link takes the target first and the name of the link second.
    QVERIFY(QFile::link(
        elsewhere, temporary.filePath(QStringLiteral("quorvane-runtime-%1").arg(::geteuid()))));

    RunOptions options{.folder = folder.path()};
    options.environment.remove("XDG_RUNTIME_DIR");
    options.environment.insert("TMPDIR", temporary.path());
    const ToolRun report = runQuorvaneData({"report", "--pdf", "games.pdf"}, options);
    QCOMPARE(report.exitCode, 0);
    // Equal rights and an empty listing show that the target was neither changed nor used, while
    // the exit code shows that the report was still made.
    QCOMPARE(QFileInfo(elsewhere).permissions(), permissions);
    QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void ReportTest::teamNamesAreText()
{
    // Holds the characters that mean something in HTML: angle brackets, an ampersand and both
    // kinds of quotes. The edge is 3 - 0 + 1 = 4, so the home club's name is printed again as the
    // pick.
    const SavedGame game{"<b>Bills</b> & Co", "O'Brien's \"Team\"", "3", "0", 1.0, -1.0};
    const QString html =
        savedGamesPage(ReportTemplate::fromFileOrBuiltIn(defaultReport, files::report), {game}, 1);
    QVERIFY(html.contains("<td class=\"first\">&lt;b&gt;Bills&lt;/b&gt; &amp; Co</td>"));
    // Looks at the whole page, so the pick column is covered as well as the first cell.
    QVERIFY(!html.contains("<b>Bills"));

    QTemporaryDir folder;
    const QString pdf = writePdf(ReportTemplate::fromFileOrBuiltIn(defaultReport, files::report),
                                 {game}, 1, folder.path());
    QCOMPARE(pdfLines(pdf).value(3),
             QStringLiteral("<b>Bills</b> & Co 3 1 O'Brien's \"Team\" 0 -1 4 <b>Bills</b> & Co"));
}

void ReportTest::longListsGoOnToMorePages()
{
    const QList<SavedGame> games = manyGames(70);
    QStringList gameLines;
    for (int i = 1; i <= 70; ++i) {
        const QString number = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        // The edge is -1 - (-i): none to pick in the first game, the home club in the others.
        const QString pick = i > 1 ? " Home " + number : QString();
        // The score and the home line are both i, hence %2 twice. The pick brings its own leading
        // space, so game 1 ends cleanly after its edge. Game 2 gives "Home 02 2 2 Visitor 02 3 1
        // Home 02".
        gameLines << QStringLiteral("Home %1 %2 %2 Visitor %1 %3 %4%5")
                         .arg(number)
                         .arg(i)
                         .arg(i + 1)
                         .arg(i - 1)
                         .arg(pick);
    }
    QTemporaryDir folder;
    const QString pdf = writePdf(ReportTemplate::fromFileOrBuiltIn(defaultReport, files::report),
                                 games, 3, folder.path());

    const int pages = pdfPageCount(pdf);
    // It is enough here that the list breaks at all; where it breaks is checked in
    // eachPageKeepsItsRows.
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
    QStringList allGameLines;
    for (int page = 1; page <= pages; ++page) {
        const QStringList lines = pdfLines(pdf, page);
        // Every page opens its part of the table with the captions.
        QCOMPARE(lines.indexOf(captionLine), page == 1 ? 2 : 0);
        for (const QString& line : lines) {
            if (line.startsWith("Home ") && line != captionLine)
                allGameLines << line;
        }
    }
    // Compares the rows of all pages together, so a game lost, printed twice or moved at a page
    // break shows up.
    QCOMPARE(allGameLines, gameLines);
    // The totals are printed once the table is over, at the foot of the last page.
    QCOMPARE(pdfLines(pdf, pages).mid(pdfLines(pdf, pages).size() - 2),
             QStringList({"Saved games: 70", printedLine}));
}

void ReportTest::eachPageKeepsItsRows_data()
{
    QTest::addColumn<int>("games");
    // The first and last game of each page, "none" for a page without games.
    QTest::addColumn<QStringList>("pageRows");

    // Thirty rows leave room for the totals on the same page.
    QTest::newRow("one page") << 30 << QStringList{"Home 01-Home 30"};
    // The totals under the table do not fit below the 38th row.
    QTest::newRow("one page full") << 38 << QStringList{"Home 01-Home 38", "none"};
    // Row 39 opens the second page and the totals follow it there, so this list takes no more
    // pages than one of 38 games.
    QTest::newRow("one row over") << 39 << QStringList{"Home 01-Home 38", "Home 39-Home 39"};
    // The first page holds 38 rows. Later pages have no title or week above the table and hold 40:
    // rows 39 to 78 and 79 to 118, with the remaining 32 on the fourth.
    QTest::newRow("four pages") << 150
                                << QStringList{"Home 01-Home 38", "Home 39-Home 78",
                                               "Home 79-Home 118", "Home 119-Home 150"};
}

// Where the pages of a long list break on A4: the rows a page begins and ends with, as the layout
// of the whole list has always placed them.
void ReportTest::eachPageKeepsItsRows()
{
    QFETCH(int, games);
    QFETCH(QStringList, pageRows);
    QTemporaryDir folder;
    const QString pdf = writePdf(ReportTemplate::fromFileOrBuiltIn(defaultReport, files::report),
                                 manyGames(games), 3, folder.path());

    QStringList pages;
    for (int page = 1; page <= pdfPageCount(pdf); ++page) {
        QStringList homeTeams;
        for (const QString& line : pdfLines(pdf, page)) {
            // The first two words are the home club, as in "Home 39"; the rest of the row plays no
            // part in this test.
            if (line.startsWith("Home ") && line != captionLine)
                homeTeams << line.section(' ', 0, 1);
        }
        // A page that holds just the totals has no row to name, and "none" keeps its place in the
        // list so that the number of pages is compared too.
        pages << (homeTeams.isEmpty() ? QStringLiteral("none")
                                      : homeTeams.first() + '-' + homeTeams.last());
    }
    QCOMPARE(pages, pageRows);
}

// The preview paints the same report again whenever its page setup changes.
void ReportTest::paintingOnOtherPagesLaysTheReportOutAgain()
{
    QTemporaryDir folder;
    const QString html = savedGamesPage(
        ReportTemplate::fromFileOrBuiltIn(defaultReport, files::report), manyGames(70), 3);
    // Makes an A4 writer with margins of 18 mm in the given orientation. It is handed out by
    // pointer because a QPdfWriter cannot be copied and has to be destroyed at a chosen moment.
    const auto writer = [&](const QString& name, QPageLayout::Orientation orientation) {
        auto pdf = std::make_unique<QPdfWriter>(QDir(folder.path()).filePath(name));
        pdf->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation,
                                       QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter));
        return pdf;
    };
    auto portrait = writer("portrait.pdf", QPageLayout::Portrait);
    auto landscape = writer("landscape.pdf", QPageLayout::Landscape);

    // The report is laid out for the portrait writer here, so its page count is known before
    // anything is painted.
    ReportDocument document(html, *portrait);
    QCOMPARE(document.title(), QStringLiteral("Saved Games"));
    const int portraitPages = document.pageCount();
    // Painting on a page of another shape lays the text out again. A landscape page is wider but
    // lower and the rows are one line each, so the list needs more pages.
    QVERIFY(document.paint(*landscape));
    const int landscapePages = document.pageCount();
    QVERIFY2(landscapePages > portraitPages,
             qPrintable(QStringLiteral("%1 > %2").arg(landscapePages).arg(portraitPages)));
    // Back on portrait the count returns to its first value, so nothing of the landscape layout is
    // carried over.
    QVERIFY(document.paint(*portrait));
    QCOMPARE(document.pageCount(), portraitPages);

    // A PDF is complete once its writer is destroyed, so both have to go before pdfinfo reads the
    // files. Each writer was painted on once, which is why the counts in the files equal those of
    // the document.
    portrait.reset();
    landscape.reset();
    QCOMPARE(pdfPageCount(QDir(folder.path()).filePath("portrait.pdf")), portraitPages);
    QCOMPARE(pdfPageCount(QDir(folder.path()).filePath("landscape.pdf")), landscapePages);
}

// What a page sets for the whole document, rather than for its text, is kept too.
void ReportTest::ownLayoutKeepsItsPageBackgroundAndTitle()
{
    QTemporaryDir folder;
    const QString pdf = QDir(folder.path()).filePath("own.pdf");
    // Plain HTML is printed directly here, with no template in between.
    writeReportPdf(QStringLiteral("<html><head><title>Our Picks</title></head>"
                                  "<body bgcolor=\"#3366cc\"><p>Picks</p></body></html>"),
                   pdf);

    // The title is not on the page but in the PDF's document information, which pdfinfo prints.
    const ToolRun info = runProgram("pdfinfo", {pdf});
    QVERIFY2(info.out().contains(QRegularExpression(QStringLiteral("^Title:\\s+Our Picks$"),
                                                    QRegularExpression::MultilineOption)),
             qPrintable(info.out()));
    // With -singlefile pdftoppm adds ".png" to this name and no page number. At 20 dots an inch an
    // A4 page is about 165 by 234 pixels, which is enough for comparing two of them.
    const QString picture = QDir(folder.path()).filePath("own");
    QCOMPARE(runProgram("pdftoppm", {"-r", "20", "-png", "-singlefile", pdf, picture}).exitCode, 0);
    const QImage page(picture + ".png");
    QVERIFY(!page.isNull());
    // Inside the margins the page is the body's colour; the margins stay white.
    QCOMPARE(page.pixelColor(page.width() / 2, page.height() / 2), QColor("#3366cc"));
    // Two pixels at this resolution are about 2.5 mm, so the point lies well within the margin.
    // The other point is the middle of the page, clear of the single line of text at the top.
    QCOMPARE(page.pixelColor(2, 2), QColor(Qt::white));
}

void ReportTest::refusedReports_data()
{
    QTest::addColumn<bool>("folderInstead");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    // The content is not used in this row; the test makes a folder in place of the file.
    QTest::newRow("a folder") << true << QByteArray()
                              << "output.rpt could not be read: it is a folder.";
    // The error names the line of the tag that opened the section, not the end of the file where
    // it was missed.
    QTest::newRow("unclosed section")
        << false << QByteArray("<html>\n{{#games}}\n<p>{{HomeTeam}}</p>\n</html>\n")
        << "output.rpt has an error on line 2: Unclosed section \"games\".";
    // Here the closing tag is the stray one, so its own line is named.
    QTest::newRow("unopened section")
        << false << QByteArray("<p>\n{{#games}}{{HomeTeam}}{{/games}}\n{{/week}}</p>")
        << "output.rpt has an error on line 3: Unopened section \"week\".";
    QTest::newRow("unclosed tag") << false << QByteArray("<p>{{count</p>")
                                  << "output.rpt has an error on line 1: Unclosed tag.";
    // Each level of nesting costs the renderer memory, and a section over the games inside
    // another repeats every game for each game, and so on: refused before rendering.
    QTest::newRow("sections nested 33 deep")
        << false
        << "<p>\n" + QByteArray("{{#week}}").repeated(33) + "x" +
               QByteArray("{{/week}}").repeated(33)
        << "output.rpt has an error on line 2: sections are nested more than 32 deep.";
    // The second tag already puts the games inside the games, so that message comes before the
    // ones about depth or about sections left open.
    QTest::newRow("nested 40,000 deep")
        << false << QByteArray("{{#games}}").repeated(40000)
        << "output.rpt has an error on line 1: a section over the games stands inside another.";
    // The inner section is found although another section lies between the two and its tag has
    // spaces around the name. The line is that of the inner tag.
    QTest::newRow("the games inside the games")
        << false
        << QByteArray("{{#games}}\n{{#week}}\n{{# games }}{{HomeTeam}}{{/games}}"
                      "{{/week}}{{/games}}")
        << "output.rpt has an error on line 3: a section over the games stands inside another.";
    // The template changes its delimiters and then changes them back. The inner section is found
    // only by following the change, since it is not written with double braces.
    QTest::newRow("hidden behind other delimiters")
        << false << QByteArray("{{#games}}{{=<% %>=}}\n<%#games%><%/games%><%={{ }}=%>{{/games}}")
        << "output.rpt has an error on line 2: a section over the games stands inside another.";
}

// Each way to the report refuses it with the same message: the core, the window's print
// command (in a box titled "Print", with no preview) and quorvane-data (no PDF).
void ReportTest::refusedReports()
{
    QFETCH(bool, folderInstead);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);

    // Made without the default report, since a folder cannot be created where a file of that name
    // already stands.
    ReportFolder folder(threeGames, false);
    if (folderInstead)
        QVERIFY(QDir(folder.path()).mkdir("output.rpt"));
    else
        folder.writeReport(content);
    const QString& expected = message;

    // Turns the error thrown by the call into its text, so it can be compared with what the window
    // and the command show.
    QCOMPARE(errorMessageOf([&] {
                 ReportTemplate::fromFileOrBuiltIn(folder.filePath("output.rpt"), files::report);
             }),
             expected);

    RecordingMessageBoxes boxes;
    // Made before the call it watches. After the call it holds the name, title and page count of
    // the preview that opened, and an empty name means that none did.
    ModalWindowCloser closer;
    // No parent window is given. The store has good games in it, so the report file alone is the
    // reason for refusing.
    previewSavedGamesReport(nullptr, folder.filePath("output.rpt"), *folder.store(), 4, 2022,
                            boxes);
    QCOMPARE(closer.objectName, QString());
    // One box and no more: the error is not told again on the way out, and it is a plain message,
    // not a question.
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].text, expected);
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("Print"));
    QCOMPARE(boxes.boxes[0].question, false);

    const ToolRun report = runTool({"report", "--pdf", "games.pdf"}, folder.path());
    QCOMPARE(report.err(), "quorvane-data: " + expected + "\n");
    QCOMPARE(report.exitCode, 1);
    // The report is refused before the output file is created, so no empty PDF is left behind.
    QVERIFY(!QFile::exists(folder.filePath("games.pdf")));
}

// As deep as allowed, with the games listed once at the bottom and again beside them.
void ReportTest::nestingWithinTheLimitRenders()
{
    ReportFolder folder(threeGames, false);
    // 31 sections around the games make 32 levels, the most that is allowed. The second section
    // over the games stands beside the first and not inside it, so the rule against games within
    // games does not apply.
    folder.writeReport(QByteArray("{{#week}}").repeated(31) + "{{#games}}[{{HomeTeam}}]{{/games}}" +
                       QByteArray("{{/week}}").repeated(31) + "{{#games}}({{HomeTeam}}){{/games}}");
    // A week has to be given, or the sections over it would be skipped with everything in them.
    const QString html = savedGamesPage(
        ReportTemplate::fromFileOrBuiltIn(folder.filePath("output.rpt"), files::report), threeGames,
        4);
    // The three games in square brackets and then the same three in round ones. The 31 sections
    // over the week are each entered once, so they do not repeat the list.
    QStringList expected;
    for (const QString& brackets : {QStringLiteral("[%1]"), QStringLiteral("(%1)")}) {
        for (const SavedGame& game : threeGames)
            expected << brackets.arg(game.homeTeam);
    }
    QCOMPARE(html, expected.join(QString()));
}

// Without an output.rpt in the folder, every way to the report quietly uses the built-in
// layout, the same page as the default output.rpt.
void ReportTest::missingReportGetsTheBuiltInLayout()
{
    ReportFolder folder(threeGames, false);
    const ReportTemplate layout =
        ReportTemplate::fromFileOrBuiltIn(folder.filePath("output.rpt"), files::report);
    // An empty note means the missing file is passed over in silence, unlike a file that is there
    // but cannot be read.
    QCOMPARE(layout.note(), QString());
    // Compares the HTML character for character, so the layout built into the program and the file
    // in the source tree must be changed together.
    QCOMPARE(savedGamesPage(layout, threeGames, 5),
             savedGamesPage(ReportTemplate::fromFileOrBuiltIn(defaultReport, files::report),
                            threeGames, 5));

    RecordingMessageBoxes boxes;
    ModalWindowCloser closer;
    previewSavedGamesReport(nullptr, folder.filePath("output.rpt"), *folder.store(), 4, 2022,
                            boxes);
    QCOMPARE(closer.objectName, reportPreviewName);
    QCOMPARE(closer.pageCount, 1);
    QCOMPARE(boxes.boxes.size(), 0);

    const ToolRun report = runTool({"report", "--pdf", "games.pdf", "--week", "9"}, folder.path());
    QCOMPARE(report.err(), QString());
    QCOMPARE(report.exitCode, 0);
    QCOMPARE(pdfLines(folder.filePath("games.pdf")).mid(0, 6),
             QStringList({"Saved Games", "Week 9", captionLine}) + threeGameLines);
    // The command uses the built-in layout without writing it to the folder.
    QVERIFY(!QFile::exists(folder.filePath("output.rpt")));
}

void ReportTest::olderBinaryReportGetsTheBuiltInLayout()
{
    ReportFolder folder(threeGames);
    // Eight leading bytes and 504 zero bytes, 512 in all, followed by a section that is never
    // closed. Read as a template the file would be refused for that section, so the test also
    // shows that the leading bytes are looked at first.
    folder.writeReport(QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0') +
                       "{{#games}} not a template");

    const ReportTemplate layout =
        ReportTemplate::fromFileOrBuiltIn(folder.filePath("output.rpt"), files::report);
    QCOMPARE(layout.note(), olderReportNote);
    // The note comes from falling back on the built-in layout, not from the layout itself.
    QCOMPARE(ReportTemplate::builtIn(files::report).note(), QString());

    const ToolRun report = runTool({"report", "--pdf", "games.pdf"}, folder.path());
    // The note goes to stderr, but the exit code is still 0 because the report was printed.
    QCOMPARE(report.err(), "quorvane-data: " + olderReportNote + "\n");
    QCOMPARE(report.exitCode, 0);
    const QStringList lines = pdfLines(folder.filePath("games.pdf"));
    QCOMPARE(lines.value(0), QStringLiteral("Saved Games"));
    // The note stands above the table, however the page wraps it.
    const qsizetype captions = lines.indexOf(captionLine);
    QCOMPARE(lines.mid(1, captions - 1).join(' '), olderReportNote);
    QCOMPARE(lines.mid(captions + 1, 3), threeGameLines);
}

void ReportTest::previewShowsTheReport()
{
    ReportFolder folder(threeGames);
    RecordingMessageBoxes boxes;
    ModalWindowCloser closer;
    // Runs until the preview is gone; what the window looked like is read from closer afterwards.
    previewSavedGamesReport(nullptr, folder.filePath("output.rpt"), *folder.store(), 4, 2022,
                            boxes);
    QCOMPARE(closer.objectName, reportPreviewName);
    QCOMPARE(closer.windowTitle, QStringLiteral("Print Saved Games"));
    // Three games fit on one page, so the count also shows that the report was really laid out in
    // the preview.
    QCOMPARE(closer.pageCount, 1);
    // It opens at the width of the page, and its toolbar says so.
    QCOMPARE(closer.zoomMode, QPrintPreviewWidget::FitToWidth);
    QCOMPARE(closer.checkedFit, QStringLiteral("Fit width"));
    QCOMPARE(boxes.boxes.size(), 0);
}

void ReportTest::savedCommandWritesCsv()
{
    // The second game has a comma in one name and quotes in the other, the characters that force
    // quoting in CSV. The others cover both lines set, a line with a fraction and a recorded
    // model.
    ReportFolder folder({
        {"Buffalo Bills", "Miami Dolphins", "24", "17", -4.0, std::nullopt},
        {"Dallas, Cowboys", "New York \"Giants\"", "20", "21", std::nullopt, 3.0},
        {"Green Bay Packers", "Chicago Bears", "31", "7", 10.0, -10.0},
        {"Los Angeles Rams", "Seattle Seahawks", "20", "17", -3.5, std::nullopt, "Ratings"},
    });
    const ToolRun saved = runTool({"saved"}, folder.path());
    QCOMPARE(saved.err(), QString());
    QCOMPARE(saved.exitCode, 0);
    // A field with a comma or a quote is put in quotes and its own quotes are doubled, in the pick
    // as well as in the club's column. Unset lines and models leave nothing between their commas.
    // The edges are 7 - 4 = 3, -1 - 3 = -4, 24 + 10 = 34 and 3 - 3.5 = -0.5.
    QCOMPARE(saved.out(),
             QStringLiteral("HomeTeam,VisitingTeam,PFHomeTeam,PFVisitingTeam,HomeLine,"
                            "VisitingLine,Model,Edge,Pick\n"
                            "Buffalo Bills,Miami Dolphins,24,17,-4,,,3,Buffalo Bills\n"
                            "\"Dallas, Cowboys\",\"New York \"\"Giants\"\"\",20,21,,3,,-4,"
                            "\"New York \"\"Giants\"\"\"\n"
                            "Green Bay Packers,Chicago Bears,31,7,10,-10,,34,Green Bay Packers\n"
                            "Los Angeles Rams,Seattle Seahawks,20,17,-3.5,,Ratings,-0.5,"
                            "Seattle Seahawks\n"));

    // Without games the header line is still written, so whatever reads the output finds its
    // columns.
    ReportFolder empty({});
    QCOMPARE(runTool({"saved"}, empty.path()).out(),
             QStringLiteral("HomeTeam,VisitingTeam,PFHomeTeam,PFVisitingTeam,HomeLine,"
                            "VisitingLine,Model,Edge,Pick\n"));
}

void ReportTest::accessSavedGamesAreReadAsTheyAre_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("saved") << QStringList{"saved"};
    QTest::newRow("report") << QStringList{"report", "--pdf", "games.pdf"};
}

// The commands only look at output.mdb: an Access one is read as it is, and left for the
// program to convert.
void ReportTest::accessSavedGamesAreReadAsTheyAre()
{
    QFETCH(QStringList, arguments);

    ReportFolder folder({});
    // The folder comes with a file made by the store; it has to go so that an Access file can take
    // its name.
    QVERIFY(QFile::remove(folder.filePath("output.mdb")));
    // Columns without a type are text. An empty QVariant is a null, which reads back as an unset
    // line. There is no Model column, and the games come out with an empty model.
    const Table output{"OutPut",
                       {{"HomeTeam"},
                        {"VisitingTeam"},
                        {"PFHomeTeam"},
                        {"PFVisitingTeam"},
                        {"HomeLine", ColumnType::Double},
                        {"VisitingLine", ColumnType::Double}},
                       {{"Buffalo Bills", "Miami Dolphins", "24", "17", -4.0, QVariant()},
                        {"New York Jets", "New England Patriots", "20", "21", QVariant(), 3.0}}};
    writeJetFile(folder.filePath("output.mdb"), {output});
    // Taken before any command has run, for the comparison byte by byte at the end.
    const QByteArray before = readFileBytes(folder.filePath("output.mdb"));

    const ToolRun first = runTool(arguments, folder.path());
    QCOMPARE(first.err(), QString());
    QCOMPARE(first.exitCode, 0);

    // This run is "saved" for both rows of the table. After "report" it shows that the games can
    // still be read and what they are, which the PDF is not checked for here.
    const ToolRun second = runTool({"saved"}, folder.path());
    QCOMPARE(second.err(), QString());
    QCOMPARE(second.out(),
             QStringLiteral("HomeTeam,VisitingTeam,PFHomeTeam,PFVisitingTeam,HomeLine,"
                            "VisitingLine,Model,Edge,Pick\n"
                            "Buffalo Bills,Miami Dolphins,24,17,-4,,,3,Buffalo Bills\n"
                            "New York Jets,New England Patriots,20,21,,3,,-4,New England "
                            "Patriots\n"));
    // Three signs that nothing was converted: no backup beside the file, the format still Jet, and
    // the bytes unchanged after two runs.
    QVERIFY(!QFile::exists(folder.filePath("output.mdb.bak")));
    QCOMPARE(detectFileFormat(folder.filePath("output.mdb")), FileFormat::Jet);
    QCOMPARE(readFileBytes(folder.filePath("output.mdb")), before);
}

namespace {
// The 2022 sheets of weeks 9 and 10 against the results through week 10.
GradedArchive graded2022()
{
    return gradeArchive(pastWeeks2022::sheets(), demoSeasonGames(2022, 10), 2022);
}

// Prints the built-in layout as of week 11 and reads the page back. It goes through render, so the
// page holds no marks and is laid out in one piece.
QStringList gradedPdfLines(const GradedArchive& archive)
{
    QTemporaryDir folder;
    const QString html = ReportTemplate::builtIn(files::gradedReport)
                             .render(gradedReportValues(archive), printedAt, 11);
    const QString pdf = QDir(folder.path()).filePath("graded.pdf");
    writeReportPdf(html, pdf);
    return pdfLines(pdf);
}

// "Home Team" is missing because it stands on a line of its own above these captions, just as the
// home club stands above the visitors in each game.
const QString gradedCaptions =
    QStringLiteral("Visiting Team Predicted Line Edge Pick Result Winner Error Cover");
// The margin errors of the seven games are 0, 11, 10, 10, 6, 4 and 6, together 47, and 47 / 7 =
// 6.7. The game without a line counts as graded but has no part in the covers, which leaves 4 won,
// 1 lost and 1 push.
const QString week9Totals = QStringLiteral(
    "7 of 7 games graded, 4 winners picked, mean margin error 6.7, covers 4-1, 1 push");
// Errors of 15 and 9 give a mean of 12.0. The second game has an edge of 0 and so no pick, which
// leaves one cover.
const QString week10Totals =
    QStringLiteral("2 of 2 games graded, 1 winner picked, mean margin error 12.0, covers 1-0");
// The mean is taken over the nine games, (47 + 24) / 9 = 7.9, and not over the means of the two
// weeks, which would give 9.4.
const QString seasonTotals = QStringLiteral(
    "9 of 9 games graded, 5 winners picked, mean margin error 7.9, covers 5-1, 1 push");
} // namespace

// Each game on two lines, the home club's above the visiting club's.
void ReportTest::gradedReportListsTheSheets()
{
    // Kansas City was predicted to win 30-17, by 13, and won 20-17, by 3: the winner is right and
    // the error is 10. The visitors' line of 3 takes 3 off the home margin, so the edge is 13 - 3
    // = 10 and the result is 3 - 3 = 0, a push. Detroit's game has no line, so it shows no edge,
    // pick or cover, and a predicted 20-20 picks no winner.
    QCOMPARE(gradedPdfLines(graded2022()),
             QStringList({
                 "Past Weeks",
                 "As of week 11",
                 "Week 9 of 2022 archived 2022-11-07 18:30",
                 "Home Team",
                 gradedCaptions,
                 "Chicago Bears 24 4 1 Chicago Bears 32-35 yes 0 covered",
                 "Miami Dolphins 27",
                 "Cincinnati Bengals 27 -7 3 Cincinnati Bengals 42-21 yes 11 covered",
                 "Carolina Panthers 17",
                 "Kansas City Chiefs 30 10 Kansas City Chiefs 20-17 yes 10 push",
                 "Tennessee Titans 17 3",
                 "New York Jets 17 11 4 New York Jets 20-17 no 10 covered",
                 "Buffalo Bills 24",
                 "Detroit Lions 20 15-9 no 6",
                 "Green Bay Packers 20",
                 "Las Vegas Raiders 21 -1 Jacksonville Jaguars 20-27 yes 4 covered",
                 "Jacksonville Jaguars 24 -2 reversed",
                 "Washington Commanders 23 -1 2 Washington Commanders 17-20 no 6 not covered",
                 "Minnesota Vikings 20",
                 "Totals: " + week9Totals,
                 "Week 10 of 2022 archived 2022-11-14 09:05",
                 "Home Team",
                 gradedCaptions,
                 "Miami Dolphins 27 -4 3 Miami Dolphins 39-17 yes 15 covered",
                 "Cleveland Browns 20",
                 "Buffalo Bills 27 0 30-33 no 9",
                 "Minnesota Vikings 21 6",
                 "Totals: " + week10Totals,
                 "Season: " + seasonTotals,
                 "Sheets: 2",
                 printedLine,
             }));
}

void ReportTest::gradedReportWithNothingToGrade()
{
    // No results at all, as opposed to no sheets. The sheets are still listed below the message.
    const QStringList noGames =
        gradedPdfLines(gradeArchive(pastWeeks2022::sheets(), std::nullopt, std::nullopt));
    QCOMPARE(noGames.mid(0, 4),
             QStringList({"Past Weeks", "As of week 11",
                          "football.drb has no Games table, so there is nothing to grade against.",
                          "Week 9 of 2022 archived 2022-11-07 18:30"}));
    // The row ends with the pick, since there is no result to put after it.
    QVERIFY(noGames.contains("Chicago Bears 24 4 1 Chicago Bears"));
    // With nothing graded the summary stops after the count instead of giving a mean over no
    // games.
    QVERIFY(noGames.contains("Season: 0 of 9 games graded"));

    // The reverse case: there are results but no sheets. The season line is gone along with the
    // sheets, and the count is 0.
    QCOMPARE(gradedPdfLines(gradeArchive({}, demoSeasonGames(2022, 10), 2022)),
             QStringList({"Past Weeks", "As of week 11", gradedMessages::noSheets, "Sheets: 0",
                          printedLine}));
}

// graded.rpt in the week folder stands in for the built-in layout, as output.rpt does.
void ReportTest::gradedReportFromTheFolder()
{
    // Neither games nor an output.rpt are needed, as this test concerns graded.rpt alone.
    ReportFolder folder({}, false);
    const QString path = folder.filePath("graded.rpt");
    const GradedArchive archive = graded2022();

    // There is no graded.rpt yet, so the file's name leads to the built-in layout.
    QCOMPARE(ReportTemplate::fromFileOrBuiltIn(path, files::gradedReport)
                 .render(gradedReportValues(archive), printedAt, 11),
             ReportTemplate::builtIn(files::gradedReport)
                 .render(gradedReportValues(archive), printedAt, 11));

    QFile own(path);
    QVERIFY(own.open(QIODevice::WriteOnly));
    // A section over the games may stand inside one over the sheets, since the sheets are not the
    // games themselves.
    own.write("{{#sheets}}{{Week}}: {{#games}}{{Pick}} {{Cover}}; {{/games}}{{/sheets}}"
              "{{#season}}{{CoversWon}}-{{CoversLost}}{{/season}}");
    // Closing writes out what is still buffered. The same object is opened again below, and
    // WriteOnly empties the file each time.
    own.close();
    // A game without a pick has no cover either and leaves just the space between the two tags,
    // printed as " ; ". That happens once in each week, for Detroit and for Buffalo.
    QCOMPARE(ReportTemplate::fromFileOrBuiltIn(path, files::gradedReport)
                 .render(gradedReportValues(archive), printedAt, 11),
             QStringLiteral("9: Chicago Bears covered; Cincinnati Bengals covered; Kansas City "
                            "Chiefs push; New York Jets covered;  ; Jacksonville Jaguars covered; "
                            "Washington Commanders not covered; 10: Miami Dolphins covered;  ; "
                            "5-1"));

    RecordingMessageBoxes boxes;
    ModalWindowCloser closer;
    // The games are graded beforehand and handed over, where the preview of saved games is given a
    // store to read from.
    previewGradedReport(nullptr, path, archive, 11, boxes);
    QCOMPARE(closer.objectName, gradedReportPreviewName);
    QCOMPARE(closer.windowTitle, QStringLiteral("Print Past Weeks"));
    QCOMPARE(closer.zoomMode, QPrintPreviewWidget::FitToWidth);
    QCOMPARE(boxes.boxes.size(), 0);

    // A broken one is named, and nothing opens.
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("<p>\n{{#sheets}}\n");
    own.close();
    // A fresh one, because the first still holds the name of the window that opened before.
    ModalWindowCloser second;
    previewGradedReport(nullptr, path, archive, 11, boxes);
    QCOMPARE(second.objectName, QString());
    // The boxes are the same object as before, so this counts over both previews: none from the
    // first and one from the second.
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].text,
             QStringLiteral("graded.rpt has an error on line 2: Unclosed section \"sheets\"."));
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("Print"));

    // One from the older report software gets the built-in layout, with a note.
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write(QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0'));
    own.close();
    const ReportTemplate older = ReportTemplate::fromFileOrBuiltIn(path, files::gradedReport);
    // The note names the file it is about, graded.rpt here and output.rpt in the other report.
    QCOMPARE(older.note(), QStringLiteral("graded.rpt was made by older report software and "
                                          "cannot be read, so the built-in layout was used."));
    // The title shows that it is this report's own built-in layout that took over, not the one for
    // saved games.
    QVERIFY(older.render(gradedReportValues(archive), printedAt, 11)
                .contains("<title>Past Weeks</title>"));
}

// Texts and runs alternate, beginning and ending with a text, so a row of the table has one more
// text than it has runs.
void ReportTest::pageIsTakenApartAtItsMarks_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<QStringList>>("runs");

    // A mark stands before each row, and an end mark follows the last row of a run.
    const QString row = QString::fromLatin1(reportRowMark);
    const QString end = QString::fromLatin1(reportRowsEndMark);
    QTest::newRow("no marks") << "<p>Picks</p>" << QStringList{"<p>Picks</p>"}
                              << QList<QStringList>{};
    // Neither mark turns up in the texts or the rows; each row keeps just its own HTML.
    QTest::newRow("one run") << "<table>" + row + "<tr>1</tr>" + row + "<tr>2</tr>" + end +
                                    "</table>"
                             << QStringList{"<table>", "</table>"}
                             << QList<QStringList>{{"<tr>1</tr>", "<tr>2</tr>"}};
    // An inverted section over no games ends with the mark too, with nothing but text before.
    QTest::newRow("an inverted section's end mark is left out")
        << "<table>" + row + "<tr>1</tr>" + end + "\n" + end + "</table>"
        << QStringList{"<table>", "\n</table>"} << QList<QStringList>{{"<tr>1</tr>"}};
    // With no row before it, the end mark is dropped and the text on both sides of it stays in one
    // piece.
    QTest::newRow("no games, the inverted section's mark alone")
        << "<table><tr>none</tr>" + end + "</table>" << QStringList{"<table><tr>none</tr></table>"}
        << QList<QStringList>{};
    // Each section over the games makes a run of its own, and the text between two runs is kept
    // once.
    QTest::newRow("a run a sheet")
        << "<h2>9</h2><table>" + row + "<tr>a</tr>" + end + "</table><h2>10</h2><table>" + row +
               "<tr>b</tr>" + row + "<tr>c</tr>" + end + "</table>"
        << QStringList{"<h2>9</h2><table>", "</table><h2>10</h2><table>", "</table>"}
        << QList<QStringList>{{"<tr>a</tr>"}, {"<tr>b</tr>", "<tr>c</tr>"}};
    // The text after the run is empty but still there, so the number of texts stays one above the
    // number of runs.
    QTest::newRow("a run not ended goes on to the end")
        << "<table>" + row + "<tr>1</tr>" << QStringList{"<table>", ""}
        << QList<QStringList>{{"<tr>1</tr>"}};
}

void ReportTest::pageIsTakenApartAtItsMarks()
{
    QFETCH(QString, html);
    QFETCH(QStringList, texts);
    QFETCH(QList<QStringList>, runs);

    const PrintPage page(html);
    QCOMPARE(page.runCount(), runs.size());
    // Goes up to and including runCount(), because of the text that follows the last run.
    for (qsizetype text = 0; text <= page.runCount(); ++text)
        QCOMPARE(page.text(text), texts[text]);
    for (qsizetype run = 0; run < page.runCount(); ++run) {
        QCOMPARE(page.rowCount(run), runs[run].size());
        // rows() takes the run, the first row counted from 0 and the number of rows. It is asked
        // for all of them and then for the last alone, so that a stretch starting late in a run is
        // covered too.
        QCOMPARE(page.rows(run, 0, page.rowCount(run)), runs[run]);
        QCOMPARE(page.rows(run, page.rowCount(run) - 1, 1), QStringList{runs[run].last()});
    }
    // Put together again, the page is the original with the marks taken out and nothing else
    // changed.
    QCOMPARE(page.html(), QString(html)
                              .remove(QString::fromLatin1(reportRowMark))
                              .remove(QString::fromLatin1(reportRowsEndMark)));
}

// The saved games' page to print renders its rows a stretch of games at a time: together they
// are the page rendered whole, and any stretch is those games' rows.
void ReportTest::stretchesOfGamesRenderTheWholePage()
{
    const ReportTemplate layout = ReportTemplate::builtIn(files::report);
    // The same values go to both renderings below, so a difference can come only from the
    // rendering.
    const QVariantMap values = savedGamesReportValues(manyGames(150), 2022);
    const PrintPage page = layout.renderToPrint(values, printedAt, 3);
    // The layout has one section over the games, so there is one run, with a row for each of the
    // 150 games.
    QCOMPARE(page.runCount(), 1);
    QCOMPARE(page.rowCount(0), 150);
    // The marks keep the line breaks after the tags of the section over the games.
    QCOMPARE(page.html().remove('\n'), layout.render(values, printedAt, 3).remove('\n'));
    // Rows count from 0, so the two from row 99 on are games 100 and 101. The angle brackets in
    // the check below tie the name to a whole cell.
    const QStringList rows = page.rows(0, 99, 2);
    QCOMPARE(rows.size(), 2);
    QVERIFY2(rows[0].contains(">Home 100<") && rows[1].contains(">Home 101<"),
             qPrintable(rows.join('|')));
}

// A club's name that holds the marks a page to print is taken apart at, shown unescaped, still
// makes one row a game: only the template's sections place them.
void ReportTest::marksInTheValuesAreLeftOut()
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("own.rpt");
    QFile own(path);
    QVERIFY(own.open(QIODevice::WriteOnly));
    // Triple braces print the name unescaped, so whatever it contains reaches the page as it is.
    own.write("<html><body><table>\n{{#games}}<tr><td>{{{HomeTeam}}}</td></tr>{{/games}}\n"
              "</table></body></html>");
    own.close();
    // The x between the marks stays when they are left out, so "Home", the marks and " 02" become
    // "Homex 02".
    const QString marks =
        QString::fromLatin1(reportRowMark) + "x" + QString::fromLatin1(reportRowsEndMark);
    QList<SavedGame> games = manyGames(3);
    games[1].homeTeam = "Home" + marks + " 02";
    const PrintPage page = ReportTemplate::fromFileOrBuiltIn(path, files::report)
                               .renderToPrint(savedGamesReportValues(games, 2022), printedAt, 3);
    // Had the marks in the name been kept, the second row would be split or the run would end in
    // the middle of it.
    QCOMPARE(page.runCount(), 1);
    QCOMPARE(page.rows(0, 0, 3),
             QStringList({"<tr><td>Home 01</td></tr>", "<tr><td>Homex 02</td></tr>",
                          "<tr><td>Home 03</td></tr>"}));
    const QString pdf = QDir(folder.path()).filePath("own.pdf");
    // The PDF is checked too, since that is where the page is really taken apart and put together.
    writeReportPdf(page, pdf);
    QCOMPARE(pdfLines(pdf), QStringList({"Home 01", "Homex 02", "Home 03"}));
}

// A bar follows each name, so the games on a page can be counted by their bars.
void ReportTest::everyGameIsPrintedHoweverItsSectionIsWritten_data()
{
    QTest::addColumn<QByteArray>("section");

    QTest::newRow("as the built-in layout") << QByteArray("{{#games}}{{HomeTeam}}|{{/games}}");
    QTest::newRow("spaces in the tags") << QByteArray("{{# games }}{{HomeTeam}}|{{/ games }}");
    // The delimiters are set back at the end of the section, so the rest of the layout is read in
    // the usual way.
    QTest::newRow("other delimiters")
        << QByteArray("{{=<% %>=}}<%#games%><%HomeTeam%>|<%/games%><%={{ }}=%>");
    // The dotted name mentions the games outside a section of their own. Such a layout still has
    // to print each game, whether or not its rows can be rendered separately.
    QTest::newRow("the games named besides")
        << QByteArray("{{#games}}{{HomeTeam}}|{{/games}}{{#games.none}}{{/games.none}}");
}

// A layout of one's own prints every game, its rows taken apart or not, in a table and not.
void ReportTest::everyGameIsPrintedHoweverItsSectionIsWritten()
{
    QFETCH(QByteArray, section);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("own.rpt");
    // The section is tried in running text and inside a table cell. In neither place does a game
    // make a table row of its own.
    for (const QByteArray& around :
         {QByteArray("<html><body><p>%</p></body></html>"),
          QByteArray("<html><body><table><tr><td>%</td></tr></table></body></html>")}) {
        QFile own(path);
        QVERIFY(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // replace() changes the array it is called on, hence the copy. Text that has been put in
        // is not searched again, so the percent signs in the section with other delimiters stay.
        own.write(QByteArray(around).replace("%", section));
        own.close();
        const QVariantMap values = savedGamesReportValues(manyGames(100), 2022);
        const ReportTemplate layout = ReportTemplate::fromFileOrBuiltIn(path, files::report);
        const PrintPage page = layout.renderToPrint(values, printedAt, 3);
        // However the page was divided, its parts have to add up to the page rendered whole.
        QCOMPARE(page.html(), layout.render(values, printedAt, 3));
        // The bar in front belongs to game 99, so this finds the end of the list in its right
        // order; the count below then rules out gaps and repeats.
        QVERIFY2(page.html().contains("|Home 100|"), qPrintable(page.html().right(60)));
        QCOMPARE(page.html().count("|"), 100);
    }
}

// alone is true where the tags that name the games do no more than open or close a section over
// them, be it a plain or an inverted one.
void ReportTest::gamesNamedInTheirSectionsAlone_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("alone");

    QTest::newRow("the built-in layout") << readFileBytes(defaultReport) << true;
    QTest::newRow("a section and an inverted one")
        << QByteArray("{{#games}}x{{/games}}{{^games}}none{{/games}}") << true;
    QTest::newRow("spaces in the tags") << QByteArray("{{# games }}x{{/ games }}") << true;
    // The text of a comment is not a use of the games.
    QTest::newRow("a comment naming them")
        << QByteArray("{{! games }}{{#games}}{{/games}}") << true;
    // The whole name has to match, so a longer name that begins the same way does not count.
    QTest::newRow("a club field of that name")
        << QByteArray("{{#games}}{{gamesPlayed}}{{/games}}") << true;
    // One use as a value is enough for false, even beside a proper section.
    QTest::newRow("as a value") << QByteArray("{{#games}}x{{/games}}{{games}}") << false;
    QTest::newRow("unescaped") << QByteArray("{{{games}}}") << false;
    QTest::newRow("unescaped with &") << QByteArray("{{& games}}") << false;
    // A dotted name reaches into the list, so it counts as another use although it stands in a
    // section tag.
    QTest::newRow("a dotted name") << QByteArray("{{#games.first}}x{{/games.first}}") << false;
    QTest::newRow("other delimiters") << QByteArray("{{=<% %>=}}<%#games%>x<%/games%>") << true;
    // After a change of delimiters the tags still have to be recognised, both as sections and as
    // values.
    QTest::newRow("other delimiters, as a value")
        << QByteArray("{{=<% %>=}}<%#games%>x<%/games%><%games%>") << false;
}

// Only then is what stands around the games the same whatever games there are.
void ReportTest::gamesNamedInTheirSectionsAlone()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, alone);
    QCOMPARE(namesGamesInSectionsAlone(text.toStdString()), alone);
}

namespace {
// The pages of a PDF file as pictures.
QList<QImage> pagePictures(const QString& pdf)
{
    // pdftoppm adds a number and ".png" to this for each page. The PDF's own name is part of it,
    // so the pictures of two PDFs in one folder are not mixed up.
    const QString prefix = pdf + "-page";
    if (runProgram("pdftoppm", {"-r", "72", "-png", pdf, prefix}).exitCode != 0)
        qFatal("pdftoppm failed on %s", qPrintable(pdf));
    const QFileInfo info(pdf);
    QList<QImage> pages;
    // pdftoppm pads the page numbers with zeros to equal width, so sorting by name gives the order
    // of the pages beyond page 9 as well.
    for (const QString& name :
         info.dir().entryList({info.fileName() + "-page*.png"}, QDir::Files, QDir::Name))
        pages << QImage(info.dir().filePath(name));
    return pages;
}

// The 2022 sheets of weeks 9 and 10, times times, their games each times times.
QVariantMap longGradedValues(int sheetTimes, int gameTimes)
{
    GradedArchive archive = graded2022();
    // Copied before the archive is emptied, since it is the source for every repetition.
    const QList<GradedSheet> sheets = archive.sheets;
    archive.sheets.clear();
    for (int time = 0; time < sheetTimes; ++time) {
        // The sheet is a copy because its games are about to grow. It starts with its games once,
        // so gameTimes - 1 more are added: with 9, the sheets of 7 and 2 games become 63 and 18.
        for (GradedSheet sheet : sheets) {
            const QList<GradedGame> games = sheet.games;
            for (int more = 1; more < gameTimes; ++more)
                sheet.games += games;
            archive.sheets << sheet;
        }
    }
    return gradedReportValues(archive);
}
} // namespace

void ReportTest::pagesAreThoseOfTheWholeLayout_data()
{
    QTest::addColumn<QString>("layoutName");
    // Added to the built-in layout's style, for a layout of one's own.
    QTest::addColumn<QByteArray>("style");
    QTest::addColumn<QVariantMap>("values");

    // 150 games take four pages, as in eachPageKeepsItsRows, so the comparison crosses several
    // page breaks.
    QTest::newRow("saved games, their rows rendered a stretch at a time")
        << files::report << QByteArray() << savedGamesReportValues(manyGames(150), 2022);
    // Twice 20 gives 40 short sheets, where page breaks fall between tables as well as inside
    // them.
    QTest::newRow("past weeks, many sheets on a page")
        << files::gradedReport << QByteArray() << longGradedValues(20, 1);
    // Four sheets. The two of week 9 have 63 games of two lines each, so their tables run over
    // more than one page.
    QTest::newRow("past weeks, sheets longer than a page")
        << files::gradedReport << QByteArray() << longGradedValues(2, 9);
    // A page that goes on with a table has the table's border, padding and margin at its top as
    // a page that begins with it has.
    QTest::newRow("saved games, a table with a border, padding and margins")
        << files::report
        << QByteArray("table.games { border: 6px solid #9a9a80; padding: 5px; margin: 20px; }")
        << savedGamesReportValues(manyGames(150), 2022);
    QTest::newRow("past weeks, tables with margins")
        << files::gradedReport << QByteArray("table.games { margin-top: 30px; }")
        << longGradedValues(20, 1);
}

// A long report, laid out and painted a stretch of pages at a time, prints the pages the layout
// of the whole page gives, to the pixel.
void ReportTest::pagesAreThoseOfTheWholeLayout()
{
    QFETCH(QString, layoutName);
    QFETCH(QByteArray, style);
    QFETCH(QVariantMap, values);
    QTemporaryDir folder;
    // The file has the name of the layout it stands in for. When the row adds no style it is never
    // written, and the built-in layout is used.
    const QString ownLayout = QDir(folder.path()).filePath(layoutName);
    if (!style.isEmpty()) {
        const QByteArray builtIn =
            readFileBytes(QStringLiteral(QUORVANE_SOURCE_DIR "/resources/") + layoutName);
        QFile own(ownLayout);
        QVERIFY(own.open(QIODevice::WriteOnly));
        // The added rules come last in the style sheet, so they win over earlier ones of equal
        // weight.
        own.write(QByteArray(builtIn).replace("</style>", style + "\n</style>"));
    }
    const PrintPage page = ReportTemplate::fromFileOrBuiltIn(ownLayout, layoutName)
                               .renderToPrint(values, printedAt, 11);
    // Without a run there would be nothing to lay out in stretches, and the comparison would set
    // one whole page against another.
    QVERIFY(page.runCount() > 0);

    const QString byStretches = QDir(folder.path()).filePath("stretches.pdf");
    const QString whole = QDir(folder.path()).filePath("whole.pdf");
    writeReportPdf(page, byStretches);
    // html() has no marks left, so the page made from it is a single text without runs and is laid
    // out all at once.
    writeReportPdf(PrintPage(page.html()), whole);
    const QList<QImage> pages = pagePictures(byStretches);
    const QList<QImage> wholePages = pagePictures(whole);
    // Makes sure that the row is long enough to be laid out over several page breaks.
    QVERIFY2(wholePages.size() >= 4, qPrintable(QString::number(wholePages.size())));
    // The counts have to agree before the loop, which uses one index for both lists.
    QCOMPARE(pages.size(), wholePages.size());
    for (qsizetype number = 0; number < pages.size(); ++number)
        QVERIFY2(pages[number] == wholePages[number],
                 qPrintable(QStringLiteral("page %1").arg(number + 1)));
}

// Makes the application object that the preview windows and the text layout need, then runs the
// slots. The class with Q_OBJECT is defined in a source file, so the code that moc generates for
// it has to be included below the class.
QTEST_MAIN(ReportTest)
#include "tst_report.moc"
