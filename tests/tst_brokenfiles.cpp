#include "data/accessconverter.h"
#include "data/dataerror.h"
#include "data/footballfile.h"
#include "toolrun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvane;

namespace {
// A broken file by its name in tests/data/broken, or a folder made in its place.
const QString folder = QStringLiteral("(a folder)");

// Puts the broken file (or a folder) under the given name in dir; returns its path.
QString placeBrokenFile(const QTemporaryDir& dir, const QString& file, const QString& name)
{
    const QString path = dir.filePath(name);
    if (file == folder)
        return QDir(dir.path()).mkdir(name) ? path : QString();
    return QFile::copy(QStringLiteral(QUORVANE_TEST_DATA "/broken/") + file, path) ? path
                                                                                   : QString();
}
} // namespace

// Damaged inputs must come back as an error that names the file: never a crash, a hang or a
// half-written copy.
class TestBrokenFiles : public QObject {
    Q_OBJECT

private slots:
    void convertRefuses_data();
    void convertRefuses();
    void programRefuses_data();
    void programRefuses();
};

void TestBrokenFiles::convertRefuses_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message"); // %1 is the file's path

    const QString damaged = QStringLiteral("%1 is damaged or is not an Access file.");
    const QString notAccess = QStringLiteral("%1 is not an Access file.");
    QTest::newRow("cut off in a page") << "truncated-mid-page.mdb" << damaged;
    QTest::newRow("cut off after the catalog") << "truncated-after-catalog.mdb" << damaged;
    QTest::newRow("bit flipped in the header") << "flipped-version.mdb" << damaged;
    QTest::newRow("bit flipped in the catalog page") << "flipped-catalog-page-type.mdb" << damaged;
    QTest::newRow("bit flipped in a catalog column")
        << "flipped-catalog-column.mdb"
        << "Table Week in %1 could not be read: the file is damaged.";
    QTest::newRow("Jet header, random pages") << "jet-magic-then-random.mdb" << damaged;
    QTest::newRow("zero bytes") << "empty.mdb" << notAccess;
    QTest::newRow("random bytes") << "random.mdb" << notAccess;
    QTest::newRow("cut-off SQLite file") << "truncated.sqlite" << notAccess;
    QTest::newRow("garbled SQLite file") << "garbled.sqlite" << notAccess;
    QTest::newRow("folder") << folder << "%1 is a folder, not an Access file.";
}

void TestBrokenFiles::convertRefuses()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    QTemporaryDir inputs;
    QTemporaryDir outputs;
    const QString input = placeBrokenFile(inputs, file, QStringLiteral("week.mdb"));
    QVERIFY(!input.isEmpty());
    const QString output = outputs.filePath(QStringLiteral("week.sqlite"));

    const ToolRun tool = runQuorvaneData({QStringLiteral("convert"), input, output},
                                         {.timeLimit = std::chrono::seconds(20)});
    QVERIFY2(tool.finished, "the conversion hung");
    QCOMPARE(tool.exitStatus, QProcess::NormalExit);
    QCOMPARE(tool.exitCode, 1);
    // libmdb may warn first; the last line is the tool's own.
    const QStringList lines = tool.err().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.value(lines.size() - 1), QStringLiteral("quorvane-data: ") + message.arg(input));
    QCOMPARE(QDir(outputs.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void TestBrokenFiles::programRefuses_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");

    const QString damaged = QStringLiteral("football.drb is damaged or is not a week file.");
    QTest::newRow("cut off in a page") << "truncated-mid-page.mdb" << damaged;
    QTest::newRow("cut off after the catalog") << "truncated-after-catalog.mdb" << damaged;
    QTest::newRow("bit flipped in the header") << "flipped-version.mdb" << damaged;
    QTest::newRow("bit flipped in the catalog page") << "flipped-catalog-page-type.mdb" << damaged;
    QTest::newRow("bit flipped in a catalog column") << "flipped-catalog-column.mdb" << damaged;
    QTest::newRow("Jet header, random pages") << "jet-magic-then-random.mdb" << damaged;
    QTest::newRow("zero bytes") << "empty.mdb" << damaged;
    QTest::newRow("random bytes") << "random.mdb" << damaged;
    QTest::newRow("cut-off SQLite file") << "truncated.sqlite" << damaged;
    QTest::newRow("garbled SQLite file") << "garbled.sqlite" << damaged;
    QTest::newRow("folder") << folder << "football.drb is a folder, not a week file.";
}

void TestBrokenFiles::programRefuses()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    QTemporaryDir week;
    const QString path = placeBrokenFile(week, file, QStringLiteral("football.drb"));
    QVERIFY(!path.isEmpty());

    AccessConverter converter(AccessConverter::defaultToolPath(), std::chrono::seconds(10));
    try {
        const FootballFile football(path, converter);
        football.week();
        QFAIL("the broken file was read");
    } catch (const DataError& error) {
        QCOMPARE(error.message(), message);
    }
}

QTEST_GUILESS_MAIN(TestBrokenFiles)
#include "tst_brokenfiles.moc"
