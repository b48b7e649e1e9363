#pragma once
// The pictures and sounds of the game, each read by name from the resources folder on first use
// and kept for the run. A picture that failed to load is tried again at its next use; a sound is
// loaded at most once. Every picture holds its "@2x" and "@3x" files too, for high-density
// screens; sizes, positions and hit tests use the board-resolution file.
#include "platform/Picture.h"
#include "platform/Sound.h"

namespace Resources {

// Starts reading these pictures (by name, board resolution) on worker threads, so that the
// accessors that follow find them decoded. Pictures already read are skipped.
void Prefetch(const QStringList &names);

// The board pictures.
PictureRef Capot();
PictureRef CapotMasque();
PictureRef BoutonOk();
PictureRef BoutonOkOn();
PictureRef BoutonEff();
PictureRef BoutonEffOn();
PictureRef BoutonOkMasque();
PictureRef BoutonEffMasque();
PictureRef ImgTriche();
PictureRef ImgCombConnue();
PictureRef ImgTrichCombCMasque();
PictureRef DropZone4();
PictureRef DropZoneMasque4();
PictureRef DropZone6();
PictureRef DropZoneMasque6();
PictureRef DropZoneCheck();
PictureRef DropZoneCheckMasque();
PictureRef CheckMark();
PictureRef CheckMarkMasque();
PictureRef Pions1();
PictureRef PionMasque1();
PictureRef Pions2();
PictureRef PionMasque2();
PictureRef Pions3();
PictureRef Pions4();
PictureRef Fiches();
PictureRef FicheMasque();
PictureRef TrouPion();
PictureRef TrouPionMasque();
PictureRef TrouFiche();
PictureRef TrouFicheMasque();
PictureRef FondDefaut();
PictureRef FondChene();
PictureRef FondErable();
PictureRef FondTeck();
PictureRef FondRadial();
PictureRef FondRecycle();

// The about window's pictures.
PictureRef IconApp_128();
PictureRef Anvil_Logo();

// Sounds, in the order the volume setting visits them.
SoundRef Glass();
SoundRef RadioBeep_t();
SoundRef Bravo();
SoundRef Buzzer();
SoundRef Aaah_decuC();
SoundRef Enterprise_3();
SoundRef Enterprise_4();
SoundRef Whit();
SoundRef Pouet();
SoundRef Pong2003();
SoundRef Tic();
SoundRef Diapo();
SoundRef WindUp();
SoundRef He();
SoundRef Good_Bad();
SoundRef Toiiing();
SoundRef Beep3();
SoundRef Zoum();

} // namespace Resources
