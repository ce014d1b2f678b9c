#pragma once
// Start-up of the programs: where the lock of the running copy lives and how the tournament
// chooser is shown.
#include <QString>
#include <functional>

namespace dModStartUp {
struct State {
  // Folder of the running copy's lock files; "" = the temporary folder.
  QString InstanceLockFolder;
  // Shows the tournament chooser modally; empty = the chooser window. Tests answer it
  // themselves. After it, either a tournament is loaded or TaikaiCancel is set.
  std::function<void()> ShowTaikaiChooser;
};
inline State state;
inline void reset() { state = {}; }
} // namespace dModStartUp

inline auto &InstanceLockFolder = dModStartUp::state.InstanceLockFolder;
inline auto &ShowTaikaiChooser = dModStartUp::state.ShowTaikaiChooser;
