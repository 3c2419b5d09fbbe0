#pragma once

#include "widgets/folderchooser.h"

#include <QList>
#include <QString>
#include <QStringList>

// Stands in for the folder dialog in tests: remembers every question and answers with the
// folders it was given, in turn; with none left it answers as a cancelled dialog does.
class RecordingFolderChooser : public quorvane::FolderChooser {
public:
    struct Question {
        QString title;
        QString startFolder;
    };

    QString chooseFolder(const QString& title, const QString& startFolder) override
    {
        questions << Question{title, startFolder};
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }

    QList<Question> questions;
    QStringList answers;
};
