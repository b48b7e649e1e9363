#pragma once
// The audio device as the sound output thread needs it: one stream of mixed samples. It is
// implemented on Qt Multimedia in a module of its own (the tessarin_audio library beside the
// program, AudioDeviceQt.cpp), loaded on the output thread when sound is first needed, so that
// the sound back-end and its libraries cost the start-up nothing.
#include <QtGlobal>

class AudioStream {
public:
    virtual ~AudioStream() = default;
    // The stream's samples: interleaved frames of `channels` values, 16-bit integers or floats.
    virtual int rate() const = 0;
    virtual int channels() const = 0;
    virtual bool isFloat() const = 0;
    // Room in the stream's buffer, in bytes, and the bytes to put there.
    virtual qint64 bytesFree() const = 0;
    virtual void write(const char *data, qint64 bytes) = 0;
    // The device went away or the stream stopped: it can play nothing more.
    virtual bool failed() const = 0;
    // The stream played out everything written to it and waits for more (written to since it
    // opened, it ran dry).
    virtual bool idle() const = 0;
    // Holds the stream with what it has queued, and lets it play on again.
    virtual void hold() = 0;
    virtual void resume() = 0;
};

// The module's one entry point: a stream on the default output device that keeps about leadMs
// of sound ahead of the device; null when there is no device or it cannot be opened. Called on
// the thread that then uses the stream.
using OpenAudioStreamFunction = AudioStream *(*)(int leadMs);
#define TESSARIN_OPEN_AUDIO_STREAM "tessarin_open_audio_stream"
