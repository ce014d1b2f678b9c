#pragma once
// Team events built in memory for the sheet printers, and the tie boxes found on a recorder.
#include "league_bracket_printing/LeagueFixture.h"
#include "platform/RecordingPrintDevice.h"
#include "platform/TextUtil.h"
#include "shared/ModuleState.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "team_results/TeamEvent.h"

#include <QList>
#include <QStringList>
#include <cmath>

namespace sheet_fixture {

using team_event::Match;
using team_event::Result;
using team_event::Tie;

// A tournament header and no events yet.
inline void Fresh() {
  ResetAllModuleState();
  Taikai.Name = QStringLiteral("市民大会");
  Taikai.Kaisaibi = QStringLiteral("2019.05.01");
  Taikai.Kaijou = QStringLiteral("市民体育館");
  KikenMark = QStringLiteral("ｷｹﾝ");
  InsatsuFont = QStringLiteral("ＭＳ 明朝");
  CutGakkou = true;
}

// The players of a team's line-up: its code and the position from 1, in full width (桜１, 桜２…).
inline QStringList Players(const QString &code, int count = 9) {
  QStringList out;
  for (int i = 1; i <= count; ++i)
    out.append(code + platform::ToWide(QString::number(i)));
  return out;
}

// A tournament event of kind 団体 with its team record, made current. A team text "name|code"
// gives its players that code, else the first character of the name.
inline int32_t AddTeamEvent(const QString &name, const QString &ryakugou,
                            const QList<Match> &matches, const QStringList &teams) {
  QStringList names;
  for (const QString &t : teams)
    names.append(t.section(u'|', 0, 0));
  league_fixture::AddEvent(name, ryakugou, QStringLiteral("団体"), names);
  TypTeamShumoku ts;
  ts.Name = name;
  for (const Match &m : matches)
    ts.Kousei.append(TypTeamKousei{QString(), QString(), m.kind, m.gameCode});
  ts.KouseiCount = int32_t(ts.Kousei.size());
  for (const QString &t : teams) {
    const QString code = t.contains(u'|') ? t.section(u'|', 1) : t.left(1);
    team_event::AddTeam(ts, t.section(u'|', 0, 0), {Players(code)});
  }
  TeamTaikai.Shumoku.append(ts);
  TeamTaikai.ShumokuCount = int32_t(TeamTaikai.Shumoku.size());
  CurTeamShumoku = TeamTaikai.ShumokuCount - 1;
  CurShumoku = Taikai.ShumokuCount - 1;
  return CurTeamShumoku;
}

inline TypTeamShumoku &TeamEvent(int32_t i) { return TeamTaikai.Shumoku[i]; }

inline void AddBlock(int32_t i, const QString &name, const QList<TypTeamTaisen> &ties) {
  TypTeamBlock b;
  b.Name = name;
  b.Taisen = ties;
  b.TaisenCount = int32_t(ties.size());
  TeamEvent(i).Block.append(b);
  TeamEvent(i).BlockCount = int32_t(TeamEvent(i).Block.size());
}

// A played tie: side 0 wins `won0` singles matches of 21-10, 21-12 and side 1 the others.
inline TypTeamTaisen Played(int32_t team0, int32_t team1, int matches, int won0) {
  QList<TypTeamShiaiKekka> r;
  for (int k = 0; k < matches; ++k)
    r.append(k < won0 ? Result("2", "0", {"21-10", "21-12"})
                      : Result("0", "2", {"10-21", "12-21"}));
  return Tie(team0, team1, r, QString::number(won0), QString::number(matches - won0));
}

// A preliminary-league block of the event record of team event i, of `members` teams with every
// pair's match numbered in pair order.
inline void AddLeagueBlock(int32_t i, const QString &name, const QList<int32_t> &members) {
  QList<league_fixture::M> matches;
  for (int a = 0; a < members.size(); ++a)
    for (int b = a + 1; b < members.size(); ++b)
      matches.append({QStringLiteral("3:2")});
  QList<int32_t> juni;
  for (int a = 0; a < members.size(); ++a)
    juni.append(a + 1);
  int e = -1;
  for (int k = 0, seen = -1; k < Taikai.ShumokuCount; ++k)
    if (Taikai.Shumoku[k].Kind == QStringLiteral("団体") && ++seen == i)
      e = k;
  league_fixture::AddBlock(e, name, members, juni, matches);
}

// One tie box as drawn: the page and the top-left of its heading "試合番号 label".
struct Box {
  int page = 0;
  double x = 0, y = 0;
  QString label;
};

inline QList<Box> Boxes(const platform::RecordingPrintDevice &dev) {
  const QList<platform::PrintCall> t = dev.Of(QStringLiteral("TextOut"));
  const double ppm = dev.PixelsPerMM();
  QList<Box> out;
  for (qsizetype i = 0; i + 3 < t.size(); ++i) {
    if (t[i].text != QStringLiteral("試") || t[i + 1].text != QStringLiteral("合") ||
        t[i + 2].text != QStringLiteral("番") || t[i + 3].text != QStringLiteral("号"))
      continue;
    Box b{t[i].page, t[i].n[0] / ppm, t[i].n[1] / ppm, QString()};
    for (qsizetype k = i + 4; k < t.size() && t[k].n[1] == t[i].n[1]; ++k)
      b.label += t[k].text;
    out.append(b);
  }
  return out;
}

// The texts drawn on one page inside a rectangle (first character inside), in drawing order
// and joined.
inline QString TextIn(const platform::RecordingPrintDevice &dev, int page, double x1, double y1,
                      double x2, double y2) {
  QString out;
  const double ppm = dev.PixelsPerMM();
  for (const platform::PrintCall &c : dev.Of(QStringLiteral("TextOut"))) {
    const double x = c.n[0] / ppm, y = c.n[1] / ppm;
    if (c.page == page && x >= x1 && x < x2 && y >= y1 && y < y2)
      out += c.text;
  }
  return out;
}

} // namespace sheet_fixture
