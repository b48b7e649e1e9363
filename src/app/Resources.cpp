#include "app/Resources.h"

#include "platform/Platform.h"

#include <QDir>

// Stand-in loader until the resource accessors are finished: loads by name, no caching rules yet.
namespace Resources {
namespace {
QString file(const QString &name) { return QDir(Platform::desktop().resourcesFolder()).filePath(name); }
} // namespace

PictureRef Capot() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("Capot.png"))); return cache; }
PictureRef CapotMasque() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("CapotMasque.png"))); return cache; }
PictureRef BoutonOk() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("BoutonOk.png"))); return cache; }
PictureRef BoutonOkOn() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("BoutonOkOn.png"))); return cache; }
PictureRef BoutonEff() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("BoutonEff.png"))); return cache; }
PictureRef BoutonEffOn() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("BoutonEffOn.png"))); return cache; }
PictureRef BoutonOkMasque() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("BoutonOkMasque.png"))); return cache; }
PictureRef BoutonEffMasque() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("BoutonEffMasque.png"))); return cache; }
PictureRef ImgTriche() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("ImgTriche.png"))); return cache; }
PictureRef ImgCombConnue() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("ImgCombConnue.png"))); return cache; }
PictureRef ImgTrichCombCMasque() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("ImgTrichCombCMasque.png"))); return cache; }
PictureRef DropZone4() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("DropZone4.png"))); return cache; }
PictureRef DropZoneMasque4() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("DropZoneMasque4.png"))); return cache; }
PictureRef DropZone6() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("DropZone6.png"))); return cache; }
PictureRef DropZoneMasque6() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("DropZoneMasque6.png"))); return cache; }
PictureRef DropZoneCheck() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("DropZoneCheck.png"))); return cache; }
PictureRef DropZoneCheckMasque() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("DropZoneCheckMasque.png"))); return cache; }
PictureRef CheckMark() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("CheckMark.png"))); return cache; }
PictureRef CheckMarkMasque() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("CheckMarkMasque.png"))); return cache; }
PictureRef Pions1() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("Pions1.png"))); return cache; }
PictureRef PionMasque1() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("PionMasque1.png"))); return cache; }
PictureRef Pions2() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("Pions2.png"))); return cache; }
PictureRef PionMasque2() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("PionMasque2.png"))); return cache; }
PictureRef Pions3() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("Pions3.png"))); return cache; }
PictureRef Pions4() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("Pions4.png"))); return cache; }
PictureRef Fiches() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("Fiches.png"))); return cache; }
PictureRef FicheMasque() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("FicheMasque.png"))); return cache; }
PictureRef TrouPion() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("TrouPion.png"))); return cache; }
PictureRef TrouPionMasque() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("TrouPionMasque.png"))); return cache; }
PictureRef TrouFiche() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("TrouFiche.png"))); return cache; }
PictureRef TrouFicheMasque() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("TrouFicheMasque.png"))); return cache; }
PictureRef FondDefaut() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("FondDefaut.png"))); return cache; }
PictureRef FondChene() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("FondChene.png"))); return cache; }
PictureRef FondErable() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("FondErable.png"))); return cache; }
PictureRef FondTeck() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("FondTeck.png"))); return cache; }
PictureRef FondRadial() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("FondRadial.png"))); return cache; }
PictureRef FondRecycle() { static PictureRef cache; if (!cache) cache = loadPicture(file(QStringLiteral("FondRecycle.png"))); return cache; }
PictureRef IconApp_128() { static PictureRef cache; if (!cache) cache = loadMultiPicture({file(QStringLiteral("IconApp_128.png")), file(QStringLiteral("IconApp_128@2x.png")), file(QStringLiteral("IconApp_128@3x.png"))}); return cache; }
PictureRef Anvil_Logo() { static PictureRef cache; if (!cache) cache = loadMultiPicture({file(QStringLiteral("Anvil_Logo.png")), file(QStringLiteral("Anvil_Logo@2x.png")), file(QStringLiteral("Anvil_Logo@3x.png"))}); return cache; }
SoundRef Glass() { static bool loaded = false; static SoundRef cache; if (!loaded) { loaded = true; cache = Platform::sound().load(file(QStringLiteral("Glass.wav"))); } return cache; }
SoundRef RadioBeep_t() { static bool loaded = false; static SoundRef cache; if (!loaded) { loaded = true; cache = Platform::sound().load(file(QStringLiteral("RadioBeep_t.wav"))); } return cache; }
SoundRef Bravo() { static bool loaded = false; static SoundRef cache; if (!loaded) { loaded = true; cache = Platform::sound().load(file(QStringLiteral("Bravo.wav"))); } return cache; }
SoundRef Buzzer() { static bool loaded = false; static SoundRef cache; if (!loaded) { loaded = true; cache = Platform::sound().load(file(QStringLiteral("Buzzer.wav"))); } return cache; }
SoundRef Aaah_decuC() { static bool loaded = false; static SoundRef cache; if (!loaded) { loaded = true; cache = Platform::sound().load(file(QStringLiteral("Aaah_decuC.wav"))); } return cache; }
SoundRef Enterprise_3() { static bool loaded = false; static SoundRef cache; if (!loaded) { loaded = true; cache = Platform::sound().load(file(QStringLiteral("Enterprise_3.wav"))); } return cache; }
SoundRef Enterprise_4() { static bool loaded = false; static SoundRef cache; if (!loaded) { loaded = true; cache = Platform::sound().load(file(QStringLiteral("Enterprise_4.wav"))); } return cache; }
SoundRef Whit() { static bool loaded = false; static SoundRef cache; if (!loaded) { loaded = true; cache = Platform::sound().load(file(QStringLiteral("Whit.wav"))); } return cache; }
SoundRef Pouet() { static bool loaded = false; static SoundRef cache; if (!loaded) { loaded = true; cache = Platform::sound().load(file(QStringLiteral("Pouet.wav"))); } return cache; }
SoundRef Pong2003() { static bool loaded = false; static SoundRef cache; if (!loaded) { loaded = true; cache = Platform::sound().load(file(QStringLiteral("Pong2003.wav"))); } return cache; }
SoundRef Tic() { static bool loaded = false; static SoundRef cache; if (!loaded) { loaded = true; cache = Platform::sound().load(file(QStringLiteral("Tic.wav"))); } return cache; }
SoundRef Diapo() { static bool loaded = false; static SoundRef cache; if (!loaded) { loaded = true; cache = Platform::sound().load(file(QStringLiteral("Diapo.wav"))); } return cache; }
SoundRef WindUp() { static bool loaded = false; static SoundRef cache; if (!loaded) { loaded = true; cache = Platform::sound().load(file(QStringLiteral("WindUp.wav"))); } return cache; }
SoundRef He() { static bool loaded = false; static SoundRef cache; if (!loaded) { loaded = true; cache = Platform::sound().load(file(QStringLiteral("He.wav"))); } return cache; }
SoundRef Good_Bad() { static bool loaded = false; static SoundRef cache; if (!loaded) { loaded = true; cache = Platform::sound().load(file(QStringLiteral("Good_Bad.wav"))); } return cache; }
SoundRef Toiiing() { static bool loaded = false; static SoundRef cache; if (!loaded) { loaded = true; cache = Platform::sound().load(file(QStringLiteral("Toiiing.wav"))); } return cache; }
SoundRef Beep3() { static bool loaded = false; static SoundRef cache; if (!loaded) { loaded = true; cache = Platform::sound().load(file(QStringLiteral("Beep3.wav"))); } return cache; }
SoundRef Zoum() { static bool loaded = false; static SoundRef cache; if (!loaded) { loaded = true; cache = Platform::sound().load(file(QStringLiteral("Zoum.wav"))); } return cache; }

void resetCacheForTests() {}

} // namespace Resources
