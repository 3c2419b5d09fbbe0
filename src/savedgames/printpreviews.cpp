/*
 * Opens the print previews of the saved games and of the graded archive. Each function hands
 * previewReport a callback that loads the report definition and renders the page, together with
 * the window's name, its title and the message for a failed printing.
 */
#include "printpreviews.h"

#include "gradedfields.h"
#include "savedgamefields.h"
#include "data/datafiles.h"
#include "data/savedgamesstore.h"
#include "report/reportpreview.h"
#include "report/reporttemplate.h"

#include <QDateTime>

namespace quorvane {

void previewSavedGamesReport(QWidget* parent, const QString& reportPath,
                             const SavedGamesStore& store, int week, std::optional<int> season,
                             MessageBoxes& boxes)
{
    // The callback captures by reference, so previewReport must be done with it before it returns.
    previewReport(
        parent,
        [&] {
            return ReportTemplate::fromFileOrBuiltIn(reportPath, files::report)
                .renderToPrint(savedGamesReportValues(store.games(), season),
                               QDateTime::currentDateTime(), week);
        },
        {reportPreviewName, QStringLiteral("Print Saved Games"),
         QStringLiteral("The saved games could not be printed.")},
        boxes);
}

void previewGradedReport(QWidget* parent, const QString& reportPath, const GradedArchive& archive,
                         int week, MessageBoxes& boxes)
{
    previewReport(
        parent,
        [&] {
            // The definition is loaded inside the callback, so it is read anew for each preview
            // and its errors arise within previewReport.
            return ReportTemplate::fromFileOrBuiltIn(reportPath, files::gradedReport)
                .renderToPrint(gradedReportValues(archive), QDateTime::currentDateTime(), week);
        },
        {gradedReportPreviewName, QStringLiteral("Print Past Weeks"),
         QStringLiteral("The past weeks could not be printed.")},
        boxes);
}

} // namespace quorvane
