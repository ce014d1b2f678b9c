/*
 * Turns a layout region into measurements for the drawing code, working purely on the numbers
 * passed in. CalcRyoikiGrid divides an area and hands back sizes and gaps, which GridCellArea
 * takes to place a single cell; FitMojiBlock scales text to fill such a rectangle.
 */
#include "league_bracket_printing/RyoikiGrid.h"

#include "platform/Codec.h"
#include "shared/dModLayout.h"
#include "shared/dModTaikai.h"

#include <algorithm>

TypDrawArea RyoikiArea(const TypRyoiki &r) { return TypDrawArea{r.X1, r.X2, r.Y1, r.Y2}; }

void CalcRyoikiGrid(const TypDrawArea &area, int32_t wantedCols, int32_t wantedRows, int32_t &cols,
                    int32_t &rows, float &cellWidth, float &cellHeight, float &gapX, float &gapY) {
  cols = wantedCols > 0 ? wantedCols : 1;
  rows = wantedRows > 0 ? wantedRows : 1;
  gapX = cols < 3 ? GridGapX1 : GridGapX2;
  gapY = rows < 5 ? GridGapY1 : GridGapY2;
  // Gaps lie only between cells, so n columns have n - 1 of them: 100 mm in 3 columns with 5 mm
  // gaps leaves 90, or 30 a cell.
  cellWidth = (area.X2 - area.X1 - gapX * float(cols - 1)) / float(cols);
  cellHeight = (area.Y2 - area.Y1 - gapY * float(rows - 1)) / float(rows);
}

TypDrawArea GridCellArea(const TypDrawArea &area, int32_t c, int32_t cols, float cellWidth,
                         float cellHeight, float gapX, float gapY) {
  const int32_t n = std::max<int32_t>(cols, 1);
  const int32_t col = c % n;
  const int32_t row = c / n;
  TypDrawArea cell;
  cell.X1 = area.X1 + (cellWidth + gapX) * float(col);
  cell.X2 = cell.X1 + cellWidth;
  cell.Y1 = area.Y1 + (cellHeight + gapY) * float(row);
  cell.Y2 = cell.Y1 + cellHeight;
  return cell;
}

void FitMojiBlock(const TypDrawArea &area, TypMojiBlock &block) {
  if (block.LineCount < 1)
    return;
  int32_t widest = 2;
  const qsizetype lines = std::min<qsizetype>(block.LineCount, block.Lines.size());
  for (qsizetype i = 0; i < lines; ++i)
    widest = std::max(widest, LenByte(block.Lines.at(i)));
  // For 3 lines in 60 by 30 mm with a widest line of 20 bytes, linePitch is 10, pitch 6 and size
  // min(6, 7) = 6.
  const float linePitch = (area.Y2 - area.Y1) / float(block.LineCount);
  const float pitch = 2 * (area.X2 - area.X1) / float(widest);
  float size = std::min(pitch, 0.7f * linePitch);
  if (size < 1.0f)
    size = 1.0f;
  block.X = area.X1;
  block.Y = area.Y1;
  block.Height = size;
  block.Width = size;
  block.Pitch = pitch;
  block.LinePitch = linePitch;
}
