#pragma once
// State of the layout editor's dialogs that outlives one opening of a window.
#include <cstdint>

namespace dModLayout {
struct State {
    // The template shown in the text-template dialog (storage index); the dialog reopens on it.
    int32_t CurBunshou = 0;
};
inline State state;
inline void reset() { state = {}; }
} // namespace dModLayout

inline auto &CurBunshou = dModLayout::state.CurBunshou;
