#pragma once
// The audio device, fed from a thread of its own: whatever the game's thread does (a pause of
// the board holds it for a sixth of a second), sounds start and go on on time. One output stream
// carries the mix of every voice; it is opened on first need, kept topped up with a small lead
// while sounds play, and held (corked) once all is quiet for a while. Without a device every
// voice ends unheard at once, and the device is tried again at a later sound.
#include "platform/SoundMixer.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

class QThread;

// Where the audio module is looked for, in order: beside the program (the build tree), then in
// the program's own library folder of its install, found from the program's folder.
QStringList audioModulePaths(const QString &programFolder);

class SoundOutput {
public:
    SoundOutput();
    ~SoundOutput();
    SoundOutput(const SoundOutput &) = delete;
    SoundOutput &operator=(const SoundOutput &) = delete;

    // Starts the thread, opens the device there and decodes the given sounds, ahead of the first
    // sound. Any number of times.
    void prepare(const std::vector<SourceRef> &sounds);
    // Starts a voice (see SoundMixer::start) and has the thread take it at once.
    void play(const SourceRef &sound, float gain, const VoiceOwnerRef &owner, bool restart);
    // Closes the device and ends the thread; later sounds end unheard. Called before the
    // application object goes, since the device's objects must not outlive it.
    void shutdown();

private:
    class Feeder;
    void wake();

    SoundMixer mMixer;
    QThread *mThread = nullptr;
    Feeder *mFeeder = nullptr;
    bool mShutDown = false;
};
