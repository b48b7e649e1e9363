#pragma once
// The step chain's vocabulary: the thirteen steps that TimerDoEv runs, the chain's parameters,
// and the waits between steps. One chain runs at a time; each step does one increment, stores the
// next step here and starts the timer once.
#include <QtGlobal>

// The step that the next firing of TimerDoEv runs (stored in ChainState::ThrNo).
enum class Step : qint16 {
    KeyPegSlot = 1,    // one key-peg slot of the validated row
    RowShown = 2,      // the row in the control window, the cursor, then the end-of-game test
    EndOfGameTest = 3, // game over: the hood sequence; otherwise the drop-zone slide
    HoodShake = 4,     // one sideways move of the hood before it rises
    HoodRise = 5,      // the hood 2 pixels up
    HoodLower = 6,     // the hood 2 pixels down; at the end, the board lock of a finished game
    SidewaysShake = 7, // one sideways move of the hood's shake
    VerticalShake = 8, // one vertical move of the hood's shake
    DropZoneRise = 9,  // the drop zone and its check overlay 2 pixels up
    NextRow = 10,      // the next row: copy of the validated try, or the preview
    EraseOne = 11,     // one position of the current row erased
    EraseEnd = 12,     // the end of the row erase
    Hold = 13,         // nothing but the board given back (after a copied try or an opened game)
};

// The running chain's parameters; the main window holds them (as `w.ThrNo` ...).
struct ChainState {
    qint16 ThrNo = 0;    // the next step (a Step), 0 before the first chain
    qint16 ThrPn1 = 0;   // the chain's counter or current coordinate
    bool ThrPd1 = false; // first flag: Valider / shake first / a peg was erased
    bool ThrPd2 = false; // second flag: VoirCtrl / the hood starts closed
    bool ThrPd3 = false; // third flag: Abandon / lower the hood again
    qint16 ThrPn2 = 0;   // the chain's target coordinate
};

// Waits before a step, in milliseconds.
namespace StepWait {
constexpr int Short = 10;                    // the usual wait between two steps
constexpr int KeyPegShown = 280;             // after a slot that showed a key peg
constexpr int EndSound = 2000;               // after the winning or losing sound
constexpr int HoodAfterEnd = 300;            // before the hood sequence of a finished game
constexpr int TestModeEnd = 500;             // after the hood jumped back as test mode ended
constexpr int HoodShakeToRise = 200;         // between the shake and the rise of the hood
constexpr int HoodOpen = 600;                // the raised hood before the sequence ends
constexpr int HoodOpenBeforeLowering = 1200; // the raised hood before it is lowered again
constexpr int ShakeMove = 20;                // between two moves of a shake
constexpr int EraseStart = 50;               // before the first position of a row erase
constexpr int Hold = 1000;                   // the board held after a copied try or an opened game
} // namespace StepWait

// Busy pauses, in ticks of 1/60 s (they handle no events).
namespace PauseTicks {
constexpr int AfterScoring = 10; // every call that scores a row
constexpr int Swap = 2;          // between the two sounds of a swap
constexpr int ButtonLook = 10;   // a board button's pressed look shown for a key press
} // namespace PauseTicks
