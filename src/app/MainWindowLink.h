#pragma once
// What the layers below the main window ask of it: the application object its place on the
// screen; the new-game dialog and a document handed over by the system its game, its places and
// the opening of a saved game; the dialogs their parent; the idle flag's menu refresh; the control
// window its place, its preview, its menu item's tick and the quit protocol. The main window
// registers itself with App while it exists (App::setMainWindow), so nothing below the window
// includes the window's own header.
#include "platform/FolderItem.h"

#include <QRect>
#include <QStringList>

struct GameState;
class QWidget;

// What the files keep of the main window beside its game, as the window stands when it hands them
// down: its content area (place and size) and where the pick-area pegs stand on its board, one
// "colour,x,y" entry each.
struct WindowPlaces {
    QRect content;
    QStringList pickArea;
};

class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;
    virtual GameState &game() = 0;
    // The content area's place and size (as the preferences store it), and a new place for it.
    virtual QRect contentGeometry() const = 0;
    virtual void setContentGeometry(const QRect &rect) = 0;
    // Where the pick-area pegs stand on the board, one "colour,x,y" entry each.
    virtual QStringList pickAreaPlaces() const = 0;
    // The window's place and its pick-area places, as a file written now keeps them.
    WindowPlaces windowPlaces() const { return {contentGeometry(), pickAreaPlaces()}; }
    // Opens a saved game and rebuilds the board from it (WinMain::OuvrPartie).
    virtual void OuvrPartie(const FolderItemRef &file) = 0;
    // Brings a shown window to the front (a later launch handed documents over).
    virtual void bringToFront() = 0;
    // Enables or greys the menu items as the idle flag now says.
    virtual void EnableMenuBoutons() = 0;
    // The window itself, the parent of the program's dialogs.
    virtual QWidget *mainWidget() = 0;

    // The control window has just opened: the main window draws its preview (the current row, or
    // empty holes once the game is over) and marks the game as cheated.
    virtual void controlWindowOpened() = 0;
    // Ticks or unticks the control window's menu item.
    virtual void tickControlItem(bool on) = 0;
    // A quit reached the control window before the main window accepted one: the main window's
    // close protocol carries it on.
    virtual void carryQuitOn() = 0;
};
