// The hidden label set of the windows.
#include "app/BlockLabel.h"

#include "app/Fncts.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace BlockLabel {
namespace {

// Routes a label's mouse presses to its window's handler of the set.
class PressFilter : public QObject {
public:
    // The label is the filter's parent, so Qt deletes the filter together with its label.
    PressFilter(QLabel *label, MouseDownHandler handler) : QObject(label), mHandler(std::move(handler)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::MouseButtonPress && mHandler) {
            auto *label = qobject_cast<QLabel *>(watched);
            const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
            // Returning true here stops the press before the label sees it; a false answer, or an
            // empty handler, lets it go on as usual.
            if (label && mHandler(label, p.x(), p.y()))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    MouseDownHandler mHandler;
};

QLabel *make(QWidget *window, const QString &name, int index, const QString &text, const MouseDownHandler &mouseDown) {
    auto *label = new QLabel(text, window);
    label->setObjectName(name);
    label->setProperty("index", index);
    label->setGeometry(0, 0, 16, 16);
    label->setStyleSheet(QStringLiteral("color: #FF0000;"));
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->installEventFilter(new PressFilter(label, mouseDown));
    label->hide();
    return label;
}

} // namespace

QLabel *Create(QWidget *window, const MouseDownHandler &mouseDown) {
    return make(window, QStringLiteral("LabBlockUI"), 0, QStringLiteral("UI"), mouseDown);
}

void Open(QList<QLabel *> &set, QLabel *opening, const MouseDownHandler &mouseDown) {
    // A set that already holds two labels stops here, so opening again adds no third one and
    // leaves the texts alone.
    if (!opening || set.size() > 1)
        return;
    // The name is built from the opening label's, so "LabBlockUI" gives "LabBlockUI1".
    QLabel *second =
        make(opening->parentWidget(), opening->objectName() + QStringLiteral("1"), 1, QStringLiteral(" "), mouseDown);
    // Replaces the fixed 16 x 16 place from make, so the new label covers the opening one even if
    // that was moved.
    second->setGeometry(opening->geometry());
    set.append(second);
    opening->setText(QStringLiteral(" "));
}

bool MouseDown() {
    Fncts::Beep();
    return false;
}

} // namespace BlockLabel
