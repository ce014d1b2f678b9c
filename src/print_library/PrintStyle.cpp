/*
 * Moves the print style between the module state and a value, so that a scope can note it on entry
 * and put it back on exit. Colour and line width also go to the device when they change; the font
 * fields change module state only.
 */
#include "print_library/PrintStyle.h"

#include "platform/PrintDevice.h"
#include "shared/dModPrint.h"
#include "shared/dModPrintStyle.h"

namespace {

void ApplyPrintStyle(const TypPrintStyle &s) {
  CurFontName = s.FontName;
  OtfFont = s.FontName.toUpper().contains(QLatin1String("OTF"));
  FontWeight = s.FontWeight;
  BoldStyle = s.BoldStyle;
  // Null while no document is open or after one has failed; the style is then kept in module state
  // alone.
  platform::PrintDevice *dev = InsatsuActive && DocStarted && !DocFailed ? OutputDevice : nullptr;
  if (CurColor != s.Color) {
    CurColor = s.Color;
    if (dev)
      dev->SetForeColor(CurColor);
  }
  if (DrawWidthPx != s.LineWidthPx) {
    DrawWidthPx = s.LineWidthPx;
    if (dev)
      dev->SetDrawWidth(DrawWidthPx);
  }
}

} // namespace

TypPrintStyle CurrentPrintStyle() {
  return {CurFontName, FontWeight, BoldStyle, CurColor, DrawWidthPx};
}

TypPrintStyle JobPrintStyle() { return {InsatsuFont, 400, 0, 0, 1}; }

PrintStyleScope::PrintStyleScope() : noted_(CurrentPrintStyle()) {}

PrintStyleScope::PrintStyleScope(const TypPrintStyle &start) : noted_(CurrentPrintStyle()) {
  ApplyPrintStyle(start);
}

PrintStyleScope::~PrintStyleScope() { ApplyPrintStyle(noted_); }
