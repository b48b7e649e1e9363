#pragma once
// A sound server of the benchmarks' own (PulseAudio with a null sink), so that they run alike on
// any machine and nothing else plays into what they record.
#include <QDir>
#include <QProcess>
#include <QThread>

#include <stdexcept>
#include <string>

// Runs a program to its end, its output discarded; returns its exit code.
inline int run(const QString &program, const QStringList &args) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(program, args);
    if (!p.waitForFinished(10000))
        return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// A null sink at 44.1 kHz, stereo, like a plain output device, reached through a socket in the
// given folder, which also holds the server's log. Throws when the server cannot be started.
class SoundServer {
public:
    explicit SoundServer(const QString &dir) : mDir(dir) {
        QDir().mkpath(dir + QStringLiteral("/run"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir + QStringLiteral("/run"));
        env.insert(QStringLiteral("HOME"), dir);
        mProcess.setProcessEnvironment(env);
        mProcess.setStandardOutputFile(dir + QStringLiteral("/pulseaudio.log"));
        mProcess.setStandardErrorFile(dir + QStringLiteral("/pulseaudio.log"));
        mProcess.start(QStringLiteral("pulseaudio"),
                       {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                        QStringLiteral("--use-pid-file=no"), QStringLiteral("--system=no"),
                        QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket(),
                        QStringLiteral("--load=module-null-sink sink_name=bench rate=44100 channels=2")});
        if (!mProcess.waitForStarted())
            throw std::runtime_error("pulseaudio does not start (is it installed?)");
        for (int i = 0; i < 100; ++i) {
            if (run(QStringLiteral("pactl"), {QStringLiteral("-s"), server(), QStringLiteral("info")}) == 0)
                return;
            QThread::msleep(50);
        }
        throw std::runtime_error("the sound server does not answer (see its log in " + dir.toStdString() + ")");
    }
    ~SoundServer() {
        mProcess.terminate();
        if (!mProcess.waitForFinished(3000))
            mProcess.kill();
        mProcess.waitForFinished(1000);
    }
    QString socket() const { return mDir + QStringLiteral("/pulse.sock"); }
    QString server() const { return QStringLiteral("unix:") + socket(); }

private:
    QString mDir;
    QProcess mProcess;
};
