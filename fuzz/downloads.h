#pragma once

#include <QString>

// What the download targets feed a download of a results file, each as a server or the cache
// folder may give it. Every request goes to a server on 127.0.0.1 that the target runs: the
// first straight to it, any that a redirect sends elsewhere through it as the proxy; nothing
// reaches another address. A broken promise of the download (a
// refused answer that changes the last good copy, a copy left half written, a header that
// reaches a request unchecked) ends the target.
namespace quorvane::fuzz {

// The file as a web server's whole answer, status line, headers and body as they come: once
// with no copy kept yet, then again with a last good copy in the cache.
void downloadAnswer(const QString& path);
// The file as the validators kept beside a last good copy, which asking for it again sends
// back.
void downloadWithValidators(const QString& path);

} // namespace quorvane::fuzz
