#include "platform/SoundOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <cstring>
#include <vector>

namespace {
// The stream's latency asked of the sound server, which keeps about three quarters of it queued
// ahead of the device: a new sound waits about that long. Small enough to be heard as
// immediate, large enough that a thread woken a little late does not starve the device.
constexpr int kLeadMs = 40;
constexpr int kTickMs = 4;
// A machine so busy that the stream runs dry this often at one lead gets twice the lead, up to
// a limit, at the next quiet moment: a sound a little later rather than broken up.
constexpr int kUnderrunsToGrow = 3;
constexpr int kMaxLeadMs = 80;
constexpr int kQuietBeforeReopenMs = 200;
// Quiet this long, the stream is held, so that an idle game costs no wake-ups.
constexpr int kHoldAfterMs = 3000;
// A device that could not be opened is tried again at a sound at least this much later.
constexpr int kRetryAfterMs = 5000;
} // namespace

// Lives on the output thread: opens the device there and keeps its stream fed from the mixer.
class SoundOutput::Feeder : public QObject {
public:
    explicit Feeder(SoundMixer &mixer) : mMixer(mixer) {}

    void wake() {
        if (!mSink) {
            // Without a device, sounds end unheard until it is worth trying again.
            if (mLastTry.isValid() && mLastTry.elapsed() < kRetryAfterMs) {
                mMixer.dropAll();
                return;
            }
            mLastTry.start();
            if (!open()) {
                mMixer.dropAll();
                return;
            }
        }
        if (mHeld) {
            mSink->resume();
            mHeld = false;
        }
        mQuiet.invalidate();
        if (!mTimer) {
            mTimer = new QTimer(this);
            mTimer->setTimerType(Qt::PreciseTimer);
            mTimer->setInterval(kTickMs);
            QObject::connect(mTimer, &QTimer::timeout, this, [this] { feed(); });
        }
        if (!mTimer->isActive())
            mTimer->start();
        feed();
    }

    void close() {
        if (mTimer)
            mTimer->stop();
        closeSink();
        mMixer.dropAll();
    }

private:
    bool open() {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return false;
        // Our sounds are mono at 44.1 kHz; the mixer follows whatever the device prefers.
        QAudioFormat format;
        format.setSampleRate(44100);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format))
            format = device.preferredFormat();
        if (format.sampleFormat() != QAudioFormat::Int16 && format.sampleFormat() != QAudioFormat::Float)
            return false;
        mSink = new QAudioSink(device, format, this);
        mSink->setBufferSize(format.bytesForDuration(mLeadMs * 1000));
        mIo = mSink->start();
        if (!mIo || mSink->error() != QAudio::NoError) {
            delete mSink;
            mSink = nullptr;
            mIo = nullptr;
            return false;
        }
        mFormat = format;
        mHeld = false;
        mFed = false;
        mUnderruns = 0;
        return true;
    }

    void closeSink() {
        if (mSink) {
            mSink->stop();
            delete mSink;
        }
        mSink = nullptr;
        mIo = nullptr;
    }

    void feed() {
        if (!mSink)
            return;
        if (mSink->error() == QAudio::FatalError || mSink->state() == QAudio::StoppedState) {
            // The device went away: what plays now is lost; a later sound opens it again.
            close();
            return;
        }
        // Written to, the stream is active; idle again, it ran dry since the last write.
        if (mFed && mSink->state() == QAudio::IdleState)
            ++mUnderruns;
        const int frameBytes = mFormat.bytesPerFrame();
        const int channels = mFormat.channelCount();
        const int frames = int(mSink->bytesFree() / frameBytes);
        if (frames > 0) {
            mBlock.resize(size_t(frames) * size_t(channels));
            mMixer.render(mBlock.data(), frames, channels, mFormat.sampleRate());
            mBytes.resize(qsizetype(frames) * frameBytes);
            if (mFormat.sampleFormat() == QAudioFormat::Int16) {
                auto *out = reinterpret_cast<qint16 *>(mBytes.data());
                for (size_t i = 0; i < mBlock.size(); ++i)
                    out[i] = qint16(std::lrint(mBlock[i] * 32767.0f));
            } else {
                std::memcpy(mBytes.data(), mBlock.data(), mBlock.size() * sizeof(float));
            }
            mIo->write(mBytes);
            mFed = true;
        }
        if (!mMixer.idle()) {
            mQuiet.invalidate();
        } else if (!mQuiet.isValid()) {
            mQuiet.start();
        } else if (mUnderruns >= kUnderrunsToGrow && mLeadMs < kMaxLeadMs && mQuiet.elapsed() > kQuietBeforeReopenMs) {
            mLeadMs *= 2;
            closeSink();
            if (!open())
                mTimer->stop(); // the next sound tries again
        } else if (mQuiet.elapsed() > kHoldAfterMs) {
            mTimer->stop();
            mSink->suspend();
            mHeld = true;
        }
    }

    SoundMixer &mMixer;
    QAudioSink *mSink = nullptr;
    QIODevice *mIo = nullptr;
    QTimer *mTimer = nullptr;
    QAudioFormat mFormat;
    QElapsedTimer mQuiet, mLastTry;
    bool mHeld = false;
    bool mFed = false;  // written to since it opened
    int mUnderruns = 0; // since it opened
    int mLeadMs = kLeadMs;
    std::vector<float> mBlock;
    QByteArray mBytes;
};

SoundOutput::SoundOutput() = default;

SoundOutput::~SoundOutput() {
    shutdown();
}

void SoundOutput::prepare() {
    wake();
}

void SoundOutput::play(const ClipRef &clip, float gain, const VoiceOwnerRef &owner, bool restart) {
    if (mShutDown)
        return;
    mMixer.start(clip, gain, owner, restart);
    wake();
}

void SoundOutput::wake() {
    if (mShutDown)
        return;
    if (!mThread) {
        mThread = new QThread;
        mThread->setObjectName(QStringLiteral("Sound output"));
        mFeeder = new Feeder(mMixer);
        mFeeder->moveToThread(mThread);
        mThread->start(QThread::HighestPriority);
    }
    Feeder *feeder = mFeeder;
    QMetaObject::invokeMethod(
        feeder, [feeder] { feeder->wake(); }, Qt::QueuedConnection);
}

void SoundOutput::shutdown() {
    if (mShutDown)
        return;
    mShutDown = true;
    if (mThread) {
        Feeder *feeder = mFeeder;
        QMetaObject::invokeMethod(
            feeder, [feeder] { feeder->close(); }, Qt::BlockingQueuedConnection);
        mThread->quit();
        mThread->wait();
        delete mFeeder;
        delete mThread;
        mFeeder = nullptr;
        mThread = nullptr;
    }
    mMixer.dropAll();
}
