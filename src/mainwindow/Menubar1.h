#pragma once
// The one menu bar of the program, shared by the application and the main window.
class QMenuBar;
class QAction;

// Returns the menu bar, building its four menus on first use.
QMenuBar *Menubar1();
// The menu item named "OptionsControle", looked up again at every call.
QAction *OptionsControle();
