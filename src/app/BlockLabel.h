#pragma once
// The hidden label set that every window carries: element 0 from the window's design, element 1
// made when the window opens. Both stay hidden; the five windows share these handlers.
#include <QList>
#include <QtGlobal>
#include <functional>

class QLabel;
class QWidget;

namespace BlockLabel {

// A window's handler of a press on an element (label, x, y): true when handled.
using MouseDownHandler = std::function<bool(QLabel *, qint64, qint64)>;

// Element 0 of a window's set, with the design values (hidden, 16 x 16 at the top left, "UI" in
// red, not selectable); its presses go to the window's handler.
QLabel *Create(QWidget *window, const MouseDownHandler &mouseDown);

// Open event of an element: makes element 1 beside the opening element when the set has none
// yet (its presses going to the same handler), and blanks the opening element's text.
void Open(QList<QLabel *> &set, QLabel *opening, const MouseDownHandler &mouseDown = {});

// Mouse press on an element: a system beep, not handled.
bool MouseDown();

} // namespace BlockLabel
