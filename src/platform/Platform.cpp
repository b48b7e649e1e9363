/*
 * Keeps one process-wide set of services and hands out references into it; asking for one that is
 * not installed prints its name and aborts.
 */
#include "platform/Platform.h"

#include <cstdio>
#include <cstdlib>

namespace Platform {
namespace {
Services &current() {
    static Services s;
    return s;
}
template <typename T> T &need(const std::unique_ptr<T> &p, const char *what) {
    if (!p) {
        std::fprintf(stderr, "Platform service used before installation: %s\n", what);
        std::abort();
    }
    return *p;
}
} // namespace

static int gGeneration = 0;

Services install(Services services) {
    ++gGeneration;
    // The old set leaves through the parameter, so references taken earlier stay valid only while
    // the caller keeps the returned set.
    std::swap(current(), services);
    return services;
}

Services qtServices() {
    Services s;
    s.clock = std::make_unique<QtClock>();
    s.sound = std::make_unique<QtSoundSystem>();
    s.dialogs = std::make_unique<QtDialogService>();
    s.desktop = std::make_unique<QtDesktop>();
    s.https = std::make_unique<QtHttpsTransport>();
    return s;
}

int generation() {
    return gGeneration;
}

Clock &clock() {
    return need(current().clock, "clock");
}
SoundSystem &sound() {
    return need(current().sound, "sound");
}
DialogService &dialogs() {
    return need(current().dialogs, "dialogs");
}
Desktop &desktop() {
    return need(current().desktop, "desktop");
}
HttpsTransport &https() {
    return need(current().https, "https");
}

// Not part of Services: install() leaves this generator and its sequence as they are.
Random &random() {
    static Random r;
    return r;
}

} // namespace Platform
