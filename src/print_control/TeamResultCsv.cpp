#include "print_control/TeamResultCsv.h"

#include "platform/FileService.h"
#include "platform/Process.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "team_output/TeamBox.h"
#include "team_results/TeamMeisai.h"
#include "team_results/TeamName.h"
#include "team_results/TeamTie.h"
#include "tournament_data/Common.h"
#include "tournament_data/Wareki.h"

#include <QFileInfo>

#include <algorithm>

namespace {

const QString kTitle = QStringLiteral("ケリサトEXCEL");

// The tie's label: the league match's label for a block of the preliminary league, the first
// bracket's label of match k + 1 for a later block, else the number k + 1; in full width.
QString TieLabel(int32_t e, int32_t g, int32_t k) {
  QString label = QString::number(k + 1);
  if (e < 0 || e >= Taikai.Shumoku.size())
    return platform::ToWide(label);
  const TypShumoku &ev = Taikai.Shumoku.at(e);
  if (ev.HasYosenLeague <= 0)
    return platform::ToWide(label);
  if (g < ev.YosenLeague.BlockCount) {
    if (const TypLeagueShiai *m = TieLeagueMatch(ev, g, k + 1))
      label = ev.YosenLeague.Block.at(g).Name + u'-' + m->Label;
  } else if (const TypTournamentShiai *m = TieBracketMatch(ev, k + 1)) {
    label = m->Label;
  }
  return platform::ToWide(label);
}

QString DisplayName(const TypTeamShumoku &ev, int32_t shumoku, int32_t no) {
  return GetGakkouRyaku(TeamEntrantName(ev, shumoku, no));
}

// "a－b" in half width without blanks around it.
QString Pair(const QString &a, const QString &b) {
  return TrimBlanks(platform::ToNarrow(a + QStringLiteral("－") + b));
}

QString Players(const QString &first, const QString &second, const QString &kind) {
  return kind == QStringLiteral("複") ? first + u':' + second : first;
}

QString Scores(const TypTeamShiaiMeisai &m) {
  QStringList out;
  for (const QString &s : m.Score) {
    if (s.isEmpty())
      break;
    out.append(TrimBlanks(platform::ToNarrow(s)));
  }
  return out.join(u':');
}

} // namespace

TeamResultCsv MakeTeamResultCsv() {
  TeamResultCsv csv;
  const QString title = Taikai.Name + QStringLiteral("　　") + FormatWarekiDate(Taikai.Kaisaibi) +
                        QStringLiteral("　　") + Taikai.Kaijou;
  csv.summary << title << QStringLiteral("種目,試合番号,チーム１,勝敗,チーム２");
  csv.detail << title
             << QStringLiteral(
                    "種目,試合番号,チーム１,勝敗,チーム２,構成種目,選手１,ゲーム,ポイント,選手２");

  const int32_t events =
      std::min<int32_t>(TeamTaikai.ShumokuCount, int32_t(TeamTaikai.Shumoku.size()));
  for (int32_t t = 0; t < events; ++t) {
    const TypTeamShumoku &ev = TeamTaikai.Shumoku.at(t);
    SetTeamShiaiIndex(ev);
    const int32_t e = ShumokuOfTeamEvent(t);
    const int32_t matches = TeamBoxMatchCount(ev);
    const int32_t blocks = std::min<int32_t>(ev.BlockCount, int32_t(ev.Block.size()));
    for (int32_t g = 0; g < blocks; ++g) {
      const TypTeamBlock &blk = ev.Block.at(g);
      const int32_t ties = std::min<int32_t>(blk.TaisenCount, int32_t(blk.Taisen.size()));
      for (int32_t k = 0; k < ties; ++k) {
        const TypTeamTaisen &tie = blk.Taisen.at(k);
        if (tie.TeamNo[0] == tie.TeamNo[1])
          continue;
        const QString label = TieLabel(e, g, k);
        TeamShiaiNo = QString::number(k + 1);
        const int32_t left = TeamLeftSide(tie.Kekka0, tie.Kekka1);
        const int32_t right = 1 - left;
        const QString tieColumns =
            ev.Name + u',' + label + u',' + DisplayName(ev, e, tie.TeamNo[left]) + u',' +
            Pair(left == 0 ? tie.Kekka0 : tie.Kekka1, right == 0 ? tie.Kekka0 : tie.Kekka1) + u',' +
            DisplayName(ev, e, tie.TeamNo[right]);
        csv.summary << tieColumns;
        for (int32_t i = 0; i < matches; ++i) {
          // A match the data do not hold shows empty rather than the match before it.
          TeamShiaiMeisai = TypTeamShiaiMeisai{};
          FillTeamShiaiMeisai(ev, g, k, i, left, right);
          const TypTeamShiaiMeisai &m = TeamShiaiMeisai;
          csv.detail << (i == 0 ? tieColumns : QStringLiteral(",,,,")) + u',' +
                            ev.Kousei.at(i).Label + u',' + Players(m.Hidari1, m.Hidari2, m.Kind) +
                            u',' + Pair(m.GameKachi[0], m.GameKachi[1]) + u',' + Scores(m) + u',' +
                            Players(m.Migi1, m.Migi2, m.Kind);
        }
      }
    }
  }
  return csv;
}

QString TeamResultCsvPath(const QString &suffix) {
  QString base = TaikaiFile;
  base.chop(4);
  return DataPath + base + suffix;
}

bool ExportTeamResults() {
  const TeamResultCsv csv = MakeTeamResultCsv();
  const QString detail = TeamResultCsvPath(QStringLiteral("ケリサト結果.csv"));
  const QString summary = TeamResultCsvPath(QStringLiteral("団体戦結果.csv"));
  bool written = true;
  for (const auto &[path, lines] :
       {std::pair{detail, csv.detail}, std::pair{summary, csv.summary}}) {
    if (platform::WriteLines(path, lines))
      continue;
    platform::ShowMessage(path + QStringLiteral("\nに書き込めませんでした"), kTitle,
                          platform::MsgIcon::Exclamation);
    written = false;
  }
  // The sibling program reads the files: it starts only when both are complete.
  if (!written)
    return false;
  const QString program =
      platform::ResolveCaseInsensitive(BasePath + QStringLiteral("ケリサト.exe"));
  // The sibling runs in its own folder: a data folder named relative to ours would lead it to
  // another file, so it is handed the full path of the one just written.
  if (platform::StartProgram(program, {QFileInfo(detail).absoluteFilePath()}))
    return true;
  // The export itself succeeded: say so and where, or the official takes it for lost.
  platform::ShowMessage(QStringLiteral("結果ファイルを２つ書き込みました。\n") +
                            QFileInfo(summary).absoluteFilePath() + u'\n' +
                            QFileInfo(detail).absoluteFilePath() + QStringLiteral("\n\n") +
                            program + QStringLiteral("\nを起動できませんでした"),
                        kTitle, platform::MsgIcon::Exclamation);
  return false;
}
