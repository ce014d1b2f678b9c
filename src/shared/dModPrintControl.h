#pragma once
// Print defaults the print-control program's start-up sets for the bracket printer.
#include <cstdint>

namespace dModPrintControl {
struct State {
  int32_t DefaultTopN = 0; // default N of a top-N bracket; 0 = whole brackets
};
inline State state;
inline void reset() { state = {}; }
} // namespace dModPrintControl

inline auto &DefaultTopN = dModPrintControl::state.DefaultTopN;
