/*
 * Writes one tie of the current team event as an HTML page, either as a table or as a list of
 * lines. Both writers first have LoadTie find the tie, set the event's line-up positions and order
 * the two sides, then store the tie's number in TeamShiaiNo, and only then read the individual
 * matches. Each match passes through the one shared record TeamShiaiMeisai, so a row is built
 * before the next match is read. The page is gathered as a list of lines and written in one call
 * at the end.
 */
#include "team_output/TeamHtml.h"

#include "platform/FileService.h"
#include "platform/TextUtil.h"
#include "shared/dModHtml.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "team_output/TeamBox.h"
#include "team_results/TeamMeisai.h"
#include "team_results/TeamName.h"
#include "team_results/TeamTie.h"
#include "tournament_data/Common.h"

#include <QStringList>
#include <algorithm>

namespace {

// What both page styles show of a tie: its sides as the tie box orders them.
struct TiePage {
  // Both pointers are borrowed from the team data, so a TiePage is good only while those data stay
  // unchanged.
  const TypTeamShumoku *ev = nullptr;
  const TypTeamTaisen *tie = nullptr;
  // Index (0 or 1) into the tie's stored sides, not a position on the page.
  int32_t leftSide = 0;
  std::array<QString, 2> name;   // short names, left first
  std::array<QString, 2> result; // results as stored, left first
};

// Returns false when the data do not hold the tie; the page may then be partly filled and must not
// be used.
bool LoadTie(int32_t block, int32_t taisen, TiePage &page) {
  if (block < 0)
    return false;
  page.ev = CurrentTeamEvent();
  if (page.ev == nullptr)
    return false;
  // The stored count and the list's real length can differ, so the smaller one bounds the index:
  // with a count of 4 but 3 blocks held, block 3 is refused. Ties are bounded the same way below.
  if (block >= std::min<int32_t>(page.ev->BlockCount, int32_t(page.ev->Block.size())))
    return false;
  const TypTeamBlock &blk = page.ev->Block.at(block);
  if (taisen < 0 || taisen >= std::min<int32_t>(blk.TaisenCount, int32_t(blk.Taisen.size())))
    return false;
  page.tie = &blk.Taisen.at(taisen);
  // The line-up positions of this event, whichever event the caller handled last.
  SetTeamShiaiIndex();
  page.leftSide = TeamLeftSide(page.tie->Kekka0, page.tie->Kekka1);
  const int32_t shumoku = ShumokuOfTeamEvent(CurTeamShumoku);
  for (int s = 0; s < 2; ++s) {
    // Turns page order into stored order: with leftSide 1, s = 0 reads side 1 and s = 1 reads side
    // 0, so name and result swap together.
    const int side = s == 0 ? page.leftSide : 1 - page.leftSide;
    page.name[s] = GetGakkouRyaku(TeamEntrantName(*page.ev, shumoku, page.tie->TeamNo[side]));
    page.result[s] = side == 0 ? page.tie->Kekka0 : page.tie->Kekka1;
  }
  return true;
}

// The display record of individual match k, read from the left side. A match the data do not
// hold shows empty rather than the match filled before it.
const TypTeamShiaiMeisai &Meisai(int32_t block, int32_t k, int32_t leftSide) {
  // The returned reference is to the shared record itself, so the next call overwrites what the
  // caller sees through it.
  TeamShiaiMeisai = TypTeamShiaiMeisai{};
  SetTeamShiaiMeisai(block, k, leftSide, 1 - leftSide);
  return TeamShiaiMeisai;
}

// Only the kind "複" shows a second player; for other kinds the second name is dropped even if
// filled.
QString Players(const QString &first, const QString &second, const QString &kind) {
  return kind == QStringLiteral("複") ? first + QStringLiteral("<BR>") + second : first;
}

QString Narrow(const QString &s) { return TrimBlanks(platform::ToNarrow(s)); }

// The scores up to the first empty one, in half width, each behind "<br>" or joined by it.
QStringList Scores(const TypTeamShiaiMeisai &m) {
  QStringList out;
  for (const QString &s : m.Score) {
    // A gap ends the list: with the first and third scores filled and the second empty, only the
    // first is returned.
    if (s.isEmpty())
      break;
    out.append(Narrow(s));
  }
  return out;
}

// Leaves BODY and the centring DIV open; each writer closes them after its own content.
QStringList PageHead(const QString &title) {
  return {
      QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                     "\"http://www.w3.org/TR/html4/loose.dtd\">"),
      QStringLiteral("<HTML lang=\"ja\">"),
      QStringLiteral("<HEAD>"),
      QStringLiteral("<META http-equiv=\"Content-Type\" content=\"text/html;charset=Shift_JIS\">"),
      QStringLiteral("<META http-equiv=\"Content-Style-Type\" content=\"text/css\">"),
      QStringLiteral("<TITLE>") + title + QStringLiteral("</TITLE>"),
      QStringLiteral("</HEAD>"),
      QStringLiteral("<BODY STYLE=\"font:normal 900 12pt 'ＭＳ 明朝'\" bgcolor=\"#e6e6fa\" "
                     "text=\"#00008b\" link=\"#0000ff\" alink=\"fuchsia\" vlink=\"#800080\">"),
      QStringLiteral("<DIV ALIGN=\"CENTER\">"),
  };
}

// Uses at(), so k must be a held match definition; both callers keep it below TeamBoxMatchCount.
QString Kousei2(const TypTeamShumoku &ev, int32_t k) { return ev.Kousei.at(k).Label2; }

// The first two characters of a name, blanks making up a shorter one.
QString Two(const QString &name) { return name.left(2).leftJustified(2, u' '); }

} // namespace

bool WriteTeamTaisenHtml(int32_t block, int32_t taisen, const QString &noText, const QString &file,
                         const QString &indexPage) {
  // True also stands for "nothing to write", so callers can read false as a failed write.
  if (block < 0)
    return true;
  if (HtmListStyle)
    return WriteTeamTaisenHtmlList(block, taisen, noText, file, indexPage);
  TiePage page;
  if (!LoadTie(block, taisen, page))
    return true;
  // Must be set before the rows are read below, since the matches are looked up by this number.
  TeamShiaiNo = noText;

  const QString title = page.ev->Name + QStringLiteral("　") + noText;
  QStringList lines = PageHead(title);
  lines << title + QStringLiteral("　　")
        << QStringLiteral("<form><input type=\"Button\" value=\"戻る\" "
                          "onclick=\"history.back()\"></form>")
        << QStringLiteral("<BR><BR>")
        << QStringLiteral("<TABLE BORDER=\"1\" BGCOLOR=\"#fffff0\" summary=\"対戦明細\"><tbody>");

  // The winner's name stands on pink, the loser's on grey; a tie not played has neither.
  const QString plain = QStringLiteral("<TH>");
  const QString pink = QStringLiteral("<TH BGCOLOR=\"#ffc0cb\">");
  const QString grey = QStringLiteral("<TH BGCOLOR=\"#a9a9a9\">");
  // The colours rely on LoadTie's ordering of the sides. Pink and grey stay when just one side has
  // a result or just one lost by default.
  QString leftCell = pink, rightCell = grey;
  if (page.result[0].isEmpty() && page.result[1].isEmpty())
    leftCell = rightCell = plain;
  else if (IsDefaultLoss(page.result[0]) && IsDefaultLoss(page.result[1]))
    leftCell = rightCell = grey;
  lines << QStringLiteral("<TR><TH>　</TH>") + leftCell + page.name[0] +
               QStringLiteral("</TH><TH>") + TrimBlanks(page.result[0]) +
               QStringLiteral("</TH><TH>－</TH><TH>") + TrimBlanks(page.result[1]) +
               QStringLiteral("</TH>") + rightCell + page.name[1] + QStringLiteral("</TH></TR>");

  const int32_t n = TeamBoxMatchCount(*page.ev);
  for (int32_t k = 0; k < n; ++k) {
    const TypTeamShiaiMeisai &m = Meisai(block, k, page.leftSide);
    auto games = [](const QString &g) {
      const QString t = Narrow(g);
      // A full-width blank keeps the cell from being empty, as browsers may draw no border round
      // an empty cell.
      return t.isEmpty() ? QStringLiteral("　") : t;
    };
    const QStringList scores = Scores(m);
    lines << QStringLiteral("<TR><TH>") + Kousei2(*page.ev, k) + QStringLiteral("</TH><TH>") +
                 Players(m.Hidari1, m.Hidari2, m.Kind) + QStringLiteral("</TH><TH>") +
                 games(m.GameKachi[0]) + QStringLiteral("</TH><TH ALIGN=\"right\">") +
                 (scores.isEmpty() ? QStringLiteral("　") : scores.join(QStringLiteral("<br>"))) +
                 QStringLiteral("</TH><TH>") + games(m.GameKachi[1]) + QStringLiteral("</TH><TH>") +
                 Players(m.Migi1, m.Migi2, m.Kind) + QStringLiteral("</TH></TR>");
  }
  lines << QStringLiteral("</tbody></TABLE>") << QStringLiteral("</DIV>")
        << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
  return platform::WriteLines(HtmlSuffix + file, lines);
}

bool WriteTeamTaisenHtmlList(int32_t block, int32_t taisen, const QString &noText,
                             const QString &file, const QString &) {
  TiePage page;
  if (!LoadTie(block, taisen, page))
    return true;
  TeamShiaiNo = noText;

  // The block name is added only for a held preliminary-league block: name "A" and number "3" give
  // "A-3". The label goes into the title alone; the index link keeps the bare number.
  QString label = noText;
  const int32_t e = ShumokuOfTeamEvent(CurTeamShumoku);
  if (e >= 0 && e < Taikai.Shumoku.size()) {
    const TypShumoku &rec = Taikai.Shumoku.at(e);
    if (rec.HasYosenLeague > 0 && block < rec.YosenLeague.BlockCount &&
        block < rec.YosenLeague.Block.size())
      label = rec.YosenLeague.Block.at(block).Name + u'-' + noText;
  }
  const QString title = page.ev->Name + QStringLiteral("　") + platform::ToWide(label);
  const QString results =
      TrimBlanks(page.result[0]) + QStringLiteral("－") + TrimBlanks(page.result[1]);

  bool ok = true;
  // Tested again because this function can also be called directly, with the list style off; no
  // link is added then.
  if (HtmListStyle && !HtmlLink.IndexFile.isEmpty())
    ok = platform::AppendLines(
        HtmlLink.IndexFile, {QStringLiteral("<a href=\"") + file + QStringLiteral("\">") + noText +
                             u' ' + Two(page.name[0]) + u' ' + platform::ToNarrow(results) + u' ' +
                             Two(page.name[1]) + QStringLiteral("</a><br>")});

  QStringList lines = PageHead(title);
  lines << title << QStringLiteral("<HR>") + page.name[0] << QStringLiteral("<BR>") + results
        << QStringLiteral("<BR>") + page.name[1];
  const int32_t n = TeamBoxMatchCount(*page.ev);
  for (int32_t k = 0; k < n; ++k) {
    const TypTeamShiaiMeisai &m = Meisai(block, k, page.leftSide);
    lines << QStringLiteral("<HR>") + Kousei2(*page.ev, k)
          << QStringLiteral("<HR>") + Players(m.Hidari1, m.Hidari2, m.Kind)
          << QStringLiteral("<BR>［") + TrimBlanks(m.GameKachi[0]) + QStringLiteral("－") +
                 TrimBlanks(m.GameKachi[1]) + QStringLiteral("］");
    const QStringList scores = Scores(m);
    // Without this test a match with no scores would still get an empty line.
    if (!scores.isEmpty())
      lines << QStringLiteral("<br>") + scores.join(QStringLiteral("<br>"));
    lines << QStringLiteral("<BR>") + Players(m.Migi1, m.Migi2, m.Kind);
  }
  lines << QStringLiteral("</DIV>") << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
  // The write stands before "&& ok" so that the page is written even when adding the index link
  // failed; the failure is still returned.
  return platform::WriteLines(HtmlSuffix + file, lines) && ok;
}
