// The about window (its opening, links and donation buttons) and the help, about, preferences and
// donation commands.
#include "support/GameFixture.h"

#include "app/Localisation.h"
#include "app/Settings.h"
#include "windows/WinInfos.h"
#include "windows/WinPrefs.h"

#include <QSlider>
#include <QTextEdit>
#include <QtTest>

namespace {

// The about window as its command opens it, kept open for the test.
WinInfos &openedAbout() {
    // show() returns at once, so the test goes on driving the open window itself; the command
    // tests further down go through the menu and a modal player instead.
    WinInfos &w = WinInfos::instance();
    w.show();
    return w;
}

// Gives the addresses recorded by the fake desktop in the order they came, as fully encoded text.
// A space therefore reads "%20" in the result, and an expected list can be compared with it
// character by character.
QStringList openedUrls(const FakeDesktop &d) {
    QStringList out;
    for (const QUrl &u : d.openedUrls)
        out << u.toString(QUrl::FullyEncoded);
    return out;
}

} // namespace

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void theWindowOpensWithItsTextsAndFaces() {
        GameFixture f;
        // Set to true first, so that the check after the opening proves that the window cleared
        // it; the click on Ok at the end must set it again.
        Fncts::DrapMenu = true;
        WinInfos &w = openedAbout();
        QVERIFY(!Fncts::DrapMenu);
        QCOMPARE(w.size(), QSize(430, 480));
        QCOMPARE(w.windowTitle(), Localisation::Menu_AppleApropos());
        // Only its own buttons close it: the title bar offers no close button.
        QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(w.windowFlags().testFlag(Qt::WindowTitleHint));
        // The version is written out here and again in the two expected mail subjects further
        // down, so a new version number means changing all three.
        QCOMPARE(w.StaticTextVersion()->text(), QStringLiteral("1.5.7"));
        QCOMPARE(w.StTextCopRight()->text(), QStringLiteral("© 2026 les développeurs de Tessarin."));
        QCOMPARE(w.StaticTextNomProg()->text(), QStringLiteral("Tessarin"));
        QCOMPARE(w.TexteInfo()->toPlainText(), Localisation::Infos_Texte());
        QVERIFY(w.TexteInfo()->isReadOnly());
        QCOMPARE(w.Web2()->text(), QString::fromLatin1(Settings::MakerSiteUrl));
        QCOMPARE(w.Email2()->text(), QString::fromLatin1(Settings::MakerEmailAddress));
        // The window has two web links and two mail links; the second of each carries the address
        // and the first stays hidden.
        QVERIFY(!w.Web1()->isVisible() && !w.Email1()->isVisible());
        QVERIFY(w.BevButtDon()->isVisible());
        QVERIFY(!w.BevButtDejDon()->isVisible());
        for (QWidget *link :
             {static_cast<QWidget *>(w.Web1()), static_cast<QWidget *>(w.Web2()), static_cast<QWidget *>(w.Email1()),
              static_cast<QWidget *>(w.Email2()), static_cast<QWidget *>(w.CanvDevLogo())})
            QVERIFY(!w.pressFlag(link));
        QCOMPARE(w.BoutonOk()->font().pixelSize(), 12);
        // The face pictures follow the buttons' sizes, two pixels smaller.
        QCOMPARE(w.BevButtDon()->face.size(), QSize(106, 18));
        QCOMPARE(w.BevButtDejDon()->face.size(), QSize(164, 18));
        // One pixel inside the face is read as well as its size, since a picture of the right size
        // could still be blank.
        QCOMPARE(w.BevButtDon()->face.pixelColor(5, 5), QColor(255, 232, 184));
        QCOMPARE(w.BevButtDon()->faceOffsetX, -1);
        w.BoutonOk()->click();
        QVERIFY(Fncts::DrapMenu);
    }

    // The program is published under the MIT licence: the window says so once, in French, and
    // nothing in it forbids or reserves what the licence allows.
    void theWindowStatesTheLicenceOnceAndReservesNothing() {
        GameFixture f;
        WinInfos &w = openedAbout();
        // The texts of the whole window are gathered, the reading pane first and then its labels.
        // findChildren also returns hidden labels, so a forbidden word cannot pass by sitting in
        // one of them.
        QStringList texts{w.TexteInfo()->toPlainText()};
        for (const QLabel *label : w.findChildren<QLabel *>())
            texts << label->text();
        // The line break between the texts keeps the end of one and the start of the next from
        // forming a word that neither contains.
        const QString all = texts.join(u'\n');
        // Exactly one: a second mention, in a label for instance, fails just as a missing one
        // does.
        QCOMPARE(all.count(QStringLiteral("MIT")), 1);
        QVERIFY(w.TexteInfo()->toPlainText().contains(
            QStringLiteral("vous pouvez librement l'utiliser, le copier, le modifier et le diffuser")));
        // The words are matched without regard to case and inside longer words, so "réservé" also
        // catches "Réservés". They go through fromUtf8 because of the accents, and the word found
        // is printed as the reason for the failure.
        for (const char *denial : {"réservé", "interdit", "autorisation", "rights reserved", "Localisation anglaise"})
            QVERIFY2(!all.contains(QString::fromUtf8(denial), Qt::CaseInsensitive), denial);
        w.BoutonOk()->click();
    }

    // A link opens only when the press that began on it is released over it, both edges included.
    void aLinkOpensWhenReleasedOverIt_data() {
        QTest::addColumn<QString>("control");
        // Two values of dx are marks and not distances: -1000 means x = 10 and -10000 means x =
        // -1. Any other value is added to the width of the link.
        QTest::addColumn<int>("dx"); // release x relative to the width (-1000: inside, 10 pixels in)
        QTest::addColumn<int>("dy");
        QTest::addColumn<bool>("opens");
        QTest::newRow("the web link, released inside") << "Web2" << -1000 << 5 << true;
        // With dx = 0 the release is at x = width, already one past the last pixel column, and it
        // still counts as over the link; dx = 1 is the first x on that side that does not.
        QTest::newRow("released on the right edge coordinate") << "Web2" << 0 << 5 << true;
        QTest::newRow("one pixel beyond the right edge") << "Web2" << 1 << 5 << false;
        QTest::newRow("one pixel left of it") << "Web2" << -10000 << 5 << false;
        // The y is given from the top of the link and not from its bottom edge, so this row and
        // the next depend on the mail link being 12 pixels high.
        QTest::newRow("released on the bottom edge coordinate") << "Email2" << -1000 << 12 << true;
        QTest::newRow("one pixel below it") << "Email2" << -1000 << 13 << false;
        QTest::newRow("the logo") << "CanvDevLogo" << -1000 << 5 << true;
    }
    void aLinkOpensWhenReleasedOverIt() {
        QFETCH(QString, control);
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(bool, opens);
        GameFixture f;
        WinInfos &w = openedAbout();
        QWidget *target = w.findChild<QWidget *>(control);
        QVERIFY(target);
        // For a link 100 pixels wide, dx = 0 gives x = 100 and dx = 1 gives x = 101; the two marks
        // give 10 and -1.
        const int x = dx == -1000 ? 10 : (dx == -10000 ? -1 : target->width() + dx);
        QTest::mouseMove(target, QPoint(10, 5));
        // The enter handler is called directly, so the check of the hand cursor does not depend on
        // an enter event arriving from the test platform.
        w.MouseEnter(target);
        QCOMPARE(w.cursor().shape(), Qt::PointingHandCursor);
        QTest::mousePress(target, Qt::LeftButton, {}, QPoint(10, 5));
        QVERIFY(w.pressFlag(target));
        // QTest sends the release to the link itself even when the point lies outside it, as
        // happens to a widget that holds the mouse since the press. The link thus has to judge the
        // position by itself.
        QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(x, dy));
        // The press is forgotten and the cursor restored wherever the release fell; only the
        // opening depends on the position.
        QVERIFY(!w.pressFlag(target));
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(f.tp.desktop->openedUrls.size(), size_t(opens ? 1 : 0));
        QVERIFY(w.isVisible());
        if (!opens)
            return;
        // The web link and the logo open their setting as it stands. The mail link also carries a
        // subject: the program's name and version, a space written "%20", then the build type
        // percent-encoded.
        QString expected;
        if (control == "Web2")
            expected = QString::fromLatin1(Settings::MakerSiteUrl);
        else if (control == "CanvDevLogo")
            expected = QString::fromLatin1(Settings::ToolSiteUrl);
        else
            expected =
                QStringLiteral("mailto:contact@tessarin.example.org?Subject=A%20propos%20de%20Tessarin%201.5.7%20") +
                QString::fromLatin1(QUrl::toPercentEncoding(Fncts::TypeCompil()));
        // As the desktop gets it: the mail address keeps its "@".
        QCOMPARE(openedUrls(*f.tp.desktop), QStringList{expected});
        w.BoutonOk()->click();
    }

    void aReleaseWithoutItsPressOpensNothing() {
        GameFixture f;
        WinInfos &w = openedAbout();
        // No press came before, so the release must be ignored although it lies well inside the
        // link.
        QTest::mouseRelease(w.Web2(), Qt::LeftButton, {}, QPoint(10, 5));
        QVERIFY(f.tp.desktop->openedUrls.empty());
        w.BoutonOk()->click();
    }

    void theMailLinkEncodesAddressAndSubjectApart() {
        GameFixture f;
        // The space in the address becomes "%20" while its "@" stays. The build type goes through
        // toPercentEncoding with no exceptions, so an "@" or "&" in it would be encoded and could
        // not be taken for part of the link.
        QCOMPARE(WinInfos::mailLink(QStringLiteral("a b@c.d")),
                 QStringLiteral("mailto:a%20b@c.d?Subject=A%20propos%20de%20Tessarin%201.5.7%20") +
                     QString::fromLatin1(QUrl::toPercentEncoding(Fncts::TypeCompil())));
    }

    void theButtonsRecordTheDonationAndClose_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("donated");
        QTest::addColumn<QStringList>("urls");
        QTest::newRow("Faire un don opens the donation page")
            << "BevButtDon" << true << QStringList{QString::fromLatin1(Settings::DonationPageUrl)};
        QTest::newRow("J'ai déjà donné records it only") << "BevButtDejDon" << true << QStringList{};
        QTest::newRow("Ok closes and records nothing") << "BoutonOk" << false << QStringList{};
    }
    void theButtonsRecordTheDonationAndClose() {
        QFETCH(QString, button);
        QFETCH(bool, donated);
        QFETCH(QStringList, urls);
        GameFixture f;
        // Starts as not donated, so the two donation buttons have something to change and Ok can
        // be seen to leave it alone.
        App::instance().DejaDonne = false;
        WinInfos &w = openedAbout();
        // This button is hidden in a freshly opened window, as the first test checks, so it is
        // shown before the row that clicks it.
        w.BevButtDejDon()->show();
        // The button is looked up by its object name, so the names in the rows must match those
        // given in the window.
        w.findChild<QPushButton *>(button)->click();
        QCOMPARE(App::instance().DejaDonne, donated);
        QCOMPARE(openedUrls(*f.tp.desktop), urls);
        // After the click existing() no longer knows the window, so the checks from here on must
        // not go through w.
        QVERIFY(!WinInfos::existing());
        QVERIFY(Fncts::DrapMenu);
    }

    void onlyItsButtonsCloseIt() {
        GameFixture f;
        WinInfos &w = openedAbout();
        // close() returns false when the window refuses; Escape, which would normally reject a
        // dialog, must be refused too.
        QVERIFY(!w.close());
        QTest::keyClick(&w, Qt::Key_Escape);
        // One beep for each of the two refusals.
        QCOMPARE(f.tp.sound->beeps, 2);
        QVERIFY(w.isVisible());
        // Return does close the window, as a click on a button would.
        QTest::keyClick(&w, Qt::Key_Return);
        QVERIFY(!WinInfos::existing());
    }

    // With no browser or mail program, every link of the window and of the help commands shows the
    // address in a box, for the player to copy.
    void anAddressThatCannotOpenIsShownToCopy_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the web link") << "Web2" << QString::fromLatin1(Settings::MakerSiteUrl);
        QTest::newRow("the mail link shows the mail address alone")
            << "Email2" << QString::fromLatin1(Settings::MakerEmailAddress);
        QTest::newRow("the tool's logo") << "CanvDevLogo" << QString::fromLatin1(Settings::ToolSiteUrl);
        QTest::newRow("the window's donation button") << "BevButtDon" << QString::fromLatin1(Settings::DonationPageUrl);
        QTest::newRow("the help box's FAQ button") << "FAQ" << QString::fromLatin1(Settings::FaqPageUrl);
        QTest::newRow("the donation command") << "AppleDon" << QString::fromLatin1(Settings::DonationPageUrl);
    }
    void anAddressThatCannotOpenIsShownToCopy() {
        QFETCH(QString, how);
        QFETCH(QString, shown);
        GameFixture f;
        // The fake desktop still records the address it was asked to open, but reports that it
        // could not.
        f.tp.desktop->opens = false;
        Fncts::DrapMenu = true;
        if (how == "FAQ") {
            // Two boxes follow each other here: 3 picks the FAQ button in the help box, then 1
            // answers Ok in the box that shows the address. The other ways meet the address box
            // alone and queue a single answer.
            f.tp.dialogs->boxAnswers = {3, 1};
            f.w().AideAide()->trigger();
        } else if (how == "AppleDon") {
            f.tp.dialogs->boxAnswers = {1};
            f.w().AppleDon()->trigger();
        } else {
            f.tp.dialogs->boxAnswers = {1};
            WinInfos &w = openedAbout();
            if (how == "BevButtDon") {
                // The donation button closes the window by itself, so no click on Ok follows; a
                // link leaves it open and needs one.
                w.BevButtDon()->click();
            } else {
                QWidget *link = w.findChild<QWidget *>(how);
                QTest::mousePress(link, Qt::LeftButton, {}, QPoint(10, 5));
                QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(10, 5));
                QVERIFY2(w.isVisible(), "a link leaves the window open");
                w.BoutonOk()->click();
            }
        }
        // One attempt and no more: the failure leads to the box, not to a second try.
        QCOMPARE(f.tp.desktop->openedUrls.size(), size_t(1));
        QVERIFY2(!f.tp.dialogs->shown.empty(), "a box shows the address");
        // The last dialog is the one to look at, because in the FAQ row the help box was recorded
        // before it.
        const RecordedDialog &box = f.tp.dialogs->shown.back();
        QCOMPARE(box.kind, QString("box"));
        QCOMPARE(box.request.message, Localisation::Txt_Adr_Imposs());
        QCOMPARE(box.request.explanation, shown);
        // Joining the three captions checks them at once: "Ok||" means an Ok button with the
        // cancel and alternate captions empty.
        QCOMPARE(QStringList({box.request.action, box.request.cancel, box.request.alternate}).join('|'),
                 QString("Ok||"));
        QCOMPARE(box.request.icon, 0);
        // No answer is left over, so as many boxes appeared as were expected.
        QVERIFY(f.tp.dialogs->boxAnswers.empty());
        QVERIFY(!WinInfos::existing());
        QVERIFY(Fncts::DrapMenu);
    }

    // ---- The commands

    void theAboutCommandShowsThePlainWindow() {
        GameFixture f;
        QString text;
        // Starts as true, so the check at the end also fails if the player below never ran.
        bool alreadyDonated = true;
        // The player runs while the command holds the window open as a modal dialog. It must read
        // what the test needs before it clicks Ok, and the cast relies on the about window being
        // the dialog that appears.
        f.tp.dialogs->modalPlayers = {[&](QDialog &d) {
            auto &about = static_cast<WinInfos &>(d);
            text = about.TexteInfo()->toPlainText();
            alreadyDonated = about.BevButtDejDon()->isVisible();
            about.BoutonOk()->click();
        }};
        f.w().AppleApropos()->trigger();
        QCOMPARE(text, Localisation::Infos_Texte());
        QVERIFY(!alreadyDonated);
    }

    void theHelpBoxRoutesItsThreeButtons_data() {
        // The answer is the number the box returns: 1 for its action button, 2 for cancel, 3 for
        // the alternate one, and 0 when it is closed without a button.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("about");
        QTest::addColumn<QStringList>("urls");
        QTest::newRow("Lire À propos shows the about window") << 1 << true << QStringList{};
        QTest::newRow("Fermer does nothing") << 2 << false << QStringList{};
        QTest::newRow("FAQ opens the FAQ page") << 3 << false << QStringList{QString::fromLatin1(Settings::FaqPageUrl)};
        QTest::newRow("the box closed does nothing") << 0 << false << QStringList{};
    }
    void theHelpBoxRoutesItsThreeButtons() {
        QFETCH(int, answer);
        QFETCH(bool, about);
        QFETCH(QStringList, urls);
        GameFixture f;
        f.tp.dialogs->boxAnswers = {answer};
        f.tp.dialogs->modalPlayers = {closeAboutWindow};
        f.w().AideAide()->trigger();
        // The help box is the first dialog recorded; the about window, if it appears, comes
        // second.
        const RecordedDialog &box = f.tp.dialogs->shown.front();
        QCOMPARE(box.request.message,
                 QStringLiteral("L'aide n'est pas disponible pour Tessarin.\rVeuillez lire “À propos de "
                                "Tessarin”.\r \rCette version a été compilée pour ") +
                     Fncts::TypeCompil() + ".");
        QCOMPARE(box.request.action, Localisation::Btn_LireAbout());
        QCOMPARE(box.request.cancel, Localisation::Btn_Fermer());
        QCOMPARE(box.request.alternate, Localisation::Btn_FAQ());
        QCOMPARE(f.tp.sound->beeps, 0);
        // Requires exactly two dialogs, the second being the about window, so an additional box
        // would make the row for answer 1 fail.
        const bool shown = f.tp.dialogs->shown.size() == 2 && f.tp.dialogs->shown.back().text == "WinInfos";
        QCOMPARE(shown, about);
        QCOMPARE(openedUrls(*f.tp.desktop), urls);
        // When the about window does not appear, its queued player was never used and is taken
        // away here.
        if (!about)
            f.tp.dialogs->modalPlayers.clear();
    }

    void thePreferencesCommandShowsThePreferences() {
        GameFixture f;
        // The volume starts away from 30, so the value found at the end can only have come through
        // the slider and Ok.
        App::instance().VolSon = 80;
        f.tp.dialogs->modalPlayers = {[](QDialog &d) {
            auto &prefs = static_cast<WinPrefs &>(d);
            prefs.SliderVol()->setValue(30);
            prefs.PushButtOk()->click();
        }};
        f.w().ApplePrefs()->trigger();
        QCOMPARE(App::instance().VolSon, qint16(30));
    }

    void theDonationCommandRecordsItBeforeOpeningThePage() {
        GameFixture f;
        App::instance().DejaDonne = false;
        bool donatedWhenOpened = false;
        // The flag is read at the moment the page is opened. Looking at it after the command would
        // show that it was set, but not that it was set first.
        f.tp.desktop->onOpen = [&] { donatedWhenOpened = App::instance().DejaDonne; };
        f.w().AppleDon()->trigger();
        QVERIFY(App::instance().DejaDonne);
        QVERIFY(donatedWhenOpened);
        QCOMPARE(openedUrls(*f.tp.desktop), QStringList{QString::fromLatin1(Settings::DonationPageUrl)});
    }
};

// The class has Q_OBJECT and is defined in this .cpp, so its moc output must be included here,
// after the class.
QTEST_MAIN(TestAbout)
#include "test_about.moc"
