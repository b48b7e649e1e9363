#pragma once
// Sound playback: WAV sounds with a volume of 0 to 100, copies of a playing sound, the system beep.
// Playback fails quietly on machines without audio; the test fake records what would have played.
#include <QString>
#include <memory>
#include <vector>

class Sound {
public:
    virtual ~Sound() = default;
    // Starts the sound from its beginning (one still playing starts over) and returns at once.
    virtual void play() = 0;
    virtual bool isPlaying() const = 0;
    // A second voice of the same sound, so that one sound can be heard twice at once.
    virtual std::shared_ptr<Sound> clone() const = 0;
    // 0 to 100; the next play takes it, a sound already playing keeps its own.
    virtual void setVolume(int volume) = 0;
    virtual int volume() const = 0;
    virtual QString name() const = 0; // file name without folder, e.g. "Tic.wav"
};
using SoundRef = std::shared_ptr<Sound>;

class SoundSystem {
public:
    virtual ~SoundSystem() = default;
    // Null when the file cannot be loaded.
    virtual SoundRef load(const QString &path) = 0;
    virtual void beep() = 0;
    // Gets the audio output ready ahead of the first sound, off the caller's thread; without
    // it the first sound does that. Nothing to do where there is no device to open.
    virtual void prepare() {}
};

class SoundOutput;
class SoundSource;

// Sounds decoded in memory and mixed on a thread of the audio output's own (SoundOutput), so
// that nothing the game's thread does delays, cuts or loses a sound; the volume follows the
// perceptual scale of a volume control.
class QtSoundSystem : public SoundSystem {
public:
    QtSoundSystem();
    ~QtSoundSystem() override;
    SoundRef load(const QString &path) override;
    void beep() override;
    void prepare() override;

private:
    std::shared_ptr<SoundOutput> mOutput;
    std::vector<std::weak_ptr<const SoundSource>> mSources; // every sound loaded, for prepare()
};
