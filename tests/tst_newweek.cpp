/*
 * Drives a main window's New Week from Results dialog and Update from Results command through
 * their widgets and checks the week that results. Before each test, init() makes settings,
 * folders, a local web server and a cache of its own; the test then puts its results in place,
 * calls start(), and works the program through openDialog(), makeWeek() or update(). The results
 * come from one demo season cut back to a chosen week, so that time seems to pass when a later cut
 * replaces an earlier one. Message boxes and folder questions are recorded in m_start, where the
 * tests read and answer them.
 */
#include "data/weekfolder.h"
#include "localhttpserver.h"
#include "mnemonics.h"
#include "savedgames/grading.h"
#include "savedgames/rememberedresults.h"
#include "newweek/newweekdialog.h"
#include "shell/mainwindow.h"
#include "startuprun.h"
#include "temporarysettings.h"
#include "toolrun.h"
#include "weekfiles.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace quorvane;
using Response = LocalHttpServer::Response;

namespace {
const QString demoGames = QStringLiteral(QUORVANE_SOURCE_DIR "/demo/games-2022.csv");
// A saved game of week 14. updateStartsTheNextWeek expects it graded against a score of 20 to 12
// with the winner picked, so other clubs or scores here change what that test must expect.
const SavedGame savedGame{"Buffalo Bills", "New York Jets", "27", "20", -10.0, std::nullopt};

// The 2022 season as its results stood after the games of a week: the later games without
// scores.
QByteArray resultsThrough(int week)
{
    QFile file(demoGames);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the demo games");
    // Split and joined at the same character, so lines that are not changed come back byte for
    // byte. Through week 18, the last of the season, nothing is cleared and the whole file is
    // returned.
    QList<QByteArray> lines = file.readAll().split('\n');
    // Starts at 1 to leave the header as it is: the program refuses a file whose header it does
    // not know.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QList<QByteArray> fields = lines[i].split(',');
        // Field 1 is the week, fields 4 and 5 the two scores. The size check passes over the empty
        // piece after a final line break and keeps both score indexes in range. For week 14,
        // "2022,15,A,B,24,20" becomes "2022,15,A,B,,": the game stays in the schedule, unplayed.
        if (fields.size() > 5 && fields[1].toInt() > week) {
            fields[4].clear();
            fields[5].clear();
            lines[i] = fields.join(',');
        }
    }
    return lines.join('\n');
}

// The games of one week of the 2022 season.
int gamesOfWeek(int week)
{
    // The count is the number of new games an update reports when the results move on by this
    // week.
    int games = 0;
    // Clearing scores removes no line, so the games can be counted in the cut file. mid(1) drops
    // the header, and value(1) gives an empty field for a line without commas, which counts as
    // week 0 and matches no real week.
    for (const QByteArray& line : resultsThrough(week).split('\n').mid(1))
        games += line.split(',').value(1).toInt() == week ? 1 : 0;
    return games;
}

// Replaces what the file held, so a test can write the same path again to stand for results that
// have moved on. The file is closed on return, before the program reads it.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Read before and after an action, the bytes show whether a week file was left untouched.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// Finds a descendant at any depth by type and object name. A missing one ends the whole run here,
// so callers use the pointer without a check. It still belongs to the window and must not be used
// after that is gone.
template <typename T> T* control(QWidget* window, const QString& name)
{
    T* child = window->findChild<T*>(name);
    if (!child)
        qFatal("no control named %s", qPrintable(name));
    return child;
}
} // namespace

// QtTest runs each private slot as a test, with init() before it and cleanup() after it. A slot
// whose name ends in _data is not a test: it supplies the rows for the test named before the
// suffix, which then runs once for each row.
class NewWeekTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aWeekFromAFile();
    void aWeekFromTheWeb();
    void theSourcesUsedAreOffered();
    void eachSeasonOfTheSourceIsOffered();
    void aSourceThatCannotBeReadIsTold_data();
    void aSourceThatCannotBeReadIsTold();
    void aWeekThatCannotBeBuiltLeavesTheFolder();
    void aWeekAheadOfTheResultsIsRefused();
    void onlySeasonsWhoseClubsAreKnownAreOffered();
    void eachControlHasAKeyAndANameOfItsOwn();
    void cancelGivesTheDownloadUp();

    void updateStartsTheNextWeek();
    void updateInTheSameWeekKeepsTheSavedGames();
    void updateReadsARememberedFileAgain();
    void updateOfflineUsesTheLastGoodCopy();
    void updateNeverGoesBack();
    void updateNeedsARememberedSource();
    void aFailedUpdateLeavesTheWeek();
    void updateCanBeCancelled();

private:
    // The program started on week 14 of the 2022 season.
    void start();
    // Usable only after start(): until then m_start is null.
    MainWindow* window() const { return m_start->startUp.mainWindow(); }
    // File → New Week from Results…, and the dialog that opens.
    QDialog* openDialog();
    void chooseSource(QDialog* dialog, const QString& source);
    void chooseFolder(QDialog* dialog, const QString& folder);
    void pressOk(QDialog* dialog);
    // New Week from Results from source into m_target, for week.
    void makeWeek(const QString& source, int week);
    // "/games.csv" must be served before this is called, and the server must be running.
    void makeWeekFromTheServer(int week) { makeWeek(m_server->url("/games.csv").toString(), week); }
    // File → Update from Results, and the message it ends with.
    QString update();
    void pressF5();

    // This and the members below are replaced by init() for each test, except m_start, which
    // start() makes.
    std::unique_ptr<TemporarySettings> m_settings;
    std::unique_ptr<QTemporaryDir> m_cache;
    // The folder the program starts on, with the files of week 14.
    std::unique_ptr<QTemporaryDir> m_firstWeek;
    // Empty at first. Tests build their week here or put a results file in it, and
    // cancelGivesTheDownloadUp relies on its being empty.
    std::unique_ptr<QTemporaryDir> m_target;
    // Serving a path again replaces the earlier answer, which is how the tests let the results on
    // the web change.
    std::unique_ptr<LocalHttpServer> m_server;
    // The running program together with its recorded message boxes and folder questions. Null
    // until start().
    std::unique_ptr<StartUpRun> m_start;
};

void NewWeekTest::init()
{
    m_settings = std::make_unique<TemporarySettings>();
    m_firstWeek = std::make_unique<QTemporaryDir>();
    m_target = std::make_unique<QTemporaryDir>();
    m_server = std::make_unique<LocalHttpServer>();
    // Each test downloads into a cache of its own.
    m_cache = std::make_unique<QTemporaryDir>();
    // Qt takes its cache folder from this variable on Linux. It is set before start(), so the
    // program cannot find a copy that another test downloaded.
    qputenv("XDG_CACHE_HOME", m_cache->path().toUtf8());
    // Files built from the results through week 13 are those for week 14: a week's files hold what
    // was played before it. start() checks this.
    writeDemoSeasonWeek(m_firstWeek->path(), 2022, 13, WeekFileFormat::Sqlite);
}

void NewWeekTest::cleanup()
{
    // The program goes before the server, which it may still be downloading from when a test ends.
    m_start.reset();
    m_server.reset();
}

void NewWeekTest::start()
{
    // Anything the program should find at its start, such as a remembered source, has to be in
    // place by now.
    m_start = std::make_unique<StartUpRun>(m_firstWeek->path());
    m_start->run();
    // The start has completed, once, when run() returns, so callers can use the main window at
    // once.
    QCOMPARE(m_start->completed.count(), 1);
    QCOMPARE(int(m_start->startUp.mainWindow()->currentWeek().week), 14);
}

QDialog* NewWeekTest::openDialog()
{
    // Opening the dialog does not block: trigger() returns with it on screen, and the test goes on
    // to work it.
    control<QAction>(window(), "mnuNewWeek")->trigger();
    auto* dialog = window()->findChild<NewWeekDialog*>("frmNewWeek");
    // QVERIFY cannot be used in a function that returns a value, as it returns without one. qFatal
    // also spares the callers a check for null.
    if (!dialog || !dialog->isVisible())
        qFatal("New Week from Results did not open");
    return dialog;
}

void NewWeekTest::chooseSource(QDialog* dialog, const QString& source)
{
    // Types into the combo box's own line edit, as a user does who gives a source that is not in
    // the list.
    QLineEdit* edit = control<QComboBox>(dialog, "cmbSource")->lineEdit();
    // The dialog may open with the last source filled in; selecting it lets the typed text replace
    // it.
    edit->selectAll();
    QTest::keyClicks(edit, source);
    // Return ends the entry. The source is read in the background after that, so callers wait for
    // a control to be enabled or for the status text.
    QTest::keyClick(edit, Qt::Key_Return);
}

void NewWeekTest::chooseFolder(QDialog* dialog, const QString& folder)
{
    // Typed rather than set, so the dialog sees an edit by the user. It then keeps this folder
    // when the season changes, as eachSeasonOfTheSourceIsOffered checks.
    auto* edit = control<QLineEdit>(dialog, "txtFolder");
    edit->selectAll();
    QTest::keyClicks(edit, folder);
}

void NewWeekTest::pressOk(QDialog* dialog)
{
    // A click on a disabled button does nothing, so the source must have been read before this is
    // called.
    QTest::mouseClick(control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
}

void NewWeekTest::makeWeek(const QString& source, int week)
{
    QDialog* dialog = openDialog();
    chooseSource(dialog, source);
    auto* weeks = control<QComboBox>(dialog, "cmbWeek");
    // The list of weeks is enabled once the source has been read; before that it has no week to
    // choose.
    QTRY_VERIFY(weeks->isEnabled());
    // findText() gives -1 for a week that is not in the list, which would leave no week chosen.
    weeks->setCurrentIndex(weeks->findText(QString::number(week)));
    chooseFolder(dialog, m_target->path());
    pressOk(dialog);
    // The week is built after the click has returned. That the program has moved to the new folder
    // is the sign that it is done.
    QTRY_COMPARE(m_start->startUp.week()->folder(), m_target->path());
    QCOMPARE(int(m_start->startUp.mainWindow()->currentWeek().week), week);
}

QString NewWeekTest::update()
{
    // Boxes from earlier steps stay in the list, so the new one is known by the count going up.
    const qsizetype before = m_start->boxes.boxes.size();
    pressF5();
    // QTRY macros cannot be used in a function that returns a value. After 20 seconds a text comes
    // back that no test expects, and the caller's comparison fails and shows it.
    if (!QTest::qWaitFor([&] { return m_start->boxes.boxes.size() > before; }, 20000))
        return QStringLiteral("(no message)");
    // A copy, as the list may grow while the test goes on.
    const RecordingMessageBoxes::Box box = m_start->boxes.boxes.last();
    // A box of another title is returned in words that match no expected message, so a stray box
    // fails the test and is named in its output.
    return box.title == QStringLiteral("Update from Results") ? box.text
                                                              : "(a box titled " + box.title + ")";
}

void NewWeekTest::pressF5()
{
    // Offscreen, the main window is not made active again when a dialog closes.
    QApplication::setActiveWindow(window());
    // A shortcut works only in the active window, hence the activation first. F5 is the key of
    // Update from Results.
    QTest::keySequence(window(), QKeySequence(Qt::Key_F5));
}

void NewWeekTest::aWeekFromAFile()
{
    // The results file lies beside the week folder, not in it. The folder itself does not exist
    // yet.
    const QString results = m_target->filePath("games-2022.csv");
    writeFile(results, resultsThrough(14));
    const QString week15 = m_target->filePath("2022");
    start();
    QDialog* dialog = openDialog();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("New Week from Results"));
    auto* source = control<QComboBox>(dialog, "cmbSource");
    auto* ok = control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok);
    // Nothing used before: the public file is offered, and nothing is read yet.
    QCOMPARE(source->currentText(), QString());
    QCOMPARE(source->count(), 1);
    QCOMPARE(source->itemText(0),
             QStringLiteral("https://github.com/nflverse/nfldata/raw/master/data/games.csv"));
    // Without a source that has been read there is no season or week to build, so OK is off.
    QVERIFY(!ok->isEnabled());
    QVERIFY(!control<QComboBox>(dialog, "cmbSeason")->isEnabled());

    // The answer is queued before the click, because the question is asked while the click is
    // handled.
    m_start->folders.answers << results;
    QTest::mouseClick(control<QPushButton>(dialog, "cmdBrowseSource"), Qt::LeftButton);
    QCOMPARE(m_start->folders.questions.last().title, QStringLiteral("Results File"));
    QCOMPARE(m_start->folders.questions.last().filter,
             QStringLiteral("Results files (*.csv);;All files (*)"));
    auto* season = control<QComboBox>(dialog, "cmbSeason");
    auto* week = control<QComboBox>(dialog, "cmbWeek");
    QTRY_VERIFY(season->isEnabled());
    QCOMPARE(source->currentText(), results);
    QCOMPARE(season->count(), 1);
    QCOMPARE(season->currentText(), QStringLiteral("2022"));
    // Every week of the season, and the one after; the one after the last played is chosen.
    QCOMPARE(week->count(), 19);
    QCOMPARE(week->currentText(), QStringLiteral("15"));
    QVERIFY(control<QLineEdit>(dialog, "txtFolder")->text().endsWith("Quorvane/2022"));
    // The status names a local file without its path; a web source is named by its full address,
    // as aWeekFromTheWeb shows.
    QCOMPARE(control<QLabel>(dialog, "lblStatus")->text(),
             QStringLiteral("games-2022.csv holds the season 2022. The games of 2022 are played "
                            "through week 14."));
    QVERIFY(ok->isEnabled());

    chooseFolder(dialog, week15);
    pressOk(dialog);
    QTRY_COMPARE(m_start->startUp.week()->folder(), week15);
    QCOMPARE(int(m_start->startUp.mainWindow()->currentWeek().week), 15);
    // One entry for each of the league's 32 clubs: the new week came with its predictions, not
    // just its number.
    QCOMPARE(m_start->startUp.week()->football().allPredictionStats().size(), 32);
    // findChild() would find a hidden dialog too, so this waits until the dialog has been deleted.
    QTRY_VERIFY(!window()->findChild<NewWeekDialog*>());
    QVERIFY(m_start->boxes.boxes.isEmpty());
    // The week files are those that build makes.
    QTemporaryDir built;
    // Through week 14 is the same as week 15 in the dialog, which asks for the week to predict,
    // not the last one played.
    QCOMPARE(runQuorvaneData(
                 {"build", "--games", results, "--through-week", "14", "--out", built.path()})
                 .exitCode,
             0);
    QCOMPARE(exportedWeekFiles(week15), exportedWeekFiles(built.path()));
    // The folder remembers where its results come from.
    const RememberedResults remembered;
    QCOMPARE(remembered.sourceOf(week15), (RememberedResults::Source{results, 2022}));
    QCOMPARE(remembered.recentSources(), QStringList{results});
}

void NewWeekTest::aWeekFromTheWeb()
{
    // The complete season, with no score cleared.
    m_server->serve("/games.csv", Response{.body = resultsThrough(18)});
    start();
    QDialog* dialog = openDialog();
    const QString address = m_server->url("/games.csv").toString();
    chooseSource(dialog, address);
    auto* week = control<QComboBox>(dialog, "cmbWeek");
    QTRY_VERIFY(week->isEnabled());
    // After the last week of the season, the week after it.
    QCOMPARE(week->currentText(), QStringLiteral("19"));
    // The address is named, not the copy the cache keeps.
    QCOMPARE(control<QLabel>(dialog, "lblStatus")->text(),
             QStringLiteral("%1 holds the season 2022. The games of 2022 are played "
                            "through week 18.")
                 .arg(address));
    // A week well before the end of the results can be built too, here week 10 from results
    // through week 18.
    week->setCurrentIndex(week->findText("10"));
    // The folder chosen with Browse…, which starts from the default one.
    auto* folder = control<QLineEdit>(dialog, "txtFolder");
    const QString defaultFolder = NewWeekDialog::defaultFolder(2022);
    QCOMPARE(folder->text(), QDir::toNativeSeparators(defaultFolder));
    m_start->folders.answers << m_target->path();
    QTest::mouseClick(control<QPushButton>(dialog, "cmdBrowseFolder"), Qt::LeftButton);
    QCOMPARE(m_start->folders.questions.last().title, QStringLiteral("Week Folder"));
    // The folder question gets the path as defaultFolder() gives it; only the text field shows
    // native separators.
    QCOMPARE(m_start->folders.questions.last().startFolder, defaultFolder);
    QCOMPARE(folder->text(), QDir::toNativeSeparators(m_target->path()));
    pressOk(dialog);
    QTRY_COMPARE(m_start->startUp.week()->folder(), m_target->path());
    QCOMPARE(int(m_start->startUp.mainWindow()->currentWeek().week), 10);
    // Downloaded once, when chosen.
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(RememberedResults().sourceOf(m_target->path()),
             (RememberedResults::Source{address, 2022}));
}

void NewWeekTest::theSourcesUsedAreOffered()
{
    m_server->serve("/games.csv", Response{.body = resultsThrough(18)});
    const QString address = m_server->url("/games.csv").toString();
    // Both are remembered for the same folder. The later one comes first in the list, and the
    // earlier one stays in it as a recent source.
    RememberedResults().remember(m_target->path(), {demoGames, 2022});
    RememberedResults().remember(m_target->path(), {address, 2022});
    start();
    QDialog* dialog = openDialog();
    auto* source = control<QComboBox>(dialog, "cmbSource");
    // The two remembered sources, then the public file, which is offered last.
    QCOMPARE(source->count(), 3);
    QCOMPARE(source->itemText(0), address);
    QCOMPARE(source->itemText(1), demoGames);
    QCOMPARE(source->itemText(2),
             QStringLiteral("https://github.com/nflverse/nfldata/raw/master/data/games.csv"));
    // The one used last is read again at once.
    QCOMPARE(source->currentText(), address);
    QTRY_VERIFY(control<QComboBox>(dialog, "cmbWeek")->isEnabled());
    QCOMPARE(m_server->requests().size(), 1);

    // Choosing another from the list reads that one.
    QTest::keyClick(source, Qt::Key_Down);
    QCOMPARE(source->currentText(), demoGames);
    QTRY_COMPARE(control<QLabel>(dialog, "lblStatus")->text(),
                 QStringLiteral("games-2022.csv holds the season 2022. The games of 2022 are "
                                "played through week 18."));
    // Still one request: the second source is read from the disk.
    QCOMPARE(m_server->requests().size(), 1);
    dialog->reject();
}

void NewWeekTest::eachSeasonOfTheSourceIsOffered()
{
    const QString results = QStringLiteral(QUORVANE_SOURCE_DIR "/demo/games-2002-2015.csv");
    start();
    QDialog* dialog = openDialog();
    chooseSource(dialog, results);
    auto* season = control<QComboBox>(dialog, "cmbSeason");
    auto* week = control<QComboBox>(dialog, "cmbWeek");
    auto* folder = control<QLineEdit>(dialog, "txtFolder");
    QTRY_VERIFY(season->isEnabled());
    // Every season it holds, the latest first and chosen.
    QCOMPARE(season->count(), 14);
    QCOMPARE(season->itemText(0), QStringLiteral("2015"));
    QCOMPARE(season->itemText(13), QStringLiteral("2002"));
    QCOMPARE(season->currentText(), QStringLiteral("2015"));
    // A season of 17 weeks, all played: the week after its last is chosen.
    QCOMPARE(week->count(), 18);
    QCOMPARE(week->currentText(), QStringLiteral("18"));
    QCOMPARE(folder->text(), QDir::toNativeSeparators(NewWeekDialog::defaultFolder(2015)));
    QCOMPARE(control<QLabel>(dialog, "lblStatus")->text(),
             QStringLiteral("games-2002-2015.csv holds the seasons 2002 to 2015. The games of "
                            "2015 are played through week 17."));

    // Another season: its own default folder.
    season->setCurrentIndex(season->findText("2003"));
    QCOMPARE(folder->text(), QDir::toNativeSeparators(NewWeekDialog::defaultFolder(2003)));
    QVERIFY(folder->text().endsWith(QDir::toNativeSeparators("Quorvane/2003")));
    QCOMPARE(week->currentText(), QStringLiteral("18"));
    // A folder the user chose stays whatever the season.
    chooseFolder(dialog, m_target->path());
    season->setCurrentIndex(season->findText("2002"));
    QCOMPARE(folder->text(), m_target->path());
    // Week 9 of the oldest season: neither the season nor the week is the one the dialog chose by
    // itself.
    week->setCurrentIndex(week->findText("9"));
    pressOk(dialog);

    QTRY_COMPARE(m_start->startUp.week()->folder(), m_target->path());
    QCOMPARE(int(m_start->startUp.mainWindow()->currentWeek().week), 9);
    // Week 9 alone would not show which season was built, so the season is checked too.
    QCOMPARE(m_start->startUp.week()->football().season(), std::optional<int>(2002));
    QVERIFY(m_start->boxes.boxes.isEmpty());
    QCOMPARE(RememberedResults().sourceOf(m_target->path()),
             (RememberedResults::Source{results, 2002}));
}

void NewWeekTest::aSourceThatCannotBeReadIsTold_data()
{
    QTest::addColumn<QString>("path"); // on the server, or else a file
    QTest::addColumn<QString>("message");
    // The server was given nothing for this path. In each message %1 stands for the source as it
    // was typed.
    QTest::newRow("not found on the server")
        << "/missing.csv"
        << "%1 cannot be downloaded: the server answered 404 Not Found.";
    QTest::newRow("not a results file")
        << "/page.html"
        << "The file downloaded from %1 is refused: line 1: the header is not that of a results "
           "file (season,week,home,visitor,home_score,visitor_score; nflverse games.csv; "
           "spreadspoke_scores.csv).";
    QTest::newRow("no such file") << ""
                                  << "%1 could not be opened: No such file or directory";
    QTest::newRow("no web address") << "htp://example.org/games.csv"
                                    << "%1 is neither a file nor a web address (one that begins "
                                       "with http:// or https://).";
}

void NewWeekTest::aSourceThatCannotBeReadIsTold()
{
    QFETCH(QString, path);
    QFETCH(QString, message);
    m_server->serve("/page.html", Response{.body = "<html>Sign in</html>\n"});
    // An empty path stands for a file that does not exist, one beginning with "htp:" is typed as
    // it is, and the rest become addresses on the local server.
    const QString source = path.isEmpty()            ? m_target->filePath("none.csv")
                           : path.startsWith("htp:") ? path
                                                     : m_server->url(path).toString();
    start();
    QDialog* dialog = openDialog();
    chooseSource(dialog, source);
    auto* status = control<QLabel>(dialog, "lblStatus");
    // The reading ends in the background. While it runs the label may show another text, so the
    // final one is waited for.
    QTRY_COMPARE(status->text(), message.arg(source));
    QVERIFY(!control<QComboBox>(dialog, "cmbSeason")->isEnabled());
    QVERIFY(
        !control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->isEnabled());
    dialog->reject();
    // A source that cannot be read is told in the dialog's status line alone, with no message box.
    QVERIFY(m_start->boxes.boxes.isEmpty());
}

void NewWeekTest::aWeekThatCannotBeBuiltLeavesTheFolder()
{
    // A club the league does not have, in a game that counts.
    QByteArray results = resultsThrough(14);
    // The name is replaced wherever a comma follows it, at home or away. The header is still
    // right, so the dialog accepts the file and the unknown club comes to light only when the week
    // is built.
    results.replace("Buffalo Bills,", "Boston Bills,");
    const QString path = m_target->filePath("games.csv");
    writeFile(path, results);
    start();
    QDialog* dialog = openDialog();
    chooseSource(dialog, path);
    QTRY_VERIFY(control<QComboBox>(dialog, "cmbWeek")->isEnabled());
    // The folder the program has open, which already holds good week files: the failed build must
    // not change them.
    chooseFolder(dialog, m_firstWeek->path());
    const QByteArray before = contentOf(m_firstWeek->filePath("football.drb"));
    // The progress bar stops before the message is shown.
    auto* progress = control<QProgressBar>(dialog, "prgWork");
    // True at first, so the test also fails if no box is ever shown and the function below never
    // runs.
    bool busy = true;
    // Called at the moment a box is shown. A maximum of 0 is Qt's moving bar without an end, and a
    // value above 0 a bar partly filled; either would mean that work still seems to go on.
    m_start->boxes.shown = [&] { busy = progress->maximum() == 0 || progress->value() > 0; };
    pressOk(dialog);

    QTRY_COMPARE(m_start->boxes.boxes.size(), 1);
    QVERIFY(!busy);
    QCOMPARE(m_start->boxes.boxes[0].title, QStringLiteral("New Week from Results"));
    // The message leads to the line in the file, so that the user can find the wrong name.
    QVERIFY2(m_start->boxes.boxes[0].text.startsWith("games.csv, line "),
             qPrintable(m_start->boxes.boxes[0].text));
    QVERIFY(m_start->boxes.boxes[0].text.contains("\"Boston Bills\""));
    // The dialog stays, as it was, and so does the week.
    QVERIFY(dialog->isVisible());
    QVERIFY(
        control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->isEnabled());
    QCOMPARE(contentOf(m_firstWeek->filePath("football.drb")), before);
    QCOMPARE(int(m_start->startUp.mainWindow()->currentWeek().week), 14);
    dialog->reject();
}

// A file of many seasons: the program builds only those whose clubs it knows.
void NewWeekTest::onlySeasonsWhoseClubsAreKnownAreOffered()
{
    QByteArray results = resultsThrough(18);
    // Taken before lines are added, so the loop copies only lines of the original file.
    const QList<QByteArray> lines = results.split('\n');
    for (const QByteArray& season : {QByteArray("1997"), QByteArray("1998")}) {
        // The first three games are copied with another year: mid(4) cuts off "2022", so
        // "2022,1,…" becomes "1997,1,…".
        for (const QByteArray& line : lines.mid(1, 3))
            results += '\n' + season + line.mid(4);
    }
    const QString path = m_target->filePath("every-season.csv");
    writeFile(path, results);
    start();
    QDialog* dialog = openDialog();
    chooseSource(dialog, path);
    auto* season = control<QComboBox>(dialog, "cmbSeason");
    QTRY_VERIFY(season->isEnabled());
    // Three seasons are in the file and one is offered. The status text says why the other two are
    // missing.
    QCOMPARE(season->count(), 1);
    QCOMPARE(season->itemText(0), QStringLiteral("2022"));
    QCOMPARE(control<QLabel>(dialog, "lblStatus")->text(),
             QStringLiteral("every-season.csv holds the seasons 1997 to 2022. The program knows "
                            "the league's clubs from the season 1999 on: the seasons before it "
                            "are not offered. The games of 2022 are played through week 18."));

    // Nothing but such seasons: none is offered, and OK stays disabled.
    QByteArray older = lines.first();
    for (const QByteArray& line : lines.mid(1, 3))
        older += "\n1998" + line.mid(4);
    writeFile(path, older);
    // The label still shows a text that begins with "every-season.csv", which would end the wait
    // for the second reading at once. The missing file puts another message in its place first.
    chooseSource(dialog, m_target->filePath("none.csv"));
    QTRY_VERIFY(!control<QLabel>(dialog, "lblStatus")->text().startsWith("Reading"));
    chooseSource(dialog, path);
    QTRY_VERIFY(control<QLabel>(dialog, "lblStatus")->text().startsWith("every-season.csv"));
    QCOMPARE(control<QLabel>(dialog, "lblStatus")->text(),
             QStringLiteral("every-season.csv holds the season 1998. The program knows the "
                            "league's clubs from the season 1999 on: none of these seasons can "
                            "be built."));
    // The list is emptied, so 2022 from the first reading cannot still be chosen.
    QCOMPARE(season->count(), 0);
    QVERIFY(!season->isEnabled());
    QVERIFY(
        !control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->isEnabled());
    dialog->reject();
    QVERIFY(m_start->boxes.boxes.isEmpty());
}

// Alt and a letter reach one control each; the two Browse buttons say what each is for.
void NewWeekTest::eachControlHasAKeyAndANameOfItsOwn()
{
    start();
    QDialog* dialog = openDialog();
    QStringList captions;
    // Labels carry the keys of the fields beside them and buttons their own, so both are gathered.
    // An empty result means that no two captions share a letter.
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        captions << label->text();
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        captions << button->text();
    QCOMPARE(sharedMnemonics(captions), QString());
    // Both buttons are captioned Browse, which tells a screen reader's user nothing; the
    // accessible names tell them apart.
    QCOMPARE(control<QPushButton>(dialog, "cmdBrowseSource")->accessibleName(),
             QStringLiteral("Browse for a results file"));
    QCOMPARE(control<QPushButton>(dialog, "cmdBrowseFolder")->accessibleName(),
             QStringLiteral("Browse for the week folder"));
    QCOMPARE(control<QPushButton>(dialog, "cmdBrowseFolder")->text(), QStringLiteral("Br&owse…"));
    dialog->reject();
}

void NewWeekTest::aWeekAheadOfTheResultsIsRefused()
{
    const QString path = m_target->filePath("games.csv");
    writeFile(path, resultsThrough(14));
    start();
    QDialog* dialog = openDialog();
    chooseSource(dialog, path);
    auto* week = control<QComboBox>(dialog, "cmbWeek");
    QTRY_VERIFY(week->isEnabled());
    // Week 17 can be chosen because the list holds the whole season, even where results are
    // lacking. The refusal comes with OK.
    week->setCurrentIndex(week->findText("17"));
    const QString folder = m_target->filePath("2022");
    chooseFolder(dialog, folder);
    pressOk(dialog);

    QTRY_COMPARE(m_start->boxes.boxes.size(), 1);
    // Results through week 14 allow week 15 at most, since week 17 would need the games of weeks
    // 15 and 16.
    QCOMPARE(m_start->boxes.boxes[0].text,
             QStringLiteral("games.csv holds results of 2022 through week 14 only: week 15 is "
                            "the latest whose files can be built from it."));
    QVERIFY(dialog->isVisible());
    // The refusal comes before anything is written: not even the folder is made.
    QVERIFY(!QFileInfo::exists(folder));
    QCOMPARE(int(m_start->startUp.mainWindow()->currentWeek().week), 14);
    dialog->reject();
}

void NewWeekTest::cancelGivesTheDownloadUp()
{
    QByteArray large = resultsThrough(18);
    // Filled up to 4 MB with unplayed games so that the download, sent in pieces, lasts long
    // enough to be seen and cancelled. The added lines are never built into a week.
    while (large.size() < qsizetype(4) * 1024 * 1024)
        large += "2022,1,Buffalo Bills,New York Jets,,\n";
    m_server->serve("/games.csv",
                    Response{.body = large, .delivery = Response::Delivery::InPieces});
    start();
    QDialog* dialog = openDialog();
    chooseSource(dialog, m_server->url("/games.csv").toString());
    auto* progress = control<QProgressBar>(dialog, "prgWork");
    QTRY_VERIFY(progress->value() > 0);
    // The bar counts in units of 1024 bytes. The filled file is just over 4 × 1024 × 1024 bytes,
    // so its maximum is 4096.
    QCOMPARE(progress->maximum(), int(large.size() / 1024));
    QCOMPARE(control<QLabel>(dialog, "lblStatus")->text(),
             QStringLiteral("Downloading %1…").arg(m_server->url("/games.csv").toString()));

    QTest::mouseClick(
        control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Cancel),
        Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(m_start->startUp.week()->folder(), m_firstWeek->path());
    // No week file was written, and the source given up is not remembered either.
    QVERIFY(QDir(m_target->path()).isEmpty());
    QVERIFY(RememberedResults().recentSources().isEmpty());
}

void NewWeekTest::updateStartsTheNextWeek()
{
    // The ETag is kept with the downloaded copy and sent back at the next download, which the last
    // line of this test checks.
    m_server->serve("/games.csv",
                    Response{.headers = {{"ETag", "\"13\""}}, .body = resultsThrough(13)});
    start();
    makeWeekFromTheServer(14);
    // Saved after the week was made, so it belongs to week 14, the sheet that the update must
    // archive.
    m_start->startUp.week()->savedGames().add(savedGame);

    m_server->serve("/games.csv",
                    Response{.headers = {{"ETag", "\"14\""}}, .body = resultsThrough(14)});
    // Only week 14 has been played since, so the number of new games is that of week 14 alone.
    QCOMPARE(update(), QStringLiteral("Week 15 of 2022: %1 more games.").arg(gamesOfWeek(14)));
    QCOMPARE(m_start->startUp.week()->folder(), m_target->path());
    QCOMPARE(int(m_start->startUp.mainWindow()->currentWeek().week), 15);
    // A new week: the saved games are archived as week 14's sheet, as at a start.
    QCOMPARE(m_start->startUp.week()->savedGames().count(), 0);
    const QList<ArchivedSheet> sheets = m_start->startUp.week()->savedGames().archivedSheets();
    QCOMPARE(sheets.size(), 1);
    QCOMPARE(sheets[0].week, 14);
    QCOMPARE(sheets[0].games.size(), 1);
    // Graded against week 14's results, which the week's files now hold.
    const GradedArchive graded =
        gradeArchive(sheets, m_start->startUp.week()->football().games(), 2022);
    QCOMPARE(graded.sheets.size(), 1);
    QVERIFY(graded.sheets[0].games[0].graded());
    QCOMPARE(graded.sheets[0].games[0].game->homeScore, std::optional<int>(20));
    QCOMPARE(graded.sheets[0].games[0].game->visitorScore, std::optional<int>(12));
    QCOMPARE(graded.sheets[0].games[0].winnerPicked, std::optional<bool>(true));
    QCOMPARE(m_server->requests().last().headers.value("if-none-match"), QByteArray("\"13\""));
}

void NewWeekTest::updateInTheSameWeekKeepsTheSavedGames()
{
    m_server->serve("/games.csv",
                    Response{.headers = {{"ETag", "\"14\""}}, .body = resultsThrough(14)});
    start();
    makeWeekFromTheServer(15);
    m_start->startUp.week()->savedGames().add(savedGame);
    // 304 means "not changed" and has no body, so the program must use its own copy. A request
    // without the right ETag gets 500, and the update would not end with the message expected
    // below.
    m_server->serve("/games.csv", [](const LocalHttpServer::Request& request) {
        return request.headers.value("if-none-match") == "\"14\"" ? Response{.status = 304}
                                                                  : Response{.status = 500};
    });

    QCOMPARE(update(), QStringLiteral("Week 15 of 2022: no new games."));
    QCOMPARE(int(m_start->startUp.mainWindow()->currentWeek().week), 15);
    // The week has not changed, so the saved games are still current and none is archived.
    QCOMPARE(m_start->startUp.week()->savedGames().count(), 1);
    QVERIFY(m_start->startUp.week()->savedGames().archivedSheets().isEmpty());
}

void NewWeekTest::updateReadsARememberedFileAgain()
{
    // Kept outside m_target, which becomes the week folder.
    const QString results = m_firstWeek->filePath("games-2022.csv");
    writeFile(results, resultsThrough(14));
    start();
    makeWeek(results, 15);

    // The file as it stands after two more weeks.
    writeFile(results, resultsThrough(16));
    // Two weeks are caught up in one step, from week 15 to week 17, and the games of both are
    // counted.
    QCOMPARE(
        update(),
        QStringLiteral("Week 17 of 2022: %1 more games.").arg(gamesOfWeek(15) + gamesOfWeek(16)));
    QCOMPARE(int(m_start->startUp.mainWindow()->currentWeek().week), 17);
    QCOMPARE(m_start->startUp.week()->folder(), m_target->path());
    // A source that is a file is read from the disk; the server is never asked.
    QVERIFY(m_server->requests().isEmpty());
}

void NewWeekTest::updateOfflineUsesTheLastGoodCopy()
{
    m_server->serve("/games.csv", Response{.body = resultsThrough(14)});
    start();
    makeWeekFromTheServer(15);
    const QString address = m_server->url("/games.csv").toString();
    // From now on a connection is refused. makeWeekFromTheServer() has left a good copy in the
    // cache, moments old, which gives the age in the message.
    m_server->stop();
    QCOMPARE(update(), QStringLiteral("Week 15 of 2022: no new games.\n\n%1 cannot be reached "
                                      "(Connection refused); the copy downloaded less than a "
                                      "minute ago is used.")
                           .arg(address));
}

void NewWeekTest::updateNeverGoesBack()
{
    m_server->serve("/games.csv", Response{.body = resultsThrough(14)});
    start();
    makeWeekFromTheServer(15);
    m_start->startUp.week()->savedGames().add(savedGame);
    const QByteArray before = contentOf(m_target->filePath("football.drb"));
    // The results as they were earlier, the last weeks' scores taken back.
    m_server->serve("/games.csv", Response{.body = resultsThrough(12)});

    // Results through week 12 would make week 13. The folder is already at week 15, so the update
    // stops there instead of going back and losing the later week.
    QCOMPARE(update(), QStringLiteral("The results of 2022 are played through week 12 only, "
                                      "before week 15 of this folder: the week is left as it "
                                      "was."));
    QCOMPARE(contentOf(m_target->filePath("football.drb")), before);
    QCOMPARE(int(m_start->startUp.mainWindow()->currentWeek().week), 15);
    QCOMPARE(m_start->startUp.week()->savedGames().count(), 1);
}

void NewWeekTest::updateNeedsARememberedSource()
{
    // The folder made by init() was written directly, not through the dialog, so no source was
    // ever remembered for it.
    start();
    QCOMPARE(update(), QStringLiteral("No results source is remembered for this week folder. "
                                      "File → New Week from Results… makes a week folder that "
                                      "remembers its source."));
    // Without a source there is nothing to wait for, so the progress window is not opened.
    QVERIFY(!window()->findChild<QProgressDialog*>());
}

void NewWeekTest::aFailedUpdateLeavesTheWeek()
{
    m_server->serve("/games.csv", Response{.body = resultsThrough(14)});
    start();
    makeWeekFromTheServer(15);
    m_start->startUp.week()->savedGames().add(savedGame);
    const QByteArray before = contentOf(m_target->filePath("football.drb"));
    // The results are a week ahead, so there is something new to build, but a club's name in them
    // is unknown. The update gets as far as reading the games and then fails.
    m_server->serve("/games.csv", Response{.body = resultsThrough(15).replace(",Buffalo Bills,",
                                                                              ",Boston Bills,")});

    // The progress window is gone before the message is shown.
    bool progressShown = true;
    m_start->boxes.shown = [&] {
        const auto* progress = window()->findChild<QProgressDialog*>("frmUpdating");
        // A progress window that is deleted and one that is only hidden both count as gone.
        progressShown = progress && progress->isVisible();
    };
    const QString message = update();
    QVERIFY(!progressShown);
    // The file read is named by its address, not by the copy the cache keeps.
    QVERIFY2(message.startsWith(m_server->url("/games.csv").toString() + ", line "),
             qPrintable(message));
    QVERIFY(message.contains("\"Boston Bills\""));
    QCOMPARE(contentOf(m_target->filePath("football.drb")), before);
    QCOMPARE(int(m_start->startUp.mainWindow()->currentWeek().week), 15);
    QCOMPARE(m_start->startUp.week()->savedGames().count(), 1);
}

void NewWeekTest::updateCanBeCancelled()
{
    m_server->serve("/games.csv", Response{.body = resultsThrough(14)});
    start();
    makeWeekFromTheServer(15);
    const QByteArray before = contentOf(m_target->filePath("football.drb"));
    // The answer does not complete, so the update is still downloading when Cancel is clicked.
    m_server->serve("/games.csv",
                    Response{.body = resultsThrough(15), .delivery = Response::Delivery::Stall});

    // update() would wait for a message, and a cancelled update shows none, so the key is pressed
    // directly.
    pressF5();
    QProgressDialog* progress = nullptr;
    // The window appears some time after the key, so each try looks it up again and keeps the
    // pointer for the lines below.
    QTRY_VERIFY((progress = window()->findChild<QProgressDialog*>("frmUpdating")) &&
                progress->isVisible());
    QCOMPARE(progress->windowTitle(), QStringLiteral("Update from Results"));
    QTRY_COMPARE(progress->labelText(),
                 QStringLiteral("Downloading %1…").arg(m_server->url("/games.csv").toString()));
    // The button is found by its type alone: it is the progress window's Cancel.
    QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    QTRY_VERIFY(!window()->findChild<QProgressDialog*>("frmUpdating"));
    // The user asked for the end, so no message tells of it, and the old week stays open with its
    // files unchanged.
    QVERIFY(m_start->boxes.boxes.isEmpty());
    QCOMPARE(contentOf(m_target->filePath("football.drb")), before);
    QCOMPARE(int(m_start->startUp.mainWindow()->currentWeek().week), 15);
}

// The class is declared in this .cpp file, so its moc output has to be included here, after the
// class.
QTEST_MAIN(NewWeekTest)
#include "tst_newweek.moc"
