#include "app/CloseRequest.h"

#include <QPointer>
#include <QWidget>

bool CloseRequest::request(bool appQuitting) {
    // The close may delete the window, and this request with it.
    QPointer<QWidget> alive(mWindow);
    const bool previous = mQuitting;
    mQuitting = appQuitting;
    const bool closed = mWindow->close();
    if (alive)
        mQuitting = previous;
    return closed;
}
