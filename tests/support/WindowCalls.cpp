#include "support/WindowCalls.h"

#include <QLoggingCategory>
#include <QtGlobal>
#include <cstring>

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

QtMessageHandler gPrevious = nullptr;

void handler(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (type == QtDebugMsg && context.category && std::strcmp(context.category, "tessarin.standin") == 0) {
        entries().append(message);
        // A copy, so that an observer may replace itself.
        if (auto f = observer())
            f(message);
        return;
    }
    if (gPrevious)
        gPrevious(type, context, message);
}

// Listens from the first use on: the stand-ins' category switched on, their messages taken here.
void listen() {
    static const bool installed = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("tessarin.standin.debug=true"));
        gPrevious = qInstallMessageHandler(handler);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

const QStringList &log() {
    listen();
    return entries();
}

void clear() {
    listen();
    entries().clear();
}

void setObserver(std::function<void(const QString &)> f) {
    listen();
    observer() = std::move(f);
}

} // namespace WindowCalls
