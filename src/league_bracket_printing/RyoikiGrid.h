#pragma once
// Geometry shared by the layout drivers: a region divided into a grid of equal cells, and a
// text block fitted to fill a region. Neither prints anything.
#include "shared/dModInsatsu.h"
#include "shared/dModLayout.h"
#include "shared/dModPrint.h"

#include <cstdint>

// The rectangle of a layout region (its first four fields, in the same order).
TypDrawArea RyoikiArea(const TypRyoiki &r);

// Columns and rows (a wanted count of 0 or less gives 1), the cell size and the gaps between
// cells (GridGapX1 below 3 columns, else GridGapX2; GridGapY1 below 5 rows, else GridGapY2).
// The grid's outer edges are the area's edges. Cell c lies in column c mod columns, row
// c / columns. An area too small for its gaps gives zero or negative cells, as they come.
void CalcRyoikiGrid(const TypDrawArea &area, int32_t wantedCols, int32_t wantedRows, int32_t &cols,
                    int32_t &rows, float &cellWidth, float &cellHeight, float &gapX, float &gapY);

// The rectangle of cell c of a grid laid over area.
TypDrawArea GridCellArea(const TypDrawArea &area, int32_t c, int32_t cols, float cellWidth,
                         float cellHeight, float gapX, float gapY);

// Sets X, Y, Height, Width, Pitch and LinePitch of the block so that its LineCount lines share
// the area's height and its widest line (in bytes, at least two) spans the area's width;
// characters are square, no larger than their pitch or 0.7 of the line pitch, and at least 1 mm.
// Right, font, weight and lines stay. A block without lines is left.
void FitMojiBlock(const TypDrawArea &area, TypMojiBlock &block);
