// Sound synthesis: each sound is built from a few voices (sine, saw, square, noise), shaped by
// envelopes and biquad filters, then finished alike: no DC, short fades, the same loudness and
// room above its peaks for the sounds that overlap.
#include "Sounds.h"

#include <QImage>
#include <QPainter>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <functional>

namespace Gen {
namespace {

constexpr double kTwoPi = 2 * M_PI;

Samples silence(double seconds) {
    return Samples(size_t(seconds * kRate), 0.0);
}
double timeOf(size_t i) {
    return double(i) / kRate;
}

// Deterministic white noise.
struct Noise {
    uint32_t s;
    explicit Noise(uint32_t seed) : s(seed * 2654435761u + 1u) {}
    double next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s & 0xffffff) / double(0x7fffff) - 1.0;
    }
};

// RBJ biquad, coefficients set per sample when the frequency moves.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void lowpass(double f, double q) { set(f, q, 0); }
    void bandpass(double f, double q) { set(f, q, 1); }
    void highpass(double f, double q) { set(f, q, 2); }
    void set(double f, double q, int kind) {
        f = std::clamp(f, 20.0, kRate * 0.45);
        const double w = kTwoPi * f / kRate, c = std::cos(w), a = std::sin(w) / (2 * q);
        double nb0, nb1, nb2;
        if (kind == 0) {
            nb0 = (1 - c) / 2, nb1 = 1 - c, nb2 = (1 - c) / 2;
        } else if (kind == 1) {
            nb0 = a, nb1 = 0, nb2 = -a;
        } else {
            nb0 = (1 + c) / 2, nb1 = -(1 + c), nb2 = (1 + c) / 2;
        }
        const double a0 = 1 + a;
        b0 = nb0 / a0, b1 = nb1 / a0, b2 = nb2 / a0, a1 = -2 * c / a0, a2 = (1 - a) / a0;
    }
    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// Phase-accumulating oscillator, so frequency sweeps stay smooth.
struct Osc {
    double phase = 0;
    double step(double freq) {
        phase += freq / kRate;
        phase -= std::floor(phase);
        return phase;
    }
    double sine(double f) { return std::sin(kTwoPi * step(f)); }
    double saw(double f) { return 2 * step(f) - 1; }
    double square(double f, double duty = 0.5) { return step(f) < duty ? 1.0 : -1.0; }
    double tri(double f) {
        const double p = step(f);
        return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    }
};

// Attack then exponential decay (time constant tau), in seconds.
double env(double t, double attack, double tau) {
    if (t < 0)
        return 0;
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / tau);
}
// Raised-cosine window over [0, len]: smooth start and end.
double hann(double t, double len) {
    if (t < 0 || t > len)
        return 0;
    return 0.5 - 0.5 * std::cos(kTwoPi * t / len);
}
// Linear fade in over a and out over r within [0, len].
double gate(double t, double len, double a, double r) {
    if (t < 0 || t > len)
        return 0;
    return std::min({1.0, t / a, (len - t) / r});
}

void addAt(Samples &dst, const Samples &src, double at, double gain = 1.0) {
    const size_t off = size_t(at * kRate);
    if (dst.size() < off + src.size())
        dst.resize(off + src.size(), 0.0);
    for (size_t i = 0; i < src.size(); ++i)
        dst[off + i] += gain * src[i];
}

// ---- finishing: DC, fades, loudness and headroom ----------------------------------------------

// A second-order shelf boosting above f by gainDb (RBJ), for the loudness weighting.
struct HighShelf {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    HighShelf(double f, double gainDb, double q) {
        const double A = std::pow(10.0, gainDb / 40), w = kTwoPi * f / kRate, c = std::cos(w);
        const double alpha = std::sin(w) / (2 * q), sq = 2 * std::sqrt(A) * alpha;
        const double a0 = (A + 1) - (A - 1) * c + sq;
        b0 = A * ((A + 1) + (A - 1) * c + sq) / a0;
        b1 = -2 * A * ((A - 1) + (A + 1) * c) / a0;
        b2 = A * ((A + 1) + (A - 1) * c - sq) / a0;
        a1 = 2 * ((A - 1) - (A + 1) * c) / a0;
        a2 = ((A + 1) - (A - 1) * c - sq) / a0;
    }
    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// How loud a sound is heard: the loudest 100 ms of it, weighted like the ear (the K weighting
// of loudness meters: a lift above 1.7 kHz, little below 40 Hz), in dB of mean square. A window
// this short rates a click by its own strength rather than by the silence around it.
double loudnessDb(const Samples &s) {
    HighShelf shelf(1681.97, 4.0, 0.7072);
    Biquad hp;
    hp.highpass(38.14, 0.5003);
    std::vector<double> sq(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const double y = hp.run(shelf.run(s[i]));
        sq[i] = y * y;
    }
    const size_t win = kRate / 10, hop = kRate / 200;
    double best = 0;
    for (size_t at = 0; at < std::max<size_t>(1, s.size()); at += hop) {
        double sum = 0;
        for (size_t k = at; k < std::min(s.size(), at + win); ++k)
            sum += sq[k];
        best = std::max(best, sum / double(win));
        if (at + win >= s.size())
            break;
    }
    return 10 * std::log10(best + 1e-12);
}

double peakOf(const Samples &s) {
    double m = 0;
    for (double v : s)
        m = std::max(m, std::fabs(v));
    return m;
}

// Lowers the loudest moments of a sound so that no sample passes `ceiling`, by at most
// `maxCut` (a gain factor): the gain follows the need within 5 ms either side, smoothed, so the
// waveform keeps its shape (no clipping) and a transient is only tamed. A minimum over a window
// followed by an average over the same window never lets the gain above what a sample needs.
void tamePeaks(Samples &s, double ceiling, double maxCut) {
    const long n = long(s.size()), half = long(kRate * 0.005);
    std::vector<double> need(static_cast<size_t>(n)), low(static_cast<size_t>(n));
    for (long i = 0; i < n; ++i) {
        const double a = std::fabs(s[size_t(i)]);
        need[size_t(i)] = a > ceiling ? std::max(ceiling / a, maxCut) : 1.0;
    }
    for (long i = 0; i < n; ++i) {
        double m = 1.0;
        for (long j = std::max(0L, i - half); j <= std::min(n - 1, i + half); ++j)
            m = std::min(m, need[size_t(j)]);
        low[size_t(i)] = m;
    }
    for (long i = 0; i < n; ++i) {
        double sum = 0;
        for (long j = i - half; j <= i + half; ++j)
            sum += (j >= 0 && j < n) ? low[size_t(j)] : 1.0;
        s[size_t(i)] *= sum / double(2 * half + 1);
    }
}

// Every sound ends the same way: no DC (a 20 Hz high-pass), a raised-cosine fade of 3 ms in and
// 6 ms out so that nothing starts or stops with a click, then the level that makes it as loud as
// the others within a peak of -6.5 dBFS, so that two sounds heard at once stay below full scale
// at the highest volume. A sound whose peaks stand far above its body (a click, a clunk) has them
// tamed by up to 6 dB first, so that it is not left quieter.
constexpr double kLoudness = -15.0;
constexpr double kPeak = 0.47;

void finish(Samples &s) {
    Biquad hp;
    hp.highpass(20, 0.7071);
    for (double &v : s)
        v = hp.run(v);
    const size_t in = std::min(s.size() / 2, size_t(kRate * 0.003));
    const size_t out = std::min(s.size() / 2, size_t(kRate * 0.006));
    for (size_t i = 0; i < in; ++i)
        s[i] *= 0.5 - 0.5 * std::cos(M_PI * double(i) / double(in));
    for (size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= 0.5 - 0.5 * std::cos(M_PI * double(i) / double(out));
    if (peakOf(s) <= 0)
        return;
    auto scale = [&](double gain) {
        for (double &v : s)
            v *= gain;
    };
    scale(std::pow(10.0, (kLoudness - loudnessDb(s)) / 20));
    if (peakOf(s) > kPeak) {
        tamePeaks(s, kPeak, 0.5);
        scale(std::pow(10.0, (kLoudness - loudnessDb(s)) / 20));
    }
    scale(std::min(1.0, kPeak / peakOf(s)));
}

// A sung vowel: a buzzy glottal source through three formant filters.
Samples vowel(double seconds, const std::function<double(double)> &pitch, const double formants[3], double vibrato,
              uint32_t seed, const std::function<double(double)> &amp) {
    Samples out = silence(seconds);
    Osc src;
    Noise n(seed);
    Biquad f[3];
    const double q[3] = {6, 9, 12}, g[3] = {1.0, 0.6, 0.35};
    for (int k = 0; k < 3; ++k)
        f[k].bandpass(formants[k], q[k]);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double fr = pitch(t) * (1 + vibrato * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t * 3));
        const double pulse = src.saw(fr) + 0.03 * n.next();
        double y = 0;
        for (int k = 0; k < 3; ++k)
            y += g[k] * f[k].run(pulse);
        out[i] = y * amp(t);
    }
    return out;
}

// ---- the sounds -------------------------------------------------------------------------------

// A crisp wooden click.
Samples tic() {
    Samples s = silence(0.045);
    Noise n(1);
    Biquad bp;
    bp.bandpass(3200, 2.5);
    Osc o;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        s[i] = 0.9 * bp.run(n.next()) * env(t, 0.0005, 0.004) + 0.8 * o.sine(1850) * env(t, 0.0005, 0.014);
    }
    return s;
}

// A squeezed bulb horn: "pou-et", a reedy tone that jumps up a fourth.
Samples pouet() {
    Samples s = silence(0.30);
    Osc o, o2;
    Biquad lp, bp;
    lp.lowpass(2400, 0.9);
    bp.bandpass(900, 2.0);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        const double f = t < 0.13 ? 330 * (0.96 + 0.04 * std::min(1.0, t / 0.03)) : 440 * (1 - 0.05 * (t - 0.13));
        const double a = (t < 0.13 ? gate(t, 0.13, 0.01, 0.02) : gate(t - 0.135, 0.165, 0.01, 0.07));
        // The narrow pulse is centred on zero (a 35 % duty square averages -0.3).
        const double x = 0.6 * o.saw(f) + 0.4 * (o2.square(f * 1.003, 0.35) + 0.3);
        s[i] = (0.7 * lp.run(x) + 0.9 * bp.run(x)) * a;
    }
    return s;
}

// A spring: a twangy tone wobbling fast around a falling pitch.
Samples toiiing() {
    Samples s = silence(0.62);
    Osc o, o2;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        const double wob = 1 + 0.16 * std::exp(-t * 2.6) * std::sin(kTwoPi * 24 * t);
        const double f = (420 + 380 * std::exp(-t * 9)) * wob;
        const double x = o.sine(f) + 0.35 * o2.sine(f * 2.76) * std::exp(-t * 8);
        s[i] = x * env(t, 0.002, 0.2);
    }
    return s;
}

// A swift whoosh: band-passed noise whose centre sweeps up and back.
Samples whit() {
    Samples s = silence(0.17);
    Noise n(5);
    Biquad bp, bp2;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        const double c = 900 + 3800 * std::sin(M_PI * std::min(1.0, t / 0.17));
        bp.bandpass(c, 3.0);
        bp2.bandpass(c * 1.5, 4.0);
        const double x = n.next();
        s[i] = (bp.run(x) + 0.5 * bp2.run(x)) * hann(t, 0.17);
    }
    return s;
}

// A clockwork being wound: ratchet clicks speeding up over a rising hum.
Samples windUp() {
    const double len = 0.46;
    Samples s = silence(len);
    Noise n(7);
    Biquad bp;
    bp.bandpass(2600, 3);
    Osc o;
    double next = 0, rate = 14;
    double lastClick = -1;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        if (t >= next) {
            lastClick = t;
            rate *= 1.11;
            next = t + 1.0 / rate;
        }
        const double ct = t - lastClick;
        const double click =
            bp.run(n.next()) * env(ct, 0.0004, 0.005) + 0.4 * std::sin(kTwoPi * 1400 * ct) * env(ct, 0.0004, 0.004);
        const double hum = 0.18 * o.tri(180 + 260 * t / len) * gate(t, len, 0.05, 0.05);
        s[i] = click + hum;
    }
    return s;
}

// Brass-like note for the fanfare: a saw with a filter that opens on the attack.
Samples brass(double freq, double len, double level, uint32_t seed) {
    Samples s = silence(len);
    Osc a, b, vib;
    Biquad lp;
    Noise n(seed);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        const double v = 1 + 0.004 * std::sin(kTwoPi * 5.2 * t) * std::min(1.0, t * 4);
        lp.lowpass(600 + 3200 * std::min(1.0, t / 0.05) * (0.7 + 0.3 * std::exp(-t * 3)), 0.8);
        const double x = a.saw(freq * v) + 0.7 * b.saw(freq * v * 1.004) + 0.02 * n.next();
        s[i] = lp.run(x) * level * gate(t, len, 0.015, std::min(0.25, len * 0.4));
    }
    return s;
}

// Victory: a rising major arpeggio ending on a held chord, with a small cheer of voices.
Samples bravo() {
    Samples s = silence(1.6);
    const double c = 392.0; // G4
    const double steps[4] = {1.0, 1.25, 1.5, 2.0};
    for (int k = 0; k < 4; ++k)
        addAt(s, brass(c * steps[k], k == 3 ? 1.1 : 0.2, k == 3 ? 1.0 : 0.8, 20u + k), 0.12 * k);
    addAt(s, brass(c * 1.25, 1.0, 0.55, 40u), 0.42);
    addAt(s, brass(c * 1.5, 1.0, 0.5, 41u), 0.42);
    // "Bra-vo": two voices rising then landing.
    const double aa[3] = {780, 1180, 2600}, oo[3] = {450, 800, 2500};
    for (int v = 0; v < 3; ++v) {
        const double base = 200 * (1 + 0.12 * v);
        Samples bra = vowel(
            0.22, [=](double t) { return base * (1 + 0.2 * t / 0.22); }, aa, 0.01, 50u + v,
            [](double t) { return gate(t, 0.22, 0.02, 0.05); });
        Samples vo = vowel(
            0.5, [=](double t) { return base * 1.3 * (1 - 0.15 * t); }, oo, 0.02, 60u + v,
            [](double t) { return gate(t, 0.5, 0.02, 0.25); });
        addAt(s, bra, 0.46 + 0.015 * v, 0.35);
        addAt(s, vo, 0.7 + 0.015 * v, 0.35);
    }
    return s;
}

// Disappointment: a crowd's falling "aaah" over a sinking minor chord.
Samples aaah() {
    const double len = 1.5;
    Samples s = silence(len);
    const double aa[3] = {760, 1150, 2500};
    for (int v = 0; v < 5; ++v) {
        const double base = 150 + 37 * v;
        Samples voice = vowel(
            len - 0.05 * v, [=](double t) { return base * (1.0 - 0.32 * std::pow(t / len, 1.3)); }, aa, 0.018, 70u + v,
            [=](double t) { return gate(t, len - 0.05 * v, 0.12, 0.6); });
        addAt(s, voice, 0.03 * v, 0.5);
    }
    Osc o1, o2, o3;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        const double fall = 1 - 0.12 * t / len;
        s[i] += 0.25 * (o1.tri(220 * fall) + o2.tri(261.6 * fall) + o3.tri(329.6 * fall)) * gate(t, len, 0.1, 0.7) / 3;
    }
    return s;
}

// A glass tapped with a spoon: inharmonic partials ringing down.
Samples glass() {
    Samples s = silence(0.55);
    const double f0 = 1760;
    const double ratios[4] = {1.0, 2.32, 4.25, 6.63}, amps[4] = {1.0, 0.5, 0.25, 0.12},
                 taus[4] = {0.22, 0.12, 0.06, 0.03};
    Osc o[4];
    Noise n(9);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        double x = 0.15 * n.next() * env(t, 0.0003, 0.002);
        for (int k = 0; k < 4; ++k)
            x += amps[k] * o[k].sine(f0 * ratios[k]) * env(t, 0.001, taus[k]);
        s[i] = x;
    }
    return s;
}

// Two short radio bleeps with a touch of static: the try cannot win.
Samples radioBeep() {
    Samples s = silence(0.26);
    Osc o, o2;
    Noise n(11);
    Biquad hp;
    hp.highpass(1800, 0.7);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        const double a = gate(t, 0.08, 0.004, 0.01) + gate(t - 0.13, 0.11, 0.004, 0.03);
        const double f = t < 0.1 ? 1320 : 990;
        s[i] = (0.42 * o.square(f, 0.5) + 0.3 * o2.sine(f)) * a + 0.12 * hp.run(n.next()) * (a > 0 ? 1 : 0.3);
    }
    return s;
}

// A harsh buzzer: two detuned low squares, a rough gate.
Samples buzzer() {
    Samples s = silence(0.5);
    Osc a, b, c;
    Biquad lp;
    lp.lowpass(2200, 0.7);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        const double x = a.square(110) + b.square(116.5) + 0.5 * c.saw(55);
        const double trem = 0.8 + 0.2 * (std::sin(kTwoPi * 25 * t) > 0 ? 1 : 0);
        s[i] = lp.run(x) * trem * gate(t, 0.5, 0.005, 0.04);
    }
    return s;
}

// Computer-panel bleeps for the key pegs: white is light and high, black deeper and fuller.
// The white one, heard up to six times a try, keeps its octave harmonic faint (`bright`) so
// that it never turns shrill.
Samples bleep(double f1, double f2, double len, double body, double bright) {
    Samples s = silence(len);
    Osc o, o2, o3;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        const double f = f1 + (f2 - f1) * std::min(1.0, t / (len * 0.5));
        const double x = o.sine(f) + bright * o2.sine(f * 2) + body * o3.tri(f * 0.5);
        s[i] = x * gate(t, len, 0.003, len * 0.55) * (0.8 + 0.2 * std::sin(kTwoPi * 40 * t));
    }
    return s;
}

// A ball struck with a paddle: a short pitched knock.
Samples pong() {
    Samples s = silence(0.13);
    Osc o, o2;
    Noise n(13);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        const double f = 520 * (1 + 0.35 * std::exp(-t * 120));
        s[i] = (o.sine(f) + 0.25 * o2.square(f, 0.5) * std::exp(-t * 60)) * env(t, 0.001, 0.035) +
               0.3 * n.next() * env(t, 0.0002, 0.0015);
    }
    return s;
}

// A short called "hé!": a rising vowel with a breathy onset.
Samples he() {
    const double e[3] = {480, 1900, 2600};
    Samples s = vowel(
        0.22, [](double t) { return 240 * (1 + 0.5 * t / 0.22); }, e, 0.0, 15u,
        [](double t) { return gate(t, 0.22, 0.02, 0.06); });
    Noise n(16);
    Biquad hp;
    hp.highpass(1500, 0.7);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] += 0.25 * hp.run(n.next()) * gate(timeOf(i), 0.05, 0.005, 0.03);
    return s;
}

// A slide projector changing slides: shutter clack, carriage slide, landing clunk.
Samples diapo() {
    Samples s = silence(0.36);
    Noise n(17);
    Biquad bp1, bp2, lp;
    bp1.bandpass(2200, 1.5);
    bp2.bandpass(700, 1.2);
    lp.lowpass(240, 0.8);
    Osc o;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        const double x = n.next();
        const double clack = bp1.run(x) * env(t, 0.0005, 0.008);
        const double slide = bp2.run(x) * 0.35 * gate(t - 0.03, 0.2, 0.02, 0.05);
        const double clunk = (lp.run(x) * 2.5 + 0.6 * o.sine(110)) * env(t - 0.24, 0.001, 0.03) +
                             0.6 * bp1.run(x) * env(t - 0.24, 0.0005, 0.006);
        s[i] = clack + slide + clunk;
    }
    return s;
}

// Suspense before the reveal: a hopeful rise then a doubtful fall, on a trembling organ.
Samples goodBad() {
    Samples s = silence(0.72);
    Osc a, b, tr;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        const double f = t < 0.34 ? 523.3 : 369.99;
        const double amp = t < 0.34 ? gate(t, 0.32, 0.01, 0.04) : gate(t - 0.36, 0.36, 0.01, 0.2);
        const double trem = 1 + 0.25 * std::sin(kTwoPi * 9 * t);
        s[i] = (a.sine(f) + 0.5 * b.sine(f * 2) + 0.3 * tr.tri(f * 0.5)) * amp * trem;
    }
    return s;
}

// Three quick beeps for the shaking hood.
Samples beep3() {
    Samples s = silence(0.33);
    Osc o;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        double a = 0;
        for (int k = 0; k < 3; ++k)
            a += gate(t - 0.11 * k, 0.07, 0.003, 0.015);
        s[i] = (0.7 * o.sine(1560) + 0.3 * (o.phase < 0.5 ? 1 : -1)) * a;
    }
    return s;
}

// A zoom: a rising swept tone riding on a whoosh.
Samples zoum() {
    Samples s = silence(0.32);
    Osc o, o2;
    Noise n(19);
    Biquad bp;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        const double f = 180 * std::pow(8.0, t / 0.32);
        bp.bandpass(f * 3, 2.5);
        s[i] = (0.7 * o.sine(f) + 0.25 * o2.saw(f * 0.5) + 0.6 * bp.run(n.next())) * hann(t, 0.32);
    }
    return s;
}

} // namespace

std::map<QString, Samples> synthesiseSounds() {
    std::map<QString, Samples> m;
    m[QStringLiteral("Tic")] = tic();
    m[QStringLiteral("Pouet")] = pouet();
    m[QStringLiteral("Toiiing")] = toiiing();
    m[QStringLiteral("Whit")] = whit();
    m[QStringLiteral("WindUp")] = windUp();
    m[QStringLiteral("Bravo")] = bravo();
    m[QStringLiteral("Aaah_decuC")] = aaah();
    m[QStringLiteral("Glass")] = glass();
    m[QStringLiteral("RadioBeep_t")] = radioBeep();
    m[QStringLiteral("Buzzer")] = buzzer();
    m[QStringLiteral("Enterprise_3")] = bleep(1600, 2100, 0.16, 0.0, 0.06);
    m[QStringLiteral("Enterprise_4")] = bleep(880, 660, 0.2, 0.5, 0.25);
    m[QStringLiteral("Pong2003")] = pong();
    m[QStringLiteral("He")] = he();
    m[QStringLiteral("Diapo")] = diapo();
    m[QStringLiteral("Good_Bad")] = goodBad();
    m[QStringLiteral("Beep3")] = beep3();
    m[QStringLiteral("Zoum")] = zoum();
    for (auto &[name, s] : m)
        finish(s);
    return m;
}

QImage soundPicture(const Samples &s) {
    constexpr int N = 1024, hop = 128, bins = N * 8000 / kRate;
    const int frames = std::max(1, int(s.size()) / hop);
    QImage img(frames, 100 + bins, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setPen(QColor(120, 220, 120));
    for (int x = 0; x < frames; ++x) {
        double lo = 0, hi = 0;
        for (int i = x * hop; i < std::min(int(s.size()), (x + 1) * hop); ++i)
            lo = std::min(lo, s[size_t(i)]), hi = std::max(hi, s[size_t(i)]);
        p.drawLine(x, int(50 - 48 * hi), x, int(50 - 48 * lo));
    }
    p.end();
    std::vector<std::complex<double>> buf(N);
    for (int x = 0; x < frames; ++x) {
        for (int i = 0; i < N; ++i) {
            const int at = x * hop + i - N / 2;
            const double v = (at >= 0 && at < int(s.size())) ? s[size_t(at)] : 0.0;
            buf[size_t(i)] = v * (0.5 - 0.5 * std::cos(kTwoPi * i / N));
        }
        // In-place radix-2 FFT.
        for (int i = 1, j = 0; i < N; ++i) {
            int bit = N >> 1;
            for (; j & bit; bit >>= 1)
                j ^= bit;
            j ^= bit;
            if (i < j)
                std::swap(buf[size_t(i)], buf[size_t(j)]);
        }
        for (int len = 2; len <= N; len <<= 1) {
            const std::complex<double> w = std::polar(1.0, -kTwoPi / len);
            for (int i = 0; i < N; i += len) {
                std::complex<double> wn = 1;
                for (int k = 0; k < len / 2; ++k, wn *= w) {
                    const auto u = buf[size_t(i + k)], v = buf[size_t(i + k + len / 2)] * wn;
                    buf[size_t(i + k)] = u + v;
                    buf[size_t(i + k + len / 2)] = u - v;
                }
            }
        }
        for (int b = 0; b < bins; ++b) {
            const double db = 20 * std::log10(std::abs(buf[size_t(b)]) + 1e-9);
            const int v = std::clamp(int((db + 40) * 255 / 70), 0, 255);
            img.setPixel(x, 100 + bins - 1 - b, qRgb(v, v * v / 255, (255 - v) / 3));
        }
    }
    return img;
}

QByteArray wavBytes(const Samples &s) {
    const quint32 dataLen = quint32(s.size() * 2);
    QByteArray out;
    out.reserve(int(44 + dataLen));
    auto u32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto u16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    out.append("RIFF", 4);
    u32(36 + dataLen);
    out.append("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.append("data", 4);
    u32(dataLen);
    for (double v : s)
        u16(quint16(qint16(std::lround(std::clamp(v, -1.0, 1.0) * 32767))));
    return out;
}

} // namespace Gen
