// The version file as the update check's verdict reads it, on plain text: line ends, the three
// lines that make it valid, the strict download address, "Older versions", the notes' bullets
// and the history page beside the file.
#include "app/VersionFile.h"

#include <QTest>

using VersionFile::Kind;

namespace {
const QString kAddress = QStringLiteral("https://tessarin.example.org/Tessarin_V.txt");
const QString kValid = QStringLiteral("Release Notes\rhttps://tessarin.example.org/get.html\rv.1.6.0\r");
} // namespace

class TestVersionFile : public QObject {
    Q_OBJECT
private slots:
    void readsTheAnswer_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("notes");
        const int code = int(Kind::ErrorCode), bad = int(Kind::NotVersionFile), file = int(Kind::VersionFile);
        const QString a = kAddress + QChar(u'\r');

        QTest::newRow("an error code alone has no line end") << "6" << code << ""
                                                             << "";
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
        if (r.kind == Kind::ErrorCode)
            QCOMPARE(r.errorCode, answer);
        else
            QCOMPARE(r.address, kAddress);
        if (r.kind == Kind::VersionFile)
            QCOMPARE(r.downloadPage, QString("https://x.example/"));
    }

    void theDownloadPageMustBeAStrictHttpsAddress_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("an https page") << "https://tessarin.example.org/get.html?v=1.6#notes" << true;
        QTest::newRow("an https page with a port") << "https://tessarin.example.org:8443/get.html" << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("javascript behind the prefix") << "https://javascript:alert(1)" << false;
        QTest::newRow("plain http") << "http://tessarin.example.org/get.html" << false;
        QTest::newRow("a file") << "file:///etc/passwd" << false;
        QTest::newRow("upper-case scheme") << "HTTPS://tessarin.example.org/" << false;
        QTest::newRow("a space") << "https://tessarin.example.org/get file.html" << false;
        QTest::newRow("a trailing space") << "https://tessarin.example.org/ " << false;
        QTest::newRow("a tab") << "https://tessarin.example.org/\tget" << false;
        QTest::newRow("a control character") << "https://tessarin.example.org/\x01get" << false;
        QTest::newRow("a right-to-left override") << "https://tessarin.example.org/\u202Elmth.teg" << false;
        QTest::newRow("no host") << "https:///get.html" << false;
        QTest::newRow("a host that is not valid") << "https://tessa[rin/" << false;
        QTest::newRow("a bad percent sequence") << "https://tessarin.example.org/%zz" << false;
        QTest::newRow("nothing after the scheme") << "https://" << false;
    }
    void theDownloadPageMustBeAStrictHttpsAddress() {
        QFETCH(QString, line);
        QFETCH(bool, accepted);
        QCOMPARE(VersionFile::isDownloadPage(line), accepted);
        // As line 2, the same rule decides whether the text is a version file at all.
        const VersionFile::Reading r = VersionFile::read(kAddress + "\rRelease Notes\r" + line + "\rv.1.6.0\r-- neuf");
        QCOMPARE(r.kind == Kind::VersionFile, accepted);
    }

    void notesWrittenAsItemsAreShownOneALine_data() {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("items on one line") << "-- un -- deux -- trois"
                                           << "\u2022 un\r\u2022 deux\r\u2022 trois";
        QTest::newRow("an introduction, then items") << "Nouveau : -- un -- deux"
                                                     << "Nouveau :\r\u2022 un\r\u2022 deux";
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
        QCOMPARE(VersionFile::historyPage("V.txt"), QString("_AffV.html"));
    }
};

QTEST_APPLESS_MAIN(TestVersionFile)
#include "test_version_file.moc"
