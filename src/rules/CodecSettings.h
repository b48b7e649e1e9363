#pragma once
// Fixed values shared by the preferences writer and reader: the scrambler's alphabets and keys
// and the two constant date texts. They only keep the stored game flags and secret from being
// read at a glance; a file is readable only by a build that uses the same values.
#include <QByteArray>
#include <QString>

namespace CodecSettings {

// Alphabets of the scrambler, by TypeCrypt (1 is the one the files use).
inline constexpr char Alphabet61[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!#$%&()*+-./;<=>?[]^_{|}~";
inline constexpr char Alphabet26[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr char Alphabet32[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

// Keys of the scrambled entries.
inline constexpr char KeyCombinaison[] = "QuatreCouleur";   // "Combinaison"
inline constexpr char KeyPartieGagnee[] = "VictoireTotal";  // "Partie Gagnee"
inline constexpr char KeyPartiePerdue[] = "DefaiteAmereX";  // "Partie Perdue"
inline constexpr char KeyJoueurTriche[] = "TricheurMalinZ"; // "Joueur a Triche"
inline constexpr char KeyCombConnue[] = "SecretDevoileQ";   // "Combinaison Connue"

// The writer's flag text that no launch date can equal, and the reader's comparison text for a
// preferences file without a launch date. Both differ from each other and from any real launch.
inline constexpr char FixedDateText[] = "1970-01-02 03:04:05";
inline constexpr char DefaultDateText[] = "1970-01-01 00:00:00";

// The SQL date-time form of launch date texts.
inline constexpr char SqlDateTimeFormat[] = "yyyy-MM-dd HH:mm:ss";

} // namespace CodecSettings
