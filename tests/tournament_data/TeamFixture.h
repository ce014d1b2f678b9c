#pragma once
// A tournament set up in memory as the tournament-file reader leaves it, in a temporary data
// folder: team records follow the team events in event order, team i is entry i.
#include "common/TestSeams.h"
#include "shared/ModuleState.h"

#include <QStringList>
#include <QTemporaryDir>

namespace team_fixture {

inline void AddEvent(const QString &name, const QString &kind, const QString &ryakugou,
                     const QList<QPair<QString, QString>> &entries = {}) {
  if (Taikai.ShumokuCount > 0 || Taikai.Shumoku.isEmpty())
    Taikai.Shumoku.append(TypShumoku{});
  TypShumoku &ev = Taikai.Shumoku[Taikai.ShumokuCount];
  ev.Name = name;
  ev.Kind = kind;
  ev.Ryakugou = ryakugou;
  for (const auto &[hyouji, extra] : entries) {
    TypSankasha s;
    s.ShumokuName = name;
    s.Hyouji = hyouji;
    s.Extra = extra;
    ev.Sankasha.append(s);
  }
  ev.SankashaCount = int32_t(ev.Sankasha.size());
  if (kind == QStringLiteral("団体")) {
    TypTeamShumoku ts;
    ts.Name = name;
    for (const auto &e : entries) {
      TypTeam t;
      t.Name = e.first;
      ts.Team.append(t);
    }
    ts.TeamCount = int32_t(ts.Team.size());
    TeamTaikai.Shumoku.append(ts);
    TeamTaikai.ShumokuCount = int32_t(TeamTaikai.Shumoku.size());
  }
  ++Taikai.ShumokuCount;
}

// Fresh state, DataPath on dir and TaikaiFile "2019春季.tai".
inline void Start(const QTemporaryDir &dir) {
  ResetAllModuleState();
  DataPath = dir.path() + u'/';
  TaikaiFile = QStringLiteral("2019春季.tai");
}

// Singles and doubles first, then the team event with three teams, then a second team event.
inline void StandardTournament() {
  AddEvent("男子シングルス", "単", "MS",
           {{"山田太郎,東高", ""}, {"鈴木一郎②,西高", ""}, {"田中,南高", "たなか,余分"}});
  AddEvent("男子ダブルス", "複", "MD", {{"佐藤花子,山田太郎,東高,東高", "さとう"}, {"MS:A-1", ""}});
  AddEvent("団体戦", "団体", "DT", {{"東高A", ""}, {"西高", ""}, {"南高", ""}});
  AddEvent("混合トリプルス", "３人", "XT", {{"山田太郎,佐藤花子,鈴木一郎,東高,東高,西高", ""}});
  AddEvent("女子団体", "団体", "WT", {{"北高", ""}});
}

inline QString Dan(const QTemporaryDir &dir, const QStringList &lines) {
  return testing_seams::WriteCp932(dir.path(), QStringLiteral("2019春季.dan"), lines);
}

} // namespace team_fixture
