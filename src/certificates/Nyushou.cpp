#include "certificates/Nyushou.h"

#include "certificates/ShoujouCfg.h"
#include "results/Bracket.h"
#include "results/Juni.h"
#include "shared/dModShoujou.h"
#include "shared/dModTaikai.h"
#include "tournament_data/Common.h"
#include "tournament_data/ModTaikai.h"

#include <QStringList>

namespace {

const QString kMitei = QStringLiteral("未定");
const QString kMihakkou = QStringLiteral("未発行");
const QString kHakkouzumi = QStringLiteral("発行済");

void FillTable(std::array<QString, 4> &table, const char *a, const char *b, const char *c,
               const char *d) {
  table = {QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c), QString::fromUtf8(d)};
}

QString ReplaceFirst(const QString &name, const QString &word, const QString &by) {
  const qsizetype k = name.indexOf(word);
  // Only half-width blanks: a full-width space in the name stays in the label.
  return TrimBlanks(name.left(k)) + by + TrimBlanks(name.mid(k + word.size()));
}

// Places that the results name only as candidates. While the final of the event's bracket is
// open, first and second place are its finalists (or the players still in). Third and fourth
// place are the semi-final losers once both semi-finals are played, but where a third-place
// match ranks them they wait for it and for the final. The loser of the only semi-final passes
// through the third-place match without playing: his place is known with his semi-final.
std::array<bool, 4> ProvisionalPlaces(const TypShumoku &ev) {
  if (ev.TournamentCount != 1 || ev.Tournament.isEmpty())
    return {};
  const TypTournament &t = ev.Tournament.at(0);
  const int32_t last = qMin<int32_t>(t.NodeCount, int32_t(t.Shiai.size()) - 1);
  auto winner = [&](int32_t k) { return k >= 0 && k <= last ? t.Shiai.at(k).Shousha : -1; };
  // The final and semi-finals really played, below any byes.
  const DecidingTop top = FinalAndSemisOrTop(t);
  const bool finalPlayed = winner(top.final) >= 0;
  const int32_t lone = LoneSemiFinal(t);
  const bool lowerDecided = t.KetteiJuni != 0 ? winner(top.upper) >= 0 && winner(top.lower) >= 0
                            : lone >= 0       ? LoserAt(t, lone) >= 0
                                              : finalPlayed && winner(0) >= 0;
  return {!finalPlayed, !finalPlayed, !lowerDecided, !lowerDecided};
}

} // namespace

void InitJuniName() {
  FillTable(JuniName, "優勝", "準優勝", "第三位", "第四位");
  FillTable(JuniNameA, "優勝", "２位", "３位", "４位");
  FillTable(JuniName3, "優勝", "準優勝", "第３位", "第４位");
  FillTable(JuniSuu, "一", "二", "三", "四");
  FillTable(JuniSuu1, "１", "２", "３", "４");
  FillTable(DaiJuni, "第一位", "第二位", "第三位", "第四位");
  EnumShoujouCfg();
  NyushouCount = 0;
}

void MakeShoujouList() {
  if (NyushouCount == 0) {
    Nyushou.clear();
    const int32_t count = qMin<int32_t>(Taikai.ShumokuCount, int32_t(Taikai.Shumoku.size()));
    for (int32_t e = 0; e < count; ++e) {
      const TypShumoku &ev = Taikai.Shumoku.at(e);
      int32_t last = 0;
      if (ev.TournamentCount == 0 && ev.HasYosenLeague > 0)
        last = ev.YosenLeague.BlockCount - 1;
      for (int32_t b = 0; b <= last; ++b) {
        TypNyushou row;
        row.Name = ev.Name;
        if (last >= 1 && !IsOption(QStringLiteral("NOBLOCK")))
          row.Name += ev.YosenLeague.Block.value(b).Name + QStringLiteral("ブロック");
        row.ShumokuIndex = e;
        row.BlockIndex = b;
        row.Status.fill(kMitei);
        Nyushou.append(row);
      }
    }
    NyushouCount = int32_t(Nyushou.size());
  }
  for (TypNyushou &row : Nyushou) {
    QList<int32_t> places;
    GetNyushouJuni(row.ShumokuIndex, row.BlockIndex, places);
    std::array<bool, 4> provisional{};
    if (row.ShumokuIndex >= 0 && row.ShumokuIndex < Taikai.Shumoku.size())
      provisional = ProvisionalPlaces(Taikai.Shumoku.at(row.ShumokuIndex));
    for (int k = 0; k < 4 && k < places.size(); ++k) {
      if (places.at(k) >= 0) {
        row.Winner[k] = places.at(k);
        // A candidate is shown but not issued until the result decides the place.
        if (!provisional[k])
          row.Status[k] = kMihakkou;
      }
    }
  }
}

QString AbbrevShumoku(const QString &name) {
  if (name.contains(QStringLiteral("シングルス")))
    return ReplaceFirst(name, QStringLiteral("シングルス"), QStringLiteral("単"));
  if (name.contains(QStringLiteral("ダブルス")))
    return ReplaceFirst(name, QStringLiteral("ダブルス"), QStringLiteral("複"));
  return name;
}

void StepNyushouStatus(int32_t row, int32_t place) {
  if (row < 0 || row >= Nyushou.size() || place < 0 || place > 3)
    return;
  QString &status = Nyushou[row].Status[place];
  if (status == kMitei || status == kHakkouzumi)
    status = kMihakkou;
  else if (status == kMihakkou)
    status = kHakkouzumi;
}
