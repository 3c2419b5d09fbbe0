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

} // namespace quorvane
