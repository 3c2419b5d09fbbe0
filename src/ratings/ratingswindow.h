#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class RatingsWindow;
}

namespace quorvane {

class Ratings;

// The clubs' ratings for the week: what they rest on, and a grid of every club with its
// attack, defence and net rating, ranked best first and sortable by any column.
class RatingsWindow : public QDialog {
    Q_OBJECT

public:
    explicit RatingsWindow(const Ratings& ratings, QWidget* parent = nullptr);
    ~RatingsWindow() override;

private:
    void fillGrid(const Ratings& ratings);

    std::unique_ptr<Ui::RatingsWindow> m_ui;
};

} // namespace quorvane
