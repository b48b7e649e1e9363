#pragma once
// Sound playback: WAV sounds with a volume of 0 to 100, copies of a playing sound, the system beep.
// Playback fails quietly on machines without audio; the test fake records what would have played.
#include <QString>
#include <memory>

class Sound {
public:
    virtual ~Sound() = default;
    virtual void play() = 0;
    virtual bool isPlaying() const = 0;
    // A second voice of the same sound, so that one sound can be heard twice at once.
    virtual std::shared_ptr<Sound> clone() const = 0;
    virtual void setVolume(int volume) = 0; // 0 to 100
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
};

class QtSoundSystem : public SoundSystem {
public:
    SoundRef load(const QString &path) override;
    void beep() override;
};
