#pragma once
// The drawing surface of the layout editor: a picture scaled in millimetres of the paper, with
// boxes, filled boxes and lines drawn in copy or XOR mode on a kept image (the drawing survives
// being covered), and the mouse reported in millimetres.
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QWidget>

class LayoutPicture : public QWidget {
  Q_OBJECT
public:
  explicit LayoutPicture(QWidget *parent = nullptr);

  QColor BackColor{192, 192, 192};
  QColor FillColor{192, 255, 255};
  bool FillSolid = false; // the inside of Box: fill colour when solid, untouched when transparent
  bool XorPen = false;    // draw by XOR with what is there instead of copying

  // The picture spans 0..width across and 0..height down; the kept drawing is cleared.
  void SetScale(float width, float height);
  float ScaleWidth() const { return scaleW_; }
  float ScaleHeight() const { return scaleH_; }

  void Cls();
  // A box filled with color, no separate outline.
  void FillBox(float x1, float y1, float x2, float y2, const QColor &color);
  // A box outlined in color; the inside follows FillSolid unless outlineOnly.
  void Box(float x1, float y1, float x2, float y2, const QColor &color, bool outlineOnly = false);
  void Line(float x1, float y1, float x2, float y2, const QColor &color);

  // Millimetres per pixel down the picture.
  float PixelToMMY(float pixels) const;
  QPoint ToPixel(float x, float y) const;
  QPointF ToMM(const QPointF &pixel) const;
  // The pixels from one corner to the other, both included, whatever the corners' order.
  QRect PixelRect(float x1, float y1, float x2, float y2) const;
  const QImage &Canvas() const { return canvas_; }

signals:
  void mouseDown(float x, float y);
  void mouseMove(float x, float y);
  void mouseUp(float x, float y);

protected:
  void paintEvent(QPaintEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;

private:
  void Begin(class QPainter &p) const;

  QImage canvas_;
  float scaleW_ = 1;
  float scaleH_ = 1;
};
