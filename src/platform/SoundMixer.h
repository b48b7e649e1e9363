#pragma once
// The arithmetic of sound output: WAV files decoded to samples, the volume's perceptual scale,
// and a mixer that sums the voices playing into blocks of output. The game's thread starts
// voices, the output thread renders; neither ever waits for the other beyond a short lock on the
// list of voices to start. No device here: the output thread (SoundOutput) owns that.
#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// A decoded sound: mono samples in [-1, 1] at the file's own rate.
struct SoundClip {
    int rate = 0;
    std::vector<float> samples;
    double seconds() const { return rate > 0 ? double(samples.size()) / rate : 0.0; }
};
using ClipRef = std::shared_ptr<const SoundClip>;

// Reads a PCM WAV file (8-, 16-, 24- or 32-bit integer samples, or 32-bit float, any number of
// channels, mixed down to mono). Null when the bytes are not such a file; never reads outside
// them, whatever the header claims (a file cut short gives the samples it holds).
ClipRef decodeWav(const QByteArray &bytes);

// A sound file, read and decoded when a thread first needs its samples, then kept: loading the
// game's sounds costs the start-up nothing but a look at their headers.
class SoundSource {
public:
    explicit SoundSource(QString path) : mPath(std::move(path)) {}
    explicit SoundSource(ClipRef clip) : mClip(std::move(clip)) {
        std::call_once(mOnce, [] {});
    }
    // The samples, decoded on the first call from any thread; null when the file cannot be read
    // as a sound.
    ClipRef clip() const;

private:
    QString mPath;
    mutable std::once_flag mOnce;
    mutable ClipRef mClip;
};
using SourceRef = std::shared_ptr<const SoundSource>;

// The linear gain of a volume setting of 0 to 100, on the perceptual (logarithmic) scale of a
// volume control: 0 is silent, 100 full, 50 about -16 dB.
float volumeGain(int volume);

// What a sound object shares with the voices it started: how many of them are still sounding,
// and which start is the latest (a sound started again fades its earlier voice out).
struct VoiceOwner {
    std::atomic<int> sounding{0};
    std::atomic<unsigned> latest{0};
};
using VoiceOwnerRef = std::shared_ptr<VoiceOwner>;

class SoundMixer {
public:
    // The loudest sample the mixer ever gives: below full scale, whatever plays at once.
    static constexpr float Ceiling = 0.98f;

    // Starts a voice of the sound at gain, owned by owner (the owner counts it as sounding at
    // once; a sound that cannot be decoded ends unheard). When restart is true, the owner's
    // earlier voices fade out quickly. Any thread; the samples are decoded on the output thread.
    void start(const SourceRef &sound, float gain, const VoiceOwnerRef &owner, bool restart);
    void start(const ClipRef &clip, float gain, const VoiceOwnerRef &owner, bool restart) {
        start(std::make_shared<const SoundSource>(clip), gain, owner, restart);
    }

    // Mixes the next frames of output at rate, each frame repeated on channels, into out
    // (frames * channels values). Voices that end are counted off their owners. Output thread.
    void render(float *out, int frames, int channels, int rate);

    // True when no voice is sounding or waiting to start.
    bool idle() const;

    // The output is gone: every voice ends unheard, its owner no longer counts it.
    void dropAll();

private:
    struct Voice {
        SourceRef source;
        ClipRef clip; // the source's samples, once the output thread has taken the voice
        float gain = 1;
        VoiceOwnerRef owner;
        unsigned start = 0;  // the owner's start that made this voice
        double position = 0; // in samples of the clip
        int fadeLeft = -1;   // frames left of a fade-out, -1 when not fading
    };
    void takeStarted();

    mutable std::mutex mMutex;
    std::vector<Voice> mStarting; // guarded by mMutex
    std::atomic<int> mCount{0};   // voices starting or sounding
    std::vector<Voice> mVoices;   // output thread only
    std::vector<float> mMix;      // output thread only
    float mLimiterGain = 1;       // output thread only
};
