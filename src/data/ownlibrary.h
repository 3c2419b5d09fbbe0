#pragma once

#include <QFunctionPointer>
#include <QString>

namespace quorvane {

// The program and quorvane-data keep what few runs need (a window drawn with Qt Charts, a PDF
// printed with Qt Gui) in libraries of their own, in the libraries' folder beside their own
// (installpaths.h), so that every start does without those parts of Qt. This finds function in
// the library named, loading it when it is not loaded yet; it stays loaded for the rest of the
// run. Throws a DataError, "what could not be opened: why", when either is missing. Works before
// there is an application object.
QFunctionPointer ownLibraryFunction(const QString& library, const char* function,
                                    const QString& what);

} // namespace quorvane
