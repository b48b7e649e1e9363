// Start-up time of the game against a bare Qt Widgets window, under the current X display.
// The two programs are launched in turn, N times each, with a temporary HOME (the game's holding
// a preferences file, as for a returning player). For each launch it measures the time from the
// launch to the moment the program's window is on screen (the X server exposes the window that
// bears the program's process id and title, mapped), the processor time the program had used by
// then (which a busy machine disturbs far less than the wall clock), and its peak memory (its
// resident high-water mark, read a second later, once the work that follows the first paint is
// done). It prints each launch, the medians and the ratios of the medians, and the machine's
// load, since the wall-clock figures mean little on a busy machine.
//
//   bench_startup <runs> <tessarin executable> <bare window executable>
//
// bench/startup_bench.sh builds both in Release and runs this. Not part of CTest: timings are
// noisy, and it needs a display (Xvfb with a window manager will do).
#include "BenchPrefs.h"
#include "BenchSoundServer.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct Launch {
    double seconds = -1;    // to the window on screen; -1 when it never came
    double cpuSeconds = -1; // processor time the program had used by then, all its threads
    long peakKb = -1;
};

class Display_ {
public:
    Display_() : mDisplay(XOpenDisplay(nullptr)) {}
    ~Display_() {
        if (mDisplay)
            XCloseDisplay(mDisplay);
    }
    Display *get() const { return mDisplay; }

private:
    Display *mDisplay;
};

long windowPid(Display *d, Window w) {
    static const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char *data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success &&
        data && n == 1 && format == 32)
        pid = long(*reinterpret_cast<unsigned long *>(data));
    if (data)
        XFree(data);
    return pid;
}

std::string windowTitle(Display *d, Window w) {
    static const Atom nameAtom = XInternAtom(d, "_NET_WM_NAME", False);
    static const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char *data = nullptr;
    std::string title;
    if (XGetWindowProperty(d, w, nameAtom, 0, 256, False, utf8, &type, &format, &n, &after, &data) == Success && data)
        title.assign(reinterpret_cast<char *>(data), n);
    if (data)
        XFree(data);
    return title;
}

bool ours(Display *d, Window w, pid_t pid, const std::string &title) {
    XWindowAttributes a;
    return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable && windowPid(d, w) == pid &&
           windowTitle(d, w).rfind(title, 0) == 0;
}

// Processor time used so far by every thread of the process (the scheduler's own count, in
// nanoseconds): unlike the wall clock, it hardly depends on what else the machine is doing.
double cpuSeconds(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double total = 0;
    if (DIR *dir = opendir(tasks.c_str())) {
        while (dirent *e = readdir(dir)) {
            if (e->d_name[0] == '.')
                continue;
            std::ifstream stat(tasks + "/" + e->d_name + "/schedstat");
            long long ns = 0;
            if (stat >> ns)
                total += double(ns) / 1e9;
        }
        closedir(dir);
    }
    return total;
}

long peakKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// Starts the program with HOME (and the configuration folder) in home, its output discarded,
// and waits for its window titled `title` to be exposed on screen.
Launch launch(const std::string &program, const std::string &home, const std::string &title,
              const std::string &pulseServer) {
    Display_ display;
    Display *d = display.get();
    if (!d)
        return {};
    const Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);

    const double start = now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
        if (!pulseServer.empty())
            setenv("PULSE_SERVER", pulseServer.c_str(), 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    Launch result;
    std::set<Window> watched;
    const int fd = ConnectionNumber(d);
    while (result.seconds < 0 && now() - start < 20) {
        while (XPending(d) && result.seconds < 0) {
            XEvent ev;
            XNextEvent(d, &ev);
            if (ev.type == CreateNotify && ev.xcreatewindow.parent == root) {
                // A new top-level window: watch it being exposed. It may have been mapped
                // before the watch took hold; then it counts from now.
                const Window w = ev.xcreatewindow.window;
                XSelectInput(d, w, ExposureMask | StructureNotifyMask);
                watched.insert(w);
                XSync(d, False);
                if (ours(d, w, pid, title)) {
                    result.seconds = now() - start;
                    result.cpuSeconds = cpuSeconds(pid);
                }
            } else if (ev.type == Expose && watched.count(ev.xexpose.window) &&
                       ours(d, ev.xexpose.window, pid, title)) {
                result.seconds = now() - start;
                result.cpuSeconds = cpuSeconds(pid);
            }
        }
        if (result.seconds >= 0)
            break;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        timeval tv{0, 20000};
        select(fd + 1, &fds, nullptr, nullptr, &tv);
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return result; // ended before showing a window
    }
    // What follows the first paint (the sound output opening, for the game) counts in memory.
    usleep(1000000);
    result.peakKb = peakKb(pid);
    kill(pid, SIGTERM);
    for (int i = 0; i < 200 && waitpid(pid, nullptr, WNOHANG) != pid; ++i)
        usleep(10000);
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return result;
}

// The machine's load average over the last minute.
double loadAverage() {
    std::ifstream f("/proc/loadavg");
    double load = -1;
    f >> load;
    return load;
}

double median(std::vector<double> v) {
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4 || std::atoi(argv[1]) < 1 || !std::getenv("DISPLAY")) {
        std::fprintf(stderr, "usage: bench_startup <runs> <tessarin executable> <bare window executable>\n"
                             "(under an X display, with a window manager)\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    // A sound server like a desktop's (a null sink), when PulseAudio is installed: the game's
    // sound output opens on it as it would on a player's machine.
    QTemporaryDir serverDir;
    std::unique_ptr<SoundServer> server;
    try {
        server = std::make_unique<SoundServer>(serverDir.path());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_startup: without a sound server (%s)\n", e.what());
    }
    const std::string pulse = server ? server->server().toStdString() : std::string();
    QTemporaryDir gameHome, bareHome;
    if (!writePreferences(gameHome.path(), 80)) {
        std::fprintf(stderr, "bench_startup: cannot write the preferences file\n");
        return 1;
    }
    struct Program {
        const char *label;
        std::string path, home, title;
        std::vector<double> seconds, cpuSeconds, peakMb;
    } game{"Tessarin", argv[2], gameHome.path().toStdString(), "Tessarin", {}, {}, {}},
        bare{"bare window", argv[3], bareHome.path().toStdString(), "Bare window", {}, {}, {}};

    const double loadBefore = loadAverage();
    // A first launch of each, not counted, so that both start from warm file caches.
    launch(game.path, game.home, game.title, pulse);
    launch(bare.path, bare.home, bare.title, pulse);
    for (int i = 0; i < runs; ++i)
        for (Program *p : i % 2 ? std::vector<Program *>{&bare, &game} : std::vector<Program *>{&game, &bare}) {
            const Launch l = launch(p->path, p->home, p->title, pulse);
            std::printf("run %2d  %-12s %s  processor %6.1f ms  peak %5.1f MB\n", i + 1, p->label,
                        l.seconds < 0 ? "no window   "
                                      : qPrintable(QStringLiteral("%1 ms").arg(l.seconds * 1000, 7, 'f', 1)),
                        l.cpuSeconds * 1000, l.peakKb / 1024.0);
            std::fflush(stdout);
            if (l.seconds >= 0) {
                p->seconds.push_back(l.seconds);
                p->cpuSeconds.push_back(l.cpuSeconds);
            }
            if (l.peakKb >= 0)
                p->peakMb.push_back(l.peakKb / 1024.0);
        }
    const double g = median(game.seconds), b = median(bare.seconds);
    std::printf("\nlaunch to visible window, median of %d: Tessarin %.1f ms, bare window %.1f ms, ratio %.2f\n", runs,
                g * 1000, b * 1000, b > 0 ? g / b : 0.0);
    const double gc = median(game.cpuSeconds), bc = median(bare.cpuSeconds);
    std::printf("processor time to visible window, median: Tessarin %.1f ms, bare window %.1f ms, ratio %.2f\n",
                gc * 1000, bc * 1000, bc > 0 ? gc / bc : 0.0);
    std::printf("peak memory, median: Tessarin %.1f MB, bare window %.1f MB\n", median(game.peakMb),
                median(bare.peakMb));
    std::printf("machine load (1-minute average): %.1f before, %.1f after\n", loadBefore, loadAverage());
    return game.seconds.size() == size_t(runs) && bare.seconds.size() == size_t(runs) ? 0 : 1;
}
