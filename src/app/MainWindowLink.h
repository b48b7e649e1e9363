#pragma once
// What the application object asks of the main window: its game, its place on the screen, the
// pick-area places of its board, opening a saved game, coming to the front and refreshing its
// menus. The main window
// registers itself with App while it exists (App::setMainWindow), so nothing below the window
// includes the window's own header.
#include "platform/FolderItem.h"

#include <QRect>
#include <QStringList>

struct GameState;
class QWidget;

class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;
    virtual GameState &game() = 0;
    // The content area's place and size (as the preferences store it), and a new place for it.
    virtual QRect contentGeometry() const = 0;
    virtual void setContentGeometry(const QRect &rect) = 0;
    // Where the pick-area pegs stand on the board, one "colour,x,y" entry each.
    virtual QStringList pickAreaPlaces() const = 0;
    // Opens a saved game and rebuilds the board from it (WinMain::OuvrPartie).
    virtual void OuvrPartie(const FolderItemRef &file) = 0;
    // Brings a shown window to the front (a later launch handed documents over).
    virtual void bringToFront() = 0;
    // Enables or greys the menu items as the idle flag now says.
    virtual void EnableMenuBoutons() = 0;
    // The window itself, the parent of the program's dialogs.
    virtual QWidget *mainWidget() = 0;
};
