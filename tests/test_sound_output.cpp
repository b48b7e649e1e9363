// The real sound output's arithmetic, without a device: WAV files decoded, the volume's scale,
// voices mixed, started over, counted and kept below full scale, and the sound system's loading;
// and the audio module's media backend, which keeps its notes to itself.
#include "platform/AudioDevice.h"
#include "platform/MediaBackend.h"
#include "platform/Sound.h"
#include "platform/SoundMixer.h"

#include <QAudio>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <cstring>

namespace {

// A WAV file of the given samples (full scale = 1.0), in PCM of `bits` (8, 16, 24 or 32) or
// 32-bit float (format 3), interleaved over `channels`.
QByteArray wav(const std::vector<double> &frames, int channels = 1, int bits = 16, int format = 1, int rate = 44100,
               bool extensible = false) {
    QByteArray data;
    // Each frame's value is written once per channel, so all channels of a frame are equal and a
    // mix down to mono must give back the input. With no frames, as in the row without a channel,
    // the data stays empty.
    for (double v : frames)
        for (int c = 0; c < channels; ++c) {
            char b[4];
            // The format is checked before the bits, so a float file holds four bytes a sample
            // whatever `bits` says. Any format other than 3 gets plain integer samples, and only
            // the header then claims something else.
            if (format == 3) {
                const float f = float(v);
                quint32 raw;
                std::memcpy(&raw, &f, 4);
                qToLittleEndian(raw, b);
                data.append(b, 4);
            } else if (bits == 8) {
                // 8-bit WAV samples are unsigned with silence at 128: 0.5 becomes 64 + 128 = 192,
                // and -0.5 becomes 64.
                data.append(char(quint8(std::lround(v * 127) + 128)));
            } else if (bits == 16) {
                qToLittleEndian(qint16(std::lround(v * 32767)), b);
                data.append(b, 2);
            } else if (bits == 24) {
                // The shift moves the 24-bit value into the upper three bytes, so the lowest byte,
                // which little-endian order puts first, is zero and is left out below. 0.5 gives
                // 0x400000, shifted 0x40000000, and the bytes 00 00 40 are kept.
                qToLittleEndian(qint32(std::lround(v * 8388607)) << 8, b);
                data.append(b + 1, 3);
            } else {
                // Every other bit depth lands here too. The 12-bit row gets four bytes a sample
                // under a header saying 12, which is enough for a file that has to be refused by
                // its header.
                qToLittleEndian(qint32(std::lround(v * 2147483647.0)), b);
                data.append(b, 4);
            }
        }
    auto u16 = [](QByteArray &out, quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    auto u32 = [](QByteArray &out, quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    QByteArray fmt;
    // An extensible header carries the tag 0xFFFE here and the real format further down, at the
    // start of the sub-format identifier.
    u16(fmt, extensible ? 0xFFFE : quint16(format));
    u16(fmt, quint16(channels));
    u32(fmt, quint32(rate));
    u32(fmt, quint32(rate * channels * bits / 8));
    u16(fmt, quint16(channels * bits / 8));
    u16(fmt, quint16(bits));
    if (extensible) {
        // The extension's length: 2 bytes of valid bits, 4 of channel mask and 16 of sub-format
        // identifier make 22. Only the identifier's first two bytes are filled in, so the row
        // using this needs a decoder that goes by them and ignores the zeros after them.
        u16(fmt, 22);
        u16(fmt, quint16(bits));
        u32(fmt, 0);
        u16(fmt, quint16(format));
        fmt.append(14, '\0');
    }
    QByteArray out("RIFF");
    // The RIFF size counts everything after itself: "WAVE", then both chunks with their 8-byte
    // headers. Four 16-bit mono samples give 4 + 8 + 16 + 8 + 8 = 44, in a file of 52 bytes.
    u32(out, quint32(4 + 8 + fmt.size() + 8 + data.size()));
    out.append("WAVE");
    out.append("fmt ");
    u32(out, quint32(fmt.size()));
    out.append(fmt);
    out.append("data");
    u32(out, quint32(data.size()));
    out.append(data);
    return out;
}

// Makes a clip without going through the decoder, so the mixer tests know their samples to the
// last bit and can compare the output exactly.
ClipRef clipOf(std::vector<float> samples, int rate = 44100) {
    auto c = std::make_shared<SoundClip>();
    c->rate = rate;
    c->samples = std::move(samples);
    return c;
}

// The buffer starts at -9, far outside anything the mixer should produce, so a frame it fails to
// write shows up instead of passing for silence. Each call moves the mixer's voices on, so
// successive calls on one mixer yield successive stretches of sound.
std::vector<float> render(SoundMixer &m, int frames, int channels = 1, int rate = 44100) {
    std::vector<float> out(size_t(frames * channels), -9.0f);
    m.render(out.data(), frames, channels, rate);
    return out;
}

} // namespace

class TestSoundOutput : public QObject {
    Q_OBJECT
private slots:
    // First, as the media backend starts once in a process: opened through the audio module as
    // the game opens it, the backend (FFmpeg's, on Qt 6.8) tells nothing of its version or of the
    // video decoders it has.
    void theMediaBackendSaysNothingOfItself() {
        qunsetenv("QT_LOGGING_RULES");
        // Has to come before the module is opened, because opening a stream starts the backend and
        // any messages about itself would come then.
        MediaBackend::quieten();
        // Static because a message handler is a plain function pointer: the lambda can capture
        // nothing, yet has to reach this list.
        static QStringList heard;
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
                if (type == QtDebugMsg || type == QtInfoMsg)
                    heard << QString::fromUtf8(context.category ? context.category : "") + QStringLiteral(": ") + text;
            });
        QLibrary module(QStringLiteral(TESSARIN_AUDIO_MODULE));
        const auto open = reinterpret_cast<OpenAudioStreamFunction>(module.resolve(TESSARIN_OPEN_AUDIO_STREAM));
        // No device here: the stream may well not open, but the backend has started.
        if (open)
            delete open(40);
        // Restored before the first check, since a failing QVERIFY2 returns at once and would
        // leave the collecting handler in place for the tests that follow.
        qInstallMessageHandler(previous);
        QVERIFY2(open, qPrintable(module.errorString()));
        for (const QString &line : std::as_const(heard))
            QVERIFY2(!line.startsWith(QLatin1String("qt.multimedia")), qPrintable(heard.join(u'\n')));
    }

    void wavFilesDecodeToMonoSamples_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("rate");
        QTest::addColumn<std::vector<float>>("samples");
        const std::vector<double> ramp{0.0, 0.5, -0.5, 0.25};
        const std::vector<float> expected{0.0f, 0.5f, -0.5f, 0.25f};
        QTest::newRow("16-bit mono") << wav(ramp) << 44100 << expected;
        QTest::newRow("8-bit unsigned") << wav(ramp, 1, 8) << 44100 << expected;
        QTest::newRow("24-bit") << wav(ramp, 1, 24) << 44100 << expected;
        QTest::newRow("32-bit integer") << wav(ramp, 1, 32) << 44100 << expected;
        QTest::newRow("32-bit float") << wav(ramp, 1, 32, 3) << 44100 << expected;
        QTest::newRow("extensible header") << wav(ramp, 1, 16, 1, 44100, true) << 44100 << expected;
        QTest::newRow("stereo is mixed to mono") << wav(ramp, 2) << 44100 << expected;
        QTest::newRow("its own rate is kept") << wav(ramp, 1, 16, 1, 22050) << 22050 << expected;
        QByteArray longer = wav(ramp);
        // The size field follows the four letters of the chunk's name. It now claims 1000 bytes
        // where only 8 are left.
        qToLittleEndian(quint32(1000), longer.data() + longer.indexOf("data") + 4);
        QTest::newRow("a data chunk claiming more is read as far as it goes") << longer << 44100 << expected;
        QByteArray padded = wav(ramp);
        // Byte 12 is just after "WAVE". The chunk is 8 bytes of header, 3 of content and 1 of
        // padding; the length 12 is given because the zeros inside would end the string early. The
        // RIFF size still says 44, an end at byte 52, while the samples now start at byte 56, so
        // they must be read past that stated end.
        padded.insert(12, QByteArray("LIST\x03\0\0\0abc\0", 12));
        QTest::newRow("an odd-sized chunk before the format is skipped with its pad byte")
            << padded << 44100 << expected;
    }
    void wavFilesDecodeToMonoSamples() {
        QFETCH(QByteArray, file);
        QFETCH(int, rate);
        QFETCH(std::vector<float>, samples);
        const ClipRef clip = decodeWav(file);
        QVERIFY(clip);
        QCOMPARE(clip->rate, rate);
        // The lengths are compared first because the loop indexes both vectors. The tolerance of
        // 0.01 leaves room for 8-bit steps: 0.5 is stored as 64 steps above the middle, which is
        // 0.5 of 128 or 0.504 of 127.
        QCOMPARE(clip->samples.size(), samples.size());
        for (size_t i = 0; i < samples.size(); ++i)
            QVERIFY2(std::fabs(clip->samples[i] - samples[i]) < 0.01f, qPrintable(QString::number(i)));
    }

    void filesThatAreNotPlainWavAreRefused_data() {
        QTest::addColumn<QByteArray>("file");
        const QByteArray good = wav({0.1, 0.2});
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not RIFF") << QByteArray("RIFX") + good.mid(4);
        // The format chunk's content runs from byte 20 to 36, so the file ends after ten of its
        // sixteen bytes.
        QTest::newRow("cut inside the header") << good.left(30);
        QTest::newRow("compressed samples") << wav({0.1, 0.2}, 1, 16, 2);
        QTest::newRow("no channel") << wav({}, 0);
        QTest::newRow("12-bit samples") << wav({0.1}, 1, 12);
        QByteArray noFormat = good;
        // The renamed chunk keeps its size, so it can be stepped over as an unknown one and the
        // data chunk is reached with no format known.
        noFormat.replace("fmt ", "junk");
        QTest::newRow("data before any format") << noFormat;
        QByteArray hugeChunk = good;
        // Byte 16 holds the format chunk's size. The value also tests for overflow: added to the
        // content's position, 20, in 32 bits it wraps round to 4, which would look like a place
        // inside the file.
        qToLittleEndian(quint32(0xFFFFFFF0), hugeChunk.data() + 16);
        QTest::newRow("a chunk claiming more than the file") << hugeChunk;
    }
    void filesThatAreNotPlainWavAreRefused() {
        QFETCH(QByteArray, file);
        QVERIFY(!decodeWav(file));
    }

    void theVolumeFollowsAPerceptualScale() {
        QCOMPARE(volumeGain(0), 0.0f);
        QCOMPARE(volumeGain(100), 1.0f);
        QCOMPARE(volumeGain(-5), 0.0f);
        QCOMPARE(volumeGain(150), 1.0f);
        QVERIFY(volumeGain(1) > 0.0f);
        for (int v = 1; v <= 100; ++v)
            QVERIFY(volumeGain(v) >= volumeGain(v - 1));
        // The curve of Qt Multimedia's logarithmic volume scale: half way on the slider is far
        // below half the amplitude, as the ear hears it.
        for (int v = 0; v <= 100; ++v) {
            const double qt =
                QAudio::convertVolume(v / 100.0, QAudio::LogarithmicVolumeScale, QAudio::LinearVolumeScale);
            QVERIFY2(std::fabs(volumeGain(v) - std::clamp(qt, 0.0, 1.0)) < 1e-6, qPrintable(QString::number(v)));
        }
        // Half way gives -ln(0.5) / ln(100), about 0.15.
        QVERIFY(volumeGain(50) < 0.2f);
    }

    void aVoicePlaysItsSamplesExactlyAndCountsUntilItsLastOne() {
        SoundMixer m;
        auto owner = std::make_shared<VoiceOwner>();
        m.start(clipOf({0.1f, -0.2f, 0.3f, 0.4f, -0.5f}), 1.0f, owner, true);
        // The count rises in start() itself, before anything is rendered.
        QCOMPARE(owner->sounding.load(), 1);
        QVERIFY(!m.idle());
        QCOMPARE(render(m, 3), std::vector<float>({0.1f, -0.2f, 0.3f}));
        QCOMPARE(owner->sounding.load(), 1);
        // The end of the sound, then silence: the voice ends with its last sample.
        QCOMPARE(render(m, 4), std::vector<float>({0.4f, -0.5f, 0.0f, 0.0f}));
        QCOMPARE(owner->sounding.load(), 0);
        QVERIFY(m.idle());
    }

    void voicesAddUpAtTheirOwnGainOnEveryChannel() {
        SoundMixer m;
        auto a = std::make_shared<VoiceOwner>(), b = std::make_shared<VoiceOwner>();
        m.start(clipOf({0.2f, 0.2f}), 0.5f, a, true);
        m.start(clipOf({0.1f, 0.1f, 0.1f}), 1.0f, b, true);
        const std::vector<float> out = render(m, 3, 2);
        // Two interleaved values a frame. In the first two frames 0.2 * 0.5 + 0.1 = 0.2; in the
        // third the first voice is over and 0.1 remains.
        const std::vector<float> expected{0.2f, 0.2f, 0.2f, 0.2f, 0.1f, 0.1f};
        for (size_t i = 0; i < out.size(); ++i)
            QVERIFY(std::fabs(out[i] - expected[i]) < 1e-6f);
        QCOMPARE(a->sounding.load(), 0);
        QCOMPARE(b->sounding.load(), 0);
    }

    void aCopyPlaysOverTheSoundWhileARestartFadesTheEarlierVoice() {
        const ClipRef tone = clipOf(std::vector<float>(4410, 0.3f));
        SoundMixer m;
        auto sound = std::make_shared<VoiceOwner>(), copy = std::make_shared<VoiceOwner>();
        m.start(tone, 1.0f, sound, true);
        render(m, 100);
        // A copy has an owner of its own: both are heard together.
        m.start(tone, 1.0f, copy, true);
        std::vector<float> out = render(m, 10);
        QVERIFY(std::fabs(out[0] - 0.6f) < 1e-6f);
        // The same sound started again: its earlier voice fades out within 5 ms, without a step.
        m.start(tone, 1.0f, sound, true);
        // The fading voice still counts until its fade is over, next to the one that replaces it.
        QCOMPARE(sound->sounding.load(), 2);
        // 441 frames are 10 ms, twice the time the fade may take. The clips of 4410 samples are
        // far from their end, so a voice that stops here stops because of the fade.
        out = render(m, 441);
        float largestStep = 0;
        for (size_t i = 1; i < out.size(); ++i)
            largestStep = std::max(largestStep, std::fabs(out[i] - out[i - 1]));
        // Fading 0.3 over 5 ms, some 220 frames, changes the output by about 0.0014 a frame,
        // whereas a voice cut off would show as a step of 0.3.
        QVERIFY(largestStep < 0.01f);
        QVERIFY(std::fabs(out.back() - 0.6f) < 1e-6f); // the copy and the new voice
        QCOMPARE(sound->sounding.load(), 1);
        QCOMPARE(copy->sounding.load(), 1);
    }

    void loudVoicesTogetherStayBelowFullScale() {
        // Three sounds peaking at full scale, at once: the mix is held under the ceiling.
        std::vector<float> burst(2000);
        // The three equal waves run in step, so unlimited they would add up to a peak near 3.
        for (size_t i = 0; i < burst.size(); ++i)
            burst[i] = float(std::sin(double(i) * 0.07));
        SoundMixer m;
        for (int k = 0; k < 3; ++k)
            m.start(clipOf(burst), 1.0f, std::make_shared<VoiceOwner>(), true);
        float peak = 0;
        for (float v : render(m, 2400))
            peak = std::max(peak, std::fabs(v));
        QVERIFY(peak <= SoundMixer::Ceiling);
        // A lower bound as well, so that a mixer which merely turned everything far down would not
        // pass.
        QVERIFY(peak > 0.8f);
        // Once they are over, a quiet sound comes through untouched again.
        render(m, 44100);
        m.start(clipOf({0.25f, -0.25f}), 1.0f, std::make_shared<VoiceOwner>(), true);
        // The comparison is exact, so after the second of silence the limiting must have let go
        // completely, not just nearly.
        QCOMPARE(render(m, 2), std::vector<float>({0.25f, -0.25f}));
    }

    void aSoundAtAnotherRateKeepsItsDuration() {
        SoundMixer m;
        auto owner = std::make_shared<VoiceOwner>();
        // 100 samples at 22050 Hz last as long as 200 frames at 44100 Hz. The voice must still
        // sound after 195 frames and be over after 205, which leaves five frames either way for
        // how its end is rounded.
        m.start(clipOf(std::vector<float>(100, 0.5f), 22050), 1.0f, owner, true);
        render(m, 195);
        QCOMPARE(owner->sounding.load(), 1);
        render(m, 10);
        QCOMPARE(owner->sounding.load(), 0);
    }

    void withoutAnOutputEveryVoiceEndsUnheard() {
        SoundMixer m;
        auto owner = std::make_shared<VoiceOwner>();
        m.start(clipOf({0.1f, 0.1f}), 1.0f, owner, true);
        m.start(clipOf({0.1f, 0.1f}), 1.0f, owner, false);
        // Neither voice has been rendered, so dropping them has to lower the owner's count itself,
        // once for each.
        m.dropAll();
        QCOMPARE(owner->sounding.load(), 0);
        QVERIFY(m.idle());
    }

    void aSoundFileIsDecodedAtItsFirstNeedAndKept() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Tone.wav"));
        // QVERIFY leaves with a bare return, so this lambda must return nothing. The file is
        // closed when `f` goes out of scope, so each version is complete on disk before the next
        // read.
        auto write = [&](const QByteArray &bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        };
        write(wav({0.5, -0.5, 0.25}));
        QtSoundSystem system;
        const SoundRef sound = system.load(path);
        QVERIFY(sound);
        // Made while the file still holds the first three samples: had it read them already, the
        // comparison below would find those instead of the second version.
        const SoundSource source(path);
        // Loading looked at the header only: the samples are read when first needed.
        write(wav({0.125, 0.125}));
        // 0.125 is stored as 4096 and comes back exactly only if 16-bit samples are divided by
        // 32768.
        QCOMPARE(source.clip()->samples, std::vector<float>({0.125f, 0.125f}));
        // Kept from then on, whatever becomes of the file.
        write(wav({0.5}));
        QCOMPARE(source.clip()->samples, std::vector<float>({0.125f, 0.125f}));
        // A file that is not a sound plays as a voice that ends at once, unheard.
        write(QByteArray("not a sound"));
        SoundMixer m;
        auto owner = std::make_shared<VoiceOwner>();
        // A new source, because the one above keeps its decoded samples and would never see the
        // broken file.
        m.start(std::make_shared<const SoundSource>(path), 1.0f, owner, true);
        // The voice counts as sounding at first even though its file cannot be decoded; the render
        // below is what ends it.
        QCOMPARE(owner->sounding.load(), 1);
        QCOMPARE(render(m, 2), std::vector<float>({0.0f, 0.0f}));
        QCOMPARE(owner->sounding.load(), 0);
    }

    void theSoundSystemLoadsOnlyWavFilesAndKeepsEachSoundsVolume() {
        QtSoundSystem system;
        QVERIFY(!system.load(QStringLiteral(TESSARIN_RESOURCES_DIR "/Missing.wav")));
        QVERIFY(!system.load(QStringLiteral(TESSARIN_RESOURCES_DIR "/Capot.png")));
        const SoundRef tic = system.load(QStringLiteral(TESSARIN_RESOURCES_DIR "/Tic.wav"));
        QVERIFY(tic);
        QCOMPARE(tic->name(), QStringLiteral("Tic.wav"));
        QVERIFY(!tic->isPlaying());
        tic->setVolume(37);
        // The clone takes over the volume set so far, but from then on each has its own: setting
        // the copy to 80 leaves the original at 37.
        const SoundRef copy = tic->clone();
        QCOMPARE(copy->volume(), 37);
        QCOMPARE(copy->name(), QStringLiteral("Tic.wav"));
        copy->setVolume(80);
        QCOMPARE(tic->volume(), 37);
    }
};

// A Q_OBJECT class declared in a .cpp file needs the code moc generates for it included in that
// same file, after the class.
QTEST_MAIN(TestSoundOutput)
#include "test_sound_output.moc"
