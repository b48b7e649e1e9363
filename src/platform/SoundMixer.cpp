#include "platform/SoundMixer.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Bytes of a little-endian WAV integer at `at`, or nothing when they lie outside the file.
bool readU16(const QByteArray &b, qsizetype at, quint16 &v) {
    if (at < 0 || at + 2 > b.size())
        return false;
    v = qFromLittleEndian<quint16>(b.constData() + at);
    return true;
}
bool readU32(const QByteArray &b, qsizetype at, quint32 &v) {
    if (at < 0 || at + 4 > b.size())
        return false;
    v = qFromLittleEndian<quint32>(b.constData() + at);
    return true;
}

// One sample of the given encoding at p, as a value in [-1, 1].
float sampleAt(const char *p, int bits, bool isFloat) {
    if (isFloat) {
        float f;
        const quint32 raw = qFromLittleEndian<quint32>(p);
        std::memcpy(&f, &raw, 4);
        return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
    }
    switch (bits) {
    case 8:
        return (quint8(p[0]) - 128) / 128.0f;
    case 16:
        return qFromLittleEndian<qint16>(p) / 32768.0f;
    case 24: {
        const qint32 v = qint32(quint32(quint8(p[0])) << 8 | quint32(quint8(p[1])) << 16 | quint32(quint8(p[2])) << 24);
        return float(v / 2147483648.0);
    }
    default:
        return float(qFromLittleEndian<qint32>(p) / 2147483648.0);
    }
}

// Frames of a fade-out when a sound is started again over itself: short, but no click.
constexpr double kRestartFadeSeconds = 0.005;
// The limiter looks at the mix in pieces this long and recovers with this time constant.
constexpr int kLimiterPiece = 64;
constexpr double kLimiterReleaseSeconds = 0.08;

} // namespace

ClipRef decodeWav(const QByteArray &b) {
    quint32 riffSize = 0;
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE" || !readU32(b, 4, riffSize))
        return nullptr;
    quint16 format = 0, channels = 0, bits = 0, blockAlign = 0;
    quint32 rate = 0;
    bool haveFormat = false;
    // Chunks follow one another, each padded to an even length.
    for (qsizetype at = 12; at + 8 <= b.size();) {
        quint32 size = 0;
        readU32(b, at + 4, size);
        const QByteArray id = b.mid(at, 4);
        const qsizetype body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || !readU16(b, body, format) || !readU16(b, body + 2, channels) ||
                !readU32(b, body + 4, rate) || !readU16(b, body + 12, blockAlign) || !readU16(b, body + 14, bits))
                return nullptr;
            // WAVE_FORMAT_EXTENSIBLE names the real format in its sub-format's first two bytes.
            if (format == 0xFFFE && (size < 26 || !readU16(b, body + 24, format)))
                return nullptr;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return nullptr;
            const bool isFloat = format == 3 && bits == 32;
            const bool isInt = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            if ((!isFloat && !isInt) || channels == 0 || rate < 1000 || rate > 384000 ||
                blockAlign != channels * (bits / 8))
                return nullptr;
            // A data chunk that claims more than the file holds is read as far as it goes.
            const qsizetype available = std::min<qsizetype>(qsizetype(size), b.size() - body);
            const qsizetype frames = available / blockAlign;
            auto clip = std::make_shared<SoundClip>();
            clip->rate = int(rate);
            clip->samples.resize(size_t(frames));
            const char *p = b.constData() + body;
            for (qsizetype f = 0; f < frames; ++f) {
                float sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += sampleAt(p + f * blockAlign + c * (bits / 8), bits, isFloat);
                clip->samples[size_t(f)] = sum / channels;
            }
            return clip;
        }
        at = body + qsizetype(size) + (size & 1);
    }
    return nullptr;
}

ClipRef SoundSource::clip() const {
    std::call_once(mOnce, [this] {
        QFile file(mPath);
        if (file.open(QIODevice::ReadOnly))
            mClip = decodeWav(file.readAll());
    });
    return mClip;
}

float volumeGain(int volume) {
    // The curve of a volume control's logarithmic scale, as Qt Multimedia turns it into a linear
    // amplitude (QAudio::convertVolume), computed here so that the mixer needs no sound library.
    const double v = std::clamp(volume, 0, 100) / 100.0;
    if (v >= 0.99)
        return 1.0f;
    return float(std::clamp(-std::log(1 - v) / std::log(100.0), 0.0, 1.0));
}

void SoundMixer::start(const SourceRef &sound, float gain, const VoiceOwnerRef &owner, bool restart) {
    if (!sound || !owner)
        return;
    const unsigned start = restart ? owner->latest.fetch_add(1) + 1 : owner->latest.load();
    owner->sounding.fetch_add(1);
    mCount.fetch_add(1);
    std::lock_guard lock(mMutex);
    mStarting.push_back({sound, nullptr, gain, owner, start, 0.0, -1});
}

bool SoundMixer::idle() const {
    return mCount.load() == 0;
}

void SoundMixer::takeStarted() {
    std::vector<Voice> started;
    {
        std::lock_guard lock(mMutex);
        started.swap(mStarting);
    }
    for (Voice &v : started) {
        v.clip = v.source->clip();
        if (v.clip && !v.clip->samples.empty() && v.clip->rate > 0) {
            mVoices.push_back(std::move(v));
        } else {
            v.owner->sounding.fetch_sub(1);
            mCount.fetch_sub(1);
        }
    }
}

void SoundMixer::dropAll() {
    takeStarted();
    for (Voice &v : mVoices) {
        v.owner->sounding.fetch_sub(1);
        mCount.fetch_sub(1);
    }
    mVoices.clear();
}

void SoundMixer::render(float *out, int frames, int channels, int rate) {
    takeStarted();
    mMix.assign(size_t(std::max(frames, 0)), 0.0f);
    const int fadeFrames = std::max(1, int(rate * kRestartFadeSeconds));
    for (Voice &v : mVoices) {
        if (v.fadeLeft < 0 && v.start != v.owner->latest.load())
            v.fadeLeft = fadeFrames;
        const auto &s = v.clip->samples;
        const double step = double(v.clip->rate) / rate;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= double(s.size()) || v.fadeLeft == 0)
                break;
            float x;
            if (step == 1.0) {
                x = s[size_t(v.position)];
            } else {
                // Linear interpolation between the clip's samples when the rates differ.
                const size_t k = size_t(v.position);
                const float t = float(v.position - double(k));
                x = s[k] * (1 - t) + (k + 1 < s.size() ? s[k + 1] : 0.0f) * t;
            }
            float g = v.gain;
            if (v.fadeLeft > 0)
                g *= float(--v.fadeLeft) / fadeFrames;
            mMix[size_t(i)] += g * x;
            v.position += step;
        }
    }
    // Voices that have given their last sample end here.
    std::erase_if(mVoices, [this](const Voice &v) {
        if (v.position < double(v.clip->samples.size()) && v.fadeLeft != 0)
            return false;
        v.owner->sounding.fetch_sub(1);
        mCount.fetch_sub(1);
        return true;
    });

    // The limiter: where the mix would pass the ceiling, the gain drops at once to fit, then
    // recovers smoothly; a last clamp catches what the first samples of a drop let through.
    const float recover = float(1 - std::exp(-double(kLimiterPiece) / (rate * kLimiterReleaseSeconds)));
    for (int at = 0; at < frames; at += kLimiterPiece) {
        const int end = std::min(frames, at + kLimiterPiece);
        float peak = 0;
        for (int i = at; i < end; ++i)
            peak = std::max(peak, std::fabs(mMix[size_t(i)]));
        const float from = mLimiterGain;
        float to = from + (1 - from) * recover;
        if (to > 0.9999f)
            to = 1; // back to the exact mix
        if (peak * to > Ceiling)
            to = Ceiling / peak;
        for (int i = at; i < end; ++i) {
            const float g = from + (to - from) * float(i - at + 1) / float(end - at);
            const float y = std::clamp(mMix[size_t(i)] * g, -Ceiling, Ceiling);
            for (int c = 0; c < channels; ++c)
                out[size_t(i) * size_t(channels) + size_t(c)] = y;
        }
        mLimiterGain = to;
    }
}
