#pragma once

#include "grading.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class PastWeeksWindow;
}

namespace quorvane {

class TextTableModel;

// Past Weeks: the archived sheets with their figures, the graded games of the sheet chosen,
// and the season's figures, with "&Print" and "&Close". Opens on the latest sheet.
class PastWeeksWindow : public QDialog {
    Q_OBJECT

public:
    // printReport prints the archive over this window.
    PastWeeksWindow(GradedArchive archive, std::function<void(QWidget*)> printReport,
                    QWidget* parent = nullptr);
    ~PastWeeksWindow() override;

private:
    void showSheet(int row);
    QString seasonText() const;

    std::unique_ptr<Ui::PastWeeksWindow> m_ui;
    GradedArchive m_archive;
    std::function<void(QWidget*)> m_printReport;
    TextTableModel* m_sheets;
    TextTableModel* m_games;
};

} // namespace quorvane
