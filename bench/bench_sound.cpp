// The game's sound on a real audio device. A private sound server with a null sink is recorded
// from its monitor while the game, started on it under the current X display, is played with
// timed synthetic input (xdotool): moves of every kind, validations (one with Shift, which copies
// the try), an invalid try, a move after five seconds of quiet and a winning row. Each sound the
// game should make is then looked for in the recording, matched sample by sample against its
// resource file:
//   - found or not, and whole or cut (where the recording stops following the file);
//   - its latency: from the mouse release to the moment the sound server took its first sample
//     from the game's stream (the device's own buffer comes on top, for every program alike);
//   - its peak in the recording, and the gap to the previous sound of the same action;
// and for the whole run: full-scale samples, unexplained sound left over, and the buffer
// underflows that the game's audio output reported in its log.
//
//   bench_sound <tessarin executable> [--volume 0-100] [--keep <folder>]
//   bench_sound --report <folder>        (a recording kept with --keep, analysed again)
//
// Needs an X display with a window manager (DISPLAY), pulseaudio, parec and pactl
// (pulseaudio-utils), xdotool and xwininfo (x11-utils). Never run by CTest: it needs the sound
// server and real time. bench/sound_bench.sh builds it with the game in Release and runs it.
#include "BenchPrefs.h"
#include "BenchSoundServer.h"
#include "rules/BoardGeometry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRate = 44100;

double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void sleepMs(int ms) {
    QThread::msleep(ulong(ms));
}

[[noreturn]] void fail(const QString &why) {
    std::fprintf(stderr, "bench_sound: %s\n", qPrintable(why));
    std::exit(1);
}

// Records the sink's monitor with parec, on a thread of its own, and keeps, for every block
// read, when it arrived: the earliest arrival minus the block's end gives the wall-clock time
// of the first sample (the server delivers monitor data as it renders it).
class Recorder {
public:
    explicit Recorder(const QString &server) {
        int fds[2];
        if (pipe(fds) != 0)
            fail(QStringLiteral("no pipe"));
        const QByteArray srv = server.toLocal8Bit();
        mPid = fork();
        if (mPid == 0) {
            dup2(fds[1], 1);
            close(fds[0]);
            close(fds[1]);
            execlp("parec", "parec", "-s", srv.constData(), "-d", "bench.monitor", "--raw", "--format=s16le",
                   "--rate=44100", "--channels=2", "--latency-msec=5", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        mFd = fds[0];
        mThread = std::thread([this] { readLoop(); });
        // Wait for the first samples, so that nothing is lost at the start.
        for (int i = 0; i < 200 && frames() == 0; ++i)
            sleepMs(10);
        if (frames() == 0)
            fail(QStringLiteral("parec records nothing"));
    }
    ~Recorder() { stop(); }
    void stop() {
        if (mPid > 0) {
            kill(mPid, SIGTERM);
            waitpid(mPid, nullptr, 0);
            mPid = -1;
        }
        if (mThread.joinable())
            mThread.join();
        if (mFd >= 0)
            close(mFd);
        mFd = -1;
    }
    size_t frames() {
        std::lock_guard lock(mMutex);
        return mLeft.size();
    }
    // Wall-clock time of sample 0.
    double startTime() const { return mStart; }
    const std::vector<qint16> &left() const { return mLeft; }
    const std::vector<qint16> &right() const { return mRight; }

private:
    void readLoop() {
        std::vector<char> buf(4096);
        QByteArray pending;
        for (;;) {
            const ssize_t n = read(mFd, buf.data(), buf.size());
            if (n <= 0)
                return;
            const double t = now();
            pending.append(buf.data(), int(n));
            std::lock_guard lock(mMutex);
            const int whole = int(pending.size()) / 4 * 4;
            for (int i = 0; i < whole; i += 4) {
                mLeft.push_back(qFromLittleEndian<qint16>(pending.constData() + i));
                mRight.push_back(qFromLittleEndian<qint16>(pending.constData() + i + 2));
            }
            pending.remove(0, whole);
            mStart = std::min(mStart, t - double(mLeft.size()) / kRate);
        }
    }
    pid_t mPid = -1;
    int mFd = -1;
    std::thread mThread;
    std::mutex mMutex;
    std::vector<qint16> mLeft, mRight;
    double mStart = 1e300;
};

// ---- the game and its input ------------------------------------------------------------------

QString output(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

class GameRun {
public:
    GameRun(const QString &exe, const QString &home, const QString &server, int volume) {
        if (!writePreferences(home, volume))
            fail(QStringLiteral("cannot write the preferences file"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("PULSE_SERVER"), server);
        // The audio output's own log: its buffer underflows are counted from it.
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.multimedia.pulseaudio.output.debug=true"));
        env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{time process} %{category}: %{message}"));
        mLog = home + QStringLiteral("/game.log");
        mProcess.setProcessEnvironment(env);
        mProcess.setStandardOutputFile(mLog);
        mProcess.setStandardErrorFile(mLog);
        mStarted = now();
        mProcess.start(exe, {});
        if (!mProcess.waitForStarted())
            fail(QStringLiteral("the game does not start: ") + exe);
        const QString id = output(QStringLiteral("xdotool"),
                                  {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                   QStringLiteral("--name"), QStringLiteral("^Tessarin$")})
                               .split(QLatin1Char('\n'))
                               .value(0)
                               .trimmed();
        if (id.isEmpty())
            fail(QStringLiteral("no game window"));
        // The board fills the window's client area below the menu bar.
        const QString info = output(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
        auto field = [&](const char *name) {
            const QRegularExpression re(QString::fromLatin1(name) + QStringLiteral(":\\s+(-?\\d+)"));
            return re.match(info).captured(1).toInt();
        };
        mBoardX = field("Absolute upper-left X");
        mBoardY = field("Absolute upper-left Y") + field("Height") - BoardGeometry::Height;
    }
    ~GameRun() {
        mProcess.terminate();
        if (!mProcess.waitForFinished(3000))
            mProcess.kill();
        mProcess.waitForFinished(1000);
    }
    // When the game's audio output reported a buffer underflow (each line of its log starts
    // with the seconds since the game started).
    std::vector<double> underflows() const {
        std::vector<double> times;
        QFile f(mLog);
        if (!f.open(QIODevice::ReadOnly))
            return times;
        for (const QByteArray &line : f.readAll().split('\n'))
            if (line.contains("underflow"))
                times.push_back(mStarted + line.trimmed().split(' ').value(0).toDouble());
        return times;
    }

    // Input in board pixels.
    void move(int x, int y) const {
        run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(mBoardX + x), QString::number(mBoardY + y)});
    }
    static void button(bool down) {
        run(QStringLiteral("xdotool"),
            {down ? QStringLiteral("mousedown") : QStringLiteral("mouseup"), QStringLiteral("1")});
    }
    static void key(bool down, const QString &name) {
        run(QStringLiteral("xdotool"), {down ? QStringLiteral("keydown") : QStringLiteral("keyup"), name});
    }
    // Drags from one board point to another in a few steps; returns the time of the release.
    double drag(QPoint from, QPoint to) const {
        move(from.x(), from.y());
        sleepMs(40);
        button(true);
        sleepMs(40);
        for (int i = 1; i <= 4; ++i) {
            move(from.x() + (to.x() - from.x()) * i / 4, from.y() + (to.y() - from.y()) * i / 4);
            sleepMs(25);
        }
        sleepMs(40);
        return release();
    }
    double click(QPoint at, bool shift = false) const {
        move(at.x(), at.y());
        sleepMs(40);
        if (shift)
            key(true, QStringLiteral("shift"));
        button(true);
        sleepMs(80);
        const double t = release();
        if (shift)
            key(false, QStringLiteral("shift"));
        return t;
    }

private:
    // The release reaches the X server while xdotool runs: the middle of the call is taken, and
    // the call's length bounds the error.
    static double release() {
        const double before = now();
        button(false);
        const double after = now();
        sReleaseSpread = std::max(sReleaseSpread, after - before);
        return (before + after) / 2;
    }

public:
    static inline double sReleaseSpread = 0;

private:
    QProcess mProcess;
    QString mLog;
    double mStarted = 0;
    int mBoardX = 0, mBoardY = 0;
};

// ---- the script --------------------------------------------------------------------------------

// "KeyPeg" stands for either key-peg sound: their order is shuffled by the game.
struct Expected {
    QString sound;
    bool atOnce = false; // played at the release itself (the latency target applies)
};

struct Action {
    QString what;
    double time = 0;
    std::vector<Expected> sounds;
};

QPoint hole(int row, int position) {
    return {BoardGeometry::holeX(position), BoardGeometry::rowY(row)};
}
const QPoint kOk(BoardGeometry::OkX, BoardGeometry::OkY);
const QPoint kOffBoard(150, 250);
const QPoint kPickFree(230, 300);

std::vector<Expected> atOnce(const QString &sound) {
    return {{sound, true}};
}
// A validation: the verdict at once, the key pegs, then the drop zone moving up.
std::vector<Expected> validation(const QString &verdict, int keyPegs, const QStringList &after) {
    std::vector<Expected> e{{verdict, true}};
    for (int i = 0; i < keyPegs; ++i)
        e.push_back({QStringLiteral("KeyPeg")});
    for (const QString &s : after)
        e.push_back({s});
    return e;
}

std::vector<Action> playGame(const GameRun &game) {
    std::vector<Action> actions;
    std::map<int, QPoint> at;
    for (int c = 0; c < 6; ++c)
        at[c] = pickPlace(c);
    auto act = [&](const QString &what, double t, std::vector<Expected> sounds, int settleMs) {
        actions.push_back({what, t, std::move(sounds)});
        sleepMs(settleMs);
    };
    const QString pong = QStringLiteral("Pong2003");
    // Row 0: every kind of move, then a validation with Shift, which copies the try.
    act("peg into an empty hole", game.drag(at[0], hole(0, 1)), atOnce(pong), 600);
    act("peg into an empty hole", game.drag(at[1], hole(0, 2)), atOnce(pong), 600);
    act("peg onto a peg (replace)", game.drag(at[2], hole(0, 2)), atOnce(QStringLiteral("He")), 600);
    act("peg out of the row", game.drag(hole(0, 2), kOffBoard), atOnce(QStringLiteral("Whit")), 600);
    act("refused drop", game.drag(at[3], kOffBoard), atOnce(QStringLiteral("Pouet")), 600);
    act("peg moved in the pick area", game.drag(at[4], kPickFree), atOnce(QStringLiteral("Tic")), 600);
    at[4] = kPickFree;
    act("peg into an empty hole", game.drag(at[2], hole(0, 2)), atOnce(pong), 500);
    act("peg into an empty hole", game.drag(at[3], hole(0, 3)), atOnce(pong), 500);
    act("peg into an empty hole", game.drag(at[4], hole(0, 4)), atOnce(pong), 500);
    act("Shift+OK: validate and copy", game.click(kOk, true),
        validation(QStringLiteral("Glass"), 3, {QStringLiteral("WindUp"), QStringLiteral("Diapo")}), 3500);
    // Row 1 (the copy): two replacements, a plain validation.
    act("peg onto a peg (replace)", game.drag(at[5], hole(1, 1)), atOnce(QStringLiteral("He")), 500);
    act("peg onto a peg (replace)", game.drag(at[4], hole(1, 2)), atOnce(QStringLiteral("He")), 500);
    act("OK: validate", game.click(kOk), validation(QStringLiteral("Glass"), 3, {QStringLiteral("WindUp")}), 2500);
    // Row 2: a hole left empty, which cannot win.
    act("peg into an empty hole", game.drag(at[5], hole(2, 1)), atOnce(pong), 400);
    act("peg into an empty hole", game.drag(at[4], hole(2, 2)), atOnce(pong), 400);
    act("peg into an empty hole", game.drag(at[3], hole(2, 3)), atOnce(pong), 400);
    act("OK: validate an invalid try", game.click(kOk),
        validation(QStringLiteral("RadioBeep_t"), 3, {QStringLiteral("WindUp")}), 7500);
    // Row 3: the secret, after a player's long thought (the output may have gone idle).
    act("peg in, after 5 s of quiet", game.drag(at[5], hole(3, 1)), atOnce(pong), 400);
    act("peg into an empty hole", game.drag(at[4], hole(3, 2)), atOnce(pong), 400);
    act("peg into an empty hole", game.drag(at[3], hole(3, 3)), atOnce(pong), 400);
    act("peg into an empty hole", game.drag(at[2], hole(3, 4)), atOnce(pong), 400);
    act("OK: validate the winning try", game.click(kOk),
        validation(QStringLiteral("Glass"), 4, {QStringLiteral("Bravo"), QStringLiteral("WindUp")}), 7000);
    // A new game from the OK button: the hood shakes.
    // The hood shakes once the new board is set up, not at the release.
    act("OK: new game", game.click(kOk), {{QStringLiteral("Beep3")}}, 1500);
    return actions;
}

// ---- analysis ----------------------------------------------------------------------------------

std::vector<double> readWav(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    const int data = int(b.indexOf("data"));
    if (b.size() < 44 || !b.startsWith("RIFF") || data < 0)
        return {};
    const int channels = qFromLittleEndian<quint16>(b.constData() + 22);
    const int bits = qFromLittleEndian<quint16>(b.constData() + 34);
    if (bits != 16 || channels < 1)
        return {};
    const int len = std::min<int>(int(qFromLittleEndian<quint32>(b.constData() + data + 4)), int(b.size()) - data - 8);
    std::vector<double> out;
    for (int i = 0; i + 2 * channels <= len; i += 2 * channels)
        out.push_back(qFromLittleEndian<qint16>(b.constData() + data + 8 + i) / 32768.0);
    return out;
}

// In-place radix-2 FFT (size a power of two); inverse without the 1/n scale.
void fft(std::vector<std::complex<double>> &a, bool inverse) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = (inverse ? 2 : -2) * M_PI / double(len);
        const std::complex<double> w(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wn = 1;
            for (size_t k = 0; k < len / 2; ++k, wn *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wn;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// One sound found in the recording.
struct Found {
    QString sound;
    long offset = -1; // sample of the recording where the file's first sample lies
    double gain = 0;
};

// Finds the expected sounds in the recording by matching pursuit: within an action's stretch of
// the recording, the sound file that explains the most energy, at its best place and gain, is
// taken out, then the next, until every expected sound is placed or none matches any more. So
// sounds that overlap (a verdict under its first key peg) are told apart.
class Analysis {
public:
    Analysis(const std::vector<qint16> &rec, const QString &resources) : mRes(rec.size()) {
        for (size_t i = 0; i < rec.size(); ++i)
            mRes[i] = rec[i] / 32768.0;
        for (const QFileInfo &fi : QDir(resources).entryInfoList({QStringLiteral("*.wav")}))
            mSounds[fi.completeBaseName()] = readWav(fi.filePath());
    }

    // The expected sounds ("KeyPeg": either key-peg sound) that start within [from, to), in the
    // order they start; unfound ones are left out.
    std::vector<Found> find(QStringList expected, long from, long to) {
        std::vector<Found> found;
        from = std::max(0L, from);
        to = std::min(to, long(mRes.size()));
        while (!expected.isEmpty() && from < to) {
            QStringList candidates;
            for (const QString &e : expected)
                if (e == QLatin1String("KeyPeg"))
                    candidates << QStringLiteral("Enterprise_3") << QStringLiteral("Enterprise_4");
                else
                    candidates << e;
            candidates.removeDuplicates();
            Found best;
            double bestEnergy = 0;
            for (const QString &name : candidates) {
                const auto it = mSounds.find(name);
                if (it == mSounds.end() || it->second.empty())
                    continue;
                const auto [offset, gain, energy] = bestPlace(it->second, from, to);
                if (offset >= 0 && energy > bestEnergy) {
                    bestEnergy = energy;
                    best = {name, offset, gain};
                }
            }
            if (best.offset < 0)
                break;
            subtract(best.sound, best.offset, best.gain);
            found.push_back(best);
            const QString key = best.sound.startsWith(QLatin1String("Enterprise")) && !expected.contains(best.sound)
                                    ? QStringLiteral("KeyPeg")
                                    : best.sound;
            expected.removeOne(key);
        }
        std::sort(found.begin(), found.end(), [](const Found &a, const Found &b) { return a.offset < b.offset; });
        return found;
    }

    // Once everything is placed: each sound's gain again, as the median over 5 ms pieces of the
    // sound (a lost piece or one covered by another sound does not pull it away).
    void refineGain(Found &f) {
        const auto &s = mSounds.at(f.sound);
        const long piece = kRate / 200;
        double total = 0;
        for (double v : s)
            total += v * v;
        std::vector<double> gains;
        for (long p = 0; p + piece <= long(s.size()) && f.offset + p + piece <= long(mRes.size()); p += piece) {
            double rs = 0, ss = 0;
            for (long k = p; k < p + piece; ++k) {
                const double own = mRes[size_t(f.offset + k)] + f.gain * s[size_t(k)];
                rs += own * s[size_t(k)];
                ss += s[size_t(k)] * s[size_t(k)];
            }
            if (ss > 1e-3 * total)
                gains.push_back(rs / ss);
        }
        if (gains.empty())
            return;
        std::nth_element(gains.begin(), gains.begin() + long(gains.size() / 2), gains.end());
        const double g = gains[gains.size() / 2];
        subtract(f.sound, f.offset, g - f.gain);
        f.gain = g;
    }

    // Once every sound is out of the residual: the parts of a found sound that the recording
    // does not follow (10 ms windows whose residual holds more than a quarter of the sound's own
    // energy), as "whole", "start lost (20 ms)", "cut at 320 of 550 ms" or "damaged 40-60 ms".
    QString judge(const Found &f) const {
        const auto &s = mSounds.at(f.sound);
        const long win = kRate / 100;
        const long windows = (long(s.size()) + win - 1) / win;
        std::vector<double> exp(size_t(windows), 0.0), res(size_t(windows), 0.0);
        double maxE = 0;
        for (long w = 0; w < windows; ++w) {
            for (long k = w * win; k < std::min(long(s.size()), (w + 1) * win); ++k) {
                exp[size_t(w)] += f.gain * f.gain * s[size_t(k)] * s[size_t(k)];
                const long at = f.offset + k;
                const double v = at < long(mRes.size()) ? mRes[size_t(at)] : f.gain * s[size_t(k)];
                res[size_t(w)] += v * v;
            }
            maxE = std::max(maxE, exp[size_t(w)]);
        }
        auto significant = [&](long w) { return exp[size_t(w)] > 1e-3 * maxE; };
        auto followed = [&](long w) { return res[size_t(w)] <= 0.25 * exp[size_t(w)]; };
        long firstBad = -1, lastBad = -1, lastGood = -1;
        for (long w = 0; w < windows; ++w) {
            if (!significant(w))
                continue;
            if (followed(w)) {
                lastGood = w;
            } else {
                lastBad = w;
                if (firstBad < 0)
                    firstBad = w;
            }
        }
        const long ms = 1000 * win / kRate;
        if (firstBad < 0)
            return QStringLiteral("whole");
        if (lastGood < 0)
            return QStringLiteral("not followed");
        if (firstBad > lastGood)
            return QStringLiteral("cut at %1 of %2 ms").arg(firstBad * ms).arg(long(s.size()) * 1000 / kRate);
        long w = 0;
        while (w < windows && (!significant(w) || !followed(w)))
            ++w;
        if (w > lastBad)
            return QStringLiteral("start lost (%1 ms)").arg(w * ms);
        return QStringLiteral("damaged %1-%2 ms").arg(firstBad * ms).arg((lastBad + 1) * ms);
    }

    double residualPeakDb(long from, long to) const {
        double m = 0;
        for (long i = std::max(0L, from); i < std::min(to, long(mRes.size())); ++i)
            m = std::max(m, std::fabs(mRes[size_t(i)]));
        return 20 * std::log10(m + 1e-9);
    }
    long soundLength(const QString &name) const { return long(mSounds.at(name).size()); }

private:
    struct Place {
        long offset;
        double gain, energy;
    };
    // The offset in [from, to) where the sound explains the most energy of the residual, with
    // the least-squares gain; none when it follows the residual there too loosely (normalised
    // correlation below 0.5) or comes out negative.
    Place bestPlace(const std::vector<double> &s, long from, long to) const {
        const long len = long(s.size());
        const long span = to - from;
        size_t n = 1;
        while (n < size_t(span + len))
            n <<= 1;
        std::vector<std::complex<double>> a(n), b(n);
        for (long i = 0; i < span + len && from + i < long(mRes.size()); ++i)
            a[size_t(i)] = mRes[size_t(from + i)];
        double ss = 0;
        for (long k = 0; k < len; ++k) {
            b[size_t(k)] = s[size_t(k)];
            ss += s[size_t(k)] * s[size_t(k)];
        }
        fft(a, false);
        fft(b, false);
        for (size_t i = 0; i < n; ++i)
            a[i] *= std::conj(b[i]);
        fft(a, true);
        long bestAt = -1;
        double best = 0;
        for (long o = 0; o < span; ++o) {
            const double c = a[size_t(o)].real() / double(n);
            if (c > 0 && c * c / ss > best) {
                best = c * c / ss;
                bestAt = o;
            }
        }
        if (bestAt < 0)
            return {-1, 0, 0};
        double rr = 0;
        for (long k = 0; k < len && from + bestAt + k < long(mRes.size()); ++k)
            rr += mRes[size_t(from + bestAt + k)] * mRes[size_t(from + bestAt + k)];
        if (best < 0.25 * rr)
            return {-1, 0, 0};
        return {from + bestAt, std::sqrt(best / ss), best};
    }

    void subtract(const QString &name, long offset, double gain) {
        const auto &s = mSounds.at(name);
        for (size_t k = 0; k < s.size() && offset + long(k) < long(mRes.size()); ++k)
            mRes[size_t(offset) + k] -= gain * s[k];
    }

    std::vector<double> mRes;
    std::map<QString, std::vector<double>> mSounds;
};

double dbfs(double v) {
    return 20 * std::log10(std::max(v, 1e-9));
}

// What one run leaves for the report: the recording, when its first sample was taken, the
// actions with their times, and the counts read from the game. Kept in a folder on request, so
// that a recording can be reported again.
struct Session {
    std::vector<qint16> left, right;
    double t0 = 0;
    int volume = 100;
    std::vector<double> underflows; // times
    double releaseSpread = 0;
    double machineLoad = -1; // the machine's load average at the end of the run
    QString resources;
    std::vector<Action> actions;

    void save(const QString &folder) const {
        QDir().mkpath(folder);
        QFile raw(folder + QStringLiteral("/recording.raw"));
        if (raw.open(QIODevice::WriteOnly))
            for (size_t i = 0; i < left.size(); ++i) {
                char frame[4];
                qToLittleEndian(left[i], frame);
                qToLittleEndian(right[i], frame + 2);
                raw.write(frame, 4);
            }
        QFile f(folder + QStringLiteral("/session.txt"));
        if (!f.open(QIODevice::WriteOnly))
            return;
        QStringList times;
        for (double t : underflows)
            times << QString::number(t - t0, 'f', 3);
        QStringList lines{QStringLiteral("volume\t%1").arg(volume), QStringLiteral("underflows\t") + times.join(','),
                          QStringLiteral("spread\t%1").arg(releaseSpread, 0, 'g', 9),
                          QStringLiteral("load\t%1").arg(machineLoad), QStringLiteral("resources\t") + resources};
        for (const Action &a : actions) {
            QStringList sounds;
            for (const Expected &e : a.sounds)
                sounds << e.sound + (e.atOnce ? QStringLiteral(":at once") : QString());
            lines << QStringLiteral("action\t%1\t%2\t%3").arg(a.what).arg(a.time - t0, 0, 'f', 6).arg(sounds.join(','));
        }
        f.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }

    bool load(const QString &folder) {
        QFile raw(folder + QStringLiteral("/recording.raw"));
        QFile f(folder + QStringLiteral("/session.txt"));
        if (!raw.open(QIODevice::ReadOnly) || !f.open(QIODevice::ReadOnly))
            return false;
        const QByteArray b = raw.readAll();
        for (qsizetype i = 0; i + 4 <= b.size(); i += 4) {
            left.push_back(qFromLittleEndian<qint16>(b.constData() + i));
            right.push_back(qFromLittleEndian<qint16>(b.constData() + i + 2));
        }
        t0 = 0;
        for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList p = line.split(QLatin1Char('\t'));
            if (p[0] == QLatin1String("volume"))
                volume = p.value(1).toInt();
            else if (p[0] == QLatin1String("underflows"))
                for (const QString &t : p.value(1).split(QLatin1Char(','), Qt::SkipEmptyParts))
                    underflows.push_back(t.toDouble());
            else if (p[0] == QLatin1String("spread"))
                releaseSpread = p.value(1).toDouble();
            else if (p[0] == QLatin1String("load"))
                machineLoad = p.value(1).toDouble();
            else if (p[0] == QLatin1String("resources"))
                resources = p.value(1);
            else if (p[0] == QLatin1String("action") && p.size() == 4) {
                Action a{p[1], p[2].toDouble(), {}};
                for (const QString &e : p[3].split(QLatin1Char(','), Qt::SkipEmptyParts))
                    a.sounds.push_back({e.section(QLatin1Char(':'), 0, 0), e.contains(QLatin1Char(':'))});
                actions.push_back(a);
            }
        }
        return !left.empty() && !actions.empty();
    }
};

Session record(const QString &exe, int volume, const QString &keep) {
    Session s;
    s.volume = volume;
    s.resources = QFileInfo(exe).absolutePath() + QStringLiteral("/resources");
    QTemporaryDir temp;
    const QString home = temp.path() + QStringLiteral("/home");
    QDir().mkpath(home);
    std::unique_ptr<SoundServer> serverHolder;
    try {
        serverHolder = std::make_unique<SoundServer>(temp.path() + QStringLiteral("/pulse"));
    } catch (const std::exception &e) {
        fail(QString::fromStdString(e.what()));
    }
    const SoundServer &server = *serverHolder;
    Recorder recorder(server.server());
    {
        GameRun game(exe, home, server.server(), volume);
        sleepMs(1500);
        s.actions = playGame(game);
        s.underflows = game.underflows();
    }
    if (!keep.isEmpty()) {
        QDir().mkpath(keep);
        QFile::remove(keep + QStringLiteral("/game.log"));
        QFile::copy(home + QStringLiteral("/game.log"), keep + QStringLiteral("/game.log"));
    }
    sleepMs(300);
    recorder.stop();
    s.left = recorder.left();
    s.right = recorder.right();
    s.t0 = recorder.startTime();
    s.releaseSpread = GameRun::sReleaseSpread;
    std::ifstream loadavg("/proc/loadavg");
    loadavg >> s.machineLoad;
    return s;
}

void report(const Session &s) {
    const auto &left = s.left;
    auto sampleAt = [&](double t) { return long(std::lround((t - s.t0) * kRate)); };
    long fullScale = 0;
    for (size_t i = 0; i < left.size(); ++i)
        if (std::abs(int(left[i])) >= 32767 || std::abs(int(s.right[i])) >= 32767)
            ++fullScale;

    Analysis an(left, s.resources);
    struct Row {
        QString action, sound;
        Found f;
        double latency = 0, gap = 0;
        bool first = false, atOnce = false;
        QString whole;
    };
    std::vector<Row> rows;
    std::vector<std::vector<Found>> perAction;
    for (size_t i = 0; i < s.actions.size(); ++i) {
        const Action &a = s.actions[i];
        // An action's sounds start between its release and the next action's.
        const long from = sampleAt(a.time) - kRate / 100;
        const long to = i + 1 < s.actions.size() ? sampleAt(s.actions[i + 1].time) - kRate / 100 : long(left.size());
        QStringList expected;
        for (const Expected &e : a.sounds)
            expected << e.sound;
        perAction.push_back(an.find(expected, from, to));
    }
    for (auto &found : perAction)
        for (Found &f : found)
            an.refineGain(f);
    for (size_t i = 0; i < s.actions.size(); ++i) {
        const Action &a = s.actions[i];
        std::vector<Found> found = perAction[i];
        long prev = -1;
        bool first = true;
        // Each expected sound in turn takes the earliest found one of its name.
        for (const Expected &e : a.sounds) {
            Row r{first ? a.what : QString(), e.sound, {}, 0, 0, first, e.atOnce, {}};
            for (auto it = found.begin(); it != found.end(); ++it)
                if (it->sound == e.sound ||
                    (e.sound == QLatin1String("KeyPeg") && it->sound.startsWith(QLatin1String("Enterprise")))) {
                    r.f = *it;
                    found.erase(it);
                    break;
                }
            if (r.f.offset >= 0) {
                r.latency = double(r.f.offset) / kRate + s.t0 - a.time;
                r.gap = prev >= 0 ? double(r.f.offset - prev) / kRate : 0;
                prev = r.f.offset;
                r.whole = an.judge(r.f);
            }
            rows.push_back(r);
            first = false;
        }
    }

    std::printf("Sound on a null sink, volume %d, %zu actions, %.1f s recorded\n", s.volume, s.actions.size(),
                double(left.size()) / kRate);
    std::printf("%-30s %-13s %-7s %-24s %9s %10s %8s\n", "action", "sound", "found", "heard", "latency", "after prev",
                "peak");
    int missing = 0, damaged = 0, late = 0;
    std::vector<double> latencies, keyGaps, verdictToKeyPeg;
    QString lastSound;
    for (const Row &r : rows) {
        const QString &action = r.action;
        if (r.f.offset < 0) {
            ++missing;
            std::printf("%-30s %-13s %-7s\n", qPrintable(action), qPrintable(r.sound), "MISSING");
            lastSound.clear();
            continue;
        }
        if (r.whole != QLatin1String("whole"))
            ++damaged;
        double peak = 0;
        const long len = an.soundLength(r.f.sound);
        for (long k = r.f.offset; k < std::min<long>(r.f.offset + len, long(left.size())); ++k)
            peak = std::max(peak, std::fabs(left[size_t(k)] / 32768.0));
        QString latency = QStringLiteral("-");
        QString gap = QStringLiteral("-");
        if (r.first) {
            latency = QStringLiteral("%1 ms").arg(r.latency * 1000, 0, 'f', 1);
            if (r.atOnce) {
                latencies.push_back(r.latency);
                if (r.latency > 0.030)
                    ++late;
            }
        } else {
            gap = QStringLiteral("%1 ms").arg(r.gap * 1000, 0, 'f', 0);
        }
        const bool keyPeg = r.f.sound.startsWith(QLatin1String("Enterprise"));
        if (keyPeg && lastSound.startsWith(QLatin1String("Enterprise")))
            keyGaps.push_back(r.gap);
        else if (keyPeg && (lastSound == QLatin1String("Glass") || lastSound == QLatin1String("RadioBeep_t")))
            verdictToKeyPeg.push_back(r.gap);
        lastSound = r.f.sound;
        std::printf("%-30s %-13s %-7s %-24s %9s %10s %5.1f dB\n", qPrintable(action), qPrintable(r.f.sound), "yes",
                    qPrintable(r.whole), qPrintable(latency), qPrintable(gap), dbfs(peak));
    }
    std::sort(keyGaps.begin(), keyGaps.end());
    std::sort(verdictToKeyPeg.begin(), verdictToKeyPeg.end());
    std::printf("\nsounds expected %zu: missing %d, not whole %d\n", rows.size(), missing, damaged);
    std::sort(latencies.begin(), latencies.end());
    if (!latencies.empty())
        std::printf("sounds played at the release: %zu, later than 30 ms: %d; latency median %.1f ms, worst %.1f ms\n",
                    latencies.size(), late, latencies[latencies.size() / 2] * 1000, latencies.back() * 1000);
    if (!verdictToKeyPeg.empty())
        std::printf("verdict to first key peg: %.0f to %.0f ms\n", verdictToKeyPeg.front() * 1000,
                    verdictToKeyPeg.back() * 1000);
    if (!keyGaps.empty())
        std::printf("key peg to key peg: %.0f to %.0f ms\n", keyGaps.front() * 1000, keyGaps.back() * 1000);
    std::printf("full-scale samples: %ld\n", fullScale);
    std::printf("loudest sound left unexplained in the recording: %.1f dBFS\n",
                an.residualPeakDb(sampleAt(s.actions.front().time) - kRate, long(left.size())));
    std::printf("buffer underflows in the game's audio log: %zu", s.underflows.size());
    for (size_t i = 0; i < s.underflows.size(); ++i)
        std::printf("%s%.2f s", i == 0 ? " (at " : ", ", s.underflows[i] - s.t0);
    std::printf("%s\n", s.underflows.empty() ? "" : " into the recording)");
    std::printf("input timing: each release known within %.1f ms\n", s.releaseSpread * 1000 / 2);
    if (s.machineLoad >= 0)
        std::printf("machine load (1-minute average) while recording: %.1f\n", s.machineLoad);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    int volume = 100;
    QString keep, again, exe;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--volume") && i + 1 < args.size())
            volume = args[++i].toInt();
        else if (args[i] == QLatin1String("--keep") && i + 1 < args.size())
            keep = args[++i];
        else if (args[i] == QLatin1String("--report") && i + 1 < args.size())
            again = args[++i];
        else
            exe = args[i];
    }
    if (!again.isEmpty()) {
        Session s;
        if (!s.load(again))
            fail(QStringLiteral("no recording in ") + again);
        report(s);
        return 0;
    }
    if (exe.isEmpty() || qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "usage: bench_sound <tessarin executable> [--volume 0-100] [--keep <folder>]\n"
                             "       bench_sound --report <folder>    (a kept recording, reported again)\n"
                             "Runs under an X display with a window manager.\n");
        return 2;
    }
    const Session s = record(exe, volume, keep);
    if (!keep.isEmpty())
        s.save(keep);
    report(s);
    return 0;
}
