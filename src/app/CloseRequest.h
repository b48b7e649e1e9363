#pragma once
// A window's close request that tells the window's close handler whether the application is
// quitting (the quit item, the session ending, the quit protocol) or only the window is asked to
// close (its close box, the program's own request). The main window and the control window each
// hold one.
class QWidget;

class CloseRequest {
public:
    explicit CloseRequest(QWidget *window) : mWindow(window) {}

    // Closes the window with quitting() saying appQuitting for that close only; true when it
    // closed. The window may be gone when this returns.
    bool request(bool appQuitting);
    // Whether the close being handled is part of quitting.
    bool quitting() const { return mQuitting; }
    // Every close from now on is part of the quit.
    void quitFromNowOn() { mQuitting = true; }

private:
    QWidget *mWindow;
    bool mQuitting = false;
};
