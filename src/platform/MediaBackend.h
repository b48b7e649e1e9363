#pragma once
// The game's sounds go through Qt Multimedia, whose media backend (FFmpeg's, on Qt 6.5 and
// later) announces itself on the terminal when it starts, and probes the machine's hardware video
// decoders, whose drivers print their own failures. The game plays its own PCM sounds and decodes
// no video: none of that is news to a player.
#include <QProcessEnvironment>

namespace MediaBackend {

// Before any thread starts: the backend probes no hardware decoder or encoder, and its own
// information and debug lines are off. Whatever the user has set stays: a list of hardware
// devices of their own, and any logging rules (QT_LOGGING_RULES, or a qtlogging.ini of theirs).
void quieten();

// The environment for a program the game starts: the user's, without what quieten() set for the
// game alone.
QProcessEnvironment childEnvironment();

} // namespace MediaBackend
