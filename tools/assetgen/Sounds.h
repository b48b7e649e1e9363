#pragma once
// The game's sounds, synthesised from oscillators, envelopes, noise and filters.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <map>
#include <vector>

namespace Gen {

constexpr int kRate = 44100;

using Samples = std::vector<double>;

// name (without ".wav") -> samples at kRate, finished: no DC, faded in and out, all about
// equally loud, peaks at -6.5 dBFS at most.
std::map<QString, Samples> synthesiseSounds();

// A picture of the sound for checking it by eye: waveform on top, spectrogram below
// (0 to 8 kHz, log magnitude).
QImage soundPicture(const Samples &s);

// A 16-bit PCM mono WAV file of the samples.
QByteArray wavBytes(const Samples &s);

} // namespace Gen
