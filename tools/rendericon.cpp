// Renders the program's SVG icon into the PNG sizes of the icon theme:
//   quorvane-render-icon ICON.svg SIZE OUT.png
// The build runs it for each size the desktop looks for, so the PNGs always show the SVG.

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char* argv[])
{
    const QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream err(stderr);
    bool sizeOk = false;
    const int size = arguments.value(2).toInt(&sizeOk);
    if (arguments.size() != 4 || !sizeOk || size < 1) {
        err << "Usage: quorvane-render-icon ICON.svg SIZE OUT.png\n";
        return 2;
    }
    QSvgRenderer renderer(arguments[1]);
    if (!renderer.isValid()) {
        err << "quorvane-render-icon: " << arguments[1] << " is not a picture it can read.\n";
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    if (!image.save(arguments[3], "PNG")) {
        err << "quorvane-render-icon: " << arguments[3] << " could not be written.\n";
        return 1;
    }
    return 0;
}
