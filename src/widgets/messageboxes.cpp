/*
 * Puts up a new QMessageBox for each call and blocks in exec() until the user answers.
 */
#include "messageboxes.h"

#include <QApplication>
#include <QMessageBox>

namespace quorvane {

void DialogMessageBoxes::inform(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool DialogMessageBoxes::ask(const QString& text, const QString& title, Default answer)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(answer == Default::Yes ? QMessageBox::Yes : QMessageBox::No);
    // Escape or closing the box picks No, the only button with that role, so the result is false
    // whatever the default.
    return box.exec() == QMessageBox::Yes;
}

} // namespace quorvane
