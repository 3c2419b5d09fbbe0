#include "programlook.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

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
// A picture of Qt's own resources in each of its sizes, read as the PNG it is.
QIcon qtPicture(const QString& name, std::initializer_list<int> sizes)
{
    QIcon picture;
    for (const int size : sizes) {
        QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1%2.png")
                                .arg(name)
                                .arg(size),
                            "png");
        reader.setAutoDetectImageFormat(false);
        picture.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return picture;
}

// Fusion, but for the arrow of the button that a menu bar or tool bar shows when its items do
// not fit: Fusion reads Qt's picture of it by its file name, for which Qt loads every icon
// engine and image format plugin first (Qt Svg and libjpeg among them), at every start, when
// the main window makes its menu bar. The same pictures, read as the PNGs they are.
class ProgramStyle final : public QProxyStyle {
public:
    ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                       const QWidget* widget) const override
    {
        if (standardIcon == SP_ToolBarHorizontalExtensionButton) {
            const Qt::LayoutDirection direction =
                option ? option->direction : QGuiApplication::layoutDirection();
            return direction == Qt::RightToLeft
                       ? qtPicture(QStringLiteral("toolbar-ext-h-rtl-"), {8, 16, 32})
                       : qtPicture(QStringLiteral("toolbar-ext-h-"), {8, 16, 32});
        }
        if (standardIcon == SP_ToolBarVerticalExtensionButton)
            return qtPicture(QStringLiteral("toolbar-ext-v-"), {5, 10, 20});
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
};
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
    QApplication::setStyle(new ProgramStyle);
    QApplication::setFont(QFont(QStringLiteral("Arial"), 8));
}

} // namespace quorvane
