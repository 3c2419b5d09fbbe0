#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class StandingsWindow;
}
class QGroupBox;

namespace quorvane {

class FootballFile;
class MessageBoxes;
class StandingsModel;

// Standings: the league table of one division. The conference and division chosen with the
// option buttons live in the tags of Frame1 and Frame2; every choice refreshes the grid at
// once. Each opening starts at AFC East.
class StandingsWindow : public QDialog {
    Q_OBJECT

public:
    StandingsWindow(const FootballFile& football, MessageBoxes& boxes, QWidget* parent = nullptr);
    ~StandingsWindow() override;

    // Shows the rows of table Standings whose Conference and Division are the given texts.
    void RefreshGrid(const QString& conference, const QString& division);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setUpGrid();
    void choose(QGroupBox* frame, const QString& tag);
    void refreshFromTags();

    std::unique_ptr<Ui::StandingsWindow> m_ui;
    MessageBoxes& m_boxes;
    StandingsModel* m_model;
};

} // namespace quorvane
