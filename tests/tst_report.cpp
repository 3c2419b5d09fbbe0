#include "data/accessconverter.h"
#include "data/dataerror.h"
#include "data/jetwriter.h"
#include "data/savedgamesstore.h"
#include "modalwindowcloser.h"
#include "recordingmessageboxes.h"
#include "savedgames/reportdocument.h"
#include "savedgames/reportpreview.h"
#include "savedgames/reporttemplate.h"
#include "toolrun.h"

#include <QApplication>
#include <QDir>
#include <QPageLayout>
#include <QPdfWriter>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>
#include <unistd.h>

using namespace quorvane;

Q_DECLARE_METATYPE(quorvane::SavedGame)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {
const QString defaultReport = QStringLiteral(QUORVANE_SOURCE_DIR "/resources/output.rpt");
const QDateTime printedAt(QDate(2026, 10, 3), QTime(19, 5));
const QString printedLine = QStringLiteral("Printed 3 Oct 2026 19:05:00");
const QString captionLine = QStringLiteral("Home Team Home Line VisitingTeam Visiting Line");
const QString noneLine = QStringLiteral("There are no saved games to print.");
const QString olderReportNote =
    QStringLiteral("output.rpt was made by older report software and cannot be read, so the "
                   "built-in layout was used.");

const QList<SavedGame> threeGames{
    {"Buffalo Bills", "Miami Dolphins", "24", "17", -4.0, std::nullopt},
    {"New York Jets", "New England Patriots", "20", "21", std::nullopt, 3.0},
    {"Dallas Cowboys", "Washington Redskins", "13", "10", 7.0, -7.0},
};
const QStringList threeGameLines{
    "Buffalo Bills 24 -4 Miami Dolphins 17",
    "New York Jets 20 New England Patriots 21 3",
    "Dallas Cowboys 13 7 Washington Redskins 10 -7",
};

ToolRun runTool(const QStringList& arguments, const QString& folder)
{
    return runQuorvaneData(arguments, {.folder = folder});
}

// The text of a PDF's pages, line by line as laid out, with runs of spaces made one and
// ligatures ("ff") spelled out.
QStringList pdfLines(const QString& pdfPath, int page = 0)
{
    QStringList arguments{"-layout", "-enc", "UTF-8"};
    if (page > 0)
        arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    const ToolRun text = runProgram("pdftotext", arguments << pdfPath << "-");
    if (text.exitCode != 0)
        qFatal("pdftotext failed: %s", qPrintable(text.err()));
    QStringList lines;
    for (const QString& line :
         text.out().normalized(QString::NormalizationForm_KC).split(QLatin1Char('\n'))) {
        if (!line.simplified().isEmpty())
            lines << line.simplified();
    }
    return lines;
}

int pdfPageCount(const QString& pdfPath)
{
    const ToolRun info = runProgram("pdfinfo", {pdfPath});
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(info.out());
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// A working folder as the program finds it: output.mdb with the given games and, unless told
// otherwise, the default output.rpt.
struct ReportFolder {
    explicit ReportFolder(const QList<SavedGame>& games, bool withReport = true)
    {
        SavedGamesStore store(filePath("output.mdb"), converter);
        for (const SavedGame& game : games)
            store.add(game);
        if (withReport && !QFile::copy(defaultReport, filePath("output.rpt")))
            qFatal("cannot copy the default report");
    }

    // Canonical, as the tool sees its working folder.
    QString path() const { return QFileInfo(dir.path()).canonicalFilePath(); }
    QString filePath(const QString& name) const { return QDir(path()).filePath(name); }
    void writeReport(const QByteArray& content) const
    {
        QFile file(filePath("output.rpt"));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write output.rpt");
    }
    std::unique_ptr<SavedGamesStore> store()
    {
        return std::make_unique<SavedGamesStore>(filePath("output.mdb"), converter);
    }

    QTemporaryDir dir;
    AccessConverter converter;
};

// Games "Home 01" against "Visitor 01" and on, scores i and i + 1, home line i.
QList<SavedGame> manyGames(int count)
{
    QList<SavedGame> games;
    for (int i = 1; i <= count; ++i) {
        const QString number = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        games << SavedGame{"Home " + number,       "Visitor " + number, QString::number(i),
                           QString::number(i + 1), double(i),           std::nullopt};
    }
    return games;
}

QString writePdf(const ReportTemplate& layout, const ReportData& data, const QString& folder)
{
    QString pdfPath = QDir(folder).filePath("report.pdf");
    writeReportPdf(layout.render(data), pdfPath);
    return pdfPath;
}

} // namespace

class ReportTest : public QObject {
    Q_OBJECT

private slots:
    void listsTheSavedGames_data();
    void listsTheSavedGames();
    void commandPrintsTheWorkingFolder();
    void commandIsQuietOutsideADesktopSession_data();
    void commandIsQuietOutsideADesktopSession();
    void aLinkInPlaceOfTheRuntimeFolderIsNotFollowed();
    void teamNamesAreText();
    void longListsGoOnToMorePages();
    void paintingOnOtherPagesLaysTheReportOutAgain();
    void refusedReports_data();
    void refusedReports();
    void missingReportGetsTheBuiltInLayout();
    void olderBinaryReportGetsTheBuiltInLayout();
    void previewShowsTheReport();
    void savedCommandWritesCsv();
    void accessSavedGamesAreConvertedOnce_data();
    void accessSavedGamesAreConvertedOnce();
};

void ReportTest::listsTheSavedGames_data()
{
    QTest::addColumn<QList<SavedGame>>("games");
    QTest::addColumn<std::optional<int>>("week");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("three games, unset lines empty")
        << threeGames << std::optional<int>(5)
        << (QStringList{"Saved Games", "Week 5", captionLine} + threeGameLines +
            QStringList{"Saved games: 3", printedLine});
    QTest::newRow("no games, no week")
        << QList<SavedGame>{} << std::optional<int>()
        << QStringList{"Saved Games", captionLine, noneLine, "Saved games: 0", printedLine};
    QTest::newRow("lines with a fraction, games without scores")
        << QList<SavedGame>{{"Chicago Bears", "Detroit Lions", "", "", 2.5, -0.5}}
        << std::optional<int>(17)
        << QStringList{"Saved Games",    "Week 17",
                       captionLine,      "Chicago Bears 2.5 Detroit Lions -0.5",
                       "Saved games: 1", printedLine};
}

void ReportTest::listsTheSavedGames()
{
    QFETCH(QList<SavedGame>, games);
    QFETCH(std::optional<int>, week);
    QFETCH(QStringList, lines);

    QTemporaryDir folder;
    const QString pdf = writePdf(ReportTemplate::fromFileOrBuiltIn(defaultReport),
                                 ReportData{games, week, printedAt}, folder.path());
    QCOMPARE(pdfLines(pdf), lines);
    QCOMPARE(pdfPageCount(pdf), 1);
}

void ReportTest::commandPrintsTheWorkingFolder()
{
    ReportFolder folder(threeGames);
    const ToolRun report = runTool({"report", "--pdf", "games.pdf", "--week", "9"}, folder.path());
    QCOMPARE(report.err(), QString());
    QCOMPARE(report.exitCode, 0);

    const QStringList lines = pdfLines(folder.filePath("games.pdf"));
    QCOMPARE(lines.mid(0, 6), QStringList({"Saved Games", "Week 9", captionLine}) + threeGameLines);
    QCOMPARE(lines.value(6), QStringLiteral("Saved games: 3"));
    // printed now, in the tool's locale: the test runs in C, as the tool does.
    QVERIFY2(lines.value(7).startsWith("Printed ") &&
                 QDateTime::fromString(lines.value(7).mid(8), "d MMM yyyy HH:mm:ss").isValid(),
             qPrintable(lines.value(7)));
    QCOMPARE(lines.size(), 8);
}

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
    const QString runtime =
        temporary.filePath(QStringLiteral("quorvane-runtime-%1").arg(::geteuid()));
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                         QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    if (!before.isEmpty()) {
        QVERIFY(QDir().mkdir(runtime));
        const QFile::Permissions open =
            ownerOnly | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(runtime, before == "open folder" ? open : ownerOnly));
    }

    RunOptions options{.folder = folder.path()};
    options.environment.remove("XDG_RUNTIME_DIR");
    options.environment.insert("TMPDIR", temporary.path());
    const ToolRun report = runQuorvaneData({"report", "--pdf", "games.pdf"}, options);
    QCOMPARE(report.err(), QString());
    QCOMPARE(report.exitCode, 0);
    QCOMPARE(pdfLines(folder.filePath("games.pdf")).value(0), QStringLiteral("Saved Games"));
    QCOMPARE(
        QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{QFileInfo(runtime).fileName()});
    QCOMPARE(QFileInfo(runtime).permissions(), ownerOnly);
}

// A link planted in the runtime folder's place is not followed; Qt then uses a folder of its
// own.
void ReportTest::aLinkInPlaceOfTheRuntimeFolderIsNotFollowed()
{
    ReportFolder folder(threeGames);
    const QTemporaryDir temporary;
    const QString elsewhere = temporary.filePath("elsewhere");
    QVERIFY(QDir().mkdir(elsewhere));
    const QFile::Permissions permissions = QFileInfo(elsewhere).permissions();
    QVERIFY(QFile::link(
        elsewhere, temporary.filePath(QStringLiteral("quorvane-runtime-%1").arg(::geteuid()))));

    RunOptions options{.folder = folder.path()};
    options.environment.remove("XDG_RUNTIME_DIR");
    options.environment.insert("TMPDIR", temporary.path());
    const ToolRun report = runQuorvaneData({"report", "--pdf", "games.pdf"}, options);
    QCOMPARE(report.exitCode, 0);
    QCOMPARE(QFileInfo(elsewhere).permissions(), permissions);
    QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void ReportTest::teamNamesAreText()
{
    const SavedGame game{"<b>Bills</b> & Co", "O'Brien's \"Team\"", "3", "0", 1.0, -1.0};
    const QString html =
        ReportTemplate::fromFileOrBuiltIn(defaultReport).render(ReportData{{game}, 1, printedAt});
    QVERIFY(html.contains("<td class=\"first\">&lt;b&gt;Bills&lt;/b&gt; &amp; Co</td>"));
    QVERIFY(!html.contains("<b>Bills"));

    QTemporaryDir folder;
    const QString pdf = writePdf(ReportTemplate::fromFileOrBuiltIn(defaultReport),
                                 ReportData{{game}, 1, printedAt}, folder.path());
    QCOMPARE(pdfLines(pdf).value(3),
             QStringLiteral("<b>Bills</b> & Co 3 1 O'Brien's \"Team\" 0 -1"));
}

void ReportTest::longListsGoOnToMorePages()
{
    const QList<SavedGame> games = manyGames(70);
    QStringList gameLines;
    for (int i = 1; i <= 70; ++i) {
        const QString number = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        gameLines << QStringLiteral("Home %1 %2 %2 Visitor %1 %3").arg(number).arg(i).arg(i + 1);
    }
    QTemporaryDir folder;
    const QString pdf = writePdf(ReportTemplate::fromFileOrBuiltIn(defaultReport),
                                 ReportData{games, 3, printedAt}, folder.path());

    const int pages = pdfPageCount(pdf);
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
    QCOMPARE(allGameLines, gameLines);
    QCOMPARE(pdfLines(pdf, pages).mid(pdfLines(pdf, pages).size() - 2),
             QStringList({"Saved games: 70", printedLine}));
}

// The preview paints the same report again whenever its page setup changes.
void ReportTest::paintingOnOtherPagesLaysTheReportOutAgain()
{
    QTemporaryDir folder;
    const QString html = ReportTemplate::fromFileOrBuiltIn(defaultReport)
                             .render(ReportData{manyGames(70), 3, printedAt});
    const auto writer = [&](const QString& name, QPageLayout::Orientation orientation) {
        auto pdf = std::make_unique<QPdfWriter>(QDir(folder.path()).filePath(name));
        pdf->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation,
                                       QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter));
        return pdf;
    };
    auto portrait = writer("portrait.pdf", QPageLayout::Portrait);
    auto landscape = writer("landscape.pdf", QPageLayout::Landscape);

    ReportDocument document(html, *portrait);
    QCOMPARE(document.title(), QStringLiteral("Saved Games"));
    const int portraitPages = document.pageCount();
    QVERIFY(document.paint(*landscape));
    const int landscapePages = document.pageCount();
    QVERIFY2(landscapePages > portraitPages,
             qPrintable(QStringLiteral("%1 > %2").arg(landscapePages).arg(portraitPages)));
    QVERIFY(document.paint(*portrait));
    QCOMPARE(document.pageCount(), portraitPages);

    portrait.reset();
    landscape.reset();
    QCOMPARE(pdfPageCount(QDir(folder.path()).filePath("portrait.pdf")), portraitPages);
    QCOMPARE(pdfPageCount(QDir(folder.path()).filePath("landscape.pdf")), landscapePages);
}

void ReportTest::refusedReports_data()
{
    QTest::addColumn<bool>("folderInstead");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    QTest::newRow("a folder") << true << QByteArray()
                              << "output.rpt could not be read: it is a folder.";
    QTest::newRow("unclosed section")
        << false << QByteArray("<html>\n{{#games}}\n<p>{{HomeTeam}}</p>\n</html>\n")
        << "output.rpt has an error on line 2: Unclosed section \"games\".";
    QTest::newRow("unopened section")
        << false << QByteArray("<p>\n{{#games}}{{HomeTeam}}{{/games}}\n{{/week}}</p>")
        << "output.rpt has an error on line 3: Unopened section \"week\".";
    QTest::newRow("unclosed tag") << false << QByteArray("<p>{{count</p>")
                                  << "output.rpt has an error on line 1: Unclosed tag.";
}

// Each way to the report refuses it with the same message: the core, the window's print
// command (in a box titled "Print", with no preview) and quorvane-data (no PDF).
void ReportTest::refusedReports()
{
    QFETCH(bool, folderInstead);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);

    ReportFolder folder(threeGames, false);
    if (folderInstead)
        QVERIFY(QDir(folder.path()).mkdir("output.rpt"));
    else
        folder.writeReport(content);
    const QString& expected = message;

    try {
        ReportTemplate::fromFileOrBuiltIn(folder.filePath("output.rpt"));
        QFAIL("the report was accepted");
    } catch (const DataError& error) {
        QCOMPARE(error.message(), expected);
    }

    RecordingMessageBoxes boxes;
    ModalWindowCloser closer;
    previewSavedGamesReport(nullptr, folder.filePath("output.rpt"), *folder.store(), 4, boxes);
    QCOMPARE(closer.objectName, QString());
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].text, expected);
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("Print"));
    QCOMPARE(boxes.boxes[0].question, false);

    const ToolRun report = runTool({"report", "--pdf", "games.pdf"}, folder.path());
    QCOMPARE(report.err(), "quorvane-data: " + expected + "\n");
    QCOMPARE(report.exitCode, 1);
    QVERIFY(!QFile::exists(folder.filePath("games.pdf")));
}

// Without an output.rpt in the folder, every way to the report quietly uses the built-in
// layout, the same page as the default output.rpt.
void ReportTest::missingReportGetsTheBuiltInLayout()
{
    ReportFolder folder(threeGames, false);
    const ReportTemplate layout = ReportTemplate::fromFileOrBuiltIn(folder.filePath("output.rpt"));
    QCOMPARE(layout.note(), QString());
    const ReportData data{threeGames, 5, printedAt};
    QCOMPARE(layout.render(data), ReportTemplate::fromFileOrBuiltIn(defaultReport).render(data));

    RecordingMessageBoxes boxes;
    ModalWindowCloser closer;
    previewSavedGamesReport(nullptr, folder.filePath("output.rpt"), *folder.store(), 4, boxes);
    QCOMPARE(closer.objectName, reportPreviewName);
    QCOMPARE(closer.pageCount, 1);
    QCOMPARE(boxes.boxes.size(), 0);

    const ToolRun report = runTool({"report", "--pdf", "games.pdf", "--week", "9"}, folder.path());
    QCOMPARE(report.err(), QString());
    QCOMPARE(report.exitCode, 0);
    QCOMPARE(pdfLines(folder.filePath("games.pdf")).mid(0, 6),
             QStringList({"Saved Games", "Week 9", captionLine}) + threeGameLines);
    QVERIFY(!QFile::exists(folder.filePath("output.rpt")));
}

void ReportTest::olderBinaryReportGetsTheBuiltInLayout()
{
    ReportFolder folder(threeGames);
    folder.writeReport(QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0') +
                       "{{#games}} not a template");

    const ReportTemplate layout = ReportTemplate::fromFileOrBuiltIn(folder.filePath("output.rpt"));
    QCOMPARE(layout.note(), olderReportNote);
    QCOMPARE(ReportTemplate::builtIn().note(), QString());

    const ToolRun report = runTool({"report", "--pdf", "games.pdf"}, folder.path());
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
    previewSavedGamesReport(nullptr, folder.filePath("output.rpt"), *folder.store(), 4, boxes);
    QCOMPARE(closer.objectName, reportPreviewName);
    QCOMPARE(closer.windowTitle, QStringLiteral("Print Saved Games"));
    QCOMPARE(closer.pageCount, 1);
    QCOMPARE(boxes.boxes.size(), 0);
}

void ReportTest::savedCommandWritesCsv()
{
    ReportFolder folder({
        {"Buffalo Bills", "Miami Dolphins", "24", "17", -4.0, std::nullopt},
        {"Dallas, Cowboys", "New York \"Giants\"", "20", "21", std::nullopt, 3.0},
        {"Green Bay Packers", "Chicago Bears", "31", "7", 10.0, -10.0},
    });
    const ToolRun saved = runTool({"saved"}, folder.path());
    QCOMPARE(saved.err(), QString());
    QCOMPARE(saved.exitCode, 0);
    QCOMPARE(saved.out(),
             QStringLiteral("HomeTeam,VisitingTeam,PFHomeTeam,PFVisitingTeam,HomeLine,"
                            "VisitingLine\r\n"
                            "Buffalo Bills,Miami Dolphins,24,17,-4,\r\n"
                            "\"Dallas, Cowboys\",\"New York \"\"Giants\"\"\",20,21,,3\r\n"
                            "Green Bay Packers,Chicago Bears,31,7,10,-10\r\n"));

    ReportFolder empty({});
    QCOMPARE(runTool({"saved"}, empty.path()).out(),
             QStringLiteral("HomeTeam,VisitingTeam,PFHomeTeam,PFVisitingTeam,HomeLine,"
                            "VisitingLine\r\n"));
}

void ReportTest::accessSavedGamesAreConvertedOnce_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("saved") << QStringList{"saved"};
    QTest::newRow("report") << QStringList{"report", "--pdf", "games.pdf"};
}

// Whichever command opens an Access output.mdb first converts it, as the program would.
void ReportTest::accessSavedGamesAreConvertedOnce()
{
    QFETCH(QStringList, arguments);

    ReportFolder folder({});
    QVERIFY(QFile::remove(folder.filePath("output.mdb")));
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
    const QString backup = folder.filePath("output.mdb.bak");

    const ToolRun first = runTool(arguments, folder.path());
    QCOMPARE(first.err(), "quorvane-data: output.mdb was an Access file and is now "
                          "converted; the original is kept as " +
                              QDir::toNativeSeparators(backup) + "\n");
    QCOMPARE(first.exitCode, 0);
    QVERIFY(QFile::exists(backup));

    const ToolRun second = runTool({"saved"}, folder.path());
    QCOMPARE(second.err(), QString());
    QCOMPARE(second.out(),
             QStringLiteral("HomeTeam,VisitingTeam,PFHomeTeam,PFVisitingTeam,HomeLine,"
                            "VisitingLine\r\n"
                            "Buffalo Bills,Miami Dolphins,24,17,-4,\r\n"
                            "New York Jets,New England Patriots,20,21,,3\r\n"));
    QVERIFY(!QFile::exists(folder.filePath("output.mdb.bak.2")));
}

QTEST_MAIN(ReportTest)
#include "tst_report.moc"
