#pragma once
// The two booklet printers: the combination print of the layout's pages, regions and
// placements, and the automatic print that stacks every league table and bracket down A4 pages.
// Both run after the print-control window's print dialog, on the device, paper and copies it set
// up, and print portrait. Both borrow the print style in a PrintStyleScope that starts from the
// job's style, and give the caller's back.
#include <cstdint>

// Prints every layout page switched on for printing: its page texts, then each region's
// placements in the region's grid (text blocks, rosters, league blocks, brackets), beginning
// further pages with the same page texts when a region's cells run out. Ends with the message
// "　N頁印刷しました" (none when the printer refused the job) or "印刷する頁がありませんでした"
// (title "組み合わせ印刷"); then, when a layout asked for far more tables than any booklet
// holds, one message naming the placements left out, and, when files could not be written, one
// message naming them. With OPTION Dumpトーナメント the whole first bracket of every bracket
// placement printed is also written to Dump.csv in the program folder; a failed write keeps the
// old file and names Dump.csv first.
void PrintKumiawase();

// Prints, event by event (those with entrants), every live block of its preliminary league (a
// quarter of a page each) and then every bracket with entrants (a 13 mm line per two entrants,
// at least four, one more for a third-place match), stacked down portrait pages between 20 and
// 185 mm across and 15 and 285 mm down. No page texts, no dump, nothing left out. Ends with the
// page count message as PrintKumiawase does.
void PrintAutoLayout();

// Begins the next physical page of layout page CurInsatsuPage inside a running job: new page,
// page texts with the next page number, counted in InsatsuPageCount.
void ContinueLayoutPage();
