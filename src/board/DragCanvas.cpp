#include "board/DragCanvas.h"

// Stand-in until this part of the game is built; replaced by the real code.

DragCanvas::DragCanvas(QWidget *parent) : QWidget(parent) {}
void DragCanvas::Event_MouseDrag(qint64, qint64) {}
bool DragCanvas::Event_MouseDown(qint64, qint64) { return false; }
void DragCanvas::Event_MouseMove(qint64, qint64) {}
void DragCanvas::Event_MouseExit() {}
void DragCanvas::Event_DoubleClick(qint64, qint64) {}
void DragCanvas::AddPicture(const PictureRef &pic, qint16 x, qint16 y, qint16 id) { mPics.push_back(std::make_shared<DragPic>(DragPic{pic, x, y, id})); }
qint16 DragCanvas::PicHitNo(qint16, qint16, bool, bool) const { return -1; }
qint16 DragCanvas::PicIDNo(qint16 id) const { for (qint16 i = lastIndex(); i >= 0; --i) if (mPics[i]->id == id) return i; return -1; }
void DragCanvas::BringToFront(qint16) {}
void DragCanvas::Reset() { mPics.clear(); mDragging.reset(); mDragNo = -1; }
bool DragCanvas::PrepareBuffer() { return true; }
void DragCanvas::RafraichBuffer(bool) {}
void DragCanvas::DessDrZoneCheck(qint16) {}
void DragCanvas::EffacerDropZone() {}
void DragCanvas::paintEvent(QPaintEvent *) {}
void DragCanvas::mousePressEvent(QMouseEvent *) {}
void DragCanvas::mouseMoveEvent(QMouseEvent *) {}
void DragCanvas::mouseReleaseEvent(QMouseEvent *) {}
void DragCanvas::mouseDoubleClickEvent(QMouseEvent *) {}
void DragCanvas::leaveEvent(QEvent *) {}
