#pragma once
// Work that the window's first frame does not need waits for it: run once, as soon as the
// widget's first paint has reached the screen. Work asked for after that paint runs at the next
// turn of the event loop. The first call for a widget must come before its first paint (a call
// after it waits for the widget's next paint).
#include <functional>

class QWidget;

void runAfterFirstPaint(QWidget *widget, std::function<void()> work);

// The same for the program's first frame, whatever window it belongs to (the start-up may show
// a dialog box before the main window has painted). Without an application it runs at once.
void runAfterFirstFrame(std::function<void()> work);
