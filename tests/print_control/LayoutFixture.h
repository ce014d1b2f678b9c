/*
 * Builds the global tournament and booklet state a layout-editor test starts from, then opens the
 * editor and plays mouse gestures, given in millimetres, on its page picture. SetUp clears the
 * module state and fills in three events; a test adds pages and regions with SetPages and
 * AddRegion. Open has to come before the mouse, pixel and label helpers, because they reach the
 * editor through the pointer it sets.
 */
#pragma once
// A small tournament and an empty booklet layout for the layout editor's tests, and the mouse
// in millimetres on the editor's page picture.
#include "common/TestSeams.h"
#include "print_control/EditBox.h"
#include "print_control/FrmLayout.h"
#include "print_control/LayoutPicture.h"
#include "results/InsatsuSeigyoData.h"
#include "shared/ModuleState.h"
#include "shared/dModLayout.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace layout_test {

// An event with `blocks` league blocks, `brackets` brackets and `entries` entries.
inline TypShumoku Event(const QString &name, int32_t blocks, int32_t brackets, int32_t entries) {
  TypShumoku e;
  e.Name = name;
  e.YosenLeague.BlockCount = blocks;
  e.YosenLeague.Block.resize(blocks);
  e.TournamentCount = brackets;
  e.Tournament.resize(brackets);
  e.SankashaCount = entries;
  // A negative count is stored as given in SankashaCount, but the list is then empty.
  e.Sankasha.resize(std::max(entries, 0));
  return e;
}

// With no events the list still holds one blank entry while the count is 0, so index 0 exists.
inline void SetEvents(const QList<TypShumoku> &events) {
  Taikai.Shumoku = events.isEmpty() ? QList<TypShumoku>{TypShumoku{}} : events;
  Taikai.ShumokuCount = int32_t(events.size());
}

inline TypRyoiki Region(float x1, float x2, float y1, float y2) {
  TypRyoiki r;
  r.X1 = x1;
  r.X2 = x2;
  r.Y1 = y1;
  r.Y2 = y2;
  r.BunkatsuH = 1;
  r.BunkatsuV = 1;
  return r;
}

// `page` counts from 0. Entries beyond RyoikiCount are cut first, so the new region lands at index
// RyoikiCount: with a count of 0 and one spare entry, the spare goes and the region becomes entry
// 0.
inline void AddRegion(int page, const TypRyoiki &r) {
  TypInsatsuPage &p = InsatsuSeigyo.Pages[page];
  p.Ryoiki.resize(p.RyoikiCount);
  p.Ryoiki.append(r);
  p.RyoikiCount += 1;
}

// Pages in use, each empty, and the empty page at the end.
inline void SetPages(int32_t count) {
  InsatsuSeigyo.PageCount = count;
  InsatsuSeigyo.Pages = QList<TypInsatsuPage>(count + 1);
}

class LayoutTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetAllModuleState();
    InitInsatsuSeigyo();
    SetEvents({Event(QStringLiteral("男子単"), 2, 1, 5), Event(QStringLiteral("女子複"), 1, 1, 3),
               Event(QStringLiteral("混合複"), 0, 0, 4)});
  }
  void TearDown() override {
    // The window goes first, while the module state it works on is still filled.
    w.reset();
    ResetAllModuleState();
  }

  FrmLayout &Open() {
    w = std::make_unique<FrmLayout>();
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QApplication::setActiveWindow(w.get());
    return *w;
  }

  // The picture's pixel nearest to a point in mm.
  QPoint At(float x, float y) const { return w->PicPage->ToPixel(x, y); }
  void Press(float x, float y, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mousePress(w->PicPage, b, {}, At(x, y));
  }
  void Move(float x, float y) { QTest::mouseMove(w->PicPage, At(x, y)); }
  void Release(float x, float y, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseRelease(w->PicPage, b, {}, At(x, y));
  }
  // The pointer arrives without a button, then passes the midpoint: from (20, 30) to (190, 270) it
  // goes through (105, 150).
  void Drag(float x1, float y1, float x2, float y2) {
    Move(x1, y1);
    Press(x1, y1);
    Move((x1 + x2) / 2, (y1 + y2) / 2);
    Move(x2, y2);
    Release(x2, y2);
  }
  QColor Pixel(float x, float y) const {
    return QColor(w->PicPage->Canvas().pixel(w->PicPage->ToPixel(x, y)));
  }
  QStringList VisibleLabels() const {
    QStringList out;
    for (QLabel *l : w->LblHaichi)
      if (!l->isHidden())
        out << l->text();
    return out;
  }
  static TypInsatsuPage &Page(int i) { return InsatsuSeigyo.Pages[i]; }

  TestSeams seams;
  std::unique_ptr<FrmLayout> w;
};

} // namespace layout_test
