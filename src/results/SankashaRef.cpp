/*
 * Follows display texts that refer to a league rank, a match winner or loser, or a bracket place
 * until a real display text is reached. Resolve splits the reference and picks the kind; what it
 * finds may be a reference again, so it and ResolveShiaiRef call each other with one shared
 * RefChain. That chain holds the references still open, the steps used and the group found so far.
 * The public functions start a new chain for each call and copy the group out at the end. A
 * reference that cannot be decided comes back as the text it was.
 */
#include "results/SankashaRef.h"

#include "platform/TextUtil.h"
#include "results/Juni.h"
#include "results/TaisenData.h"
#include "shared/dModTaikai.h"

#include <algorithm>

using results_detail::RefChain;

namespace {

constexpr int32_t Nobody = 9999;
// Limits the total over all branches of one resolution, which MaxDepth alone would not, since a
// single step may ask for up to 32 places.
constexpr int32_t MaxSteps = 10000;
// Stages may lead into each other within one event, so a chain is not bounded by the events;
// this only keeps a damaged file's chain from exhausting the stack.
constexpr int32_t MaxDepth = 100;

int32_t EventCount() {
  return std::min<int32_t>(Taikai.ShumokuCount, int32_t(Taikai.Shumoku.size()));
}

bool IsReference(const QString &text) { return platform::ToNarrow(text).contains(u':'); }

void SetGroupOf(RefChain &chain, int32_t shumoku, int32_t entry) {
  if (IsEntryOf(shumoku, entry))
    chain.group = Taikai.Shumoku[shumoku].Sankasha[entry].Group;
}

// The entry of a league slot holding the rank; false when no slot of that block name holds it.
bool FindLeagueRank(const QString &abbreviation, const QString &blockName, int32_t rank,
                    int32_t &shumoku, int32_t &entry) {
  const int32_t n = EventCount();
  for (int32_t i = 0; i < n; ++i) {
    const TypShumoku &ev = Taikai.Shumoku[i];
    if (ev.Ryakugou != abbreviation || ev.HasYosenLeague <= 0)
      continue;
    const int32_t blocks =
        std::clamp<int32_t>(ev.YosenLeague.BlockCount, 0, int32_t(ev.YosenLeague.Block.size()));
    for (int32_t b = 0; b < blocks; ++b) {
      const TypLeagueBlock &blk = ev.YosenLeague.Block[b];
      if (blk.Name != blockName)
        continue;
      const int32_t slotTotal = std::clamp<int32_t>(
          blk.SankashaSuu, 0, int32_t(std::min(blk.SankashaNo.size(), blk.Juni.size())));
      for (int32_t s = 0; s < slotTotal; ++s)
        if (blk.Juni[s] == rank) {
          // The first slot with the rank ends the search, even if it is empty. The entry may
          // therefore be -1, and the caller has to test it with IsEntryOf.
          shumoku = i;
          entry = blk.SankashaNo[s];
          return true;
        }
    }
  }
  return false;
}

} // namespace

namespace results_detail {

QString Resolve(const QString &text, QString &extra, int32_t shumoku, int32_t owner,
                RefChain &chain) {
  // Only the part before the first comma is the reference, in narrow form. This form is also the
  // key in chain.open, so wide and narrow spellings of a reference count as the same one.
  const QString field = text.isEmpty() ? QString() : platform::ToNarrow(text.section(u',', 0, 0));
  const qsizetype colon = field.indexOf(u':');
  if (colon < 0) {
    SetGroupOf(chain, shumoku, owner);
    return text;
  }
  // The step is counted only when the first two tests pass. A raised cuts tells ResolveEntrantRef
  // to discard the whole outcome, however much was resolved elsewhere.
  if (chain.open.contains(field) || chain.open.size() >= MaxDepth || ++chain.steps > MaxSteps) {
    ++chain.cuts;
    return text;
  }
  // Keeps the reference in chain.open for exactly as long as this call runs, whichever return ends
  // it. Nested calls have removed theirs by then, so the last element is its own.
  struct Open {
    RefChain &c;
    Open(RefChain &chain, const QString &f) : c(chain) { c.open.append(f); }
    ~Open() { c.open.removeLast(); }
  } open(chain, field);

  const QString abbreviation = field.left(colon);
  const QString rest = field.mid(colon + 1);

  // The dash is tested first: "MS:A-1" gives block "A" and rank 1. Without a dash, "MS:7W" is
  // match 7 and "MS:3" is place 3.
  const qsizetype dash = rest.indexOf(u'-');
  if (dash >= 0) {
    const int32_t rank = platform::RoundToLong(platform::LeadingNumber(rest.mid(dash + 1)));
    int32_t ev = -1, e = -1;
    if (!FindLeagueRank(abbreviation, rest.left(dash), rank, ev, e) || !IsEntryOf(ev, e))
      return text;
    const TypSankasha &entry = Taikai.Shumoku[ev].Sankasha[e];
    const QString s = platform::ToNarrow(entry.Hyouji);
    // The entry's own text may be a reference; it is then resolved with that entry as owner, and
    // extra is left to the deeper call.
    if (s.contains(u':'))
      return Resolve(s, extra, ev, e, chain);
    extra = entry.Extra;
    chain.group = entry.Group;
    return entry.Hyouji;
  }

  int32_t ev = -1;
  // Only the first event with the abbreviation is asked, whereas FindLeagueRank goes on to later
  // events of the same abbreviation.
  for (int32_t i = 0; i < EventCount() && ev < 0; ++i)
    if (Taikai.Shumoku[i].Ryakugou == abbreviation)
      ev = i;
  if (ev < 0 || rest.isEmpty())
    return text;
  const QString suffix = rest.right(1).toUpper();
  if (suffix == QStringLiteral("W") || suffix == QStringLiteral("L")) {
    const QString number = rest.chopped(1);
    if (!platform::IsNumeric(number))
      return text;
    // The match part resolves the display text it reaches in turn.
    return ResolveShiaiRef(text, ev, platform::RoundToLong(platform::ParseNumber(number)), suffix,
                           extra, chain);
  }
  if (!platform::IsNumeric(rest))
    return text;
  const int32_t n = platform::RoundToLong(platform::ParseNumber(rest));
  // The range matches the 32 elements of the lists below.
  if (n < 1 || n > 32)
    return text;
  QList<int32_t> places(32, -1);
  QStringList names(32);
  // Places 1 to n are filled and only the last is used. Handing on the chain keeps the open
  // references and the step limit in force for names resolved on the way.
  results_detail::GetTournamentJuni(ev, n, places, names, chain);
  const QString s = names.value(n - 1);
  if (s.isEmpty())
    return text;
  if (IsReference(s))
    return Resolve(platform::ToNarrow(s), extra, ev, places.value(n - 1), chain);
  return s;
}

} // namespace results_detail

namespace results_detail {

QString ResolveShiaiRef(const QString &text, int32_t shumoku, int32_t n, const QString &side,
                        QString &extra, RefChain &chain) {
  if (shumoku < 0 || shumoku >= EventCount()) {
    extra.clear();
    return text;
  }
  const TypShumoku &ev = Taikai.Shumoku[shumoku];
  int32_t found = -1;
  if (ev.TournamentCount == 1 && !ev.Tournament.isEmpty()) {
    const TypTournament &t = ev.Tournament[0];
    // NodeCount is itself a valid node index, because node 0 comes in addition, so the loop
    // includes last.
    const int32_t last = std::min<int32_t>(t.NodeCount, int32_t(t.Shiai.size()) - 1);
    auto shousha = [&](int32_t k) { return k >= 0 && k <= last ? t.Shiai[k].Shousha : -1; };
    for (int32_t k = 0; k <= last && found < 0; ++k) {
      const TypTournamentShiai &node = t.Shiai[k];
      const QString label = node.Label.isEmpty() ? node.ShiaiNo : node.Label;
      // Labels are compared as numbers, so "07" is match 7; ShiaiNo stands in for an empty label.
      if (!platform::IsNumeric(label) || platform::ParseNumber(label) != double(n))
        continue;
      const int32_t w = node.Shousha;
      if (w < 0) {
        // An undecided match ends the search, as a negative value would let it go on to another
        // node with the same number. The range test below then rejects it.
        found = Nobody;
      } else if (side == QStringLiteral("W")) {
        found = w;
      } else {
        // At node 0 the sides are the players: the loser is the one who is not the winner.
        // Elsewhere it is the lower side when the upper side won, else the upper side, so a
        // match that nobody won (9999) names its upper player as the loser.
        const int32_t a = k == 0 ? node.Taisen1 : shousha(node.Taisen1);
        const int32_t b = k == 0 ? node.Taisen2 : shousha(node.Taisen2);
        if (k == 0)
          found = a == w ? b : (b == w ? a : -1);
        else
          found = a == w ? b : a;
      }
    }
  }
  const bool finalists = ev.ShinshutsuCount > 0;
  // With finalists, the number found is a finalist place, not an entry: found = 2 means the third
  // place, whose Sankasha field gives the entry.
  const int32_t participants =
      finalists ? std::min<int32_t>(ev.ShinshutsuCount, int32_t(ev.Shinshutsusha.size()))
                : std::min<int32_t>(ev.SankashaCount, int32_t(ev.Sankasha.size()));
  if (found < 0 || found >= Nobody || found >= participants) {
    extra.clear();
    return text;
  }
  QString display;
  int32_t entry = found;
  if (finalists) {
    display = ev.Shinshutsusha[found].Hyouji;
    entry = ev.Shinshutsusha[found].Sankasha;
    // A place without an entry still has its own text and group. The text may be a reference,
    // which the last call resolves; if it is plain, this group stands.
    if (!IsEntryOf(shumoku, entry)) {
      extra.clear();
      chain.group = ev.Shinshutsusha[found].Group;
    }
  } else {
    display = ev.Sankasha[found].Hyouji;
  }
  if (IsEntryOf(shumoku, entry)) {
    extra = ev.Sankasha[entry].Extra;
    chain.group = ev.Sankasha[entry].Group;
  }
  return Resolve(display, extra, shumoku, entry, chain);
}

} // namespace results_detail

QString ResolveShiaiRef(const QString &text, int32_t shumoku, int32_t n, const QString &side,
                        QString &extra) {
  RefChain chain;
  // Starting from the current group leaves CurGroup unchanged when no entry is reached.
  chain.group = CurGroup;
  QString out = results_detail::ResolveShiaiRef(text, shumoku, n, side, extra, chain);
  CurGroup = chain.group;
  return out;
}

QString ResolveEntrantRef(const QString &text, int32_t shumoku, int32_t owner, QString &extra,
                          QString &group) {
  RefChain chain;
  chain.group = group;
  // Resolve writes to extra as it goes, so the old value must be saved for a cut chain. The group
  // needs no copy, because it stays in the chain until success.
  const QString savedExtra = extra;
  QString out = results_detail::Resolve(text, extra, shumoku, owner, chain);
  if (chain.cuts > 0) {
    // A chain that leads back to itself decides nothing.
    extra = savedExtra;
    return text;
  }
  group = chain.group;
  return out;
}

QString ResolveSankashaRef(const QString &text, QString &extra) {
  return ResolveEntrantRef(text, CurShumoku, CurSankasha, extra, CurGroup);
}
