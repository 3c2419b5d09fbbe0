#pragma once

#include <QHash>
#include <QProcessEnvironment>
#include <QString>

// The environment of a program started by a test with faults injected into it: the fault
// library (faultinjection.cpp) preloaded, with its settings (QUORVANE_FAULT_KILL_AT, ...).
QProcessEnvironment
withFaults(const QHash<QString, QString>& settings,
           QProcessEnvironment environment = QProcessEnvironment::systemEnvironment());
