/*
 * Builds a week folder from a results source, or refreshes one, and hands it to m_openFolder. A
 * new week goes through a dialog, whose source and season are remembered by folder. An update
 * looks them up again, prepares the tables in a ResultsWork behind a progress dialog, and ends in
 * finishUpdate, which writes the files and tells what changed. A non-null m_update marks an update
 * under way, and m_progress belongs to that same run.
 */
#include "resultscommands.h"

#include "data/dataerror.h"
#include "data/weekfilewriter.h"
#include "data/weekfolder.h"
#include "savedgames/rememberedresults.h"
#include "newweek/newweekdialog.h"
#include "download/resultssource.h"
#include "download/resultswork.h"
#include "newweek/weekbuild.h"
#include "widgets/messageboxes.h"

#include <QProgressDialog>

namespace quorvane {

namespace {
// The games the week's statistics count: those of football.drb's Games with a score.
int gamesCounted(const WeekFolder& week)
{
    // When games() gives no list the count is 0 as well, and an update then reports all its
    // counted games as new.
    int counted = 0;
    try {
        for (const GameResult& game : week.football().games().value_or(QList<GameResult>()))
            counted += game.played() ? 1 : 0;
    } catch (const DataError&) {
        // A table that cannot be read counts nothing; the new one replaces it.
    }
    return counted;
}

// "Week 15 of 2025: 16 more games.", or that nothing changed.
QString changeText(int week, int season, int moreGames)
{
    // The difference is signed: 224 games now against 208 before give 16 and "16 more games.",
    // while 206 against 208 give -2 and "2 games fewer."
    const QString weekText = QStringLiteral("Week %1 of %2: ").arg(week).arg(season);
    if (moreGames == 0)
        return weekText + QStringLiteral("no new games.");
    if (moreGames < 0) {
        return weekText + (moreGames == -1 ? QStringLiteral("1 game fewer.")
                                           : QStringLiteral("%1 games fewer.").arg(-moreGames));
    }
    return weekText + (moreGames == 1 ? QStringLiteral("1 more game.")
                                      : QStringLiteral("%1 more games.").arg(moreGames));
}
} // namespace

const QString ResultsCommands::newWeekTitle = QStringLiteral("New Week from Results");
const QString ResultsCommands::updateTitle = QStringLiteral("Update from Results");

ResultsCommands::ResultsCommands(MessageBoxes& boxes, FolderChooser& chooser, OpenFolder openFolder,
                                 DownloadSettings settings)
    : m_boxes(boxes), m_chooser(chooser), m_openFolder(std::move(openFolder)),
      m_settings(std::move(settings))
{
}

ResultsCommands::~ResultsCommands()
{
    // The dialog is a child of the window passed to update(), which may have deleted it already;
    // the QPointer is null then, and the delete does nothing.
    delete m_progress;
}

void ResultsCommands::newWeek(QWidget* window)
{
    auto* dialog = new NewWeekDialog(RememberedResults().recentSources(), m_boxes, m_chooser,
                                     m_settings, window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        try {
            RememberedResults().remember(dialog->folder(), {dialog->source(), dialog->season()});
        } catch (const DataError& error) {
            // Without a remembered source only later updates are lost, so the folder is still
            // opened below.
            m_boxes.inform(error.message(), newWeekTitle);
        }
        m_openFolder(dialog->folder());
    });
    dialog->open();
}

void ResultsCommands::update(QWidget* window, const WeekFolder& week, int currentWeek)
{
    if (m_update)
        return; // one at a time
    const std::optional<RememberedResults::Source> remembered =
        RememberedResults().sourceOf(week.folder());
    if (!remembered) {
        m_boxes.inform(QStringLiteral("No results source is remembered for this week folder. "
                                      "File → New Week from Results… makes a week folder that "
                                      "remembers its source."),
                       updateTitle);
        return;
    }

    // Shared by two lambdas, since update() returns before the work is done: one fills it, the
    // other passes it to finishUpdate.
    auto prepared = std::make_shared<PreparedWeek>();
    m_update = std::make_unique<ResultsWork>(
        remembered->source,
        [prepared, season = remembered->season](const QString& path) {
            *prepared = prepareNextWeek(path, season);
        },
        m_settings);
    m_progress = new QProgressDialog(window);
    m_progress->setObjectName(QStringLiteral("frmUpdating"));
    m_progress->setWindowTitle(updateTitle);
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setMinimumDuration(0);
    // Reaching the maximum in one step must neither close nor reset the dialog, as another step
    // may follow; finishUpdate takes it down.
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    m_progress->setRange(0, 0);
    m_progress->setMinimumWidth(420);
    connect(m_progress, &QProgressDialog::canceled, m_update.get(), &ResultsWork::cancel);
    connect(m_update.get(), &ResultsWork::stepStarted, m_progress, [this](ResultsWork::Step step) {
        m_progress->setRange(0, 0);
        m_progress->setLabelText(
            step == ResultsWork::Step::Downloading
                ? QStringLiteral("Downloading %1…").arg(m_update->source())
                : QStringLiteral("Reading %1…").arg(resultsSource::shown(m_update->source())));
    });
    connect(m_update.get(), &ResultsWork::progress, m_progress,
            [this](qint64 received, qint64 total) {
                // In kilobytes, so that any size the downloads take fits.
                m_progress->setRange(0, total > 0 ? int(total / 1024) : 0);
                // A total of 3,145,728 bytes gives the range 0 to 3072, and 1,048,576 received
                // stand at 1024. A total of 0 or less keeps the busy bar.
                m_progress->setValue(int(received / 1024));
            });
    // Folder and game count are taken now, by value: the files are rewritten and the open week may
    // be replaced before the message needs them.
    connect(m_update.get(), &ResultsWork::finished, this,
            [this, prepared, folder = week.folder(), currentWeek, before = gamesCounted(week)] {
                finishUpdate(folder, currentWeek, before, *prepared);
            });
    m_update->start();
    m_progress->show();
}

void ResultsCommands::finishUpdate(const QString& folder, int currentWeek, int gamesBefore,
                                   const PreparedWeek& prepared)
{
    // Gone before whatever follows is told; it may be telling of its Cancel still.
    m_progress->hide();
    m_progress->deleteLater();
    // The work is still emitting finished, so it is deleted later, not here. Releasing it leaves
    // m_update null, which lets the next update start, while work stays usable below.
    ResultsWork* work = m_update.release();
    work->deleteLater();
    if (work->cancelled())
        return;
    if (!work->succeeded()) {
        m_boxes.inform(work->message(), updateTitle);
        return;
    }
    // With results played through week 14, prepared.week is 15: a folder on week 16 is left alone,
    // one on week 15 is written again.
    if (prepared.week < currentWeek) {
        m_boxes.inform(QStringLiteral("The results of %1 are played through week %2 only, "
                                      "before week %3 of this folder: the week is left as it "
                                      "was.")
                           .arg(prepared.read.year)
                           .arg(prepared.week - 1)
                           .arg(currentWeek),
                       updateTitle);
        return;
    }
    try {
        writeWeekFiles(folder, prepared.tables, weekFileFormatOf(folder));
    } catch (const DataError& error) {
        m_boxes.inform(error.message(), updateTitle);
        return;
    }
    // On false the user has already been shown why, so no change is announced.
    if (!m_openFolder(folder))
        return;
    QString message =
        changeText(prepared.week, prepared.read.year, prepared.gamesCounted - gamesBefore);
    if (!work->note().isEmpty())
        message += QStringLiteral("\n\n") + work->note();
    m_boxes.inform(message, updateTitle);
}

} // namespace quorvane
