#include "results/TournamentBlock.h"

#include "platform/TextUtil.h"
#include "platform/Ui.h"
#include "results/Bracket.h"
#include "results/TaisenData.h"
#include "shared/dModTaikai.h"
#include "tournament_data/Common.h"
#include "tournament_data/ModTaikai.h"

#include <algorithm>

namespace {

constexpr int32_t Nobody = 9999;

bool EndsBlock(QStringView line) {
  return line.startsWith(u'(') || line.startsWith(u'[') || line.startsWith(u'【') ||
         platform::BeginsWith(line, u"トーナメント=");
}

int32_t ShoushaAt(const TypTournament &t, int32_t k) {
  return k >= 0 && k <= t.NodeCount && k < t.Shiai.size() ? t.Shiai[k].Shousha : -1;
}

// Entry behind a participant value of the bracket; -1 when it names no entry.
int32_t EntryOf(const TypShumoku &ev, int32_t shumoku, int32_t p, bool viaFinalists) {
  if (p < 0 || p >= Nobody)
    return -1;
  if (viaFinalists) {
    if (p >= ev.ShinshutsuCount || p >= ev.Shinshutsusha.size())
      return -1;
    p = ev.Shinshutsusha[p].Sankasha;
  }
  return IsEntryOf(shumoku, p) ? p : -1;
}

void SkipMatch(const TypShumoku &ev, int32_t n) {
  platform::ShowMessage(
      QStringLiteral("試合番号が試合数を超えています、対戦方式を残したまま参加者数を減らしたことが"
                     "原因と思われますが、この試合を除外して処理します。"),
      ev.Name + QStringLiteral("　試合番号-") + QString::number(n), platform::MsgIcon::Exclamation);
}

// A winner who is neither of the match's players is left out: the result would credit someone
// who did not play it.
void SkipWinner(const TypShumoku &ev, int32_t n) {
  platform::ShowMessage(
      QStringLiteral(
          "勝者がこの試合の対戦者のどちらでもありません、この試合を除外して処理します。"),
      ev.Name + QStringLiteral("　試合番号-") + QString::number(n), platform::MsgIcon::Exclamation);
}

// Whether w can be the winner of node k: one of its two sides holds w, or a side whose player is
// not decided yet could still bring w. The sides of node 0 hold the players themselves.
bool StandsOnASide(const TypTournament &t, int32_t k, int32_t w) {
  const TypTournamentShiai &node = t.Shiai[k];
  bool undecided = false;
  for (const int32_t side : {node.Taisen1, node.Taisen2}) {
    if (k > 0 && side < 0)
      continue; // no one comes from an empty side
    const int32_t player = k > 0 ? ShoushaAt(t, side) : side;
    if (player == w)
      return true;
    undecided = undecided || player < 0;
  }
  return undecided;
}

// A decided semi-final puts its loser on its side of the third-place match. The loser of the
// only semi-final passes through that match, as through a bye.
void FillThirdPlace(TypTournament &t, int32_t k) {
  if (ShoushaAt(t, k) < 0 || 2 * k + 1 > t.NodeCount)
    return;
  const DecidingTop top = DecidingFinalAndSemis(t);
  const int32_t loser = LoserAt(t, k);
  if (k == top.upper)
    t.Shiai[0].Taisen1 = loser;
  else if (k == top.lower)
    t.Shiai[0].Taisen2 = loser;
  if (t.KetteiJuni == 0 && k == LoneSemiFinal(t))
    t.Shiai[0].Shousha = loser;
}

void MatchResult(TypShumoku &ev, TypTournament &t, QStringView value) {
  int32_t n = 0;
  QString kekka, shousai, shousai2;
  QStringView winner, mark, label;
  QString *const unused = nullptr;
  SplitToVarArray(value, {&n, &kekka, &winner, &mark, &label, unused, &shousai, unused, &shousai2});
  // A line without a winner holds no result yet.
  int32_t w = TrimBlanks(winner).isEmpty() ? -1 : ParseLng(winner, 0);
  const int32_t shumoku = CurShumoku;
  // A match the bracket does not hold (also a bracket never built) is left out.
  if (n < 0 || n >= t.MatchNode.size()) {
    SkipMatch(ev, n);
    return;
  }
  const int32_t k = t.MatchNode[n];
  if (k < 0 || k > t.NodeCount || k >= t.Shiai.size()) {
    SkipMatch(ev, n);
    return;
  }
  if (KaiVersion.isEmpty() && w >= ev.BangouBase && w < Nobody)
    w -= ev.BangouBase;
  TypTournamentShiai &node = t.Shiai[k];
  if (w == -10 || w == -20) {
    if (k == 0) {
      // The loser of the semi-final on that side, found below any byes.
      const DecidingTop top = DecidingFinalAndSemis(t);
      w = LoserAt(t, w == -10 ? top.upper : top.lower);
    } else {
      const int32_t side = w == -10 ? node.Taisen1 : node.Taisen2;
      if (side < 0) { // no one can come from that side
        SkipWinner(ev, n);
        return;
      }
      w = ShoushaAt(t, side);
    }
  }
  const bool finalists = ev.ShinshutsuCount > 0;
  const int32_t participants =
      finalists ? std::min<int32_t>(ev.ShinshutsuCount, int32_t(ev.Shinshutsusha.size()))
                : std::min<int32_t>(ev.SankashaCount, int32_t(ev.Sankasha.size()));
  if (w != -1 && w != Nobody && (w < 0 || w >= participants || !StandsOnASide(t, k, w))) {
    SkipWinner(ev, n);
    return;
  }

  node.ShiaiNo = NumberText(n);
  node.Kekka = kekka;
  node.Label = label.isEmpty() || label == node.ShiaiNo ? node.ShiaiNo : label.toString();
  node.Shousai = shousai;
  node.Shousai2 = shousai2;
  node.Shousha = w;
  node.Insatsuzumi = mark == u"済";
  // The byes above the match pass its winner on, so later lines and places see the player.
  CarryWinnerUp(t, k);

  const int32_t level = node.HyoujiLevel;
  if (w >= 0 && (ev.HasYosenLeague == 0 || finalists)) {
    const bool viaFinalists = ev.HasYosenLeague != 0;
    int32_t e = -1;
    if (ev.HasYosenLeague == 0) {
      e = EntryOf(ev, shumoku, w, false);
      if (e >= 0) {
        if (k > 0 && ev.Sankasha[e].TournamentLevel < 0)
          platform::ShowMessage(ev.Ryakugou + u'\n' + ev.Sankasha[e].Hyouji,
                                QStringLiteral("このメッセージをユクモにご連絡ください"),
                                platform::MsgIcon::None, platform::MsgButtons::Ok);
        ev.Sankasha[e].TournamentLevel = level;
      }
    } else {
      e = EntryOf(ev, shumoku, w, true);
      if (e >= 0)
        ev.Sankasha[e].TournamentLevel = level;
    }
    for (const int32_t side : {node.Taisen1, node.Taisen2}) {
      if (side < 0)
        continue;
      const int32_t p = k > 0 ? ShoushaAt(t, side) : side; // node 0 holds the players themselves
      const int32_t loser = EntryOf(ev, shumoku, p, viaFinalists);
      if (loser >= 0 && loser != e)
        ev.Sankasha[loser].TournamentLevel = -level;
    }
  }

  if (w >= 0 && k > 0)
    FillThirdPlace(t, k);
}

// Once the block is read, whatever the order of its lines: every bye passes on the winner below
// it, and the third-place match holds the losers of the semi-finals decided by then.
void CompleteCurrentBracket() {
  TypShumoku *ev = CurrentEvent();
  if (!ev || CurTournament < 0 || CurTournament >= ev->Tournament.size())
    return;
  TypTournament &t = ev->Tournament[CurTournament];
  CarryPastByes(t);
  const DecidingTop top = DecidingFinalAndSemis(t);
  for (const int32_t semi : {top.upper, top.lower})
    if (semi > 0)
      FillThirdPlace(t, semi);
}

} // namespace

QString ReadTournamentBlock(platform::LineReader &in) {
  while (!in.atEnd()) {
    const QStringView line = in.nextView();
    if (EndsBlock(line)) {
      CompleteCurrentBracket();
      return line.toString();
    }
    const qsizetype eq = platform::FindChar(line, u'=');
    if (eq <= 0)
      continue;
    TypShumoku *current = CurrentEvent();
    if (!current || CurTournament < 0 || CurTournament >= current->Tournament.size())
      continue;
    TypShumoku &ev = *current;
    TypTournament &t = ev.Tournament[CurTournament];
    const QStringView key = line.first(eq);
    const QStringView value = TrimBlanks(line.sliced(eq + 1));
    if (platform::Is(key, u"対戦")) {
      MatchResult(ev, t, value);
    } else if (platform::Is(key, u"初回戦")) {
      if (!ReadShokaisen(value.toString()))
        platform::ShowMessage(
            QStringLiteral(
                "初回戦の枠の合計が8192を超えています、この初回戦を除外して処理します。"),
            ev.Name + QStringLiteral("　初回戦"), platform::MsgIcon::Exclamation);
    } else if (platform::Is(key, u"組合せ数")) {
      t.SankaSuu = ParseLng(value, 0);
    } else if (platform::Is(key, u"決定順位")) {
      t.KetteiJuni = ParseLng(value, 1);
    } else if (platform::Is(key, u"ポイント数")) {
      // A bracket of D entrants has up to 4D nodes, or as many as its event's first-round
      // definition gives it; past the file's allowance it stays unbuilt, as one of an
      // impossible size does.
      const int64_t d = t.SankaSuu;
      if (d < 2 || d > MaxDrawSize || TakeKaiTableRows(std::max(4 * d, TournamentNodesToBuild(t))))
        SetupTournament(t);
      t.PointSuu = ParseLng(value, 21);
      PlaceTournamentEntrants(t);
    } else if (platform::Is(key, u"予選リーグ印刷配置頁")) {
      ev.YosenLeaguePage = ParseLng(value, 0);
    } else if (platform::Is(key, u"決勝トーナメント印刷配置頁")) {
      ev.TournamentPage = ParseLng(value, 0);
    } else if (platform::Is(key, u"上位トーナメント印刷")) {
      int32_t count = 0, page = 0;
      SplitToVarArray(value, {&count, &page});
      ev.JouiCount = count;
      ev.JouiPage = page;
    }
  }
  CompleteCurrentBracket();
  return QStringLiteral(".eof.");
}
