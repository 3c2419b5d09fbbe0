#pragma once

#include "widgets/folderchooser.h"

#include <QList>
#include <QString>
#include <QStringList>

// Stands in for the folder and file dialogs in tests: remembers every question and answers
// with the paths it was given, in turn; with none left it answers as a cancelled dialog does.
class RecordingFolderChooser : public quorvane::FolderChooser {
public:
    struct Question {
        QString title;
        QString startFolder;
        QString filter = {}; // the files shown, when a file is asked for
    };

    QString chooseFolder(const QString& title, const QString& startFolder) override
    {
        questions << Question{title, startFolder};
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QString chooseFile(const QString& title, const QString& startFolder,
                       const QString& filter) override
    {
        questions << Question{title, startFolder, filter};
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }

    QList<Question> questions;
    QStringList answers;
};
