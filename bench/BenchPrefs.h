#pragma once
// The preferences file the benchmarks start the game with, so that they measure a returning
// player's start: no first-launch window, no reminder, a game restored with a known secret,
// the pick-area pegs and the window at known places.
#include "rules/GameFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPoint>

// Where colour c waits in the pick area (board pixels).
inline QPoint pickPlace(int c) {
    return {218 + 26 * (c % 2), 25 + 42 * (c / 2)};
}

// The secret is 5 4 3 2 on a 4-hole, 6-colour board at the "Normal" level; colour c waits in
// the pick area at pickPlace(c).
inline QByteArray preferences(int volume) {
    GameFile::GameRecord r;
    r.dateLaunch = GameFile::dateText(QDateTime::currentDateTime());
    r.dejaDonne = true;
    r.autoCheckUpdt = false;
    r.volSon = qint16(volume);
    r.left = 100;
    r.top = 100;
    r.width = 266;
    r.height = 456;
    r.nbTrous = 4;
    r.nbCouleurs = 6;
    r.noNiveau = 1; // "Normal": a try with an empty hole cannot win
    r.sfx = true;
    r.noSkin = 0;
    r.noTypPawn = 0;
    r.noCoup = 0;
    for (int c = 0; c < 12; ++c)
        r.coulPions[size_t(c)] = qint16(c);
    for (int c = 0; c < 6; ++c)
        r.coordPionsPioch << QStringLiteral("%1,%2,%3").arg(c).arg(pickPlace(c).x()).arg(pickPlace(c).y());
    r.combinaison = {-2, 5, 4, 3, 2, -2};
    for (int row = 0; row < 16; ++row)
        for (int j = 0; j < 6; ++j) {
            r.essai[size_t(j)][size_t(row)] = qint16(j == 0 || j == 5 ? -2 : -1);
            r.essaiReponse[size_t(j)][size_t(row)] = qint16(j < 2 ? -2 : -1);
        }
    return GameFile::write(r);
}

// Writes that file where the game looks for it under the given HOME (with XDG_CONFIG_HOME set
// to HOME/.config); false when it cannot.
inline bool writePreferences(const QString &home, int volume) {
    const QString folder = home + QStringLiteral("/.config/Tessarin");
    QFile f(folder + QStringLiteral("/Tessarin Prefs.txt"));
    const QByteArray bytes = preferences(volume);
    return QDir().mkpath(folder) && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
