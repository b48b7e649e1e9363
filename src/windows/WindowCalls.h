#pragma once
// A trace of what the program asked of the control window, the about window and the update
// check while their full versions are still to come: each request is logged by name, and an
// observer may look at the program's state at that moment (the start-up order depends on it).
#include <QString>
#include <QStringList>
#include <functional>

namespace WindowCalls {

void record(const QString &call);
// Every request recorded since the last clear, in order.
const QStringList &log();
void clear();
// Runs at every recorded request, after it is logged; an empty function removes it.
void setObserver(std::function<void(const QString &)> observer);

} // namespace WindowCalls
