/*
 * Builds a small tournament in the shared module state, so that tests can run the team code on
 * known data. Start wipes that state and installs one team event; AddTeam and AddBlock then append
 * to the record it returns, with ties and match results composed by Tie and Result. Start
 * therefore comes first, since a later call discards what was added. Snapshot flattens the display
 * record into one comparable list.
 */
#pragma once
// One team event set up in memory as the team-match detail reader leaves it.
#include "shared/ModuleState.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"

#include <QStringList>

namespace team_event {

struct Match {
  QString kind;
  QString gameCode = QStringLiteral("21");
};

// A singles event first, then the team event (team record 0), made current.
inline TypTeamShumoku &Start(const QList<Match> &matches) {
  ResetAllModuleState();
  Taikai.Shumoku = {TypShumoku{}, TypShumoku{}};
  Taikai.Shumoku[0].Kind = QStringLiteral("単");
  Taikai.Shumoku[1].Kind = QStringLiteral("団体");
  Taikai.ShumokuCount = 2;
  TypTeamShumoku ts;
  ts.Name = QStringLiteral("団体戦");
  for (const Match &m : matches) {
    TypTeamKousei k;
    k.Kind = m.kind;
    k.GameCode = m.gameCode;
    ts.Kousei.append(k);
  }
  ts.KouseiCount = int32_t(ts.Kousei.size());
  TeamTaikai.Shumoku = {ts};
  TeamTaikai.ShumokuCount = 1;
  // Index among the team records only; the same event is entry 1 of Taikai.Shumoku.
  CurTeamShumoku = 0;
  // The reference points into TeamTaikai.Shumoku, so finish with it before appending another team
  // event there: growth can move the records.
  return TeamTaikai.Shumoku[0];
}

inline void AddTeam(TypTeamShumoku &ts, const QString &name, const QList<QStringList> &orders) {
  TypTeam t;
  t.Name = name;
  for (const QStringList &players : orders)
    t.Order.append(TypTeamOrder{0, players});
  t.OrderCount = int32_t(t.Order.size());
  ts.Team.append(t);
  ts.TeamCount = int32_t(ts.Team.size());
}

inline TypTeamShiaiKekka Result(const QString &g0, const QString &g1,
                                const QStringList &scores = {}) {
  TypTeamShiaiKekka r;
  r.GameKachi = {g0, g1};
  // With two scores given, Score[0] and Score[1] are set and the others keep their initial value;
  // a sixth score is ignored.
  for (int i = 0; i < 5 && i < scores.size(); ++i)
    r.Score[i] = scores.at(i);
  return r;
}

inline TypTeamTaisen Tie(int32_t team0, int32_t team1, const QList<TypTeamShiaiKekka> &results = {},
                         const QString &kekka0 = {}, const QString &kekka1 = {}) {
  TypTeamTaisen t;
  t.TeamNo = {team0, team1};
  t.Kekka0 = kekka0;
  t.Kekka1 = kekka1;
  t.Shiai = results;
  t.ShiaiCount = int32_t(results.size());
  return t;
}

inline void AddBlock(TypTeamShumoku &ts, const QList<TypTeamTaisen> &ties) {
  TypTeamBlock b;
  b.Name = QStringLiteral("A");
  b.Taisen = ties;
  b.TaisenCount = int32_t(ties.size());
  ts.Block.append(b);
  ts.BlockCount = int32_t(ts.Block.size());
}

// Every field of the display record, for comparing before and after a call.
inline QStringList Snapshot() {
  const TypTeamShiaiMeisai &m = TeamShiaiMeisai;
  QStringList s{m.TaisenNo, m.Kind,  m.Hidari1, m.Hidari2,  m.Hidari3,
                m.Migi1,    m.Migi2, m.Migi3,   m.KikenSide};
  for (const QString &g : m.GameKachi)
    s.append(g);
  for (const QString &g : m.Score)
    s.append(g);
  // Not part of the record, but it exposes a call that merely switched the current tie.
  s.append(QString::number(CurTeamTaisen));
  return s;
}

} // namespace team_event
