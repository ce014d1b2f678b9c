/*
 * Shapes given in millimetres are turned into pixels by ToPixel and painted into canvas_, and
 * update() then asks for a repaint, in which paintEvent copies that image to the screen. The mouse
 * goes the other way: ToMM turns its position into millimetres for the signals. Both directions
 * use the scale and the current widget size. SetScale and a change of size replace the image with
 * an empty one, so the owner has to draw its shapes again afterwards.
 */
#include "print_control/LayoutPicture.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

LayoutPicture::LayoutPicture(QWidget *parent) : QWidget(parent) {
  setMouseTracking(true);
  // A click on the page takes the focus, so that a box being edited is left (and checked)
  // before the click acts.
  setFocusPolicy(Qt::ClickFocus);
  // Qt no longer erases the background, so paintEvent must cover every pixel itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  canvas_ = QImage(QSize(1, 1), QImage::Format_RGB32);
  canvas_.fill(BackColor);
}

void LayoutPicture::SetScale(float width, float height) {
  // ToPixel divides by the scale, so zero or a negative size becomes 1.
  scaleW_ = width > 0 ? width : 1;
  scaleH_ = height > 0 ? height : 1;
  canvas_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  Cls();
}

void LayoutPicture::Cls() {
  canvas_.fill(BackColor);
  update();
}

QPoint LayoutPicture::ToPixel(float x, float y) const {
  // Rounds to the nearest pixel: on a widget 420 pixels wide showing 210 mm, x = 10.3 gives 20.6
  // and so pixel 21.
  const double px = std::floor(double(x) * width() / scaleW_ + 0.5);
  const double py = std::floor(double(y) * height() / scaleH_ + 0.5);
  // Far-off points are held to a range the painter can take; a point at no number (a grid line
  // of a region with infinite edges) is taken far off too.
  auto clamp = [](double v) {
    // NaN is tested first because std::clamp would let it through and its conversion to int is
    // undefined.
    return std::isnan(v) ? -100000 : int(std::clamp(v, -100000.0, 100000.0));
  };
  return {clamp(px), clamp(py)};
}

QPointF LayoutPicture::ToMM(const QPointF &pixel) const {
  return {pixel.x() * scaleW_ / std::max(1, width()), pixel.y() * scaleH_ / std::max(1, height())};
}

float LayoutPicture::PixelToMMY(float pixels) const {
  return pixels * scaleH_ / std::max(1, height());
}

QRect LayoutPicture::PixelRect(float x1, float y1, float x2, float y2) const {
  const QPoint a = ToPixel(x1, y1);
  const QPoint b = ToPixel(x2, y2);
  // A QRect made from two points includes both: corners at pixels 10 and 14 give a width of 5, and
  // equal corners give 1, never 0.
  return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
               QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

void LayoutPicture::Begin(QPainter &p) const {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setCompositionMode(XorPen ? QPainter::RasterOp_SourceXorDestination
                              : QPainter::CompositionMode_SourceOver);
}

void LayoutPicture::FillBox(float x1, float y1, float x2, float y2, const QColor &color) {
  QPainter p(&canvas_);
  Begin(p);
  p.fillRect(PixelRect(x1, y1, x2, y2), color);
  update();
}

void LayoutPicture::Box(float x1, float y1, float x2, float y2, const QColor &color,
                        bool outlineOnly) {
  const QRect r = PixelRect(x1, y1, x2, y2);
  QPainter p(&canvas_);
  Begin(p);
  // The fill stays one pixel inside the outline, so that under XOR no pixel is hit by both. A box
  // two pixels wide or high has no inside.
  if (FillSolid && !outlineOnly && r.width() > 2 && r.height() > 2)
    p.fillRect(r.adjusted(1, 1, -1, -1), FillColor);
  p.setPen(QPen(color, 0));
  p.setBrush(Qt::NoBrush);
  // One stroke around the box: with XOR every outline pixel is drawn once, so a second
  // drawing restores the picture.
  if (r.width() == 1 || r.height() == 1)
    p.drawLine(r.topLeft(), r.bottomRight());
  else
    p.drawRect(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1));
  update();
}

void LayoutPicture::Line(float x1, float y1, float x2, float y2, const QColor &color) {
  QPainter p(&canvas_);
  Begin(p);
  p.setPen(QPen(color, 0));
  p.drawLine(ToPixel(x1, y1), ToPixel(x2, y2));
  update();
}

void LayoutPicture::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.drawImage(0, 0, canvas_);
  // Paints the strips right of and below an image smaller than the widget.
  if (canvas_.width() < width() || canvas_.height() < height()) {
    p.fillRect(QRect(canvas_.width(), 0, width() - canvas_.width(), height()), BackColor);
    p.fillRect(QRect(0, canvas_.height(), width(), height() - canvas_.height()), BackColor);
  }
}

void LayoutPicture::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  // An unchanged size must not reach SetScale, which would clear the drawing.
  if (canvas_.size() != size())
    SetScale(scaleW_, scaleH_);
}

void LayoutPicture::mousePressEvent(QMouseEvent *e) {
  const QPointF mm = ToMM(e->position());
  emit mouseDown(float(mm.x()), float(mm.y()));
}

void LayoutPicture::mouseMoveEvent(QMouseEvent *e) {
  // Positions are not limited to the page: a drag that leaves the widget reports values below 0 or
  // beyond the scale.
  const QPointF mm = ToMM(e->position());
  emit mouseMove(float(mm.x()), float(mm.y()));
}

void LayoutPicture::mouseReleaseEvent(QMouseEvent *e) {
  const QPointF mm = ToMM(e->position());
  emit mouseUp(float(mm.x()), float(mm.y()));
}
