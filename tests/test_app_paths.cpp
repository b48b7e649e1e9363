// Folder items and paths: extensions, absolute path texts both ways (also across several volumes
// of the same name), usable items and aliases (symbolic links), fresh copies, folders, and the
// date copy to the whole second.
#include "support/Fakes.h"

#include "app/Fncts.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {
// Checks how Fncts turns items on disk into path texts and back, and how it judges, copies and
// resolves them. A path text is a volume name followed by fields separated by backslashes, and it
// is resolved against the volume folders of the desktop in their listed order. Tests that depend
// on the disk build a small tree under the temporary folder of a TestPlatform, with touch making
// empty files because only their existence counts. The round-trip tests feed the output of
// AbsPath_f to GetFitemAbsPath and expect the same place again.
void touch(const QString &path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}
} // namespace

// The TestPlatform comes first in the tests that use one, since its temporary folder is the root
// of their files and links. The extension and date tests need neither, as they work on names and
// values alone.
class TestAppPaths : public QObject {
    Q_OBJECT
private slots:
    // The last dot decides, and the extension keeps that dot. The exception is a last dot at the
    // very start of the name, which gives no extension.
    void theExtensionIsTheLastFieldWithItsDot_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::newRow("a saved game") << "partie.tessarin"
                                      << ".tessarin";
        QTest::newRow("several dots give the last field") << "a.b.c"
                                                          << ".c";
        QTest::newRow("a name without a dot has none") << "partie"
                                                       << "";
        QTest::newRow("a name whose only dot comes first has none") << ".tessarin"
                                                                    << "";
        // The last dot is at index 2, not at the start, so ".c" is an extension here although the
        // name begins with a dot like ".tessarin" above.
        QTest::newRow("a leading dot and a second dot give the last field") << ".b.c"
                                                                            << ".c";
        // Nothing follows the dot, yet the result is "." and not empty, which keeps this name
        // apart from one that has no dot at all.
        QTest::newRow("a name ending with a dot gives the dot alone") << "partie."
                                                                      << ".";
        QTest::newRow("a short name with one dot") << "a.b"
                                                   << ".b";
    }
    // The items are built from names in the temporary folder without creating any file, so the
    // answer must come from the name alone.
    void theExtensionIsTheLastFieldWithItsDot() {
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QCOMPARE(Fncts::Extension_f(FolderItem::fromPath(QDir::temp().filePath(name))), extension);
    }

    // Several volumes stand in temporary folders: "Data" twice and "Autre" once.
    void aPathTextFindsItsItemOnTheRightVolume_data() {
        // Each doubled backslash in the source is one separator in the text, so the row
        // "Data\\Parties\\" stands for a folder followed by a single separator.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // "vol/relative path", or "-" for none
        QTest::newRow("the empty text is nothing") << ""
                                                   << "-";
        QTest::newRow("a text beginning with the separator is nothing") << "\\Data\\Parties"
                                                                        << "-";
        // Two volumes carry this name; the one listed first, under v1, is given.
        QTest::newRow("a volume name alone is the volume") << "Data"
                                                           << "v1/Data";
        QTest::newRow("a volume name with one separator is the volume") << "Data\\"
                                                                        << "v1/Data";
        QTest::newRow("a folder with one separator is the folder") << "Data\\Parties\\"
                                                                   << "v1/Data/Parties";
        // One separator may close a folder's text. A second one makes an empty field, which names
        // nothing.
        QTest::newRow("two trailing separators are nothing") << "Data\\Parties\\\\"
                                                             << "-";
        QTest::newRow("an empty field on the way down is nothing") << "Data\\\\Parties\\a.tessarin"
                                                                   << "-";
        // Only the last field may be missing, so that a file about to be saved can be named. Both
        // volumes have the folder Parties but not this file, and the first one gets it.
        QTest::newRow("a missing file in an existing folder is that file") << "Data\\Parties\\nouvelle.tessarin"
                                                                           << "v1/Data/Parties/nouvelle.tessarin";
        QTest::newRow("a file in a missing folder is nothing") << "Data\\Absent\\a.tessarin"
                                                               << "-";
        QTest::newRow("an unknown volume is nothing") << "Ailleurs\\Parties"
                                                      << "-";
        // v1 has the folder Parties but not the file, v2 has both. All volumes are searched for
        // the whole path before a missing last field is accepted; otherwise this would end in v1.
        QTest::newRow("the first volume holding the whole path wins") << "Data\\Parties\\b.tessarin"
                                                                      << "v2/Data/Parties/b.tessarin";
        // c.tessarin is not created on either volume. The text leads to v2 because only there does
        // the folder Sauvegardes exist.
        QTest::newRow("a path that only the second volume holds goes there") << "Data\\Sauvegardes\\c.tessarin"
                                                                             << "v2/Data/Sauvegardes/c.tessarin";
        QTest::newRow("another volume is searched by its own name") << "Autre\\x.tessarin"
                                                                    << "v3/Autre/x.tessarin";
    }
    // Builds the same three volumes for every row, then compares the full path of the item, which
    // shows the volume that was chosen as well as the relative path.
    void aPathTextFindsItsItemOnTheRightVolume() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        TestPlatform tp;
        const QDir root(tp.tempDir());
        for (const char *dir : {"v1/Data/Parties", "v2/Data/Parties", "v2/Data/Sauvegardes", "v3/Autre"})
            QVERIFY(root.mkpath(dir));
        touch(root.filePath("v2/Data/Parties/b.tessarin"));
        touch(root.filePath("v3/Autre/x.tessarin"));
        // The order of this list is the order of the search, and the rows about the two "Data"
        // volumes depend on it.
        tp.desktop->volumeFolders = {root.filePath("v1/Data"), root.filePath("v2/Data"), root.filePath("v3/Autre")};
        const FolderItemRef item = Fncts::GetFitemAbsPath(text, false);
        if (expected == "-") {
            // The message shows the path that was found by mistake; the condition keeps a null
            // item from being dereferenced.
            QVERIFY2(!item, item ? qPrintable(item->path()) : "");
        } else {
            QVERIFY(item);
            QCOMPARE(item->path(), root.filePath(expected));
        }
    }

    // The file is on no volume. v1 is passed over for lack of the folder Parties, and of v2 and
    // v3, which both have it, the first in the list is taken.
    void aFileFallsBackOnTheFirstVolumeWhoseFoldersExist() {
        TestPlatform tp;
        const QDir root(tp.tempDir());
        QVERIFY(root.mkpath("v1/Data")); // without the folder Parties
        QVERIFY(root.mkpath("v2/Data/Parties"));
        QVERIFY(root.mkpath("v3/Data/Parties"));
        tp.desktop->volumeFolders = {root.filePath("v1/Data"), root.filePath("v2/Data"), root.filePath("v3/Data")};
        const FolderItemRef item = Fncts::GetFitemAbsPath("Data\\Parties\\absente.tessarin", false);
        QVERIFY(item);
        QCOMPARE(item->path(), root.filePath("v2/Data/Parties/absente.tessarin"));
        // The item is given although nothing is there yet: callers must not take a non-null item
        // for an existing file.
        QVERIFY(!item->exists());
    }

    void theAbsolutePathTextStartsAtTheRootVolume_data() {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("folderSeparator");
        QTest::addColumn<QString>("ending");
        QTest::newRow("a folder asked with its separator") << "Parties" << true << "\\Parties\\";
        QTest::newRow("a folder asked without") << "Parties" << false << "\\Parties";
        // Asking for the separator affects folders only; with it, a file's text would read as that
        // of a folder.
        QTest::newRow("a file never ends with the separator")
            << "Parties/a.tessarin" << true << "\\Parties\\a.tessarin";
        QTest::newRow("a file asked without") << "Parties/a.tessarin" << false << "\\Parties\\a.tessarin";
    }
    // Checks the exact text and then resolves it again. The folder and the file are created first
    // so that the items can be told apart as folder and file.
    void theAbsolutePathTextStartsAtTheRootVolume() {
        QFETCH(QString, relative);
        QFETCH(bool, folderSeparator);
        QFETCH(QString, ending);
        TestPlatform tp;
        const QDir root(tp.tempDir());
        QVERIFY(root.mkpath("Parties"));
        touch(root.filePath("Parties/a.tessarin"));
        const FolderItemRef item = FolderItem::fromPath(root.filePath(relative));
        const QString text = Fncts::AbsPath_f(item, folderSeparator);
        // Spells out the expected text by hand: for a root of /tmp/x the separators become \tmp\x,
        // and with the volume name "/" in front, the file reads /\tmp\x\Parties\a.tessarin.
        QString expected = root.absolutePath();
        expected.replace('/', '\\');
        QCOMPARE(text, "/" + expected + ending);
        // The text finds the same item again, as the last game file does from one run to the next.
        const FolderItemRef back = Fncts::GetFitemAbsPath(text, false);
        QVERIFY(back);
        QCOMPARE(back->path(), item->path());
    }

    // Any name that Linux allows comes back from its path text, whatever it holds.
    void everyNameRoundTripsThroughThePathText_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::newRow("a backslash inside a file name") << "Parties"
                                                        << "a\\b.tessarin";
        QTest::newRow("backslashes at both ends of names") << "\\Parties\\"
                                                           << "\\a.tessarin\\";
        QTest::newRow("two backslashes in a row") << "Par\\\\ties"
                                                  << "a\\\\b.tessarin";
        // The hardest case for a backslash: folder and file are both named by the separator alone,
        // so a plain split would find only empty fields.
        QTest::newRow("a backslash name alone") << "\\"
                                                << "\\";
        QTest::newRow("a carriage return and a line feed") << "Par\r\nties"
                                                           << "a\rb\nc.tessarin";
        QTest::newRow("letters beyond ASCII") << "Été à Noël"
                                              << "日本 ☃ partie.tessarin";
    }
    // On Linux a backslash is an ordinary character in a name, so the text needs a way to tell it
    // from its separator. The test does not fix how, only that the separators can be counted and
    // that the same path comes back.
    void everyNameRoundTripsThroughThePathText() {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        TestPlatform tp;
        const QDir root(tp.tempDir());
        QVERIFY(root.mkpath(folder));
        const QString path = root.filePath(folder + "/" + name);
        touch(path);
        const FolderItemRef item = FolderItem::fromPath(path);
        // Makes sure that the disk took the name as given before the round trip is judged.
        QVERIFY(item->exists());
        QCOMPARE(item->name(), name);

        const QString text = Fncts::AbsPath_f(item, true);
        QVERIFY(text.startsWith("/\\"));
        // The names are the text's fields, one each: a backslash inside a name never cuts it.
        QCOMPARE(text.count('\\'), root.absolutePath().count('/') + 2);
        const FolderItemRef back = Fncts::GetFitemAbsPath(text, false);
        QVERIFY(back);
        QCOMPARE(back->path(), path);
        QVERIFY(back->exists());
        // The folder itself, written with its separator, comes back too.
        const FolderItemRef parent = Fncts::GetFitemAbsPath(Fncts::AbsPath_f(item->parent(), true), false);
        QVERIFY(parent);
        QCOMPARE(parent->path(), item->parent()->path());
    }

    // The root is the one item that is only a volume: its name is "/" and no field follows. With
    // its separator the text is "/\", which must lead back to the root and not to an empty field.
    void theRootVolumeAloneIsItsName() {
        TestPlatform tp;
        const FolderItemRef root = FolderItem::fromPath("/");
        QCOMPARE(Fncts::AbsPath_f(root, true), QString("/\\"));
        QCOMPARE(Fncts::AbsPath_f(root, false), QString("/"));
        const FolderItemRef back = Fncts::GetFitemAbsPath("/\\", false);
        QVERIFY(back);
        QCOMPARE(back->path(), QString("/"));
    }

    void aMissingGameFileRoundTripsToAnItemThatDoesNotExist() {
        TestPlatform tp;
        const QDir root(tp.tempDir());
        // The file is not created, but its folder exists, which is enough for the last field of
        // the text to be resolved.
        const FolderItemRef item = FolderItem::fromPath(root.filePath("Tessarix.tessarin"));
        const FolderItemRef back = Fncts::GetFitemAbsPath(Fncts::AbsPath_f(item, true), false);
        QVERIFY(back);
        QCOMPARE(back->path(), item->path());
        QVERIFY(!back->exists());
    }

    // Aliases are symbolic links: "lien" stands for a file, "lien2" for "lien", "casse" for nothing.
    void aliasesAreUsableWhenTheyLeadToNoOtherAlias_data() {
        QTest::addColumn<QString>("name"); // "-" for no item
        QTest::addColumn<bool>("checkAlias");
        QTest::addColumn<bool>("usable");
        QTest::newRow("no item is not usable") << "-" << false << false;
        QTest::newRow("a missing item is not usable") << "absent" << false << false;
        QTest::newRow("a plain file is usable") << "fichier" << true << true;
        QTest::newRow("a folder is usable") << "dossier" << true << true;
        // Without the check, the item only has to exist, so even a link to a link passes; the same
        // item fails below once the check is asked for.
        QTest::newRow("an alias is usable unchecked") << "lien2" << false << true;
        QTest::newRow("an alias of a file is usable checked") << "lien" << true << true;
        QTest::newRow("an alias of a folder is usable checked") << "liendossier" << true << true;
        QTest::newRow("an alias of an alias is not usable checked") << "lien2" << true << false;
        // QFileInfo::exists() follows a link and would answer false here, so the link itself has
        // to be looked at.
        QTest::newRow("a broken alias exists unchecked") << "casse" << false << true;
    }
    // Lays out the same files and links for each row: lien2 leads to lien and lien to fichier, so
    // exactly one of the file links points at another link.
    void aliasesAreUsableWhenTheyLeadToNoOtherAlias() {
        QFETCH(QString, name);
        QFETCH(bool, checkAlias);
        QFETCH(bool, usable);
        TestPlatform tp;
        const QDir root(tp.tempDir());
        touch(root.filePath("fichier"));
        QVERIFY(root.mkpath("dossier"));
        QVERIFY(QFile::link(root.filePath("fichier"), root.filePath("lien")));
        QVERIFY(QFile::link(root.filePath("lien"), root.filePath("lien2")));
        QVERIFY(QFile::link(root.filePath("dossier"), root.filePath("liendossier")));
        // The target "rien" is never created; a symbolic link can be made all the same, and that
        // gives the broken alias.
        QVERIFY(QFile::link(root.filePath("rien"), root.filePath("casse")));
        const FolderItemRef item = name == "-" ? nullptr : FolderItem::fromPath(root.filePath(name));
        QCOMPARE(Fncts::PasNil_Existe_Alias(item, checkAlias), usable);
    }

    // MemeItem copies an item as it stands, while GetTargetItem_f follows a link. Both must give
    // new objects, so that a change to the copy cannot reach the original.
    void freshCopiesAreNewItemsForTheSamePlace() {
        TestPlatform tp;
        const QDir root(tp.tempDir());
        touch(root.filePath("fichier"));
        QVERIFY(QFile::link(root.filePath("fichier"), root.filePath("lien")));
        const FolderItemRef alias = FolderItem::fromPath(root.filePath("lien"));
        const FolderItemRef same = Fncts::MemeItem(alias);
        const FolderItemRef target = Fncts::GetTargetItem_f(alias);
        QVERIFY(same && target);
        QVERIFY(same != alias && target != alias);
        // The copy of an alias still has the path of the link; only the target has the path of the
        // file.
        QCOMPARE(same->path(), alias->path());
        QCOMPARE(target->path(), root.filePath("fichier"));
        const FolderItemRef rootItem = FolderItem::fromPath("/");
        // The root has no parent folder, which makes it the edge case for copying an item by its
        // path.
        QCOMPARE(Fncts::MemeItem(rootItem)->path(), QString("/"));
        // No item in gives no item out, for both functions, so callers may pass on a null item
        // without testing it first.
        QVERIFY(!Fncts::MemeItem(nullptr));
        QVERIFY(!Fncts::GetTargetItem_f(nullptr));
    }

    // A missing item must count as no folder, just like a plain file. The last check uses the very
    // folder that passed the first one, which shows that being a folder does not make it a
    // package.
    void onlyFoldersAreFoldersAndNothingIsAPackage() {
        TestPlatform tp;
        const QDir root(tp.tempDir());
        touch(root.filePath("fichier"));
        QVERIFY(Fncts::DossPasPack_f(FolderItem::fromPath(root.path())));
        QVERIFY(!Fncts::DossPasPack_f(FolderItem::fromPath(root.filePath("fichier"))));
        QVERIFY(!Fncts::DossPasPack_f(FolderItem::fromPath(root.filePath("absent"))));
        QVERIFY(!Fncts::IsPackage_f(FolderItem::fromPath(root.path())));
    }

    // The fraction is cut off, not rounded: 15.789 seconds become 15, where rounding would give
    // 16. An invalid date stays invalid and is not turned into some real moment.
    void aDateCopyDropsTheFractionOfASecond() {
        const QDateTime date(QDate(2026, 12, 17), QTime(6, 30, 15, 789));
        const QDateTime copy = Fncts::MemeDate(date);
        QCOMPARE(copy, QDateTime(QDate(2026, 12, 17), QTime(6, 30, 15)));
        QVERIFY(!Fncts::MemeDate(QDateTime()).isValid());
    }
};

// The moc file that follows is needed because the Q_OBJECT class is declared here and not in a
// header; without it the test slots would have no meta-object code to be called through.
QTEST_MAIN(TestAppPaths)
#include "test_app_paths.moc"
