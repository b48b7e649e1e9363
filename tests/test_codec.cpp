/*
 * Checks the byte scrambler directly and through Fncts::CoDec, which carries text as UTF-8 bytes
 * and picks the alphabet by number. Each byte is added to a key byte modulo 256 and written as two
 * alphabet characters, the quotient and the remainder by the alphabet's size. Round trips cover
 * all pairs of text and key byte, then come the order in which key bytes are used, foreign input,
 * and empty or unknown arguments. The CoDec tests on bad arguments hold a TestPlatform, so that
 * error boxes are caught.
 */
#include "support/Fakes.h"

#include "app/Fncts.h"
#include "rules/CodecSettings.h"
#include "rules/Scrambler.h"

#include <QtTest>

// The scrambler that hides the stored game flags and secret: it must give back every byte it was
// given, and decode any foreign text without failing or reading outside its alphabet.
class TestCoDec : public QObject {
    Q_OBJECT
private slots:
    void everyByteWithEveryKeyByteSurvivesARoundTrip_data() {
        QTest::addColumn<int>("typeCrypt");
        QTest::newRow("the 61-character alphabet the files use") << 1;
        QTest::newRow("the 26-character alphabet") << 2;
        QTest::newRow("the 32-character alphabet") << 3;
    }
    void everyByteWithEveryKeyByteSurvivesARoundTrip() {
        QFETCH(int, typeCrypt);
        const QByteArray alphabet = Scrambler::alphabet(typeCrypt);
        // The first text byte uses key byte 1: a two-byte key puts the byte under test there.
        QByteArray text(1, '\0');
        for (int k = 0; k < 256; ++k) {
            // The key is joined as bytes, not as a C string, so key byte 0 stays in it and the key
            // is two bytes long for all 256 values.
            const QByteArray key = QByteArray(1, 'x') + char(k);
            for (int c = 0; c < 256; ++c) {
                text[0] = char(c);
                const QByteArray enc = Scrambler::encode(text, key, alphabet);
                QCOMPARE(enc.size(), 2);
                // Two characters per byte are enough since even the smallest alphabet, with 26
                // places, gives 676 pairs for 256 values. The first index reaches at most 255 / 26
                // = 9, 255 / 32 = 7 or 255 / 61 = 4.
                QVERIFY(alphabet.contains(enc[0]) && alphabet.contains(enc[1]));
                // n < 256 keeps the pair's first character among the alphabet's first places.
                QVERIFY(alphabet.indexOf(enc[0]) <= 255 / alphabet.size());
                const QByteArray dec = Scrambler::decode(QString::fromLatin1(enc), key, alphabet);
                if (dec != text)
                    QFAIL(qPrintable(QStringLiteral("byte %1 with key byte %2").arg(c).arg(k)));
            }
        }
    }

    void aTextWithAnAccentRoundTripsThroughTheUtf8Bytes() {
        const QString plain = QStringLiteral("Partie gagnée\t-2\t11");
        const QString enc = Fncts::CoDec(plain, QString::fromLatin1(CodecSettings::KeyCombinaison), true, 1);
        // "é" is two UTF-8 bytes, so four alphabet characters.
        QCOMPARE(enc.size(), 2 * plain.toUtf8().size());
        for (QChar ch : enc)
            QVERIFY(QByteArray(CodecSettings::Alphabet61).contains(char(ch.unicode())));
        QCOMPARE(Fncts::CoDec(enc, QString::fromLatin1(CodecSettings::KeyCombinaison), false, 1), plain);
    }

    void theFirstByteUsesTheKeysSecondLetter() {
        const QByteArray key("ABC"); // K = 3
        const QByteArray alphabet = Scrambler::alphabet(1);
        // Restates the formula independently of the scrambler. For 'a' with 'B', 97 + 66 = 163,
        // which gives places 163 / 61 = 2 and 163 % 61 = 41. The quint8 casts keep bytes above 127
        // from counting as negative.
        auto pairFor = [&](char c, char k) {
            const int n = (quint8(c) + quint8(k)) % 256;
            return QByteArray() + alphabet[n / 61] + alphabet[n % 61];
        };
        const QByteArray enc = Scrambler::encode("aaaa", key, alphabet);
        QCOMPARE(enc.mid(0, 2), pairFor('a', 'B')); // position 1: key byte 1
        QCOMPARE(enc.mid(2, 2), pairFor('a', 'C')); // position 2: key byte 2
        QCOMPARE(enc.mid(4, 2), pairFor('a', 'A')); // position K: key byte 0
        QCOMPARE(enc.mid(6, 2), pairFor('a', 'B')); // position K + 1: key byte 1 again
        // A one-letter key serves every byte.
        QCOMPARE(Scrambler::encode("aa", "Z", alphabet), pairFor('a', 'Z') + pairFor('a', 'Z'));
    }

    void foreignTextDecodesWithoutFailing_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("characters outside the alphabet") << QStringLiteral("  \t\t@@`'");
        QTest::newRow("lower-case letters the alphabet lacks") << QStringLiteral("abcdefgh");
        QTest::newRow("non-Latin characters and an emoji") << QStringLiteral("éàü漢字😀");
        QTest::newRow("an odd number of characters") << QStringLiteral("2W2Y2");
        QTest::newRow("the highest pairs of the alphabet") << QStringLiteral("~~~~}~");
        QTest::newRow("a lone surrogate") << QString(QChar(0xD800));
    }
    void foreignTextDecodesWithoutFailing() {
        QFETCH(QString, text);
        TestPlatform tp; // an unexpected box would fail the test
        const QByteArray dec = Scrambler::decode(text, CodecSettings::KeyJoueurTriche, Scrambler::alphabet(1));
        // Size follows code points, not UTF-16 units: the emoji counts once, so that row's six
        // characters give 3 bytes. An odd count rounds up, as five characters also give 3.
        QCOMPARE(dec.size(), (text.toUcs4().size() + 1) / 2);
        const QString viaCoDec = Fncts::CoDec(text, QString::fromLatin1(CodecSettings::KeyJoueurTriche), false, 1);
        // Turning the decoded bytes into text can merge several bytes into one character but never
        // lengthens it, hence at most, not equal.
        QVERIFY(viaCoDec.size() <= dec.size());
        QVERIFY(tp.dialogs->shown.empty());
    }

    void nothingIsScrambledWithoutKeyOrText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("typeCrypt");
        QTest::newRow("an empty key leaves the text as it is") << QStringLiteral("é12") << QString() << 1;
        QTest::newRow("an empty key is not even checked for type 0") << QStringLiteral("abc") << QString() << 0;
        QTest::newRow("an empty text stays empty with type 0") << QString() << QStringLiteral("Key") << 0;
    }
    void nothingIsScrambledWithoutKeyOrText() {
        // Encoding and decoding must both hand the text back untouched, and the missing box shows
        // that the empty key or text is dealt with before type 0 is reported.
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(int, typeCrypt);
        TestPlatform tp;
        QCOMPARE(Fncts::CoDec(text, key, true, typeCrypt), text);
        QCOMPARE(Fncts::CoDec(text, key, false, typeCrypt), text);
        QVERIFY(tp.dialogs->shown.empty());
    }

    void typeZeroWarnsAndStillRoundTrips() {
        TestPlatform tp;
        tp.dialogs->allowUnexpected = true;
        const QString enc = Fncts::CoDec(QStringLiteral("ok"), QStringLiteral("Key"), true, 0);
        // Checked before the decoding call, so the record holds the one box from encoding. The
        // warning does not stop the work: the text still comes back whole.
        QCOMPARE(tp.dialogs->messages(),
                 QStringList{
                     QStringLiteral("Error ! Please contact the authors.\nCoDec. TypeCrypt = 0 shouldn't be used !")});
        QCOMPARE(tp.sound->beeps, 0);
        QCOMPARE(Fncts::CoDec(enc, QStringLiteral("Key"), false, 0), QStringLiteral("ok"));
    }

    void anUnknownTypeGivesAnEmptyText() {
        TestPlatform tp;
        // An unknown type gives an empty result in both directions, not the unchanged text that an
        // empty key gives. Unexpected boxes are not allowed here, so it must also stay silent.
        QCOMPARE(Fncts::CoDec(QStringLiteral("abc"), QStringLiteral("Key"), true, 7), QString());
        QCOMPARE(Fncts::CoDec(QStringLiteral("abcd"), QStringLiteral("Key"), false, -1), QString());
    }
};

QTEST_MAIN(TestCoDec)
#include "test_codec.moc"
