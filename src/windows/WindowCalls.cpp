#include "windows/WindowCalls.h"

namespace WindowCalls {
namespace {
QStringList &entries() {
    static QStringList list;
    return list;
}
std::function<void(const QString &)> &observer() {
    static std::function<void(const QString &)> f;
    return f;
}
} // namespace

void record(const QString &call) {
    entries().append(call);
    // A copy, so that an observer may replace itself.
    if (auto f = observer())
        f(call);
}

const QStringList &log() {
    return entries();
}

void clear() {
    entries().clear();
}

void setObserver(std::function<void(const QString &)> f) {
    observer() = std::move(f);
}

} // namespace WindowCalls
