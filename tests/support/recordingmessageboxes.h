#pragma once

#include "widgets/messageboxes.h"

#include <QList>
#include <QString>
#include <functional>

// Stands in for the program's message boxes in tests: remembers every box and answers Yes or
// No as told.
class RecordingMessageBoxes : public quorvane::MessageBoxes {
public:
    struct Box {
        QString text;
        QString title;
        bool question = false;
        Default defaultAnswer = Default::Yes; // a question's
    };

    void inform(const QString& text, const QString& title) override
    {
        if (shown)
            shown();
        boxes << Box{text, title, false};
    }
    bool ask(const QString& text, const QString& title, Default defaultAnswer) override
    {
        boxes << Box{text, title, true, defaultAnswer};
        return answer;
    }

    QList<Box> boxes;
    bool answer = true;
    // Called as each box would show, to look at the windows behind it.
    std::function<void()> shown;
};
