/*
 * Copies a constant table into the shared page texts and sets the first page number and the fonts
 * that go with them.
 */
#include "print_library/PageText.h"

#include "shared/dModPrint.h"

namespace {

struct PageTextDefault {
  const char16_t *text;
  float x;
  float y;
  float height;
  bool allPages;
};

constexpr PageTextDefault kDefaults[PageMojiMax] = {
    {u"&大会名", 20, 7, 5.0f, true},    {u"&開催日会場名", 115, 9, 3.5f, true},
    {u"&開催日", 115, 9, 3.5f, false},  {u"&会場名", 155, 9, 3.5f, false},
    {u"&協会名", 120, 15, 5.0f, false}, {u"", 20, 15, 5.0f, false},
    {u"", 20, 15, 5.0f, false},         {u"", 20, 15, 5.0f, false},
    {u"", 20, 15, 5.0f, false},         {u"", 20, 15, 5.0f, false},
    {u"", 20, 15, 5.0f, false},         {u"", 20, 15, 5.0f, false},
    {u"", 20, 15, 5.0f, false},         {u"&頁", 100, 282, 3.5f, false},
};

} // namespace

void InitBunshouItem() {
  // A positive count leaves everything alone, including the page number and fonts set at the end.
  if (PageMojiCount > 0)
    return;
  // The count is 13 although fourteen items are filled; the results reader counts from 0.
  PageMojiCount = 13;
  for (int i = 0; i < PageMojiMax; ++i) {
    const PageTextDefault &d = kDefaults[i];
    TypMojiItem item;
    item.Text = QString::fromUtf16(d.text);
    item.X = d.x;
    item.Y = d.y;
    item.Height = d.height;
    // Width and pitch follow the height: at 5 mm a full-width character advances 5 mm, a
    // half-width one 2.5.
    item.Width = d.height;
    item.Pitch = d.height;
    // To PrintMoji a right edge of 0 means no box to fit.
    item.Right = 0;
    item.Font.clear();
    item.BoldStyle = 0;
    item.Reserved = 0;
    PageMoji[i] = item;
    PageMojiAllPages[i] = d.allPages;
  }
  FirstPageNo = 1;
  // InsatsuFont is copied here, so a later change to it does not reach these two.
  PageMojiFont = InsatsuFont;
  SelBunshouFont = InsatsuFont;
}
