#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class AboutBox;
}

namespace quorvane {

// frmAbout: the program's title, version and logo, and the disclaimer. "OK", Enter and Esc
// close it.
class AboutBox : public QDialog {
    Q_OBJECT

public:
    explicit AboutBox(QWidget* parent = nullptr);
    ~AboutBox() override;

private:
    void showLogo();

    std::unique_ptr<Ui::AboutBox> m_ui;
};

} // namespace quorvane
