#pragma once
// Resets of the program's single objects, so that each test case starts afresh in one process.
// The program never calls these; each is defined beside the object it resets.
namespace ResetForTests {

// A fresh application object (its settings and flags back to their first values).
void application();
// Forgets the cached pictures and sounds, so the next use loads them again.
void resources();
// Forgets the menu bar (its owner window destroyed it, or it had none yet).
void menuBar();
// Destroys the main window without the close protocol.
void mainWindow();

} // namespace ResetForTests
