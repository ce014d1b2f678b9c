// The event list of the layout editor and the commands that place items into regions and take
// them out again.
#include "platform/TextUtil.h"
#include "print_control/EditBox.h"
#include "print_control/FrmBunshou.h"
#include "print_control/FrmLayout.h"
#include "print_control/FrmMojiretsu.h"
#include "shared/dModLayout.h"
#include "shared/dModTaikai.h"
#include "tournament_data/ModTaikai.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>
#include <climits>

namespace {

// The page fields of an event hold 0 when the item is not placed, this value while it is marked
// for placing, and a page number counted from 1 once CmdHaichi_Click has placed it.
constexpr int32_t kMarked = 999;

bool IsEvent(int32_t e) { return e >= 0 && e < Taikai.ShumokuCount && e < Taikai.Shumoku.size(); }

} // namespace

// Fills the twelve rows from the scroll position on. It also corrects JouiCount in the stored
// event, so calling it can change data. Boxes are shown again as well as hidden, since the event
// shown before in a row may have had no league or bracket.
void FrmLayout::ShowShumokuList() {
  // A count still being typed belongs to the event its row showed: keep it and leave the box
  // before the rows are filled again (a scroll bar takes no focus, so the box is not left first,
  // and a box hidden while it has the focus would hand its old text to another event).
  for (int i = 0; i < TxtTop.size(); ++i)
    if (focusWidget() == TxtTop[i]) {
      TxtTop_LostFocus(i);
      TxtTop[i]->clearFocus();
    }
  listTop_ = VScShumoku->value();
  LblTop->hide();
  for (int i = 0; i < 12; ++i) {
    const int32_t e = VScShumoku->value() + i;
    if (!IsEvent(e))
      break;
    TypShumoku &ev = Taikai.Shumoku[e];
    TxtShumoku[i]->setText(ev.Name);
    SetBoxColor(TxtShumoku[i], ColorNormal);

    if (ev.YosenLeague.BlockCount < 1) {
      TxtLeague[i]->hide();
    } else {
      TxtLeague[i]->setText(QString::number(ev.YosenLeague.BlockCount));
      TxtLeague[i]->show();
      SetBoxColor(TxtLeague[i], ev.YosenLeaguePage >= 1 ? ColorPlaced : ColorNormal);
    }

    if (ev.TournamentCount < 1) {
      TxtTournament[i]->hide();
      TxtTop[i]->hide();
      continue;
    }
    TxtTournament[i]->setText(QString::number(ev.TournamentCount));
    TxtTournament[i]->show();
    SetBoxColor(TxtTournament[i], ev.TournamentPage >= 1 ? ColorPlaced : ColorNormal);

    // The top-places bracket cannot hold more places than the event has entrants.
    if (ev.JouiCount == 0)
      ev.JouiCount = 8;
    const int64_t entrants = int64_t(ev.SankashaCount) + ev.ShinshutsuCount;
    // The count is halved until it fits: with 5 entrants 8 becomes 4, with 3 entrants it becomes 4
    // and then 2.
    while (ev.JouiCount > entrants && ev.JouiCount > 0)
      ev.JouiCount = platform::RoundToLong(double(ev.JouiCount) / 2);
    TxtTop[i]->setText(QString::number(ev.JouiCount));
    TxtTop[i]->show();
    SetBoxColor(TxtTop[i], ev.JouiPage >= 1 ? ColorPlaced : ColorNormal);
    LblTop->show();
  }
}

// A click switches between 0 and kMarked. A field holding a page number, such as 3, is left alone:
// a placed item must be released from its region before it can be marked again.
void FrmLayout::MarkItem(int index, int32_t TypShumoku::*field, EditBox *box) {
  const int32_t e = VScShumoku->value() + index;
  if (!IsEvent(e))
    return;
  int32_t &f = Taikai.Shumoku[e].*field;
  if (f == kMarked) {
    f = 0;
    SetBoxColor(box, ColorNormal);
  } else if (f <= 0) {
    f = kMarked;
    SetBoxColor(box, ColorMarked);
  }
}

void FrmLayout::TxtLeague_Click(int index) {
  MarkItem(index, &TypShumoku::YosenLeaguePage, TxtLeague[index]);
}

void FrmLayout::TxtTournament_Click(int index) {
  MarkItem(index, &TypShumoku::TournamentPage, TxtTournament[index]);
}

void FrmLayout::TxtTop_Click(int index) { MarkItem(index, &TypShumoku::JouiPage, TxtTop[index]); }

// The league and bracket marks are switched separately, so when just one of two unplaced items is
// marked, a click on the name swaps the marks.
void FrmLayout::TxtShumoku_Click(int index) {
  if (!TxtLeague[index]->isHidden())
    TxtLeague_Click(index);
  if (!TxtTournament[index]->isHidden())
    TxtTournament_Click(index);
}

void FrmLayout::TxtTop_LostFocus(int index) {
  // The scroll bar's value will not do here: after scrolling it is already the new one, while the
  // box still holds a count for the event shown before.
  const int32_t e = listTop_ + index;
  if (!IsEvent(e))
    return;
  int32_t &n = Taikai.Shumoku[e].JouiCount;
  const QString text = TxtTop[index]->text();
  // A count that is no whole number of places is refused; the box shows the stored count again.
  double v = 0;
  if (!platform::TryParseNumber(text, v) || v < 0) {
    TxtTop[index]->setText(QString::number(n));
    return;
  }
  n = ParseLng(text, n);
}

// Turns the blank page after the last into a real one and adds a new blank behind it. With
// PageCount 2 and CurPage 2 the count becomes 3 and the list 4 long. On other pages it does
// nothing.
void FrmLayout::AppendPage() {
  if (CurPage != InsatsuSeigyo.PageCount)
    return;
  InsatsuSeigyo.PageCount += 1;
  InsatsuSeigyo.Pages.resize(InsatsuSeigyo.PageCount);
  InsatsuSeigyo.Pages.append(TypInsatsuPage{});
  ShowPageLabel();
  HScPage->setMaximum(InsatsuSeigyo.PageCount);
}

// The label is drawn first because HaichiCount is still the index of the new item. The resize
// drops the blank record that ReleaseRyoikiHaichi leaves in an emptied list, so the new item takes
// index 0 there.
void FrmLayout::AppendHaichi(TypRyoiki &r, const TypHaichi &h, const QString &caption) {
  ShowHaichiLabel(r, r.HaichiCount, caption);
  r.Haichi.resize(std::max<int32_t>(r.HaichiCount, 0));
  r.Haichi.append(h);
  r.HaichiCount = int32_t(r.Haichi.size());
}

void FrmLayout::CmdHaichi_Click() {
  // A deleted region would never print its placements: it counts as no selection.
  if (SelectedLiveRyoiki() == nullptr)
    return;
  AppendPage();
  CurrentPage().InsatsuOn = true;
  // Fetched after AppendPage, which resizes Pages and could leave an earlier reference dangling.
  TypRyoiki &r = *SelectedLiveRyoiki();
  int32_t form = 0;
  for (int i = 0; i < OptTournament.size(); ++i)
    if (OptTournament[i]->isChecked())
      form = i;

  auto place = [&](int32_t e, const QString &kind, const QString &caption, int32_t topNMinus1) {
    r.TournamentForm = form;
    TypHaichi h;
    h.Kind = kind;
    h.ShumokuIndex = e;
    h.TopNMinus1 = topNMinus1;
    AppendHaichi(r, h, caption);
  };
  // The whole event list is searched, not just the rows in view, so an item marked and then
  // scrolled away is placed too. One region can take several items, stored in event order.
  for (int32_t e = 0; IsEvent(e); ++e) {
    TypShumoku &ev = Taikai.Shumoku[e];
    if (ev.YosenLeaguePage == kMarked) {
      ev.YosenLeaguePage = CurPage + 1;
      place(e, QStringLiteral("リーグ"), ev.Name + QStringLiteral("(リーグ)"), 0);
    }
    if (ev.TournamentPage == kMarked) {
      ev.TournamentPage = CurPage + 1;
      place(e, QStringLiteral("トーナメント"), ev.Name + QStringLiteral("(トーナメント)"), 0);
    }
    if (ev.JouiPage == kMarked) {
      ev.JouiPage = CurPage + 1;
      // The number is stored less one: 8 places are kept as 7, and HaichiCaption adds the one
      // again.
      place(e, QStringLiteral("上位"),
            ev.Name + QStringLiteral("(上位") + QString::number(ev.JouiCount) + u')',
            int32_t(std::max<int64_t>(int64_t(ev.JouiCount) - 1, INT32_MIN)));
    }
  }
  r.BunkatsuH = ParseLng(TxtBunkatsuH->text(), 1);
  // This must follow the loop: the fallback for the rows is the number of placements, which the
  // loop has just raised.
  r.BunkatsuV = ParseLng(TxtBunkatsuV->text(), r.HaichiCount);
  UnselectRyoiki();
  ShowShumokuList();
  Mode = QStringLiteral("領域変更");
}

void FrmLayout::CmdMojiretsu_Click() {
  const TypRyoiki *sel = SelectedLiveRyoiki();
  if (sel == nullptr || sel->HaichiCount != 0)
    return;
  EnableLayoutButtons(false);
  {
    FrmBunshou dialog(this);
    dialog.exec();
  }
  EnableLayoutButtons(true);
  // The region is looked up again because the dialog ran its own event loop in between. An empty
  // text means that there is nothing to place.
  if (SelBunshouText.isEmpty() || SelectedLiveRyoiki() == nullptr)
    return;
  AppendPage();
  CurrentPage().InsatsuOn = true;
  TypHaichi h;
  h.Kind = QStringLiteral("文字列");
  h.Name = SelBunshouName;
  // Empty parts are kept by split, so a text ending in a line break gets one empty last line.
  h.Block.Lines = SelBunshouText.split(QStringLiteral("\r\n"));
  h.Block.LineCount = int32_t(h.Block.Lines.size());
  h.Block.Font = SelBunshouFont;
  h.ShumokuIndex = -1;
  AppendHaichi(*SelectedLiveRyoiki(), h, SelBunshouName);
}

void FrmLayout::CmdSankasha_Click() {
  const TypRyoiki *sel = SelectedLiveRyoiki();
  if (sel == nullptr || sel->HaichiCount != 0)
    return;
  AppendPage();
  CurrentPage().InsatsuOn = true;
  TypHaichi h;
  h.Kind = QStringLiteral("参加者名簿");
  h.Name = QStringLiteral("参加者名簿");
  h.ShumokuIndex = -1;
  AppendHaichi(*SelectedLiveRyoiki(), h, QStringLiteral("参加者名簿"));
}

void FrmLayout::ClearRyoikiHaichi() {
  if (SelectedRyoiki() == nullptr)
    return;
  ReleaseRyoikiHaichi();
  ShowShumokuList();
}

// Sets the page fields back to 0 so that the events can be marked again; with a page number left
// in them MarkItem would go on refusing the click.
void FrmLayout::ReleaseRyoikiHaichi() {
  TypRyoiki *r = SelectedRyoiki();
  if (r == nullptr)
    return;
  const int32_t count = std::min<int32_t>(r->HaichiCount, int32_t(r->Haichi.size()));
  for (int32_t i = 0; i < count; ++i) {
    const TypHaichi &h = r->Haichi.at(i);
    // A placement naming no event of this tournament has no event to release.
    if (!IsEvent(h.ShumokuIndex))
      continue;
    TypShumoku &ev = Taikai.Shumoku[h.ShumokuIndex];
    if (h.Kind == QStringLiteral("リーグ"))
      ev.YosenLeaguePage = 0;
    else if (h.Kind == QStringLiteral("トーナメント"))
      ev.TournamentPage = 0;
    else if (h.Kind == QStringLiteral("上位"))
      ev.JouiPage = 0;
  }
  r->HaichiCount = 0;
  r->Haichi = {TypHaichi{}};
}

void FrmLayout::CmdTorikeshi_Click() {
  if (SelectedLiveRyoiki() == nullptr)
    return;
  ClearRyoikiHaichi();
  UnselectRyoiki();
  DrawLayoutPage();
  Mode = QStringLiteral("領域変更");
}

void FrmLayout::CmdSakujo_Click() {
  if (SelectedLiveRyoiki() == nullptr)
    return;
  ClearRyoikiHaichi();
  DeleteRyoiki();
  DrawLayoutPage();
  Mode = QStringLiteral("領域変更");
}

void FrmLayout::CmdClear_Click() {
  const TypInsatsuPage &page = CurrentPage();
  const int32_t count = std::min<int32_t>(page.RyoikiCount, int32_t(page.Ryoiki.size()));
  // The list is drawn once for the whole page: drawn after every region, a page of many
  // regions kept the window busy for seconds.
  for (int32_t i = 0; i < count; ++i) {
    // ReleaseRyoikiHaichi works on the selected region, so the loop moves the selection through
    // the page; afterwards it is reset to none.
    CurRyoiki = i;
    ReleaseRyoikiHaichi();
    DeleteRyoiki();
  }
  CurRyoiki = -1;
  ShowShumokuList();
  DrawLayoutPage();
  Mode = QStringLiteral("領域変更");
}

void FrmLayout::CmdPageMoji_Click() {
  EnableLayoutButtons(false);
  {
    FrmMojiretsu dialog(this);
    dialog.exec();
  }
  EnableLayoutButtons(true);
}

void FrmLayout::EnableLayoutButtons(bool on) {
  for (QPushButton *b :
       {CmdReturn, CmdRyouiki, CmdSakujo, CmdHaichi, CmdMojiretsu, CmdTorikeshi, CmdPageMoji})
    b->setEnabled(on);
}
