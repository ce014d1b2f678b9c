#pragma once
// Display texts that name a place another event or stage decides ("MS:A-1", "MS:7W", "MS:3").
#include <QString>
#include <QStringList>
#include <cstdint>

// The text to print for an entry's display text: the entry that a reference designates, as far
// as the loaded results decide it; any other text unchanged. The text is entry `owner` of event
// `shumoku`. extra receives the extra values of the entry reached (cleared by a match reference
// that decides nobody), group the group of the entry reached (the owner's for a text that is no
// reference); a reference that leads back to itself changes neither. Touches no module state.
QString ResolveEntrantRef(const QString &text, int32_t shumoku, int32_t owner, QString &extra,
                          QString &group);

// ResolveEntrantRef for entry CurSankasha of event CurShumoku, the group going to CurGroup.
QString ResolveSankashaRef(const QString &text, QString &extra);

// The match part: the winner ("W") or loser ("L") of the match labelled n of the event's only
// bracket; text itself (and extra "") when the match decides nobody.
QString ResolveShiaiRef(const QString &text, int32_t shumoku, int32_t n, const QString &side,
                        QString &extra);

namespace results_detail {

// The state of one resolution. A reference met again inside its own resolution, a chain deeper
// than any tournament builds, or a resolution that has taken too many steps stays unresolved
// there.
struct RefChain {
  QStringList open; // references being resolved, outermost first
  QString group;    // the group of the entry reached last
  int32_t steps = 0;
  int32_t cuts = 0; // branches stopped on the way to the result
};

QString Resolve(const QString &text, QString &extra, int32_t shumoku, int32_t owner,
                RefChain &chain);
QString ResolveShiaiRef(const QString &text, int32_t shumoku, int32_t n, const QString &side,
                        QString &extra, RefChain &chain);

} // namespace results_detail
