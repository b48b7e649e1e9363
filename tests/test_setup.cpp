// The board scene laid out for a new game, a stored game in progress and a finished game: the
// pictures, their ids and centres, the pick area, the hood, the indicators and the timer period.
#include "support/GameFixture.h"

#include "app/Resources.h"
#include "game/BoardPictures.h"
#include "rules/SecretDraw.h"

#include <QAction>
#include <QMap>
#include <QSet>
#include <numeric>

using namespace BoardGeometry;

namespace {

using Centre = QPair<qint64, qint64>;

// The pictures of the scene that match a test.
template <typename Pred> QList<DragPicRef> picsWhere(const DragCanvas &c, Pred pred) {
    // The result keeps the drawing order of the scene and holds handles to the scene's own
    // pictures, so a test that writes through one moves that picture on the board.
    QList<DragPicRef> out;
    for (const DragPicRef &p : c.pics())
        if (pred(*p))
            out.append(p);
    return out;
}

// Ids such as the fixed one and the key peg's are shared by many pictures, so this gives a list,
// empty when nothing carries the id.
QList<DragPicRef> picsWithId(const DragCanvas &c, qint64 id) {
    return picsWhere(c, [id](const DragPic &p) { return p.id == id; });
}

// Pictures on the same centre collapse into one entry. A comparison of centres therefore says
// nothing about how many pictures there are, and the tests check the list's size beside it.
QSet<Centre> centres(const QList<DragPicRef> &pics) {
    QSet<Centre> out;
    for (const DragPicRef &p : pics)
        out.insert({p->x, p->y});
    return out;
}

// The image is tested first so that a picture without one gives false instead of a null
// dereference. Size is what tells apart holes, key holes and an opened hood, which share the fixed
// id.
bool sized(const DragPic &p, int w, int h) {
    return p.image && p.image->width() == w && p.image->height() == h;
}

// A stored game as a file gives it, before the board is built from it: the options, the colour
// table in order so the pick area's colours are known, the rows cleared, then the test's own
// tries and answers.
void storedGame(WinMain &w, int holes, int noCoup) {
    // The hole count has to be set before resetRows and the loop over the secret, since both work
    // from it. Tests add their own tries, answers and flags after this call, because the rows are
    // cleared here.
    w.NbTrous = qint16(holes);
    w.NbCouleurs = 6;
    w.NoNiveau = Game::Normal;
    w.NoTypPawn = 0;
    w.NoSkin = 0;
    w.Sfx = false;
    w.TricheTest = false;
    w.JoueurAtriche = false;
    w.CombConnue = false;
    w.Gagne = w.Perdu = false;
    w.CoordPionsPioch.clear();
    std::iota(w.CoulPions.begin(), w.CoulPions.end(), qint16(0));
    SecretDraw::resetRows(w.NbTrous, w.Essai, w.EssaiReponse);
    w.NoCoup = qint16(noCoup);
    // The default secret is each active position's own number: 1, 2, 3, 4 between two inactive
    // ends on a 4-hole board, and 0 to 5 on a 6-hole board.
    for (int p = 0; p < Game::Positions; ++p)
        w.Combinaison[p] = Game::isActivePosition(w.NbTrous, p) ? qint16(p % 6) : Game::Inactive;
}

// Every active position has one hole in the secret row and one in each row of tries, so the set
// holds (Rows + 1) times the hole count.
QSet<Centre> expectedPegHoles(int holes) {
    QSet<Centre> out;
    for (int p = 0; p < Game::Positions; ++p) {
        if (!Game::isActivePosition(holes, p))
            continue;
        out.insert({holeX(p), SecretY});
        for (int r = 0; r < Game::Rows; ++r)
            out.insert({holeX(p), rowY(r)});
    }
    return out;
}

// Key slots fill the end of the range: a 4-hole board uses slots 2 to 5, although its pegs stand
// at positions 1 to 4. Slot and position numbers are not interchangeable.
QSet<Centre> expectedKeyHoles(int holes) {
    QSet<Centre> out;
    for (int r = 0; r < Game::Rows; ++r)
        for (int l = Game::firstSlot(holes); l < Game::Positions; ++l)
            out.insert({keySlotX(l), keySlotY(l, r)});
    return out;
}

} // namespace

// Each test builds its own fixture or platform, so no state passes from one test to the next. The
// usual course is to set fields of WinMain, call Initialisation with the new-game flag and the
// TireComb value, then read the canvas's pictures, the dialogs and the sounds. Tests that expect
// an error box set allowUnexpected before the call that raises it.
class TestSetup : public QObject {
    Q_OBJECT
private slots:
    // The colour counts give pick-area columns of 3, 6 and 4 pegs, and both board widths are
    // covered.
    void newGameLaysOutTheWholeBoard_data() {
        QTest::addColumn<int>("holes");
        QTest::addColumn<int>("colours");
        QTest::newRow("a 4-hole board with 6 colours") << 4 << 6;
        QTest::newRow("a 6-hole board with 12 colours") << 6 << 12;
        QTest::newRow("a 6-hole board with 8 colours") << 6 << 8;
    }
    void newGameLaysOutTheWholeBoard() {
        QFETCH(int, holes);
        QFETCH(int, colours);
        GameFixture f;
        WinMain &w = f.w();
        // This already lays out a board, so the second layout below starts from a filled scene.
        // The exact counts further down would fail if old pictures were left in it.
        f.newGame({.holes = qint16(holes), .colours = qint16(colours), .level = Game::Debutant, .sfx = false});
        // A new game clears whatever the last one left.
        w.NoCoup = 7;
        // Essai takes the position first and the row second: this is colour 4 at position 2 of row
        // 3.
        w.Essai[2][3] = 4;
        w.Initialisation(true, 0);
        const DragCanvas &c = f.canvas();

        // The new-game state.
        QCOMPARE(w.NoCoup, qint16(0));
        QVERIFY(!w.Gagne && !w.Perdu && !w.JoueurAtriche && !w.CombConnue);
        QCOMPARE(w.Essai[2][3], Game::EmptyHole);

        // Drop zone first, check overlay and hood last after the repaint.
        QCOMPARE(c.pics().front()->id, PicId::DropZone);
        // The drop zone stands on the current row, which is row 0 once NoCoup is back to 0.
        QCOMPARE(Centre(c.pics().front()->x, c.pics().front()->y), Centre(DropZoneX, rowY(0)));
        QVERIFY(sized(*c.pics().front(), DropZoneWidth, DropZoneHeight));
        QCOMPARE(c.pics()[c.pics().size() - 2]->id, PicId::CheckOverlay);
        const DragPic &hood = *c.pics().back();
        QCOMPARE(hood.id, PicId::Hood);
        QCOMPARE(Centre(hood.x, hood.y), Centre(HoodX, HoodClosedY));
        QVERIFY(sized(hood, HoodWidth, HoodHeight));

        QCOMPARE(centres(picsWithId(c, PicId::EraseButton)), QSet<Centre>({{EraseX, EraseY}}));
        QCOMPARE(centres(picsWithId(c, PicId::OkButton)), QSet<Centre>({{OkX, OkY}}));

        // Holes of the secret row and of every row, at the board's positions.
        const auto fixed22 =
            picsWhere(c, [](const DragPic &p) { return p.id == PicId::Fixed && sized(p, PegSize, PegSize); });
        // Peg holes, key holes and the secret's pegs all carry the fixed id, so size is the only
        // thing that separates key holes from the rest.
        const auto keyHoles =
            picsWhere(c, [](const DragPic &p) { return p.id == PicId::Fixed && sized(p, KeyPegSize, KeyPegSize); });
        const int active = holes == 4 ? 4 : 6;
        QCOMPARE(keyHoles.size(), qsizetype(Game::Rows * active));
        QCOMPARE(centres(keyHoles), expectedKeyHoles(holes));
        // Peg holes plus the secret's pegs (a Débutant secret fills every active position).
        QCOMPARE(fixed22.size(), qsizetype((Game::Rows + 1) * active + active));
        // The secret's pegs stand exactly on the holes of the secret row. They raise the count
        // above but add no new centre, so the set equals that of the holes alone.
        QCOMPARE(centres(fixed22), expectedPegHoles(holes));

        // Nothing in the rows, no key peg.
        QVERIFY(picsWithId(c, PicId::KeyPeg).isEmpty());
        // A peg's id is its colour code, zero or more, while the board's other pictures have
        // negative ids. A count equal to the colours in play also shows that no peg was left in a
        // row.
        const auto pegs = picsWhere(c, [](const DragPic &p) { return p.id >= 0; });
        QCOMPARE(pegs.size(), qsizetype(colours));

        // The pick area: random places in each peg's cell, left column the first half.
        QSet<qint64> inPlay;
        for (int i = 0; i < colours; ++i)
            inPlay.insert(w.CoulPions[i]);
        // The set starts with the colours in play, the first entries of CoulPions. Removing an id
        // fails for a foreign or repeated colour, and the empty set after the loop shows that none
        // is missing.
        for (const DragPicRef &p : pegs) {
            QVERIFY(inPlay.remove(p->id));
            // The cell follows from the colour's index in CoulPions, not from its code. With 8
            // colours half is 4, so index 5 gives column 2 and k = 5 % 4 + 1 = 2.
            const qsizetype at = std::find(w.CoulPions.begin(), w.CoulPions.end(), p->id) - w.CoulPions.begin();
            const int half = colours / 2;
            const int col = at < half ? 1 : 2;
            const int k = int(at % half) + 1;
            // The random shift is 0 to 9 pixels in each direction, both ends included.
            QVERIFY(p->x >= pickBaseX(col) && p->x <= pickBaseX(col) + 9);
            QVERIFY(p->y >= pickBaseY(k) && p->y <= pickBaseY(k) + 9);
        }
        QVERIFY(inPlay.isEmpty());

        // Initialisation sets the period but leaves the timer stopped.
        QCOMPARE(w.TimerDoEv().period(), 10);
        QVERIFY(!w.TimerDoEv().isActive());
        QVERIFY(w.CoordPionsPioch.isEmpty());
        QCOMPARE(f.tp.dialogs->shown.size(), size_t(0));
    }

    void restoredFinishedGameIsLockedWithEveryAnswer() {
        GameFixture f;
        WinMain &w = f.w();
        storedGame(w, 4, 2);
        w.Gagne = true;
        // Rows 0 to 2 scored; row 2 is the winning row.
        for (int r = 0; r <= 2; ++r) {
            for (int p = 1; p <= 4; ++p)
                w.Essai[p][r] = qint16(p);
            // Slots 0 and 1 are not used on a 4-hole board and hold -2, which must give no key
            // peg.
            w.EssaiReponse[0][r] = w.EssaiReponse[1][r] = -2;
            // Rows 0 and 1 get 0, 1, 0, 1 in slots 2 to 5, and the winning row gets 1 throughout.
            // Both values stand for a key peg, so three rows give 3 x 4 = 12.
            for (int l = 2; l <= 5; ++l)
                w.EssaiReponse[l][r] = r == 2 ? 1 : qint16(l % 2);
        }
        w.Initialisation(false, 0);
        const DragCanvas &c = f.canvas();

        // On a finished game no picture keeps the ids of the drop zone, the overlay or the hood.
        // The hood is still drawn, but under the fixed id, so the lookup below has to go by its
        // size.
        QVERIFY(picsWithId(c, PicId::DropZone).isEmpty());
        QVERIFY(picsWithId(c, PicId::CheckOverlay).isEmpty());
        QVERIFY(picsWithId(c, PicId::Hood).isEmpty());
        const auto open = picsWhere(c, [](const DragPic &p) { return sized(p, HoodWidth, HoodHeight); });
        QCOMPARE(open.size(), qsizetype(1));
        QCOMPARE(open.front()->id, PicId::Fixed);
        QCOMPARE(Centre(open.front()->x, open.front()->y), Centre(HoodX, HoodOpenY));

        // All twelve key pegs, the winning row's included, in the slots of a 4-hole board.
        const auto keys = picsWithId(c, PicId::KeyPeg);
        QCOMPARE(keys.size(), qsizetype(12));
        QSet<Centre> expected;
        for (int r = 0; r <= 2; ++r)
            for (int l = 2; l <= 5; ++l)
                expected.insert({keySlotX(l), keySlotY(l, r)});
        QCOMPARE(centres(keys), expected);
        // Pegs left of PickLeft are those in the rows: three tries of four. The pick area lies to
        // the right, and the secret's pegs have the fixed id.
        QCOMPARE(picsWhere(c, [](const DragPic &p) { return p.id >= 0 && p.x < PickLeft; }).size(), qsizetype(12));
    }

    void restoredGameInProgressHidesTheCurrentAnswer() {
        GameFixture f;
        WinMain &w = f.w();
        // With NoCoup at 2, rows 0 and 1 are played and row 2 is the one being filled.
        storedGame(w, 6, 2);
        for (int r = 0; r <= 1; ++r)
            for (int p = 0; p < 6; ++p) {
                w.Essai[p][r] = qint16(p);
                w.EssaiReponse[p][r] = 0;
            }
        w.Essai[1][2] = 3; // the current row: two pegs so far
        w.Essai[4][2] = 5;
        // The player's ticks on the current row are part of the stored game, so the layout must
        // leave them as they are, which is compared below.
        w.CasesChecked = {false, true, false, true, false, false};
        w.Initialisation(false, 0);
        const DragCanvas &c = f.canvas();

        QCOMPARE(Centre(c.pics().front()->x, c.pics().front()->y), Centre(DropZoneX, rowY(2)));
        const auto overlay = picsWithId(c, PicId::CheckOverlay);
        QCOMPARE(overlay.size(), qsizetype(1));
        QCOMPARE(overlay.front()->y, qint64(rowY(2)));
        QCOMPARE(w.CasesChecked, (std::array<bool, 6>{false, true, false, true, false, false}));

        const auto rowPegs = picsWhere(c, [](const DragPic &p) { return p.id >= 0 && p.x < PickLeft; });
        // Two full rows of six and the two pegs of the current row make 14.
        QCOMPARE(rowPegs.size(), qsizetype(14));
        QVERIFY(centres(rowPegs).contains({holeX(1), rowY(2)}));
        QVERIFY(centres(rowPegs).contains({holeX(4), rowY(2)}));
        // Key pegs of rows 0 and 1 only, whatever the preview wrote for row 2.
        const auto keys = picsWithId(c, PicId::KeyPeg);
        QCOMPARE(keys.size(), qsizetype(12));
        // Rows climb the board while y grows downwards, so a key peg with a larger y than a slot
        // of row 2 belongs to row 0 or 1.
        for (const DragPicRef &k : keys)
            QVERIFY(k->y > keySlotY(1, 2));
        QCOMPARE(c.pics().back()->id, PicId::Hood);
        QCOMPARE(Centre(c.pics().back()->x, c.pics().back()->y), Centre(HoodX, HoodClosedY));
    }

    // The whole picture list is compared in order, because later pictures are drawn over earlier
    // ones. A missing, extra or misplaced picture changes the list and fails the test.
    void storedSceneIsLaidOutInDrawingOrder() {
        GameFixture f;
        WinMain &w = f.w();
        storedGame(w, 4, 1);
        w.Combinaison = Rows::four(5, 4, 3, 2);
        w.Essai[1][0] = 0;
        w.Essai[2][0] = 1;
        w.Essai[3][0] = 2;
        w.Essai[4][0] = 3;
        w.EssaiReponse[2][0] = 1;
        w.EssaiReponse[3][0] = 0;                        // slots 4 and 5: no key peg
        w.Essai[2][1] = 4;                               // the current row, half filled
        w.EssaiReponse[2][1] = w.EssaiReponse[3][1] = 1; // its preview: never shown
        w.JoueurAtriche = true;
        w.CombConnue = true;
        // Each entry reads colour, x, y. The entries are deliberately out of colour order: a peg
        // finds its place by the colour in the entry, not by the entry's index.
        w.CoordPionsPioch = {"3,240,40", "0,210,300", "5,250,100", "1,212,250", "4,245,200", "2,220,150"};
        w.Initialisation(false, 0);

        // One string per picture lets a failed comparison show the id and centre that differ.
        auto at = [](qint64 id, qint64 x, qint64 y) { return QStringLiteral("%1@%2,%3").arg(id).arg(x).arg(y); };
        const qint64 fixed = PicId::Fixed;
        QStringList expected{at(PicId::DropZone, DropZoneX, rowY(1)), at(PicId::EraseButton, EraseX, EraseY),
                             at(PicId::OkButton, OkX, OkY)};
        for (int p = 1; p <= 4; ++p)
            expected << at(fixed, holeX(p), SecretY);
        // Holes go from the top row down to row 0, and within a row the key holes, slots 2, 3, 4,
        // 5, come before the peg holes.
        for (int r = Game::Rows - 1; r >= 0; --r) {
            for (int l : {2, 4})
                expected << at(fixed, keySlotX(l), keySlotY(l, r)) << at(fixed, keySlotX(l + 1), keySlotY(l + 1, r));
            for (int p = 1; p <= 4; ++p)
                expected << at(fixed, holeX(p), rowY(r));
        }
        // Pegs follow once all holes are in place: row 0's pegs and its two key pegs, then the
        // single peg of row 1, whose preview adds none.
        expected << at(0, holeX(1), rowY(0)) << at(1, holeX(2), rowY(0)) << at(2, holeX(3), rowY(0))
                 << at(3, holeX(4), rowY(0)) << at(PicId::KeyPeg, keySlotX(2), keySlotY(2, 0))
                 << at(PicId::KeyPeg, keySlotX(3), keySlotY(3, 0)) << at(4, holeX(2), rowY(1));
        // The secret's pegs have the same id and centres as the holes already listed, so only
        // their later place in the list shows that they were drawn on top.
        for (int p = 1; p <= 4; ++p)
            expected << at(fixed, holeX(p), SecretY);
        // Pick area from the bottom up, left column first: colours 0, 3, 1, 4, 2, 5.
        expected << at(0, 210, 300) << at(3, 240, 40) << at(1, 212, 250) << at(4, 245, 200) << at(2, 220, 150)
                 << at(5, 250, 100);
        // The indicators, then what the repaint moves on top: the overlay, the hood last.
        expected << at(PicId::CheatIndicator, CheatX, CheatY) << at(PicId::KnownComb, KnownCombX, KnownCombY)
                 << at(PicId::CheckOverlay, DropZoneX, rowY(1)) << at(PicId::Hood, HoodX, HoodClosedY);

        QStringList got;
        for (const DragPicRef &p : f.canvas().pics())
            got << at(p->id, p->x, p->y);
        QCOMPARE(got, expected);
        QVERIFY(f.tp.dialogs->shown.empty());
    }

    void unknownPawnSetGivesABoxPerPegAndBlankPegs() {
        GameFixture f;
        f.tp.dialogs->allowUnexpected = true;
        WinMain &w = f.w();
        storedGame(w, 4, 1); // four secret pegs, six pick-area pegs
        w.Essai[1][0] = 2;
        w.Essai[4][0] = 5;
        // There are three pawn sets, as the message says, so 7 matches none of them.
        w.NoTypPawn = 7;
        w.Initialisation(false, 0);
        const QString box = QStringLiteral(
            "Error ! Please contact the authors.\nInitialisaton, Which Pawn ?\nNoTypPawn = 7\nNbTypPawns = 3");
        // One box and one beep per peg drawn: 2 in the row, 4 of the secret and 6 in the pick area
        // make 12.
        QCOMPARE(f.tp.dialogs->messages(), QStringList(2 + 4 + 6, box));
        QCOMPARE(f.tp.sound->beeps, 12);
        // The pegs are added all the same, with nothing drawn: fully transparent.
        const auto pegs = picsWhere(f.canvas(), [](const DragPic &p) { return p.id >= 0; });
        // The four secret pegs are absent from this count since they carry the fixed id. They are
        // counted with their four holes in the secret row below.
        QCOMPARE(pegs.size(), qsizetype(2 + 6));
        for (const DragPicRef &p : pegs)
            QCOMPARE(std::as_const(*p->image).maskLevel(11, 11), 255.0);
        const auto secretRow =
            picsWhere(f.canvas(), [](const DragPic &p) { return p.y == SecretY && sized(p, PegSize, PegSize); });
        QCOMPARE(secretRow.size(), qsizetype(4 + 4));
    }

    void secretSource_data() {
        QTest::addColumn<int>("tireComb");
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("secretIsRow");
        QTest::addColumn<bool>("tableKept");
        QTest::addColumn<int>("hoodY");
        QTest::newRow("a fresh draw is unknown, shuffles the table and closes the hood")
            << 0 << false << false << false << HoodClosedY;
        QTest::newRow("the current row becomes the known secret, empty holes included")
            << 1 << true << true << true << HoodClosedY;
        QTest::newRow("the same secret again is known and the hood starts open")
            << 2 << true << false << true << HoodOpenY;
    }
    // The second argument of Initialisation picks where the secret comes from: 0 draws one, 1
    // takes the current row, 2 keeps the old one. The expected secret and colour table are copied
    // before the call, which changes them.
    void secretSource() {
        QFETCH(int, tireComb);
        QFETCH(bool, known);
        QFETCH(bool, secretIsRow);
        QFETCH(bool, tableKept);
        QFETCH(int, hoodY);
        GameFixture f;
        WinMain &w = f.w();
        storedGame(w, 6, 3);
        const Game::Row oldSecret = w.Combinaison;
        // Empty holes, a repeated colour and a code above the six in play: the row must become the
        // secret exactly as it stands.
        const Game::Row row{2, -1, 7, 7, 0, -1};
        for (int p = 0; p < 6; ++p)
            w.Essai[p][3] = row[p];
        const Game::ColourTable table = w.CoulPions;
        w.Initialisation(true, qint16(tireComb));

        QCOMPARE(w.CombConnue, known);
        QCOMPARE(w.CoulPions == table, tableKept);
        // A fresh draw meets neither condition. Its result is random, so only the flags, the table
        // and the pictures are checked.
        if (secretIsRow)
            QCOMPARE(w.Combinaison, row);
        else if (tableKept)
            QCOMPARE(w.Combinaison, oldSecret);
        QCOMPARE(w.NoCoup, qint16(0));
        // The row that supplied the secret is cleared as well, so it has to be read before the
        // rows are reset. Here position 0 went from 2 to empty.
        QCOMPARE(w.Essai[0][3], Game::EmptyHole);
        const DragCanvas &c = f.canvas();
        // An open hood keeps the hood id in a game that is still to be played, unlike the one of a
        // finished game, which becomes a fixed picture.
        const auto hood = picsWithId(c, PicId::Hood);
        QCOMPARE(hood.size(), qsizetype(1));
        QCOMPARE(hood.front()->y, qint64(hoodY));
        // The known-combination indicator is the last picture added, before the repaint moved
        // the overlay and the hood behind it.
        const auto known14 = picsWithId(c, PicId::KnownComb);
        QCOMPARE(known14.size(), qsizetype(known ? 1 : 0));
        if (known) {
            QCOMPARE(Centre(known14.front()->x, known14.front()->y), Centre(KnownCombX, KnownCombY));
            QCOMPARE(c.pics()[c.pics().size() - 3], known14.front());
        }
        // The secret's pegs stand under the hood with the fixed id.
        const auto secretPegs =
            picsWhere(c, [](const DragPic &p) { return p.y == SecretY && sized(p, PegSize, PegSize); });
        // Six holes plus one peg per filled position. The row above has four codes of zero or
        // more, so it gives 10, while a secret without gaps gives 12.
        int expectedPegs = 6;
        for (qint16 code : w.Combinaison)
            expectedPegs += code >= 0 ? 1 : 0;
        QCOMPARE(secretPegs.size(), qsizetype(expectedPegs));
    }

    void keepingPickAreaPlacesWithoutNewGame() {
        GameFixture f;
        WinMain &w = f.w();
        f.newGame({.holes = 4, .colours = 6, .sfx = false});
        DragCanvas &c = f.canvas();
        // The player arranged three pegs, two of them on the bounds.
        const QList<DragPicRef> pick = picsWhere(c, [](const DragPic &p) { return p.id >= 0; });
        // Writing through the handles moves the pegs in the scene itself, as a drag would leave
        // them.
        pick[0]->x = PickLeft;
        pick[0]->y = PickTop;
        pick[1]->x = PickRight;
        pick[1]->y = PickBottom;
        pick[2]->x = 230;
        pick[2]->y = 200;
        // Places are kept by colour, since the rebuilt scene has new pictures to be matched with
        // the old ones.
        QMap<qint64, Centre> before;
        for (const DragPicRef &p : pick)
            before[p->id] = {p->x, p->y};
        // A change of pawn set redraws the board in mid-game. TireComb 3 without a new game is the
        // call that must keep the pegs where the player put them.
        w.NoTypPawn = 2;
        w.Initialisation(false, 3);
        const QList<DragPicRef> after = picsWhere(c, [](const DragPic &p) { return p.id >= 0; });
        QCOMPARE(after.size(), qsizetype(6));
        for (const DragPicRef &p : after)
            QCOMPARE(Centre(p->x, p->y), before.value(p->id));
        // The list of places is used up by the layout. Left filled, it would be refused with a box
        // at the next new game.
        QVERIFY(w.CoordPionsPioch.isEmpty());
    }

    void storedPlacesOutsideThePickAreaGetARandomPlace_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("kept");
        // Both bounds belong to the area, so a peg exactly on PickRight and PickBottom stays. The
        // other row goes out by a single pixel, and in y only.
        QTest::newRow("the bottom-right corner is kept") << PickRight << PickBottom << true;
        QTest::newRow("one pixel below the area is replaced") << 230 << PickBottom + 1 << false;
    }
    void storedPlacesOutsideThePickAreaGetARandomPlace() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, kept);
        GameFixture f;
        WinMain &w = f.w();
        storedGame(w, 6, 0);
        // Colour 0 is the bottom-left peg; the others carry plain stored places.
        w.CoordPionsPioch = {
            QStringLiteral("0,%1,%2").arg(x).arg(y), "1,240,40", "2,240,80", "3,240,120", "4,240,160", "5,240,200"};
        w.Initialisation(false, 0);
        const auto peg0 = picsWithId(f.canvas(), 0);
        QCOMPARE(peg0.size(), qsizetype(1));
        if (kept) {
            QCOMPARE(Centre(peg0.front()->x, peg0.front()->y), Centre(x, y));
        } else {
            // The replacement lies in the peg's own cell, column 1 and k 1, within the same 0 to 9
            // pixel shift as in a new game.
            QVERIFY(peg0.front()->x >= pickBaseX(1) && peg0.front()->x <= pickBaseX(1) + 9);
            QVERIFY(peg0.front()->y >= pickBaseY(1) && peg0.front()->y <= pickBaseY(1) + 9);
        }
        // Only the place that is out of bounds is dropped; colour 5 still gets its stored one.
        QCOMPARE(Centre(picsWithId(f.canvas(), 5).front()->x, picsWithId(f.canvas(), 5).front()->y), Centre(240, 200));
        QVERIFY(w.CoordPionsPioch.isEmpty());
    }

    void unusableStoredPlacesAreRefusedWithABox_data() {
        QTest::addColumn<bool>("newGame");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("box");
        // A new game expects no stored places, so the last index should be -1. Six entries give 5,
        // the number in the message.
        QTest::newRow("places kept for a new game")
            << true << 6
            << "Error ! Please contact the authors.\nInitialisaton, Problem, Fin_jNbre should be -1 !\nFin_jNbre = 5";
        QTest::newRow("more places than colours in play")
            << false << 8
            << "Error ! Please contact the authors.\nInitialisaton, Problem with Pawn coord and nb color\n8 ≠ 6";
        QTest::newRow("fewer places than colours in play")
            << false << 2
            << "Error ! Please contact the authors.\nInitialisaton, Problem with Pawn coord and nb color\n2 ≠ 6";
    }
    void unusableStoredPlacesAreRefusedWithABox() {
        QFETCH(bool, newGame);
        QFETCH(int, entries);
        QFETCH(QString, box);
        GameFixture f;
        f.tp.dialogs->allowUnexpected = true;
        WinMain &w = f.w();
        storedGame(w, 6, 0);
        // All entries name the same spot, so the single comparison at the end finds any peg that
        // took a stored place.
        for (int i = 0; i < entries; ++i)
            w.CoordPionsPioch << QStringLiteral("%1,255,348").arg(i);
        w.Initialisation(newGame, 0);
        // The list is refused as a whole, with one box however many entries it holds.
        QCOMPARE(f.tp.dialogs->messages(), QStringList{box});
        QCOMPARE(f.tp.sound->events, QStringList{"beep"});
        QVERIFY(w.CoordPionsPioch.isEmpty());
        for (const DragPicRef &p : picsWhere(f.canvas(), [](const DragPic &p) { return p.id >= 0; }))
            QVERIFY(Centre(p->x, p->y) != Centre(255, 348));
    }

    void testModeEndsWithALongerFirstStep_data() {
        QTest::addColumn<bool>("testMode");
        QTest::addColumn<bool>("sfx");
        QTest::addColumn<int>("period");
        QTest::addColumn<QStringList>("sounds");
        // The sound needs both flags: the second row lacks Sfx and the third lacks test mode. The
        // 500 ms wait depends on test mode alone.
        QTest::newRow("leaving test mode with sound plays the whoosh and waits 500 ms")
            << true << true << 500 << QStringList{"Zoum.wav"};
        QTest::newRow("leaving test mode silently still waits 500 ms") << true << false << 500 << QStringList{};
        QTest::newRow("outside test mode the period is 10 ms") << false << true << 10 << QStringList{};
    }
    void testModeEndsWithALongerFirstStep() {
        QFETCH(bool, testMode);
        QFETCH(bool, sfx);
        QFETCH(int, period);
        QFETCH(QStringList, sounds);
        GameFixture f;
        WinMain &w = f.w();
        f.newGame({.colours = 6, .sfx = false});
        w.TricheTest = testMode;
        // Sound is switched on only after the silent new game, and the record is cleared next, so
        // the sounds compared below come from this one Initialisation.
        w.Sfx = sfx;
        f.tp.sound->clear();
        w.Initialisation(false, 0);
        QVERIFY(!w.TricheTest);
        QCOMPARE(w.TimerDoEv().period(), period);
        QVERIFY(!w.TimerDoEv().isActive());
        QCOMPARE(f.tp.sound->played, sounds);
    }

    void hoodCarriesTheLevelName_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("name");
        QTest::newRow("Débutant") << 0 << QStringLiteral("Débutant");
        QTest::newRow("Normal") << 1 << QStringLiteral("Normal");
        QTest::newRow("Expert") << 2 << QStringLiteral("Expert");
    }
    void hoodCarriesTheLevelName() {
        QFETCH(int, level);
        QFETCH(QString, name);
        GameFixture f;
        f.newGame({.level = qint16(level), .sfx = false});
        const QImage shown = std::as_const(*f.canvas().pics().back()->image).image();
        QCOMPARE(shown, std::as_const(*BoardPictures::hoodPicture(name)).image());
        // Comparing with a second name guards against hoods that all look alike, for instance with
        // no text drawn: the equality above would hold for those too.
        const QString other = level == 1 ? QStringLiteral("Expert") : QStringLiteral("Normal");
        QVERIFY(shown != std::as_const(*BoardPictures::hoodPicture(other)).image());
    }

    void hoodTextIsCentredOnItsBaseline_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("a short name") << QStringLiteral("Normal");
        QTest::newRow("a name with an accent") << QStringLiteral("Débutant");
    }
    void hoodTextIsCentredOnItsBaseline() {
        QFETCH(QString, text);
        TestPlatform tp;
        // The same hood picture without a name, as the background to compare with.
        const QImage base = std::as_const(*BoardPictures::compose(165, 60, Resources::Capot(), nullptr)).image();
        const QImage hood = std::as_const(*BoardPictures::hoodPicture(text)).image();
        // The ink is where the two pictures differ.
        int minX = 165, maxX = -1, minY = 60, maxY = -1;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 165; ++x)
                if (hood.pixel(x, y) != base.pixel(x, y)) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        QVERIFY(maxX >= 0);
        QImage probe(165, 60, QImage::Format_RGB32);
        // Metrics are taken for an image because text size depends on the resolution of the device
        // it is painted on.
        const QFontMetrics fm(BoardPictures::hoodFont(), &probe);
        const QRect ink = fm.boundingRect(text);
        // Centring goes by the advance width, not by the ink: an advance of 65 would start the
        // text at (165 - 65) / 2 = 50. The ink may begin a little off that point, hence ink.left()
        // in the check. QRect's right() is the last pixel inside, just like maxX.
        const int left = (165 - fm.horizontalAdvance(text)) / 2;
        QVERIFY2(qAbs(minX - (left + ink.left())) <= 1, qPrintable(QStringLiteral("ink starts at %1").arg(minX)));
        QVERIFY2(qAbs(maxX - (left + ink.right())) <= 1, qPrintable(QStringLiteral("ink ends at %1").arg(maxX)));
        // The baseline is at y = 42, so the ink may rise by the ascent, with one pixel to spare,
        // and fall by the descent.
        QVERIFY(minY >= 42 - fm.ascent() - 1);
        QVERIFY(maxY <= 42 + fm.descent());
        QVERIFY(maxY >= 40); // the text stands on its baseline, not somewhere above it
    }

    void outOfRangeCodesFromAGameGiveOneBox() {
        GameFixture f;
        f.tp.dialogs->allowUnexpected = true;
        WinMain &w = f.w();
        storedGame(w, 6, 3);
        // A lost game has no current row left to hide, so its answers count for drawing too.
        w.Perdu = true;
        for (int r = 0; r < 16; ++r)
            for (int p = 0; p < 6; ++p)
                w.Essai[p][r] = 40;
        w.EssaiReponse[2][1] = 9;
        // Twelve colours have the codes 0 to 11, so 12 is the first one out of range.
        w.Combinaison[0] = 12;
        w.Initialisation(false, 0);
        const QStringList boxes = f.tp.dialogs->messages();
        // There are 16 x 6 = 96 bad tries besides the bad answer and secret, yet one box appears.
        // It names the first try, position 0 of row 0.
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes.front().startsWith("Error ! Please contact the authors.\nInitialisation, Essai(0, 0) = 40"));
        QVERIFY(picsWhere(f.canvas(), [](const DragPic &p) { return p.id >= 12; }).isEmpty());
        QVERIFY(picsWithId(f.canvas(), PicId::KeyPeg).isEmpty());
    }

    void unknownLevelGivesABoxPerActivePosition() {
        GameFixture f;
        f.tp.dialogs->allowUnexpected = true;
        WinMain &w = f.w();
        f.newGame({.holes = 4, .colours = 6, .sfx = false});
        // A level no menu offers, and a secret the draw must leave alone where it cannot draw.
        w.NoNiveau = 5;
        w.Combinaison = {9, 3, 3, 3, 3, 9};
        w.Initialisation(true, 0);
        const QString box = QStringLiteral("Error ! Please contact the authors.\nTirageCombinaison, Which Level ? 5");
        QCOMPARE(f.tp.dialogs->messages(), QStringList(4, box));
        QCOMPARE(f.tp.sound->beeps, 4);
        // The box comes once for each of the four active positions, and their old 3 stays. The two
        // ends are not drawn at all: their 9 is replaced by the mark for an inactive position.
        QCOMPARE(w.Combinaison, Rows::four(3, 3, 3, 3));
    }

    void lockingTwiceReportsTheMissingHood() {
        GameFixture f;
        f.tp.dialogs->allowUnexpected = true;
        f.newGame({.colours = 6, .sfx = false});
        DragCanvas &c = f.canvas();
        const DragPicRef hood = c.pics().back();
        // The first lock turns the hood into a fixed picture but leaves the same object on top.
        // The second one looks for the hood id, finds none and reports it, this time without a
        // beep.
        c.VerrouillerPlateau();
        QCOMPARE(hood->id, PicId::Fixed);
        QCOMPARE(c.pics().back(), hood);
        QVERIFY(f.tp.dialogs->shown.empty());
        c.VerrouillerPlateau();
        QCOMPARE(f.tp.dialogs->messages(),
                 QStringList{"Error ! Please contact the authors.\nVerrouillerPlateau, ImgDragNo = -1 !"});
        QCOMPARE(f.tp.sound->beeps, 0);
    }

    void newGameKeepingTheSecretWithTireComb3Warns() {
        GameFixture f;
        f.tp.dialogs->allowUnexpected = true;
        WinMain &w = f.w();
        storedGame(w, 6, 2);
        w.CombConnue = true;
        const Game::Row secret = w.Combinaison;
        w.Initialisation(true, 3);
        QCOMPARE(
            f.tp.dialogs->messages(),
            QStringList{"Error ! Please contact the authors.\nInitialisation, NouvPartie is True and TireComb = 3 !"});
        QCOMPARE(f.tp.sound->beeps, 0);
        // The warning does not stop the layout: the secret stays, but it no longer counts as known
        // and the game starts again from row 0.
        QCOMPARE(w.Combinaison, secret);
        QVERIFY(!w.CombConnue);
        QCOMPARE(w.NoCoup, qint16(0));
    }
};

// The class is declared in this .cpp, so the code moc generates for Q_OBJECT has to be included
// after it, or the program will not link.
QTEST_MAIN(TestSetup)
#include "test_setup.moc"
