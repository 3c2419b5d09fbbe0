#pragma once

#include <QString>

class QWidget;

namespace quorvane {

class MessageBoxes;
class SavedGamesStore;

// The object name of the preview window, by which tests find it.
inline const QString reportPreviewName = QStringLiteral("savedGamesReportPreview");
inline const QString reportMessageTitle = QStringLiteral("Print");

// "&Print" and "Print Saved Games": the saved games through the report definition at
// reportPath (the built-in layout when there is none) in a modal print preview, from which the user
// prints or saves a PDF. A report that cannot be made is explained in a box instead, and nothing
// opens.
void previewSavedGamesReport(QWidget* parent, const QString& reportPath,
                             const SavedGamesStore& store, int week, MessageBoxes& boxes);

} // namespace quorvane
