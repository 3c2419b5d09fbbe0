#pragma once

#include "season/alignment.h"

#include <QDialog>
#include <QHash>
#include <memory>

namespace Ui {
class StandingsWindow;
}
class QGroupBox;
class QRadioButton;

namespace quorvane {

class FootballFile;
class MessageBoxes;
class StandingsModel;

// Standings: the league table of one division. The conference and division chosen with the
// option buttons live in the tags of Frame1 and Frame2; every choice refreshes the grid at
// once, and a conference keeps the division chosen. The division options are those of the
// week's alignment: East, Central and West, or East, North, South and West. Each opening
// starts at AFC East. Beside each club stands its letter, where it has clinched a playoff place
// (x), its division (y), the first seed (z) or is out (e).
class StandingsWindow : public QDialog {
    Q_OBJECT

public:
    // letters: each club's letter by name (clinchLetter), none for a club without one.
    StandingsWindow(const FootballFile& football, MessageBoxes& boxes,
                    QHash<QString, QString> letters = {}, QWidget* parent = nullptr);
    ~StandingsWindow() override;

    // Shows the rows of table Standings whose Conference and Division are the given texts.
    void RefreshGrid(const QString& conference, const QString& division);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct OptionChoice {
        QRadioButton* button;
        QGroupBox* frame;
        QString tag;
    };

    QList<OptionChoice> optionChoices() const;
    void setUpGrid();
    void showDivisionOptions(Alignment alignment);
    void widenForTeams(const QStringList& teams);
    void choose(QGroupBox* frame, const QString& tag);
    void refreshFromTags();

    std::unique_ptr<Ui::StandingsWindow> m_ui;
    MessageBoxes& m_boxes;
    StandingsModel* m_model;
};

} // namespace quorvane
