#pragma once

#include "widgets/messageboxes.h"

#include <QList>
#include <QString>

// Stands in for the program's message boxes in tests: remembers every box and answers Yes or
// No as told.
class RecordingMessageBoxes : public quorvane::MessageBoxes {
public:
    struct Box {
        QString text;
        QString title;
        bool question = false;
    };

    void inform(const QString& text, const QString& title) override
    {
        boxes << Box{text, title, false};
    }
    bool ask(const QString& text, const QString& title) override
    {
        boxes << Box{text, title, true};
        return answer;
    }

    QList<Box> boxes;
    bool answer = true;
};
