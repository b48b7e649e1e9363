#include "platform/Sound.h"

#include "platform/SoundMixer.h"
#include "platform/SoundOutput.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <mutex>
#include <set>

namespace {

// Sound files larger than this are not ours: they are refused unread.
constexpr qint64 kMaxSoundFileBytes = 16 * 1024 * 1024;
// Enough of a file to hold the headers of a WAV file and its first samples.
constexpr qint64 kHeaderBytes = 4096;

// The audio output's objects must go before the application object does, while the sound
// system may live in a static for the whole run: every live output is known here and closed
// when the application goes (sounds played after that stay silent).
std::mutex gOutputsMutex;
std::set<SoundOutput *> &liveOutputs() {
    // Never destroyed: outputs kept in other statics may go after every static of this file.
    static auto *outputs = new std::set<SoundOutput *>;
    return *outputs;
}
void shutDownOutputs() {
    std::lock_guard lock(gOutputsMutex);
    for (SoundOutput *o : liveOutputs())
        o->shutdown();
}

class QtSound : public Sound {
public:
    QtSound(std::shared_ptr<SoundOutput> output, SourceRef source, QString name)
        : mOutput(std::move(output)), mSource(std::move(source)), mName(std::move(name)) {}
    void play() override { mOutput->play(mSource, volumeGain(mVolume), mOwner, true); }
    bool isPlaying() const override { return mOwner->sounding.load() > 0; }
    std::shared_ptr<Sound> clone() const override {
        auto copy = std::make_shared<QtSound>(mOutput, mSource, mName);
        copy->setVolume(mVolume);
        return copy;
    }
    void setVolume(int volume) override { mVolume = volume; }
    int volume() const override { return mVolume; }
    QString name() const override { return mName; }

private:
    std::shared_ptr<SoundOutput> mOutput;
    SourceRef mSource; // shared with copies: decoded once
    VoiceOwnerRef mOwner = std::make_shared<VoiceOwner>();
    QString mName;
    int mVolume = 100;
};

} // namespace

QtSoundSystem::QtSoundSystem() : mOutput(std::make_shared<SoundOutput>()) {
    static bool registered = false;
    if (!registered && QCoreApplication::instance()) {
        qAddPostRoutine(shutDownOutputs);
        registered = true;
    }
    std::lock_guard lock(gOutputsMutex);
    liveOutputs().insert(mOutput.get());
}

QtSoundSystem::~QtSoundSystem() {
    {
        std::lock_guard lock(gOutputsMutex);
        liveOutputs().erase(mOutput.get());
    }
    // Sounds still held elsewhere keep the output object, silent from here on.
    mOutput->shutdown();
}

SoundRef QtSoundSystem::load(const QString &path) {
    // Only the header is read here, to refuse what is not a sound we can play; the samples are
    // decoded on the output thread, once the window is on screen or at the first play.
    QFile file(path);
    if (!QFileInfo(path).isFile() || file.size() > kMaxSoundFileBytes || !file.open(QIODevice::ReadOnly) ||
        !decodeWav(file.read(kHeaderBytes)))
        return nullptr;
    auto source = std::make_shared<const SoundSource>(path);
    std::erase_if(mSources, [](const auto &weak) { return weak.expired(); });
    mSources.push_back(source);
    return std::make_shared<QtSound>(mOutput, std::move(source), QFileInfo(path).fileName());
}

void QtSoundSystem::beep() {
    QApplication::beep();
}

void QtSoundSystem::prepare() {
    std::vector<SourceRef> sounds;
    for (const auto &weak : mSources)
        if (SourceRef s = weak.lock())
            sounds.push_back(std::move(s));
    mOutput->prepare(sounds);
}
