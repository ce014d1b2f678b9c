#pragma once
// Display texts that name a place another event or stage decides ("MS:A-1", "MS:7W", "MS:3").
#include <QString>
#include <QStringList>
#include <cstdint>

// The text to print for an entry's display text: the entry that a reference designates, as far
// as the loaded results decide it; any other text unchanged. extra receives the extra values of
// the entry reached (cleared by a match reference that decides nobody); CurGroup the group of
// the entry reached. The owner of the text is entry CurSankasha of event CurShumoku.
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
  QStringList open;     // references being resolved, outermost first
  int32_t steps = 0;
  int32_t cuts = 0;     // branches stopped on the way to the result
};

QString Resolve(const QString &text, QString &extra, int32_t shumoku, int32_t owner, RefChain &chain);
QString ResolveShiaiRef(const QString &text, int32_t shumoku, int32_t n, const QString &side,
                        QString &extra, RefChain &chain);

} // namespace results_detail
