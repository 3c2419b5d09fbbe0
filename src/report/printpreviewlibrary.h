#pragma once

class QWidget;

namespace quorvane {

class MessageBoxes;
class PrintPage;
struct ReportPreviewWindow;

// The print preview lives in a library of its own, quorvane-print, with Qt Print Support, which
// nothing else draws with; the program loads it the first time a report is previewed, so that
// its start does without it. The library shows its preview through this function: page laid
// out on the printer's pages in a modal preview over parent, from which the user prints or saves
// a PDF; a printer that cannot be painted on is told in a box.
inline constexpr char printPreviewFunction[] = "quorvanePrintPreview";
using PrintPreviewFunction = void (*)(const PrintPage& page, const ReportPreviewWindow& window,
                                      MessageBoxes& boxes, QWidget* parent);

} // namespace quorvane
