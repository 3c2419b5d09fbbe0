#pragma once

#include "download/downloadsettings.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QProgressDialog;
class QWidget;

namespace quorvane {

class FolderChooser;
class MessageBoxes;
class ResultsWork;
class WeekFolder;
struct PreparedWeek;

// File → "New Week from Results…" and File → "Update from Results": week files built from a
// results source, then opened as Open Week Folder opens a folder, through its week check. The
// folder remembers its source and season, so that Update builds it again for the week after
// the last one fully played: a later week archives the saved games as a new week does, the
// same week keeps them and refreshes the statistics. Update says what changed.
class ResultsCommands : public QObject {
    Q_OBJECT

public:
    // Opens a week folder as Open Week Folder does; false (with a message shown) when it
    // cannot be opened.
    using OpenFolder = std::function<bool(const QString& folder)>;

    ResultsCommands(MessageBoxes& boxes, FolderChooser& chooser, OpenFolder openFolder,
                    DownloadSettings settings = {});
    ~ResultsCommands() override;

    // Shows the New Week from Results dialog over window; the week it builds is opened.
    void newWeek(QWidget* window);
    // Builds the open week's folder again from its remembered source, with the progress shown
    // over window, and opens it; never for a week before currentWeek, the one it is on.
    void update(QWidget* window, const WeekFolder& week, int currentWeek);

    static const QString newWeekTitle;
    static const QString updateTitle;

private:
    void finishUpdate(const QString& folder, int currentWeek, int gamesBefore,
                      const PreparedWeek& prepared);

    MessageBoxes& m_boxes;
    FolderChooser& m_chooser;
    OpenFolder m_openFolder;
    DownloadSettings m_settings;
    std::unique_ptr<ResultsWork> m_update;
    QPointer<QProgressDialog> m_progress;
};

} // namespace quorvane
