#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class SeasonSoFarWindow;
}

namespace quorvane {

struct ModelBacktests;

// Season So Far: how the program's predictions of the season's weeks so far have done against
// the results and the line, as a few sentences, a chart of the margin's error by week and a
// table with a row a week and one for all of them; the sentences alone while no game has been
// checked. Resizable, and no larger than its screen; in a small window they scroll above Close.
class SeasonSoFarWindow : public QDialog {
    Q_OBJECT

public:
    explicit SeasonSoFarWindow(const ModelBacktests& backtests, QWidget* parent = nullptr);
    ~SeasonSoFarWindow() override;

private:
    void fillGrid(const ModelBacktests& backtests);

    std::unique_ptr<Ui::SeasonSoFarWindow> m_ui;
};

} // namespace quorvane
