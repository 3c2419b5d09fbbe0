// The child of the crash test: saves games through the saved-games store, each replacing the
// earlier games of its teams, until it is killed.
//
//     saved-games-saver OUTPUT.mdb SEED
//
// It prints "ready" once the store is open, then for each save a line "saving" with the game's
// fields before the save and "saved" after it returned, each line written in one piece.

#include "data/accessconverter.h"
#include "data/savedgamesstore.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QStringList>
#include <cstdio>
#include <unistd.h>

using namespace quorvane;

namespace {
const QStringList clubs{"Buffalo Bills",  "Miami Dolphins",  "New York Jets",  "Dallas Cowboys",
                        "Chicago Bears",  "Detroit Lions",   "Denver Broncos", "Green Bay Packers",
                        "Houston Texans", "Tennessee Titans"};

void printLine(const QStringList& fields)
{
    const QByteArray line = fields.join(QLatin1Char('\t')).toUtf8() + '\n';
    if (write(STDOUT_FILENO, line.constData(), size_t(line.size())) != line.size())
        std::_Exit(3);
}

SavedGame randomGame(QRandomGenerator& random)
{
    const qsizetype home = random.bounded(clubs.size());
    const qsizetype visiting = (home + 1 + random.bounded(clubs.size() - 1)) % clubs.size();
    const auto line = [&]() -> std::optional<double> {
        return random.bounded(3) == 0 ? std::nullopt
                                      : std::optional<double>(random.bounded(-14, 15));
    };
    return SavedGame{clubs[home],
                     clubs[visiting],
                     QString::number(random.bounded(50)),
                     QString::number(random.bounded(50)),
                     line(),
                     line()};
}

QString lineText(const std::optional<double>& line)
{
    return line ? QString::number(*line) : QString();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: saved-games-saver OUTPUT.mdb SEED\n", stderr);
        return 2;
    }
    AccessConverter converter;
    SavedGamesStore store(arguments[1], converter);
    QRandomGenerator random(arguments[2].toUInt());
    printLine({"ready"});
    for (;;) {
        const SavedGame game = randomGame(random);
        printLine({"saving", game.homeTeam, game.visitingTeam, game.pfHomeTeam, game.pfVisitingTeam,
                   lineText(game.homeLine), lineText(game.visitingLine)});
        store.replaceGamesOfTeams(game, SavedFor{2022, 14});
        printLine({"saved"});
    }
}
