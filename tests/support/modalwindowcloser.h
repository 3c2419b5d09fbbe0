#pragma once

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QWidget>

// Closes the first modal window that opens, once it shows its pages, and tells what it was.
class ModalWindowCloser : public QObject {
public:
    ModalWindowCloser()
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalWindowCloser::look);
        m_timer.start(20);
        m_waited.start();
    }

    QString objectName;
    QString windowTitle;
    int pageCount = -1;
    // The preview's zoom as it opened, and the toolbar's fitting button that is checked.
    QPrintPreviewWidget::ZoomMode zoomMode = QPrintPreviewWidget::CustomZoom;
    QString checkedFit;

private:
    void look()
    {
        QWidget* window = QApplication::activeModalWidget();
        if (!window)
            return;
        auto* preview = window->findChild<QPrintPreviewWidget*>();
        pageCount = preview ? preview->pageCount() : -1;
        if (pageCount <= 0 && m_waited.elapsed() < 5000)
            return;
        objectName = window->objectName();
        if (preview)
            zoomMode = preview->zoomMode();
        for (const QAction* action : window->findChildren<QAction*>()) {
            if (action->isCheckable() && action->isChecked() && action->text().startsWith("Fit"))
                checkedFit = action->text();
        }
        windowTitle = window->windowTitle();
        m_timer.stop();
        window->close();
    }

    QTimer m_timer;
    QElapsedTimer m_waited;
};
