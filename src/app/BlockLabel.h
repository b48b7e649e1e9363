#pragma once
// The hidden label set that every window carries: element 0 from the window's design, element 1
// made when the window opens. Both stay hidden; the five windows share these two handlers.
#include <QList>

class QLabel;

namespace BlockLabel {

// Open event of an element: makes element 1 beside the opening element when the set has none
// yet, and blanks the opening element's text.
void Open(QList<QLabel *> &set, QLabel *opening);

// Mouse press on an element: a system beep, not handled.
bool MouseDown();

} // namespace BlockLabel
