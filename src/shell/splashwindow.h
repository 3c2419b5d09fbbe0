#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class SplashWindow;
}

namespace quorvane {

// frmSplash: the window the program starts with, showing the product name and version while
// the week files are opened and the week is checked. It takes the keyboard focus when shown;
// a key press or a click on it dismisses it early.
class SplashWindow : public QWidget {
    Q_OBJECT

public:
    explicit SplashWindow(QWidget* parent = nullptr);
    ~SplashWindow() override;

    bool hasBeenPainted() const { return m_painted; }

signals:
    // Once, when the window has first been drawn: from then on it is on the screen.
    void painted();
    void dismissed();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::SplashWindow> m_ui;
    bool m_painted = false;
};

} // namespace quorvane
