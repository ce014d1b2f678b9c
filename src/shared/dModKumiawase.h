#pragma once
// State of the two layout-printing drivers that lives beyond one bracket or roster: the reduced
// top-N bracket last printed and the problems of the current run, reported once at its end.
#include "shared/dModTournament.h"

#include <QStringList>

namespace dModKumiawase {
struct State {
  TypTournament JouiTournament; // the reduced bracket of the last top-N print
  QStringList KumiawaseNotes;   // problems met in this run, each once, shown after the print
  QStringList KumiawaseLeftOut; // tables of this run's placements left out, each once, named after
};
inline State state;
inline void reset() { state = {}; }
} // namespace dModKumiawase

inline auto &JouiTournament = dModKumiawase::state.JouiTournament;
inline auto &KumiawaseNotes = dModKumiawase::state.KumiawaseNotes;
inline auto &KumiawaseLeftOut = dModKumiawase::state.KumiawaseLeftOut;
