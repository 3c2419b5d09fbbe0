#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace quorvane::fuzz {

// Makes the application object that Qt's SQL drivers need; once, before the first input.
void startUp(int* argc, char*** argv);

// Writes the input into a file of its own in a fresh folder, has read read it, and removes
// whatever read left behind. A DataError is the reader's refusal and ends here.
void readAsFile(const std::uint8_t* data, std::size_t size,
                const std::function<void(const QString& path)>& read);

} // namespace quorvane::fuzz
