#pragma once
// Printed PDF pages compared, as poppler renders them, with reference images kept in
// tests/fixtures/page_images. Set TOWAREKA_UPDATE_PAGE_IMAGES to write the references afresh
// from what the code prints now; set TOWAREKA_KEEP_PAGE_IMAGES to a folder to keep the pages
// rendered for a look.
#include <QString>

namespace page_images {

// Resolution of the references: small, grey, enough to see every text and line.
constexpr int kDpi = 60;
// Antialiasing may move a glyph's edge by a fraction of a pixel: a pixel counts as different
// when its grey differs by more than kPixelTolerance (of 255), and a page matches when no more
// than kMaxDifferingPerMille thousandths of its pixels differ.
constexpr int kPixelTolerance = 64;
constexpr int kMaxDifferingPerMille = 1;

// pdftoppm and the IPA fonts the references were made with are there.
bool Available();

// Renders pages first..last (counted from 1; 0 for the whole document) of the PDF and compares
// each with the reference <name>-<page>.png, reporting every page that differs with GoogleTest.
void ExpectSamePages(const QString &pdf, const QString &name, int first = 0, int last = 0);

// Two PDFs rendered page for page at `dpi`: the same number of pages, and no pixel of any page
// differing by more than kPixelTolerance.
void ExpectSameRendering(const QString &pdf, const QString &expected, int dpi = kDpi);

} // namespace page_images
