#include "data/accessconverter.h"
#include "data/savedgamesstore.h"
#include "data/sqliteconnection.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QtTest>
#include <optional>
#include <unistd.h>

using namespace quorvane;

Q_DECLARE_METATYPE(quorvane::SavedGame)

namespace {
constexpr int kills = 240;
constexpr int longestRunMicroseconds = 30'000; // after the child's store is open

QString saverPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath("saved-games-saver");
}

std::optional<double> lineFromText(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<double>(text.toDouble());
}

std::optional<double> lineFromValue(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional<double>(value.toDouble());
}

// The replacement rule: no other game may name either team of the game saved.
QList<SavedGame> withSaved(QList<SavedGame> games, const SavedGame& game)
{
    const QSet<QString> teams{game.homeTeam, game.visitingTeam};
    games.removeIf([&](const SavedGame& earlier) {
        return teams.contains(earlier.homeTeam) || teams.contains(earlier.visitingTeam);
    });
    games << game;
    return games;
}

QString describe(const QList<SavedGame>& games)
{
    QStringList lines;
    for (const SavedGame& game : games)
        lines << game.homeTeam + " v " + game.visitingTeam;
    return lines.join("; ");
}

// What one child said before it was killed: the saves that returned, and the save it had begun
// when it died, if any (which may or may not have been committed).
struct ChildReport {
    bool ready = false;
    QList<SavedGame> returned;
    std::optional<SavedGame> begun;
};

ChildReport parseReport(const QByteArray& output)
{
    ChildReport report;
    // A line cut short by the kill is no line.
    const QList<QByteArray> lines = output.left(output.lastIndexOf('\n') + 1).split('\n');
    for (const QByteArray& line : lines) {
        const QStringList fields = QString::fromUtf8(line).split('\t');
        if (fields[0] == "ready") {
            report.ready = true;
        } else if (fields[0] == "saving" && fields.size() == 7) {
            report.begun = SavedGame{fields[1],
                                     fields[2],
                                     fields[3],
                                     fields[4],
                                     lineFromText(fields[5]),
                                     lineFromText(fields[6])};
        } else if (fields[0] == "saved" && report.begun) {
            report.returned << *report.begun;
            report.begun.reset();
        }
    }
    return report;
}

struct FileState {
    QString integrity;
    QList<SavedGame> games;
};

// Opened for writing, as the program opens it, so that SQLite first rolls back what a killed
// save left in its journal.
FileState readFile(const QString& path)
{
    const SqliteConnection connection(path, SqliteConnection::Mode::ReadWrite);
    FileState state;
    QSqlQuery check = connection.prepare("PRAGMA integrity_check");
    connection.exec(check, "OutPut");
    while (check.next())
        state.integrity += check.value(0).toString();
    QSqlQuery rows = connection.prepare("SELECT HomeTeam, VisitingTeam, PFHomeTeam, "
                                        "PFVisitingTeam, HomeLine, VisitingLine FROM OutPut "
                                        "ORDER BY rowid");
    connection.exec(rows, "OutPut");
    while (rows.next()) {
        state.games << SavedGame{rows.value(0).toString(),     rows.value(1).toString(),
                                 rows.value(2).toString(),     rows.value(3).toString(),
                                 lineFromValue(rows.value(4)), lineFromValue(rows.value(5))};
    }
    return state;
}
} // namespace

class SavedGamesCrashTest : public QObject {
    Q_OBJECT

private slots:
    void savesSurviveKillsAtRandomMoments();
};

// A child saves games in a loop and is killed with SIGKILL at a random moment, again and
// again on the same file. After each kill the file is sound, holds exactly the saves that
// returned (and perhaps the one under way, had it committed), and no club is in two games.
void SavedGamesCrashTest::savesSurviveKillsAtRandomMoments()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("output.mdb");
    {
        AccessConverter converter;
        SavedGamesStore store(path, converter); // made empty
    }
    // A killed child leaves its converter's temporary folder behind: keep those in the test's.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", folder.path());

    QRandomGenerator random(20260917);
    QList<SavedGame> games;
    int returnedSaves = 0;
    int committedUnreported = 0;
    int killedAmidSave = 0;
    for (int kill = 0; kill < kills; ++kill) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(saverPath(), {path, QString::number(random.generate())});
        QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
        QByteArray output;
        // The kill's moment is counted from the first save's return, so that it lands in the
        // child's loop of saves however slowly this machine syncs its disk.
        while (!output.contains("saved") && child.waitForReadyRead(10'000))
            output += child.readAllStandardOutput();
        QVERIFY2(output.contains("saved"), child.readAllStandardError().constData());
        usleep(useconds_t(random.bounded(longestRunMicroseconds)));
        child.kill(); // SIGKILL
        QVERIFY(child.waitForFinished(10'000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        output += child.readAllStandardOutput();
        QCOMPARE(child.readAllStandardError(), QByteArray());

        const ChildReport report = parseReport(output);
        QVERIFY(report.ready);
        returnedSaves += int(report.returned.size());
        if (report.begun)
            ++killedAmidSave;
        for (const SavedGame& game : report.returned)
            games = withSaved(games, game);

        const FileState file = readFile(path);
        QCOMPARE(file.integrity, QStringLiteral("ok"));
        if (report.begun && file.games == withSaved(games, *report.begun)) {
            games = file.games;
            ++committedUnreported;
        }
        QVERIFY2(file.games == games,
                 qPrintable(QStringLiteral("after kill %1: the file holds %2, expected %3")
                                .arg(kill + 1)
                                .arg(describe(file.games), describe(games))));
        QSet<QString> named;
        for (const SavedGame& game : file.games) {
            QVERIFY2(!named.contains(game.homeTeam), qPrintable(game.homeTeam));
            QVERIFY2(!named.contains(game.visitingTeam), qPrintable(game.visitingTeam));
            named << game.homeTeam << game.visitingTeam;
        }
    }
    qInfo("%d kills, %d of them amid a save, %d saves returned, %d committed saves killed before "
          "they returned",
          kills, killedAmidSave, returnedSaves, committedUnreported);
    // Most kills must land amid saves for the test to mean anything.
    QVERIFY2(killedAmidSave > kills / 2, qPrintable(QString::number(killedAmidSave)));
}

QTEST_GUILESS_MAIN(SavedGamesCrashTest)
#include "tst_savedgamescrash.moc"
