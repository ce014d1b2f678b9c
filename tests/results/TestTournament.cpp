/*
 * Fills the global tournament records directly, so the results tests need no tournament file.
 * AddEvent returns the index that BuildBracket takes, and SetWinner then works on the bracket
 * BuildBracket returns. That bracket is a reference into Taikai.Shumoku, so add all events first:
 * a later append may move the list's storage.
 */
#include "results/TestTournament.h"

#include "common/TestSeams.h"
#include "results/Bracket.h"
#include "shared/ModuleState.h"

namespace test_tournament {

void Reset() { ResetAllModuleState(); }

int AddEvent(const QString &name, const QString &ryakugou, const QStringList &entries,
             const QString &kind) {
  TypShumoku ev;
  ev.Name = name;
  ev.Ryakugou = ryakugou;
  ev.Kind = kind;
  ev.Sex = QStringLiteral("男子");
  ev.ShokaisenIndex = -1;
  for (const QString &text : entries) {
    TypSankasha e;
    const QStringList parts = text.split(u'|');
    e.Hyouji = parts.at(0);
    e.Group = parts.size() > 1 ? parts.at(1) : QString();
    e.Extra = QStringLiteral("よみ:") + parts.at(0);
    e.ShumokuName = name;
    ev.Sankasha.append(e);
  }
  ev.SankashaCount = int32_t(entries.size());
  ev.SankaSuu = ev.KumiawaseSuu = ev.SankashaCount;
  // The base is the sum of the earlier events' entry counts: after events of 4 and 3 entries, the
  // third starts at 7.
  int32_t base = 0;
  for (int32_t i = 0; i < Taikai.ShumokuCount; ++i)
    base += Taikai.Shumoku[i].SankashaCount;
  ev.BangouBase = base;
  // A reset leaves one empty element with the count at 0; kept, it would push the first event to
  // index 1.
  if (Taikai.ShumokuCount == 0)
    Taikai.Shumoku.clear();
  Taikai.Shumoku.append(ev);
  Taikai.ShumokuCount = int32_t(Taikai.Shumoku.size());
  if (kind == QStringLiteral("団体")) {
    TypTeamShumoku team;
    team.Name = name;
    team.Ryakugou = ryakugou;
    for (const TypSankasha &e : ev.Sankasha) {
      TypTeam t;
      t.Name = e.Hyouji;
      team.Team.append(t);
    }
    team.TeamCount = int32_t(team.Team.size());
    TeamTaikai.Shumoku.append(team);
    TeamTaikai.ShumokuCount = int32_t(TeamTaikai.Shumoku.size());
  }
  return Taikai.ShumokuCount - 1;
}

TypTournament &BuildBracket(int shumoku, int d, int ketteiJuni) {
  TypShumoku &ev = Taikai.Shumoku[shumoku];
  // Draw numbers start at 0, and entries from d on get -1: with 5 entries and d = 4, entry 4 is
  // undrawn.
  for (int j = 0; j < ev.SankashaCount; ++j)
    ev.Sankasha[j].Bangou = j < d ? j : -1;
  ev.KumiawaseSuu = ev.SankaSuu = d;
  TypTournament t;
  t.ShumokuIndex = shumoku;
  t.SankaSuu = ev.ShinshutsuCount > 0 ? ev.ShinshutsuCount : d;
  t.KetteiJuni = ketteiJuni;
  ev.Tournament = {t};
  ev.TournamentCount = 1;
  SetupTournament(ev.Tournament[0]);
  PlaceTournamentEntrants(ev.Tournament[0]);
  return ev.Tournament[0];
}

// MatchNode turns the match number into an index of Shiai; no other node is touched.
void SetWinner(TypTournament &t, int n, int winner) { t.Shiai[t.MatchNode[n]].Shousha = winner; }

KaiFolder::KaiFolder() {
  DataPath = dir_.path() + u'/';
  TaikaiFile = QStringLiteral("t.tai");
}

QString KaiFolder::write(const QStringList &lines) {
  DataPath = dir_.path() + u'/';
  TaikaiFile = QStringLiteral("t.tai");
  return testing_seams::WriteCp932(dir_.path(), QStringLiteral("t.kai"), lines);
}

QString KaiFolder::path() const { return dir_.path() + QStringLiteral("/t.kai"); }

} // namespace test_tournament
