#include "platform/Sound.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

#include <memory>
#include <set>

namespace {
// Qt's sound effects must go before the application object does, while sounds are shared
// pointers that may be kept in statics for the whole run: every live sound is known here, and
// their effects are released when the application goes (the sounds then stay silent).
class QtSound;
std::set<QtSound *> &liveSounds() {
    // Never destroyed: sounds kept in other statics may go after every static of this file.
    static auto *sounds = new std::set<QtSound *>;
    return *sounds;
}

class QtSound : public Sound {
public:
    explicit QtSound(const QString &path) : mPath(path), mEffect(std::make_unique<QSoundEffect>()) {
        mEffect->setSource(QUrl::fromLocalFile(path));
        static bool registered = false;
        if (!registered && QCoreApplication::instance()) {
            qAddPostRoutine(releaseAll);
            registered = true;
        }
        liveSounds().insert(this);
    }
    ~QtSound() override { liveSounds().erase(this); }
    void play() override {
        if (mEffect)
            mEffect->play();
    }
    bool isPlaying() const override { return mEffect && mEffect->isPlaying(); }
    std::shared_ptr<Sound> clone() const override {
        auto copy = std::make_shared<QtSound>(mPath);
        copy->setVolume(volume());
        return copy;
    }
    void setVolume(int volume) override {
        mVolume = volume;
        if (mEffect)
            mEffect->setVolume(qBound(0, volume, 100) / 100.0);
    }
    int volume() const override { return mVolume; }
    QString name() const override { return QFileInfo(mPath).fileName(); }

private:
    static void releaseAll() {
        for (QtSound *s : liveSounds())
            s->mEffect.reset();
    }
    QString mPath;
    std::unique_ptr<QSoundEffect> mEffect;
    int mVolume = 100;
};
} // namespace

SoundRef QtSoundSystem::load(const QString &path) {
    if (!QFileInfo(path).isFile())
        return nullptr;
    return std::make_shared<QtSound>(path);
}

void QtSoundSystem::beep() {
    QApplication::beep();
}
