// A window showing one label and nothing else: what the program's start-up is measured
// against. Text costs any program the font configuration and a font before its first pixel.

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("One label"));
    label.setWindowTitle(QStringLiteral("Label"));
    label.show();
    return app.exec();
}
