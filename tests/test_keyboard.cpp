#include "support/GameFixture.h"

#include "app/Resources.h"

#include <QKeyEvent>
#include <QtTest>

namespace {

DragPicRef button(qint64 id) {
    for (const DragPicRef &pic : WinMain::instance().CanvPlateau()->pics())
        if (pic->id == id)
            return pic;
    return nullptr;
}

bool sameLook(const Picture &a, const Picture &b) {
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.image().pixel(x, y) != b.image().pixel(x, y))
                return false;
    return true;
}

// A try of four colours in the given row (positions 1 to 4 of a 4-hole board).
void putTry(WinMain &w, int row, std::array<qint16, 4> colours) {
    for (int p = 0; p < 4; ++p)
        w.Essai[p + 1][row] = colours[p];
}

std::array<qint16, 4> rowOf(const WinMain &w, int row) {
    return {w.Essai[1][row], w.Essai[2][row], w.Essai[3][row], w.Essai[4][row]};
}

// Records, at every repaint of the board, whether the button was drawn pressed then.
class PaintWatch : public QObject {
public:
    PaintWatch(qint64 id, PictureRef pressed, FakeClock *clock) : mId(id), mPressed(std::move(pressed)), mClock(clock) {
        WinMain::instance().CanvPlateau()->installEventFilter(this);
    }
    // For each repaint: the button drawn pressed, and the number of pauses taken before it.
    std::vector<std::pair<bool, size_t>> paints;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            const DragPicRef b = button(mId);
            paints.emplace_back(b && WinMain::instance().CanvPlateau()->buttonPressed() &&
                                    sameLook(*b->image, *mPressed),
                                mClock->pauses.size());
        }
        return false;
    }

private:
    qint64 mId;
    PictureRef mPressed;
    FakeClock *mClock;
};

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void keysWaitForTheStartUpAndTheIdleBoard_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("beeps");
        QTest::newRow("before the start-up has finished: silence") << "starting" << 0;
        QTest::newRow("during a step chain: silence") << "busy" << 0;
        QTest::newRow("while a peg is held: a beep") << "dragging" << 1;
    }
    void keysWaitForTheStartUpAndTheIdleBoard() {
        QFETCH(QString, state);
        QFETCH(int, beeps);
        GameFixture g;
        WinMain &w = g.w();
        putTry(w, 0, {1, 2, 3, 4});
        if (state == "starting")
            App::instance().initProg = false;
        else if (state == "busy")
            Fncts::DrapMenu = false;
        else
            App::instance().OpEnCours = true;
        const DragPicRef ok = button(PicId::OkButton);
        QVERIFY(ok);
        g.tp.clock->pauses.clear();

        for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Backspace, Qt::Key_Delete})
            g.key(key, Qt::ShiftModifier);
        QCOMPARE(g.tp.sound->beeps, beeps * 4);
        QVERIFY(g.tp.clock->pauses.empty());
        QVERIFY(!w.DrapCopyCheck);
        QVERIFY(sameLook(*ok->image, *Resources::BoutonOk()));
        QCOMPARE(rowOf(w, 0), (std::array<qint16, 4>{1, 2, 3, 4}));
        QCOMPARE(w.NoCoup, qint16(0));
    }

    void aModifierOrLockKeyAloneIsNoKeyPress_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Shift") << int(Qt::Key_Shift);
        QTest::newRow("Control") << int(Qt::Key_Control);
        QTest::newRow("Alt") << int(Qt::Key_Alt);
        QTest::newRow("the system key") << int(Qt::Key_Super_L);
        QTest::newRow("Num Lock") << int(Qt::Key_NumLock);
    }
    void aModifierOrLockKeyAloneIsNoKeyPress() {
        QFETCH(int, key);
        GameFixture g;
        // Held pegs make every key press beep: taking a modifier mid-drag must not.
        App::instance().OpEnCours = true;
        g.key(key);
        QCOMPARE(g.tp.sound->beeps, 0);
    }

    void aKeyShowsItsButtonPressedDuringThePause_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("normal");
        QTest::newRow("Return presses OK") << int(Qt::Key_Return) << PicId::OkButton << "BoutonOkOn"
                                           << "BoutonOk";
        QTest::newRow("Enter presses OK") << int(Qt::Key_Enter) << PicId::OkButton << "BoutonOkOn"
                                          << "BoutonOk";
        QTest::newRow("Backspace presses erase") << int(Qt::Key_Backspace) << PicId::EraseButton << "BoutonEffOn"
                                                 << "BoutonEff";
        QTest::newRow("Delete presses erase") << int(Qt::Key_Delete) << PicId::EraseButton << "BoutonEffOn"
                                              << "BoutonEff";
    }
    void aKeyShowsItsButtonPressedDuringThePause() {
        QFETCH(int, key);
        QFETCH(qint64, id);
        QFETCH(QString, pressed);
        QFETCH(QString, normal);
        GameFixture g;
        const PictureRef pressedLook = pressed == "BoutonOkOn" ? Resources::BoutonOkOn() : Resources::BoutonEffOn();
        const PictureRef normalLook = normal == "BoutonOk" ? Resources::BoutonOk() : Resources::BoutonEff();
        QVERIFY(!sameLook(*pressedLook, *normalLook));
        // Painting reaches a window only once it is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&g.w()));
        PaintWatch watch(id, pressedLook, g.tp.clock);
        g.tp.clock->pauses.clear();

        g.key(key);
        QVERIFY(!g.tp.clock->pauses.empty());
        QCOMPARE(g.tp.clock->pauses.front(), 10);
        QVERIFY2(!watch.paints.empty() && watch.paints.front() == std::make_pair(true, size_t(0)),
                 "the pressed button reaches the screen before the pause");
        QVERIFY(sameLook(*button(id)->image, *normalLook));
        QVERIFY(!g.canvas().buttonPressed());
    }

    void onAFinishedGameReturnOrBackspaceStartsANewGame_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace);
    }
    void onAFinishedGameReturnOrBackspaceStartsANewGame() {
        QFETCH(int, key);
        GameFixture g;
        WinMain &w = g.w();
        putTry(w, 0, {1, 2, 3, 4});
        w.NoCoup = 1;
        w.Gagne = true;
        w.Initialisation(false, 0);

        g.key(key);
        QVERIFY(!w.Gagne);
        QCOMPARE(w.NoCoup, qint16(0));
        QCOMPARE(w.DebCoup, qint16(0));
        QCOMPARE(rowOf(w, 0), (std::array<qint16, 4>{-1, -1, -1, -1}));
        g.tp.clock->runUntilIdle();
        QVERIFY(Fncts::DrapMenu);
    }

    void aModifierWithTheEraseKeysCopiesThePreviousTry_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("earlierModifierClick");
        QTest::addColumn<bool>("copies");
        QTest::newRow("Shift+Delete copies") << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << false << true;
        QTest::newRow("Alt+Backspace copies") << int(Qt::Key_Backspace) << int(Qt::AltModifier) << false << true;
        QTest::newRow("Control+Delete copies") << int(Qt::Key_Delete) << int(Qt::ControlModifier) << false << true;
        QTest::newRow("Delete alone erases") << int(Qt::Key_Delete) << int(Qt::NoModifier) << false << false;
        QTest::newRow("Delete alone erases after a click made with a modifier")
            << int(Qt::Key_Delete) << int(Qt::NoModifier) << true << false;
    }
    void aModifierWithTheEraseKeysCopiesThePreviousTry() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, earlierModifierClick);
        QFETCH(bool, copies);
        GameFixture g;
        WinMain &w = g.w();
        putTry(w, 0, {1, 2, 3, 4});
        putTry(w, 1, {5, -1, -1, 0});
        w.NoCoup = 1;
        w.Initialisation(false, 0);
        w.DrapCopyCheck = earlierModifierClick;

        g.key(key, Qt::KeyboardModifiers(modifiers));
        g.tp.clock->runUntilIdle();
        QVERIFY(Fncts::DrapMenu);
        QCOMPARE(w.NoCoup, qint16(1));
        const std::array<qint16, 4> expected =
            copies ? std::array<qint16, 4>{1, 2, 3, 4} : std::array<qint16, 4>{-1, -1, -1, -1};
        QCOMPARE(rowOf(w, 1), expected);
        QCOMPARE(g.tp.sound->played.contains("Diapo.wav"), copies && w.Sfx);
    }

    void shiftReturnValidatesAndCopiesTheTryIntoTheNextRow() {
        GameFixture g;
        WinMain &w = g.w();
        putTry(w, 0, {1, 2, 3, 4});
        w.Initialisation(false, 0);
        // A secret the try misses, so the game goes on to the next row.
        for (int p = 1; p <= 4; ++p)
            w.Combinaison[p] = 0;

        g.key(Qt::Key_Return, Qt::ShiftModifier);
        QVERIFY(!Fncts::DrapMenu);
        g.tp.clock->runUntilIdle();
        QCOMPARE(w.NoCoup, qint16(1));
        QCOMPARE(rowOf(w, 1), (std::array<qint16, 4>{1, 2, 3, 4}));
        QVERIFY(!w.DrapCopyCheck);
    }

    void onAFinishedGameShiftBackspaceCopiesNothing() {
        GameFixture g;
        WinMain &w = g.w();
        putTry(w, 0, {1, 2, 3, 4});
        w.NoCoup = 1;
        w.Perdu = true;
        w.Sfx = true;
        w.Initialisation(false, 0);

        g.key(Qt::Key_Backspace, Qt::ShiftModifier);
        g.tp.clock->runUntilIdle();
        QVERIFY(g.tp.sound->played.contains("Pouet.wav"));
        QVERIFY2(w.Perdu, "no new game starts");
        QCOMPARE(w.NoCoup, qint16(1));
        QCOMPARE(rowOf(w, 0), (std::array<qint16, 4>{1, 2, 3, 4}));
    }

    void otherKeysDoNothingAndAreHandled_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::newRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier) << "a";
        QTest::newRow("a digit") << int(Qt::Key_5) << int(Qt::NoModifier) << "5";
        QTest::newRow("an arrow") << int(Qt::Key_Left) << int(Qt::NoModifier) << "";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << "\x1b";
        QTest::newRow("Control+M, which types a carriage return") << int(Qt::Key_M) << int(Qt::ControlModifier) << "\r";
        QTest::newRow("Control+H, which types a backspace") << int(Qt::Key_H) << int(Qt::ControlModifier) << "\b";
    }
    void otherKeysDoNothingAndAreHandled() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        GameFixture g;
        WinMain &w = g.w();
        putTry(w, 0, {1, 2, 3, 4});
        w.Initialisation(false, 0);
        g.tp.desktop->modifiers = Qt::KeyboardModifiers(modifiers);
        g.tp.clock->pauses.clear();

        QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        event.ignore();
        QApplication::sendEvent(&w, &event);
        QVERIFY(event.isAccepted());
        QCOMPARE(g.tp.sound->beeps, 0);
        QVERIFY(g.tp.clock->pauses.empty());
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(!w.DrapCopyCheck);
        QCOMPARE(rowOf(w, 0), (std::array<qint16, 4>{1, 2, 3, 4}));
    }

    void aMissingButtonIsReportedAndNothingHappens() {
        GameFixture g;
        WinMain &w = g.w();
        auto &pics = DragCanvasTestAccess::pics(g.canvas());
        pics.erase(
            std::remove_if(pics.begin(), pics.end(), [](const DragPicRef &p) { return p->id == PicId::OkButton; }),
            pics.end());
        g.tp.dialogs->allowUnexpected = true;
        g.tp.clock->pauses.clear();

        g.key(Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(g.tp.dialogs->messages(),
                 QStringList{"Error ! Please contact the authors.\nKeyDown, ImgDrag = Nil !"});
        QCOMPARE(g.tp.sound->beeps, 0);
        QVERIFY(!w.DrapCopyCheck);
        QVERIFY(g.tp.clock->pauses.empty());
        QVERIFY2(Fncts::DrapMenu, "nothing was validated");
    }
};

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
