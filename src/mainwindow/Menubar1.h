#pragma once
// The one menu bar of the program, shared by the application and the main window.
class QMenuBar;
class QAction;

// Returns the menu bar, building its four menus on first use.
QMenuBar *Menubar1();
// Forgets the menu bar (its owner window destroyed it); tests only.
void Menubar1ResetForTests();
// The menu item named "OptionsControle", looked up again at every call.
QAction *OptionsControle();
