#pragma once

#include <QString>

class QWidget;

namespace quorvane {

// The program's message boxes: a text and a title, with OK or with Yes and No. Windows ask
// through this interface so that tests can answer without a real modal box.
class MessageBoxes {
public:
    // The answer that Return gives to a question; a question whose Yes cannot be undone
    // defaults to No.
    enum class Default { Yes, No };

    virtual ~MessageBoxes() = default;
    virtual void inform(const QString& text, const QString& title) = 0;
    // True when the answer is Yes.
    virtual bool ask(const QString& text, const QString& title, Default answer = Default::Yes) = 0;
};

// The real boxes, modal over the active window. The text is shown as it is, never as rich
// text: messages quote what files and servers hold.
class DialogMessageBoxes : public MessageBoxes {
public:
    void inform(const QString& text, const QString& title) override;
    bool ask(const QString& text, const QString& title, Default answer) override;
};

} // namespace quorvane
