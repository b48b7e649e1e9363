// The program as shipped, for the launch bench: its message boxes close as soon as they show (a
// launch that was not taken says so in a box, which nobody can close on the offscreen platform),
// it prints at its end the processor time it used once the application object was made (the
// launch's claim and its wait for the running program, past the start-up of Qt itself), and with
// TESSARIN_BENCH_GATE set to a folder it claims only once the bench opens the gate: it leaves a
// file named after itself in that folder, then waits for a shared lock on the folder's "go".
#include "app/Startup.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
double processorSeconds() {
    timespec time{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

double gMade = 0;

void reportProcessorTime() {
    std::fprintf(stderr, "bench_launch: %.4f s of processor time past start-up\n", processorSeconds() - gMade);
}

void waitAtTheGate(const QString &gate) {
    QFile ready(QDir(gate).filePath(QStringLiteral("ready-%1").arg(::getpid())));
    if (!ready.open(QIODevice::WriteOnly))
        qFatal("bench_launch: no gate at %s", qPrintable(gate));
    const int go =
        ::open(QFile::encodeName(QDir(gate).filePath(QStringLiteral("go"))).constData(), O_RDONLY | O_CLOEXEC);
    if (go < 0 || ::flock(go, LOCK_SH) != 0)
        qFatal("bench_launch: the gate cannot be waited for");
    ::close(go);
}

void prepare() {
    gMade = processorSeconds();
    qAddPostRoutine(reportProcessorTime);
    auto *timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            box->reject();
    });
    timer->start(20);
    if (const QString gate = qEnvironmentVariable("TESSARIN_BENCH_GATE"); !gate.isEmpty())
        waitAtTheGate(gate);
}
} // namespace

// Runs as the application object is made, before the launch claims its place.
Q_COREAPP_STARTUP_FUNCTION(prepare)

int main(int argc, char **argv) {
    return Startup::Main(argc, argv);
}
