#pragma once
// A tournament of two team events for the team commands and the team-result export: 男子団体
// with a preliminary league block and a knock-out block, 女子団体 with one block and no league.
#include "team_output/SheetFixture.h"

namespace team_fixture {

using namespace sheet_fixture;

inline void TwoTeamEvents() {
  Fresh();
  DelBla = true;
  AddTeamEvent(
      "男子団体", "DT", {{"単"}, {"複"}, {"３"}},
      {"北町クラブ（北市）|Ａ", "南町 ＢＣ（南市）|Ｂ", "東中学校（東市）|Ｃ", "西ＪＲＣ|Ｄ"});
  const QStringList labels = {"第１単", "第１複", "３人"};
  for (int k = 0; k < 3; ++k)
    TeamEvent(0).Kousei[k].Label = labels[k];
  // League matches numbered 1 to 3 carry the labels 101 to 103; tie k is match number k + 1,
  // which the block keeps at another place.
  AddLeagueBlock(0, "A", {0, 1, 2});
  TypLeagueBlock &lb = league_fixture::Block(0, 0);
  for (int k = 0; k < 3; ++k)
    lb.Shiai[k].Label = QString::number(101 + k);
  lb.MatchShiai = {1, 0, 2};
  // The first bracket: match 1 at node 3 (SF1), match 2 at the final (F).
  TypTournament tn;
  tn.MatchNode = {0, 3, 1};
  tn.Shiai = QList<TypTournamentShiai>(4);
  tn.Shiai[3].Label = "SF1";
  tn.Shiai[1].Label = "F";
  Taikai.Shumoku[0].Tournament = {tn};
  Taikai.Shumoku[0].TournamentCount = 1;

  // Scores are stored from side 0's view.
  AddBlock(
      0, "A",
      {Tie(0, 1,
           {Result("0", "2", {"15-21", "18-21"}), Result("2", "1", {"21-15", "18-21", "21-19"}),
            Result("2", "0", {"21-8", "", "21-9"})},
           "1", "2"),
       Tie(0, 0),
       Tie(1, 2,
           {Result("2", "0", {"21-10", "21-12"}), Result("0", "2", {"10-21", "12-21"}),
            Result("2", "1", {"21-19", "19-21", "21-17"})},
           "２", "1")});
  AddBlock(0, "決勝トーナメント", {Tie(0, 3, {}, "Ｘ", ""), Tie(1, 0)});

  AddTeamEvent("女子団体", "JT", {}, {"甲", "乙"});
  AddBlock(1, "A", {Tie(0, 1, {}, "1", "3"), Tie(0, 1, {}, "3", "1")});
}

} // namespace team_fixture
