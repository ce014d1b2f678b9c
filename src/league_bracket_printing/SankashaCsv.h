#pragma once
// The entry exports of the data folder, rewritten whenever the participant roster is printed:
// 所属団体別参加数.csv (participants per club key and event) and 参加者一覧.csv (every person
// once, with sex, club, group and the events played).
#include <QString>
#include <QStringList>
#include <cstdint>

// Writes both files from the loaded tournament; players without a name are left out. A file that
// cannot be written is added to KumiawaseNotes; the other is still written. A tournament whose
// tables would be far larger than any real one writes neither and adds both.
void WriteSankashaCsv();

// The abbreviation without its two-character sex-and-kind code (1-based characters
// SexKindPos..SexKindEnd; none when SexKindPos is 0); "○" when nothing else is left of a
// non-empty abbreviation.
QString CutShumokuSeibetsu(const QString &abbr);

// One player of an entry as the roster and the exports take it.
struct EntryPlayer {
  QString name;
  QString club;
};
// The players of an entry's display text (already resolved) in an event of this kind: two for
// 複 (names in parts 0–1, clubs in 2–3), three for ３人 (names 0–2, clubs 3–5), else one (name,
// club). Missing parts are "".
QList<EntryPlayer> EntryPlayers(const QString &kind, const QString &text);
