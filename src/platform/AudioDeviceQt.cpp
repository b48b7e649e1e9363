// The audio device on Qt Multimedia, built as the tessarin_audio module (never part of the
// program itself): a QAudioSink in push mode, written to by the output thread.
#include "platform/AudioDevice.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <memory>

namespace {

class QtAudioStream : public AudioStream {
public:
    QtAudioStream(std::unique_ptr<QAudioSink> sink, QIODevice *io, QAudioFormat format)
        : mSink(std::move(sink)), mIo(io), mFormat(format) {}
    ~QtAudioStream() override { mSink->stop(); }
    int rate() const override { return mFormat.sampleRate(); }
    int channels() const override { return mFormat.channelCount(); }
    bool isFloat() const override { return mFormat.sampleFormat() == QAudioFormat::Float; }
    qint64 bytesFree() const override { return mSink->bytesFree(); }
    void write(const char *data, qint64 bytes) override { mIo->write(data, bytes); }
    bool failed() const override {
        return mSink->error() == QAudio::FatalError || mSink->state() == QAudio::StoppedState;
    }
    bool idle() const override { return mSink->state() == QAudio::IdleState; }
    void hold() override { mSink->suspend(); }
    void resume() override { mSink->resume(); }

private:
    std::unique_ptr<QAudioSink> mSink;
    QIODevice *mIo;
    QAudioFormat mFormat;
};

} // namespace

extern "C" Q_DECL_EXPORT AudioStream *tessarin_open_audio_stream(int leadMs) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    // Our sounds are mono at 44.1 kHz; the mixer follows whatever the device prefers.
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        format = device.preferredFormat();
    if (format.sampleFormat() != QAudioFormat::Int16 && format.sampleFormat() != QAudioFormat::Float)
        return nullptr;
    auto sink = std::make_unique<QAudioSink>(device, format);
    sink->setBufferSize(format.bytesForDuration(qint64(leadMs) * 1000));
    QIODevice *io = sink->start();
    if (!io || sink->error() != QAudio::NoError)
        return nullptr;
    return new QtAudioStream(std::move(sink), io, format);
}
