// Start-up order of the program. The main window is created last: its open event reads the
// preferences, which needs the files' encoding that the application's open event sets.
#include "app/Startup.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "app/Resources.h"
#include "app/Settings.h"
#include "app/SingleInstance.h"
#include "mainwindow/Menubar1.h"
#include "mainwindow/WinMain.h"
#include "platform/FirstPaint.h"
#include "platform/MediaBackend.h"
#include "platform/Platform.h"
#include "storage/FileTypes.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QPixmap>
#include <QTranslator>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace Startup {

int Main(int argc, char **argv, const std::function<void()> &beforeStart) {
    PrepareApplication();
    QApplication application(argc, argv);
    // Before any window: Qt's own texts are read as the widgets are made.
    InstallQtTranslation();
    Platform::install(Platform::qtServices());
    // Named first: the program's folders are named after it.
    NameApplication();
    // A later launch hands its documents to the program already running and ends.
    const QStringList documents = DocumentArguments(QApplication::arguments());
    switch (SingleInstance::ClaimOrForward(documents)) {
    case SingleInstance::Claim::First:
        break;
    case SingleInstance::Claim::HandedOver:
        return 0;
    case SingleInstance::Claim::NotTaken:
        return ReportNotTaken(documents);
    }
    // The board's parts that every set-up shows are decoded side by side while the program
    // starts; the finish and the pawn set follow once the preferences are read.
    Resources::Prefetch(
        {QStringLiteral("Capot"), QStringLiteral("CapotMasque"), QStringLiteral("BoutonOk"),
         QStringLiteral("BoutonOkMasque"), QStringLiteral("BoutonEff"), QStringLiteral("BoutonEffMasque"),
         QStringLiteral("TrouPion"), QStringLiteral("TrouPionMasque"), QStringLiteral("TrouFiche"),
         QStringLiteral("TrouFicheMasque"), QStringLiteral("DropZoneCheck"), QStringLiteral("DropZoneCheckMasque"),
         QStringLiteral("CheckMark"), QStringLiteral("CheckMarkMasque")});
    if (beforeStart)
        beforeStart();
    StartProgram(documents);
    return QApplication::exec();
}

int ReportNotTaken(const QStringList &documents) {
    QString text = u"Tessarin est déjà ouvert mais ne répond pas."_s;
    if (documents.size() == 1)
        text = u"Tessarin est déjà ouvert mais n'a pas pu recevoir le document."_s;
    else if (documents.size() > 1)
        text = u"Tessarin est déjà ouvert mais n'a pas pu recevoir les documents."_s;
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    // A launch from the desktop has no console.
    Fncts::MsgBox(text);
    return 1;
}

void PrepareApplication() {
    // Before any thread: the media backend reads its settings from the environment.
    MediaBackend::quieten();
    // Fractional screen scales are used as they are, so the board is not rounded up or down.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

QTranslator *InstallQtTranslation() {
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator))
        return translator;
    delete translator;
    return nullptr;
}

void NameApplication() {
    QCoreApplication::setApplicationName(QString::fromLatin1(Settings::ProgramName));
    QCoreApplication::setApplicationVersion(App::ShortVersion());
    // No display name: Qt would append it to every window title ("Contrôle — Tessarin").
}

QStringList DocumentArguments(const QStringList &arguments) {
    // The first argument is the program itself; Qt has already taken its own options out.
    QStringList documents = arguments.mid(1);
    documents.removeAll(QString());
    return documents;
}

void StartProgram(const QStringList &documents, const std::function<void()> &makeMainWindow) {
    FileTypes::Initialize();

    App &app = App::instance();
    NameApplication();
    // The program's icon on every window, in the three resolutions it is drawn at. Its pictures
    // are the largest the start-up reads and no window's first frame needs them: they are read
    // once the first frame is on screen.
    runAfterFirstFrame([] {
        if (const PictureRef picture = Resources::IconApp_128()) {
            QIcon icon;
            for (int scale = 1; scale <= 3; ++scale)
                icon.addPixmap(QPixmap::fromImage(picture->representation(scale)));
            QGuiApplication::setWindowIcon(icon);
        }
    });
    // The one menu bar exists from here on; the main window shows it.
    Menubar1();

    app.Event_Open();

    // During start-up a document is only kept; the end of the main window's open event opens it.
    for (const QString &path : documents)
        app.Event_OpenDocument(FolderItem::fromPath(path));

    if (makeMainWindow)
        makeMainWindow();
    else
        WinMain::instance();
}

} // namespace Startup
