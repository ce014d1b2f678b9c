#pragma once
// Certificate tests: a tournament set up in memory as the loaders leave it, certificate rows,
// and a recording print device.
#include "certificates/Nyushou.h"
#include "common/TestSeams.h"
#include "platform/RecordingPrintDevice.h"
#include "print_library/PrintLib.h"
#include "print_library/Variables.h"
#include "shared/ModuleState.h"
#include "tournament_data/Clock.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace shoujou_fixture {

// Appends an event with its entries; a team event also gets its team record, team i = entry i.
inline TypShumoku &AddEvent(const QString &name, const QString &kind, const QStringList &entries,
                            const QStringList &groups = {}) {
  if (Taikai.ShumokuCount > 0 || Taikai.Shumoku.isEmpty())
    Taikai.Shumoku.append(TypShumoku{});
  TypShumoku &ev = Taikai.Shumoku[Taikai.ShumokuCount];
  ev.Name = name;
  ev.Kind = kind;
  ev.Ryakugou = QStringLiteral("E%1").arg(Taikai.ShumokuCount);
  for (qsizetype i = 0; i < entries.size(); ++i) {
    TypSankasha s;
    s.ShumokuName = name;
    s.Hyouji = entries.at(i);
    s.Group = groups.value(i);
    ev.Sankasha.append(s);
  }
  ev.SankashaCount = int32_t(ev.Sankasha.size());
  if (kind == QStringLiteral("団体")) {
    TypTeamShumoku ts;
    ts.Name = name;
    for (const QString &e : entries) {
      TypTeam t;
      t.Name = e;
      ts.Team.append(t);
    }
    ts.TeamCount = int32_t(ts.Team.size());
    TeamTaikai.Shumoku.append(ts);
    TeamTaikai.ShumokuCount = int32_t(TeamTaikai.Shumoku.size());
  }
  ++Taikai.ShumokuCount;
  return ev;
}

// The team record of event e (the last team record added).
inline TypTeamShumoku &LastTeamRecord() { return TeamTaikai.Shumoku.last(); }

// Adds a member division to a team event (flags per individual match) and lists its members
// for team `team`; `slotCount` places in all follow the names.
inline void AddDivision(TypTeamShumoku &rec, const QString &division, const QString &flags) {
  rec.Waku.Name.append(division);
  rec.Waku.Flags.append(flags);
  rec.Waku.MaxCount.append(8);
  rec.Waku.WorkCount.append(8);
  rec.Waku.Count = int32_t(rec.Waku.Name.size());
  for (TypTeam &t : rec.Team) {
    t.Member.append(TypTeamMember{});
    t.DivCount = int32_t(t.Member.size());
  }
}

inline void SetMembers(TypTeamShumoku &rec, int team, int division, const QStringList &names,
                       int slotCount = 8) {
  TypTeamMember &m = rec.Team[team].Member[division];
  m.Name = names;
  while (m.Name.size() < slotCount)
    m.Name.append(QString());
  m.Count = int32_t(slotCount);
}

// A league-only event of one or more blocks; ranks[b][slot] with the slot's entry = slot.
inline void SetLeague(TypShumoku &ev, const QList<QPair<QString, QList<int32_t>>> &blocks) {
  ev.HasYosenLeague = 1;
  ev.TournamentCount = 0;
  for (const auto &[name, ranks] : blocks) {
    TypLeagueBlock b;
    b.Name = name;
    b.SankashaSuu = int32_t(ranks.size());
    for (int32_t k = 0; k < ranks.size(); ++k)
      b.SankashaNo.append(k);
    b.Juni = ranks;
    ev.YosenLeague.Block.append(b);
  }
  ev.YosenLeague.BlockCount = int32_t(ev.YosenLeague.Block.size());
}

// A decided four-entry bracket: entries 0..3 in the leaves 4..7; winners of the semi-finals
// and the final as given (node 0 the third-place match, -1 unplayed).
inline void SetBracket4(TypShumoku &ev, int32_t semi1, int32_t semi2, int32_t final,
                        int32_t third = -1, int32_t ketteiJuni = 0) {
  TypTournament t;
  t.SankaSuu = 4;
  t.SlotCount = 4;
  t.NodeCount = 7;
  t.KetteiJuni = ketteiJuni;
  t.Shiai.resize(8);
  for (int k = 0; k < 4; ++k) {
    t.Shiai[4 + k].Shousha = k;
    t.Shiai[4 + k].Taisen1 = t.Shiai[4 + k].Taisen2 = -1;
  }
  t.Shiai[2].Shousha = semi1;
  t.Shiai[3].Shousha = semi2;
  t.Shiai[1].Shousha = final;
  t.Shiai[0].Shousha = third;
  ev.Tournament = {t};
  ev.TournamentCount = 1;
}

// One row per given event and place winners, all places 未発行 where a winner is given.
inline void AddRow(int32_t shumoku, const std::array<int32_t, 4> &winners, int32_t block = 0) {
  TypNyushou r;
  r.Name = Taikai.Shumoku.at(shumoku).Name;
  r.ShumokuIndex = shumoku;
  r.BlockIndex = block;
  r.Winner = winners;
  for (int k = 0; k < 4; ++k)
    r.Status[k] = winners[k] >= 0 ? QStringLiteral("未発行") : QStringLiteral("未定");
  Nyushou.append(r);
  NyushouCount = int32_t(Nyushou.size());
}

// Adds a text item to the loaded definition.
inline void AddText(const QString &templ, float x = 10, float y = 10,
                    const QString &font = QStringLiteral("ＭＳ 明朝"), float height = 5,
                    float width = 5, float pitch = 5, float right = 0) {
  TypMojiItem item;
  item.X = x;
  item.Y = y;
  item.Height = height;
  item.Width = width;
  item.Pitch = pitch;
  item.Right = right;
  item.Text = templ;
  item.Font = font;
  item.BoldStyle = 400;
  if (templ == QStringLiteral("&チーム名"))
    TeamNameUsed = true;
  ShoujouDef.Text.append(item);
  ShoujouDef.TextOn.append(true);
  ShoujouDef.TextCount = int32_t(ShoujouDef.Text.size());
}

// The texts of one recorded page, every character drawn, in drawing order.
inline QString PageText(const platform::RecordingPrintDevice &dev, int page) {
  QString s;
  for (const platform::PrintCall &c : dev.calls)
    if (c.op == QLatin1String("TextOut") && c.page == page)
      s += c.text;
  return s;
}

class Base : public ::testing::Test {
protected:
  void SetUp() override {
    ResetAllModuleState();
    ASSERT_TRUE(dir.isValid());
    BasePath = dir.path() + u'/';
    DataPath = BasePath;
    ZenkakuNames = true;
    InsatsuFont = QStringLiteral("ＭＳ 明朝");
    SetNow(QDateTime(QDate(2020, 12, 5), QTime(10, 0)));
    InitJuniName();
    SetPrintDevice(&device);
    Taikai.Name = QStringLiteral("第５３回市民バドミントン大会");
    Taikai.Kaisaibi = QStringLiteral("2019.05.01");
  }
  void TearDown() override {
    SetPrintDevice(nullptr);
    SetNow(QDateTime());
    ResetAllModuleState();
  }
  static QString Var(const QString &name) { return GetVariable(name); }

  QTemporaryDir dir;
  platform::RecordingPrintDevice device;
  TestSeams seams;
};

} // namespace shoujou_fixture
