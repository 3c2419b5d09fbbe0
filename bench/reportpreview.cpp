// Opens the print preview of the saved games in output.mdb of the folder named, through its
// output.rpt, as Print in Saved Games does, and closes it once it shows its pages, printing how
// many: the memory a long list takes in the preview.

#include "data/accessconverter.h"
#include "data/savedgamesstore.h"
#include "savedgames/printpreviews.h"
#include "widgets/messageboxes.h"
#include "widgets/programlook.h"

#include <QApplication>
#include <QDir>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench-report-preview FOLDER\n");
        return 2;
    }
    quorvane::setUpProgramLook();
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    quorvane::AccessConverter converter;
    const quorvane::SavedGamesStore store(folder.filePath("output.mdb"), converter,
                                          quorvane::SavedGamesStore::Access::ReadOnly);
    int pages = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* window = QApplication::activeModalWidget();
        auto* preview = window ? window->findChild<QPrintPreviewWidget*>() : nullptr;
        if (!preview || preview->pageCount() == 0)
            return;
        pages = preview->pageCount();
        poll.stop();
        window->close();
    });
    poll.start(10);
    quorvane::DialogMessageBoxes boxes;
    quorvane::previewSavedGamesReport(nullptr, folder.filePath("output.rpt"), store, 1,
                                      std::nullopt, boxes);
    std::printf("%d\n", pages);
    return pages > 0 ? 0 : 1;
}
