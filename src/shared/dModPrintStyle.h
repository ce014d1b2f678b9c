#pragma once
// Print-style state the device holds and the print library cannot read back from it.
#include <cstdint>

namespace dModPrintStyle {
struct State {
  int32_t DrawWidthPx = 1; // width of lines on the device; a document starts at 1 pixel
};
inline State state;
inline void reset() { state = {}; }
} // namespace dModPrintStyle

inline auto &DrawWidthPx = dModPrintStyle::state.DrawWidthPx;
