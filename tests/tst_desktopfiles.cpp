#include "textfile.h"
#include "toolrun.h"
#include "version.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

// What the desktop reads about the program: the desktop entry, the AppStream metadata, the
// week file type and the icons, as they are installed.

namespace {
const QString appId = QStringLiteral("org.example.quorvane");
const QString weekType = QStringLiteral("application/x-quorvane-week");
const QString resources = QStringLiteral(QUORVANE_SOURCE_DIR "/resources/");
const QString desktopEntry = resources + appId + ".desktop";
const QString metainfo = resources + appId + ".metainfo.xml";
const QString mimeTypes = resources + appId + ".mime.xml";

// The value of key in the desktop entry, split at ";" when it is a list.
QStringList desktopValues(const QString& key)
{
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(key),
                                  QRegularExpression::MultilineOption);
    return line.match(readTextFile(desktopEntry))
        .captured(1)
        .split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// Every element named name in the metadata, with its attributes and its text.
struct Element {
    QXmlStreamAttributes attributes;
    QString text;
};

QList<Element> metainfoElements(const QString& name)
{
    QFile file(metainfo);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(metainfo));
    QXmlStreamReader xml(&file);
    QList<Element> elements;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == name) {
            const QXmlStreamAttributes attributes = xml.attributes();
            elements << Element{attributes,
                                xml.readElementText(QXmlStreamReader::IncludeChildElements)};
        }
    }
    if (xml.hasError())
        qFatal("%s: %s", qPrintable(metainfo), qPrintable(xml.errorString()));
    return elements;
}

} // namespace

class DesktopFilesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void desktopEntryIsValid();
    void metainfoIsValid();
    void metainfoNamesThisRelease();
    void screenshotsAreTheDocsPictures();
    void weekFilesHaveTheirType_data();
    void weekFilesHaveTheirType();
    void theDesktopEntryOpensWeekFiles();
    void iconsInEverySize_data();
    void iconsInEverySize();

private:
    QTemporaryDir m_dataFolder; // the file types, as installed
    QTemporaryDir m_weekFolder;
};

// The week file type is installed and registered into a data folder of the test's own, which
// QMimeDatabase reads before the system's.
void DesktopFilesTest::initTestCase()
{
    QVERIFY(QDir().mkpath(m_dataFolder.filePath("mime/packages")));
    QVERIFY(QFile::copy(mimeTypes, m_dataFolder.filePath("mime/packages/" + appId + ".xml")));
    const ToolRun update = runProgram("update-mime-database", {m_dataFolder.filePath("mime")});
    QVERIFY2(update.exitCode == 0, qPrintable(update.err()));
    const QString systemFolders =
        qEnvironmentVariable("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_dataFolder.path() + ':' + systemFolders));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataFolder.filePath("home")));

    QVERIFY(QDir(m_weekFolder.path()).mkpath("access"));
    QVERIFY(QDir(m_weekFolder.path()).mkpath("sqlite"));
    QCOMPARE(buildDemoWeek(m_weekFolder.filePath("access"), 8, "access").exitCode, 0);
    QCOMPARE(buildDemoWeek(m_weekFolder.filePath("sqlite"), 8, "sqlite").exitCode, 0);
}

void DesktopFilesTest::desktopEntryIsValid()
{
    const ToolRun validate = runProgram("desktop-file-validate", {desktopEntry});
    QCOMPARE(validate.out() + validate.err(), QString());
    QCOMPARE(validate.exitCode, 0);
}

// Not even a pedantic remark. --no-net: the screenshots' addresses are not looked up.
void DesktopFilesTest::metainfoIsValid()
{
    const ToolRun validate =
        runProgram("appstreamcli", {"validate", "--pedantic", "--no-net", "--no-color", metainfo});
    QCOMPARE(validate.out().trimmed(), QStringLiteral("✔ Validation was successful."));
    QCOMPARE(validate.err(), QString());
    QCOMPARE(validate.exitCode, 0);
}

void DesktopFilesTest::metainfoNamesThisRelease()
{
    const QList<Element> releases = metainfoElements("release");
    QVERIFY(!releases.isEmpty());
    QCOMPARE(releases[0].attributes.value("version").toString(), quorvane::version::text());
    QCOMPARE(releases[0].attributes.value("date").toString(),
             QStringLiteral(QUORVANE_RELEASE_DATE));
    QCOMPARE(metainfoElements("project_license").value(0).text, QStringLiteral("GPL-3.0-or-later"));
    QVERIFY(readTextFile(QUORVANE_SOURCE_DIR "/LICENSE")
                .contains("GNU GENERAL PUBLIC LICENSE\n"
                          "                       Version 3"));
}

// Each screenshot is one of the pictures in docs/, which the homepage publishes, with its size.
void DesktopFilesTest::screenshotsAreTheDocsPictures()
{
    const QList<Element> images = metainfoElements("image");
    QVERIFY(images.size() >= 2);
    for (const Element& image : images) {
        const QString url = image.text.trimmed();
        QVERIFY2(url.startsWith("https://example.org/quorvane/screenshots/"), qPrintable(url));
        const QString picture = QStringLiteral(QUORVANE_SOURCE_DIR "/docs/") + url.section('/', -1);
        const QSize size = QImageReader(picture).size();
        QVERIFY2(size.isValid(), qPrintable(picture));
        QCOMPARE(image.attributes.value("width").toInt(), size.width());
        QCOMPARE(image.attributes.value("height").toInt(), size.height());
    }
}

void DesktopFilesTest::weekFilesHaveTheirType_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("weekFile");

    QTest::newRow("Access football.drb") << "access/football.drb" << true;
    QTest::newRow("SQLite football.drb") << "sqlite/football.drb" << true;
    QTest::newRow("list.drb") << "access/list.drb" << false;
    QTest::newRow("in capitals, which the program does not look for")
        << "access/FOOTBALL.DRB" << false;
}

void DesktopFilesTest::weekFilesHaveTheirType()
{
    QFETCH(QString, file);
    QFETCH(bool, weekFile);
    const QString path = m_weekFolder.filePath(file);
    if (!QFile::exists(path))
        QVERIFY(QFile::copy(m_weekFolder.filePath("access/football.drb"), path));
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    QCOMPARE(type.name() == weekType, weekFile);
    if (weekFile)
        QCOMPARE(type.comment(), QStringLiteral("Quorvane week file"));
}

// The menu entry starts the program with the week file the desktop hands it. It claims no
// folders: a file manager would otherwise open every folder with the program.
void DesktopFilesTest::theDesktopEntryOpensWeekFiles()
{
    QCOMPARE(desktopValues("Exec"), QStringList{"quorvane %f"});
    QCOMPARE(desktopValues("MimeType"), QStringList{weekType});
    QCOMPARE(desktopValues("Icon"), QStringList{appId});
    const QList<Element> provided = metainfoElements("mediatype");
    QCOMPARE(provided.size(), 1);
    QCOMPARE(provided[0].text, weekType);
    QCOMPARE(metainfoElements("launchable").value(0).text, appId + ".desktop");
}

void DesktopFilesTest::iconsInEverySize_data()
{
    QTest::addColumn<int>("size");
    for (const int size : {16, 32, 48, 64, 128, 256})
        QTest::newRow(qPrintable(QString::number(size))) << size;
}

// Rendered from the SVG by the build: the disc fills the square, the corners stay clear.
void DesktopFilesTest::iconsInEverySize()
{
    QFETCH(int, size);
    const QString path = QStringLiteral(QUORVANE_BINARY_DIR "/resources/icons/%1x%1/%2.png")
                             .arg(QString::number(size), appId);
    const QImage icon(path);
    QVERIFY2(!icon.isNull(), qPrintable(path));
    QCOMPARE(icon.size(), QSize(size, size));
    QVERIFY(icon.hasAlphaChannel());
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(size / 2, size / 8)), 255);
    QCOMPARE(qAlpha(icon.pixel(size - 1, size - 1)), 0);
}

QTEST_GUILESS_MAIN(DesktopFilesTest)
#include "tst_desktopfiles.moc"
