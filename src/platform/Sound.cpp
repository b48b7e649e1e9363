#include "platform/Sound.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace {
class QtSound : public Sound {
public:
    explicit QtSound(const QString &path) : mPath(path) {
        mEffect.setSource(QUrl::fromLocalFile(path));
    }
    void play() override { mEffect.play(); }
    bool isPlaying() const override { return mEffect.isPlaying(); }
    std::shared_ptr<Sound> clone() const override {
        auto copy = std::make_shared<QtSound>(mPath);
        copy->setVolume(volume());
        return copy;
    }
    void setVolume(int volume) override {
        mVolume = volume;
        mEffect.setVolume(qBound(0, volume, 100) / 100.0);
    }
    int volume() const override { return mVolume; }
    QString name() const override { return QFileInfo(mPath).fileName(); }

private:
    QString mPath;
    QSoundEffect mEffect;
    int mVolume = 100;
};
} // namespace

SoundRef QtSoundSystem::load(const QString &path) {
    if (!QFileInfo(path).isFile())
        return nullptr;
    return std::make_shared<QtSound>(path);
}

void QtSoundSystem::beep() { QApplication::beep(); }
