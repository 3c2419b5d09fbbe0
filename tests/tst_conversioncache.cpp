/*
 * Checks that Access files are converted to SQLite copies by a helper program, and that the copies
 * are kept in a cache folder and used again. The tests tell a kept copy from a new conversion by
 * the helper's path: a read that works with a helper that cannot start must have come from the
 * cache. The usual course is to convert with the real tool, change the file, the copy or the
 * folder, and read again with one tool or the other. Before each test init supplies a new week and
 * a new cache folder, so no copies carry over.
 */
#include "data/accessconverter.h"
#include "data/conversioncache.h"
#include "data/dataerror.h"
#include "data/footballfile.h"
#include "data/sqliteconnection.h"
#include "data/weekfolder.h"
#include "errormessage.h"
#include "weekfiles.h"

#include <QtTest>

using namespace quorvane;

namespace {
// Each week written here holds these two teams, which is why the team lists read back must have
// two entries.
const QList<WeekFolderFixture::Team> teams{{1, "Home Club", 24.5, 17.0, 3.0, -1.0},
                                           {2, "Road Club", 20.0, 21.5, 1.0, 0.0}};
const QString missingTool = QStringLiteral("/nonexistent/quorvane-data");
const QString toolDidNotStart = QStringLiteral(
    "football.drb could not be read: the helper program /nonexistent/quorvane-data did not start.");

QString realTool()
{
    return AccessConverter::defaultConverterPath();
}

// The week as read from football.drb through a converter of the given tool and cache.
double weekThrough(const QString& football, const QString& tool, const QString& cache)
{
    // The converter lives for this one call, so a later call can profit from an earlier one
    // through the cache folder but not through this object.
    AccessConverter converter(tool, std::chrono::seconds(20), cache);
    return FootballFile(football, converter).week().toDouble();
}

// Lists finished copies. The ".incoming-" files of copies in the making have another ending and
// are hidden as well, and a folder that does not exist gives an empty list.
QStringList entries(const QString& cache)
{
    return QDir(cache).entryList({"*.sqlite"}, QDir::Files, QDir::Name);
}

// Replaces the whole content. The file closes as the function returns, so the bytes are there for
// the next reader.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Starts with the signature of an Access database, four bytes in, and goes on with filler. It is
// thus taken for an Access file, but no conversion of it can succeed.
const QByteArray damagedAccessFile =
    QByteArray(4, '\0') + "Standard Jet DB" + QByteArray(4000, '\x7f');
} // namespace

class ConversionCacheTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again before every data row.
    void init();

    void aSecondOpeningUsesTheKeptCopy();
    void aChangedFileIsConvertedAgain();
    void aDamagedEntryIsRebuilt_data();
    void aDamagedEntryIsRebuilt();
    void onlyTheLatestEntriesAreKept();
    void leftoversOfAnUnfinishedCopyGo();
    void withoutAUsableCacheFolderFilesStillOpen();
    void aFailedConversionLeavesNothingBehind();
    void filesAreConvertedTogether();
    void aHelperThatHangsIsStopped();
    void aWeekConvertedAheadOpensWithoutAChild();
    void aDamagedFileConvertedAheadIsToldWhenOpened();

private:
    // Points the user's cache folder, where the program's converters keep their copies, at the
    // test's own for as long as the returned guard lives.
    auto userCacheInTest()
    {
        const QByteArray earlier = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", m_cache->path().toLocal8Bit());
        // The caller has to keep the guard in a named variable: a discarded one would put the old
        // folder back at once. The earlier value is captured by copy because the local variable is
        // gone by then.
        return qScopeGuard([earlier] { qputenv("XDG_CACHE_HOME", earlier); });
    }

    QString football() const { return m_week->filePath("football.drb"); }
    // A path inside the temporary folder that is not created here. The converter has to make the
    // folder itself, and a test can put a plain file in its place.
    QString cache() const { return m_cache->filePath("conversions"); }

    std::unique_ptr<WeekFolderFixture> m_week;
    std::unique_ptr<QTemporaryDir> m_cache;
};

// Assigning new objects destroys those of the test before, and the old temporary cache folder is
// deleted with its object.
void ConversionCacheTest::init()
{
    m_week = std::make_unique<WeekFolderFixture>();
    m_week->write(9.0, teams, WeekFolderFixture::Format::Access);
    m_cache = std::make_unique<QTemporaryDir>();
}

void ConversionCacheTest::aSecondOpeningUsesTheKeptCopy()
{
    QCOMPARE(weekThrough(football(), realTool(), cache()), 9.0);
    QCOMPARE(entries(cache()).size(), 1);
    // A converter whose helper cannot even start reads the week all the same: no child runs.
    QCOMPARE(weekThrough(football(), missingTool, cache()), 9.0);
    QCOMPARE(entries(cache()).size(), 1);
}

void ConversionCacheTest::aChangedFileIsConvertedAgain()
{
    QCOMPARE(weekThrough(football(), realTool(), cache()), 9.0);
    // The path stays the same and only the content differs, so a cache that went by the file's
    // name would still answer 9.
    m_week->write(10.0, teams, WeekFolderFixture::Format::Access);

    // The failure to start shows that the helper was called for, and so that the copy of week 9
    // was passed over.
    QCOMPARE(errorMessageOf([&] { weekThrough(football(), missingTool, cache()); }),
             toolDidNotStart);
    QCOMPARE(weekThrough(football(), realTool(), cache()), 10.0);
    QCOMPARE(weekThrough(football(), missingTool, cache()), 10.0);
}

void ConversionCacheTest::aDamagedEntryIsRebuilt_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("cut off") << "truncated";
    QTest::newRow("garbage in a page") << "garbage";
    QTest::newRow("not SQLite at all") << "text";
    QTest::newRow("a table missing") << "table dropped";
}

void ConversionCacheTest::aDamagedEntryIsRebuilt()
{
    QFETCH(QString, damage);
    // A good conversion comes first, so that there is exactly one entry to damage.
    QCOMPARE(weekThrough(football(), realTool(), cache()), 9.0);
    QCOMPARE(entries(cache()).size(), 1);
    const QString entry = QDir(cache()).filePath(entries(cache()).first());

    // This leaves a well-formed database that merely lacks a table, so checking that the file is
    // sound SQLite is not enough to notice it.
    if (damage == "table dropped") {
        SqliteConnection copy(entry, SqliteConnection::Mode::ReadWrite);
        QSqlQuery drop = copy.prepare("DROP TABLE Week");
        copy.exec(drop, "Week");
    } else {
        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        // The three cases differ in how much still looks right. For a copy of 20000 bytes,
        // truncating keeps the first 10000; the garbage covers bytes 18000 to 18999 and leaves
        // both length and header as they were; the text replaces everything.
        if (damage == "truncated")
            bytes.truncate(bytes.size() / 2);
        else if (damage == "garbage")
            bytes.replace(bytes.size() - 2000, 1000, QByteArray(1000, '\x5a'));
        else
            bytes = "This is not a database.\n";
        writeBytes(entry, bytes);
    }

    // The damaged copy is not used: the helper must run again, and then reads the file afresh.
    QVERIFY_THROWS_EXCEPTION(DataError, weekThrough(football(), missingTool, cache()));
    QCOMPARE(weekThrough(football(), realTool(), cache()), 9.0);
    // Still one entry: the new copy takes the place of the damaged one and does not join it.
    QCOMPARE(entries(cache()).size(), 1);
    QCOMPARE(weekThrough(football(), missingTool, cache()), 9.0);
}

void ConversionCacheTest::onlyTheLatestEntriesAreKept()
{
    const int files = ConversionCache::keptEntries + 4;
    // Each week has other content and so needs an entry of its own. Four more are made than may be
    // kept, which means four must have been removed by the end.
    for (int week = 1; week <= files; ++week) {
        m_week->write(double(week), teams, WeekFolderFixture::Format::Access);
        QCOMPARE(weekThrough(football(), realTool(), cache()), double(week));
    }
    QCOMPARE(entries(cache()).size(), ConversionCache::keptEntries);
    // The latest is among them.
    QCOMPARE(weekThrough(football(), missingTool, cache()), double(files));
}

void ConversionCacheTest::leftoversOfAnUnfinishedCopyGo()
{
    QVERIFY(QDir().mkpath(cache()));
    const QString old = QDir(cache()).filePath(".incoming-1-1");
    const QString recent = QDir(cache()).filePath(".incoming-2-1");
    writeBytes(old, "half a copy");
    writeBytes(recent, "half a copy");
    // The time is set after the content is written, since writing would make the file new again.
    // setFileTime needs the file to be open.
    QFile oldFile(old);
    QVERIFY(oldFile.open(QIODevice::ReadOnly));
    QVERIFY(oldFile.setFileTime(QDateTime::currentDateTimeUtc().addDays(-2),
                                QFileDevice::FileModificationTime));
    oldFile.close();

    // This conversion is what clears the folder. Two days is old enough for a leftover to go,
    // while one just written has to stay.
    QCOMPARE(weekThrough(football(), realTool(), cache()), 9.0);
    QVERIFY(!QFileInfo::exists(old));
    QVERIFY(QFileInfo::exists(recent)); // perhaps another run's copy in the making
}

void ConversionCacheTest::withoutAUsableCacheFolderFilesStillOpen()
{
    // With a plain file in the way, the folder can be neither made nor used. The empty path below
    // is the other case, a converter given no cache folder. In both the week must still be read
    // through the helper.
    writeBytes(cache(), "a file where the cache folder should be");
    QCOMPARE(weekThrough(football(), realTool(), cache()), 9.0);
    QCOMPARE(weekThrough(football(), realTool(), QString()), 9.0);
}

void ConversionCacheTest::aFailedConversionLeavesNothingBehind()
{
    writeBytes(football(), damagedAccessFile);
    QCOMPARE(errorMessageOf([&] { weekThrough(football(), realTool(), cache()); }),
             QStringLiteral("football.drb is damaged or is not a week file."));
    // Hidden files are listed too, since an unfinished copy has a name starting with a dot and
    // would otherwise go unnoticed.
    QCOMPARE(QDir(cache()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void ConversionCacheTest::filesAreConvertedTogether()
{
    const QString list = m_week->filePath("list.drb");
    const QString broken = m_week->filePath("output.mdb");
    writeBytes(broken, damagedAccessFile);
    {
        AccessConverter converter(realTool(), std::chrono::seconds(20), cache());
        // The broken file neither stops the other two nor raises an error at this point, so two
        // copies result. Its error comes when that file is asked for by itself, worded with the
        // description passed to convert.
        converter.convertAll({football(), list, broken});
        QCOMPARE(entries(cache()).size(), 2);
        QCOMPARE(FootballFile(football(), converter).week().toDouble(), 9.0);
        QCOMPARE(TeamListFile(list, converter).teams().size(), 2);
        QCOMPARE(errorMessageOf([&] { converter.convert(broken, "a saved-games file"); }),
                 QStringLiteral("output.mdb is damaged or is not a saved-games file."));
    }
    // Both copies are kept for the next run.
    AccessConverter next(missingTool, std::chrono::seconds(20), cache());
    next.convertAll({football(), list});
    QCOMPARE(TeamListFile(list, next).teams().size(), 2);
}

void ConversionCacheTest::aHelperThatHangsIsStopped()
{
    QTemporaryDir tools;
    const QString hanging = tools.filePath("quorvane-data");
    // With exec the shell turns into the sleep, so stopping the helper's process stops the sleep
    // as well and leaves no child behind.
    writeBytes(hanging, "#!/bin/sh\nexec sleep 60\n");
    QVERIFY(QFile::setPermissions(hanging, QFile::ReadOwner | QFile::ExeOwner));

    // The limit of 200 milliseconds is far below the helper's 60 seconds, so it is the converter
    // that ends the wait. The user is told the same as for a damaged file, and no copy is kept.
    AccessConverter converter(hanging, std::chrono::milliseconds(200), cache());
    QCOMPARE(errorMessageOf([&] { FootballFile(football(), converter); }),
             QStringLiteral("football.drb is damaged or is not a week file."));
    QCOMPARE(entries(cache()), QStringList());
}

// What the start converts while its splash comes up is what opening the week then finds.
void ConversionCacheTest::aWeekConvertedAheadOpensWithoutAChild()
{
    // This has to come before convertAhead and defaultFolder, so that both go by the test's
    // folder, and the guard must last until the end of the test.
    const auto inTest = userCacheInTest();
    WeekFolder::convertAhead(m_week->path());
    const QString kept = ConversionCache::defaultFolder();
    // One copy each for football.drb and list.drb, both finished by the time convertAhead returns.
    QCOMPARE(entries(kept).size(), 2);

    const QString list = m_week->filePath("list.drb");
    // The helper cannot start, so both files can be read below only from the copies made ahead.
    AccessConverter opening(missingTool, std::chrono::seconds(20), kept);
    opening.convertAll({football(), list});
    QCOMPARE(FootballFile(football(), opening).week().toDouble(), 9.0);
    QCOMPARE(TeamListFile(list, opening).teams().size(), 2);
}

void ConversionCacheTest::aDamagedFileConvertedAheadIsToldWhenOpened()
{
    const auto inTest = userCacheInTest();
    writeBytes(football(), damagedAccessFile);
    // Converting ahead passes over the damaged file without an error and still keeps the copy of
    // the other. The message appears when the week is opened, where there is a caller to receive
    // it.
    WeekFolder::convertAhead(m_week->path());
    QCOMPARE(entries(ConversionCache::defaultFolder()).size(), 1); // list.drb's
    QCOMPARE(errorMessageOf([&] { WeekFolder week(m_week->path()); }),
             QStringLiteral("football.drb is damaged or is not a week file."));
}

QTEST_GUILESS_MAIN(ConversionCacheTest)
#include "tst_conversioncache.moc"
