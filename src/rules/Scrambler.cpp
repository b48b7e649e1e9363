/*
 * Adds a key byte to each text byte modulo 256 and writes the sum as two digits in base L, the
 * alphabet's size; decoding rebuilds the sum and subtracts the key byte. Both directions need the
 * same key and alphabet to restore the bytes.
 */
#include "rules/Scrambler.h"

#include "rules/CodecSettings.h"

#include <QList>

namespace Scrambler {

QByteArray alphabet(int typeCrypt) {
    switch (typeCrypt) {
    case 0: {
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        return all;
    }
    case 1:
        return QByteArray(CodecSettings::Alphabet61);
    case 2:
        return QByteArray(CodecSettings::Alphabet26);
    case 3:
        return QByteArray(CodecSettings::Alphabet32);
    default:
        return QByteArray();
    }
}

QByteArray encode(const QByteArray &text, const QByteArray &key, const QByteArray &alphabet) {
    if (key.isEmpty() || text.isEmpty())
        return text;
    const qsizetype L = alphabet.size();
    if (L == 0)
        return QByteArray();
    const qsizetype K = key.size();
    QByteArray out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 1; i <= text.size(); ++i) {
        // Bytes as unsigned values: plain char is signed on some platforms.
        const int c = quint8(text[i - 1]);
        // i starts at 1, so a three-byte key is used in the order 1, 2, 0; decode() counts its
        // pairs from 1 to match.
        const int k = quint8(key[i % K]);
        const int n = (c + k) % 256;
        // With L = 26, byte 65 and key byte 200 give n = 9, written as places 0 and 9. The first
        // place is sure to fit only when L is at least 16.
        out.append(alphabet[n / L]);
        out.append(alphabet[n % L]);
    }
    return out;
}

static int placeOf(char32_t ch, const QByteArray &alphabet) {
    // Narrowing a larger code point to char could turn it into a byte of the alphabet.
    if (ch > 255)
        return -1;
    return int(alphabet.indexOf(char(ch)));
}

QByteArray decode(const QString &text, const QByteArray &key, const QByteArray &alphabet) {
    if (key.isEmpty() || text.isEmpty())
        return text.toUtf8();
    const qsizetype L = alphabet.size();
    if (L == 0)
        return QByteArray();
    const QList<uint> chars = text.toUcs4();
    const qsizetype K = key.size();
    QByteArray out;
    out.reserve(chars.size() / 2 + 1);
    for (qsizetype p = 1; 2 * p - 1 <= chars.size(); ++p) {
        const int t = placeOf(chars[2 * p - 2], alphabet);
        const int u = 2 * p <= chars.size() ? placeOf(chars[2 * p - 1], alphabet) : -1;
        const int k = quint8(key[p % K]);
        // Text that encoding did not produce can land outside 0..255: fold it into one byte.
        const qint64 e = qint64(t) * L + u - k;
        // The remainder keeps its sign, hence the added 256: places 0 and 9 with key byte 200 give
        // -191, which folds back to 65.
        out.append(char(((e % 256) + 256) % 256));
    }
    return out;
}

} // namespace Scrambler
