#pragma once
// A window as the installed fonts draw it, checked as an operator would look at it: every
// visible control inside its window or frame (below a frame's title), no two visible controls
// of one parent overlapping, every caption of a button, check box, option button or label fitting
// its control. Each fault is one line naming the control.
#include <QAbstractButton>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace window_check {

inline QString Name(const QWidget *c) {
  return c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className())
                                   : c->objectName();
}

inline QString Rect(const QRect &r) {
  return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Controls of the window's own making: not the inner parts of Qt's composite widgets.
inline QList<QWidget *> Controls(const QWidget *parent) {
  QList<QWidget *> out;
  for (QWidget *c : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
    if (!c->isHidden() && !c->isWindow())
      out << c;
  return out;
}

// A label showing one line of text.
inline const QLabel *TextLabel(const QWidget *w) {
  auto *l = qobject_cast<const QLabel *>(w);
  return l && !l->text().isEmpty() && l->pixmap().isNull() && !l->wordWrap() ? l : nullptr;
}

// The faults of `window` and of the frames inside it.
inline QStringList Problems(const QWidget *window) {
  QStringList out;
  QList<const QWidget *> parents{window};
  for (const QGroupBox *g : window->findChildren<QGroupBox *>())
    if (g->isVisibleTo(window))
      parents << g;
  for (const QWidget *parent : parents) {
    const QRect inside = parent->isWindow() ? parent->rect() : parent->contentsRect();
    const QList<QWidget *> kids = Controls(parent);
    for (qsizetype i = 0; i < kids.size(); ++i) {
      QWidget *a = kids[i];
      // A label may reach past the edge as long as its text stands inside.
      QRect drawn = a->geometry();
      const QLabel *label = TextLabel(a);
      if (label)
        drawn = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                    label->fontMetrics().size(0, label->text()), a->geometry())
                    .intersected(a->geometry());
      if (!inside.contains(drawn))
        out << QStringLiteral("%1 %2 outside %3 %4")
                   .arg(Name(a), Rect(drawn), Name(parent), Rect(inside));
      if (auto *b = qobject_cast<QAbstractButton *>(a);
          b && !b->text().isEmpty() && a->width() < a->sizeHint().width())
        out << QStringLiteral("%1 caption \"%2\" cut: %3 < %4")
                   .arg(Name(a), b->text())
                   .arg(a->width())
                   .arg(a->sizeHint().width());
      if (const QLabel *l = label) {
        const QSize need = l->sizeHint();
        // The height holds the ink of the characters (anti-aliased edges aside), if not the
        // whole line's leading.
        const int ink = l->fontMetrics().tightBoundingRect(l->text()).height();
        if (a->width() < need.width() - 2 * l->margin() - 1 || a->height() < ink - 2)
          out << QStringLiteral("%1 text \"%2\" cut: %3x%4 < %5x%6")
                     .arg(Name(a), l->text())
                     .arg(a->width())
                     .arg(a->height())
                     .arg(need.width())
                     .arg(ink);
      }
      for (qsizetype j = i + 1; j < kids.size(); ++j) {
        QWidget *b = kids[j];
        if (a->geometry().intersects(b->geometry()))
          out << QStringLiteral("%1 %2 overlaps %3 %4")
                     .arg(Name(a), Rect(a->geometry()), Name(b), Rect(b->geometry()));
      }
    }
  }
  return out;
}

// Keeps a picture of the window when TOWAREKA_KEEP_WINDOWS names a folder, to look at by eye.
inline void Keep(QWidget *window, const QString &file) {
  const QString folder = qEnvironmentVariable("TOWAREKA_KEEP_WINDOWS");
  if (!folder.isEmpty())
    window->grab().toImage().save(folder + u'/' + file + QStringLiteral(".png"));
}

// Opens each named window in turn, shows it and expects no fault in it.
inline void ExpectWhole(const QList<std::pair<const char *, std::function<QWidget *()>>> &windows) {
  for (const auto &[name, open] : windows) {
    SCOPED_TRACE(name);
    std::unique_ptr<QWidget> d(open());
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    Keep(d.get(), QString::fromLatin1(name));
    EXPECT_EQ(Problems(d.get()), QStringList());
    d->hide();
  }
}

} // namespace window_check
