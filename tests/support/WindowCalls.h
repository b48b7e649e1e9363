#pragma once
// A trace of what the program asked of the windows that are still stand-ins:
// their requests are read from the program's stand-in log, in order, and an observer may look at
// the program's state at the moment of each (the start-up order depends on it).
#include <QString>
#include <QStringList>
#include <functional>

namespace WindowCalls {

// Every request logged since the last clear, in order.
const QStringList &log();
void clear();
// Runs at every request, after it is logged; an empty function removes it.
void setObserver(std::function<void(const QString &)> observer);

} // namespace WindowCalls
