// The scrambler of the game flags and the secret, on UTF-8 text (the work is in storage).
#include "app/Fncts.h"

#include "rules/Scrambler.h"

namespace Fncts {

QString CoDec(const QString &text, const QString &key, bool encode, int typeCrypt) {
    const QByteArray utf8 = text.toUtf8();
    if (key.isEmpty() || utf8.isEmpty())
        return QString::fromUtf8(utf8);
    if (typeCrypt == 0)
        InternalError(QStringLiteral("CoDec. TypeCrypt = 0 shouldn't be used !"));
    const QByteArray alphabet = Scrambler::alphabet(typeCrypt);
    const QByteArray keyBytes = key.toUtf8();
    if (encode) {
        // The 256-value alphabet of TypeCrypt 0 maps each byte to the character of that code.
        return QString::fromLatin1(Scrambler::encode(utf8, keyBytes, alphabet));
    }
    return QString::fromUtf8(Scrambler::decode(text, keyBytes, alphabet));
}

} // namespace Fncts
