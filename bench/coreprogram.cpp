// A Qt Core program that prints its version and ends: what the start of quorvane-data's
// commands is measured against.

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    const QCoreApplication app(argc, argv);
    QTextStream(stdout) << "bench-core-program 1.0" << Qt::endl;
    return 0;
}
