// Sound playback with its guard against sounds that follow each other too closely, busy pauses
// and series of beeps. Every wait reads the platform's tick counter (1/60 s).
#include "app/Fncts.h"

#include "platform/Platform.h"

#include <exception>
#include <vector>

namespace Fncts {
namespace {

// Tick count of the last sound actually played, one value for all sounds, and the platform
// installation whose clock counted it.
qint64 gLastPlay = 0;
int gLastPlayClock = -1;

// Copies of sounds that were still playing when asked again: they must outlive the call that
// started them, or they would stop at once.
struct PlayingCopy {
    SoundRef sound;
    qint64 startedAt;
};
std::vector<PlayingCopy> gCopies;

// A copy is kept at least this long, since a fresh copy may report "not playing" while it loads.
constexpr qint64 kCopyKeepTicks = 600;

void forgetFinishedCopies(qint64 now) {
    std::erase_if(gCopies,
                  [now](const PlayingCopy &c) { return now - c.startedAt > kCopyKeepTicks && !c.sound->isPlaying(); });
}

} // namespace

void Pause(int ticks, bool) {
    // The wait handles no events; the clock shows what was just drawn before it waits.
    if (ticks <= 0)
        return;
    Platform::clock().pauseTicks(ticks);
}

void PlayT(const SoundRef &sound, bool) {
    const qint64 now = Platform::clock().ticks();
    // Ticks of another clock (a new platform installation) say nothing about this one.
    if (gLastPlayClock != Platform::generation()) {
        gLastPlayClock = Platform::generation();
        gLastPlay = 0;
        gCopies.clear();
    }
    if (now <= gLastPlay + 5)
        return;
    try {
        if (!sound)
            return;
        forgetFinishedCopies(now);
        if (!sound->isPlaying()) {
            sound->play();
        } else {
            SoundRef copy = sound->clone();
            if (!copy)
                return;
            copy->play();
            gCopies.push_back({copy, now});
        }
        gLastPlay = Platform::clock().ticks();
    } catch (const std::exception &) {
        // A sound that cannot be played is skipped silently and does not count as played.
    }
}

void BeepNbT(int n) {
    if (n < 1)
        return;
    Beep();
    for (int i = 1; i < n; ++i) {
        Pause(10);
        Beep();
    }
}

} // namespace Fncts
