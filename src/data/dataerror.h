#pragma once

#include <QString>
#include <stdexcept>

namespace quorvane {

// A data file that is missing, damaged or lacks a table or field. The message is meant for
// the user: it names the file and, where it matters, the table or field.
class DataError : public std::runtime_error {
public:
    explicit DataError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// A file that is sound, but holds more than the call can take without a choice (the seasons of
// a file of several), or a season whose clubs the call must give (with --teams). The message
// says what to give; the command line takes it as a call that lacks an option, exit status 2.
class ChoiceNeeded : public DataError {
public:
    using DataError::DataError;
};

} // namespace quorvane
