#include "league_bracket_printing/TournamentBracket.h"

#include "league_bracket_printing/PageBunshou.h"
#include "league_bracket_printing/TournamentColumns.h"
#include "league_bracket_printing/TournamentPage.h"
#include "platform/Codec.h"
#include "platform/TextUtil.h"
#include "print_library/PrintLib.h"
#include "shared/dModInsatsu.h"
#include "shared/dModTaikai.h"

#include <algorithm>

namespace {

constexpr int32_t kLines = 128;
constexpr float kRoundFactor = 0.95f;

// The standard seeding order of 128, built the same way as every smaller one.
constexpr std::array<int32_t, kLines> MakeSeedLines() {
  std::array<int32_t, kLines> order{};
  order[0] = 1;
  order[1] = 2;
  for (int32_t len = 2; len < kLines; len *= 2) {
    std::array<int32_t, kLines> next{};
    for (int32_t i = 0; i < len; ++i) {
      const int32_t x = order[i];
      const int32_t y = 2 * len + 1 - x;
      next[2 * i] = i % 2 == 0 ? x : y;
      next[2 * i + 1] = i % 2 == 0 ? y : x;
    }
    order = next;
  }
  return order;
}

constexpr std::array<int32_t, kLines> kSeedLines = MakeSeedLines();

const TypShumoku *EventOf(const TypTournament &tour) {
  if (tour.ShumokuIndex < 0 || tour.ShumokuIndex >= Taikai.ShumokuCount ||
      tour.ShumokuIndex >= Taikai.Shumoku.size())
    return nullptr;
  return &Taikai.Shumoku.at(tour.ShumokuIndex);
}

QString BracketTitle(const TypTournament &tour) {
  const TypShumoku *ev = EventOf(tour);
  if (!ev)
    return {};
  QString t = ev->Name;
  if (RyakugouHyouji)
    t += platform::ToWide(QStringLiteral("(") + ev->Ryakugou + QStringLiteral(")"));
  if (ev->HasYosenLeague > 0)
    t += QStringLiteral(" 決勝トーナメント");
  return t;
}

QString Caption(const QString &mode, int32_t pages, int32_t page, int32_t ketteiJuni) {
  if (pages == 1)
    return ketteiJuni == 0 ? QStringLiteral("三位決定戦") : QString();
  if (mode == QStringLiteral("左右") && pages == 2) {
    if (page == 1)
      return ketteiJuni < 2 ? KesshouLabel : QString();
    return ketteiJuni == 0 && !KesshouLabel.isEmpty() ? QStringLiteral("三位決定戦") : QString();
  }
  return {};
}

// The sides of all pages, top to bottom, each taking the same share of the 128 lines and so of
// the first-round slots: a side is bounded by the rows of the entrants in its own slots. A first
// round that moves a seed into the other half moves its draw number there, so the draw numbers
// of the lines would not bound the halves. A side whose slots are all empty gets the gap between
// the rows around it, where no entrant stands.
QList<BracketPageSide> SideBounds(const TypTournament &tour, int32_t parts) {
  QList<BracketPageSide> bounds(parts);
  QList<bool> filled(parts, false);
  const int64_t slotCount = tour.SlotCount;
  for (int32_t k = 1; k <= tour.SankaSuu && k < tour.SeedSlot.size() && slotCount > 0; ++k) {
    const int32_t slot = tour.SeedSlot.at(k);
    const TypTournamentShiai *leaf = nullptr;
    if (slot >= 0 && slot < slotCount && slotCount + slot < tour.Shiai.size())
      leaf = &tour.Shiai.at(slotCount + slot);
    if (!leaf || leaf->HyoujiIchi < 0)
      continue;
    const auto part = int32_t(int64_t(slot) * parts / slotCount);
    BracketPageSide &b = bounds[part];
    const float row = leaf->HyoujiIchi;
    if (!filled[part] || row < b.top) {
      b.top = row;
      b.firstDraw = k;
    }
    if (!filled[part] || row > b.bottom) {
      b.bottom = row;
      b.lastDraw = k;
    }
    filled[part] = true;
  }
  float below = -1; // the last row of the sides above
  for (int32_t j = 0; j < parts; ++j) {
    if (filled[j]) {
      below = bounds[j].bottom;
      continue;
    }
    bounds[j].top = bounds[j].bottom = below + 0.5f;
    bounds[j].firstDraw = bounds[j].lastDraw = 0;
  }
  return bounds;
}

} // namespace

const std::array<int32_t, 128> &SeedLineTable() { return kSeedLines; }

SeedRowTable SeedRow(const TypTournament &tour) {
  SeedRowTable row{};
  if (tour.SlotCount < 1)
    return row;
  for (int32_t k = 1; k <= kLines && k <= tour.SankaSuu; ++k) {
    const int32_t node = tour.SlotCount + tour.SeedSlot.value(k);
    if (node >= 0 && node < tour.Shiai.size())
      row[k] = tour.Shiai.at(node).HyoujiIchi;
  }
  return row;
}

BracketPagePlan PlanBracketPages(const TypTournament &tour) {
  const TypTournamentInsatsu &ti = TournamentInsatsu;
  BracketPagePlan plan;
  const QString title = BracketTitle(tour);

  // The title is fitted once for every page, with room for a page suffix when more than one page
  // was asked for.
  const QString fitted = ti.PageCount > 1 ? title + QStringLiteral("－ＸＸ") : title;
  float size = ti.TitleSize;
  const float room = (ti.X2 - ti.X1) * kRoundFactor;
  const int32_t bytes = LenByte(fitted);
  if (bytes > 0 && float(bytes) * size / 2 > room)
    size = room / float(bytes) * 2;
  plan.titleSize = size;

  // At least four entrants on every page; never more pages than the 128 lines can be cut into.
  int32_t pages = std::clamp<int32_t>(ti.PageCount, 1, 16);
  const int32_t quarter = tour.SankaSuu / 4;
  for (int32_t i = 0; i < 4; ++i) {
    if (pages > quarter)
      pages /= 2;
    if (pages < 1)
      pages = 1;
  }
  plan.pages = pages;

  const bool twoSides = ti.PageMode == QStringLiteral("左右");
  const int32_t sides = twoSides ? 2 : 1;
  const QList<BracketPageSide> bounds = SideBounds(tour, sides * pages);
  for (int32_t p = 1; p <= pages; ++p) {
    BracketPage page;
    page.title =
        pages > 1 ? title + QStringLiteral("－") + platform::ToWide(QString::number(p)) : title;
    for (int32_t s = 0; s < sides; ++s)
      page.side[s] = bounds.at((p - 1) * sides + s);
    page.caption = Caption(ti.PageMode, pages, p, tour.KetteiJuni);
    plan.page.append(page);
  }
  return plan;
}

void PrintTournamentBracket(TypTournament &tour, int32_t team, TournamentShares shares) {
  TypTournamentInsatsu &ti = TournamentInsatsu;
  const BracketPagePlan plan = PlanBracketPages(tour);
  ti.PageCount = plan.pages;
  // Rows for the fullest side, so that none runs off its page.
  int32_t sideRows = 0;
  for (const BracketPage &page : plan.page)
    for (const BracketPageSide &side : page.side)
      if (side.firstDraw > 0)
        sideRows = std::max(sideRows, int32_t(side.bottom - side.top) + 1);
  SetTournamentColumns(tour.SankaSuu, tour.LevelCount, tour.KetteiJuni, kRoundFactor, shares,
                       sideRows);

  const float size = plan.titleSize;
  for (int32_t p = 1; p <= plan.pages; ++p) {
    const BracketPage &page = plan.page.at(p - 1);
    PrintMojiCenter((ti.X1 + ti.X2) / 2, ti.Y1 - size / 2, size, size, size, page.title);
    if (p >= 2) {
      PrintPageBunshou(CurInsatsuPage, InsatsuPageCount + 1);
      ++InsatsuPageCount;
    }
    PrintTournamentPage(tour, page.side[0].top, page.side[0].bottom, page.side[1].top,
                        page.side[1].bottom, page.caption, team);
    if (p < plan.pages)
      NewPage();
  }
}
