#pragma once
// Work that the window's first frame does not need waits for it: run once, as soon as the
// widget's first paint has reached the screen.
#include <functional>

class QWidget;

void runAfterFirstPaint(QWidget *widget, std::function<void()> work);
