#pragma once
// The text format of the preferences file and of saved games, as pure functions on plain data:
// a GameRecord is turned into the file's bytes, and the bytes of a file are read back into a
// GameRecord. No window, no file system: the App/WinMain glue copies state in and out.
//
// The reader treats its input as hostile: whatever the bytes, it never reads out of bounds, and
// it never stores a row or secret code, a current row, an option or a colour table that is out of
// range. A file is read as good only when it agrees with itself: its rows, key pegs, secret and
// ticks fit the board it names.
#include "rules/GameState.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace GameFile {

// Files larger than this are refused unread.
inline constexpr qint64 MaxFileBytes = 1024 * 1024;

// Everything one file carries, plus the few working values the reader hands back.
struct GameRecord {
    // Program settings (only a preferences file restores them).
    QString dateLaunch;      // launch date text (writer input)
    QDateTime dateDerLaunch; // previous launch (reader output, preferences only)
    bool dejaDonne = false;
    bool autoCheckUpdt = false;
    qint16 volSon = 80;
    qint64 left = -1, top = -1, width = 0, height = 0; // main window; the reader sets left and top
    bool winCtrlOpen = false;
    QString fichierPartie; // absolute path text of the last game file, or empty

    // Game options and the game in progress.
    qint16 nbTrous = 4;
    qint16 nbCouleurs = 6;
    qint16 noNiveau = 0;
    bool sfx = true;
    qint16 noSkin = 0;
    qint16 noTypPawn = 1;
    qint16 noCoup = 0;
    bool gagne = false;
    bool perdu = false;
    bool joueurAtriche = false;
    bool combConnue = false;
    Game::ColourTable coulPions{};
    QStringList coordPionsPioch;
    std::array<bool, Game::Positions> casesChecked{};
    Game::Row combinaison{};
    Game::Grid essai{};
    Game::Grid essaiReponse{};
};

// The file's bytes: 39 lines, each ending in CR LF, UTF-8 without byte-order mark.
QByteArray write(const GameRecord &record);

// Something the reader must signal to the player while it goes on reading.
struct Notice {
    enum Kind { Beep, Message } kind;
    QString text; // message box text
};

struct ReadResult {
    bool ok = false;
    std::vector<Notice> notices;
    // Set when a preferences file held a "Fichier Partie" line (the last one's value).
    std::optional<QString> fichierPartie;
};

// The defaults applied before a read (the preferences-only ones when preferences is true).
void applyDefaults(GameRecord &state, bool preferences, const QDateTime &dateDuJour);

// Reads the bytes of an existing file into state, which holds the defaults and the current values
// beforehand. Values read before a failure stay in state, as the program's reader has always
// done, but only values within their ranges. The colour table always ends valid.
ReadResult read(const QByteArray &bytes, bool preferences, GameRecord &state);

// The colour-table check: true when the table is a permutation of 0..11 (or all zeros, read as
// the identity) and check is true; otherwise the table becomes the identity.
bool verifyColours(Game::ColourTable &table, bool check);

// Decimal integer in the 16-bit range, a fraction truncated toward zero; nullopt when the text is
// not such a number.
std::optional<qint16> parseInt16(QStringView text);

// Cuts the bytes of a file into lines at CR LF, LF or CR (a last line end adds no empty line).
QStringList splitLines(const QByteArray &bytes);

// The launch date text of a date (19 characters).
QString dateText(const QDateTime &date);

} // namespace GameFile
