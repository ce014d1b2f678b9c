#pragma once
// Vertical writing as the print device draws it in a horizontal font: full-width characters
// turned a quarter counter-clockwise in their cells, in the font's own vertical forms where it
// has them (its 'vert' and 'vrt2' substitutions), else moved to where such a form sits.
#include <QByteArray>
#include <QHash>
#include <QPointF>
#include <QRawFont>
#include <QTransform>

namespace platform {

// The glyph of a character to its vertical form, from the single substitutions of the 'vert'
// and 'vrt2' features of an OpenType GSUB table; empty for a table it cannot read.
QHash<quint32, quint32> ParseVerticalSubstitutions(const QByteArray &gsub);
QHash<quint32, quint32> VerticalSubstitutions(const QRawFont &font);

// The top of the em box above the baseline, in ems: from the typographic ascender and descender
// where they span one em, as in the Japanese faces; else the ideographic em box, 0.88 above and
// 0.12 below the baseline.
double EmBoxTop(const QRawFont &font);

// 、。and the small kana: characters whose vertical form stands elsewhere in the cell.
bool IsSmallKana(char32_t c);
bool IsVerticalFormChar(char32_t c);

// Where a character of `IsVerticalFormChar` moves when the font has no vertical form for it, in
// the turned frame, for a character height `em`.
QPointF VerticalFormShift(char32_t c, double em);

// The frame of a character turned in the cell whose top-left is `cell`: the em box turns about
// the centre of the cell (the face's line height is larger than the em and would set it off
// centre), with the face's horizontal stretch.
QTransform TurnedCellFrame(QPointF cell, double em, double stretch);

// The baseline origin, in that frame, of a turned character of the given advance.
QPointF TurnedCharOrigin(double advance, double emTop, double em);

} // namespace platform
