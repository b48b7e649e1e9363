#include "app/Resources.h"

#include "app/ResetForTests.h"
#include "platform/Platform.h"

#include <QDir>
#include <QHash>

// Each accessor keeps its resource for the whole run. Pictures: an empty cache means "not loaded
// yet", so a picture whose file failed is tried again at its next use. Every picture is read with
// its finer files for screens at 2x and 3x. Sounds: a separate loaded
// flag, set before the load, so a sound is asked of the platform at most once; a failed load (or
// one that throws) leaves the accessor returning null for the rest of the run.
namespace Resources {
namespace {
struct Cache {
    QHash<QString, PictureRef> pictures;
    QHash<QString, SoundRef> sounds;
    QHash<QString, bool> soundLoaded;
};
Cache &cache() {
    static Cache c;
    return c;
}
QString file(const QString &name) {
    return QDir(Platform::desktop().resourcesFolder()).filePath(name);
}
// A picture with its board-resolution file and its finer "@2x" and "@3x" files for high-density
// screens (a missing finer file leaves the picture without that level; the board then enlarges).
PictureRef picture(const QString &name) {
    PictureRef &p = cache().pictures[name];
    if (!p)
        p = loadMultiPicture({file(name + QStringLiteral(".png")), file(name + QStringLiteral("@2x.png")),
                              file(name + QStringLiteral("@3x.png"))});
    return p;
}
SoundRef sound(const QString &name) {
    bool &loaded = cache().soundLoaded[name];
    if (!loaded) {
        loaded = true;
        cache().sounds[name] = Platform::sound().load(file(name + QStringLiteral(".wav")));
    }
    return cache().sounds.value(name);
}
} // namespace

void Prefetch(const QStringList &names) {
    QStringList files;
    for (const QString &name : names)
        if (!cache().pictures.value(name))
            files << file(name + QStringLiteral(".png"));
    prefetchPictureFiles(files);
}

PictureRef Capot() {
    return picture(QStringLiteral("Capot"));
}
PictureRef CapotMasque() {
    return picture(QStringLiteral("CapotMasque"));
}
PictureRef BoutonOk() {
    return picture(QStringLiteral("BoutonOk"));
}
PictureRef BoutonOkOn() {
    return picture(QStringLiteral("BoutonOkOn"));
}
PictureRef BoutonEff() {
    return picture(QStringLiteral("BoutonEff"));
}
PictureRef BoutonEffOn() {
    return picture(QStringLiteral("BoutonEffOn"));
}
PictureRef BoutonOkMasque() {
    return picture(QStringLiteral("BoutonOkMasque"));
}
PictureRef BoutonEffMasque() {
    return picture(QStringLiteral("BoutonEffMasque"));
}
PictureRef ImgTriche() {
    return picture(QStringLiteral("ImgTriche"));
}
PictureRef ImgCombConnue() {
    return picture(QStringLiteral("ImgCombConnue"));
}
PictureRef ImgTrichCombCMasque() {
    return picture(QStringLiteral("ImgTrichCombCMasque"));
}
PictureRef DropZone4() {
    return picture(QStringLiteral("DropZone4"));
}
PictureRef DropZoneMasque4() {
    return picture(QStringLiteral("DropZoneMasque4"));
}
PictureRef DropZone6() {
    return picture(QStringLiteral("DropZone6"));
}
PictureRef DropZoneMasque6() {
    return picture(QStringLiteral("DropZoneMasque6"));
}
PictureRef DropZoneCheck() {
    return picture(QStringLiteral("DropZoneCheck"));
}
PictureRef DropZoneCheckMasque() {
    return picture(QStringLiteral("DropZoneCheckMasque"));
}
PictureRef CheckMark() {
    return picture(QStringLiteral("CheckMark"));
}
PictureRef CheckMarkMasque() {
    return picture(QStringLiteral("CheckMarkMasque"));
}
PictureRef Pions1() {
    return picture(QStringLiteral("Pions1"));
}
PictureRef PionMasque1() {
    return picture(QStringLiteral("PionMasque1"));
}
PictureRef Pions2() {
    return picture(QStringLiteral("Pions2"));
}
PictureRef PionMasque2() {
    return picture(QStringLiteral("PionMasque2"));
}
PictureRef Pions3() {
    return picture(QStringLiteral("Pions3"));
}
PictureRef Pions4() {
    return picture(QStringLiteral("Pions4"));
}
PictureRef Fiches() {
    return picture(QStringLiteral("Fiches"));
}
PictureRef FicheMasque() {
    return picture(QStringLiteral("FicheMasque"));
}
PictureRef TrouPion() {
    return picture(QStringLiteral("TrouPion"));
}
PictureRef TrouPionMasque() {
    return picture(QStringLiteral("TrouPionMasque"));
}
PictureRef TrouFiche() {
    return picture(QStringLiteral("TrouFiche"));
}
PictureRef TrouFicheMasque() {
    return picture(QStringLiteral("TrouFicheMasque"));
}
PictureRef FondDefaut() {
    return picture(QStringLiteral("FondDefaut"));
}
PictureRef FondChene() {
    return picture(QStringLiteral("FondChene"));
}
PictureRef FondErable() {
    return picture(QStringLiteral("FondErable"));
}
PictureRef FondTeck() {
    return picture(QStringLiteral("FondTeck"));
}
PictureRef FondRadial() {
    return picture(QStringLiteral("FondRadial"));
}
PictureRef FondRecycle() {
    return picture(QStringLiteral("FondRecycle"));
}
PictureRef IconApp_128() {
    return picture(QStringLiteral("IconApp_128"));
}
PictureRef Anvil_Logo() {
    return picture(QStringLiteral("Anvil_Logo"));
}
SoundRef Glass() {
    return sound(QStringLiteral("Glass"));
}
SoundRef RadioBeep_t() {
    return sound(QStringLiteral("RadioBeep_t"));
}
SoundRef Bravo() {
    return sound(QStringLiteral("Bravo"));
}
SoundRef Buzzer() {
    return sound(QStringLiteral("Buzzer"));
}
SoundRef Aaah_decuC() {
    return sound(QStringLiteral("Aaah_decuC"));
}
SoundRef Enterprise_3() {
    return sound(QStringLiteral("Enterprise_3"));
}
SoundRef Enterprise_4() {
    return sound(QStringLiteral("Enterprise_4"));
}
SoundRef Whit() {
    return sound(QStringLiteral("Whit"));
}
SoundRef Pouet() {
    return sound(QStringLiteral("Pouet"));
}
SoundRef Pong2003() {
    return sound(QStringLiteral("Pong2003"));
}
SoundRef Tic() {
    return sound(QStringLiteral("Tic"));
}
SoundRef Diapo() {
    return sound(QStringLiteral("Diapo"));
}
SoundRef WindUp() {
    return sound(QStringLiteral("WindUp"));
}
SoundRef He() {
    return sound(QStringLiteral("He"));
}
SoundRef Good_Bad() {
    return sound(QStringLiteral("Good_Bad"));
}
SoundRef Toiiing() {
    return sound(QStringLiteral("Toiiing"));
}
SoundRef Beep3() {
    return sound(QStringLiteral("Beep3"));
}
SoundRef Zoum() {
    return sound(QStringLiteral("Zoum"));
}

} // namespace Resources

void ResetForTests::resources() {
    dropPrefetchedPictureFiles();
    Resources::cache() = Resources::Cache();
}
