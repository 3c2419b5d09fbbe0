#pragma once

#include <QDialog>
#include <memory>

namespace quorvane {

struct ModelBacktests;

// The Season So Far window lives in a library of its own, quorvane-seasonsofar, with the Qt
// Charts (and Qt OpenGL) it draws with; the program loads it the first time the window opens,
// so that its start does without them. The library makes its windows through this function.
inline constexpr char seasonSoFarWindowFunction[] = "quorvaneSeasonSoFarWindow";
using SeasonSoFarWindowFunction = QDialog* (*)(const ModelBacktests& backtests, QWidget* parent);

// A new Season So Far window on backtest; a DataError when the library cannot be loaded.
std::unique_ptr<QDialog> newSeasonSoFarWindow(const ModelBacktests& backtests, QWidget* parent);

} // namespace quorvane
