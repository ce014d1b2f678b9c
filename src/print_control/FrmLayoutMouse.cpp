// Region editing on the page picture: draw a new region, select one, move it or drag its edges.
#include "platform/TextUtil.h"
#include "print_control/EditBox.h"
#include "print_control/FrmLayout.h"
#include "print_control/LayoutPicture.h"
#include "shared/dModLayout.h"
#include "tournament_data/ModTaikai.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

namespace {

// Mode holds one of these texts, and the mouse handlers branch on it. A press takes 領域作成 to 領域作成中
// and the release goes on to 領域変形. There, a press on a handle gives 変形処理 until the release. 領域変更
// selects under the pointer, and a press ends it in 領域変形.
const QString kCreate = QStringLiteral("領域作成");
const QString kCreating = QStringLiteral("領域作成中");
const QString kEdit = QStringLiteral("領域変形");
const QString kReshaping = QStringLiteral("変形処理");
const QString kChoose = QStringLiteral("領域変更");

// The zone width of the grab handles, mm.
constexpr double kZone = 5;

int32_t WholeMM(float v) { return platform::RoundToLong(double(v)); }

// Points on the edges count as inside. The test needs X1 <= X2 and Y1 <= Y2, which StoreOrdered
// provides.
bool Contains(const TypRyoiki &r, int32_t x, int32_t y) {
  return r.X1 <= x && x <= r.X2 && r.Y1 <= y && y <= r.Y2;
}

// A region keeps its left edge in X1 and its top edge in Y1, however it was dragged.
void StoreOrdered(TypRyoiki &r, const TypLayoutRect &d) {
  // A drag from (80, 50) to (20, 90) is stored as X1 20, X2 80, Y1 50, Y2 90.
  r.X1 = std::min(d.X1, d.X2);
  r.X2 = std::max(d.X1, d.X2);
  r.Y1 = std::min(d.Y1, d.Y2);
  r.Y2 = std::max(d.Y1, d.Y2);
}

} // namespace

void FrmLayout::PicPage_MouseDown(float fx, float fy) {
  const int32_t x = WholeMM(fx);
  const int32_t y = WholeMM(fy);
  // A page without regions has nothing to select or reshape, so a press there starts a new one.
  // Deleted regions still count, because DeleteRyoiki leaves RyoikiCount alone.
  if (CurrentPage().RyoikiCount == 0)
    Mode = kCreate;
  if (Mode == kCreate) {
    // The band starts with no size and is drawn at once, because MoveDragCorner begins each step
    // by drawing the old band again to take it off.
    DragRect = {float(x), float(x), float(y), float(y)};
    DrawRubberBand(DragRect);
    Mode = kCreating;
  } else if (Mode == kChoose) {
    // The moves before this press have already made the selection. The handle is cleared, so
    // reshaping needs a further move to choose one.
    Mode = kEdit;
    Handle.clear();
  } else if (Mode == kEdit) {
    const TypRyoiki *s = SelectedRyoiki();
    if (!Handle.isEmpty() && s != nullptr) {
      Mode = kReshaping;
      DownX = x;
      DownY = y;
      DragRect = {s->X1, s->X2, s->Y1, s->Y2};
      // The rubber band replaces the frame before the first move, as ReshapeRyoiki expects a band
      // to take off.
      EraseRyoikiFrame(DragRect);
      DrawRubberBand(DragRect);
    } else {
      SelectRyoikiAt(x, y);
    }
  }
}

void FrmLayout::PicPage_MouseMove(float fx, float fy) {
  const int32_t x = WholeMM(fx);
  const int32_t y = WholeMM(fy);
  if (Mode == kCreating) {
    MoveDragCorner(x, y);
    DrawRubberBand(DragRect);
    ShowDragRect();
  } else if (Mode == kChoose) {
    SelectRyoikiAt(x, y);
    ShowPoint(x, y);
  } else if (Mode == kEdit) {
    SetReshapeCursor(x, y);
  } else if (Mode == kReshaping) {
    ReshapeRyoiki(x, y);
    ShowDragRect();
  } else if (Mode == kCreate) {
    ShowPoint(x, y);
  }
}

void FrmLayout::PicPage_MouseUp(float fx, float fy) {
  const int32_t x = WholeMM(fx);
  const int32_t y = WholeMM(fy);
  if (Mode == kCreating) {
    // The band comes off here and is not drawn again; the selected frame takes its place once
    // AddRyoiki has stored the region.
    MoveDragCorner(x, y);
    AddRyoiki();
    DrawRyoikiSelected(DragRect, 0, 0);
    Mode = kEdit;
    Handle.clear();
  } else if (Mode == kReshaping) {
    // The rectangle is stored as the last move left it; the release point is not used. Its edges
    // may have crossed during the drag, hence the ordering.
    if (TypRyoiki *s = SelectedRyoiki())
      StoreOrdered(*s, DragRect);
    Mode = kEdit;
    DrawRyoikiSelected(DragRect, 1, 1);
    DrawLayoutPage();
  }
}

// The rubber band of a region being drawn comes off, and its far corner goes to (x, y).
void FrmLayout::MoveDragCorner(int32_t x, int32_t y) {
  DrawRubberBand(DragRect);
  DragRect.X2 = float(x);
  DragRect.Y2 = float(y);
}

void FrmLayout::CmdRyouiki_Click() {
  UnselectRyoiki();
  Mode = kCreate;
}

void FrmLayout::AddRyoiki() {
  TypInsatsuPage &page = CurrentPage();
  const int32_t n = page.RyoikiCount;
  // The list is cut or filled to the counted length, so the appended region lands at index n. With
  // a count of 2 and 5 entries, the last 3 go and the new one gets index 2.
  page.Ryoiki.resize(n);
  TypRyoiki r;
  StoreOrdered(r, DragRect);
  r.BunkatsuH = ParseLng(TxtBunkatsuH->text(), 0);
  r.BunkatsuV = ParseLng(TxtBunkatsuV->text(), 0);
  r.HaichiCount = 0;
  r.Deleted = false;
  page.Ryoiki.append(r);
  CurRyoiki = n;
  page.RyoikiCount = n + 1;
}

void FrmLayout::UnselectRyoiki() {
  if (CurRyoiki < 0)
    return;
  // A deleted region stays off the picture, also when its selection is dropped.
  if (const TypRyoiki *s = SelectedLiveRyoiki())
    DrawRyoiki({s->X1, s->X2, s->Y1, s->Y2}, 1, 1);
  CurRyoiki = -1;
}

void FrmLayout::DeleteRyoiki() {
  TypRyoiki *s = SelectedRyoiki();
  if (s == nullptr) {
    CurRyoiki = -1;
    return;
  }
  // The entry is only marked and keeps its place, so the indexes of the other regions still hold.
  s->Deleted = true;
  EraseRyoikiFrame({s->X1, s->X2, s->Y1, s->Y2});
  CurRyoiki = -1;
}

// Among the live regions that contain the point, the one with the nearest edge wins, so a small
// region inside a large one can be picked. At (50, 50), a region from 0 to 100 both ways is 50
// away and one from 40 to 60 is 10 away: the inner one is taken.
void FrmLayout::SelectRyoikiAt(int32_t x, int32_t y) {
  const TypInsatsuPage &page = CurrentPage();
  const int32_t count = std::min<int32_t>(page.RyoikiCount, int32_t(page.Ryoiki.size()));
  double best = 99999;
  int32_t hit = -1;
  for (int32_t i = 0; i < count; ++i) {
    const TypRyoiki &r = page.Ryoiki.at(i);
    if (r.Deleted || !Contains(r, x, y))
      continue;
    for (const double d :
         {double(x - r.X1), double(r.X2 - x), double(y - r.Y1), double(r.Y2 - y)}) {
      if (d < best) {
        best = platform::RoundHalfEven(d);
        hit = i;
      }
    }
  }
  // Moves within the same region end here and redraw nothing.
  if (hit == CurRyoiki)
    return;
  // This must come before CurRyoiki changes, as it redraws the old selection by that index.
  UnselectRyoiki();
  if (hit >= 0) {
    CurRyoiki = hit;
    ShowRyoikiSettei(hit);
    const TypRyoiki &r = page.Ryoiki.at(hit);
    DrawRyoikiSelected({r.X1, r.X2, r.Y1, r.Y2}, r.BunkatsuH, r.BunkatsuV);
  }
}

void FrmLayout::SetReshapeCursor(int32_t x, int32_t y) {
  const TypRyoiki *s = SelectedRyoiki();
  if (s == nullptr)
    return;
  const double dL = platform::RoundHalfEven(std::fabs(double(s->X1) - x));
  const double dR = platform::RoundHalfEven(std::fabs(double(x) - s->X2));
  const double dT = platform::RoundHalfEven(std::fabs(double(s->Y1) - y));
  const double dB = platform::RoundHalfEven(std::fabs(double(y) - s->Y2));
  Qt::CursorShape shape = Qt::ArrowCursor;
  // The grab zones lie inside the frame only; a point just outside clears the handle. In a region
  // 20 to 80 wide and 50 to 90 high, (22, 88) is 2 from the left and bottom edges and gives 左下.
  if (!Contains(*s, x, y)) {
    Handle.clear();
  } else {
    Handle = QStringLiteral("移動");
    shape = Qt::SizeAllCursor;
    if (dL < kZone || dR < kZone) {
      // A side edge, or a corner at either end of it; the left edge wins when both are near.
      const bool left = dL < kZone;
      const QString side = left ? QStringLiteral("左") : QStringLiteral("右");
      Handle = side;
      shape = Qt::SizeHorCursor;
      if (dT < kZone) {
        Handle = side + QStringLiteral("上");
        shape = left ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
      }
      if (dB < kZone) {
        Handle = side + QStringLiteral("下");
        shape = left ? Qt::SizeBDiagCursor : Qt::SizeFDiagCursor;
      }
    } else if (dT < kZone) {
      Handle = QStringLiteral("上");
      shape = Qt::SizeVerCursor;
    } else if (dB < kZone) {
      Handle = QStringLiteral("下");
      shape = Qt::SizeVerCursor;
    }
  }
  PicPage->setCursor(shape);
}

void FrmLayout::ReshapeRyoiki(int32_t x, int32_t y) {
  DrawRubberBand(DragRect);
  // The handle's characters name the edges to move, so 左下 sets X1 and Y2. 移動 contains none of the
  // four and is treated separately below.
  if (Handle.contains(u'左'))
    DragRect.X1 = float(x);
  if (Handle.contains(u'右'))
    DragRect.X2 = float(x);
  if (Handle.contains(u'上'))
    DragRect.Y1 = float(y);
  if (Handle.contains(u'下'))
    DragRect.Y2 = float(y);
  if (Handle == QStringLiteral("移動")) {
    DragRect.X1 += float(x - DownX);
    DragRect.X2 += float(x - DownX);
    DragRect.Y1 += float(y - DownY);
    DragRect.Y2 += float(y - DownY);
    // The start point follows the pointer, so each move adds only the newest step: from 30 to 33
    // adds 3, then from 33 to 34 adds 1.
    DownX = x;
    DownY = y;
  }
  DrawRubberBand(DragRect);
}
