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
    QtSound(std::shared_ptr<SoundOutput> output, ClipRef clip, QString name)
        : mOutput(std::move(output)), mClip(std::move(clip)), mName(std::move(name)) {}
    void play() override { mOutput->play(mClip, volumeGain(mVolume), mOwner, true); }
    bool isPlaying() const override { return mOwner->sounding.load() > 0; }
    std::shared_ptr<Sound> clone() const override {
        auto copy = std::make_shared<QtSound>(mOutput, mClip, mName);
        copy->setVolume(mVolume);
        return copy;
    }
    void setVolume(int volume) override { mVolume = volume; }
    int volume() const override { return mVolume; }
    QString name() const override { return mName; }

private:
    std::shared_ptr<SoundOutput> mOutput;
    ClipRef mClip; // shared with copies: decoded once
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
    QFile file(path);
    if (!QFileInfo(path).isFile() || file.size() > kMaxSoundFileBytes || !file.open(QIODevice::ReadOnly))
        return nullptr;
    ClipRef clip = decodeWav(file.readAll());
    if (!clip)
        return nullptr;
    return std::make_shared<QtSound>(mOutput, std::move(clip), QFileInfo(path).fileName());
}

void QtSoundSystem::beep() {
    QApplication::beep();
}

void QtSoundSystem::prepare() {
    mOutput->prepare();
}
