#include "programlook.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QStyleFactory>

namespace quorvane {

namespace {
// A picture rendered at build time in each of the sizes given, as :/pictures/NAME-SIZE.png.
// Read as the PNG it is: a reader left to tell the format itself loads every image format
// plugin to ask it first (Qt Svg and libjpeg among them), which the splash has no use for.
QIcon renderedPicture(const QString& name, std::initializer_list<int> sizes)
{
    QIcon picture;
    for (const int size : sizes) {
        QImageReader reader(QStringLiteral(":/pictures/%1-%2.png").arg(name).arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        picture.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return picture;
}
} // namespace

QIcon programIcon()
{
    return renderedPicture(QStringLiteral("quorvane"), {16, 24, 32, 48, 64});
}

QPixmap programLogo(QSize box, qreal devicePixelRatio)
{
    return renderedPicture(QStringLiteral("logo"), {78, 156}).pixmap(box, devicePixelRatio);
}

void setUpProgramLook()
{
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.quorvane"));
    QApplication::setWindowIcon(programIcon());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(QFont(QStringLiteral("Arial"), 8));
}

} // namespace quorvane
