/*
 * Fills the global Taikai and TeamTaikai tables from the match section, one line at a time.
 * ReadTaisenData sends "[" lines to eventHeader and the rest to keyLine, which picks the handler
 * by the text before "=". The handlers share the running counters of Reader, so a count line must
 * come before the lines it counts, and an event header before both. A bracket line hands the same
 * reader to ReadTournamentBlock, and the line that ended the bracket comes back for handling.
 * Finalist places are resolved last, once the section is over.
 */
#include "results/TaisenData.h"

#include "tournament_data/Common.h"

#include "platform/TextUtil.h"
#include "platform/Ui.h"
#include "results/LeagueSlots.h"
#include "results/TournamentBlock.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "tournament_data/ModTaikai.h"

#include <QSet>
#include <algorithm>

namespace {

// Counts that a file gives for tables; beyond this a value can only be damage.
constexpr int32_t MaxTableCount = 9999;

int32_t FirstLong(QStringView value) {
  int32_t n = 0;
  SplitToVarArray(value, {&n});
  return n;
}

int32_t TableCount(QStringView value) { return std::clamp(FirstLong(value), 0, MaxTableCount); }

// Team block `index` exists afterwards; new blocks have no ties.
void EnsureTeamBlock(TypTeamShumoku &team, int32_t index, const QString &name) {
  if (index + 1 > team.BlockCount) {
    team.Block.resize(index + 1);
    // resize keeps what the list already held past BlockCount, so these blocks are blanked: with
    // BlockCount 2 and index 4, blocks 2 to 4 start empty.
    for (int32_t i = std::max<int32_t>(team.BlockCount, 0); i <= index; ++i)
      team.Block[i] = TypTeamBlock{};
    team.BlockCount = index + 1;
  } else if (team.Block.size() <= index) {
    team.Block.resize(index + 1);
  }
  team.Block[index].Name = name;
}

// The ties of a team block grow to `count`; ties the detail file filled keep their results.
void GrowTeamTies(TypTeamShumoku &team, int32_t block, int32_t count) {
  if (block < 0 || block >= team.Block.size())
    return;
  TypTeamBlock &tb = team.Block[block];
  if (count <= tb.TaisenCount)
    return;
  // A count larger than the list is cut to the list's size: with TaisenCount 3, two stored ties
  // and count 5, ties 2 to 4 are built new.
  const int32_t first = std::clamp<int32_t>(tb.TaisenCount, 0, int32_t(tb.Taisen.size()));
  tb.Taisen.resize(std::max<qsizetype>(tb.Taisen.size(), count));
  for (int32_t i = first; i < count; ++i) {
    TypTeamTaisen tie;
    tie.ShiaiCount = std::max<int32_t>(team.KouseiCount, 0);
    tie.Shiai.resize(tie.ShiaiCount);
    tb.Taisen[i] = tie;
  }
  tb.TaisenCount = count;
}

struct Reader {
  platform::LineReader &in;
  const QHash<QString, int32_t> byName = ShumokuIndexByName();
  int32_t ev = -1; // current event, -1 before the first header
  int32_t b = 0;   // current block
  QString leagueKind;
  int32_t r = 0;     // running participant number of the event
  int32_t s = 0;     // slot counter of the block
  int32_t k = 0;     // match counter of the block
  int32_t f = 0;     // finalist counter
  int32_t team = -1; // team record of a team event
  // Events whose header this section names. Only they can have changed since the finalists
  // were last filled: the places of the others are what an earlier section left.
  QSet<int32_t> named;

  TypShumoku &event() { return Taikai.Shumoku[ev]; }
  bool isTeam() const {
    return team >= 0 && team < TeamTaikai.Shumoku.size() &&
           Taikai.Shumoku[ev].Kind == QStringLiteral("団体");
  }
  // Looked up again for each line, since an append to Block can move the blocks. Null when b
  // stands on no block; the callers then store nothing.
  TypLeagueBlock *block() {
    TypLeague &lg = event().YosenLeague;
    if (b < 0 || b >= lg.BlockCount || b >= lg.Block.size())
      return nullptr;
    return &lg.Block[b];
  }
  // With KaiVersion empty, indexes in the file count from BangouBase: at a base of 1, entry 5
  // becomes 4. Values below the base stay as they are.
  int32_t oldFileEntry(int32_t e) const {
    const int32_t base = Taikai.Shumoku[ev].BangouBase;
    return KaiVersion.isEmpty() && e >= base ? e - base : e;
  }

  void eventHeader(QStringView line);
  QString keyLine(QStringView line);
  void newBlock(QStringView value);
  void matchCount(QStringView value);
  void slotCount(QStringView value);
  void participant(QStringView value);
  void leagueMatch(QStringView value);
  void finalistCount(QStringView value);
  void finalist(QStringView value);
  QString newBracket(QStringView value);
  void fillFinalists();
};

// Sorted because QSet has no fixed order. Both exits of ReadTaisenData call this, after the last
// line that could change a finalist.
void Reader::fillFinalists() {
  QList<int32_t> events = named.values();
  std::sort(events.begin(), events.end());
  for (const int32_t e : events)
    SetKesshouShinshutsusha(e, -1);
}

void Reader::eventHeader(QStringView line) {
  const qsizetype comma = line.indexOf(u',');
  // For "[AB],X" the comma is at 4 and mid(1, 2) gives AB. The max matters for "[,": a length of
  // -1 would make mid run to the end of the line.
  const QString name = (comma >= 0 ? line.mid(1, std::max<qsizetype>(comma - 2, 0))
                                   : line.mid(1, std::max<qsizetype>(line.size() - 2, 0)))
                           .toString();
  const QString abbreviation = comma >= 0 ? TrimBlanks(line.mid(comma + 1)).toString() : QString();
  CurShumoku = -1;
  ev = byName.value(name, -1);
  if (ev < 0) {
    platform::ShowMessage(QStringLiteral("対戦結果の中に登録されていない種目名称が現れました"),
                          QStringLiteral("種目名称＝") + name, platform::MsgIcon::Exclamation);
    platform::EndProgram(1);
  }
  CurShumoku = ev;
  named.insert(ev);
  TypShumoku &e = event();
  e.Ryakugou = abbreviation;
  e.TaisenHoushiki.clear();
  e.HasYosenLeague = 0;
  e.TournamentCount = 0;
  e.ShinshutsuCount = 0;
  e.RallyPoint = false;
  team = e.Kind == QStringLiteral("団体") ? TeamShumokuIndex(ev) : -1;
  r = 0;
  b = 0;
}

void Reader::newBlock(QStringView value) {
  TypLeague &lg = event().YosenLeague;
  b = std::max<int32_t>(lg.BlockCount, 0);
  // Blocks left beyond BlockCount are cut off, so the append lands exactly at index b.
  lg.Block.resize(b);
  TypLeagueBlock blk;
  QString name = value.toString();
  if (value.endsWith(u",Dummy")) {
    blk.Dummy = true;
    name.chop(6);
  }
  blk.Name = name;
  blk.Kesshou = leagueKind != QStringLiteral("予選リーグ");
  lg.Block.append(blk);
  lg.BlockCount = b + 1;
  if (isTeam())
    EnsureTeamBlock(TeamTaikai.Shumoku[team], b, name);
}

void Reader::matchCount(QStringView value) {
  TypLeagueBlock *blk = block();
  if (!blk)
    return;
  if (blk->Dummy) {
    blk->ShiaiCount = 0;
    return;
  }
  blk->ShiaiCount = TableCount(value);
  // A team block's ties carry their individual matches too.
  const int64_t perMatch =
      isTeam() ? 1 + std::max<int64_t>(TeamTaikai.Shumoku[team].KouseiCount, 0) : 1;
  // Six matches of a team event with KouseiCount 5 cost 6 * 6 = 36 rows. A refused table gets
  // count 0, and leagueMatch then drops its lines.
  if (!TakeKaiTableRows(blk->ShiaiCount * perMatch))
    blk->ShiaiCount = 0;
  blk->Shiai = QList<TypLeagueShiai>(blk->ShiaiCount + 1);
  // A match number that no 試合 line gives belongs to no match.
  blk->MatchShiai = QList<int32_t>(blk->ShiaiCount, -1);
  k = 0;
  if (isTeam())
    GrowTeamTies(TeamTaikai.Shumoku[team], b, blk->ShiaiCount);
}

void Reader::slotCount(QStringView value) {
  TypLeagueBlock *blk = block();
  if (!blk)
    return;
  blk->SankashaSuu = TableCount(value);
  // Beyond what a block can hold the count is damage: the block gets no slots. The standings
  // give every slot a mark per slot, so a slot takes two rows.
  if (blk->SankashaSuu > MaxLeagueSlots || !TakeKaiTableRows(2 * int64_t(blk->SankashaSuu)))
    blk->SankashaSuu = 0;
  blk->SankashaNo = QList<int32_t>(blk->SankashaSuu, -1);
  blk->Juni = QList<int32_t>(blk->SankashaSuu, 0);
  blk->PlayedCount = QList<int32_t>(blk->SankashaSuu, 0);
  blk->Seiseki = QList<TypLeagueSeiseki>(blk->SankashaSuu);
  s = 0;
}

void Reader::participant(QStringView value) {
  int32_t e = 0, rank = 0;
  SplitToVarArray(value, {&e, &rank});
  TypLeagueBlock *blk = block();
  if (blk && s < blk->SankashaSuu && s < blk->SankashaNo.size() && s < blk->Juni.size()) {
    if (e >= 0)
      e = oldFileEntry(e);
    // A negative value is stored as it is; one of 0 or more that names no entry becomes -1.
    blk->SankashaNo[s] = e < 0 || IsEntryOf(ev, e) ? e : -1;
    blk->Juni[s] = rank;
    if (IsEntryOf(ev, e)) {
      // r counts on through all blocks of the event while s restarts per block: after a block of
      // four, the next participant has r 4 and s 0. In a league other than 予選リーグ, s picks the
      // finalist, so the finalist list must exist by then.
      if (leagueKind == QStringLiteral("予選リーグ"))
        event().Sankasha[e].Bangou = r;
      else if (s < event().ShinshutsuCount && s < event().Shinshutsusha.size())
        event().Shinshutsusha[s].Position = r;
    }
  }
  // Both advance even when nothing was stored, so the following lines keep their places.
  ++r;
  ++s;
}

void Reader::leagueMatch(QStringView value) {
  TypLeagueBlock *blk = block();
  if (!blk || blk->Dummy || k >= blk->ShiaiCount || k >= blk->Shiai.size())
    return;
  QStringView label, label2;
  QString kekka, shousai, shousai2;
  QString *const unused = nullptr;
  int32_t n = 0, winner = 0, t1 = 0, t2 = 0;
  SplitToVarArray(value, {&label, &n, unused, &kekka, &winner, &t1, &t2, unused, &label2, unused,
                          &shousai, unused, &shousai2});
  TypLeagueShiai &m = blk->Shiai[k];
  // The label is mostly the match number itself: then both share one text.
  m.ShiaiNo = NumberText(n);
  const QStringView shown = label2.isEmpty() ? label : label2;
  m.Label = shown == m.ShiaiNo ? m.ShiaiNo : shown.isNull() ? QString() : shown.toString();
  // MatchShiai leads from a match number to its place in Shiai: number 3 on the first line sets
  // MatchShiai[2] to 0. Numbers outside 1 to the match count are not recorded.
  if (n > 0 && n <= blk->MatchShiai.size())
    blk->MatchShiai[n - 1] = k;
  m.Kekka = kekka;
  m.Shousha = winner;
  m.Taisen1 = t1;
  m.Taisen2 = t2;
  m.Shousai = shousai;
  m.Shousai2 = shousai2;
  ++k;
}

void Reader::finalistCount(QStringView value) {
  TypShumoku &e = event();
  e.ShinshutsuCount = TableCount(value);
  if (!TakeKaiTableRows(e.ShinshutsuCount))
    e.ShinshutsuCount = 0;
  if (e.ShinshutsuCount > 0) {
    // 対戦方式 must have been read by now, as eventHeader cleared it. For リーグ戦 the count drops to 0,
    // which makes finalist() ignore the finalist lines.
    if (e.TaisenHoushiki == QStringLiteral("リーグ戦"))
      e.ShinshutsuCount = 0;
    else
      e.Shinshutsusha = QList<TypKesshouShinshutsusha>(e.ShinshutsuCount);
    f = 0;
  }
}

void Reader::finalist(QStringView value) {
  TypShumoku &e = event();
  if (e.ShinshutsuCount <= 0 || f >= e.ShinshutsuCount || f >= e.Shinshutsusha.size())
    return;
  QString entryText, name;
  QString *const unused = nullptr;
  int32_t blockNo = 0, rank = 0, position = 0;
  SplitToVarArray(value, {&blockNo, &rank, &entryText, &name, unused, &position});
  TypKesshouShinshutsusha &p = e.Shinshutsusha[f];
  p.BlockNo = blockNo;
  p.Juni = rank;
  p.Hyouji = ColonToComma(name);
  p.Position = position;
  // An entry index that is no number, or names no entry, is unknown.
  int32_t entry = platform::IsNumeric(entryText) ? ParseLng(entryText, -1) : -1;
  if (entry >= 0)
    entry = oldFileEntry(entry);
  p.Sankasha = IsEntryOf(ev, entry) ? entry : -1;
  if (p.Sankasha >= 0)
    p.Group = e.Sankasha[p.Sankasha].Group;
  ++f;
}

QString Reader::newBracket(QStringView value) {
  TypShumoku &e = event();
  leagueKind = QStringLiteral("トーナメント");
  const int32_t t = std::max<int32_t>(e.TournamentCount, 0);
  // ReadTournamentBlock finds its bracket through CurShumoku and CurTournament, so both must be
  // set and the bracket appended before it runs.
  CurTournament = t;
  e.Tournament.resize(t);
  TypTournament tour;
  tour.Name = value.toString();
  tour.ShumokuIndex = ev;
  tour.TournamentNo = 0;
  // Default size: the finalists if there are any, otherwise the event's SankaSuu. A 組合せ数 line
  // inside the bracket replaces it.
  tour.SankaSuu = e.ShinshutsuCount != 0 ? e.ShinshutsuCount : e.SankaSuu;
  e.Tournament.append(tour);
  e.TournamentCount = t + 1;
  // Leaves the league blocks: with three of them b goes from 2 to 3, and block() gives null.
  ++b;
  // Team blocks hold the league blocks first, then the brackets in order.
  if (isTeam()) {
    TypTeamShumoku &tm = TeamTaikai.Shumoku[team];
    // With three league blocks the second bracket (t = 1) takes team block 4. A team block that
    // already exists is not touched, as EnsureTeamBlock would rename it.
    const int32_t index = std::max<int32_t>(e.YosenLeague.BlockCount, 0) + t;
    if (index + 1 > tm.BlockCount)
      EnsureTeamBlock(tm, index, tour.Name);
  }
  return ReadTournamentBlock(in);
}

// Handles one key line; returns a line that is still to be processed ("" when none).
QString Reader::keyLine(QStringView line) {
  // A line without "=", or starting with it, serves whole as key and value, so a bare ラリーポイント line
  // is recognised.
  const qsizetype eq = platform::FindChar(line, u'=');
  const QStringView key = eq > 0 ? line.first(eq) : line;
  const QStringView value = eq > 0 ? TrimBlanks(line.sliced(eq + 1)) : line;
  if (ev < 0)
    return {}; // no event yet: the line has nothing to act on
  TypShumoku &e = event();
  if (platform::Is(key, u"対戦方式")) {
    e.TaisenHoushiki = value.toString();
  } else if (platform::Is(key, u"組合せ数")) {
    e.KumiawaseSuu = e.SankaSuu = ParseLng(value, e.SankashaCount);
  } else if (platform::Is(key, u"予選リーグ")) {
    leagueKind = QStringLiteral("予選リーグ");
    e.HasYosenLeague = 1;
    e.YosenLeague.Name = value.toString();
    e.YosenLeague.BlockCount = 0;
  } else if (platform::Is(key, u"決勝リーグ")) {
    // BlockCount is not zeroed here, so the blocks of this league follow those of 予選リーグ in the
    // same list.
    leagueKind = QStringLiteral("決勝リーグ");
    e.HasKesshouLeague = 1;
  } else if (platform::Is(key, u"予選リーグ印刷配置頁")) {
    e.YosenLeaguePage = FirstLong(value);
  } else if (platform::Is(key, u"ブロック")) {
    newBlock(value);
  } else if (platform::Is(key, u"ポイント数")) {
    if (TypLeagueBlock *blk = block())
      blk->PointSuu = FirstLong(value);
  } else if (platform::Is(key, u"ラリーポイント")) {
    e.RallyPoint = true;
  } else if (platform::Is(key, u"試合数")) {
    matchCount(value);
  } else if (platform::Is(key, u"参加者数")) {
    slotCount(value);
  } else if (platform::Is(key, u"参加者")) {
    participant(value);
  } else if (platform::Is(key, u"試合")) {
    leagueMatch(value);
  } else if (platform::Is(key, u"決勝進出者数")) {
    finalistCount(value);
  } else if (platform::Is(key, u"決勝進出者")) {
    finalist(value);
  } else if (platform::Is(key, u"トーナメント")) {
    return newBracket(value);
  }
  return {};
}

} // namespace

QString ColonToComma(const QString &s) {
  QString out = s;
  out.replace(u':', u',');
  return out;
}

bool TakeKaiTableRows(int64_t rows) {
  // Subtracting from the limit keeps a huge rows value from overflowing a sum. With 131000 of
  // 131072 taken, 72 more fit; 73 are refused and take nothing.
  if (rows < 0 || rows > MaxKaiTableRows - KaiTableRows)
    return false;
  KaiTableRows += rows;
  return true;
}

bool IsEntryOf(int32_t shumoku, int32_t e) {
  if (shumoku < 0 || shumoku >= Taikai.ShumokuCount || shumoku >= Taikai.Shumoku.size())
    return false;
  const TypShumoku &ev = Taikai.Shumoku[shumoku];
  return e >= 0 && e < ev.SankashaCount && e < ev.Sankasha.size();
}

QString ReadTaisenData(platform::LineReader &in) {
  Reader rd{in};
  QString pending; // the line that ended a knock-out block, still to be handled
  QString current;
  for (;;) {
    QStringView line;
    if (!pending.isNull()) {
      // current keeps the text alive for the view in line, while pending is free to take the next
      // result. A ".eof." from the bracket reader also passes here, matches no key, and the loop
      // then ends at atEnd().
      current = std::move(pending);
      pending = QString();
      line = current;
    } else {
      if (in.atEnd())
        break;
      line = in.nextView();
    }
    if (line.startsWith(u'【')) {
      rd.fillFinalists();
      return line.toString();
    }
    if (line.startsWith(u'['))
      rd.eventHeader(line);
    else
      pending = rd.keyLine(line);
  }
  rd.fillFinalists();
  return QStringLiteral(".eof.");
}
