#pragma once
// Reaches what only a test changes on the main window: the update check's address, pointed at a
// server the test runs itself.
#include "mainwindow/WinMain.h"

class WinMainTestAccess {
public:
    static void setVersionCheckUrl(WinMain &w, const QString &url) { w.mVersionCheckUrl = url; }
};
