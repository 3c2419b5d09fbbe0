#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class SplashWindow;
}

namespace quorvane {

// frmSplash: the window the program starts with, showing the product name and version while
// the week is checked. A key press or a click on it dismisses it early.
class SplashWindow : public QWidget {
    Q_OBJECT

public:
    explicit SplashWindow(QWidget* parent = nullptr);
    ~SplashWindow() override;

signals:
    void dismissed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::SplashWindow> m_ui;
};

} // namespace quorvane
