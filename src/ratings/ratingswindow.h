#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class RatingsWindow;
}

namespace quorvane {

class Ratings;

// The clubs' ratings for the week: what they rest on, and a grid of every club with its
// attack, defence and net rating, ranked best first and sortable by any column. It is
// resizable, and may stay open beside the main window.
class RatingsWindow : public QDialog {
    Q_OBJECT

public:
    explicit RatingsWindow(const Ratings& ratings, QWidget* parent = nullptr);
    ~RatingsWindow() override;

    // Shows the ratings of another week in place of these.
    void showRatings(const Ratings& ratings);
    // Says above the ratings why they are no longer those of the week the program shows.
    void showOlderWeek(const QString& note);

private:
    void fillGrid(const Ratings& ratings);

    std::unique_ptr<Ui::RatingsWindow> m_ui;
};

} // namespace quorvane
