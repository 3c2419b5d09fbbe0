#pragma once

#include "download/downloadsettings.h"
#include "season/resultsoverview.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class NewWeekDialog;
}

namespace quorvane {

class FolderChooser;
class MessageBoxes;
class ResultsWork;
struct PreparedWeek;

// New Week from Results: a results source (a file, or a web address), the season and the week
// to build, and the folder for the week files. A source is read as soon as it is chosen
// (downloaded first when it is a web address) to offer its seasons whose clubs the program
// knows (it can build no other), the latest chosen, and the
// weeks of the chosen season, the one after the last fully played chosen. OK builds the week
// files into the folder as quorvane-data build does, and the dialog closes accepted; a failure
// is told, and the folder is left as it was. Reading and building run in the background with
// the progress shown; Cancel gives up whatever runs and closes the dialog.
class NewWeekDialog : public QDialog {
    Q_OBJECT

public:
    // recentSources are offered first, the most recent chosen; the public nflverse file is
    // offered after them.
    NewWeekDialog(const QStringList& recentSources, MessageBoxes& boxes, FolderChooser& chooser,
                  DownloadSettings settings = {}, QWidget* parent = nullptr);
    ~NewWeekDialog() override;

    // What was built and where, once accepted.
    QString source() const { return m_examined; }
    int season() const;
    QString folder() const;

    // Where a season's week files go unless the user chooses: Quorvane/2025 in the documents
    // folder.
    static QString defaultFolder(int season);

    void reject() override;

private:
    void examine(const QString& source);
    // What was read of the source forgotten: no season offered.
    void forgetResults();
    void fillSeasons();
    void showSeason();
    void showReadStatus();
    void browseForSource();
    void browseForFolder();
    void build();
    // Writes the week prepared by the work done into the folder, or tells why not.
    void writeWeek(const ResultsWork& done, const PreparedWeek& prepared);
    // Starts work, showing doing while it reads. When it ends, in this order: the progress is
    // reset, the work is let go, done is given it unless it was cancelled, and OK is enabled
    // as the dialog then stands.
    void startWork(std::unique_ptr<ResultsWork> work, const QString& doing,
                   std::function<void(const ResultsWork&)> done);
    void showStatus(const QString& text);
    void enableChoices(bool enabled);
    void enableOk();
    const SeasonInResults* chosenSeason() const;
    // The source as the status names it: a file by its name, a web address whole.
    QString sourceName() const;

    std::unique_ptr<Ui::NewWeekDialog> m_ui;
    MessageBoxes& m_boxes;
    FolderChooser& m_chooser;
    DownloadSettings m_settings;
    std::unique_ptr<ResultsWork> m_work;
    QString m_examined;                   // the source whose seasons are offered, or being read
    QString m_resultsPath;                // the file read for it
    QString m_resultsNote;                // on the copy read in place of a download
    QList<SeasonInResults> m_readSeasons; // every season the source holds
    QList<SeasonInResults> m_seasons;     // those offered: the ones whose clubs are known
    bool m_folderChosen = false;          // by the user, so the season's default no longer applies
};

} // namespace quorvane
