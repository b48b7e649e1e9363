#pragma once
// The update check's answer as its verdict reads it, on plain text: an error code, a text that is
// not a version file, or a version file with its download page, its version line and its notes.
//
// A version file reads, line after line: "Release Notes..."; the download page's https address;
// "v." and the published version; then the release notes. "Older versions" and everything after
// it are left out. Line 2 counts once its outer spaces and tabs are dropped. The download address
// comes from outside: it is kept only as a valid https address, parsed strictly, so the browser is
// never handed anything else; a file whose line 2 is not one is still read, without a download page.
#include <QString>

namespace VersionFile {

enum class Kind { ErrorCode, NotVersionFile, VersionFile };

struct Reading {
    Kind kind = Kind::NotVersionFile;
    QString errorCode;    // the error code's text (ErrorCode)
    QString address;      // the requested address (NotVersionFile and VersionFile)
    QString downloadPage; // line 2 when it is a strict https address, else empty (VersionFile)
    QString versionLine;  // line 3, "v." and the published version (VersionFile)
    QString notes;        // the release notes, one item a line, lines ended by CR (VersionFile)
};

// Reads what the socket left: the requested address, a CR and the body, or an error code alone.
// Line ends may be CR, LF or CR LF.
Reading read(const QString &answer);

// Whether a line may be opened as the download page: it begins with "https://", holds no space,
// control or invisible format character, and is a valid https address with a host.
bool isDownloadPage(const QString &line);

// The notes shown to the player: trailing line ends dropped, items written " -- " on one line put
// one a line with a bullet, and the first item's "-- " made a bullet too.
QString rewriteNotes(QString notes);

// The version history page beside the version file: the requested address without its tail
// "_V.txt", followed by "_AffV.html".
QString historyPage(const QString &requestedAddress);

} // namespace VersionFile
