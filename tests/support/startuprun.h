#pragma once

#include "prediction/randomsource.h"
#include "recordingfolderchooser.h"
#include "recordingmessageboxes.h"
#include "shell/startup.h"

#include <QSignalSpy>
#include <QtTest>

// A start-up on one folder, with the dialog and the boxes answered as a test tells them.
struct StartUpRun {
    explicit StartUpRun(const QString& folder,
                        quorvane::StartUp::Origin origin = quorvane::StartUp::Origin::WorkingFolder)
        : startUp(folder, origin, random, boxes, folders)
    {
    }

    // Begins the start and waits until it completed, failed or ended the program.
    void run()
    {
        startUp.begin();
        QTRY_VERIFY_WITH_TIMEOUT(completed.count() + failed.count() + ending.count() == 1, 20000);
    }

    quorvane::RandomSource random;
    RecordingMessageBoxes boxes;
    RecordingFolderChooser folders;
    quorvane::StartUp startUp;
    QSignalSpy completed{&startUp, &quorvane::StartUp::completed};
    QSignalSpy failed{&startUp, &quorvane::StartUp::failed};
    QSignalSpy ending{&startUp, &quorvane::StartUp::programEnding};
};
