#pragma once
// A short exchange over a local socket: a request sent whole and an answer read up to its first
// line end, both before one deadline, as a later launch has it with the running program.
//
// On Unix the client speaks to the socket itself, for three things Qt's local socket cannot do: it
// tells a listener not there yet, or one that hangs up without a word, from other failures; it
// waits asleep in the system for a place while the listener's queue is full; and at the deadline
// it shuts its reading, so that an answer written too late fails at its writer instead of counting
// as delivered. Elsewhere it goes through Qt's local socket: every failure is Failed, and an answer
// written as the client gives up may still count as delivered.
#include <QByteArray>
#include <QString>

class QDeadlineTimer;
class QLocalSocket;

namespace LocalExchange {

enum class Ended {
    Answered,   // the reply's answer: what came before the deadline or a hang-up, as far as it was read
    NoListener, // nothing listens at the path (yet)
    HungUp,     // the listener hung up without a word
    Failed,     // the time ran out before the request went whole, or the system refused
};

struct Reply {
    Ended ended;
    QByteArray answer;
};

// Sends request whole to the socket at path and reads the answer, up to its first line end or
// until answerLimit bytes have come, before the deadline. While the listener's queue is full the
// connection waits for a place, within the deadline.
Reply exchange(const QString &path, const QByteArray &request, qsizetype answerLimit, const QDeadlineTimer &deadline);

// Pauses before looking again for a listener, within the deadline.
void pauseBeforeRetry(const QDeadlineTimer &deadline);

// The listener's side: writes bytes to the client at once, whole, or not at all (on Unix: a client
// that has shut its reading refuses them). False when they did not reach it.
bool sendAtOnce(QLocalSocket &client, const QByteArray &bytes);

} // namespace LocalExchange
