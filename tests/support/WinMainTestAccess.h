#pragma once
// Reaches what only a test changes on the main window: the update check's address, pointed at a
// server the test runs itself, and a window whose start-up never ran.
#include "app/ResetForTests.h"
#include "mainwindow/WinMain.h"

#include <memory>

class WinMainTestAccess {
public:
    static void setVersionCheckUrl(WinMain &w, const QString &url) { w.mVersionCheckUrl = url; }

    // Deletes a window made by unstarted, and the menu bar it took.
    struct Delete {
        void operator()(WinMain *w) const {
            WinMainTestAccess::destroy(w);
            ResetForTests::menuBar();
        }
    };
    // A main window made without its start-up, as a board that could not be made leaves it. It is
    // not the program's window (WinMain::existing() does not know it), so it goes with its pointer.
    static std::unique_ptr<WinMain, Delete> unstarted() { return std::unique_ptr<WinMain, Delete>(new WinMain); }

private:
    static void destroy(WinMain *w) { delete w; }
};
