#include "command.h"

#include <QCoreApplication>

namespace quorvane::cli {

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

bool parseArguments(QCommandLineParser& parser, const QStringList& arguments,
                    const QString& description, const QStringList& positionalNames, int& exitCode,
                    Positionals positionals)
{
    parser.setApplicationDescription(description);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    parser.addOption(help);
    for (const QString& name : positionalNames)
        parser.addPositionalArgument(name, QString());

    if (!parser.parse(arguments)) {
        exitCode = fail(parser.errorText());
        return false;
    }
    if (parser.isSet(help)) {
        // Qt names the program as it was started; name the command too.
        const QString started = QStringLiteral("Usage: ") + QCoreApplication::arguments().value(0);
        out() << parser.helpText().replace(started, QStringLiteral("Usage: quorvane-data ") +
                                                        arguments.value(0))
              << Qt::flush;
        exitCode = 0;
        return false;
    }
    const qsizetype given = parser.positionalArguments().size();
    const bool noneAllowed = positionals == Positionals::Optional && given == 0;
    if (given != positionalNames.size() && !noneAllowed) {
        exitCode = fail(QStringLiteral("%1 needs %2 (see --help).")
                            .arg(arguments.value(0), positionalNames.join(QLatin1Char(' '))));
        return false;
    }
    return true;
}

int fail(const QString& message)
{
    out() << Qt::flush;
    err() << "quorvane-data: " << message << Qt::endl;
    return 1;
}

} // namespace quorvane::cli
