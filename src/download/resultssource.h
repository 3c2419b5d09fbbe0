#pragma once

#include "webdownload.h"

#include <QObject>
#include <QString>

namespace quorvane {

// Where a season's results come from, as the user names it: the path of a results file, or
// an http:// or https:// address to download one from.
namespace resultsSource {
// The public nflverse games file, offered to those who have no source yet.
inline const QString nflverseGames =
    QStringLiteral("https://github.com/nflverse/nfldata/raw/master/data/games.csv");

// True for an http:// or https:// address.
bool isWebAddress(const QString& source);
// True for what is written as an address of any kind ("htp://…", "ftp://…" too) and is no
// file: only a web address can be read.
bool looksLikeAddress(const QString& source);
// The source as messages name it: a file's path in the system's form, or the address.
QString shown(const QString& source);
} // namespace resultsSource

// A results source opened for reading: the file itself, or for a web address the copy
// downloaded (or, when the server cannot be reached, the last good one, with a note saying
// so). Every results file the program reads, from the command line or the windows, is opened
// here. A downloaded file must be a results file (its header is checked) before it is kept.
// A source that is like an address of another kind ("htp://…") and no file is refused.
class ResultsFetch : public QObject {
    Q_OBJECT

public:
    explicit ResultsFetch(QString source, DownloadSettings settings = {},
                          QObject* parent = nullptr);
    ~ResultsFetch() override;

    // Begins; finished() follows, for a file at once (from the event loop).
    void start();
    // Gives a download up; finished() follows with nothing to read and no message.
    void cancel();

    const QString& source() const { return m_source; }
    bool isDownload() const { return m_isDownload; }
    // After finished(): the file to read, empty when there is none; the message when there is
    // nothing to read (empty when cancelled), or else a note on the copy used (or empty).
    QString path() const { return m_path; }
    QString message() const { return m_message; }
    bool cancelled() const { return m_cancelled; }
    // A reader's message about the file read, naming the address where that is a copy
    // downloaded.
    QString namingTheSource(const QString& message) const;

signals:
    // Bytes downloaded so far, of total (-1 when not known).
    void progress(qint64 received, qint64 total);
    void finished();

private:
    // Makes the download of the source; why it cannot be made, or empty.
    QString download();

    QString m_source;
    DownloadSettings m_settings;
    bool m_isDownload;
    std::unique_ptr<WebDownload> m_download;
    QString m_path;
    QString m_message;
    bool m_cancelled = false;
};

// What fetchResults gives: the file to read and a note on a copy used in place of a fresh
// download (empty otherwise).
struct FetchedResults {
    QString path;
    QString note;
};

// Opens a results source and waits for it; a DataError says why there is nothing to read.
FetchedResults fetchResults(const QString& source, const DownloadSettings& settings = {});

} // namespace quorvane
