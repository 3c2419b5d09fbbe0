/*
 * Lets the user pick a results file or web address, a season, a week and a folder, then builds
 * that week's files there. Two background jobs share one path through startWork: examine reads
 * which seasons the source holds, and build prepares the chosen week, which writeWeek then writes.
 * What examine reads fills the season box, the season fills the week box and the default folder,
 * and both feed the status line and the Ok button. m_work is set just while a job runs, and Ok
 * stays disabled for that time. Changing the source cancels the job and drops everything read from
 * the last one.
 */
#include "newweekdialog.h"

#include "ui_newweekdialog.h"

#include "data/dataerror.h"
#include "data/weekfilewriter.h"
#include "download/resultssource.h"
#include "download/resultswork.h"
#include "season/clubs.h"
#include "season/playedweeks.h"
#include "weekbuild.h"
#include "widgets/centerform.h"
#include "widgets/folderchooser.h"
#include "widgets/messageboxes.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

namespace quorvane {

namespace {
const QString title = QStringLiteral("New Week from Results");
// The characters the source's box shows at the least, on a small screen.
constexpr int narrowSourceLength = 16;
// The most warnings a message lists; the rest are counted.
constexpr qsizetype listedWarnings = 10;

// The first and last entries are taken as the earliest and latest seasons, so the list has to come
// in ascending order; unknownClubsText and fillSeasons rely on the same order.
QString seasonsText(const QString& fileName, const QList<SeasonInResults>& seasons)
{
    if (seasons.isEmpty())
        return QStringLiteral("%1 holds no games.").arg(fileName);
    if (seasons.size() == 1)
        return QStringLiteral("%1 holds the season %2.").arg(fileName).arg(seasons.first().season);
    return QStringLiteral("%1 holds the seasons %2 to %3.")
        .arg(fileName)
        .arg(seasons.first().season)
        .arg(seasons.last().season);
}

// The seasons whose clubs the program knows, which are the ones it can build.
QList<SeasonInResults> buildableSeasons(const QList<SeasonInResults>& seasons)
{
    QList<SeasonInResults> buildable;
    for (const SeasonInResults& season : seasons) {
        // Kept in the order read, since fillSeasons walks the result backwards to put the latest
        // season on top.
        if (ClubsTable::builtIn().covers(season.season))
            buildable << season;
    }
    return buildable;
}

// Why the seasons read are not all offered; empty when they are.
QString unknownClubsText(const QList<SeasonInResults>& seasons)
{
    // Looking at the two ends is enough because the clubs are known from one season onwards. Were
    // that season 2002, a file of 1999 to 2023 would fail this test and pass the next, so the user
    // is told that the early seasons are not offered; a file ending in 2001 would be told that
    // none can be built.
    if (seasons.isEmpty() || ClubsTable::builtIn().covers(seasons.first().season))
        return {};
    const int first = ClubsTable::builtIn().firstSeason();
    if (!ClubsTable::builtIn().covers(seasons.last().season))
        return QStringLiteral("The program knows the league's clubs from the season %1 on: "
                              "none of these seasons can be built.")
            .arg(first);
    return QStringLiteral("The program knows the league's clubs from the season %1 on: the "
                          "seasons before it are not offered.")
        .arg(first);
}

// A last played week of 0 stands for a season without a played game, so it gets its own sentence
// instead of "through week 0".
QString playedText(const SeasonInResults& season)
{
    if (season.lastPlayedWeek == 0)
        return QStringLiteral("No game of %1 has been played yet.").arg(season.season);
    return QStringLiteral("The games of %1 are played through week %2.")
        .arg(season.season)
        .arg(season.lastPlayedWeek);
}

// Why the files of a week the results do not reach yet are not built.
QString aheadText(const PreparedWeek& week, const QString& fileName)
{
    // No week with results counts as 0. The rule is the same in both texts: the latest week that
    // can be built is one past the last with results, so 0 allows week 1 and 6 allows week 7.
    const int played = lastWeekWithResults(week.read.season).value_or(0);
    if (played == 0) {
        return QStringLiteral("%1 holds no results of %2 yet: only the files of week 1 can be "
                              "built from it.")
            .arg(fileName)
            .arg(week.read.year);
    }
    return QStringLiteral("%1 holds results of %2 through week %3 only: week %4 is the latest "
                          "whose files can be built from it.")
        .arg(fileName)
        .arg(week.read.year)
        .arg(played)
        .arg(played + 1);
}

// Shown after the files are written, so the text says the week is built before it lists what was
// left out. With 13 warnings the first ten are listed and "(and 3 more)" follows; with ten or
// fewer the last line is absent.
QString warningsText(int week, int season, const QStringList& warnings)
{
    QString text = QStringLiteral("Week %1 of %2 is built. Some of the results were left out:\n")
                       .arg(week)
                       .arg(season);
    text += warnings.mid(0, listedWarnings).join(QLatin1Char('\n'));
    if (warnings.size() > listedWarnings)
        text += QStringLiteral("\n(and %1 more)").arg(warnings.size() - listedWarnings);
    return text;
}
} // namespace

NewWeekDialog::NewWeekDialog(const QStringList& recentSources, MessageBoxes& boxes,
                             FolderChooser& chooser, DownloadSettings settings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::NewWeekDialog>()), m_boxes(boxes), m_chooser(chooser),
      m_settings(std::move(settings))
{
    m_ui->setupUi(this);
    // The recent sources come first, so that index 0 is the one used last. The public address is
    // added only when it is not among them, to avoid offering it twice.
    QStringList offered = recentSources;
    if (!offered.contains(resultsSource::nflverseGames))
        offered << resultsSource::nflverseGames;
    m_ui->cmbSource->addItems(offered);
    m_ui->cmbSource->lineEdit()->setPlaceholderText(
        QStringLiteral("A results file, or the web address of one"));
    // Filling an empty box selects its first entry by itself, so without recent sources the choice
    // is taken back to -1 and the placeholder shows. This comes before the connections below, so
    // that setting up the box sets off no reading.
    m_ui->cmbSource->setCurrentIndex(recentSources.isEmpty() ? -1 : 0);
    enableChoices(true);
    enableOk();

    connect(m_ui->cmbSource, &QComboBox::activated, this,
            [this] { examine(m_ui->cmbSource->currentText()); });
    connect(m_ui->cmbSource->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (m_ui->cmbSource->currentText().trimmed() != m_examined)
            examine(m_ui->cmbSource->currentText());
    });
    connect(m_ui->cmbSource, &QComboBox::editTextChanged, this, [this](const QString& text) {
        // Another source: what is read of the last one no longer applies.
        if (text.trimmed() == m_examined)
            return;
        if (m_work)
            m_work->cancel();
        m_examined.clear();
        forgetResults();
    });
    connect(m_ui->cmdBrowseSource, &QPushButton::clicked, this, &NewWeekDialog::browseForSource);
    connect(m_ui->cmbSeason, &QComboBox::currentIndexChanged, this, &NewWeekDialog::showSeason);
    connect(m_ui->cmbWeek, &QComboBox::currentIndexChanged, this, &NewWeekDialog::enableOk);
    // textEdited tells of typing only, not of setText, so the default folder that showSeason puts
    // in does not count as the user's choice.
    connect(m_ui->txtFolder, &QLineEdit::textEdited, this, [this] {
        m_folderChosen = true;
        enableOk();
    });
    connect(m_ui->cmdBrowseFolder, &QPushButton::clicked, this, &NewWeekDialog::browseForFolder);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &NewWeekDialog::build);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &NewWeekDialog::reject);

    // As wide as a long web address needs, where the screen allows: a small screen may take
    // the source's box narrower.
    adjustSize();
    m_ui->cmbSource->setMinimumContentsLength(narrowSourceLength);
    // Left to itself an editable box asks for room for its longest entry at the least.
    m_ui->cmbSource->setMinimumWidth(m_ui->cmbSource->sizeHint().width());
    m_ui->layChoices->invalidate(); // it keeps the sizes it had before
    layout()->activate();
    fitToScreen(this);
    CenterForm(this);
    // The source used last is read again once the dialog is up.
    if (!recentSources.isEmpty())
        QMetaObject::invokeMethod(
            this, [this] { examine(m_ui->cmbSource->currentText()); }, Qt::QueuedConnection);
}

NewWeekDialog::~NewWeekDialog()
{
    // The source's box tells of the end of its editing as the focus leaves it, which may be
    // while the dialog goes, after the controls it would read are gone.
    disconnect(m_ui->cmbSource->lineEdit(), nullptr, this, nullptr);
}

// Returns 0 when no season is chosen.
int NewWeekDialog::season() const
{
    const SeasonInResults* chosen = chosenSeason();
    return chosen ? chosen->season : 0;
}

// An empty result means that no folder is given, which enableOk and build both test for. A
// relative path is completed from the program's current directory.
QString NewWeekDialog::folder() const
{
    const QString text = m_ui->txtFolder->text().trimmed();
    return text.isEmpty() ? QString()
                          : QFileInfo(QDir::fromNativeSeparators(text)).absoluteFilePath();
}

// For 2023 this gives Quorvane/2023 under the user's documents. It only names the folder and does
// not create it.
QString NewWeekDialog::defaultFolder(int season)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).filePath(QStringLiteral("Quorvane/%1").arg(season));
}

void NewWeekDialog::reject()
{
    // A cancelled job does not call its done function, so a week still being built is not written
    // after the user has closed the dialog.
    if (m_work)
        m_work->cancel();
    QDialog::reject();
}

void NewWeekDialog::examine(const QString& source)
{
    if (m_work)
        m_work->cancel();
    m_examined = source.trimmed();
    // A file is remembered by its whole path, to be found again from anywhere.
    if (!m_examined.isEmpty() && !resultsSource::looksLikeAddress(m_examined)) {
        m_examined = QFileInfo(QDir::fromNativeSeparators(m_examined)).absoluteFilePath();
        m_ui->cmbSource->setEditText(QDir::toNativeSeparators(m_examined));
    }
    forgetResults();
    if (m_examined.isEmpty())
        return;
    // The reading function and the done function both hold this list, so it lives as long as
    // either of them, whatever becomes of the dialog's own members meanwhile.
    auto seasons = std::make_shared<QList<SeasonInResults>>();
    auto work = std::make_unique<ResultsWork>(
        m_examined, [seasons](const QString& path) { *seasons = seasonsInResults(path); },
        m_settings);
    startWork(std::move(work), QStringLiteral("Reading %1…").arg(resultsSource::shown(m_examined)),
              [this, seasons](const ResultsWork& done) {
                  // forgetResults has already emptied the lists, so after a failure the season and
                  // week boxes stay disabled and only the message is left to show.
                  if (!done.succeeded()) {
                      showStatus(done.message());
                      return;
                  }
                  // Building reads from this path, not from the source as typed. It being empty is
                  // also how showReadStatus knows that nothing has been read.
                  m_resultsPath = done.path();
                  m_resultsNote = done.note();
                  // Both lists are kept: the status line tells of every season read, while the
                  // season box offers only those that can be built.
                  m_readSeasons = *seasons;
                  m_seasons = buildableSeasons(m_readSeasons);
                  fillSeasons();
              });
}

// The lists are emptied before the boxes are filled again, so fillSeasons clears the season box,
// the week box and the status line in one go.
void NewWeekDialog::forgetResults()
{
    m_resultsPath.clear();
    m_resultsNote.clear();
    m_readSeasons.clear();
    m_seasons.clear();
    fillSeasons();
}

void NewWeekDialog::fillSeasons()
{
    {
        // Clearing and filling would each signal a change of index and run showSeason on a
        // half-filled box. With the signals blocked it runs once, by the call below.
        const QSignalBlocker quiet(m_ui->cmbSeason);
        m_ui->cmbSeason->clear();
        // The latest first, and chosen.
        for (auto season = m_seasons.crbegin(); season != m_seasons.crend(); ++season)
            m_ui->cmbSeason->addItem(QString::number(season->season), season->season);
        m_ui->cmbSeason->setCurrentIndex(m_seasons.isEmpty() ? -1 : 0);
    }
    showSeason();
}

void NewWeekDialog::showSeason()
{
    m_ui->cmbWeek->clear();
    const SeasonInResults* season = chosenSeason();
    if (season) {
        // A week is built from the results of the weeks before it, so the list goes one week past
        // the season's last, but no further than one past lastThroughWeek.
        const int lastWeek = std::min(season->lastWeek + 1, lastThroughWeek + 1);
        for (int week = 1; week <= lastWeek; ++week)
            m_ui->cmbWeek->addItem(QString::number(week), week);
        // The weeks start at 1 and the indexes at 0, hence the 1 taken off: next week 5 is at
        // index 4. The cap keeps the index inside the list when the next week lies beyond the last
        // one offered.
        m_ui->cmbWeek->setCurrentIndex(std::min(season->nextWeek(), lastWeek) - 1);
        // A new season changes the folder only while the user has not typed or browsed for one.
        if (!m_folderChosen)
            m_ui->txtFolder->setText(QDir::toNativeSeparators(defaultFolder(season->season)));
    }
    m_ui->cmbSeason->setEnabled(season != nullptr);
    m_ui->cmbWeek->setEnabled(season != nullptr);
    showReadStatus();
    enableOk();
}

void NewWeekDialog::showReadStatus()
{
    if (m_resultsPath.isEmpty()) {
        showStatus({});
        return;
    }
    QString status = seasonsText(sourceName(), m_readSeasons);
    if (const QString unknown = unknownClubsText(m_readSeasons); !unknown.isEmpty())
        status += QLatin1Char(' ') + unknown;
    if (const SeasonInResults* season = chosenSeason())
        status += QLatin1Char(' ') + playedText(*season);
    if (!m_resultsNote.isEmpty())
        status += QLatin1Char('\n') + m_resultsNote;
    showStatus(status);
}

void NewWeekDialog::browseForSource()
{
    const QString current = m_ui->cmbSource->currentText().trimmed();
    const QString start = !current.isEmpty() && !resultsSource::isWebAddress(current)
                              ? QFileInfo(current).absolutePath()
                              : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString chosen =
        m_chooser.chooseFile(QStringLiteral("Results File"), start,
                             QStringLiteral("Results files (*.csv);;All files (*)"));
    if (chosen.isEmpty())
        return;
    m_ui->cmbSource->setEditText(QDir::toNativeSeparators(chosen));
    // Setting the text from code does not signal that editing has finished, so the reading has to
    // be started here.
    examine(chosen);
}

void NewWeekDialog::browseForFolder()
{
    const QString current = folder();
    const QString chosen = m_chooser.chooseFolder(
        QStringLiteral("Week Folder"),
        current.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                          : current);
    if (chosen.isEmpty())
        return;
    m_ui->txtFolder->setText(QDir::toNativeSeparators(chosen));
    m_folderChosen = true;
    enableOk();
}

void NewWeekDialog::build()
{
    const SeasonInResults* chosen = chosenSeason();
    // The same conditions as in enableOk, tested again because the lines below rely on them.
    if (m_work || !chosen || m_ui->cmbWeek->currentIndex() < 0 || folder().isEmpty())
        return;
    // Copied out because chosen points into m_seasons, and the job must not depend on that list
    // staying as it is.
    const int season = chosen->season;
    const int week = m_ui->cmbWeek->currentData().toInt();
    auto prepared = std::make_shared<PreparedWeek>();
    auto work = std::make_unique<ResultsWork>(
        m_resultsPath,
        [prepared, season, week](const QString& path) {
            *prepared = prepareWeek({.gamesPath = path, .season = season, .throughWeek = week - 1});
        },
        m_settings);
    // writeWeek reads the folder box only when the job ends, so the boxes are locked until then
    // and the files go where the user asked when pressing Ok.
    enableChoices(false);
    startWork(std::move(work), QStringLiteral("Building week %1 of %2…").arg(week).arg(season),
              [this, prepared](const ResultsWork& done) { writeWeek(done, *prepared); });
}

void NewWeekDialog::writeWeek(const ResultsWork& done, const PreparedWeek& prepared)
{
    // Unlocked first, and the status put back from "Building…", because any failure below leaves
    // the dialog open for another try.
    enableChoices(true);
    showReadStatus();
    // A failed job, a week ahead of the results and an error in writing all end in the same
    // message box. The first two throw before writeWeekFiles, so nothing is written for them.
    try {
        if (!done.succeeded())
            throw DataError(done.message());
        if (prepared.aheadOfResults())
            throw DataError(aheadText(prepared, sourceName()));
        writeWeekFiles(folder(), prepared.tables, weekFileFormatOf(folder()));
    } catch (const DataError& error) {
        m_boxes.inform(error.message(), title);
        return;
    }
    if (const QStringList warnings = prepared.warnings(); !warnings.isEmpty())
        m_boxes.inform(warningsText(prepared.week, prepared.read.year, warnings), title);
    accept();
}

// Takes ownership of the job and reports its progress; done runs at the end unless the job was
// cancelled. An earlier job still held in m_work is destroyed by the assignment, so callers cancel
// it or make sure there is none.
void NewWeekDialog::startWork(std::unique_ptr<ResultsWork> work, const QString& doing,
                              std::function<void(const ResultsWork&)> done)
{
    m_work = std::move(work);
    connect(m_work.get(), &ResultsWork::stepStarted, this, [this, doing](ResultsWork::Step step) {
        showStatus(step == ResultsWork::Step::Downloading
                       ? QStringLiteral("Downloading %1…").arg(m_work->source())
                       : doing);
        m_ui->prgWork->setRange(0, 0); // busy, until the bytes to come are known
    });
    connect(m_work.get(), &ResultsWork::progress, this, [this](qint64 received, qint64 total) {
        // In kilobytes, so that any size the downloads take fits.
        m_ui->prgWork->setRange(0, total > 0 ? int(total / 1024) : 0);
        m_ui->prgWork->setValue(int(received / 1024));
    });
    // One slot, so that the order of what the end sets off is this one: the bar stops before
    // whatever follows is told, so that it does not move behind a message.
    connect(m_work.get(), &ResultsWork::finished, this, [this, done = std::move(done)] {
        // A range of 0 to 0 would keep the bar moving; 0 to 1 with the value 0 leaves it still and
        // empty.
        m_ui->prgWork->setRange(0, 1);
        m_ui->prgWork->setValue(0);
        // Releasing empties m_work before done runs, so the dialog already counts as idle there.
        // deleteLater leaves the object alive until control is back in the event loop, so done can
        // still read from it.
        ResultsWork* ended = m_work.release();
        ended->deleteLater(); // it is still telling of its end
        if (!ended->cancelled())
            done(*ended);
        enableOk();
    });
    // Started after the connections, so that no signal of the job is missed.
    m_work->start();
    enableOk();
}

QString NewWeekDialog::sourceName() const
{
    return resultsSource::isWebAddress(m_examined) ? m_examined
                                                   : QFileInfo(m_resultsPath).fileName();
}

void NewWeekDialog::showStatus(const QString& text)
{
    m_ui->lblStatus->setText(text);
}

void NewWeekDialog::enableChoices(bool enabled)
{
    for (QWidget* choice : std::initializer_list<QWidget*>{m_ui->cmbSource, m_ui->cmdBrowseSource,
                                                           m_ui->txtFolder, m_ui->cmdBrowseFolder})
        choice->setEnabled(enabled);
    // The season and week boxes also need a season to choose from, so unlocking the dialog does
    // not enable them while they are empty.
    m_ui->cmbSeason->setEnabled(enabled && chosenSeason());
    m_ui->cmbWeek->setEnabled(enabled && chosenSeason());
}

void NewWeekDialog::enableOk()
{
    m_ui->buttonBox->button(QDialogButtonBox::Ok)
        ->setEnabled(!m_work && chosenSeason() && m_ui->cmbWeek->currentIndex() >= 0 &&
                     !folder().isEmpty());
}

// The pointer goes into m_seasons and is good only until that list changes, so callers use it at
// once and do not keep it. It is null when the box has no choice, as after forgetResults.
const SeasonInResults* NewWeekDialog::chosenSeason() const
{
    const int chosen = m_ui->cmbSeason->currentData().toInt();
    for (const SeasonInResults& season : m_seasons) {
        if (season.season == chosen)
            return &season;
    }
    return nullptr;
}

} // namespace quorvane
