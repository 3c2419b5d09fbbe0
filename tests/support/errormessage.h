#pragma once

#include "data/dataerror.h"

#include <QString>
#include <functional>

// The message of the DataError that action throws, or "(no error)" when it throws none.
inline QString errorMessageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const quorvane::DataError& error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}
