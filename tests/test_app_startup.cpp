// Start-up order: the saved-game file type, the application object with its version data, the
// files' encoding and any document handed over are all in place before the main window is made,
// and the accessor gives one application object for the whole run.
#include "app/ResetForTests.h"
#include "support/GameFixture.h"

#include "app/Startup.h"
#include "mainwindow/Menubar1.h"
#include "storage/FileTypes.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QIcon>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestAppStartup : public QObject {
    Q_OBJECT
private:
    static void freshProcessState() {
        ResetForTests::application();
        Fncts::DrapMenu = false;
        Fncts::DefAppEncod.clear();
        FileTypes::pAllFileTypes.clear();
    }

private slots:
    void everythingIsReadyBeforeTheMainWindowIsMade() {
        TestPlatform tp;
        freshProcessState();
        const QString document = tp.tempDir() + "/Parties/ma partie.tessarin";
        App *const appBefore = &App::instance();
        int windows = 0;
        Startup::StartProgram({document}, [&] {
            ++windows;
            // What the main window's open event relies on when it reads the preferences.
            QCOMPARE(Fncts::DefAppEncod, QString("UTF-8"));
            QCOMPARE(FileTypes::pAllFileTypes.size(), 1);
            QCOMPARE(QCoreApplication::applicationName(), QString("Tessarin"));
            QCOMPARE(QCoreApplication::applicationVersion(), QString("1.5.7"));
            // The document is kept, not opened: start-up has not finished.
            QVERIFY(App::instance().pendingDocument);
            QCOMPARE(App::instance().pendingDocument->path(), document);
            QVERIFY(!App::instance().initProg);
            // Nothing is accepted from the player yet.
            QVERIFY(!Fncts::DrapMenu);
            QVERIFY(tp.dialogs->shown.empty());
        });
        QCOMPARE(windows, 1);
        QCOMPARE(&App::instance(), appBefore);
        QCOMPARE(App::ShortVersion(), QString("1.5.7"));
        QVERIFY(App::Copyright().contains(QStringLiteral("les développeurs de Tessarin")));
    }

    void theLastOfSeveralDocumentsIsTheOneKept() {
        TestPlatform tp;
        freshProcessState();
        Startup::StartProgram({tp.tempDir() + "/a.tessarin", tp.tempDir() + "/b.tessarin"}, [] {});
        QVERIFY(App::instance().pendingDocument);
        QCOMPARE(App::instance().pendingDocument->name(), QString("b.tessarin"));
    }

    void theSavedGameTypeIsRegisteredOnce() {
        TestPlatform tp;
        freshProcessState();
        Startup::StartProgram({}, [] {});
        Startup::StartProgram({}, [] {});
        QCOMPARE(FileTypes::pAllFileTypes.size(), 1);
        const FileType &type = FileTypes::MonApp();
        QCOMPARE(&type, &FileTypes::MonApp());
        QCOMPARE(type.name, QString("mon_app"));
        QCOMPARE(type.extensions, QString(".tessarin"));
        QCOMPARE(type.macType, QString("????"));
        QCOMPARE(type.macCreator, QString("Kdwr"));
        QCOMPARE(type.mimeType, QString("application/x-tessarin"));
        QCOMPARE(type.description, QString("Partie de Tessarin"));
        QCOMPARE(FileTypes::pAllFileTypes.constFirst().name, type.name);
        QVERIFY(!App::instance().pendingDocument);
    }

    void programArgumentsAfterTheProgramAreDocuments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("documents");
        QTest::newRow("the program alone hands over nothing") << QStringList{"tessarin"} << QStringList{};
        QTest::newRow("a path is a document")
            << QStringList{"tessarin", "/tmp/a.tessarin"} << QStringList{"/tmp/a.tessarin"};
        QTest::newRow("empty arguments are skipped")
            << QStringList{"tessarin", "", "b.tessarin"} << QStringList{"b.tessarin"};
    }
    void programArgumentsAfterTheProgramAreDocuments() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, documents);
        QCOMPARE(Startup::DocumentArguments(arguments), documents);
    }

    // A launch whose documents the running program did not take says so where the player sees
    // it, a launch from the desktop having no console, and ends with a failure.
    void aLaunchWhoseDocumentsWereNotTakenSaysSo_data() {
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QString>("message");
        QTest::newRow("one document") << QStringList{"/p/a.tessarin"}
                                      << u"Tessarin est déjà ouvert mais n'a pas pu recevoir le document."_s;
        QTest::newRow("several documents") << QStringList{"/p/a.tessarin", "/p/b.tessarin"}
                                           << u"Tessarin est déjà ouvert mais n'a pas pu recevoir les documents."_s;
        QTest::newRow("no document: the program could not be brought forward")
            << QStringList{} << u"Tessarin est déjà ouvert mais ne répond pas."_s;
    }
    void aLaunchWhoseDocumentsWereNotTakenSaysSo() {
        QFETCH(QStringList, documents);
        QFETCH(QString, message);
        TestPlatform tp;
        tp.dialogs->allowUnexpected = true;
        QVERIFY(Startup::ReportNotTaken(documents) != 0);
        QCOMPARE(tp.dialogs->messages(), QStringList{message});
        QCOMPARE(int(tp.dialogs->shown.size()), 1);
    }

    // Qt's own texts read French once its translation is installed. ./test.sh installs the package
    // that ships it, so a machine without it fails here rather than skipping.
    void qtsOwnTextsReadFrench_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("french");
        QTest::newRow("a standard Cancel button") << "Cancel"
                                                  << "Cancel"
                                                  << "Annuler";
        QTest::newRow("a standard Save button") << "Save"
                                                << "Save"
                                                << "Enregistrer";
        QTest::newRow("the file dialog's file name") << "fileNameLabel"
                                                     << "File &name:"
                                                     << "&Nom de fichier :";
        QTest::newRow("a text field's Copy item") << "Copy"
                                                  << "&Copy"
                                                  << "Cop&ier";
    }
    void qtsOwnTextsReadFrench() {
        QFETCH(QString, where);
        QFETCH(QString, english);
        QFETCH(QString, french);
        const auto text = [&where]() -> QString {
            if (where == "Cancel" || where == "Save") {
                const auto button = where == "Cancel" ? QDialogButtonBox::Cancel : QDialogButtonBox::Save;
                return QDialogButtonBox(button).button(button)->text();
            }
            if (where == "fileNameLabel") {
                QFileDialog dialog;
                dialog.setOption(QFileDialog::DontUseNativeDialog);
                const QLabel *label = dialog.findChild<QLabel *>(where);
                return label ? label->text() : QString();
            }
            QLineEdit edit(QStringLiteral("texte"));
            const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
            // The item is known by the key shown beside it.
            for (const QAction *action : menu->actions())
                if (action->text().section(u'\t', 1) == QLatin1String("Ctrl+C"))
                    return action->text().section(u'\t', 0, 0);
            return QString();
        };
        QCOMPARE(text(), english);
        QTranslator *translation = Startup::InstallQtTranslation();
        QVERIFY2(translation, qPrintable("Qt's French translation is missing from " +
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                                         ": install the Debian package qt6-translations-l10n (packages.txt)"));
        QString translated = text();
        QCoreApplication::removeTranslator(translation);
        delete translation;
        // French typography puts a no-break space before a colon; some releases of Qt's catalogue
        // write it, others a plain space. Either reads French.
        translated.replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ');
        QCOMPARE(translated, french);
    }

    void theRealStartUpMakesTheMainWindow() {
        TestPlatform tp;
        tp.dialogs->allowUnexpected = true;
        tp.dialogs->otherModals = closeAboutWindow;
        freshProcessState();
        QGuiApplication::setWindowIcon(QIcon());
        Startup::StartProgram({});
        QVERIFY(WinMain::existing());
        QCOMPARE(WinMain::existing(), &WinMain::instance());
        QCOMPARE(Fncts::DefAppEncod, QString("UTF-8"));
        // Every window carries the program's icon, at its three resolutions, read once the board's
        // first frame is on screen.
        QVERIFY(QGuiApplication::windowIcon().availableSizes().isEmpty());
        processPendingEvents();
        const QIcon icon = QGuiApplication::windowIcon();
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{128, 128}, {256, 256}, {384, 384}}));
        ResetForTests::mainWindow();
        ResetForTests::menuBar();
    }
};

QTEST_MAIN(TestAppStartup)
#include "test_app_startup.moc"
