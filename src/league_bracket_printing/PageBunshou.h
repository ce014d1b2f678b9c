#pragma once
// The page texts of a printed layout page, and the text-item files they may name.
#include <QString>
#include <cstdint>

// Publishes the page number as the variable "頁" ("- n -" with n = pageNo + FirstPageNo - 1,
// "" below 1), then prints every page text that is on for all pages or for layout page
// `page`. A page text at X 0 and Y 0 names a text-item file instead of printing itself. The
// print style is borrowed in a PrintStyleScope and given back, so the page texts' fonts and
// weights end with them. Call on a freshly begun page before anything else is drawn on it.
void PrintPageBunshou(int32_t page, int32_t pageNo);

// Prints each line "X,Y,height,width,pitch,right,text" of the file (relative to DataPath) as a
// text item in the current font, setting the weight regular and leaving it so (the caller gives
// the style back). A blank name or a missing file prints nothing; one that is there but cannot
// be read (a folder, a FIFO or a device as well) is named after the job. A line with fewer than
// seven fields or a field of the first six that is not a number is skipped.
void PrintBunshouFile(const QString &file);
