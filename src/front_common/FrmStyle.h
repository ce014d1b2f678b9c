#pragma once
// Small helpers the windows of both programs share for their fixed layouts.
#include "platform/QtPrintDevice.h"
#include "platform/Twips.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QString>
#include <QWidget>

namespace frm_style {

// A Windows face name stands for the installed Japanese font the printer maps it to, so that
// windows and sheets use one set of faces.
inline QFont MakeFont(const QString &face, double points, bool bold, bool italic = false) {
  QFont f(platform::QtPrintDevice::MapFaceName(face));
  f.setPointSizeF(points);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

inline void SetBackground(QWidget *w, const QColor &c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

inline void SetForeground(QWidget *w, const QColor &c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::ButtonText, c);
  p.setColor(QPalette::Text, c);
  w->setPalette(p);
}

inline void Place(QWidget *w, int left, int top, int width, int height) {
  w->setGeometry(platform::TwipsRect(left, top, width, height));
}

// Without a window manager a new window would open at the screen's corner.
inline void CentreOnScreen(QWidget *w) {
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    w->move(screen->availableGeometry().center() - w->rect().center());
}

// The face names and colours the windows are designed in.
inline const QString Mincho = platform::MinchoFace;
inline const QString Gothic = platform::GothicFace;
inline const QColor LightYellow{255, 255, 192};
inline const QColor White{255, 255, 255};
inline const QColor Cyan{0, 255, 255};
inline const QColor Blue{0, 0, 255};
inline const QColor Red{255, 0, 0};
inline const QColor Green{0, 128, 0};
inline const QColor Magenta{255, 0, 255};

} // namespace frm_style
