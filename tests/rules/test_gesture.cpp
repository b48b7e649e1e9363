// What a gesture on the board means, judged on plain data: the press (what is taken, the check
// click, the hood and test mode), the drop of a peg (place, swap, replace, erase, refuse,
// rearrange), the release of the other pictures, the double click and the overlay's tick. Each
// row states the whole outcome as one line, so an effect that should not be there shows too.
#include "support/Rows.h"

#include "rules/BoardGeometry.h"
#include "rules/Gesture.h"
#include "rules/PictureIds.h"

#include <QTest>
#include <optional>
#include <random>

using namespace BoardGeometry;
using Game::Row;
using Gesture::Input;
using Gesture::Kind;
using Gesture::Meaning;
using Gesture::Outcome;
using Rows::four;
using Rows::six;

// QTest keeps table cells by meta-type, so a type used in addColumn and QFETCH must be known to
// Qt's meta-type system. These declarations stand at global scope, before the tables that use
// them.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)
Q_DECLARE_METATYPE(GameState)

namespace {

// A sound as the tables name it: its resource's name.
QString soundName(Gesture::Sound sound) {
    // The switch has no default, which lets the compiler warn when a sound is added without a name
    // here. A value outside the list falls through to the empty string below.
    switch (sound) {
    case Gesture::Sound::Tic:
        return QStringLiteral("Tic");
    case Gesture::Sound::Pong2003:
        return QStringLiteral("Pong2003");
    case Gesture::Sound::He:
        return QStringLiteral("He");
    case Gesture::Sound::Whit:
        return QStringLiteral("Whit");
    case Gesture::Sound::Pouet:
        return QStringLiteral("Pouet");
    case Gesture::Sound::RadioBeep_t:
        return QStringLiteral("RadioBeep_t");
    }
    return QString();
}

// The games are played on row 1, so that row 0 is an earlier row.
constexpr int Current = 1;
// Centre of a hole on the row being played: cur(2) is (104, 411). Tables add offsets to it to aim
// near an edge, as in cur(2) + QPoint(6, -5).
QPoint cur(int position) {
    return QPoint(holeX(position), rowY(Current));
}
// Centre of a hole one row earlier, which is 24 pixels lower on the board: prev(2) is (104, 435).
// A peg whose start is here counts as coming from an earlier row.
QPoint prev(int position) {
    return QPoint(holeX(position), rowY(Current - 1));
}
// Start of the pegs taken from the pick area. A drop is judged by where the peg came from as well
// as where it lands, so this value against cur() or prev() is what separates replacing from
// swapping and refusing from erasing.
const QPoint PickPeg(PickMiddleX, PickMiddleY);
// "x,y", as the outcomes below print a place.
QString at(const QPoint &p) {
    // Also used to build the expected strings, so both sides of a comparison share one format. A
    // table can still write a place out, such as "to=207,150", when the number itself is the point
    // of the row.
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

// A game of `holes` holes on row 1 whose try is `current`, row 0 holding `earlier`; `flags` adds
// "won", "test mode", "cheated", or "row N" for another current row.
GameState game(int holes, const Row &current, const QString &flags = QString(),
               const std::optional<Row> &earlier = std::nullopt) {
    // Fields that are not set here keep the defaults of GameState, so a rule that comes to depend
    // on another field needs it set here.
    GameState g;
    g.NbTrous = qint16(holes);
    g.NbCouleurs = 8;
    g.NoCoup = Current;
    // Each row is emptied for this hole count before the tries go in, because what an unused
    // position holds depends on the number of holes. Filling the current row first would have it
    // wiped by this loop.
    for (int r = 0; r < Game::Rows; ++r)
        Game::setRow(g.Essai, r, Rows::empty(holes));
    // The try is written on row 1 even when the flags then move the current row elsewhere.
    Game::setRow(g.Essai, Current, current);
    if (earlier)
        Game::setRow(g.Essai, Current - 1, *earlier);
    // Flags are searched as substrings, so several can be given in one string.
    g.Gagne = flags.contains(QLatin1String("won"));
    g.TricheTest = flags.contains(QLatin1String("test mode"));
    g.JoueurAtriche = flags.contains(QLatin1String("cheated"));
    // Unlike the others this flag must open the string, since the number is read from the fifth
    // character on: "row 16" gives 16, one past the top row 15. The tries stay where they were
    // written, so the current row then points off the board.
    if (flags.startsWith(QLatin1String("row ")))
        g.NoCoup = qint16(flags.mid(4).toInt());
    return g;
}

// Turns the verdict into the first word of the line the tables expect. An unlisted value gives
// "?", which matches no expected line, so it fails visibly.
QString meaningName(Meaning m) {
    switch (m) {
    case Meaning::Nothing:
        return QStringLiteral("Nothing");
    case Meaning::CheckClick:
        return QStringLiteral("CheckClick");
    case Meaning::Take:
        return QStringLiteral("Take");
    case Meaning::HoodRefused:
        return QStringLiteral("HoodRefused");
    case Meaning::Button:
        return QStringLiteral("Button");
    case Meaning::Tick:
        return QStringLiteral("Tick");
    case Meaning::Place:
        return QStringLiteral("Place");
    case Meaning::Swap:
        return QStringLiteral("Swap");
    case Meaning::Replace:
        return QStringLiteral("Replace");
    case Meaning::Erase:
        return QStringLiteral("Erase");
    case Meaning::Refuse:
        return QStringLiteral("Refuse");
    case Meaning::Rearrange:
        return QStringLiteral("Rearrange");
    case Meaning::HoodStays:
        return QStringLiteral("HoodStays");
    case Meaning::HoodShakes:
        return QStringLiteral("HoodShakes");
    case Meaning::Explain:
        return QStringLiteral("Explain");
    case Meaning::ReleaseAt:
        return QStringLiteral("ReleaseAt");
    }
    return QStringLiteral("?");
}

// The whole outcome on one line: its meaning, then every field that is not at rest, in a fixed
// order ("flag" is the copy flag, "fresh" a copy left where the peg was taken).
QString describe(const Outcome &o) {
    // The order of the blocks below is part of the format: expected strings are compared as a
    // whole, so moving a block, or adding one for a new field, changes the lines that the tables
    // must spell out.
    QStringList s{meaningName(o.meaning)};
    // The flag has three states. "flag=on" and "flag=off" mean that the gesture sets it; no word
    // at all means it is left as it was, which is what the OK button's release over the button
    // relies on.
    if (o.copyFlag)
        s << (*o.copyFlag ? QStringLiteral("flag=on") : QStringLiteral("flag=off"));
    // Edits print as position:code in the order they were produced, so a swap reads "0:5,2:3" and
    // the same two edits the other way round would fail. A code of -1 empties the hole.
    if (!o.edits.empty()) {
        QStringList e;
        for (const Gesture::Edit &edit : o.edits)
            e << QStringLiteral("%1:%2").arg(edit.position).arg(edit.code);
        s << QStringLiteral("edits=") + e.join(QLatin1Char(','));
    }
    // Position 0 is a real hole, so rest is a negative value and not zero.
    if (o.tick >= 0)
        s << QStringLiteral("tick=%1").arg(o.tick);
    if (o.switchTestMode)
        s << QStringLiteral("test");
    // Buttons carry negative numbers, so their presence is tested and not their value.
    if (o.button)
        s << QStringLiteral("button=%1").arg(*o.button);
    // QPoint counts as null when both coordinates are 0, so a place of exactly (0, 0) would not be
    // printed. The places in the tables have at least one coordinate that is not 0.
    if (!o.start.isNull())
        s << QStringLiteral("start=") + at(o.start);
    if (!o.heldTo.isNull())
        s << QStringLiteral("to=") + at(o.heldTo);
    if (o.replacesPeg)
        s << QStringLiteral("replaces");
    // Sounds are joined in playing order and repeats are kept: a swap shows "Pong2003+Pong2003",
    // so losing one of its two knocks is noticed.
    if (!o.sounds.empty()) {
        QStringList names;
        for (Gesture::Sound sound : o.sounds)
            names << soundName(sound);
        s << QStringLiteral("sounds=") + names.join(QLatin1Char('+'));
    }
    if (o.pauseTicks)
        s << QStringLiteral("pause=%1").arg(o.pauseTicks);
    // Written as from>to: in a swap the other peg leaves the hole where the held one lands and
    // goes to the hole the held one came from.
    if (o.otherPeg)
        s << QStringLiteral("other=%1>%2").arg(at(o.otherPeg->from), at(o.otherPeg->to));
    if (o.heldLeaves)
        s << QStringLiteral("leaves");
    if (o.copyAtStart)
        s << QStringLiteral("fresh");
    if (o.makeRoom)
        s << QStringLiteral("push");
    // Held as an optional, so unlike the places above, a release at (0, 0) would still be printed.
    if (o.releaseAt)
        s << QStringLiteral("at=") + at(*o.releaseAt);
    if (o.preview)
        s << QStringLiteral("preview");
    if (o.hoodTaken)
        s << QStringLiteral("hood");
    return s.join(QLatin1Char(' '));
}

// The pegs a board shows for a try: one on each hole holding a colour.
Row pegsOf(const Row &row) {
    // The braces fill the array with 0, which is a colour, so the loop has to write each position.
    // Negative codes all become EmptyHole, whichever one the try uses for a position.
    Row pegs{};
    for (int p = 0; p < Game::Positions; ++p)
        pegs[size_t(p)] = row[size_t(p)] >= 0 ? row[size_t(p)] : Game::EmptyHole;
    return pegs;
}

} // namespace

// Each test pairs a table of situations with a slot that builds one Input, passes it to
// Gesture::judge with a GameState and compares the described Outcome with a string. Nothing is
// drawn, played or applied, so the state given is the whole context. The last test has no table:
// it draws random gestures and checks rules that must hold whatever the outcome.
class TestGesture : public QObject {
    Q_OBJECT
private slots:
    void pressDecidesWhatIsTaken_data();
    void pressDecidesWhatIsTaken();
    void pegDrops_data();
    void pegDrops();
    void releaseOfTheOtherPictures_data();
    void releaseOfTheOtherPictures();
    void doubleClickChoosesWhereToRelease_data();
    void doubleClickChoosesWhereToRelease();
    void overlayTickTogglesOnlyAPositionOfTheRow_data();
    void overlayTickTogglesOnlyAPositionOfTheRow();
    void editsOnlyEverTouchTheHolesInPlayOfTheCurrentRow();
};

// Presses are tried on a hole, a peg, a button, the hood and empty board, with and without keys.
// The flag tells whether a modifier is remembered for the release, so a press that comes to
// nothing must put it off.
void TestGesture::pressDecidesWhatIsTaken_data() {
    QTest::addColumn<GameState>("g");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<qint64>("picture"); // None: nothing hit
    QTest::addColumn<QPoint>("centre");  // of the picture hit
    QTest::addColumn<Qt::KeyboardModifiers>("mods");
    QTest::addColumn<bool>("contextual");
    QTest::addColumn<QString>("outcome");

    // Stands for "nothing hit" in the picture column, since a cell cannot be left empty. The test
    // slot compares with the same 99 written out, so both must change together.
    const qint64 None = 99;
    const Qt::KeyboardModifiers plain, shift(Qt::ShiftModifier), alt(Qt::AltModifier), ctrl(Qt::ControlModifier),
        testKeys(Qt::AltModifier | Qt::ControlModifier);
    // One peg of colour 3 in hole 0 and five empty holes, so a taken peg shows as the edit "0:-1"
    // and any other edit is a mistake.
    const GameState six1 = game(6, six(3, -1, -1, -1, -1, -1));
    const QPoint hood(HoodX, HoodClosedY);

    // The pointer is at (110, 406), off the hole's centre, yet the start is the exact centre (104,
    // 411): the click is tied to the hole and not to the pixel.
    QTest::newRow("Shift on an empty hole of the row is a check click of that hole")
        << six1 << cur(2) + QPoint(6, -5) << None << QPoint() << shift << false
        << "CheckClick flag=on start=" + at(cur(2));
    QTest::newRow("Shift on the row's peg is a check click too, the peg stays")
        << six1 << cur(0) << qint64(3) << cur(0) << shift << false << "CheckClick flag=on start=" + at(cur(0));
    QTest::newRow("a contextual click on a hole is a check click")
        << six1 << cur(5) << None << QPoint() << plain << true << "CheckClick flag=on start=" + at(cur(5));
    // The pointer is at (72, 401), 10 pixels left of and above the centre of position 1, and still
    // counts. With the next row, 11 pixels above and outside, this pins the upper edge of the
    // band.
    QTest::newRow("Control at the band's left edge ticks the first hole")
        << game(4, four(-1, -1, -1, -1)) << QPoint(holeX(1) - 10, rowY(Current) - 10) << None << QPoint() << ctrl
        << false << "CheckClick flag=on start=" + at(cur(1));
    QTest::newRow("Shift just above the band is no check click")
        << six1 << QPoint(holeX(2), rowY(Current) - 11) << None << QPoint() << shift << false << "Nothing flag=off";
    // Four holes use positions 1 to 4, so position 0 has a place on the board but no hole in play.
    QTest::newRow("on a 4-hole board Shift on position 0 is no check click")
        << game(4, four(-1, -1, -1, -1)) << cur(0) << None << QPoint() << shift << false << "Nothing flag=off";
    // A won game has no check clicks, so Shift falls through to an ordinary take. No edit is
    // expected: the finished row must stay as it was played.
    QTest::newRow("once the game is won Shift takes the row's peg and its hole keeps it")
        << game(6, six(3, -1, -1, -1, -1, -1), "won") << cur(0) << qint64(3) << cur(0) << shift << false
        << "Take flag=on";
    QTest::newRow("a plain press on a peg of the row takes it and empties its hole")
        << six1 << cur(0) << qint64(3) << cur(0) << plain << false << "Take flag=off edits=0:-1";
    // The pointer is at x 73, nearer to hole 1 at 82 than to hole 0 at 60, while the peg hit is
    // centred on hole 0. Emptying by the pointer would clear the wrong hole.
    QTest::newRow("the hole emptied is the peg's, not the pointer's")
        << six1 << cur(1) + QPoint(-9, 0) << qint64(3) << cur(0) << plain << false << "Take flag=off edits=0:-1";
    // A peg of an earlier row is taken as a copy, so no edit appears. The drop tests expect it to
    // stay in its row as well.
    QTest::newRow("a press on a peg of an earlier row leaves the tries alone")
        << six1 << prev(0) << qint64(3) << prev(0) << plain << false << "Take flag=off";
    // Control is a check click on the row's holes, but here the pointer is off the row, so the peg
    // is taken and the flag stays on.
    QTest::newRow("Control on a pick-area peg takes it and keeps the flag for the drop")
        << six1 << PickPeg << qint64(5) << PickPeg << ctrl << false << "Take flag=on";
    QTest::newRow("a press on nothing takes nothing and forgets the modifier")
        << six1 << QPoint(150, 250) << None << QPoint() << shift << false << "Nothing flag=off";
    QTest::newRow("a press on a fixed picture takes nothing")
        << six1 << QPoint(150, 250) << PicId::Fixed << QPoint(150, 250) << plain << false << "Nothing flag=off";
    QTest::newRow("Shift on a key peg takes nothing and forgets the modifier")
        << six1 << QPoint(keySlotX(0), keySlotY(0, 0)) << PicId::KeyPeg << QPoint(keySlotX(0), keySlotY(0, 0)) << shift
        << false << "Nothing flag=off";
    QTest::newRow("Control on the erase button takes it and keeps the modifier for the copy")
        << six1 << QPoint(EraseX, EraseY) << PicId::EraseButton << QPoint(EraseX, EraseY) << ctrl << false
        << "Take flag=on";
    // The hood opens to Shift, to Alt with Control, or to a game already marked as cheated. The
    // four refusals that start here cover each weaker combination, a contextual click alone
    // included.
    QTest::newRow("the hood without a key is refused")
        << six1 << hood << PicId::Hood << hood << plain << false << "HoodRefused flag=off";
    QTest::newRow("the hood with Control alone is refused")
        << six1 << hood << PicId::Hood << hood << ctrl << false << "HoodRefused flag=off";
    QTest::newRow("the hood with Alt alone is refused")
        << six1 << hood << PicId::Hood << hood << alt << false << "HoodRefused flag=off";
    QTest::newRow("the hood with a contextual click alone is refused")
        << six1 << hood << PicId::Hood << hood << plain << true << "HoodRefused flag=off";
    QTest::newRow("the hood with Shift is taken and the game may be marked")
        << six1 << hood << PicId::Hood << hood << shift << false << "Take flag=on hood";
    QTest::newRow("the hood of a game already marked is taken without a key")
        << game(6, six(-1, -1, -1, -1, -1, -1), "cheated") << hood << PicId::Hood << hood << plain << false
        << "Take flag=off hood";
    // The order of the words follows the describe format, not the order in which things happen on
    // the board.
    QTest::newRow("the hood with Alt+Ctrl switches test mode, beeps and previews the row")
        << six1 << hood << PicId::Hood << hood << testKeys << false
        << "Take flag=on test sounds=RadioBeep_t preview hood";
    // A contextual click counts as Control, so with Alt it completes the test-mode combination.
    QTest::newRow("the hood with Alt and a contextual click switches test mode too")
        << six1 << hood << PicId::Hood << hood << alt << true << "Take flag=on test sounds=RadioBeep_t preview hood";
    QTest::newRow("an indicator is taken") << six1 << QPoint(CheatX, CheatY) << PicId::CheatIndicator
                                           << QPoint(CheatX, CheatY) << plain << false << "Take flag=off";
    // The last rows use hole counts the game does not have: 5, 7, 0 and -4. On such boards even
    // presses that are accepted elsewhere, such as a plain press on a pick-area peg, must give
    // Nothing.
    QTest::newRow("on a 5-hole board, which the game has not, Shift on a hole is no check click")
        << game(5, Rows::empty(5)) << cur(2) << None << QPoint() << shift << false << "Nothing flag=off";
    QTest::newRow("on a 7-hole board Shift on a seventh hole is no check click")
        << game(7, Rows::empty(7)) << cur(6) << None << QPoint() << shift << false << "Nothing flag=off";
    QTest::newRow("on a board of no holes a pick-area peg is not taken")
        << game(0, Rows::empty(0)) << PickPeg << qint64(5) << PickPeg << plain << false << "Nothing flag=off";
    QTest::newRow("on a board of a negative hole count the hood is not taken, even with Shift")
        << game(-4, Rows::empty(-4)) << hood << PicId::Hood << hood << shift << false << "Nothing flag=off";
}

void TestGesture::pressDecidesWhatIsTaken() {
    QFETCH(GameState, g);
    QFETCH(QPoint, pointer);
    QFETCH(qint64, picture);
    QFETCH(QPoint, centre);
    QFETCH(Qt::KeyboardModifiers, mods);
    QFETCH(bool, contextual);
    QFETCH(QString, outcome);
    Input in;
    in.kind = Kind::Press;
    in.pointer = pointer;
    // Picture and start are set together when something was hit. Otherwise both keep their
    // defaults, and an unset picture is how judge learns that the press met nothing.
    if (picture != 99) {
        in.picture = picture;
        in.start = centre;
    }
    in.modifiers = mods;
    in.contextual = contextual;
    QCOMPARE(describe(Gesture::judge(g, in)), outcome);
}

// A drop is decided by the peg's origin and by its centre at the release. The rows go through
// holes of the current row, other pegs, the pick area and the rest of the board, then the edges
// between them, then games where the row takes nothing.
void TestGesture::pegDrops_data() {
    QTest::addColumn<GameState>("g");
    QTest::addColumn<Row>("pegs"); // the pegs the board shows on the current row, the held one aside
    QTest::addColumn<qint64>("colour");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("target"); // the held centre at the release
    QTest::addColumn<QString>("outcome");

    // Gives the pegs that match the try. Rows that need the board and the try to disagree write
    // the pegs out instead.
    auto row = [](const GameState &g) { return pegsOf(Game::rowOf(g.Essai, g.NoCoup)); };
    // A try whose peg 3 was lifted from hole 0 (its hole emptied at the press), with 5 in hole 2.
    const GameState lifted = game(6, six(-1, -1, 5, -1, -1, -1));
    // Row 0 is full here, so its pegs can be dragged as copies. Colour 6 sits at position 2, which
    // is why the drops from it start at prev(2).
    const GameState empty6 = game(6, Rows::empty(6));
    const GameState earlier = game(6, six(-1, -1, 5, -1, -1, -1), QString(), six(3, 4, 6, 7, 0, 1));

    // A peg from the pick area must leave a replacement behind ("fresh"), or the player would run
    // out of that colour. One moved within the row must not, as the next row expects.
    QTest::newRow("a pick-area peg dropped on an empty hole of the row is placed, a fresh one left behind")
        << empty6 << row(empty6) << qint64(2) << PickPeg << cur(1)
        << "Place flag=off edits=1:2 to=" + at(cur(1)) + " sounds=Pong2003 fresh preview";
    QTest::newRow("a peg of the row dropped on an empty hole moves there and leaves nothing behind")
        << lifted << row(lifted) << qint64(3) << cur(0) << cur(4)
        << "Place flag=off edits=4:3 to=" + at(cur(4)) + " sounds=Pong2003 preview";
    QTest::newRow("a peg of the row dropped back on its own hole is placed again")
        << lifted << row(lifted) << qint64(3) << cur(0) << cur(0) + QPoint(3, -4)
        << "Place flag=off edits=0:3 to=" + at(cur(0)) + " sounds=Pong2003 preview";
    // The centre is at (136, 420), 10 pixels right of and 9 below hole 3 at (126, 411). The peg
    // must come to rest on the hole's centre and not where it was let go.
    QTest::newRow("a centre anywhere over a hole snaps to that hole")
        << empty6 << row(empty6) << qint64(2) << PickPeg << cur(3) + QPoint(10, 9)
        << "Place flag=off edits=3:2 to=" + at(cur(3)) + " sounds=Pong2003 fresh preview";
    // Colour 3 comes from hole 0 and lands on the 5 in hole 2, so hole 0 receives 5 and hole 2
    // receives 3. Both edits are needed because the press had already emptied hole 0.
    QTest::newRow("a peg from the row dropped on another peg of the row swaps them, a pause between the knocks")
        << lifted << row(lifted) << qint64(3) << cur(0) << cur(2)
        << "Swap flag=off edits=0:5,2:3 to=" + at(cur(2)) + " sounds=Pong2003+Pong2003 pause=2 other=" + at(cur(2)) +
               ">" + at(cur(0)) + " preview";
    // The board shows 7 in hole 2 while the try holds 5, and 7 is what gets written to hole 0. The
    // swap takes its colour from the pegs passed in, so that the try follows the picture that
    // moves.
    QTest::newRow("a swap moves the peg the board shows, whatever the try holds")
        << lifted << six(-1, -1, 7, -1, -1, -1) << qint64(3) << cur(0) << cur(2)
        << "Swap flag=off edits=0:7,2:3 to=" + at(cur(2)) + " sounds=Pong2003+Pong2003 pause=2 other=" + at(cur(2)) +
               ">" + at(cur(0)) + " preview";
    // With no peg to send back, a swap cannot be completed: neither edit nor other peg is
    // expected, though the held peg still goes to the hole with both knocks.
    QTest::newRow("a swap onto a hole the try fills but no peg shows changes no hole")
        << lifted << Rows::empty(6) << qint64(3) << cur(0) << cur(2)
        << "Swap flag=off to=" + at(cur(2)) + " sounds=Pong2003+Pong2003 pause=2 preview";
    // A peg from outside the row has no hole to give in exchange, so the one it lands on is
    // replaced and not swapped.
    QTest::newRow("a pick-area peg dropped on a peg of the row replaces it")
        << lifted << row(lifted) << qint64(4) << PickPeg << cur(2)
        << "Replace flag=off edits=2:4 to=" + at(cur(2)) + " replaces sounds=He fresh preview";
    QTest::newRow("a peg of an earlier row dropped on a peg of the row replaces it and stays in its row")
        << earlier << row(earlier) << qint64(6) << prev(2) << cur(2)
        << "Replace flag=off edits=2:6 to=" + at(cur(2)) + " replaces sounds=He fresh preview";
    QTest::newRow("a peg of an earlier row dropped on an empty hole is placed and stays in its row")
        << earlier << row(earlier) << qint64(6) << prev(2) << cur(3)
        << "Place flag=off edits=3:6 to=" + at(cur(3)) + " sounds=Pong2003 fresh preview";
    // No edit is expected because the press already emptied the hole. The peg is sent back to its
    // hole and then leaves the board, which is what "leaves" stands for beside "to=".
    QTest::newRow("a peg of the row dropped off the row is erased")
        << lifted << row(lifted) << qint64(3) << cur(0) << QPoint(150, 250)
        << "Erase flag=off to=" + at(cur(0)) + " sounds=Whit leaves preview";
    QTest::newRow("a peg of the row dropped on the pick area is erased too")
        << lifted << row(lifted) << qint64(3) << cur(0) << QPoint(231, 100)
        << "Erase flag=off to=" + at(cur(0)) + " sounds=Whit leaves preview";
    // Only a peg of the current row can be erased this way. One from an earlier row goes back to
    // its start with the refusal sound, and the preview is not redrawn since the try has not
    // changed.
    QTest::newRow("a peg of an earlier row dropped off the row is refused")
        << earlier << row(earlier) << qint64(6) << prev(2) << QPoint(231, 100)
        << "Refuse flag=off to=" + at(prev(2)) + " sounds=Pouet";
    QTest::newRow("a pick-area peg dropped on the board off the row is refused")
        << empty6 << row(empty6) << qint64(2) << PickPeg << QPoint(120, 250)
        << "Refuse flag=off to=" + at(PickPeg) + " sounds=Pouet";
    // The pick area accepts a centre up to 10 pixels outside its left and bottom edges, 207 and
    // 348. At x 196 the peg is one pixel too far and goes home; at 197, further down, it is
    // accepted.
    QTest::newRow("a pick-area peg whose centre ends left of x 197 is refused")
        << empty6 << row(empty6) << qint64(2) << PickPeg << QPoint(196, 150)
        << "Refuse flag=off to=" + at(PickPeg) + " sounds=Pouet";
    QTest::newRow("a pick-area peg whose centre ends below y 358 is refused")
        << empty6 << row(empty6) << qint64(2) << PickPeg << QPoint(231, 359)
        << "Refuse flag=off to=" + at(PickPeg) + " sounds=Pouet";
    QTest::newRow("a pick-area peg dropped inside it rearranges the area")
        << empty6 << row(empty6) << qint64(2) << PickPeg << QPoint(231, 60)
        << "Rearrange flag=off to=231,60 sounds=Tic push";
    // A centre accepted in the margin is moved to the nearest point of the area: 197 becomes 207
    // while y 150 is kept. The next two rows do the same for y 358, which becomes 348, and x 256,
    // which becomes 255.
    QTest::newRow("a pick-area peg whose centre ends at x 197 settles at x 207")
        << empty6 << row(empty6) << qint64(2) << PickPeg << QPoint(197, 150)
        << "Rearrange flag=off to=207,150 sounds=Tic push";
    QTest::newRow("a pick-area peg whose centre ends at y 358 settles at y 348")
        << empty6 << row(empty6) << qint64(2) << PickPeg << QPoint(231, 358)
        << "Rearrange flag=off to=231,348 sounds=Tic push";
    QTest::newRow("a pick-area peg at the board's right margin settles on the area's border")
        << empty6 << row(empty6) << qint64(2) << PickPeg << QPoint(256, 100)
        << "Rearrange flag=off to=255,100 sounds=Tic push";
    // The centre is at y 421, 10 below the row's centre line, and is off the row, while 9 below is
    // still on it in an earlier case. A press 10 above counts as on, so the upper edge is included
    // and the lower one is not.
    QTest::newRow("a centre on the band's lower edge is off the row")
        << empty6 << row(empty6) << qint64(2) << PickPeg << cur(1) + QPoint(0, 10)
        << "Refuse flag=off to=" + at(PickPeg) + " sounds=Pouet";
    QTest::newRow("a centre on the band's left edge is off the row")
        << empty6 << row(empty6) << qint64(2) << PickPeg << cur(0) + QPoint(-11, 0)
        << "Refuse flag=off to=" + at(PickPeg) + " sounds=Pouet";
    // The centre is at x 178, with hole 5 at 170. Together with the row before, where x 49 is off
    // the board's first hole at 60, this pins both ends of a 6-hole row.
    QTest::newRow("a centre one pixel inside the band's right edge is on the last hole")
        << empty6 << row(empty6) << qint64(2) << PickPeg << cur(5) + QPoint(8, 0)
        << "Place flag=off edits=5:2 to=" + at(cur(5)) + " sounds=Pong2003 fresh preview";
    QTest::newRow("on a 4-hole board the first hole is position 1")
        << game(4, Rows::empty(4)) << Rows::empty(4) << qint64(2) << PickPeg << cur(1)
        << "Place flag=off edits=1:2 to=" + at(cur(1)) + " sounds=Pong2003 fresh preview";
    QTest::newRow("on a 4-hole board position 0 is off the row")
        << game(4, Rows::empty(4)) << Rows::empty(4) << qint64(2) << PickPeg << cur(0)
        << "Refuse flag=off to=" + at(PickPeg) + " sounds=Pouet";
    QTest::newRow("on a 4-hole board position 5 is off the row")
        << game(4, Rows::empty(4)) << Rows::empty(4) << qint64(2) << PickPeg << cur(5)
        << "Refuse flag=off to=" + at(PickPeg) + " sounds=Pouet";
    // The same drop on an empty hole is a Place while the game runs. Winning closes the row, and
    // the peg goes back to where it came from.
    QTest::newRow("once the game is won the row takes no peg")
        << game(6, Rows::empty(6), "won") << Rows::empty(6) << qint64(2) << PickPeg << cur(0)
        << "Refuse flag=off to=" + at(PickPeg) + " sounds=Pouet";
    QTest::newRow("once the game is won a peg of its last row cannot be erased")
        << game(6, six(3, -1, -1, -1, -1, -1), "won") << Rows::empty(6) << qint64(3) << cur(0) << QPoint(150, 250)
        << "Refuse flag=off to=" + at(cur(0)) + " sounds=Pouet";
    // Row 16 would lie at y 435 - 16 x 24 = 51, so the centre is exactly where its hole would be.
    // The row number has to be checked before the try is read, as there is no such row in it.
    QTest::newRow("a row number off the board takes no peg")
        << game(6, Rows::empty(6), "row 16") << Rows::empty(6) << qint64(2) << PickPeg << QPoint(82, rowY(16))
        << "Refuse flag=off to=" + at(PickPeg) + " sounds=Pouet";
    // From here on the hole counts are ones the game does not have. Nothing is expected instead of
    // a refusal, so no place is given and the peg stays held.
    QTest::newRow("on a 5-hole board a peg dropped on a hole is not placed")
        << game(5, Rows::empty(5)) << Rows::empty(5) << qint64(2) << PickPeg << cur(2) << "Nothing flag=off";
    QTest::newRow("on a 7-hole board a peg dropped on a seventh hole reads no hole past the row")
        << game(7, Rows::empty(7)) << Rows::empty(7) << qint64(2) << PickPeg << cur(6) << "Nothing flag=off";
    QTest::newRow("on a 7-hole board a peg of the row dropped on a seventh hole reads no peg past the row")
        << game(7, six(3, -1, -1, -1, -1, -1)) << six(-1, -1, -1, -1, -1, -1) << qint64(3) << cur(0) << cur(6)
        << "Nothing flag=off";
    QTest::newRow("on a board of no holes a pick-area peg moved within the pick area stays held")
        << game(0, Rows::empty(0)) << Rows::empty(0) << qint64(2) << PickPeg << QPoint(231, 60) << "Nothing flag=off";
    QTest::newRow("on a board of a negative hole count a peg dropped off the row stays held")
        << game(-1, Rows::empty(-1)) << Rows::empty(-1) << qint64(2) << PickPeg << QPoint(120, 250)
        << "Nothing flag=off";
}

void TestGesture::pegDrops() {
    QFETCH(GameState, g);
    QFETCH(Row, pegs);
    QFETCH(qint64, colour);
    QFETCH(QPoint, start);
    QFETCH(QPoint, target);
    QFETCH(QString, outcome);
    // The overButton and operation fields keep their defaults. The rows expect the drop to be
    // judged in full, which needs an Input to stand for an operation in progress unless told
    // otherwise.
    Input in;
    in.kind = Kind::Release;
    in.picture = colour;
    in.start = start;
    in.target = target;
    in.pointer = target;
    // The pegs are passed beside the try because the two may differ, and judge has to use the
    // right one for each decision.
    in.rowPegs = pegs;
    QCOMPARE(describe(Gesture::judge(g, in)), outcome);
}

// Covers what can be released besides pegs: check clicks, the two buttons, the hood and the
// indicators. The last rows then release things that no press takes, to show that they write
// nothing.
void TestGesture::releaseOfTheOtherPictures_data() {
    QTest::addColumn<GameState>("g");
    QTest::addColumn<bool>("operation");
    QTest::addColumn<qint64>("picture"); // None: a check click
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("pointer"); // also the target centre
    QTest::addColumn<bool>("overButton");
    QTest::addColumn<QString>("outcome");

    const qint64 None = 99;
    const GameState g6 = game(6, six(4, -1, -1, -1, -1, -1));
    const QPoint ok(OkX, OkY), erase(EraseX, EraseY), hood(HoodX, HoodClosedY), cheat(CheatX, CheatY);

    // The same peg moved from hole 0 to the empty hole 1 would be placed if an operation were in
    // progress, so the missing operation alone decides here.
    QTest::newRow("a release without an operation only forgets the modifier")
        << g6 << false << qint64(3) << cur(0) << cur(1) << false << "Nothing flag=off";
    QTest::newRow("a check click released on its hole ticks it")
        << g6 << true << None << cur(2) << cur(2) + QPoint(5, -5) << false << "Tick flag=off tick=2 sounds=Tic";
    QTest::newRow("a check click on a hole holding a peg ticks it as well")
        << g6 << true << None << cur(0) << cur(0) << false << "Tick flag=off tick=0 sounds=Tic";
    // The release must be on the hole that was pressed, so the player can cancel a tick by sliding
    // away. The next row slides 15 pixels up, past the band's edge at 10, and cancels it too.
    QTest::newRow("a check click released on another hole ticks nothing")
        << g6 << true << None << cur(2) << cur(3) << false << "Nothing flag=off";
    QTest::newRow("a check click released off the row ticks nothing")
        << g6 << true << None << cur(2) << cur(2) + QPoint(0, -15) << false << "Nothing flag=off";
    QTest::newRow("on a 4-hole board a check click of the first hole ticks position 1")
        << game(4, Rows::empty(4)) << true << None << cur(1) << cur(1) << false << "Tick flag=off tick=1 sounds=Tic";
    // The missing flag word is the point: the modifier must survive this release, since validation
    // still has to read it. The erase button, two rows down, puts it off.
    QTest::newRow("the OK button released over it validates and keeps the modifier for the copy")
        << g6 << true << PicId::OkButton << ok << ok << true << "Button button=-10";
    QTest::newRow("the OK button released elsewhere only forgets the modifier")
        << g6 << true << PicId::OkButton << ok << QPoint(150, 300) << false << "Button flag=off";
    QTest::newRow("the erase button released over it acts, then forgets the modifier")
        << g6 << true << PicId::EraseButton << erase << erase << true << "Button flag=off button=-11";
    QTest::newRow("the erase button released elsewhere only forgets the modifier")
        << g6 << true << PicId::EraseButton << erase << ok << false << "Button flag=off";
    // The target (160, 200) is ignored and the start (114, 30) is returned, so outside test mode
    // the secret is covered again wherever the hood is dropped.
    QTest::newRow("the hood dropped outside test mode goes back over the secret and shakes")
        << g6 << true << PicId::Hood << hood << QPoint(160, 200) << false << "HoodShakes flag=off to=114,30";
    QTest::newRow("the hood dropped in test mode stays where it was dropped")
        << game(6, Rows::empty(6), "test mode") << true << PicId::Hood << hood << QPoint(2, -10) << false
        << "HoodStays flag=off to=2,-10 sounds=Tic";
    // Indicators can be picked up but have no place to go: they return to their start and answer
    // with an explanation.
    QTest::newRow("the cheat indicator goes back and explains itself")
        << g6 << true << PicId::CheatIndicator << cheat << QPoint(180, 300) << false
        << "Explain flag=off to=" + at(cheat) + " sounds=Pouet";
    QTest::newRow("the known-combination indicator goes back and explains itself")
        << g6 << true << PicId::KnownComb << QPoint(KnownCombX, KnownCombY) << QPoint(180, 300) << false
        << "Explain flag=off to=16,16 sounds=Pouet";
    // Only what a press takes is ever held: any other picture dropped on an empty hole of the row
    // writes nothing into the try.
    const QPoint keySlot(keySlotX(0), keySlotY(0, 0));
    QTest::newRow("a key peg released on a hole of the row is not placed")
        << g6 << true << PicId::KeyPeg << keySlot << cur(2) << false << "Nothing flag=off";
    QTest::newRow("a fixed picture released on a hole of the row is not placed")
        << g6 << true << PicId::Fixed << QPoint(150, 250) << cur(2) << false << "Nothing flag=off";
    QTest::newRow("the check overlay released on a hole of the row is not placed")
        << g6 << true << PicId::CheckOverlay << QPoint(DropZoneX, rowY(Current)) << cur(2) << false
        << "Nothing flag=off";
    QTest::newRow("a picture of an unknown id released on a hole of the row is not placed")
        << g6 << true << qint64(-5) << QPoint(150, 250) << cur(2) << false << "Nothing flag=off";
    // Colours are numbered from 0, so the count itself is the first value past the last colour.
    // Accepting it would write a code into the try that no peg has.
    QTest::newRow("a colour past the last one, which no board has, released on a hole is not placed")
        << g6 << true << qint64(Game::Colours) << PickPeg << cur(2) << false << "Nothing flag=off";
    QTest::newRow("a picture of a large id released on a hole of the row is not placed")
        << g6 << true << qint64(1000000) << PickPeg << cur(2) << false << "Nothing flag=off";
}

void TestGesture::releaseOfTheOtherPictures() {
    QFETCH(GameState, g);
    QFETCH(bool, operation);
    QFETCH(qint64, picture);
    QFETCH(QPoint, start);
    QFETCH(QPoint, pointer);
    QFETCH(bool, overButton);
    QFETCH(QString, outcome);
    Input in;
    in.kind = Kind::Release;
    in.operation = operation;
    // Left unset for a check click, where no picture is held and the start alone says which hole
    // was pressed.
    if (picture != 99)
        in.picture = picture;
    in.start = start;
    // The pointer doubles as the held centre, so the tables cannot tell which of the two a case
    // was judged on. Cases where the two differ are not covered here.
    in.pointer = pointer;
    in.target = pointer;
    in.overButton = overButton;
    QCOMPARE(describe(Gesture::judge(g, in)), outcome);
}

// A double click does not drop the peg itself: it names a place, and releasing there is what puts
// the peg in or takes it out. No flag word is expected, so the modifier is left as it was.
void TestGesture::doubleClickChoosesWhereToRelease_data() {
    QTest::addColumn<GameState>("g");
    QTest::addColumn<qint64>("picture");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QString>("outcome");

    // Only the rows that print the pointer's height use it. The test slot writes the same point
    // out again, so the two must be kept equal.
    const QPoint pointer(240, 150); // the second click's place
    // Holes 0 and 1 are full and hole 4 is too, so the first empty one is hole 2 at x 104.
    QTest::newRow("a pick-area peg goes to the first empty hole of the row")
        << game(6, six(3, 5, -1, -1, 2, -1)) << qint64(4) << PickPeg << "ReleaseAt at=" + at(cur(2));
    QTest::newRow("on a 4-hole board the first empty hole is position 1 at the earliest")
        << game(4, Rows::empty(4)) << qint64(4) << PickPeg << "ReleaseAt at=" + at(cur(1));
    QTest::newRow("with the row full the peg stays held")
        << game(4, four(1, 2, 3, 4)) << qint64(4) << PickPeg << "Nothing";
    // The point (217, 150) is in the pick area, clear of the row. Releasing a peg of the current
    // row there erases it, and one of an earlier row is refused and goes back.
    QTest::newRow("a peg taken from the row goes out of it, at the pointer's height")
        << game(6, Rows::empty(6)) << qint64(3) << cur(0) << QStringLiteral("ReleaseAt at=217,%1").arg(pointer.y());
    QTest::newRow("a peg taken from an earlier row is sent out of the row too")
        << game(6, Rows::empty(6)) << qint64(3) << prev(4) << QStringLiteral("ReleaseAt at=217,%1").arg(pointer.y());
    // Row 16 has no holes to search, so the double click must end without a place and without
    // reading the try.
    QTest::newRow("a pick-area peg of a game whose row is off the board stays held")
        << game(6, Rows::empty(6), "row 16") << qint64(4) << PickPeg << "Nothing";
    QTest::newRow("the hood held is no peg: nothing happens")
        << game(6, Rows::empty(6)) << PicId::Hood << QPoint(HoodX, HoodClosedY) << "Nothing";
}

void TestGesture::doubleClickChoosesWhereToRelease() {
    QFETCH(GameState, g);
    QFETCH(qint64, picture);
    QFETCH(QPoint, start);
    QFETCH(QString, outcome);
    Input in;
    in.kind = Kind::DoubleClick;
    in.picture = picture;
    in.start = start;
    in.pointer = QPoint(240, 150);
    QCOMPARE(describe(Gesture::judge(g, in)), outcome);
}

// The expected string lists the positions that tick. An empty string means that none does, as for
// the hole counts the game does not have.
void TestGesture::overlayTickTogglesOnlyAPositionOfTheRow_data() {
    QTest::addColumn<GameState>("g");
    QTest::addColumn<QString>("ticked"); // the positions that tick, of -1 to 7 and 99

    QTest::newRow("on a 6-hole board positions 0 to 5 tick") << game(6, Rows::empty(6)) << "0,1,2,3,4,5";
    QTest::newRow("on a 4-hole board only positions 1 to 4 tick") << game(4, Rows::empty(4)) << "1,2,3,4";
    QTest::newRow("on a 5-hole board no position ticks") << game(5, Rows::empty(5)) << "";
    QTest::newRow("on a 7-hole board no position ticks") << game(7, Rows::empty(7)) << "";
    QTest::newRow("on a board of no holes no position ticks") << game(0, Rows::empty(0)) << "";
    QTest::newRow("on a board of a negative hole count no position ticks") << game(-6, Rows::empty(-6)) << "";
}

void TestGesture::overlayTickTogglesOnlyAPositionOfTheRow() {
    QFETCH(GameState, g);
    QFETCH(QString, ticked);
    Input in;
    in.kind = Kind::Tick;
    QStringList positions;
    // The list takes in both neighbours of the valid range and one far value, so an off-by-one at
    // either end shows as an extra or missing number.
    for (int p : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 99}) {
        in.position = p;
        // One Input is reused and only its position changes between passes. Any answer other than
        // the exact tick must be Nothing: a tick of another position, or one with a side effect,
        // fails at once.
        const QString outcome = describe(Gesture::judge(g, in));
        if (outcome == QStringLiteral("Tick tick=%1").arg(p))
            positions << QString::number(p);
        else
            QCOMPARE(outcome, QStringLiteral("Nothing"));
    }
    QCOMPARE(positions.join(QLatin1Char(',')), ticked);
}

void TestGesture::editsOnlyEverTouchTheHolesInPlayOfTheCurrentRow() {
    // Whatever the gesture, the try is written only on the current row, on a hole in play, and
    // never while the game is over; a drop sends the held peg onto the board.
    std::mt19937 rng(27);
    // Inclusive at both ends: pick(0, 1) yields 0 or 1. With the fixed seed above, a given build
    // draws the same 20000 cases at each run, so a case number from a failure can be found again.
    auto pick = [&](int lo, int hi) { return lo + int(rng() % unsigned(hi - lo + 1)); };
    for (int i = 0; i < 20000; ++i) {
        // Limited to the two boards the game has. On others a drop gives Nothing without a place,
        // which would leave heldTo at (0, 0) and break the margin check below.
        const int holes = pick(0, 1) ? 4 : 6;
        Row current = Rows::empty(holes);
        // Holes in play get a colour about half the time, so empty, partly filled and full rows
        // all turn up. Positions out of play keep what Rows::empty gave them.
        for (int p = 0; p < Game::Positions; ++p)
            if (Game::isActivePosition(holes, p) && pick(0, 1))
                current[size_t(p)] = qint16(pick(0, 7));
        GameState g = game(holes, current, pick(0, 9) == 0 ? QStringLiteral("won") : QString());
        // Runs from one below the first row to one above the last. The filled row stays on row 1,
        // so in many cases the current row is another, empty one, or none at all.
        g.NoCoup = qint16(pick(-1, Game::Rows));
        Input in;
        in.kind = pick(0, 1) ? Kind::Press : Kind::Release;
        // Three cases in four hold a colour; the rest use negative ids, so that pictures other
        // than pegs go through the same checks.
        in.picture = pick(0, 3) ? qint64(pick(0, 7)) : qint64(pick(-14, -1));
        // The pointer may lie more than 20 pixels outside the 266 by 456 board, while the start
        // and the held centre stay 10 pixels or more inside it.
        in.pointer = QPoint(pick(-20, 290), pick(-20, 480));
        in.start = QPoint(pick(10, 256), pick(10, 446));
        in.target = QPoint(pick(10, 256), pick(10, 446));
        in.modifiers = pick(0, 1) ? Qt::ShiftModifier : Qt::NoModifier;
        in.rowPegs = current;
        const Outcome o = Gesture::judge(g, in);
        // Built for each case, so that a failure prints the case number and the whole outcome and
        // not just a false condition.
        const QString context = QStringLiteral("case %1: %2").arg(i).arg(describe(o));
        for (const Gesture::Edit &e : o.edits) {
            // Reached only when something would be written. The row must exist and the game must
            // still be running at that moment, whatever gesture led there.
            QVERIFY2(Game::rowInRange(g.NoCoup) && !g.over(), qPrintable(context));
            QVERIFY2(Game::isActivePosition(holes, e.position), qPrintable(context));
        }
        // Only held pegs are checked, since other pictures may rest elsewhere: the hood, for one,
        // can stay at y -10 in test mode. The picture is set on each pass above, so reading it is
        // valid.
        if (in.kind == Kind::Release && Game::isColour(*in.picture))
            QVERIFY2(o.heldTo.x() >= PegMargin && o.heldTo.x() <= Width - PegMargin && o.heldTo.y() >= PegMargin &&
                         o.heldTo.y() <= Height - PegMargin,
                     qPrintable(context));
    }
}

// This program runs with an application object, which QTEST_MAIN creates before the tests start.
QTEST_MAIN(TestGesture)
#include "test_gesture.moc"
