#include "platform/LocalExchange.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>

#include <algorithm>
#include <chrono>
#include <thread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#endif

namespace LocalExchange {

namespace {
// How often a caller looks again for a listener that is not there yet, its program starting.
constexpr int kRetryMs = 50;

// The time left, in whole milliseconds rounded up: a wait never ends just before the deadline only
// to be tried again at once.
int msLeft(const QDeadlineTimer &deadline) {
    const qint64 ns = deadline.remainingTimeNSecs();
    return ns <= 0 ? 0 : int((ns + 999999) / 1000000);
}

#ifdef Q_OS_UNIX
// A socket's descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : mFd(fd) {}
    Descriptor(Descriptor &&other) noexcept : mFd(std::exchange(other.mFd, -1)) {}
    ~Descriptor() {
        if (mFd >= 0)
            ::close(mFd);
    }
    Descriptor &operator=(Descriptor &&) = delete;
    int get() const { return mFd; }

private:
    int mFd;
};

// A send to a peer that has gone fails instead of ending the program.
#ifdef MSG_NOSIGNAL
constexpr int kSendFlags = MSG_NOSIGNAL;
#else
constexpr int kSendFlags = 0;
#endif

// Waits until the socket is ready for events; false once the deadline has passed.
bool ready(int socket, short events, const QDeadlineTimer &deadline) {
    for (;;) {
        const int left = msLeft(deadline);
        if (left == 0)
            return false;
        pollfd entry{socket, events, 0};
        const int result = ::poll(&entry, 1, left);
        if (result > 0)
            return true;
        if (result == 0 || errno != EINTR)
            return false;
    }
}

// A connection to the socket at path made before the deadline, else none, with noListener set when
// nothing listens there (yet). While the listener's queue is full, connect() waits in the system
// for a place.
Descriptor connectBefore(const QByteArray &path, const QDeadlineTimer &deadline, bool &noListener) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return Descriptor();
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    for (;;) {
        const qint64 leftUs = deadline.remainingTimeNSecs() / 1000;
        if (leftUs <= 0)
            return Descriptor();
        Descriptor socket(::socket(AF_UNIX, SOCK_STREAM, 0));
        if (socket.get() < 0 || ::fcntl(socket.get(), F_SETFD, FD_CLOEXEC) != 0)
            return Descriptor();
#ifdef SO_NOSIGPIPE
        const int on = 1;
        ::setsockopt(socket.get(), SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof on);
#endif
        // A blocking connect() waits for a place as long as a send may wait.
        timeval timeout{};
        timeout.tv_sec = time_t(leftUs / 1000000);
        timeout.tv_usec = suseconds_t(leftUs % 1000000);
        if (::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) != 0)
            return Descriptor();
        if (::connect(socket.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
            // From here on poll() does the waiting.
            if (::fcntl(socket.get(), F_SETFL, ::fcntl(socket.get(), F_GETFL) | O_NONBLOCK) != 0)
                return Descriptor();
            return socket;
        }
        const int error = errno;
        if (error == EINTR)
            continue;
        noListener = error == ENOENT || error == ECONNREFUSED;
        return Descriptor();
    }
}

// Sends the request whole on the connected socket and reads the answer, up to its first line end,
// before the deadline.
Reply talk(int socket, const QByteArray &request, qsizetype answerLimit, const QDeadlineTimer &deadline) {
    for (qsizetype sent = 0; sent < request.size();) {
        if (!ready(socket, POLLOUT, deadline))
            return {Ended::Failed, {}};
        const ssize_t n = ::send(socket, request.constData() + sent, size_t(request.size() - sent), kSendFlags);
        if (n >= 0)
            sent += n;
        else if (errno == EPIPE || errno == ECONNRESET)
            return {Ended::HungUp, {}};
        else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return {Ended::Failed, {}};
    }
    QByteArray answer;
    const auto read = [&answer, socket] {
        char buffer[16];
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0)
            answer.append(buffer, n);
        return n;
    };
    const auto whole = [&answer, answerLimit] { return answer.contains('\n') || answer.size() >= answerLimit; };
    while (!whole()) {
        if (!ready(socket, POLLIN, deadline)) {
            // Once the caller can no longer be answered, what has arrived is the whole answer: the
            // listener's write either came before, and is read here, or fails, and the listener
            // knows its answer did not arrive. So the two ends never disagree about it.
            ::shutdown(socket, SHUT_RD);
            while (!whole() && read() > 0) {
            }
            break;
        }
        const ssize_t n = read();
        if (n == 0 || (n < 0 && errno == ECONNRESET))
            return {answer.isEmpty() ? Ended::HungUp : Ended::Answered, answer};
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return {Ended::Failed, {}};
    }
    return {Ended::Answered, answer};
}
#endif
} // namespace

Reply exchange(const QString &path, const QByteArray &request, qsizetype answerLimit, const QDeadlineTimer &deadline) {
#ifdef Q_OS_UNIX
    bool noListener = false;
    const Descriptor socket = connectBefore(QFile::encodeName(path), deadline, noListener);
    if (socket.get() < 0)
        return {noListener ? Ended::NoListener : Ended::Failed, {}};
    return talk(socket.get(), request, answerLimit, deadline);
#else
    const auto left = [&deadline] { return int(deadline.remainingTime()); };
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(left()))
        return {Ended::Failed, {}};
    socket.write(request);
    socket.flush();
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(left()))
            return {Ended::Failed, {}};
    }
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < answerLimit) {
        if (!socket.waitForReadyRead(left()))
            return {Ended::Failed, {}};
        answer += socket.readAll();
    }
    return {Ended::Answered, answer};
#endif
}

void pauseBeforeRetry(const QDeadlineTimer &deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(kRetryMs, msLeft(deadline))));
}

bool sendAtOnce(QLocalSocket &client, const QByteArray &bytes) {
#ifdef Q_OS_UNIX
    const qintptr socket = client.socketDescriptor();
    const ssize_t length = ssize_t(bytes.size());
    return socket >= 0 && ::send(int(socket), bytes.constData(), size_t(length), kSendFlags | MSG_DONTWAIT) == length;
#else
    client.write(bytes);
    client.flush();
    return client.state() == QLocalSocket::ConnectedState && client.bytesToWrite() == 0;
#endif
}

} // namespace LocalExchange
