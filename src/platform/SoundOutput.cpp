#include "platform/SoundOutput.h"

#include "platform/AudioDevice.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLibrary>
#include <QStringList>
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

QStringList audioModulePaths(const QString &programFolder) {
    const QString name = QStringLiteral("tessarin_audio");
    // The build gives the module's folder from the program's folder ("../lib/tessarin").
    const QDir installed(QDir(programFolder).filePath(QStringLiteral(TESSARIN_MODULE_FROM_PROGRAM)));
    return {QDir(programFolder).filePath(name), QDir::cleanPath(installed.filePath(name))};
}

// The audio module, loaded once, on the output thread; null when it is missing or is not ours.
OpenAudioStreamFunction openAudioStream() {
    static const OpenAudioStreamFunction open = []() -> OpenAudioStreamFunction {
        for (const QString &path : audioModulePaths(QCoreApplication::applicationDirPath())) {
            QLibrary module(path);
            if (const auto entry =
                    reinterpret_cast<OpenAudioStreamFunction>(module.resolve(TESSARIN_OPEN_AUDIO_STREAM)))
                return entry;
        }
        return nullptr;
    }();
    return open;
}

// Lives on the output thread: opens the device there and keeps its stream fed from the mixer.
class SoundOutput::Feeder : public QObject {
public:
    explicit Feeder(SoundMixer &mixer) : mMixer(mixer) {}

    void wake() {
        if (!mStream) {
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
            mStream->resume();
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
        mStream.reset();
        mMixer.dropAll();
    }

private:
    bool open() {
        const OpenAudioStreamFunction openStream = openAudioStream();
        mStream.reset(openStream ? openStream(mLeadMs) : nullptr);
        mHeld = false;
        mFed = false;
        mUnderruns = 0;
        return mStream != nullptr;
    }

    void feed() {
        if (!mStream)
            return;
        if (mStream->failed()) {
            // The device went away: what plays now is lost; a later sound opens it again.
            close();
            return;
        }
        if (mFed && mStream->idle())
            ++mUnderruns;
        const int channels = mStream->channels();
        const int frameBytes = channels * int(mStream->isFloat() ? sizeof(float) : sizeof(qint16));
        const int frames = int(mStream->bytesFree() / frameBytes);
        if (frames > 0) {
            mBlock.resize(size_t(frames) * size_t(channels));
            mMixer.render(mBlock.data(), frames, channels, mStream->rate());
            mBytes.resize(qsizetype(frames) * frameBytes);
            if (!mStream->isFloat()) {
                auto *out = reinterpret_cast<qint16 *>(mBytes.data());
                for (size_t i = 0; i < mBlock.size(); ++i)
                    out[i] = qint16(std::lrint(mBlock[i] * 32767.0f));
            } else {
                std::memcpy(mBytes.data(), mBlock.data(), mBlock.size() * sizeof(float));
            }
            mStream->write(mBytes.constData(), mBytes.size());
            mFed = true;
        }
        if (!mMixer.idle()) {
            mQuiet.invalidate();
        } else if (!mQuiet.isValid()) {
            mQuiet.start();
        } else if (mUnderruns >= kUnderrunsToGrow && mLeadMs < kMaxLeadMs && mQuiet.elapsed() > kQuietBeforeReopenMs) {
            mLeadMs *= 2;
            mStream.reset();
            if (!open())
                mTimer->stop(); // the next sound tries again
        } else if (mQuiet.elapsed() > kHoldAfterMs) {
            mTimer->stop();
            mStream->hold();
            mHeld = true;
        }
    }

    SoundMixer &mMixer;
    std::unique_ptr<AudioStream> mStream;
    QTimer *mTimer = nullptr;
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

void SoundOutput::prepare(const std::vector<SourceRef> &sounds) {
    wake();
    if (mShutDown)
        return;
    QMetaObject::invokeMethod(
        mFeeder,
        [sounds] {
            for (const SourceRef &s : sounds)
                s->clip();
        },
        Qt::QueuedConnection);
}

void SoundOutput::play(const SourceRef &sound, float gain, const VoiceOwnerRef &owner, bool restart) {
    if (mShutDown)
        return;
    mMixer.start(sound, gain, owner, restart);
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
