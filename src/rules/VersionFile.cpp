#include "rules/VersionFile.h"

#include <QStringList>
#include <QUrl>

namespace VersionFile {
namespace {

const QChar CR(u'\r');

bool hasHiddenCharacter(const QString &line) {
    for (const QChar c : line) {
        const QChar::Category category = c.category();
        if (c.isSpace() || category == QChar::Other_Control || category == QChar::Other_Format)
            return true;
    }
    return false;
}

// Line 2 as a hand-written file may leave it: spaces and tabs at either end mean nothing.
QString withoutOuterBlanks(const QString &line) {
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype begin = 0, end = line.size();
    while (begin < end && blank(line.at(begin)))
        ++begin;
    while (end > begin && blank(line.at(end - 1)))
        --end;
    return line.mid(begin, end - begin);
}

} // namespace

bool isDownloadPage(const QString &line) {
    if (!line.startsWith(QLatin1String("https://")) || hasHiddenCharacter(line))
        return false;
    const QUrl url(line, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

QString rewriteNotes(QString notes) {
    while (notes.endsWith(CR))
        notes.chop(1);
    notes.replace(QLatin1String(" -- "), QString(CR) + QStringLiteral("\u2022 "));
    const qsizetype first = notes.indexOf(QLatin1String("-- "));
    if (first >= 0)
        notes.replace(first, 3, QStringLiteral("\u2022 "));
    return notes;
}

QString historyPage(const QString &requestedAddress) {
    return requestedAddress.left(qMax<qsizetype>(0, requestedAddress.size() - 6)) + QStringLiteral("_AffV.html");
}

Reading read(const QString &answer) {
    QString text = answer;
    text.replace(QLatin1String("\r\n"), QString(CR));
    text.replace(QChar(u'\n'), CR);

    Reading r;
    const qsizetype firstEnd = text.indexOf(CR);
    if (firstEnd < 0) {
        r.kind = Kind::ErrorCode;
        r.errorCode = text;
        return r;
    }
    r.address = text.left(firstEnd);
    QString rest = text.mid(firstEnd + 1);
    const qsizetype older = rest.indexOf(QLatin1String("Older versions"));
    if (older >= 0)
        rest.truncate(older);

    // The first three lines; the notes are whatever follows the third line's end.
    const QStringList lines = rest.split(CR);
    const QString line1 = lines.value(0), line2 = withoutOuterBlanks(lines.value(1)), line3 = lines.value(2);
    if (!line1.startsWith(QLatin1String("Release Notes")) || !line2.startsWith(QLatin1String("https://")) ||
        !line3.startsWith(QLatin1String("v.")))
        return r;
    r.kind = Kind::VersionFile;
    // The verdict stands on lines 1 and 3; an address that is not strictly valid only leaves the
    // download button with nothing to open.
    if (isDownloadPage(line2))
        r.downloadPage = line2;
    r.versionLine = line3;
    if (lines.size() > 3)
        r.notes = rewriteNotes(rest.section(CR, 3));
    return r;
}

} // namespace VersionFile
