#pragma once
// The thin platform layer: one place that hands out the services the game uses.
// main.cpp installs the Qt implementations; tests install fakes (tests/support).
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Https.h"
#include "platform/Sound.h"
#include "rules/Random.h"

#include <memory>

namespace Platform {

struct Services {
    std::unique_ptr<Clock> clock;
    std::unique_ptr<SoundSystem> sound;
    std::unique_ptr<DialogService> dialogs;
    std::unique_ptr<Desktop> desktop;
    std::unique_ptr<HttpsTransport> https;
};

// Installs the services (replacing earlier ones) and returns the previous set.
Services install(Services services);
// Counts the installations, so that state kept against one clock can tell a new one came in.
int generation();
// The Qt implementations used by the shipped program.
Services qtServices();

Clock &clock();
SoundSystem &sound();
DialogService &dialogs();
Desktop &desktop();
HttpsTransport &https();
Random &random();

} // namespace Platform
