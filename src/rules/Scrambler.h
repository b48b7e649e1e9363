#pragma once
// The keyed, reversible text scrambler behind Fncts::CoDec, on plain bytes. Each input byte
// becomes two alphabet characters; decoding takes the characters back in pairs. Decoding never
// fails: a character outside the alphabet counts as place -1 and every decoded value is folded
// into one byte.
#include <QByteArray>
#include <QString>

namespace Scrambler {

// The alphabet of a TypeCrypt: 1, 2, 3 the fixed alphabets, 0 the 256 byte values in order,
// anything else empty.
QByteArray alphabet(int typeCrypt);

// Encodes the bytes of text with the key's bytes; an empty key, text or alphabet gives the text
// unchanged (empty alphabet: empty result).
QByteArray encode(const QByteArray &text, const QByteArray &key, const QByteArray &alphabet);

// Decodes the characters (code points) of text taken in pairs; a last single character pairs
// with "not found".
QByteArray decode(const QString &text, const QByteArray &key, const QByteArray &alphabet);

} // namespace Scrambler
