// The version file as the update check's verdict reads it, on plain text: line ends, the three
// lines that make it valid, the download address kept only when strict, "Older versions", the notes' bullets
// and the history page beside the file.
#include "rules/VersionFile.h"

#include <QTest>

using VersionFile::Kind;

namespace {
// The tests put this address on the first line of an answer, ahead of the file's own text. Its
// _V.txt ending matters to the history page test, which expects that part to be replaced.
const QString kAddress = QStringLiteral("https://tessarin.example.org/Tessarin_V.txt");
const QString kValid = QStringLiteral("Release Notes\rhttps://tessarin.example.org/get.html\rv.1.6.0\r");
} // namespace

// An answer is either a bare error code or the file's address, a CR and the file's text. The tests
// build such answers in memory, so no network is involved.
class TestVersionFile : public QObject {
    Q_OBJECT
private slots:
    void readsTheAnswer_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("notes");
        // The kinds travel through the table as plain integers, which spares the enum a metatype
        // declaration.
        const int code = int(Kind::ErrorCode), bad = int(Kind::NotVersionFile), file = int(Kind::VersionFile);
        // The address always ends in CR, whatever line end the text after it uses, so the LF and
        // CR LF rows mix two kinds in one answer.
        const QString a = kAddress + QChar(u'\r');

        QTest::newRow("an error code alone has no line end") << "6" << code << ""
                                                             << "";
        // Notes come out with CR between lines whichever line end came in; the three line-end rows
        // expect identical results.
        QTest::newRow("CR line ends") << a + "Release Notes\rhttps://x.example/\rv.1.6.0\r-- un -- deux" << file
                                      << "v.1.6.0"
                                      << "\u2022 un\r\u2022 deux";
        QTest::newRow("LF line ends") << a + "Release Notes\nhttps://x.example/\nv.1.6.0\n-- un -- deux" << file
                                      << "v.1.6.0"
                                      << "\u2022 un\r\u2022 deux";
        QTest::newRow("CR LF line ends") << a + "Release Notes\r\nhttps://x.example/\r\nv.1.6.0\r\n-- un -- deux"
                                         << file << "v.1.6.0"
                                         << "\u2022 un\r\u2022 deux";
        QTest::newRow("the first line need only begin with Release Notes")
            << a + "Release Notes 1.6\rhttps://x.example/\rv.1.6.0" << file << "v.1.6.0"
            << "";
        QTest::newRow("notes lose their trailing empty lines")
            << a + "Release Notes\rhttps://x.example/\rv.1.6.0\rUne ligne\r\r\r" << file << "v.1.6.0"
            << "Une ligne";
        QTest::newRow("Older versions and all after it are left out")
            << a + "Release Notes\rhttps://x.example/\rv.1.6.0\r-- neuf\rOlder versions\rv.1.5.0 -- vieux" << file
            << "v.1.6.0"
            << "\u2022 neuf";
        QTest::newRow("Older versions inside line 2 cuts it: not a version file")
            << a + "Release Notes\rhttps://x.example/Older versions\rv.1.6.0" << bad << ""
            << "";
        QTest::newRow("an error page is not a version file")
            << a + "<html><body>404 Not Found</body></html>" << bad << ""
            << "";
        QTest::newRow("an empty body is not a version file") << a << bad << ""
                                                             << "";
        QTest::newRow("a third line without v. is not a version file")
            << a + "Release Notes\rhttps://x.example/\r1.6.0" << bad << ""
            << "";
        QTest::newRow("lower-case release notes is not a version file")
            << a + "release notes\rhttps://x.example/\rv.1.6.0" << bad << ""
            << "";
    }
    void readsTheAnswer() {
        QFETCH(QString, answer);
        QFETCH(int, kind);
        QFETCH(QString, version);
        QFETCH(QString, notes);
        const VersionFile::Reading r = VersionFile::read(answer);
        QCOMPARE(int(r.kind), kind);
        QCOMPARE(r.versionLine, version);
        QCOMPARE(r.notes, notes);
        // For an error code the whole answer is the code. Otherwise the address is kept even when
        // the text proves not to be a version file.
        if (r.kind == Kind::ErrorCode)
            QCOMPARE(r.errorCode, answer);
        else
            QCOMPARE(r.address, kAddress);
        if (r.kind == Kind::VersionFile)
            QCOMPARE(r.downloadPage, QString("https://x.example/"));
    }

    // Line 2 makes a version file when it begins with "https://" once its outer spaces and tabs are
    // dropped; only a strict https address is kept as the page the download button opens.
    void theDownloadPageMustBeAStrictHttpsAddress_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("strict");
        QTest::addColumn<bool>("versionFile");
        QTest::addColumn<QString>("page");
        const QString page = QStringLiteral("https://tessarin.example.org/get.html");
        QTest::newRow("an https page") << "https://tessarin.example.org/get.html?v=1.6#notes" << true << true
                                       << "https://tessarin.example.org/get.html?v=1.6#notes";
        QTest::newRow("an https page with a port") << "https://tessarin.example.org:8443/get.html" << true << true
                                                   << "https://tessarin.example.org:8443/get.html";
        // The two checks differ on purpose: isDownloadPage judges the raw line and refuses the
        // space, while read drops outer spaces and tabs first and keeps the page.
        QTest::newRow("a trailing space is dropped") << page + " " << false << true << page;
        QTest::newRow("spaces and tabs at both ends are dropped") << " \t" + page + "\t \t" << false << true << page;
        QTest::newRow("javascript") << "javascript:alert(1)" << false << false << "";
        QTest::newRow("plain http") << "http://tessarin.example.org/get.html" << false << false << "";
        QTest::newRow("a file") << "file:///etc/passwd" << false << false << "";
        // The prefix is compared with case, so HTTPS fails the whole file even though URL schemes
        // are case-insensitive by standard.
        QTest::newRow("upper-case scheme") << "HTTPS://tessarin.example.org/" << false << false << "";
        // The prefix matches, so the file stays valid, but "alert(1)" stands where a port number
        // belongs and the page is left empty.
        QTest::newRow("javascript behind the prefix opens nothing")
            << "https://javascript:alert(1)" << false << true << "";
        QTest::newRow("an inner space opens nothing")
            << "https://tessarin.example.org/get file.html" << false << true << "";
        QTest::newRow("an inner tab opens nothing") << "https://tessarin.example.org/\tget" << false << true << "";
        QTest::newRow("a trailing non-breaking space is not dropped and opens nothing")
            << "https://tessarin.example.org/\u00A0" << false << true << "";
        // The escape ends after 01 because g is not a hexadecimal digit; a following letter from a
        // to f would be swallowed into it.
        QTest::newRow("a control character opens nothing")
            << "https://tessarin.example.org/\x01get" << false << true << "";
        // This character makes the text after it display backwards, so "lmth.teg" would look like
        // "get.html" to the user.
        QTest::newRow("a right-to-left override opens nothing")
            << "https://tessarin.example.org/\u202Elmth.teg" << false << true << "";
        QTest::newRow("no host opens nothing") << "https:///get.html" << false << true << "";
        QTest::newRow("a host that is not valid opens nothing") << "https://tessa[rin/" << false << true << "";
        QTest::newRow("a bad percent sequence opens nothing")
            << "https://tessarin.example.org/%zz" << false << true << "";
        QTest::newRow("nothing after the scheme opens nothing") << "https://" << false << true << "";
    }
    void theDownloadPageMustBeAStrictHttpsAddress() {
        QFETCH(QString, line);
        QFETCH(bool, strict);
        QFETCH(bool, versionFile);
        QFETCH(QString, page);
        QCOMPARE(VersionFile::isDownloadPage(line), strict);
        // The other lines are constant and valid, so the line under test alone decides the
        // outcome.
        const VersionFile::Reading r = VersionFile::read(kAddress + "\rRelease Notes\r" + line + "\rv.1.6.0\r-- neuf");
        QCOMPARE(r.kind == Kind::VersionFile, versionFile);
        QCOMPARE(r.downloadPage, page);
        // An unusable page does not cost the reader the rest: version and notes must still come
        // through with an empty page.
        if (versionFile) {
            QCOMPARE(r.versionLine, QString("v.1.6.0"));
            QCOMPARE(r.notes, QString("\u2022 neuf"));
        }
    }

    void notesWrittenAsItemsAreShownOneALine_data() {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("items on one line") << "-- un -- deux -- trois"
                                           << "\u2022 un\r\u2022 deux\r\u2022 trois";
        // A bullet that does not open the text gets a line break in front of it, and the space
        // before it goes.
        QTest::newRow("an introduction, then items") << "Nouveau : -- un -- deux"
                                                     << "Nouveau :\r\u2022 un\r\u2022 deux";
        // In "--x--" both pairs of dashes touch the x, so neither stands alone as an item mark.
        QTest::newRow("only the first bare -- becomes a bullet") << "-- un --x-- deux"
                                                                 << "\u2022 un --x-- deux";
        QTest::newRow("plain lines stay as they are") << "Ligne un\rLigne deux"
                                                      << "Ligne un\rLigne deux";
    }
    void notesWrittenAsItemsAreShownOneALine() {
        QFETCH(QString, notes);
        QFETCH(QString, shown);
        QCOMPARE(VersionFile::rewriteNotes(notes), shown);
    }

    void theHistoryPageStandsBesideTheVersionFile() {
        QCOMPARE(VersionFile::historyPage(kAddress), QString("https://tessarin.example.org/Tessarin_AffV.html"));
        QCOMPARE(VersionFile::historyPage("_V.txt"), QString("_AffV.html"));
        // A text one character shorter than "_V.txt" gives the same result, so the ending is cut
        // by length, not searched for, and a short text must not cause a failure.
        QCOMPARE(VersionFile::historyPage("V.txt"), QString("_AffV.html"));
    }
};

QTEST_APPLESS_MAIN(TestVersionFile)
#include "test_version_file.moc"
