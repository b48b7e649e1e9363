/*
 * Supplies one saved game in two forms, the bytes on disk and a record built from literals, so
 * that reading and writing can each be checked against the other form. The two must describe the
 * same game: a change to the stored file needs the matching change in the record. The functions
 * are inline so that several test sources can include them.
 */
#pragma once
// The game stored in tests/data/game4_cheated.tessarin: a 4-hole, 8-colour game at row 3 with
// the cheat flag, two ticked holes and a pick-area peg moved from its place.
#include "rules/GameFile.h"
#include "support/Files.h"

#include <QFile>

inline QString goldenPath() {
    return QStringLiteral(TESSARIN_TESTS_DIR "/data/game4_cheated.tessarin");
}

inline QByteArray goldenBytes() {
    QFile f(goldenPath());
    // Stopping here keeps a missing file from passing as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("golden file missing");
    return f.readAll();
}

inline GameFile::GameRecord goldenRecord() {
    GameFile::GameRecord r;
    r.dateLaunch = QStringLiteral("2026-06-15 12:00:00");
    r.dejaDonne = false;
    r.autoCheckUpdt = true;
    r.volSon = 65;
    r.left = 120;
    r.top = 80;
    r.width = 266;
    r.height = 456;
    r.winCtrlOpen = false;
    r.nbTrous = 4;
    r.nbCouleurs = 8;
    r.noNiveau = 1;
    r.sfx = true;
    r.noSkin = 2;
    r.noTypPawn = 3;
    r.noCoup = 3;
    r.gagne = false;
    r.perdu = false;
    r.joueurAtriche = true;
    r.combConnue = false;
    r.coulPions = {3, 7, 0, 11, 5, 1, 9, 2, 10, 4, 8, 6};
    r.coordPionsPioch = QStringList{"3,218,25",  "7,244,25",  "0,218,67",  "11,244,67",
                                    "5,239,101", "1,218,151", "9,244,151", "2,218,193"};
    r.casesChecked = {false, true, false, true, false, false};
    r.combinaison = {-2, 3, 7, 7, 0, -2};
    // Each line holds six peg codes, then six answers: 1 for black, 0 for white, -1 for none. In
    // the first, 3 matches the secret in place and 0 is misplaced, hence 1, 0.
    const qint16 rows[4][12] = {{-2, 3, 0, 5, 1, -2, -2, -2, 1, 0, -1, -1},
                                {-2, 7, 3, 7, 2, -2, -2, -2, 0, 1, 0, -1},
                                {-2, 3, 7, 0, 7, -2, -2, -2, 1, 0, 1, 0},
                                {-2, 3, 7, -1, -1, -2, -2, -2, -1, -1, -1, -1}};
    for (int row = 0; row < 16; ++row)
        for (int j = 0; j < 6; ++j) {
            const bool played = row < 4;
            // The record is indexed by position first, the literal by row first. Rows 4 to 15 are
            // unplayed.
            r.essai[j][row] = played ? rows[row][j] : qint16(j == 0 || j == 5 ? -2 : -1);
            r.essaiReponse[j][row] = played ? rows[row][6 + j] : qint16(j < 2 ? -2 : -1);
        }
    return r;
}
