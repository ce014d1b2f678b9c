/*
 * Parses the print-control section line by line into the global InsatsuSeigyo and the page-text
 * globals. Bracketed headers open a page, a region or a placement and move a cursor; the
 * "key=value" lines that follow fill whatever the cursor points at, so a region must come before
 * its placements. Defaults are set before the first line is read, so a key that is absent keeps
 * its default. While reading, Pages holds one blank entry more than PageCount, and the next page
 * header takes over that entry.
 */
#include "results/InsatsuSeigyoData.h"

#include "platform/TextUtil.h"
#include "print_library/PrinterFonts.h"
#include "shared/dModLayout.h"
#include "shared/dModPrint.h"
#include "shared/dModTaikai.h"
#include "tournament_data/Common.h"
#include "tournament_data/ModTaikai.h"

#include <algorithm>
#include <array>

namespace {

constexpr int32_t kMaxPageIndex = 32767;

// The reader's cursor: the last page, region and placement opened.
struct Cursor {
  int32_t page = 0;
  int32_t ryoiki = 0;
  int32_t haichi = 0;
};

// Does not return, so callers use a pointer straight after their null check without a branch of
// their own.
[[noreturn]] void Fail(const QString &what, const platform::LineReader &in, const QString &line) {
  StopWithError(QStringLiteral("印刷制御データ"),
                QStringLiteral("%1（%2行目）\n%3").arg(what).arg(in.lineNumber()).arg(line));
}

// Null when the cursor's region does not exist in the current page. A new page does not reset
// cur.ryoiki; its RyoikiCount of 0 is what makes the old index invalid. The pointer holds only
// until the region list next changes.
TypRyoiki *OpenRyoiki(const Cursor &cur) {
  TypInsatsuPage &page = InsatsuSeigyo.Pages[cur.page];
  if (cur.ryoiki < 0 || cur.ryoiki >= page.RyoikiCount || cur.ryoiki >= page.Ryoiki.size())
    return nullptr;
  return &page.Ryoiki[cur.ryoiki];
}

TypHaichi *OpenHaichi(const Cursor &cur) {
  TypRyoiki *r = OpenRyoiki(cur);
  if (r == nullptr || cur.haichi < 0 || cur.haichi >= r->HaichiCount ||
      cur.haichi >= r->Haichi.size())
    return nullptr;
  return &r->Haichi[cur.haichi];
}

// Appends one fixed page text; the count is checked first because PageMoji and PageMojiAllPages
// are both indexed by it.
void ReadPageMoji(const QString &value, const platform::LineReader &in, const QString &line) {
  if (PageMojiCount < 0 || PageMojiCount >= PageMojiMax)
    Fail(QStringLiteral("頁固定文字は%1行までです").arg(PageMojiMax), in, line);
  TypMojiItem &item = PageMoji[PageMojiCount];
  QString mark;
  SplitToVarArray(value, {&mark, &item.X, &item.Y, &item.Height, &item.Text});
  // Width and pitch are not in the line; they follow the height, so this must come after the
  // split.
  item.Width = item.Height;
  item.Pitch = item.Height;
  PageMojiAllPages[PageMojiCount] = mark == QStringLiteral("1");
  ++PageMojiCount;
}

void ReadPageMojiOn(const QString &value, TypInsatsuPage &page) {
  std::array<QString, PageMojiMax> mark;
  // The fourteen targets are written out by hand and must be kept in step with PageMojiMax.
  SplitToVarArray(value,
                  {&mark[0], &mark[1], &mark[2], &mark[3], &mark[4], &mark[5], &mark[6], &mark[7],
                   &mark[8], &mark[9], &mark[10], &mark[11], &mark[12], &mark[13]});
  // Commas plus one gives the number of switches: "1,0,1" has two commas, so 3.
  const qsizetype given = value.isEmpty() ? 0 : value.count(u',') + 1;
  // Older layouts had eleven switches, the page number being the eleventh.
  if (given < PageMojiMax && mark[10] != QStringLiteral("0")) {
    // With eleven switches ending in "1", index 13 becomes "1" and index 10 becomes "0", so the
    // page number moves to its present place and the eleventh text stays off.
    mark[13] = mark[10];
    mark[10] = QStringLiteral("0");
  }
  for (int i = 0; i < PageMojiMax; ++i)
    page.PageMojiOn[i] = mark[i] == QStringLiteral("1");
}

} // namespace

QString GetBunkatsuName(int32_t code) {
  const TypPageForm *form = PageFormOf(code);
  return form ? form->Name : QString();
}

// The code is the position in PageForms, so an unknown name cannot be told from the first form.
int32_t GetBunkatsuCode(const QString &name) {
  for (int32_t i = 0; i < int32_t(PageForms.size()); ++i)
    if (PageForms[size_t(i)].Name == name)
      return i;
  return 0;
}

void InitInsatsuSeigyo() {
  InsatsuSeigyo.PageCount = 0;
  InsatsuSeigyo.Youshi = QStringLiteral("A4");
  InsatsuSeigyo.PaperWidth = 210;
  InsatsuSeigyo.PaperHeight = 297;
  InsatsuSeigyo.MarginLeft = 20;
  InsatsuSeigyo.MarginRight = 20;
  InsatsuSeigyo.MarginTop = 15;
  InsatsuSeigyo.MarginBottom = 15;
  // The one entry is the spare page, which is why PageCount stays 0.
  InsatsuSeigyo.Pages = {TypInsatsuPage{}};
  CurPage = 0;
  CurRyoiki = -1;
  ListPrinterFonts();
}

// The header line that ends the section has already been taken from the reader, so the caller must
// go on from the returned text.
QString ReadInsatsuSeigyoData(platform::LineReader &in) {
  InsatsuSeigyo.PageCount = 0;
  InsatsuSeigyo.Pages.clear();
  InitInsatsuSeigyo();
  PageMojiCount = 0;
  Cursor cur;
  const QHash<QString, int32_t> byName = ShumokuIndexByName();

  // Regions opened before the first page must not survive into the layout.
  auto finish = [&cur]() {
    // True only when no page header was read: each header leaves cur.page at PageCount - 1.
    if (cur.page == InsatsuSeigyo.PageCount)
      InsatsuSeigyo.Pages[cur.page] = TypInsatsuPage{};
  };

  while (!in.atEnd()) {
    const QString line = in.next();
    if (line.startsWith(u'【')) {
      finish();
      return line;
    }

    if (line.startsWith(u'[')) {
      if (line == QStringLiteral("[頁データ]")) {
        const int32_t index = InsatsuSeigyo.PageCount;
        if (index > kMaxPageIndex)
          Fail(QStringLiteral("頁データが多すぎます"), in, line);
        TypInsatsuPage &page = InsatsuSeigyo.Pages[index];
        page.RyoikiCount = 0;
        page.Ryoiki.clear();
        page.InsatsuOn = true;
        InsatsuSeigyo.PageCount = index + 1;
        // Must come last, as growing the list may move its elements and leave the reference page
        // dangling.
        InsatsuSeigyo.Pages.append(TypInsatsuPage{});
        cur.page = index;
      } else if (line == QStringLiteral("[領域データ]")) {
        TypInsatsuPage &page = InsatsuSeigyo.Pages[cur.page];
        const int32_t index = page.RyoikiCount;
        // Cuts the list to the count, so the appended region lands exactly at index.
        page.Ryoiki.resize(index);
        page.Ryoiki.append(TypRyoiki{});
        page.RyoikiCount = index + 1;
        cur.ryoiki = index;
      } else if (line == QStringLiteral("[配置データ]")) {
        TypRyoiki *r = OpenRyoiki(cur);
        if (r == nullptr)
          Fail(QStringLiteral("領域データがありません"), in, line);
        const int32_t index = r->HaichiCount;
        TypHaichi h;
        h.ShumokuIndex = 0;
        r->Haichi.resize(index);
        r->Haichi.append(h);
        r->HaichiCount = index + 1;
        cur.haichi = index;
      }
      // An unknown header is skipped and leaves the cursor alone, so later keys still go to the
      // item opened before it.
      continue;
    }

    const qsizetype eq = line.indexOf(u'=');
    // Without "=", or with it in first position, the whole line serves as both key and value.
    const QString key = eq > 0 ? line.left(eq) : line;
    const QString raw = eq > 0 ? line.mid(eq + 1) : line;
    // raw is kept beside the trimmed value because text lines preserve their leading blanks.
    const QString value = TrimBlanks(raw);

    if (key == QStringLiteral("用紙")) {
      SplitToVarArray(value,
                      {&InsatsuSeigyo.Youshi, &InsatsuSeigyo.PaperWidth, &InsatsuSeigyo.PaperHeight,
                       &InsatsuSeigyo.MarginLeft, &InsatsuSeigyo.MarginRight,
                       &InsatsuSeigyo.MarginTop, &InsatsuSeigyo.MarginBottom});
    } else if (key == QStringLiteral("ポイント表示")) {
      InsatsuSeigyo.PointHyouji = ParseLng(value, 0);
    } else if (key == QStringLiteral("頁固定文字フォント")) {
      PageMojiFont = value;
    } else if (key == QStringLiteral("頁固定文字")) {
      ReadPageMoji(value, in, line);
    } else if (key == QStringLiteral("先頭頁頁番号")) {
      FirstPageNo = ParseLng(value, 1);
    } else if (key == QStringLiteral("印刷頁指示")) {
      SplitToVarArray(value,
                      {&InsatsuSeigyo.PageSelect, &InsatsuSeigyo.PageFrom, &InsatsuSeigyo.PageTo});
    } else if (key == QStringLiteral("保存時刻")) {
      HozonJikoku = value;
    } else if (key == QStringLiteral("頁固定印刷")) {
      ReadPageMojiOn(value, InsatsuSeigyo.Pages[cur.page]);
    } else if (key == QStringLiteral("位置") || key == QStringLiteral("分割数") ||
               key == QStringLiteral("トーナメント形式")) {
      TypRyoiki *r = OpenRyoiki(cur);
      if (r == nullptr)
        Fail(QStringLiteral("領域データがありません"), in, line);
      if (key == QStringLiteral("位置"))
        SplitToVarArray(value, {&r->X1, &r->X2, &r->Y1, &r->Y2});
      else if (key == QStringLiteral("分割数"))
        SplitToVarArray(value, {&r->BunkatsuH, &r->BunkatsuV});
      else
        r->TournamentForm = GetBunkatsuCode(value);
    } else if (key == QStringLiteral("リーグ") || key == QStringLiteral("トーナメント") ||
               key == QStringLiteral("上位") || key == QStringLiteral("文章名") ||
               key == QStringLiteral("文字列")) {
      TypHaichi *h = OpenHaichi(cur);
      if (h == nullptr)
        Fail(QStringLiteral("配置データがありません"), in, line);
      if (key == QStringLiteral("リーグ")) {
        h->Kind = key;
        // An event name not found gives -1, and reading goes on.
        h->ShumokuIndex = byName.value(value, -1);
      } else if (key == QStringLiteral("トーナメント") || key == QStringLiteral("上位")) {
        QString name;
        int32_t n = 0;
        SplitToVarArray(value, {&name, &n});
        h->Kind = key;
        h->ShumokuIndex = byName.value(name, -1);
        // Subtracts in 64 bits, since the smallest 32-bit number minus one would overflow; a count
        // of 8 is stored as 7.
        h->TopNMinus1 = platform::ClampToLong(int64_t(n) - 1);
      } else if (key == QStringLiteral("文章名")) {
        h->Name = value;
        // Only this name sets the kind; any other leaves Kind as it was.
        if (value == QStringLiteral("参加者名簿"))
          h->Kind = value;
      } else {
        // Repeated lines add up in the same placement, one entry each, and LineCount follows the
        // list.
        h->Kind = key;
        // A bare "文字列" line carries no text: it adds an empty line.
        h->Block.Lines.append(eq > 0 ? TrimBlanksRight(raw) : QString());
        h->Block.LineCount = int32_t(h->Block.Lines.size());
      }
    }
  }
  finish();
  return QStringLiteral(".eof.");
}
