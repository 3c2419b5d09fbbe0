#include "splashwindow.h"

#include "ui_splashwindow.h"

#include "widgets/centerform.h"
#include "widgets/programlook.h"
#include "widgets/twips.h"
#include "version.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace quorvane {

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      m_ui(std::make_unique<Ui::SplashWindow>())
{
    m_ui->setupUi(this);
    setFixedSize(twips(7380), twips(4245));
    // The program's icon comes from the application, one picture for every window.

    // The product name in Arial 32.25 pt, dark blue; the version in the highlight colour.
    QFont nameFont = m_ui->lblProductName->font();
    nameFont.setPointSizeF(32.25);
    m_ui->lblProductName->setFont(nameFont);
    QPalette namePalette = m_ui->lblProductName->palette();
    namePalette.setColor(QPalette::WindowText, QColor(0, 0, 192));
    m_ui->lblProductName->setPalette(namePalette);

    QPalette versionPalette = m_ui->lblVersion->palette();
    versionPalette.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
    m_ui->lblVersion->setPalette(versionPalette);

    // The panel takes the grey of a scroll bar; the frame around it that of the window.
    QPalette panelPalette = m_ui->Frame1->palette();
    panelPalette.setColor(QPalette::Window, palette().color(QPalette::Button).darker(108));
    m_ui->Frame1->setPalette(panelPalette);

    m_ui->imgLogo->setPixmap(programLogo(m_ui->imgLogo->size(), devicePixelRatioF()));
    m_ui->Frame1->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);

    CenterForm(this);
    m_ui->lblVersion->setText(versionText());
    // Auto-sized and right-aligned: the label grows to the left of its right edge.
    const int right = m_ui->lblVersion->geometry().right();
    m_ui->lblVersion->adjustSize();
    m_ui->lblVersion->move(right - m_ui->lblVersion->width() + 1, m_ui->lblVersion->y());
    const QRect name = m_ui->lblProductName->geometry();
    m_ui->lblProductName->adjustSize();
    m_ui->lblProductName->move(name.center().x() - m_ui->lblProductName->width() / 2, name.y());
}

SplashWindow::~SplashWindow() = default;

void SplashWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Keys come to the window before its controls, even under a window manager that would
    // not give a splash screen the focus of its own accord.
    activateWindow();
    setFocus();
}

void SplashWindow::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!m_painted) {
        m_painted = true;
        emit painted();
    }
}

void SplashWindow::keyPressEvent(QKeyEvent* event)
{
    if (!event->text().isEmpty())
        emit dismissed();
    QWidget::keyPressEvent(event);
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->Frame1 && event->type() == QEvent::MouseButtonPress)
        emit dismissed();
    return QWidget::eventFilter(watched, event);
}

} // namespace quorvane
