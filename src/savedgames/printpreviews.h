#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace quorvane {

struct GradedArchive;
class MessageBoxes;
class SavedGamesStore;

// The object names of the preview windows, by which tests find them.
inline const QString reportPreviewName = QStringLiteral("savedGamesReportPreview");
inline const QString gradedReportPreviewName = QStringLiteral("gradedReportPreview");

// "&Print" and "Print Saved Games": the saved games of a week (and its season, where known)
// through the report definition at reportPath (the built-in layout when there is none) in a
// modal print preview, from which the user prints or saves a PDF. A report that cannot be made
// is explained in a box instead, and nothing opens.
void previewSavedGamesReport(QWidget* parent, const QString& reportPath,
                             const SavedGamesStore& store, int week, std::optional<int> season,
                             MessageBoxes& boxes);

// "&Print" in Past Weeks: the graded archive the same way, through the report definition at
// reportPath or, when there is none, the built-in one.
void previewGradedReport(QWidget* parent, const QString& reportPath, const GradedArchive& archive,
                         int week, MessageBoxes& boxes);

} // namespace quorvane
